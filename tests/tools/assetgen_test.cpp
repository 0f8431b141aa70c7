// The generated assets: same bytes on every run, an honest manifest, valid WAV and PNG files,
// loud-enough sounds that never clip, seamless loops and fonts that cover printable ASCII.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "assetgen/assetgen.h"
#include "assetgen/sha256.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

// Filled by the tool during the build. Tests that read assets start from this folder rather than
// generating their own.
const fs::path kBuilt = PINBALL_GENERATED_ASSETS_DIR;

using testing_support::readFile;

// Goes through a string, whose chars may be signed; the conversion to `uint8_t` brings the byte
// values back, so a char of -1 becomes 255.
std::vector<uint8_t> readBytes(const fs::path& p) {
    const std::string s = readFile(p);
    return {s.begin(), s.end()};
}

nlohmann::json readJson(const fs::path& p) { return nlohmann::json::parse(readFile(p)); }

// The paths come from the manifest and not from the folder, so the tests built on this see a file
// only if it is listed. ManifestListsEveryFileWithItsSizeAndHash walks the folder to prove that
// the list is complete.
std::vector<std::string> manifestPaths() {
    const auto manifest = readJson(kBuilt / "manifest.json");
    std::vector<std::string> out;
    for (const auto& f : manifest["files"]) out.push_back(f["path"].get<std::string>());
    return out;
}

// `folder` is matched as a plain prefix, so "" takes in the whole manifest. The size test stands
// before `compare` because `p.size() - ext.size()` is unsigned and would wrap for a path shorter
// than the extension.
std::vector<std::string> pathsUnder(const std::string& folder, const std::string& ext) {
    std::vector<std::string> out;
    for (const auto& p : manifestPaths())
        if (p.rfind(folder, 0) == 0 && p.size() > ext.size() && p.compare(p.size() - ext.size(), ext.size(), ext) == 0)
            out.push_back(p);
    return out;
}

