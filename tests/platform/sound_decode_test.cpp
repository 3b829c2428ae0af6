// Sound files: the format comes from the content, damaged files are
// refused, and Ogg Vorbis music loops over the region its reader gives.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "sound_support.h"
#include "platform/kit_gfx.h"

using namespace sound_support;

namespace {

using SoundDecode = SoundTest;

// Builds one chunk (tag, body length, body) and splices it in ahead of the format chunk, so a
// reader must skip an unknown chunk before it reaches fmt.
std::vector<uint8_t> with_chunk_before_format(std::vector<uint8_t> wav, const char* tag, std::vector<uint8_t> body)
{
    std::vector<uint8_t> chunk;
    put_tag(&chunk, tag);
    put_u32(&chunk, static_cast<uint32_t>(body.size()));
    put_bytes(&chunk, body.data(), body.size());
    // An odd body gets one zero pad byte that its size does not count, so {1, 2, 3} is stored as
    // size 3 followed by four bytes.
    if (body.size() & 1) put_bytes(&chunk, "", 1);
    // Bytes 0 to 11 are RIFF, its size and WAVE, as wav_bytes writes them; the new chunk goes
    // right after them.
    std::vector<uint8_t> out(wav.begin(), wav.begin() + 12);
    put_bytes(&out, chunk.data(), chunk.size());
    put_bytes(&out, wav.data() + 12, wav.size() - 12);
    return out;
}

TEST_F(SoundDecode, TheContentDecidesTheFormatNotTheName)
{
    std::vector<uint8_t> wav = wav_bytes({.samples = ramp(100)});
    std::vector<uint8_t> ogg = read_file(write_ogg("source.ogg", tone(4000, 1, 22050), 1, 22050));
    ASSERT_FALSE(ogg.empty());
    struct Case {
        const char* name;
        const std::vector<uint8_t>* bytes;
    };
    const Case cases[] = {
        {"wave.wav", &wav}, {"wave.ogg", &wav}, {"wave", &wav},
        {"music.ogg", &ogg}, {"music.wav", &ogg}, {"music.dat", &ogg},
    };
    for (const Case& c : cases) {
        // Each name matches, contradicts or lacks the format of its bytes, and every one must
        // still load and play.
        int h = snd_load(write_file(c.name, *c.bytes).c_str(), 3);
        EXPECT_GT(h, 0) << c.name;
        EXPECT_EQ(snd_play(h, SND_PLAY_BACKGROUND, 1), 0) << c.name;
    }
    // Decoding from memory, with no name at all, returns the frame count: the ramp's 100 frames
    // and the tone's 4000.
    EXPECT_EQ(test_sound_decode(wav.data(), wav.size()), 100);
    EXPECT_EQ(test_sound_decode(ogg.data(), ogg.size()), 4000);
}

TEST_F(SoundDecode, UnknownChunksAndOddSizesAreSkipped)
{
    // ramp(10, 7) holds the samples 7 to 16. Mixing 7, 8, 9 therefore shows the data was found
    // past the three-byte LIST body and its pad byte, and that play starts at its first sample.
    std::vector<uint8_t> wav = with_chunk_before_format(wav_bytes({.samples = ramp(10, 7)}), "LIST", {1, 2, 3});
    int h = snd_load(write_file("list.wav", wav).c_str(), 3);
    ASSERT_GT(h, 0);
    snd_play(h, SND_PLAY_BACKGROUND, 1);
    EXPECT_EQ(mix_left(3), (std::vector<int>{7, 8, 9}));
}

TEST_F(SoundDecode, DamagedFilesAreRefused)
{
    std::vector<uint8_t> good = wav_bytes({.samples = ramp(100)});
    auto wav_with = [](WavSpec w) { return wav_bytes(w); };
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    auto patched = [](std::vector<uint8_t> b, size_t at, uint8_t v) {
        b[at] = v;
        return b;
    };
    std::vector<uint8_t> ogg = read_file(write_ogg("tone.ogg", tone(8000, 2, 44100), 2, 44100));
    // The file must be over 300 bytes so that the flip at byte 40 and the cut at 100 both land
    // inside it.
    ASSERT_GT(ogg.size(), 300u);
    std::vector<uint8_t> ogg_id_damaged = ogg;
    ogg_id_damaged[40] ^= 0x55;   // inside the identification header: the page's checksum fails
    // The four-byte Ogg capture pattern comes first, then 500 bytes of i * 37 wrapped to a byte
    // (0, 37, 74, ...), so only the start looks like Ogg.
    std::vector<uint8_t> ogg_garbage = {'O', 'g', 'g', 'S'};
    for (int i = 0; i < 500; ++i) {
        uint8_t noise = static_cast<uint8_t>(i * 37);
        put_bytes(&ogg_garbage, &noise, 1);
    }
    const std::string text = "this is not a sound\r\n";

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Offsets follow wav_bytes: 20 is the format code, 22 the channel count, 24 the rate's low
    // bytes, 34 the bits per sample. Since 44100 fits in two bytes, zeroing 24 and 25 gives a rate
    // of 0. The fmt chunk ends at 36, so a cut at 30 falls inside it.
    const Case cases[] = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"RIFF alone", cut(good, 4)},
        {"no chunks", cut(good, 12)},
        {"format cut short", cut(good, 30)},
        {"data cut short", cut(good, good.size() - 10)},
        {"24-bit", patched(good, 34, 24)},
        {"three channels", patched(good, 22, 3)},
        {"rate 0", patched(patched(good, 24, 0), 25, 0)},
        {"float samples", patched(good, 20, 3)},
        {"no samples", wav_with({.samples = {}})},
        {"no format", [&] {
             std::vector<uint8_t> b = good;
             // Overwriting the tag at byte 12 hides fmt, leaving a data chunk with no format.
             std::memcpy(b.data() + 12, "junk", 4);
             return b;
         }()},
        {"Ogg magic and noise", ogg_garbage},
        {"Ogg magic alone", cut(ogg, 4)},
        {"Ogg cut in its headers", cut(ogg, 100)},
        {"Ogg header damaged", ogg_id_damaged},
    };
    for (const Case& c : cases) {
        // Every case uses the same neutral name, so only the bytes can decide; each must be
        // refused both from a file and from memory.
        std::string path = write_file("bad.bin", c.bytes);
        EXPECT_EQ(snd_load(path.c_str(), 3), -1) << c.what;
        EXPECT_EQ(test_sound_decode(c.bytes.data(), c.bytes.size()), -1) << c.what;
    }
}

