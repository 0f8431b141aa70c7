// A material: how a renderer's surface looks. Colours, textures and floats are
// kept by property name ("_Color", "_MainTex", "_EmissionColor", ...), so game
// code can write any of them the way scene data names them.
//
// Materials are shared values: every renderer that names the same material
// asset holds the same object. Renderer::material() gives a renderer its own
// copy before it is changed; Renderer::sharedMaterial() does not.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace platform {

class AssetStore;
class LoadContext;
class Texture;

// How the surface is combined with what is behind it.
enum class BlendMode : uint8_t { Opaque, Cutout, Transparent, Additive };

class Material {
public:
    // Property names the renderer reads.
    static constexpr std::string_view kColor = "_Color";                  // base colour (white)
    static constexpr std::string_view kMainTex = "_MainTex";              // base texture (none: white)
    static constexpr std::string_view kEmissionColor = "_EmissionColor";  // added light (black)
    static constexpr std::string_view kEmissionMap = "_EmissionMap";      // multiplies the emission (none: white)
    static constexpr std::string_view kMetallic = "_Metallic";            // 0..1 (0)
    static constexpr std::string_view kGlossiness = "_Glossiness";        // 0..1 smoothness (0.5)
    static constexpr std::string_view kCutoff = "_Cutoff";                // alpha threshold of Cutout (0.5)

    // Reads a "*.mat.json" file (see fromJson); nullptr with `error` naming file and place.
    static std::shared_ptr<Material> loadAsset(AssetStore& assets, const std::string& path, std::string& error);
    // Fills a material from scene data:
    //   {"color": colour, "mainTexture": "path", "emission": colour, "blend": "opaque",
    //    "lit": true, "metallic": f, "glossiness": f, "keywords": ["_EMISSION"],
    //    "textureScale": [x, y], "textureOffset": [x, y], "renderQueue": n,
    //    "colors": {"_Name": colour}, "floats": {"_Name": f}, "textures": {"_Name": "path"}}
    // Unknown keys are errors, so typing mistakes show up.
    static std::shared_ptr<Material> fromJson(const nlohmann::json& j, LoadContext& ctx);
    static std::shared_ptr<Material> create(const Color& color = Color(1.0f));
    // The material as scene data (textures by their asset names).
    nlohmann::json toJson() const;

    // A copy that can be changed without touching this one (textures are still shared).
    std::shared_ptr<Material> clone() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The asset path it was loaded from; empty for inline and copied materials.
    const std::string& assetPath() const { return assetPath_; }

    // ---- properties by name; reading an unset property gives its default
    void setColor(std::string_view property, const Color& c);
    Color getColor(std::string_view property) const;
    void setFloat(std::string_view property, float v);
    float getFloat(std::string_view property) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> getTexture(std::string_view property) const;
    bool hasProperty(std::string_view property) const;

    // Keywords switch optional features of the surface; "_EMISSION" is recorded
    // for scene data that expects it, but the emission colour always shows
    // (black adds nothing).
    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

    // ---- shorthands for the properties the renderer draws with
    Color color() const { return getColor(kColor); }
    void setColor(const Color& c) { setColor(kColor, c); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture(kMainTex); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture(kMainTex, std::move(t)); }
    Color emissionColor() const { return getColor(kEmissionColor); }

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }

    BlendMode blend = BlendMode::Opaque;
    bool lit = true;                     // false: colour × texture + emission, no lighting
    bool doubleSided = false;            // draw back faces too
    Vec2 textureScale{1.0f};             // uv × scale + offset, for every texture of the material
    Vec2 textureOffset{0.0f};
    int renderQueue = -1;                // draw order override; -1: by blend mode (opaque first)

private:
    std::string name_;
    std::string assetPath_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

// Scene data for a material field: an asset path ("mats/lamp.mat.json"), an
// inline material object (as in the file), or null.
template <class T, class Enable>
struct FieldCodec;
template <>
struct FieldCodec<std::shared_ptr<Material>, void> {
    static std::string typeName();
    static void read(const nlohmann::json& j, std::shared_ptr<Material>& out, LoadContext& ctx);
    static nlohmann::json write(const std::shared_ptr<Material>& m);
};

}  // namespace platform