// Each byte is widened to `uint32_t` before its shift; a top byte of 0x80 or more shifted by 24 as
// a plain int would not fit.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// A parsed 16-bit mono WAV; `error` is empty when the header holds together.
struct Wav {
    std::string error;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
    // A header rejected before its rate was read leaves `rate` at 0, and the test here avoids
    // dividing by it.
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

// Accepts one fixed layout: the fmt chunk at byte 12, the data chunk at byte 36 and samples from
// byte 44. A file with another chunk in between is rejected, even though WAV allows it.
Wav parseWav(const std::vector<uint8_t>& b) {
    Wav w;
    // Returns a copy of `w` as filled so far. The checks come before `samples` is resized, so a
    // rejected file has no samples.
    auto fail = [&](const std::string& e) { w.error = e; return w; };
    // Must come first: the checks below read up to byte 43 without testing the length again.
    if (b.size() < 44) return fail("shorter than a header");
    if (std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return fail("not RIFF/WAVE");
    // The RIFF size counts what follows its own eight bytes, so a 244-byte file must say 236.
    if (le32(&b[4]) != b.size() - 8) return fail("RIFF size does not match the file");
    if (std::memcmp(&b[12], "fmt ", 4) || le32(&b[16]) != 16) return fail("no 16-byte fmt chunk");
    if (le16(&b[20]) != 1) return fail("not PCM");
    if (le16(&b[22]) != 1) return fail("not mono");
    w.rate = le32(&b[24]);
    if (w.rate != 44100 && w.rate != 22050) return fail("unexpected sample rate");
    // One mono 16-bit sample takes 2 bytes, so 44100 Hz must give 88200 bytes per second and a
    // block size of 2.
    if (le32(&b[28]) != w.rate * 2 || le16(&b[32]) != 2 || le16(&b[34]) != 16) return fail("not 16-bit");
    if (std::memcmp(&b[36], "data", 4)) return fail("no data chunk");
    const uint32_t bytes = le32(&b[40]);
    // The data must run exactly to the end of the file, which keeps the sample loop below in
    // bounds; an odd length would split a sample.
    if (bytes != b.size() - 44 || bytes % 2) return fail("data length does not match the file");
    w.samples.resize(bytes / 2);
    for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = int16_t(le16(&b[44 + 2 * i]));
    return w;
}

Wav loadWav(const std::string& rel) { return parseWav(readBytes(kBuilt / rel)); }

// Music counts as a loop by its folder, a sound effect by the `_loop.wav` ending of its name.
bool isLoop(const std::string& path) {
    return path.rfind("music/", 0) == 0 || path.find("_loop.wav") != std::string::npos;
}

// The step across the seam, against the ordinary steps of the sound: a loop that is cut
// rather than joined jumps far beyond what its own waveform does from sample to sample.
bool seamIsSmooth(const std::vector<int16_t>& s, std::string& why) {
    // Needs at least two samples, since the median below is read from a list with one step fewer
    // than there are samples.
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(int(s[i]) - int(s[i - 1])));
    std::sort(steps.begin(), steps.end());
    // The median and not the mean, so a few hard attacks in the sound do not raise the limit for
    // the seam.
    const int median = steps[steps.size() / 2];
    const int seam = std::abs(int(s.front()) - int(s.back()));
    why = "seam step " + std::to_string(seam) + ", median step " + std::to_string(median);
    // The floor of 300 is for quiet or slow waveforms: with a median step of 20, three times the
    // median would allow just 60.
    return seam <= std::max(3 * median, 300);
}

TEST(AssetGen, TwoRunsWriteTheSameBytes) {
    // the build ran the tool once; this run happens in-process into a fresh folder
    const fs::path dir = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    assetgen::Output out(dir);
    const size_t count = assetgen::generateAll(out);
    EXPECT_GT(count, 0u);
    // Comparing the manifests is enough to compare the runs, because each entry carries the size
    // and SHA-256 of its file.
    EXPECT_EQ(readFile(dir / "manifest.json"), readFile(kBuilt / "manifest.json"));
    fs::remove_all(dir);
}

// Checks both directions: each entry must match a file on disk, then each file on disk must have
// an entry.
TEST(AssetGen, ManifestListsEveryFileWithItsSizeAndHash) {
    const auto manifest = readJson(kBuilt / "manifest.json");
    std::set<std::string> listed;
    for (const auto& f : manifest["files"]) {
        const std::string path = f["path"];
        SCOPED_TRACE(path);
        EXPECT_TRUE(listed.insert(path).second) << "listed twice";
        const auto bytes = readBytes(kBuilt / path);
        EXPECT_EQ(f["size"].get<size_t>(), bytes.size());
        EXPECT_EQ(f["sha256"].get<std::string>(), assetgen::sha256Hex(bytes.data(), bytes.size()));
    }
    for (const auto& e : fs::recursive_directory_iterator(kBuilt)) {
        if (!e.is_regular_file()) continue;
        // `generic_string` writes '/' on every platform, which is how the manifest spells its
        // paths.
        const std::string rel = fs::relative(e.path(), kBuilt).generic_string();
        // The manifest cannot list itself, as its text would then have to contain its own hash.
        if (rel != "manifest.json") {
            EXPECT_TRUE(listed.count(rel)) << rel << " is not in the manifest";
        }
    }
}

TEST(AssetGen, TheGameFindsEverySoundItNeeds) {
    const std::vector<std::string> needed{
        "sounds/flipper_up.wav", "sounds/flipper_down.wav", "sounds/bumper.wav", "sounds/slingshot.wav",
        "sounds/target_hit.wav", "sounds/drop_target.wav", "sounds/target_raise.wav", "sounds/rollover.wav",
        "sounds/gate.wav", "sounds/spinner.wav", "sounds/hole_in.wav", "sounds/kickout.wav", "sounds/drain.wav",
        "sounds/ball_load.wav", "sounds/plunger_pull.wav", "sounds/plunger_release.wav", "sounds/ball_roll_loop.wav",
        "sounds/ball_collision.wav", "sounds/ramp.wav", "sounds/jackpot.wav", "sounds/extra_ball.wav",
        "sounds/ball_saved.wav", "sounds/tilt_warning.wav", "sounds/tilt.wav", "sounds/coin.wav",
        "sounds/menu_click.wav", "sounds/menu_confirm.wav", "sounds/menu_back.wav", "sounds/shop_buy.wav",
        "sounds/shop_refuse.wav", "sounds/minigame_jump.wav", "sounds/minigame_crash.wav",
        "sounds/jingle_mission_start.wav", "sounds/jingle_mission_complete.wav", "sounds/jingle_mission_fail.wav",
        "sounds/jingle_skillshot.wav", "sounds/jingle_bonus.wav", "sounds/jingle_game_over.wav",
        "sounds/jingle_high_score.wav", "music/table1_shanty.wav", "music/table1_multiball.wav",
        "music/menu_theme.wav"};
    const auto paths = manifestPaths();
    for (const auto& n : needed) EXPECT_NE(std::find(paths.begin(), paths.end(), n), paths.end()) << n;
}

TEST(AssetGen, EveryWavHasAValidHeaderAndASensibleLength) {
    const auto wavs = pathsUnder("", ".wav");
    ASSERT_FALSE(wavs.empty());
    for (const auto& p : wavs) {
        SCOPED_TRACE(p);
        const Wav w = loadWav(p);
        // Asserted, not expected: after a failed parse there are no samples, and the length checks
        // would only add noise.
        ASSERT_EQ(w.error, "");
        const bool music = p.rfind("music/", 0) == 0;
        EXPECT_GE(w.seconds(), music ? 20.0 : 0.05);
        EXPECT_LE(w.seconds(), music ? 30.0 : 4.0);
    }
}

TEST(AssetGen, WavParserRejectsBrokenHeaders) {
    // the checks above are only worth something if the parser notices damage
    const std::vector<uint8_t> good = assetgen::encodeWav(std::vector<float>(100, 0.25f));
    ASSERT_EQ(parseWav(good).error, "");
    struct Damage {
        size_t offset;
        uint8_t value;
        const char* fragment;
    };
    // Each case changes one byte. For example 0x11 at offset 24 turns 44100 (0xAC44) into 49 +
    // 44000, that is 44049, and 0 at offset 40 turns a data length of 200 into 0.
    const std::vector<Damage> cases{{0, 'X', "RIFF"}, {4, 0, "RIFF size"}, {20, 3, "PCM"}, {22, 2, "mono"},
                                    {24, 0x11, "sample rate"}, {40, 0, "data length"}};
    for (const auto& c : cases) {
        auto bad = good;
        bad[c.offset] = c.value;
        // Looks for the fragment and not just any error, so a case passes only when the check it
        // aims at is the one that fired.
        EXPECT_NE(parseWav(bad).error.find(c.fragment), std::string::npos) << c.fragment;
    }
    auto truncated = good;
    // 60 bytes is longer than the header, so the first length check lets it through and the RIFF
    // size, still 236, gives it away.
    truncated.resize(60);
    EXPECT_NE(parseWav(truncated).error, "");
}

TEST(AssetGen, WavEncoderClampsAndRounds) {
    const Wav w = parseWav(assetgen::encodeWav({0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f}, 22050));
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.rate, 22050u);
    // Full scale is 32767 both ways, so -1 does not become -32768. 2 and -3 clamp to the ends, and
    // 0.5 gives 16383.5, which rounds to 16384.
    EXPECT_EQ(w.samples, (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

TEST(AssetGen, SoundsAreLoudEnoughAndNeverClip) {
    for (const auto& p : pathsUnder("", ".wav")) {
        SCOPED_TRACE(p);
        const Wav w = loadWav(p);
        ASSERT_EQ(w.error, "");
        int peak = 0;
        // Widened to int first, so a sample of -32768 has a magnitude that fits.
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        // Together the two limits hold the peak between about 49 and 98 percent of full scale.
        EXPECT_LT(peak, 32000) << "too close to full scale";
        EXPECT_GT(peak, 16000) << "too quiet next to the other sounds";
    }
}

TEST(AssetGen, OneShotsStartAndEndInSilence) {
    for (const auto& p : pathsUnder("sounds/", ".wav")) {
        // A loop runs straight on into its own start, so it has no reason to be quiet at the ends;
        // LoopsJoinWithoutAClick checks it instead.
        if (isLoop(p)) continue;
        SCOPED_TRACE(p);
        const Wav w = loadWav(p);
        ASSERT_EQ(w.error, "");
        // 200 is about 0.6 percent of full scale, so starting or stopping there makes no audible
        // step.
        EXPECT_LE(std::abs(int(w.samples.front())), 200);
        EXPECT_LE(std::abs(int(w.samples.back())), 200);
    }
}

TEST(AssetGen, LoopsJoinWithoutAClick) {
    std::vector<std::string> loops;
    for (const auto& p : pathsUnder("", ".wav"))
        if (isLoop(p)) loops.push_back(p);
    ASSERT_GE(loops.size(), 4u);  // the rolling ball and the three music loops
    for (const auto& p : loops) {
        SCOPED_TRACE(p);
        const Wav w = loadWav(p);
        ASSERT_EQ(w.error, "");
        std::string why;
        EXPECT_TRUE(seamIsSmooth(w.samples, why)) << why;
        // a loop is not silence at its seam: that would hide a gap, not a join
        int around = 0;
        // Takes the peak of the first and last 2000 samples, about 45 ms each at 44100 Hz. The
        // loop must have at least 2000 samples for these indices to stay in range.
        for (size_t i = 0; i < 2000; ++i) around = std::max({around, std::abs(int(w.samples[i])), std::abs(int(w.samples[w.samples.size() - 1 - i]))});
        EXPECT_GT(around, 1000);
    }
}

TEST(AssetGen, SeamCheckCatchesACutLoop) {
    // a sine cut off mid-cycle: the seam jumps from near peak back to 0
    std::vector<int16_t> s(44100);
    // One second at 220.5 Hz ends half a cycle off. The sound starts near 5910 and stops near
    // -5310, a seam of about 11200, while the median step of about 444 allows some 1330.
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(20000 * std::sin(2 * 3.14159265 * 220.5 * double(i) / 44100.0 + 0.3));
    std::string why;
    EXPECT_FALSE(seamIsSmooth(s, why)) << why;
    // whole cycles join
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(20000 * std::sin(2 * 3.14159265 * 220.0 * double(i) / 44100.0));
    // With 220 whole cycles the last sample is about -627 and the first is 0: an ordinary step,
    // well under the limit of about 1330.
    EXPECT_TRUE(seamIsSmooth(s, why)) << why;
}

struct PngCase {
    const char* path;
    int width, height;
};

TEST(AssetGen, PngsDecodeToTheirSizes) {
    const std::vector<PngCase> cases{
        {"textures/ball_steel.png", 256, 128},   {"textures/ball_gold.png", 256, 128},
        {"textures/ball_marble.png", 256, 128},  {"textures/ball_beach.png", 256, 128},
        {"textures/ball_eight.png", 256, 128},   {"textures/ball_ruby.png", 256, 128},
        {"textures/lamp_round.png", 128, 128},   {"textures/lamp_arrow.png", 128, 128},
        {"textures/lamp_star.png", 128, 128},    {"textures/lamp_triangle.png", 128, 128},
        {"textures/lamp_rect.png", 128, 128},    {"textures/lamp_glow.png", 128, 128},
        {"textures/bumper_cap.png", 256, 256},   {"textures/rubber.png", 128, 128},
        {"textures/metal.png", 256, 256},        {"textures/wood.png", 512, 512},
        {"textures/dmd_panel.png", 544, 160},    {"textures/dmd_dot.png", 32, 32},
        {"textures/toy_outfit_0.png", 128, 128}, {"textures/toy_outfit_3.png", 128, 128},
        {"textures/ui_button.png", 128, 64},     {"textures/ui_panel.png", 64, 64},
        {"textures/coin_icon.png", 64, 64},      {"textures/playfield_table1.png", 512, 1024},
        {"fonts/dmd_5x7.png", 128, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto bytes = readBytes(kBuilt / c.path);
        int w = 0, h = 0, n = 0;
        // The last argument asks for four channels in `px`, but `n` still reports what the file
        // holds, so the check on `n` below proves that the file itself is RGBA.
        unsigned char* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(n, 4);
        // not blank: some pixel is visible
        bool visible = false;
        // Looks at alpha and stops at the first pixel that is not fully transparent.
        for (int i = 0; i < w * h && !visible; ++i) visible = px[4 * i + 3] > 0;
        EXPECT_TRUE(visible);
        stbi_image_free(px);
    }
    // every PNG the tool wrote decodes, listed above or not
    for (const auto& p : pathsUnder("", ".png")) {
        const auto bytes = readBytes(kBuilt / p);
        int w = 0, h = 0, n = 0;
        EXPECT_TRUE(stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n)) << p;
    }
}

TEST(AssetGen, SurfaceTexturesTileWithoutASeam) {
    for (const char* p : {"textures/rubber.png", "textures/metal.png", "textures/wood.png"}) {
        SCOPED_TRACE(p);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load((kBuilt / p).c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr);
        // Sums red, green and blue, 0 to 765, and leaves alpha out.
        auto lum = [&](int x, int y) { return int(px[4 * (y * w + x)]) + px[4 * (y * w + x) + 1] + px[4 * (y * w + x) + 2]; };
        // the step from the last column to the first is like the step between two inner columns
        long wrap = 0, inner = 0;
        for (int y = 0; y < h; ++y) wrap += std::abs(lum(w - 1, y) - lum(0, y)), inner += std::abs(lum(w / 2, y) - lum(w / 2 + 1, y));
        long wrapV = 0, innerV = 0;
        for (int x = 0; x < w; ++x) wrapV += std::abs(lum(x, h - 1) - lum(x, 0)), innerV += std::abs(lum(x, h / 2) - lum(x, h / 2 + 1));
        // The added `w` gives slack of about one level per row on these square textures, so a
        // nearly flat surface, where `inner` is close to 0, does not fail over rounding.
        EXPECT_LE(wrap, inner * 3 + w);
        EXPECT_LE(wrapV, innerV * 3 + h);
        stbi_image_free(px);
    }
}

TEST(AssetGen, BallSkinListNamesSixTexturesInIndexOrder) {
    const auto doc = readJson(kBuilt / "textures/ball_skins.json");
    const auto& list = doc["skins"];
    // Asserted before indexing: the list is const, and a const json value does not create an
    // element that is not there.
    ASSERT_EQ(list.size(), 6u);  // skin indices 0 to 5
    EXPECT_EQ(list[0], "textures/ball_steel.png");
    for (const auto& p : list) EXPECT_TRUE(fs::exists(kBuilt / p.get<std::string>())) << p;
}

TEST(AssetGen, DisplayFontCoversPrintableAscii) {
    const auto font = readJson(kBuilt / "fonts/dmd_5x7.json");
    EXPECT_EQ(font["cellWidth"], 5);
    EXPECT_EQ(font["baseline"], 7);
    const auto& glyphs = font["glyphs"];
    // Codes 32 to 126, space to tilde, make 95 glyphs.
    ASSERT_EQ(glyphs.size(), 95u);
    std::map<std::string, int> seen;  // bitmap -> code: two characters must not share one
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& g = glyphs[i];
        const int code = g["code"];
        SCOPED_TRACE(code);
        // The position gives the code, so 'A' (65) must sit at index 33; a gap or a swapped pair
        // shows up here.
        EXPECT_EQ(code, int(32 + i));
        EXPECT_EQ(g["char"].get<std::string>(), std::string(1, char(code)));
        ASSERT_EQ(g["rows"].size(), 8u);
        // The eight rows of five joined into one 40-character string, which serves as the key for
        // finding duplicates.
        std::string bitmap;
        for (const auto& r : g["rows"]) {
            const std::string row = r;
            EXPECT_EQ(row.size(), 5u);
            EXPECT_EQ(row.find_first_not_of(".#"), std::string::npos);
            bitmap += row;
        }
        // Compares two truths, so it fails for a space with a dot in it as well as for any other
        // character without one.
        EXPECT_EQ(bitmap.find('#') == std::string::npos, code == ' ') << "only the space is blank";
        // `emplace` leaves an existing entry alone, so on a clash `it->second` is the earlier
        // character with the same dots.
        const auto [it, fresh] = seen.emplace(bitmap, code);
        EXPECT_TRUE(fresh) << "same dots as code " << it->second;
    }
}

TEST(AssetGen, InterfaceFontCoversPrintableAsciiInsideItsAtlas) {
    const auto font = readJson(kBuilt / "fonts/ui_font.json");
    const auto bytes = readBytes(kBuilt / font["image"].get<std::string>());
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, font["imageWidth"]);
    EXPECT_EQ(h, font["imageHeight"]);
    const auto& glyphs = font["glyphs"];
    ASSERT_EQ(glyphs.size(), 95u);
    struct Box {
        int x, y, w, h;
    };
    std::vector<Box> boxes;
    std::set<int> widths;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& g = glyphs[i];
        const int code = g["code"];
        SCOPED_TRACE(code);
        EXPECT_EQ(code, int(32 + i));
        EXPECT_GT(g["advance"].get<int>(), 0);
        const Box b{g["x"], g["y"], g["w"], g["h"]};
        // The space has an advance but no picture, so it skips the bounds, ink and overlap checks,
        // and its advance is not counted in `widths`.
        if (code == ' ') {
            EXPECT_EQ(b.w, 0);
            continue;
        }
        ASSERT_GT(b.w, 0);
        // This and the next line are asserted because the ink loop indexes `px` directly and would
        // read past the right or bottom edge of the atlas.
        ASSERT_LE(b.x + b.w, w);
        ASSERT_LE(b.y + b.h, h);
        // Counts pixels more than half opaque, so a faint smear does not pass for a glyph.
        int ink = 0;
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) ink += px[4 * (y * w + x) + 3] > 128;
        EXPECT_GT(ink, 0);
        // Boxes overlap when they do so on both axes. The comparisons are strict, so neighbours
        // may touch: one ending at x 15 and one starting there pass. Testing against the earlier
        // boxes covers each pair once.
        for (const auto& o : boxes)
            EXPECT_FALSE(b.x < o.x + o.w && o.x < b.x + b.w && b.y < o.y + o.h && o.y < b.y + b.h) << "overlaps another glyph";
        boxes.push_back(b);
        widths.insert(g["advance"].get<int>());
    }
    EXPECT_GT(widths.size(), 2u) << "a proportional font has glyphs of several widths";
    stbi_image_free(px);
}

