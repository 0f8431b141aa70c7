/*
 * Turns JSON into surface descriptions and back, keeping colours, floats and textures in maps
 * searched by property name. A file goes through loadAsset and an inline object through the field
 * codec; both end in fromJson, which fills a fresh material with the same setters game code uses.
 * The getters answer an unset name with a default and store nothing, so the maps hold just what
 * was written. A material that has an asset path is saved as that path, one without as the full
 * object from toJson.
 */
#include "platform/render/material.h"


#include <nlohmann/json.hpp>
#include <vector>

#include "platform/asset_store.h"
#include "platform/field_codec.h"
#include "platform/render/texture.h"

namespace platform {

namespace {

// Both fromJson and toJson go through this table, so a mode added here can be read and written
// alike. The error text in fromJson spells the names out separately and has to be kept in step.
const std::vector<std::pair<const char*, BlendMode>>& blendNames() {
    static const std::vector<std::pair<const char*, BlendMode>> names{
        {"opaque", BlendMode::Opaque}, {"cutout", BlendMode::Cutout},
        {"transparent", BlendMode::Transparent}, {"additive", BlendMode::Additive}};
    return names;
}

// Null means no texture and is not an error. A failed load is reported and also gives null, which
// fromJson still stores under the property.
std::shared_ptr<Texture> readTexture(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null() || !detail::isAssetPath(j, ctx, "a texture path")) return nullptr;
    std::string err;
    auto t = ctx.assets().get<Texture>(j.get<std::string>(), err);
    if (!t) ctx.error("cannot load '" + j.get<std::string>() + "': " + err);
    return t;
}

nlohmann::json colorJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

std::shared_ptr<Material> Material::create(const Color& color) {
    auto m = std::make_shared<Material>();
    m->setColor(kColor, color);
    return m;
}

// The maps are copied, but their pointers lead to the same textures. Clearing the path makes the
// field codec write the copy's own values rather than a reference to the file. The suffix is added
// once: "Lamp" becomes "Lamp (Instance)", and a clone of that keeps its name.
std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    m->assetPath_.clear();
    if (!m->name_.empty() && !m->name_.ends_with(" (Instance)")) m->name_ += " (Instance)";
    return m;
}

std::shared_ptr<Material> Material::loadAsset(AssetStore& assets, const std::string& path, std::string& error) {
    std::shared_ptr<Material> m;
    // The callback hands the material out through m. When the read reports failure, m is dropped
    // even if fromJson had filled it.
    if (!readDataFile(assets, path, error, [&](const nlohmann::json& j, FileLoadContext& ctx) { m = fromJson(j, ctx); }))
        return nullptr;
    m->assetPath_ = path;
    if (m->name_.empty()) m->name_ = path;
    return m;
}

// A bad key is reported to ctx and reading goes on with the next one, so a single pass can report
// several mistakes. The result is not null even for bad input.
std::shared_ptr<Material> Material::fromJson(const nlohmann::json& j, LoadContext& ctx) {
    auto m = std::make_shared<Material>();
    if (!j.is_object()) {
        ctx.error("expected a material object");
        return m;
    }
    // nlohmann::json sorts object keys by default, which decides who wins when a property is given
    // twice. "color" comes before "colors", so "_Color" inside "colors" wins; "floats" comes
    // before "metallic", so there the shorthand wins.
    for (const auto& [key, v] : j.items()) {
        LoadPathScope scope(ctx, "." + key);
        if (key == "name") {
            FieldCodec<std::string>::read(v, m->name_, ctx);
        } else if (key == "color") {
            Color c(1.0f);
            FieldCodec<Vec4>::read(v, c, ctx);
            m->setColor(kColor, c);
        } else if (key == "emission") {
            Color c(0.0f, 0.0f, 0.0f, 1.0f);
            FieldCodec<Vec4>::read(v, c, ctx);
            m->setColor(kEmissionColor, c);
        } else if (key == "mainTexture") {
            m->setTexture(kMainTex, readTexture(v, ctx));
        } else if (key == "metallic") {
            float f = 0.0f;
            FieldCodec<float>::read(v, f, ctx);
            m->setFloat(kMetallic, f);
        } else if (key == "glossiness") {
            float f = 0.5f;
            FieldCodec<float>::read(v, f, ctx);
            m->setFloat(kGlossiness, f);
        } else if (key == "blend") {
            bool found = false;
            if (v.is_string())
                for (const auto& [n, b] : blendNames())
                    if (v.get<std::string>() == n) {
                        m->blend = b;
                        found = true;
                    }
            if (!found) ctx.error("expected one of \"opaque\" \"cutout\" \"transparent\" \"additive\"");
        } else if (key == "lit") {
            FieldCodec<bool>::read(v, m->lit, ctx);
        } else if (key == "doubleSided") {
            FieldCodec<bool>::read(v, m->doubleSided, ctx);
        } else if (key == "textureScale") {
            FieldCodec<Vec2>::read(v, m->textureScale, ctx);
        } else if (key == "textureOffset") {
            FieldCodec<Vec2>::read(v, m->textureOffset, ctx);
        } else if (key == "renderQueue") {
            FieldCodec<int>::read(v, m->renderQueue, ctx);
        } else if (key == "keywords") {
            std::vector<std::string> kw;
            FieldCodec<std::vector<std::string>>::read(v, kw, ctx);
            for (const auto& k : kw) m->enableKeyword(k);
        } else if (key == "colors" || key == "floats" || key == "textures") {
            if (!v.is_object()) {
                ctx.error("expected an object of property names");
                continue;
            }
            for (const auto& [prop, pv] : v.items()) {
                LoadPathScope inner(ctx, "." + prop);
                if (key == "colors") {
                    Color c(0.0f);
                    FieldCodec<Vec4>::read(pv, c, ctx);
                    m->setColor(prop, c);
                } else if (key == "floats") {
                    float f = 0.0f;
                    FieldCodec<float>::read(pv, f, ctx);
                    m->setFloat(prop, f);
                } else {
                    m->setTexture(prop, readTexture(pv, ctx));
                }
            }
        } else {
            ctx.error("unknown material property '" + key + "'");
        }
    }
    return m;
}

