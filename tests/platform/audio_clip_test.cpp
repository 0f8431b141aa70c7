// Decoding sounds: every WAV sample format we accept, malformed files, a small
// Ogg Vorbis stream built here, loading through the asset store and the clip
// field of AudioSource.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/asset_store.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/load_context.h"
#include "support/files.h"
#include "support/recording_context.h"

using namespace platform;

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::RecordingContext;

// Low byte first, as WAV and Ogg both need: 0x1234 becomes 34 12. Higher bits of the argument are
// dropped.
void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 0x11223344 becomes 44 33 22 11.
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so a shorter name has to be padded, as in "fmt
// ".
void putTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// Left at its default, declaredSize becomes the true body size; another value goes into the header
// as given, while the body stays the same.
Bytes chunk(const char* tag, const Bytes& body, uint32_t declaredSize = UINT32_MAX) {
    Bytes b;
    putTag(b, tag);
    put32(b, declaredSize == UINT32_MAX ? static_cast<uint32_t>(body.size()) : declaredSize);
    b.insert(b.end(), body.begin(), body.end());
    // Chunks start on even offsets. The pad byte is not counted in the size field: a 3-byte body
    // declares 3 and occupies 4.
    if (body.size() & 1) b.push_back(0);
    return b;
}

// Builds the 16-byte plain body, or 40 bytes when extensible. The values are not checked, so tests
// can ask for formats the decoder must refuse.
Bytes fmtBody(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, bool extensible = false) {
    Bytes f;
    // Bytes per frame: 2 channels of 16 bits give 4, and at 44100 Hz the byte rate becomes 176400.
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    // An extensible header holds the marker 0xFFFE here and carries the real format code further
    // down, at the start of the GUID.
    put16(f, extensible ? 0xFFFE : format);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * align);
    put16(f, align);
    put16(f, bits);
    if (extensible) {
        // Counts the bytes after this field: 2 for valid bits, 4 for the mask and 16 for the GUID.
        put16(f, 22);    // extra size
        put16(f, bits);  // valid bits
        put32(f, 0);     // channel mask
        put16(f, format);  // sub-format GUID: format code, then the fixed tail
        const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        f.insert(f.end(), tail, tail + 14);
    }
    return f;
}

Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    putTag(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    putTag(b, "RIFF");
    // The size covers "WAVE" and the chunks but not the 8 bytes of tag and size before them. With
    // one plain fmt chunk it is 4 + 24 = 28 in a file of 36 bytes.
    put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes pcm16(const std::vector<int16_t>& s) {
    Bytes b;
    // The cast keeps the two's complement bits: -1000 becomes 0xFC18 and is stored as 18 FC.
    for (int16_t v : s) put16(b, static_cast<uint16_t>(v));
    return b;
}

Bytes float32(const std::vector<float>& s) {
    Bytes b;
    for (float v : s) {
        uint32_t u;
        // memcpy takes the bit pattern without breaking the aliasing rules; 0.5 is 0x3F000000 and
        // is stored as 00 00 00 3F.
        std::memcpy(&u, &v, 4);
        put32(b, u);
    }
    return b;
}

// ---- a minimal Ogg Vorbis encoder for silence
// The setup header has one codebook, an unused floor 1, an empty residue, one
// mapping and one short-block mode; every audio packet marks each channel's
// floor unused, so it decodes to zeros of the right count, rate and channels.

class BitWriter {
public:
    // Vorbis packs values lowest bit first, and a value may cross byte borders. put(1, 1) followed
    // by put(5, 3) fills the low four bits with 1011, giving 0x0B. At most 32 bits per call;
    // unused bits of the last byte stay zero.
    void put(uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i) {
            if (bit_ == 0) bytes_.push_back(0);
            if ((value >> i) & 1u) bytes_.back() |= static_cast<uint8_t>(1u << bit_);
            bit_ = (bit_ + 1) & 7;
        }
    }
    // Moves the bytes out without resetting bit_, so a writer serves for one packet.
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
    // Next free bit in the last byte; 0 means the next bit needs a new byte.
    int bit_ = 0;
};

// Each of the three header packets opens with its type (1, 3 or 5) and these six letters, 7 bytes
// in all.
void putVorbisTag(BitWriter& w, uint8_t type) {
    w.put(type, 8);
    for (char c : std::string("vorbis")) w.put(static_cast<uint8_t>(c), 8);
}