TEST_F(SoundDecode, OggCutInsideItsSoundKeepsWhatItHolds)
{
    std::vector<uint8_t> ogg = read_file(write_ogg("noise.ogg", noise(44100, 2), 2, 44100));
    // Noise fills many pages, so keeping 60% of the bytes ends inside the audio. The frames before
    // the cut are kept, more than 10000 and fewer than the full 44100.
    ogg.resize(ogg.size() * 6 / 10);
    int h = snd_load(write_file("cut.ogg", ogg).c_str(), 3);
    ASSERT_GT(h, 0);
    int64_t frames = test_sound_decode(ogg.data(), ogg.size());
    EXPECT_GT(frames, 10000);
    EXPECT_LT(frames, 44100);
    snd_play(h, SND_PLAY_BACKGROUND, 1);
    // Ten frames past the decoded length, the background play has run off the end.
    mix_left(static_cast<int>(frames) + 10);
    EXPECT_EQ(snd_is_playing(h), 0);
}

TEST_F(SoundDecode, OggIsDecodedToStereoAtItsLevel)
{
    struct Case {
        int channels;
        int rate;
    };
    const Case cases[] = {{1, 22050}, {2, 44100}, {2, 48000}};
    for (const Case& c : cases) {
        int h = snd_load(write_ogg("t.ogg", tone(c.rate / 2, c.channels, c.rate), c.channels, c.rate).c_str(), 3);
        ASSERT_GT(h, 0);
        EXPECT_EQ(test_sound_is_streamed(h), 0) << "short music is held in memory";
        snd_play(h, SND_PLAY_BACKGROUND, 1);
        std::vector<int16_t> out = mix_stereo(22050);
        int peak_l = 0;
        int peak_r = 0;
        bool channels_differ = false;
        for (size_t i = 0; i < out.size(); i += 2) {
            peak_l = std::max(peak_l, std::abs(static_cast<int>(out[i])));
            peak_r = std::max(peak_r, std::abs(static_cast<int>(out[i + 1])));
            channels_differ |= out[i] != out[i + 1];
        }
        EXPECT_NEAR(peak_l, 12000, 1500) << c.channels << " " << c.rate;
        EXPECT_NEAR(peak_r, 12000, 1500) << c.channels << " " << c.rate;
        // tone puts 330 Hz on channel 0 and 440 Hz on channel 1, so stereo sides differ. A mono
        // source must reach both sides alike. Each side must peak near the tone's 12000.
        EXPECT_EQ(channels_differ, c.channels == 2) << c.channels << " " << c.rate;
        gfx_delete_graphic(h);
    }
}