TEST(AssetGen, Sha256MatchesKnownDigests) {
    struct Case {
        std::string text, digest;
    };
    // The lengths exercise the padding. Up to 55 bytes, the end marker and the 8-byte length still
    // fit in the same 64-byte block; 64 bytes fill a block completely, so the padding needs
    // another of its own.
    const std::vector<Case> cases{
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits in the first padded block
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const auto& c : cases) EXPECT_EQ(assetgen::sha256Hex(c.text.data(), c.text.size()), c.digest) << c.text.size();
}

TEST(AssetGen, WriteFailureNamesTheFile) {
    const fs::path file = fs::temp_directory_path() / ("assetgen_block_" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // `write` runs into it.
    std::ofstream(file) << "x";  // a file where the folder should be
    // The constructor just stores the path, so the error can come no earlier than `write`.
    assetgen::Output out(file);
    try {
        out.write("sounds/a.wav", std::string("data"));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    // A file that failed to write must not be recorded, or the manifest would list something that
    // does not exist.
    EXPECT_TRUE(out.files().empty());
    fs::remove(file);
}

}  // namespace

// ---- the table music: a tune with a bass line and a beat, and the faster multiball arrangement

namespace music_check {

// A gentle low-pass: each output moves a fraction `a` of the way towards the input. At 200 Hz and
// 44100 samples per second `a` is about 0.028, so fast changes mostly average out.
std::vector<double> onePole(const std::vector<int16_t>& x, double hz, int rate) {
    const double a = 1.0 - std::exp(-2.0 * 3.14159265358979 * hz / rate);
    std::vector<double> out(x.size());
    double z = 0;
    for (size_t i = 0; i < x.size(); ++i) out[i] = z += a * (x[i] - z);
    return out;
}

// Needs at least one sample, as the sum is divided by the count.
double rmsOf(const std::vector<double>& x) {
    double s = 0;
    for (double v : x) s += v * v;
    return std::sqrt(s / double(x.size()));
}

// Loudness every 10 ms, its mean taken off.
std::vector<double> envelope(const std::vector<int16_t>& x, int rate) {
    // 441 samples at 44100 Hz. A tail shorter than one window is dropped by the loop condition
    // below.
    const size_t win = size_t(rate / 100);
    std::vector<double> e;
    for (size_t i = 0; i + win <= x.size(); i += win) {
        double s = 0;
        for (size_t k = i; k < i + win; ++k) s += double(x[k]) * x[k];
        e.push_back(std::sqrt(s / double(win)));
    }
    // Without this a steady loudness would seem to repeat at any lag; with the mean gone,
    // `selfLikeness` responds to the rises and falls alone.
    double mean = 0;
    for (double v : e) mean += v;
    mean /= double(e.size());
    for (double& v : e) v -= mean;
    return e;
}

// How much the loudness repeats after `lag` windows of 10 ms, -1..1.
double selfLikeness(const std::vector<double>& e, size_t lag) {
    double num = 0, den = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        // The divisor covers all windows while the product covers just the pairs that exist, so a
        // long lag scores slightly lower: a perfect repeat at lag 60 in 2000 windows gives about
        // 0.97.
        den += e[i] * e[i];
        if (i + lag < e.size()) num += e[i] * e[i + lag];
    }
    // A perfectly flat envelope has nothing to compare and counts as no likeness instead of
    // dividing by zero.
    return den > 0 ? num / den : 0;
}

// The lag (in 10 ms windows) between 0.5 and 0.9 s at which the loudness repeats best: the beat.
size_t beatOf(const std::vector<double>& e) {
    // Lags 50 to 90 stand for 120 down to about 67 beats a minute. The comparison is strict, so on
    // a tie the shorter lag stays.
    size_t best = 50;
    for (size_t lag = 50; lag <= 90; ++lag)
        if (selfLikeness(e, lag) > selfLikeness(e, best)) best = lag;
    return best;
}

}  // namespace music_check

