// A decoded sound: interleaved 16-bit samples, mono or stereo, kept in memory
// for upload to the sound device. Loaded from WAV (PCM 8/16-bit, float 32) or
// Ogg Vorbis.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AssetStore;

class AudioClip {
public:
    // `pcm` holds channels × frames interleaved samples.
    AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> pcm);

    // ---- loading (every error text starts with the file name)
    // Asset-store entry point; the format is told by the file's first bytes.
    static std::shared_ptr<AudioClip> loadAsset(AssetStore& store, const std::string& path, std::string& error);
    static std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string& error);
    static std::shared_ptr<AudioClip> decodeWav(std::span<const uint8_t> bytes, const std::string& name,
                                                std::string& error);
    static std::shared_ptr<AudioClip> decodeOgg(std::span<const uint8_t> bytes, const std::string& name,
                                                std::string& error);

    // ---- contents
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }    // 1 or 2
    int frequency() const { return frequency_; }  // frames per second
    int samples() const { return frames_; }       // frames (samples per channel)
    float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }  // seconds
    const std::vector<int16_t>& pcm() const { return pcm_; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    std::vector<int16_t> pcm_;
};

}  // namespace platform