// The region the loop reader gives for the test: (start, length).
int64_t reader_start = 0;
int64_t reader_length = 0;
// Lets a test check that the reader runs once per load.
int reader_calls = 0;

int64_t reader_total = 0;

// Hands back reader_start and reader_length and returns 1, noting the call and the length it was
// given.
int test_reader(const char* const*, const int*, int, int64_t total_samples, int64_t* loop_start,
                int64_t* loop_length)
{
    ++reader_calls;
    reader_total = total_samples;
    *loop_start = reader_start;
    *loop_length = reader_length;
    return 1;
}

// Returns 0 and leaves the outputs alone, as for a file without a loop region.
int no_region_reader(const char* const*, const int*, int, int64_t, int64_t*, int64_t*) { return 0; }

TEST_F(SoundDecode, LoopRegionStreamsAndWrapsOnTheExactSample)
{
    std::string path = write_ogg("music.ogg", noise(44100, 2), 2, 44100);
    int plain = snd_load(path.c_str(), 3);
    ASSERT_GT(plain, 0);
    EXPECT_EQ(test_sound_is_streamed(plain), 0);
    snd_play(plain, SND_PLAY_BACKGROUND, 1);
    std::vector<int16_t> reference = mix_stereo(44100);
    gfx_delete_graphic(plain);

    reader_start = 5000;
    reader_length = 20000;
    reader_calls = 0;
    snd_set_loop_region_reader(test_reader);
    int looped = snd_load(path.c_str(), 3);
    ASSERT_GT(looped, 0);
    EXPECT_EQ(reader_calls, 1);
    EXPECT_EQ(reader_total, 44100) << "the reader learns the length in samples per channel";
    EXPECT_EQ(test_sound_is_streamed(looped), 1) << "music with a loop region is streamed";
    snd_play(looped, SND_PLAY_LOOP, 1);
    const int frames = 25000 + 20000 * 3 + 777;
    std::vector<int16_t> out = mix_stereo(frames);
    for (int i = 0; i < frames; ++i) {
        // Play runs straight to the region's end, 5000 + 20000 = 25000, then repeats frames 5000
        // to 24999. Frame 25000 plays 5000, and the last frame, 85776, plays 5000 + 60776 % 20000
        // = 5776.
        int source = i < 25000 ? i : 5000 + (i - 25000) % 20000;
        ASSERT_EQ(out[static_cast<size_t>(i) * 2], reference[static_cast<size_t>(source) * 2]) << "frame " << i;
        ASSERT_EQ(out[static_cast<size_t>(i) * 2 + 1], reference[static_cast<size_t>(source) * 2 + 1]) << "frame " << i;
    }
    // stopped and resumed in the middle of the stream, it goes on from the same sample
    snd_stop(looped);
    snd_play(looped, SND_PLAY_LOOP, 0);
    std::vector<int16_t> more = mix_stereo(2);
    // This is the frame after the last one mixed: 5000 + 60777 % 20000 = 5777.
    int source = 5000 + (frames - 25000) % 20000;
    EXPECT_EQ(more[0], reference[static_cast<size_t>(source) * 2]);
    // and restarts from the top of the file
    snd_play(looped, SND_PLAY_LOOP, 1);
    EXPECT_EQ(mix_stereo(1)[0], reference[0]);
}

