// Every WAV encoding a player may drop in decodes to the samples its format
// defines, and keeps the loop region of its "smpl" chunk.
#include <cstring>

#include "platform/kit_gfx.h"
#include "sound_support.h"

using namespace sound_support;

namespace {

using WavFormats = SoundTest;

constexpr uint16_t format_pcm = 1;
constexpr uint16_t format_float = 3;
constexpr uint16_t format_alaw = 6;
constexpr uint16_t format_mulaw = 7;
constexpr uint16_t format_ima_adpcm = 0x11;

struct EncodedWave {
    uint16_t format;
    int channels;
    int bits;
    int block_align;
    std::vector<uint8_t> extra;   // the format chunk's extension, after its size field
    std::vector<uint8_t> data;
    int64_t loop_start = -1;      // first and last frame of a "smpl" loop
    int64_t loop_last = -1;
};

std::vector<uint8_t> encoded_wav_bytes(const EncodedWave& w)
{
    const uint32_t rate = 44100;
    std::vector<uint8_t> body;
    put_tag(&body, "WAVE");
    put_tag(&body, "fmt ");
    put_u32(&body, static_cast<uint32_t>(16 + (w.extra.empty() ? 0 : 2 + w.extra.size())));
    put_u16(&body, w.format);
    put_u16(&body, static_cast<uint16_t>(w.channels));
    put_u32(&body, rate);
    put_u32(&body, rate * static_cast<uint32_t>(w.block_align));
    put_u16(&body, static_cast<uint16_t>(w.block_align));
    put_u16(&body, static_cast<uint16_t>(w.bits));
    if (!w.extra.empty()) {
        put_u16(&body, static_cast<uint16_t>(w.extra.size()));
        put_bytes(&body, w.extra.data(), w.extra.size());
    }
    if (w.loop_start >= 0) {
        put_tag(&body, "smpl");
        put_u32(&body, 36 + 24);
        for (int i = 0; i < 7; ++i) put_u32(&body, 0);
        put_u32(&body, 1);
        put_u32(&body, 0);
        put_u32(&body, 0);
        put_u32(&body, 0);
        put_u32(&body, static_cast<uint32_t>(w.loop_start));
        put_u32(&body, static_cast<uint32_t>(w.loop_last));
        put_u32(&body, 0);
        put_u32(&body, 0);
    }
    put_tag(&body, "data");
    put_u32(&body, static_cast<uint32_t>(w.data.size()));
    put_bytes(&body, w.data.data(), w.data.size());
    if (w.data.size() & 1) put_bytes(&body, "", 1);
    std::vector<uint8_t> file;
    put_tag(&file, "RIFF");
    put_u32(&file, static_cast<uint32_t>(body.size()));
    put_bytes(&file, body.data(), body.size());
    return file;
}

std::vector<uint8_t> le_bytes(std::initializer_list<uint32_t> values, int width)
{
    std::vector<uint8_t> out;
    for (uint32_t v : values)
        for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

std::vector<uint8_t> float_bytes(std::initializer_list<float> values)
{
    std::vector<uint8_t> out;
    for (float f : values) put_bytes(&out, &f, sizeof f);
    return out;
}

// One IMA ADPCM block of a mono sound: its first sample 1000 at step index 0,
// then the nibbles 7, 0, 0, ... (low nibble first): 65 frames.
std::vector<uint8_t> ima_block()
{
    std::vector<uint8_t> block = {0xE8, 0x03, 0, 0};   // 1000, index 0, reserved
    block.push_back(0x07);
    block.resize(36, 0);
    return block;
}

TEST_F(WavFormats, EachEncodingDecodesToItsSamples)
{
    // Expected 16-bit values worked out from each format's definition:
    // 24 and 32-bit PCM keep their top 16 bits, float is scaled by 32767,
    // mu-law and A-law follow G.711, and IMA ADPCM steps from its header
    // sample by its step table (7 -> +11 to index 8, then 0 -> +2, +1, ...).
    struct Case {
        const char* what;
        EncodedWave wave;
        std::vector<int> expected;
        int tolerance;   // the converter may round a wide sample either way
    };
    const Case cases[] = {
        {"24-bit PCM", {format_pcm, 1, 24, 3, {}, le_bytes({0x123456, 0xEDCBAA, 0x7FFFFF}, 3)}, {4660, -4660, 32767}, 1},
        {"32-bit PCM", {format_pcm, 1, 32, 4, {}, le_bytes({0x12345678, 0x80000000, 0x40000000}, 4)},
         {4660, -32768, 16384}, 1},
        {"32-bit float", {format_float, 1, 32, 4, {}, float_bytes({0.5f, -0.25f, 1.0f})}, {16384, -8192, 32767}, 1},
        {"mu-law", {format_mulaw, 1, 8, 1, {}, {0xFF, 0x80, 0x00, 0x8F}}, {0, 32124, -32124, 16764}, 0},
        {"A-law", {format_alaw, 1, 8, 1, {}, {0xD5, 0x55, 0xAA, 0x2A}}, {8, -8, 32256, -32256}, 0},
        {"IMA ADPCM", {format_ima_adpcm, 1, 4, 36, le_bytes({65}, 2), ima_block()},
         {1000, 1011, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1020, 1020}, 0},
        {"8-bit PCM", {format_pcm, 1, 8, 1, {}, {128, 255, 0}}, {0, 127 * 256, -128 * 256}, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = encoded_wav_bytes(c.wave);
        int h = snd_load(write_file("f.wav", bytes).c_str(), 3);
        ASSERT_GT(h, 0) << c.what;
        snd_play(h, SND_PLAY_BACKGROUND, 1);
        std::vector<int16_t> out = mix_stereo(static_cast<int>(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(out[i * 2], c.expected[i], c.tolerance) << c.what << " frame " << i;
            EXPECT_EQ(out[i * 2 + 1], out[i * 2]) << c.what << ": mono plays on both sides";
        }
        gfx_delete_graphic(h);
    }
    EXPECT_EQ(test_sound_decode(encoded_wav_bytes({format_ima_adpcm, 1, 4, 36, le_bytes({65}, 2), ima_block()}).data(),
                                encoded_wav_bytes({format_ima_adpcm, 1, 4, 36, le_bytes({65}, 2), ima_block()}).size()),
              65);
}

TEST_F(WavFormats, WideAndCompressedSoundsKeepTheirLoopRegion)
{
    // frames 0-199 of 24-bit PCM holding frame i as i << 8 (16-bit value i), loop over 100-149
    std::vector<uint8_t> data;
    for (uint32_t i = 0; i < 200; ++i) {
        std::vector<uint8_t> s = le_bytes({i << 8}, 3);
        put_bytes(&data, s.data(), s.size());
    }
    EncodedWave wave = {format_pcm, 1, 24, 3, {}, data, 100, 149};
    int h = snd_load(write_file("loop24.wav", encoded_wav_bytes(wave)).c_str(), 3);
    ASSERT_GT(h, 0);
    snd_play(h, SND_PLAY_LOOP, 1);
    std::vector<int> out = mix_left(300);
    for (int i = 0; i < 300; ++i) {
        int expected = i < 150 ? i : 100 + (i - 150) % 50;
        ASSERT_NEAR(out[static_cast<size_t>(i)], expected, 1) << "output frame " << i;
    }

    gfx_delete_graphic(h);

    // an IMA ADPCM sound loops on the frames it decodes to: frames 1-2 are 1011, 1013
    EncodedWave ima = {format_ima_adpcm, 1, 4, 36, le_bytes({65}, 2), ima_block(), 1, 2};
    int looped = snd_load(write_file("loop_ima.wav", encoded_wav_bytes(ima)).c_str(), 3);
    ASSERT_GT(looped, 0);
    snd_play(looped, SND_PLAY_LOOP, 1);
    EXPECT_EQ(mix_left(7), (std::vector<int>{1000, 1011, 1013, 1011, 1013, 1011, 1013}));
}

TEST_F(WavFormats, MoreThanTwoChannelsAreMixedDownAndStereoStaysApart)
{
    // three channels of 16-bit PCM: SDL folds the third into the two sides
    EncodedWave three = {format_pcm, 3, 16, 6, {}, le_bytes({1000, 2000, 3000, 1000, 2000, 3000}, 2)};
    std::vector<uint8_t> bytes = encoded_wav_bytes(three);
    EXPECT_EQ(test_sound_decode(bytes.data(), bytes.size()), 2);

    // stereo 24-bit keeps left and right apart
    EncodedWave stereo = {format_pcm, 2, 24, 6, {}, le_bytes({0x010000, 0xFF0000}, 3)};
    int h = snd_load(write_file("stereo24.wav", encoded_wav_bytes(stereo)).c_str(), 3);
    ASSERT_GT(h, 0);
    snd_play(h, SND_PLAY_BACKGROUND, 1);
    std::vector<int16_t> out = mix_stereo(1);
    EXPECT_NEAR(out[0], 256, 1);
    EXPECT_NEAR(out[1], -256, 1);
}

TEST_F(WavFormats, EncodingsSdlCannotReadAndFramesLargerThanTheirBlockAreRefused)
{
    struct Case {
        const char* what;
        EncodedWave wave;
    };
    const Case cases[] = {
        {"16-bit float", {format_float, 1, 16, 2, {}, le_bytes({0, 0}, 2)}},
        {"unknown format 0x1234", {0x1234, 1, 16, 2, {}, le_bytes({0, 0}, 2)}},
        {"24-bit frame in a 2-byte block", {format_pcm, 1, 24, 2, {}, le_bytes({0, 0, 0}, 2)}},
        {"mu-law in stereo with a 1-byte block", {format_mulaw, 2, 8, 1, {}, {0xFF, 0xFF}}},
        {"IMA ADPCM block cut short", {format_ima_adpcm, 1, 4, 36, le_bytes({65}, 2), {0xE8, 0x03, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = encoded_wav_bytes(c.wave);
        EXPECT_EQ(test_sound_decode(bytes.data(), bytes.size()), -1) << c.what;
        EXPECT_EQ(snd_load(write_file("bad.wav", bytes).c_str(), 3), -1) << c.what;
    }
    // a data chunk that claims 3 GB in a file of a few dozen bytes
    std::vector<uint8_t> bytes = encoded_wav_bytes({format_pcm, 1, 16, 2, {}, le_bytes({1, 2}, 2)});
    ASSERT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
    bytes[40] = 0;
    bytes[41] = 0;
    bytes[42] = 0;
    bytes[43] = 0xC0;
    EXPECT_EQ(test_sound_decode(bytes.data(), bytes.size()), -1);
}

}  // namespace