Bytes identificationHeader(int channels, uint32_t rate) {
    BitWriter w;
    putVorbisTag(w, 1);
    w.put(0, 32);  // version
    w.put(static_cast<uint32_t>(channels), 8);
    w.put(rate, 32);
    w.put(0, 32);  // bitrates: maximum, nominal, minimum
    w.put(0, 32);
    w.put(0, 32);
    // The block sizes are stored as exponents of two. With both equal to 256, each block overlaps
    // the next by half, which is where the 128 frames per block come from.
    w.put(8, 4);   // short block 2^8
    w.put(8, 4);   // long block 2^8
    // This bit starts a byte of its own, so the packet is 30 bytes long.
    w.put(1, 1);   // framing
    return w.take();
}

Bytes commentHeader() {
    BitWriter w;
    putVorbisTag(w, 3);
    const std::string vendor = "pinball tests";
    // The text is preceded by its length and has no terminator. With 13 characters the whole
    // packet comes to 29 bytes, which the damaged-stream test relies on through this function.
    w.put(static_cast<uint32_t>(vendor.size()), 32);
    for (char c : vendor) w.put(static_cast<uint8_t>(c), 8);
    w.put(0, 32);  // no user comments
    w.put(1, 1);
    return w.take();
}

// The fields have no separators, so one wrong width shifts everything after it. Many counts are
// stored minus one, which is why a 0 often means "one"; the floor's partition count is stored as
// it is, so there 0 means none.
Bytes setupHeader() {
    BitWriter w;
    putVorbisTag(w, 5);
    w.put(0, 8);           // one codebook
    // Written lowest byte first, it lands as 42 43 56. Seven tag bytes and the codebook count come
    // before it, so it starts at offset 8 of the packet.
    w.put(0x564342, 24);   // sync
    w.put(1, 16);          // dimensions
    w.put(2, 24);          // entries
    w.put(0, 1);           // not ordered
    w.put(0, 1);           // not sparse
    // Lengths are stored minus one. Two codes of length 1 fill the code tree exactly; a tree with
    // gaps or too many codes makes a decoder reject the book.
    w.put(0, 5);           // entry 0: length 1
    w.put(0, 5);           // entry 1: length 1
    w.put(0, 4);           // no lookup
    w.put(0, 6);           // one time-domain transform
    w.put(0, 16);
    w.put(0, 6);           // one floor
    w.put(1, 16);          // of type 1
    w.put(0, 5);           // no partitions
    w.put(0, 2);           // multiplier 1
    // 2^7 = 128 is half of the 256-sample block, the number of spectrum values in it.
    w.put(7, 4);           // range bits: x up to 128
    w.put(0, 6);           // one residue
    w.put(0, 16);          // of type 0
    w.put(0, 24);          // begin
    w.put(0, 24);          // end
    w.put(0, 24);          // partition size 1
    w.put(0, 6);           // one classification
    w.put(0, 8);           // class book 0
    w.put(0, 3);           // cascade: no books
    // A flag saying that no further cascade bits follow.
    w.put(0, 1);
    w.put(0, 6);           // one mapping
    w.put(0, 16);          // of type 0
    w.put(0, 1);           // one submap
    w.put(0, 1);           // no coupling
    w.put(0, 2);           // reserved
    w.put(0, 8);           // submap: time, floor, residue
    w.put(0, 8);
    w.put(0, 8);
    w.put(0, 6);           // one mode
    w.put(0, 1);           // short blocks
    w.put(0, 16);          // window type
    w.put(0, 16);          // transform type
    w.put(0, 8);           // mapping 0
    w.put(1, 1);           // framing
    return w.take();
}

// Mono needs 2 bits and stereo 3, so either packet is a single zero byte. Short blocks carry no
// window flags, and channels without a floor have no residue to read.
Bytes silentPacket(int channels) {
    BitWriter w;
    w.put(0, 1);  // audio packet; one mode, so no mode bits
    for (int c = 0; c < channels; ++c) w.put(0, 1);  // floor unused: silence
    return w.take();
}

