// Shared pieces of the asset generator: the output folder with its file list, the seeded
// generator and the encoders. Every generator writes through Output so the manifest sees it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// One written file, for the manifest.
struct WrittenFile {
    std::string path;  // relative to the output folder, '/' separated
    size_t size = 0;
    std::string sha256;
};

// The output folder; throws std::runtime_error naming the file when a write fails.
class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    // Writes `bytes` to `relPath` (folders are created) and records it.
    void write(const std::string& relPath, const std::vector<uint8_t>& bytes);
    void write(const std::string& relPath, const std::string& text);

    const std::vector<WrittenFile>& files() const { return files_; }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::vector<WrittenFile> files_;
};

// Small fixed-seed generator (splitmix64): same numbers on every machine, unlike std distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float uniform() { return float(next() >> 40) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float bipolar() { return uniform() * 2.0f - 1.0f; }
    // Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    uint64_t state_;
};

constexpr int kSampleRate = 44100;

// 16-bit mono PCM WAV of samples in [-1, 1] (clamped).
std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);

// PNG of 8-bit RGBA pixels, row 0 at the top.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba);

// The generators; each writes its files under its own sub-folder.
void generateSounds(Output& out);     // sounds/*.wav effects and jingles
void generateMusic(Output& out);      // music/*.wav seamless loops
void generateTextures(Output& out);   // textures/ ball skins, lamps, surfaces, display panel, outfits, interface
void generatePlayfield(Output& out);  // textures/playfield_table1.png
void generateFonts(Output& out);      // fonts/ display font data and atlas, interface font atlas and metrics
void generateMinigameArt(Output& out);  // textures/minigame_*.png, the coin mini-game's sprites
void generateIcon(Output& out);       // icons/pinball_256.png, the desktop icon

// Every generator, then manifest.json (which lists everything else); returns the file count without it.
size_t generateAll(Output& out);

// Ball skin names in skin-index order (textures/ball_<name>.png).
const std::vector<std::string>& ballSkinNames();

// manifest.json text for the files written so far.
std::string manifestJson(const std::vector<WrittenFile>& files);

}  // namespace assetgen