TEST_F(SoundDecode, RegionsOutsideTheSoundAreClippedOrIgnored)
{
    std::string path = write_ogg("music.ogg", tone(10000, 1, 44100), 1, 44100);
    // Without a region the 10000-frame tone stays in memory and loops whole, which makes it the
    // reference.
    snd_set_loop_region_reader(no_region_reader);
    int plain = snd_load(path.c_str(), 3);
    EXPECT_EQ(test_sound_is_streamed(plain), 0) << "no region: short music stays in memory";
    snd_play(plain, SND_PLAY_BACKGROUND, 1);
    std::vector<int> reference = mix_left(10000);

    struct Case {
        int64_t start, length;
        bool streamed;
        int64_t wrap_from, wrap_to;   // the frame played after wrap_from - 1
    };
    // A region of 9000 + 5000 is cut to end at 10000, so frame 10000 replays 9000. A start at the
    // end, a negative start or a zero length gives no region and a plain wrap to 0.
    const Case cases[] = {
        {9000, 5000, true, 10000, 9000},    // runs past the end: ends at the end
        {10000, 100, false, 10000, 0},      // starts at the end: no region
        {-5, 100, false, 10000, 0},
        {100, 0, false, 10000, 0},
        {0, 4000, true, 4000, 0},
    };
    snd_set_loop_region_reader(test_reader);
    for (const Case& c : cases) {
        reader_start = c.start;
        reader_length = c.length;
        int h = snd_load(path.c_str(), 3);
        ASSERT_GT(h, 0);
        EXPECT_EQ(test_sound_is_streamed(h), c.streamed ? 1 : 0) << c.start << "+" << c.length;
        snd_play(h, SND_PLAY_LOOP, 1);
        // Three frames past wrap_from are mixed so that the frame before the wrap, the wrap itself
        // and two frames on can be checked.
        std::vector<int> out = mix_left(static_cast<int>(c.wrap_from) + 3);
        EXPECT_EQ(out[static_cast<size_t>(c.wrap_from) - 1], reference[static_cast<size_t>(c.wrap_from) - 1]);
        EXPECT_EQ(out[static_cast<size_t>(c.wrap_from)], reference[static_cast<size_t>(c.wrap_to)])
            << c.start << "+" << c.length;
        EXPECT_EQ(out[static_cast<size_t>(c.wrap_from) + 2], reference[static_cast<size_t>(c.wrap_to) + 2]);
        gfx_delete_graphic(h);
    }
}

TEST_F(SoundDecode, MusicLongerThanThreeMinutesIsStreamed)
{
    // quiet enough to encode quickly: 181 s of a low hum at 8000 Hz
    std::vector<int16_t> pcm = tone(8000 * 181, 1, 8000);
    int h = snd_load(write_ogg("long.ogg", pcm, 1, 8000).c_str(), 3);
    ASSERT_GT(h, 0);
    EXPECT_EQ(test_sound_is_streamed(h), 1);
    // 179 s of the same tone is under three minutes, so it stays in memory.
    int shorter = snd_load(write_ogg("short.ogg", std::vector<int16_t>(pcm.begin(), pcm.begin() + 8000 * 179), 1, 8000)
                               .c_str(),
                           3);
    EXPECT_EQ(test_sound_is_streamed(shorter), 0);
    // streamed without a region, looping covers the whole sound
    snd_play(h, SND_PLAY_LOOP, 1);
    mix_left(4410);
    EXPECT_EQ(snd_is_playing(h), 1);
}

}  // namespace
