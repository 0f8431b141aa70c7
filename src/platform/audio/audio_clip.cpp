/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved 16-bit samples. loadAsset() reads
 * the file through the asset store and passes it to decode(), which picks a decoder by the first
 * four bytes. Each decoder checks channels and sample count before it builds a clip. Failures go
 * through fail(), which sets the error text and returns null, so a single return statement both
 * reports and ends the work.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/asset_store.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace platform {

namespace {

// Both readers assemble little-endian values byte by byte, so they work at any alignment and on
// any host byte order.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 128 or more
    // would be shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

std::shared_ptr<AudioClip> fail(std::string& error, const std::string& name, const std::string& what) {
    error = name + ": " + what;
    return nullptr;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

// The frame count reads pcm before pcm_ takes it over, which relies on frames_ being declared
// ahead of pcm_ in the class. An incomplete last frame is not counted: 5 samples in stereo give 2
// frames.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> pcm)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(channels > 0 ? static_cast<int>(pcm.size() / static_cast<size_t>(channels)) : 0),
      pcm_(std::move(pcm)) {}

std::shared_ptr<AudioClip> AudioClip::loadAsset(AssetStore& store, const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!store.read(path, bytes, why)) return fail(error, path, why);
    return decode(bytes, path, error);
}

std::shared_ptr<AudioClip> AudioClip::decode(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return decodeWav(bytes, name, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(bytes, name, error);
    return fail(error, name, "neither a WAV nor an Ogg Vorbis file");
}

std::shared_ptr<AudioClip> AudioClip::decodeWav(std::span<const uint8_t> bytes, const std::string& name,
                                                std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(error, name, "not a RIFF/WAVE file");

    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t pos = 12;
    // Each chunk is a 4-byte tag, a 4-byte size and a body. Asking for a full 8-byte header keeps
    // room from wrapping below zero.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const size_t size = u32(chunk + 4);
        const size_t room = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // With at least 16 bytes inside the file, all the field reads below stay in bounds.
            if (size < 16 || size > room) return fail(error, name, "broken fmt chunk");
            const uint8_t* f = chunk + 8;
            format = u16(f);
            channels = u16(f + 2);
            rate = u32(f + 4);
            blockAlign = u16(f + 12);
            bits = u16(f + 14);
            // Extensible headers carry the real format in the first two bytes of the sub-format GUID.
            if (format == kFormatExtensible) {
                // The GUID starts at byte 24 and is 16 bytes long, so the body must reach 40.
                if (size < 40) return fail(error, name, "broken extensible fmt chunk");
                format = u16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (size > room) return fail(error, name, "data chunk runs past the end of the file");
            data = chunk + 8;
            dataSize = size;
            // The walk ends at the first data chunk, so a fmt chunk placed after it is not found
            // and the file is refused.
            break;
        }
        // A 5-byte body moves the position by 8 + 5 + 1 = 14. Chunks with other tags are skipped
        // this way too.
        pos += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat) return fail(error, name, "no fmt chunk");
    if (!data) return fail(error, name, "no data chunk");
    if (channels != 1 && channels != 2)
        return fail(error, name, std::to_string(channels) + " channels; only mono and stereo are supported");
    // A zero rate would make length() and the voice position divide by zero; the upper limit keeps
    // the cast to int in range.
    if (rate == 0 || rate > 384000) return fail(error, name, "bad sample rate " + std::to_string(rate));

    const bool pcm8 = format == kFormatPcm && bits == 8;
    const bool pcm16 = format == kFormatPcm && bits == 16;
    const bool float32 = format == kFormatFloat && bits == 32;
    if (!pcm8 && !pcm16 && !float32)
        return fail(error, name,
                    "unsupported sample format (format " + std::to_string(format) + ", " + std::to_string(bits) +
                        " bits); use 8 or 16-bit PCM or 32-bit float");
    const size_t bytesPerSample = bits / 8u;
    // 16-bit stereo must state 2 × 2 = 4 bytes per frame. The loop below steps through tightly
    // packed samples and would misread padded ones.
    if (blockAlign != bytesPerSample * channels) return fail(error, name, "block size does not match the format");

    // Integer division drops an incomplete last frame: 11 bytes of 16-bit stereo hold 5 samples,
    // of which 4 are kept.
    const size_t count = dataSize / bytesPerSample / channels * channels;
    if (count == 0) return fail(error, name, "no samples");
    std::vector<int16_t> pcm(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = data + i * bytesPerSample;
        if (pcm8) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            pcm[i] = static_cast<int16_t>((static_cast<int>(s[0]) - 128) * 256);
        } else if (pcm16) {
            pcm[i] = static_cast<int16_t>(u16(s));
        } else {
            float v;
            std::memcpy(&v, s, 4);
            // Clamping would not remove NaN. Infinities also become silence here instead of full
            // scale.
            if (!std::isfinite(v)) v = 0.0f;
            pcm[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        }
    }
    return std::make_shared<AudioClip>(name, channels, static_cast<int>(rate), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::decodeOgg(std::span<const uint8_t> bytes, const std::string& name,
                                                std::string& error) {
    // The decoder takes the length as an int.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return fail(error, name, "file too large");
    int channels = 0, rate = 0;
    short* out = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &out);
    // Takes ownership of the decoder's malloc'ed buffer before the checks, so each return below
    // frees it.
    std::unique_ptr<short, decltype(&std::free)> owned(out, &std::free);
    if (frames < 0 || !out) return fail(error, name, "not a readable Ogg Vorbis stream");
    if (channels != 1 && channels != 2)
        return fail(error, name, std::to_string(channels) + " channels; only mono and stereo are supported");
    if (frames == 0) return fail(error, name, "no samples");
    // frames counts per channel, so the buffer holds frames × channels values.
    std::vector<int16_t> pcm(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    return std::make_shared<AudioClip>(name, channels, rate, std::move(pcm));
}

}  // namespace platform