// Ogg's checksum takes the highest bit first, starts at 0 and has no final inversion, so the
// common zlib CRC-32 would give other values. The page's own checksum field must be zero while
// this runs.
uint32_t oggCrc(const Bytes& page) {
    uint32_t crc = 0;
    for (uint8_t byte : page) {
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Joins whole packets into one page. Flags are 0x02 for the first page of a stream and 0x04 for
// the last; granule is the number of frames finished by the end of the page.
Bytes oggPage(const std::vector<Bytes>& packets, uint8_t flags, uint64_t granule, uint32_t sequence) {
    Bytes segments, data;
    for (const Bytes& p : packets) {
        size_t n = p.size();
        // A packet's length is the sum of its segment values, and a value below 255 ends it: 300
        // is written as 255, 45.
        while (n >= 255) {
            segments.push_back(255);
            n -= 255;
        }
        // Needed even when n is 0: a 255-byte packet is written as 255, 0, or it would run on into
        // the next one.
        segments.push_back(static_cast<uint8_t>(n));
        data.insert(data.end(), p.begin(), p.end());
    }
    Bytes page;
    putTag(page, "OggS");
    page.push_back(0);
    page.push_back(flags);
    put32(page, static_cast<uint32_t>(granule));
    put32(page, static_cast<uint32_t>(granule >> 32));
    // The same serial on each page ties them into one stream.
    put32(page, 0x5049u);  // stream serial
    put32(page, sequence);
    put32(page, 0);        // crc, filled in below
    // The segment count is one byte, so a page holds at most 255 segments.
    page.push_back(static_cast<uint8_t>(segments.size()));
    page.insert(page.end(), segments.begin(), segments.end());
    page.insert(page.end(), data.begin(), data.end());
    const uint32_t crc = oggCrc(page);
    // The checksum sits at offset 22, after tag, version, flags, granule, serial and sequence (4 +
    // 1 + 1 + 8 + 4 + 4). It goes in last because it covers the whole page.
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return page;
}

// `blocks` short blocks of 256: every block after the first adds 128 frames.
Bytes silentOgg(int channels, uint32_t rate, int blocks) {
    // Each packet is one byte and takes one segment of a single page, so blocks must lie between 1
    // and 255.
    std::vector<Bytes> audio(static_cast<size_t>(blocks), silentPacket(channels));
    // The identification header needs the first page to itself, and the audio has to start on a
    // new page after the other two headers.
    Bytes out = oggPage({identificationHeader(channels, rate)}, 0x02, 0, 0);
    const Bytes headers = oggPage({commentHeader(), setupHeader()}, 0x00, 0, 1);
    // The first block only primes the overlap, hence the minus one: 11 blocks end at frame 1280.
    const Bytes sound = oggPage(audio, 0x04, static_cast<uint64_t>(blocks - 1) * 128u, 2);
    out.insert(out.end(), headers.begin(), headers.end());
    out.insert(out.end(), sound.begin(), sound.end());
    return out;
}

class TempDir : public testing_support::TempDir {
public:
    TempDir() : testing_support::TempDir("pinball-audio") {}
    void write(const std::string& name, const Bytes& bytes) const {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // write returns. Binary mode keeps the bytes as they are.
        std::ofstream(path() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
    }
};

}  // namespace

TEST(AudioClipWav, DecodesEverySupportedFormat) {
    struct Case {
        const char* label;
        Bytes file;
        int channels;
        int frequency;
        std::vector<int16_t> pcm;
    };
    // The expected values fix the conversions. 8-bit samples are (v - 128) * 256, so 255 gives
    // 32512. Floats are clamped to -1..1, multiplied by 32767 and rounded: 0.5 gives 16384 and -1
    // gives -32767, while 16-bit input keeps its -32768. Three 16-bit values in stereo make one
    // whole frame, so the third is dropped.
    const std::vector<Case> cases = {
        {"8-bit mono: unsigned, centred on 128",
         riff({chunk("fmt ", fmtBody(1, 1, 8000, 8)), chunk("data", Bytes{0, 128, 255})}), 1, 8000,
         {-32768, 0, 32512}},
        {"16-bit stereo",
         riff({chunk("fmt ", fmtBody(1, 2, 44100, 16)), chunk("data", pcm16({1000, -1000, 32767, -32768}))}), 2,
         44100, {1000, -1000, 32767, -32768}},
        {"32-bit float mono, out-of-range values clamped",
         riff({chunk("fmt ", fmtBody(3, 1, 22050, 32)), chunk("data", float32({0.5f, -1.0f, 2.0f, -3.0f, 0.0f}))}),
         1, 22050, {16384, -32767, 32767, -32767, 0}},
        {"32-bit float stereo",
         riff({chunk("fmt ", fmtBody(3, 2, 48000, 32)), chunk("data", float32({0.25f, -0.25f}))}), 2, 48000,
         {8192, -8192}},
        {"extensible header holding 16-bit PCM",
         riff({chunk("fmt ", fmtBody(1, 1, 16000, 16, true)), chunk("data", pcm16({7, -7}))}), 1, 16000, {7, -7}},
        {"odd-sized chunk before the data is skipped with its pad byte",
         riff({chunk("fmt ", fmtBody(1, 1, 8000, 16)), chunk("LIST", Bytes{1, 2, 3}), chunk("data", pcm16({42}))}),
         1, 8000, {42}},
        {"trailing half frame is dropped",
         riff({chunk("fmt ", fmtBody(1, 2, 8000, 16)), chunk("data", pcm16({1, 2, 3}))}), 2, 8000, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        auto clip = AudioClip::decode(c.file, "sounds/case.wav", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), "sounds/case.wav");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->pcm(), c.pcm);
        // samples() counts frames, not single values: four stereo values are 2 samples.
        EXPECT_EQ(clip->samples(), static_cast<int>(c.pcm.size()) / c.channels);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(clip->samples()) / static_cast<float>(c.frequency));
    }
}

