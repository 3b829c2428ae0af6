// The sound calls as the game uses them: volumes, handles, play, stop,
// resume, loops and what happens without a sound device.
#include <cmath>
#include <cstdlib>
#include <string>

#include "sound_support.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"

using namespace sound_support;

namespace {

using SoundPlay = SoundTest;

// The expected values match 5000 × log10(volume / 255) truncated toward zero, then held at -10000:
// volume 128 gives -1496.6, kept as -1496, and volume 2 would give -10527 but is floored.
TEST(SoundVolume, AttenuationFollowsTheLogCurveWithAFloor)
{
    struct Case {
        int volume;
        int attenuation;
    };
    const Case cases[] = {
        {255, 0}, {254, -8}, {200, -527}, {128, -1496}, {64, -3001}, {16, -6012}, {3, -9647},
        {2, -10000},   // -10527 is below the floor
        {1, -10000}, {0, -10000},
    };
    for (const Case& c : cases) EXPECT_EQ(test_sound_attenuation(c.volume), c.attenuation) << "volume " << c.volume;
}

TEST_F(SoundPlay, VolumeScalesTheMixAndZeroIsSilent)
{
    int h = snd_load(write_wav("flat.wav", {.samples = std::vector<int>(1000, 20000)}).c_str(), 3);
    ASSERT_GT(h, 0);
    // Looping keeps the sound alive through all seven mixes, so each result shows only the volume
    // just set.
    ASSERT_EQ(snd_play(h, SND_PLAY_LOOP, 1), 0);
    const int volumes[] = {255, 200, 128, 64, 3, 1, 0};
    for (int v : volumes) {
        ASSERT_EQ(snd_set_volume(h, v), 0);
        // The attenuation is read as hundredths of a decibel, so the gain is 10^(a / 2000): volume
        // 128 gives a = -1496, 10^-0.748 ≈ 0.179 and about 3573. Volume 0 is expected as exact
        // silence, not the floor's 20000 × 10^-5 = 0.2.
        double expected = v == 0 ? 0.0 : 20000.0 * std::pow(10.0, test_sound_attenuation(v) / 2000.0);
        // mix_stereo(n) returns n frames as interleaved left/right pairs, so out[6] and out[7] are
        // both sides of the fourth frame; the tolerance of 1 covers rounding.
        std::vector<int16_t> out = mix_stereo(8);
        EXPECT_NEAR(out[6], expected, 1.0) << "volume " << v;
        EXPECT_NEAR(out[7], expected, 1.0) << "volume " << v;
    }
    EXPECT_EQ(mix_stereo(1)[0], 0);
    EXPECT_EQ(snd_is_playing(h), 1) << "a silent sound still plays";
}

TEST_F(SoundPlay, InvalidHandlesAreRefusedAndIgnored)
{
    // Zero, a negative number and a number no load returned are all invalid, and every call
    // answers -1.
    const int bad[] = {0, -1, 12345};
    for (int h : bad) {
        EXPECT_EQ(snd_play(h, SND_PLAY_BACKGROUND, 1), -1) << h;
        EXPECT_EQ(snd_stop(h), -1) << h;
        EXPECT_EQ(snd_is_playing(h), -1) << h;
        EXPECT_EQ(snd_set_volume(h, 100), -1) << h;
    }
    EXPECT_EQ(snd_load((dir / "missing.wav").string().c_str(), 3), -1);
    EXPECT_EQ(snd_load(nullptr, 3), -1);
    int h = snd_load(write_wav("a.wav", {.samples = ramp(100)}).c_str(), 3);
    ASSERT_GT(h, 0);
    EXPECT_EQ(snd_play(h, 2, 1), -1) << "only play types 1 and 3 exist";
    EXPECT_EQ(snd_is_playing(h), 0);
}

TEST_F(SoundPlay, DeletingFreesTheHandle)
{
    std::string path = write_wav("a.wav", {.samples = ramp(100)});
    int a = snd_load(path.c_str(), 3);
    int b = snd_load(path.c_str(), 3);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    // Sound handles are freed through gfx_delete_graphic; freeing one of two loads of the same
    // file leaves the other usable.
    EXPECT_EQ(gfx_delete_graphic(a), 0);
    EXPECT_EQ(snd_is_playing(a), -1);
    EXPECT_EQ(snd_is_playing(b), 0);
    // a reload takes the freed slot under a new number; the old one stays dead
    int c = snd_load(path.c_str(), 3);
    ASSERT_GT(c, 0);
    EXPECT_NE(c, a);
    // The freed number stays dead after the reload, so a stale handle does not reach the new
    // sound.
    EXPECT_EQ(snd_play(a, SND_PLAY_LOOP, 1), -1);
    EXPECT_EQ(snd_is_playing(c), 0);
    EXPECT_EQ(gfx_delete_graphic(a), -1);
    EXPECT_EQ(gfx_delete_graphic(c), 0);
    // Playing b first shows that snd_delete_all also removes a sound that is sounding, which the
    // silent mix afterwards confirms.
    snd_play(b, SND_PLAY_LOOP, 1);
    EXPECT_EQ(snd_delete_all(), 0);
    EXPECT_EQ(snd_is_playing(b), -1);
    EXPECT_EQ(mix_left(4), std::vector<int>(4, 0)) << "a deleted sound no longer sounds";
}

TEST_F(SoundPlay, OncePlaysToTheEndThenStops)
{
    int h = snd_load(write_wav("r.wav", {.samples = ramp(100, 1000)}).c_str(), 3);
    ASSERT_EQ(snd_play(h, SND_PLAY_BACKGROUND, 1), 0);
    EXPECT_EQ(snd_is_playing(h), 1);
    // ramp(100, 1000) holds 1000 + i at frame i; 99 frames leave the last one, 1099, unplayed, so
    // the sound reports stopped only once the mix has consumed it.
    std::vector<int> first = mix_left(99);
    EXPECT_EQ(first.front(), 1000);
    EXPECT_EQ(first.back(), 1098);
    EXPECT_EQ(snd_is_playing(h), 1);
    std::vector<int> rest = mix_left(3);
    EXPECT_EQ(rest, (std::vector<int>{1099, 0, 0}));
    EXPECT_EQ(snd_is_playing(h), 0);
    // after the end, playing without from-start begins at the top again
    snd_play(h, SND_PLAY_BACKGROUND, 0);
    EXPECT_EQ(mix_left(1)[0], 1000);
}

TEST_F(SoundPlay, StopKeepsThePlaceAndResumeGoesOnFromIt)
{
    // Mixing 40 frames before the stop leaves the place at frame 40, hence 1040 on resume.
    int h = snd_load(write_wav("r.wav", {.samples = ramp(1000, 1000)}).c_str(), 3);
    snd_play(h, SND_PLAY_BACKGROUND, 1);
    mix_left(40);
    EXPECT_EQ(snd_stop(h), 0);
    EXPECT_EQ(snd_is_playing(h), 0);
    EXPECT_EQ(mix_left(5), std::vector<int>(5, 0)) << "a stopped sound is silent";
    ASSERT_EQ(snd_play(h, SND_PLAY_BACKGROUND, 0), 0);
    EXPECT_EQ(snd_is_playing(h), 1);
    EXPECT_EQ(mix_left(2), (std::vector<int>{1040, 1041}));
    // playing again without from-start while it plays changes nothing
    snd_play(h, SND_PLAY_BACKGROUND, 0);
    EXPECT_EQ(mix_left(1)[0], 1042);
    // from-start restarts a playing sound
    snd_play(h, SND_PLAY_BACKGROUND, 1);
    EXPECT_EQ(mix_left(1)[0], 1000);
    snd_stop(h);
    snd_play(h, SND_PLAY_BACKGROUND, 1);
    EXPECT_EQ(mix_left(1)[0], 1000) << "from-start after a stop starts at the top";
}

TEST_F(SoundPlay, LoopWithoutRegionRepeatsTheWholeSound)
{
    int h = snd_load(write_wav("r.wav", {.samples = ramp(10, 500)}).c_str(), 3);
    snd_play(h, SND_PLAY_LOOP, 1);
    std::vector<int> out = mix_left(25);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(out[static_cast<size_t>(i)], 500 + i % 10) << i;
    EXPECT_EQ(snd_is_playing(h), 1);
    // a looped sound played once afterwards ends at its end
    snd_play(h, SND_PLAY_BACKGROUND, 0);
    mix_left(10);
    EXPECT_EQ(snd_is_playing(h), 0);
}

TEST_F(SoundPlay, LoopRegionFromTheWaveSampleChunkWrapsOnTheExactFrame)
{
    // frames 0-199, loop over 100-149
    int h = snd_load(write_wav("r.wav", {.samples = ramp(200), .smpl_loop_start = 100, .smpl_loop_last = 149}).c_str(),
                     3);
    // The region's last frame is inclusive: output 150 jumps back to 100, and output i from then
    // on is 100 + (i - 150) % 50, e.g. output 223 reads 123.
    snd_play(h, SND_PLAY_LOOP, 1);
    std::vector<int> out = mix_left(300);
    for (int i = 0; i < 300; ++i) {
        int expected = i < 150 ? i : 100 + (i - 150) % 50;
        ASSERT_EQ(out[static_cast<size_t>(i)], expected) << "output frame " << i;
    }
    // played once, the region does not hold it: it runs to the end
    snd_play(h, SND_PLAY_BACKGROUND, 1);
    out = mix_left(201);
    EXPECT_EQ(out[199], 199);
    EXPECT_EQ(out[200], 0);
}

TEST_F(SoundPlay, OtherRatesAndFormatsAreConvertedToTheMix)
{
    // 22050 Hz: every source frame lasts two output frames, the second halfway to the next
    int slow = snd_load(write_wav("slow.wav", {.rate = 22050, .samples = {0, 1000, 3000, 3000}}).c_str(), 3);
    snd_play(slow, SND_PLAY_BACKGROUND, 1);
    // Four source frames fill eight output frames: 0, 500, 1000, 2000, then 3000 for the last
    // four, and the ninth frame is past the end.
    EXPECT_EQ(mix_left(9), (std::vector<int>{0, 500, 1000, 2000, 3000, 3000, 3000, 3000, 0}));
    snd_stop(slow);

    // 88200 Hz: every other source frame
    int fast = snd_load(write_wav("fast.wav", {.rate = 88200, .samples = ramp(8, 100, 10)}).c_str(), 3);
    snd_play(fast, SND_PLAY_BACKGROUND, 1);
    EXPECT_EQ(mix_left(5), (std::vector<int>{100, 120, 140, 160, 0}));
    snd_stop(fast);

    // 8-bit stereo: unsigned bytes around 128, left and right kept apart
    int bytes = snd_load(write_wav("u8.wav", {.channels = 2, .bits = 8, .samples = {128, 255, 0, 192}}).c_str(), 3);
    snd_play(bytes, SND_PLAY_BACKGROUND, 1);
    // Each byte becomes (byte - 128) × 256: frame 0 is left 128 → 0 and right 255 → 32512, frame 1
    // left 0 → -32768 and right 192 → 16384.
    EXPECT_EQ(mix_stereo(2), (std::vector<int16_t>{0, 127 * 256, -128 * 256, 64 * 256}));
}

TEST_F(SoundPlay, SoundsPlayingTogetherAreSummedAndClipped)
{
    int a = snd_load(write_wav("a.wav", {.samples = std::vector<int>(100, 30000)}).c_str(), 3);
    int b = snd_load(write_wav("b.wav", {.samples = std::vector<int>(100, -1000)}).c_str(), 3);
    snd_play(a, SND_PLAY_BACKGROUND, 1);
    snd_play(b, SND_PLAY_BACKGROUND, 1);
    EXPECT_EQ(mix_left(1)[0], 29000);
    snd_stop(b);
    int c = snd_load(write_wav("c.wav", {.samples = std::vector<int>(100, 30000)}).c_str(), 3);
    // With b stopped, a and c sum to 60000, which clips to the 16-bit maximum 32767.
    snd_play(c, SND_PLAY_BACKGROUND, 1);
    EXPECT_EQ(mix_left(1)[0], 32767);
}

// Without a device a sound plays for as long as it lasts on the kit's clock.
TEST_F(SoundPlay, WithoutDeviceSoundsRunOnTheClock)
{
    test_sound_set_output(2);
    // 4410 frames: 100 ms
    int h = snd_load(write_wav("tenth.wav", {.samples = std::vector<int>(4410, 1)}).c_str(), 3);
    ASSERT_GT(h, 0);
    ASSERT_EQ(snd_play(h, SND_PLAY_BACKGROUND, 1), 0);
    EXPECT_EQ(snd_is_playing(h), 1);
    // Playing at 50 ms and over at 110 ms brackets the sound's end.
    sys_sleep_ms(50);
    EXPECT_EQ(snd_is_playing(h), 1);
    sys_sleep_ms(60);
    EXPECT_EQ(snd_is_playing(h), 0);

    snd_play(h, SND_PLAY_LOOP, 1);
    sys_sleep_ms(100000);
    EXPECT_EQ(snd_is_playing(h), 1) << "a loop plays until stopped";
    snd_stop(h);
    EXPECT_EQ(snd_is_playing(h), 0);

    snd_play(h, SND_PLAY_BACKGROUND, 1);
    sys_sleep_ms(60);
    snd_stop(h);
    // The 1000 ms spent stopped do not use up the sound: after the resume it still plays at 30 ms
    // and has ended by 50 ms.
    sys_sleep_ms(1000);
    snd_play(h, SND_PLAY_BACKGROUND, 0);   // resumes with about 40 ms left
    sys_sleep_ms(30);
    EXPECT_EQ(snd_is_playing(h), 1);
    sys_sleep_ms(20);
    EXPECT_EQ(snd_is_playing(h), 0);
}

// The dummy driver (as under CTest) takes the mix; the calls behave as with
// a real device.
TEST_F(SoundPlay, TheDeviceOpensAtTheFirstLoad)
{
    test_sound_set_output(0);
    // Ten seconds of audio cannot run out during the test, so the playing checks do not depend on
    // how fast the driver consumes the mix.
    int h = snd_load(write_wav("long.wav", {.samples = std::vector<int>(44100 * 10, 100)}).c_str(), 3);
    ASSERT_GT(h, 0);
    EXPECT_EQ(snd_play(h, SND_PLAY_LOOP, 1), 0);
    EXPECT_EQ(snd_is_playing(h), 1);
    EXPECT_EQ(snd_set_volume(h, 128), 0);
    EXPECT_EQ(snd_stop(h), 0);
    EXPECT_EQ(snd_is_playing(h), 0);
    EXPECT_EQ(snd_delete_all(), 0);
    EXPECT_EQ(snd_is_playing(h), -1);
}

TEST_F(SoundPlay, ADriverThatWillNotStartFallsBackToTheDummyOne)
{
    // The value is copied into a string because setenv may overwrite the storage getenv returned;
    // the old value, or its absence, is restored at the end so later tests see the same
    // environment.
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    test_sound_set_output(0);
    int h = snd_load(write_wav("long.wav", {.samples = std::vector<int>(44100 * 10, 100)}).c_str(), 3);
    ASSERT_GT(h, 0);
    EXPECT_EQ(snd_play(h, SND_PLAY_BACKGROUND, 1), 0);
    EXPECT_EQ(snd_is_playing(h), 1);
    EXPECT_EQ(snd_stop(h), 0);
    EXPECT_EQ(snd_is_playing(h), 0);
    if (saved) setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
