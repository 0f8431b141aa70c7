// Textures, materials (named properties, files, shared versus own copies) and
// the renderer components' scene data.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/class_registry.h"
#include "platform/engine.h"
#include "platform/gl/png_writer.h"
#include "platform/load_context.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/world.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Reads fields the way the scene loader does, keeping every error.
class TestContext : public LoadContext {
public:
    explicit TestContext(AssetStore& assets) : assets_(assets) {}
    // Errors pile up instead of stopping the read, so one test can count several from separate
    // reads. The path segments are joined with nothing between them, so a segment has to bring its
    // own slash.
    void error(std::string_view message) override {
        std::string at;
        for (const auto& s : path_) at += s;
        errors.push_back(at + ": " + std::string(message));
    }
    void pushPath(std::string segment) override { path_.push_back(std::move(segment)); }
    void popPath() override { path_.pop_back(); }
    // The callback is dropped without being called, so a field that refers to another scene object
    // does not get one through this context.
    void resolveObject(const nlohmann::json&, std::function<std::string(SceneObject*)>) override {}
    AssetStore& assets() override { return assets_; }
    std::vector<std::string> errors;

private:
    // Held by reference, so the store has to outlive the context. The tests pass the fixture's
    // store, which does.
    AssetStore& assets_;
    std::vector<std::string> path_;
};

// Goes through the class's field table rather than the C++ member, so the text name and the JSON
// conversion are tested too. The assertion returns from this helper alone: it guards the read
// against a null field, but the calling test goes on.
void readField(Component& c, const std::string& field, const nlohmann::json& j, LoadContext& ctx) {
    const FieldInfo* f = c.classInfo().findField(field);
    ASSERT_NE(f, nullptr) << c.classInfo().name() << " has no field " << field;
    f->read(c, j, ctx);
}