// Shorthand keys are not used: the base colour is written as "_Color" under "colors", which
// fromJson accepts as well. Scale, offset, queue and double-sidedness are left out at their
// defaults, since the fresh material in fromJson already has them.
nlohmann::json Material::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    if (!name_.empty()) j["name"] = name_;
    for (const auto& [n, b] : blendNames())
        if (b == blend) j["blend"] = n;
    j["lit"] = lit;
    if (doubleSided) j["doubleSided"] = true;
    if (textureScale != Vec2(1.0f)) j["textureScale"] = {textureScale.x, textureScale.y};
    if (textureOffset != Vec2(0.0f)) j["textureOffset"] = {textureOffset.x, textureOffset.y};
    if (renderQueue != -1) j["renderQueue"] = renderQueue;
    if (!keywords_.empty()) j["keywords"] = std::vector<std::string>(keywords_.begin(), keywords_.end());
    for (const auto& [n, c] : colors_) j["colors"][n] = colorJson(c);
    for (const auto& [n, f] : floats_) j["floats"][n] = f;
    // A texture without a name could not be looked up again, so it is written as null and reads
    // back as no texture.
    for (const auto& [n, t] : textures_) j["textures"][n] = t && !t->name().empty() ? nlohmann::json(t->name()) : nullptr;
    return j;
}

void Material::setColor(std::string_view property, const Color& c) {
    // The maps compare with std::less<>, so a string_view can be looked up directly and a string
    // is built just for a new name.
    auto it = colors_.find(property);
    if (it != colors_.end()) it->second = c;
    else colors_.emplace(std::string(property), c);
}

Color Material::getColor(std::string_view property) const {
    auto it = colors_.find(property);
    if (it != colors_.end()) return it->second;
    if (property == kEmissionColor) return Color(0.0f, 0.0f, 0.0f, 1.0f);
    if (property == kColor) return Color(1.0f);
    return Color(0.0f);
}

void Material::setFloat(std::string_view property, float v) {
    auto it = floats_.find(property);
    if (it != floats_.end()) it->second = v;
    else floats_.emplace(std::string(property), v);
}

float Material::getFloat(std::string_view property) const {
    auto it = floats_.find(property);
    if (it != floats_.end()) return it->second;
    if (property == kGlossiness || property == kCutoff) return 0.5f;
    return 0.0f;
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> t) {
    auto it = textures_.find(property);
    if (it != textures_.end()) it->second = std::move(t);
    else textures_.emplace(std::string(property), std::move(t));
}

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it != textures_.end() ? it->second : nullptr;
}

// Defaults do not count: a new material gives white for "_Color" but lacks the property until it
// is set. A property set to a null texture does count.
bool Material::hasProperty(std::string_view property) const {
    return colors_.count(property) || floats_.count(property) || textures_.count(property);
}

void Material::enableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }

void Material::disableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}

bool Material::isKeywordEnabled(std::string_view keyword) const { return keywords_.count(keyword) > 0; }

std::string FieldCodec<std::shared_ptr<Material>, void>::typeName() { return "material (asset path or object)"; }

// Null clears the field, and an object replaces it even if some of its keys were in error. A
// string that fails the path check, or a value of another type, leaves out as it was; a path that
// fails to load sets it to null.
void FieldCodec<std::shared_ptr<Material>, void>::read(const nlohmann::json& j, std::shared_ptr<Material>& out,
                                                       LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
    } else if (j.is_object()) {
        out = Material::fromJson(j, ctx);
    } else if (j.is_string()) {
        if (!detail::isAssetPath(j, ctx)) return;
        std::string err;
        out = ctx.assets().get<Material>(j.get<std::string>(), err);
        if (!out) ctx.error("cannot load '" + j.get<std::string>() + "': " + err);
    } else {
        ctx.error("expected a material asset path or a material object");
    }
}

nlohmann::json FieldCodec<std::shared_ptr<Material>, void>::write(const std::shared_ptr<Material>& m) {
    if (!m) return nullptr;
    // The path goes first, so values changed on a material that still has one do not reach the
    // output.
    if (!m->assetPath().empty()) return m->assetPath();
    return m->toJson();
}

}  // namespace platform