TEST(AssetGen, TableMusicHasATuneABassLineAndABeatAndJoinsWithinItsOwnSteps) {
    using namespace music_check;
    size_t beats[2] = {0, 0};
    const char* tracks[2] = {"music/table1_shanty.wav", "music/table1_multiball.wav"};
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(tracks[t]);
        const Wav w = loadWav(tracks[t]);
        ASSERT_EQ(w.error, "");
        const auto& s = w.samples;
        int largest = 0;
        // Measures the largest step inside the loop, a looser limit than the median used by
        // `seamIsSmooth`, since the hits of a beat make big steps of their own.
        for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(int(s[i]) - int(s[i - 1])));
        EXPECT_LE(std::abs(int(s.front()) - int(s.back())), largest) << "the step across the seam is one the loop takes anyway";
        // A cutoff of 20 kHz barely changes the signal (`a` is about 0.94); it gives the reference
        // level that the band levels are divided by.
        const std::vector<double> all = onePole(s, 20000, 44100);
        const double whole = rmsOf(all);
        // a bass line below 200 Hz and a tune between 500 Hz and 3 kHz, each carrying a fair share
        EXPECT_GT(rmsOf(onePole(s, 200, 44100)) / whole, 0.3);
        std::vector<int16_t> high(s.size());
        const std::vector<double> below500 = onePole(s, 500, 44100);
        // Taking away what lies below 500 Hz leaves the higher part. The difference can exceed the
        // 16-bit range, and converting such a value unclamped would be undefined. The 3 kHz
        // low-pass that follows closes the band from above.
        for (size_t i = 0; i < s.size(); ++i) high[i] = int16_t(std::clamp(double(s[i]) - below500[i], -32768.0, 32767.0));
        EXPECT_GT(rmsOf(onePole(high, 3000, 44100)) / whole, 0.25);
        // a beat: the loudness comes back every beat, and not at an odd time between
        const std::vector<double> e = envelope(s, 44100);
        beats[t] = beatOf(e);
        EXPECT_GT(selfLikeness(e, beats[t]), 0.3);
        // Compares the beat with a lag just short of half of it: for a beat of 60 windows that is
        // 27. Sound that merely changes slowly would score well at both, so the gap between them
        // is what shows a pulse.
        EXPECT_GT(selfLikeness(e, beats[t]) - selfLikeness(e, size_t(double(beats[t]) * 0.46)), 0.3);
    }
    // `beats` holds the time between beats, so the smaller number is the faster tune.
    EXPECT_LT(beats[1], beats[0]) << "the multiball music is the faster";
}