TEST(AudioClipWav, MalformedFilesFailWithTheFileNameAndTheReason) {
    const Bytes goodFmt = chunk("fmt ", fmtBody(1, 1, 8000, 16));
    const Bytes someData = chunk("data", pcm16({1, 2}));
    Bytes notWave = riff({goodFmt, someData});
    // Offset 8 follows the RIFF tag and size, so only the form type changes and the chunks stay
    // valid.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    Bytes truncated = riff({goodFmt, chunk("data", pcm16({1, 2, 3, 4}))});
    // The data chunk still declares 8 bytes but only 5 are left.
    truncated.resize(truncated.size() - 3);
    Bytes badAlign = fmtBody(1, 1, 8000, 16);
    // Byte 12 is the low byte of the block size, after 2 + 2 + 4 + 4 bytes; 16-bit mono needs 2
    // there.
    badAlign[12] = 4;

    struct Case {
        const char* label;
        Bytes file;
        const char* reason;
    };
    // The first four bytes choose the decoder, so a lone "RIFF" is reported as a bad WAV while
    // "hello" is reported as neither kind.
    const std::vector<Case> cases = {
        {"empty file", {}, "neither a WAV nor an Ogg Vorbis file"},
        {"text file", Bytes{'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg Vorbis file"},
        {"RIFF but not WAVE", notWave, "not a RIFF/WAVE file"},
        {"only the RIFF tag", Bytes{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
        {"no fmt chunk", riff({someData}), "no fmt chunk"},
        {"no data chunk", riff({goodFmt}), "no data chunk"},
        {"fmt chunk too short", riff({chunk("fmt ", Bytes(10, 0)), someData}), "broken fmt chunk"},
        {"data chunk cut short", truncated, "data chunk runs past the end of the file"},
        {"24-bit PCM", riff({chunk("fmt ", fmtBody(1, 1, 8000, 24)), someData}), "unsupported sample format"},
        {"16-bit float", riff({chunk("fmt ", fmtBody(3, 1, 8000, 16)), someData}), "unsupported sample format"},
        {"A-law", riff({chunk("fmt ", fmtBody(6, 1, 8000, 8)), someData}), "unsupported sample format"},
        {"three channels", riff({chunk("fmt ", fmtBody(1, 3, 8000, 16)), someData}), "3 channels"},
        {"no channels", riff({chunk("fmt ", fmtBody(1, 0, 8000, 16)), someData}), "0 channels"},
        {"zero sample rate", riff({chunk("fmt ", fmtBody(1, 1, 0, 16)), someData}), "bad sample rate"},
        {"block size disagrees", riff({chunk("fmt ", badAlign), someData}), "block size does not match"},
        {"empty data", riff({goodFmt, chunk("data", {})}), "no samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(AudioClip::decode(c.file, "sounds/bad.wav", error));
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the file name.
        EXPECT_EQ(error.rfind("sounds/bad.wav: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AudioClipOgg, DecodesVorbisStreamsToTheirLengthRateAndChannels) {
    struct Case {
        int channels;
        uint32_t rate;
        int blocks;
    };
    // The expected lengths are 10 * 128 = 1280 and 39 * 128 = 4992 frames; the stereo clip holds
    // 9984 values.
    for (const Case& c : {Case{1, 22050, 11}, Case{2, 44100, 40}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels");
        std::string error;
        auto clip = AudioClip::decode(silentOgg(c.channels, c.rate, c.blocks), "music/quiet.ogg", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), static_cast<int>(c.rate));
        EXPECT_EQ(clip->samples(), (c.blocks - 1) * 128);
        EXPECT_EQ(clip->pcm().size(), static_cast<size_t>(clip->samples() * c.channels));
        EXPECT_TRUE(std::all_of(clip->pcm().begin(), clip->pcm().end(), [](int16_t s) { return s == 0; }));
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(clip->samples()) / static_cast<float>(c.rate));
    }
}

TEST(AudioClipOgg, BrokenStreamsFailWithTheFileName) {
    Bytes headerOnly = silentOgg(1, 22050, 4);
    // Starts with the Ogg tag so that it reaches the Vorbis decoder instead of being refused as an
    // unknown type.
    Bytes garbage = {'O', 'g', 'g', 'S', 0, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    Bytes damagedSetup = silentOgg(1, 22050, 4);
    // The identification page is 58 bytes; break the sync pattern of the codebook.
    const Bytes ident = oggPage({identificationHeader(1, 22050)}, 0x02, 0, 0);
    // Skips the first page, the second page's 27-byte header, its two segment values and the
    // comment packet: 58 + 27 + 2 + 29 = 116. Both packets are shorter than 255 bytes, so each has
    // one segment value.
    const size_t setupStart = ident.size() + 27 + 2 + commentHeader().size();
    // Turns the first sync byte from 0x42 into 0xBD. The page checksum is not recomputed, so the
    // test holds whether the decoder stops at the checksum or at the sync pattern.
    damagedSetup[setupStart + 8] ^= 0xFF;
    // The last file is cut at 40 bytes, inside the 58-byte identification page.
    for (const Bytes& file : {garbage, damagedSetup, Bytes(headerOnly.begin(), headerOnly.begin() + 40)}) {
        std::string error;
        EXPECT_FALSE(AudioClip::decode(file, "music/broken.ogg", error));
        EXPECT_EQ(error, "music/broken.ogg: not a readable Ogg Vorbis stream");
    }
}

TEST(AudioClipAsset, LoadsThroughTheAssetStoreAndTheClipField) {
    TempDir dir;
    dir.write("beep.wav", riff({chunk("fmt ", fmtBody(1, 1, 8000, 16)), chunk("data", pcm16({5, 6, 7, 8}))}));
    dir.write("quiet.ogg", silentOgg(2, 44100, 3));
    // The tag selects the WAV decoder, but the file ends before "WAVE" could appear.
    dir.write("broken.wav", Bytes{'R', 'I', 'F', 'F', 0, 0});
    AssetStore store(dir.path());

    std::string error;
    auto beep = store.get<AudioClip>("beep.wav", error);
    ASSERT_TRUE(beep) << error;
    EXPECT_EQ(beep->samples(), 4);
    // Compares the pointers, so a second decode with equal samples would still fail.
    EXPECT_EQ(store.get<AudioClip>("beep.wav", error), beep) << "loaded once, then shared";
    auto quiet = store.get<AudioClip>("quiet.ogg", error);
    ASSERT_TRUE(quiet) << error;
    // Three blocks give (3 - 1) * 128 frames.
    EXPECT_EQ(quiet->samples(), 256);

    EXPECT_FALSE(store.get<AudioClip>("missing.wav", error));
    EXPECT_EQ(error, "missing.wav: cannot open the file");

    // The field is looked up by name and read from JSON, without setting the member directly.
    const FieldInfo* field = AudioSource::staticClass().findField("clip");
    ASSERT_NE(field, nullptr);
    AudioSource source;
    RecordingContext ctx(store);
    field->read(source, nlohmann::json("beep.wav"), ctx);
    EXPECT_TRUE(ctx.errors.empty());
    // The field resolves its path through the same store, so it gets the very clip loaded above.
    EXPECT_EQ(source.clip, beep);
    // JSON null clears the reference and is not an error.
    field->read(source, nlohmann::json(nullptr), ctx);
    EXPECT_EQ(source.clip, nullptr);
    field->read(source, nlohmann::json("broken.wav"), ctx);
    // A count of one after three reads shows that the null read added no error; the decoder's own
    // message is passed on to the context.
    ASSERT_EQ(ctx.errors.size(), 1u);
    EXPECT_NE(ctx.errors[0].find("broken.wav: not a RIFF/WAVE file"), std::string::npos) << ctx.errors[0];
}