class RenderAssetTest : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, which keeps the tests of this fixture out of
    // each other's files. With the store's root set here, the tests can ask for plain names such
    // as "tex.png".
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("render_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        store.setRoot(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the store reads the file.
    void writeText(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // A 2 × 2 image: red, green on the top row; blue, half-transparent white below.
    void writeImage(const std::string& name) {
        // Four bytes a pixel, left to right and then down. The last alpha is 128, which reads back
        // as 128/255, about 0.502, and not as exactly one half.
        const std::vector<uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
        std::string err;
        ASSERT_TRUE(gl::writePng((dir / name).string(), 2, 2, rgba, err)) << err;
    }
    fs::path dir;
    AssetStore store;
};

TEST_F(RenderAssetTest, TextureLoadsPixelsTopRowFirst) {
    writeImage("tex.png");
    std::string err;
    auto tex = store.get<Texture>("tex.png", err);
    ASSERT_TRUE(tex) << err;
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->name(), "tex.png");
    EXPECT_EQ(tex->pixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(tex->pixel(1, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(tex->pixel(0, 1), Color(0, 0, 1, 1));
    EXPECT_NEAR(tex->pixel(1, 1).a, 128.0f / 255.0f, 1e-6f);
    // The image is 2 wide, so x = 2 is the first column past the right edge.
    EXPECT_EQ(tex->pixel(2, 0), Color(0.0f)) << "outside reads as clear black";
    // This compares pointers: a second load with equal pixels would fail here.
    EXPECT_EQ(store.get<Texture>("tex.png", err), tex) << "loaded once";
}

TEST_F(RenderAssetTest, TextureErrorsNameTheFile) {
    writeText("broken.png", "not an image");
    writeText("empty.png", "");
    // Three different failures: no file, a file with the wrong content and a file of zero bytes.
    // The error text starts empty for each name, so a message about an earlier file cannot satisfy
    // the search.
    for (const char* name : {"missing.png", "broken.png", "empty.png"}) {
        std::string err;
        EXPECT_EQ(store.get<Texture>(name, err), nullptr) << name;
        EXPECT_NE(err.find(name), std::string::npos) << err;
    }
}

TEST(Texture, MadeInCode) {
    auto t = Texture::solid(3, 2, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->pixels().size(), 3u * 2u * 4u);
    // One half has no exact 8-bit value: the neighbours are 127/255 and 128/255, and the tolerance
    // of one step accepts either.
    EXPECT_NEAR(t->pixel(2, 1).g, 0.5f, 1.0f / 255.0f);
    const uint64_t before = t->revision();
    t->setPixel(0, 0, Color(0, 0, 0, 1));
    EXPECT_GT(t->revision(), before) << "a change must make uploads stale";
    t->setPixel(9, 9, Color(1.0f));  // outside: ignored
    // A 2 × 2 image needs 2 * 2 * 4 = 16 bytes, and 15 is one short. The result is an empty
    // texture rather than a null pointer, which is why empty() can be called on it directly.
    EXPECT_TRUE(Texture::fromPixels(2, 2, std::vector<uint8_t>(15))->empty()) << "size mismatch";
    EXPECT_TRUE(Texture::solid(0, 4, Color(1.0f))->empty());
}

TEST(Material, PropertiesByNameWithDefaults) {
    auto m = Material::create();
    // The fallback depends on the name: white for the main colour, opaque black for emission, and
    // clear black for a name the material does not know.
    EXPECT_EQ(m->getColor("_Color"), Color(1.0f));
    EXPECT_EQ(m->getColor("_EmissionColor"), Color(0, 0, 0, 1)) << "no emission until set";
    EXPECT_EQ(m->getColor("_Unknown"), Color(0.0f));
    EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.5f);
    // The emission colour was read above, and reading a default must not store it as a set
    // property.
    EXPECT_FALSE(m->hasProperty("_EmissionColor"));

    m->setColor("_EmissionColor", Color(2.0f, 1.0f, 0.0f, 1.0f));  // HDR values are kept
    // The typed getter and the name reach the same value, and 2.0 comes back without being clamped
    // to 1.
    EXPECT_EQ(m->emissionColor(), Color(2.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(m->hasProperty("_EmissionColor"));
    m->setColor(Color(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_EQ(m->getColor(Material::kColor), Color(0.2f, 0.3f, 0.4f, 1.0f));

    auto tex = Texture::solid(1, 1, Color(1.0f));
    m->setTexture("_MainTex", tex);
    EXPECT_EQ(m->mainTexture(), tex);
    EXPECT_EQ(m->getTexture("_EmissionMap"), nullptr);
}

TEST(Renderer, OwnMaterialInstanceLeavesTheSharedOneAlone) {
    Engine engine;
    auto shared = Material::create(Color(1, 0, 0, 1));
    shared->setName("lamp");
    auto* a = engine.world().createObject("a")->addComponent<MeshRenderer>();
    auto* b = engine.world().createObject("b")->addComponent<MeshRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    // Sharing alone makes no copy. The copy comes with the first call of material() below.
    EXPECT_FALSE(a->hasMaterialInstance());

    // material() is the way to get something private to write to: it clones the shared material on
    // first use and the renderer keeps the clone. sharedMaterial() hands out the common one
    // without cloning.
    Material* own = a->material();
    EXPECT_NE(own, shared.get());
    EXPECT_TRUE(a->hasMaterialInstance());
    EXPECT_EQ(own->name(), "lamp (Instance)");
    EXPECT_EQ(own->color(), Color(1, 0, 0, 1)) << "the copy starts as the original";
    own->setColor("_EmissionColor", Color(1, 1, 0, 1));
    // A fresh clone on this second call would lose the yellow emission just set.
    EXPECT_EQ(a->material(), own) << "one copy per renderer";
    EXPECT_EQ(shared->emissionColor(), Color(0, 0, 0, 1));
    EXPECT_EQ(b->sharedMaterial(), shared.get());

    // Writing through the shared material reaches every renderer still sharing it.
    b->sharedMaterial()->setColor(Color(0, 0, 1, 1));
    EXPECT_EQ(shared->color(), Color(0, 0, 1, 1));
    // The copy was taken while the shared material was still red, so the later blue does not reach
    // it.
    EXPECT_EQ(own->color(), Color(1, 0, 0, 1));

    // Setting a shared material again drops the copy.
    a->setSharedMaterial(shared);
    // The private copy goes together with its yellow emission, and the renderer follows later
    // changes of the shared material again.
    EXPECT_FALSE(a->hasMaterialInstance());
    EXPECT_EQ(a->sharedMaterial(), shared.get());

    // No material at all: material() makes a plain white one.
    auto* c = engine.world().createObject("c")->addComponent<SpriteRenderer>();
    ASSERT_NE(c->material(), nullptr);
    EXPECT_EQ(c->material()->color(), Color(1.0f));
}

TEST(Renderer, MaterialsCopiesEverySlotOnce) {
    Engine engine;
    auto m0 = Material::create(), m1 = Material::create();
    auto* r = engine.world().createObject("r")->addComponent<MeshRenderer>();
    r->setSharedMaterials({m0, m1});
    r->material();  // the first slot is copied alone
    // Slot 0 has its copy from the call above, so slot 1 is the one still waiting for a copy here.
    const auto& mats = r->materials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_NE(mats[0], m0);
    EXPECT_NE(mats[1], m1);
    // Taken by value, so that the next check compares against what the slot held before the second
    // call and not against the same list element.
    const auto first = mats[0];
    EXPECT_EQ(r->materials()[0], first);
}

TEST(Renderer, MeshIsThePrimitiveUnlessDataWasGiven) {
    Engine engine;
    auto* r = engine.world().createObject("r")->addComponent<MeshRenderer>();
    EXPECT_EQ(r->mesh(), nullptr);
    r->setPrimitive(MeshPrimitive::Sphere);
    // Pointer equality: renderers with the same primitive use one mesh.
    EXPECT_EQ(r->mesh(), primitiveMesh(MeshPrimitive::Sphere));
    auto own = std::make_shared<MeshData>();
    r->setMesh(own);
    EXPECT_EQ(r->mesh(), own);
    // Giving data resets the primitive, so there is one source for the mesh at a time.
    EXPECT_EQ(r->primitive(), MeshPrimitive::None);
}

TEST(Primitive, CoarserVersionsKeepTheShapeWithFewerTriangles) {
    for (MeshPrimitive kind : {MeshPrimitive::Sphere, MeshPrimitive::Cylinder, MeshPrimitive::Capsule}) {
        const auto full = primitiveMesh(kind);
        EXPECT_EQ(primitiveMeshLod(kind, 0), full);
        // The index count stands for the triangle count, at three indices a triangle. It is
        // carried from level to level, so each version is compared with the next finer one and not
        // just with the full mesh.
        size_t last = full->indices.size();
        for (int level = 1; level < kPrimitiveLodLevels; ++level) {
            const auto m = primitiveMeshLod(kind, level);
            ASSERT_TRUE(m) << full->name << level;
            EXPECT_EQ(m, primitiveMeshLod(kind, level)) << "made once";
            // validate() returns its complaint as text, and an empty string means it found none.
            EXPECT_EQ(m->validate(), "") << full->name << level;
            EXPECT_LT(m->indices.size(), last) << full->name << level;
            last = m->indices.size();
            // Inside the full shape, by no more than a polygon of that many
            // sides falls inside its circle of radius 0.5.
            EXPECT_LT(primitiveLodSegments(level), primitiveLodSegments(level - 1));
            // A side of an n-sided polygon in a circle of radius 0.5 comes as near to the centre
            // as 0.5 * cos(pi / n). For n = 8 that is 0.462, so the shape may fall short by 0.038.
            // The added 1e-5 absorbs rounding.
            const float inset =
                0.5f * (1.0f - std::cos(3.14159265f / static_cast<float>(primitiveLodSegments(level)))) + 1e-5f;
            // Both bounds are checked both ways on each axis: a coarser mesh may not stick out of
            // the full one, nor shrink by more than the inset, so the outline hardly jumps when
            // levels are swapped.
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(m->boundsMin()[a], full->boundsMin()[a] - 1e-5f) << full->name << level;
                EXPECT_LE(m->boundsMin()[a], full->boundsMin()[a] + inset) << full->name << level;
                EXPECT_LE(m->boundsMax()[a], full->boundsMax()[a] + 1e-5f) << full->name << level;
                EXPECT_GE(m->boundsMax()[a], full->boundsMax()[a] - inset) << full->name << level;
            }
            for (size_t v = 0; v < m->positions.size(); ++v)
                EXPECT_NEAR(glm::length(m->normals[v]), 1.0f, 1e-4f) << full->name << level;
        }
    }
    EXPECT_EQ(primitiveMeshLod(MeshPrimitive::Cube, 2), primitiveMesh(MeshPrimitive::Cube)) << "nothing to coarsen";
}

TEST_F(RenderAssetTest, MaterialFileWithTexture) {
    writeImage("skin.png");
    // The main colour is given as hex text and the emission as an array, so one file covers both
    // ways of writing a colour.
    writeText("ball.mat.json", R"({"color": "#FF8000FF", "mainTexture": "skin.png",
                                   "emission": [0.5, 0.5, 0.5, 1], "blend": "transparent",
                                   "floats": {"_Glossiness": 0.9}, "keywords": ["_EMISSION"]})");
    std::string err;
    auto m = store.get<Material>("ball.mat.json", err);
    ASSERT_TRUE(m) << err;
    EXPECT_EQ(m->assetPath(), "ball.mat.json");
    // Hex 80 is 128, so green is 128/255.
    EXPECT_NEAR(m->color().g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(m->mainTexture(), store.get<Texture>("skin.png", err)) << "textures come from the shared store";
    EXPECT_EQ(m->emissionColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(m->blend, BlendMode::Transparent);
    EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.9f);
    EXPECT_TRUE(m->isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(m->clone()->assetPath().empty()) << "a copy is no longer the file";

    // Round trip through scene data keeps what the renderer uses.
    TestContext ctx(store);
    // The texture goes out as data and comes back through the same store, so the pointer
    // comparison below can hold.
    auto again = Material::fromJson(m->toJson(), ctx);
    // The message is evaluated only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    EXPECT_EQ(again->color(), m->color());
    EXPECT_EQ(again->mainTexture(), m->mainTexture());
    EXPECT_EQ(again->blend, m->blend);
}

TEST_F(RenderAssetTest, MaterialFileReportsEveryMistakeWithItsPlace) {
    // Three independent mistakes: an unknown key, a texture that does not exist and a blend mode
    // that does not exist. A loader that stopped at the first would miss the others in the search
    // below.
    writeText("bad.mat.json", R"({"colour": [1, 0, 0, 1], "mainTexture": "nope.png", "blend": "glass"})");
    writeText("notjson.mat.json", "{");
    std::string err;
    EXPECT_EQ(store.get<Material>("bad.mat.json", err), nullptr);
    for (const char* part : {"bad.mat.json", "/colour", "unknown material property", "/mainTexture", "nope.png", "/blend"})
        EXPECT_NE(err.find(part), std::string::npos) << part << " missing from: " << err;
    // Cleared so that the next search cannot match text left from the file before.
    err.clear();
    EXPECT_EQ(store.get<Material>("notjson.mat.json", err), nullptr);
    EXPECT_NE(err.find("not valid JSON"), std::string::npos) << err;
    // Plain parsing with this JSON library would quietly let the later value win and make the
    // material green, so the loader has to look for repeated keys itself.
    writeText("doubled.mat.json", R"({"color": [1, 0, 0, 1], "blend": "opaque", "color": [0, 1, 0, 1]})");
    err.clear();
    EXPECT_EQ(store.get<Material>("doubled.mat.json", err), nullptr) << "which colour was meant is unknown";
    EXPECT_NE(err.find("doubled.mat.json: /color: duplicate key 'color'"), std::string::npos) << err;
}

TEST_F(RenderAssetTest, RendererSceneData) {
    writeText("lamp.mat.json", R"({"emission": [1, 0, 0, 1]})");
    Engine engine;
    TestContext ctx(store);
    auto* a = engine.world().createObject("a")->addComponent<MeshRenderer>();
    auto* b = engine.world().createObject("b")->addComponent<MeshRenderer>();
    readField(*a, "material", "lamp.mat.json", ctx);
    // A list entry may be the name of a material file or a material written out in place. The
    // doubled braces make the second entry a JSON object with one key.
    readField(*b, "materials", nlohmann::json::array({"lamp.mat.json", {{"color", {0, 1, 0, 1}}}}), ctx);
    readField(*a, "mesh", "sphere", ctx);
    // Fatal, because the lines below follow pointers that exist only if the reads worked.
    ASSERT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial()) << "a material asset is shared";
    EXPECT_EQ(b->sharedMaterials()[1]->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(a->mesh(), primitiveMesh(MeshPrimitive::Sphere));

    readField(*a, "mesh", "teapot", ctx);
    readField(*a, "material", 5, ctx);
    // An unknown mesh name and a number where a material belongs add one error each to a list that
    // was empty before.
    EXPECT_EQ(ctx.errors.size(), 2u);

    auto* light = engine.world().createObject("l")->addComponent<Light>();
    readField(*light, "lightType", "spot", ctx);
    readField(*light, "range", 4.0f, ctx);
    EXPECT_EQ(light->type, LightType::Spot);
    EXPECT_FLOAT_EQ(light->range, 4.0f);
}

TEST(Light, AttenuationFallsFromOneToZeroAtRange) {
    Engine engine;
    auto* l = engine.world().createObject("l")->addComponent<Light>();
    l->range = 4.0f;
    EXPECT_FLOAT_EQ(l->attenuation(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(l->attenuation(4.0f), 0.0f);
    EXPECT_FLOAT_EQ(l->attenuation(9.0f), 0.0f);
    float last = 1.0f;
    // Steps of 0.25 are exact in binary, so the loop ends at 3.75 and does not touch the range
    // itself, where the light is zero. Each value must be strictly lower than the last and still
    // above zero.
    for (float d = 0.25f; d < 4.0f; d += 0.25f) {
        const float a = l->attenuation(d);
        EXPECT_LT(a, last) << d;
        EXPECT_GT(a, 0.0f) << d;
        last = a;
    }
    l->type = LightType::Directional;
    // A directional light has no falloff: 100 lies far outside the range of 4 and still gets full
    // light.
    EXPECT_FLOAT_EQ(l->attenuation(100.0f), 1.0f);
    // A quarter turn about x tips the forward axis straight down, hence y = -1.
    l->object().setLocalEulerAngles(Vec3(90, 0, 0));
    EXPECT_NEAR(l->direction().y, -1.0f, 1e-6f) << "shines along forward";
}

}  // namespace
