// Output folder, manifest and the WAV / PNG encoders.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <stb/stb_image_write.h>

#include "assetgen.h"
#include "display_animations.h"
#include "sha256.h"

namespace assetgen {

// Creates missing parent folders, replaces an existing file and throws if a step it checks fails.
// Writing the same path twice overwrites the file but adds a second entry to files_.
void Output::write(const std::string& relPath, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path full = root_ / relPath;
    std::error_code ec;
    std::filesystem::create_directories(full.parent_path(), ec);
    if (ec) throw std::runtime_error(full.parent_path().string() + ": cannot create folder: " + ec.message());
    std::ofstream f(full, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) throw std::runtime_error(full.string() + ": cannot write file");
    // Reached only when the checks above pass, so a throw leaves no entry. The hash is taken from
    // the bytes in memory, not read back from disk.
    files_.push_back({relPath, bytes.size(), sha256Hex(bytes.data(), bytes.size())});
}

// Goes through the byte overload, so text is also written in binary mode, with no newline
// translation, and its size and hash match the string.
void Output::write(const std::string& relPath, const std::string& text) {
    write(relPath, std::vector<uint8_t>(text.begin(), text.end()));
}

namespace {
// Little-endian writer into a buffer sized up front.
struct ByteWriter {
    std::vector<uint8_t>& b;
    size_t pos = 0;
    void u16(uint32_t v) {
        b[pos++] = uint8_t(v);
        b[pos++] = uint8_t(v >> 8);
    }
    // Low half first: 0x12345678 is stored as 78 56 34 12.
    void u32(uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    // Takes exactly four characters, which is why "fmt " needs its trailing space.
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i) b[pos++] = uint8_t(t[i]);
    }
};
}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> b(44 + size_t(dataBytes));
    ByteWriter w{b};
    w.tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 + dataBytes - 8. Three samples give
    // 6 data bytes, 42 here and a 50-byte file.
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(1);  // mono
    w.u32(uint32_t(sampleRate));
    // Bytes per second, then bytes per frame and bits per sample; all three must change together
    // with the sample format or channel count.
    w.u32(uint32_t(sampleRate) * 2);
    w.u16(2);
    w.u16(16);
    w.tag("data");
    w.u32(dataBytes);
    for (float s : samples) {
        // Clamping first keeps the scaled value within int16_t: 1.5 becomes 32767 and -1 becomes
        // -32767.
        const float c = std::clamp(s, -1.0f, 1.0f);
        w.u16(uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    return b;
}

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    // Appends, since the encoder may deliver its output in pieces. It captures nothing so that it
    // converts to a C callback; the vector arrives through ctx.
    auto sink = [](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(sink, &out, width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

size_t generateAll(Output& out) {
    generateSounds(out);
    generateMusic(out);
    generateTextures(out);
    generatePlayfield(out);
    generateFonts(out);
    generateDisplayAnimations(out);
    generateMinigameArt(out);
    generateIcon(out);
    // Counted before the manifest is written, so the result leaves it out, and the manifest does
    // not list itself.
    const size_t count = out.files().size();
    out.write("manifest.json", manifestJson(out.files()));
    return count;
}

std::string manifestJson(const std::vector<WrittenFile>& files) {
    // Sorting a copy by path makes the manifest independent of the order in which files were
    // generated.
    std::vector<WrittenFile> sorted = files;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    std::string s = "{\n  \"generator\": \"assetgen\",\n  \"hash\": \"sha256\",\n  \"files\": [\n";
    for (size_t i = 0; i < sorted.size(); ++i) {
        s += "    {\"path\": \"" + sorted[i].path + "\", \"size\": " + std::to_string(sorted[i].size) +
             ", \"sha256\": \"" + sorted[i].sha256 + "\"}";
        s += i + 1 < sorted.size() ? ",\n" : "\n";
    }
    s += "  ]\n}\n";
    return s;
}

}  // namespace assetgen
