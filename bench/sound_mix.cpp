// The mixer's cost per second of sound: effects held in memory and music
// streamed from Ogg Vorbis with a loop region, as in a busy stage.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit_snd.h"
#include "platform/testing/test_hooks.h"

namespace {

// Output rate in frames per second: the mix call asks for this many frames, so each iteration is
// one second of sound, and the loop region below is measured in the same frames.
constexpr int output_rate = 44100;

std::filesystem::path bench_dir()
{
    // The folder name carries the process id, so runs in separate processes never share files; the
    // benchmark removes the folder when it ends.
    auto dir = std::filesystem::temp_directory_path() / ("mg_sound_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

std::vector<int16_t> noise(int frames, int channels)
{
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels);
    uint32_t state = 7;
    for (int16_t& s : pcm) {
        // A fixed-seed linear congruential step, so every run writes the same samples; the top 16
        // bits give 0..65535, and the modulo and offset bring each sample into -4000..3999.
        state = state * 1664525u + 1013904223u;
        s = static_cast<int16_t>(static_cast<int>(state >> 16) % 8000 - 4000);
    }
    return pcm;
}

// A 16-bit mono WAV at 22050 Hz, so the effects go through the resampler.
std::string write_effect(const std::filesystem::path& dir, int index)
{
    // One second of mono at 22050 Hz is 22050 samples, so the data chunk is 44100 bytes.
    std::vector<int16_t> pcm = noise(22050, 1);
    uint32_t data_size = static_cast<uint32_t>(pcm.size() * 2);
    std::string path = (dir / ("se" + std::to_string(index) + ".wav")).string();
    FILE* f = std::fopen(path.c_str(), "wb");
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts everything after this field: 4 bytes of WAVE, 24 of the fmt chunk and 8
    // of the data chunk header, hence 36 plus the data.
    u32(36 + data_size);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // A 16-byte PCM fmt chunk: format 1, one channel, 22050 Hz, byte rate 22050 × 2 = 44100, block
    // align 2 and 16 bits a sample.
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data_size);
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    std::fclose(f);
    return path;
}

// Ignores what it is asked about and reports the same region every time: a loop starting one
// second in and lasting two seconds, inside the four-second music track.
int region_reader(const char* const*, const int*, int, int64_t, int64_t* loop_start, int64_t* loop_length)
{
    *loop_start = output_rate;
    *loop_length = output_rate * 2;
    return 1;
}

void BM_MixOneSecond(benchmark::State& state)
{
    // Set by the registrations below to 0, 8 or 24 looping effects.
    const int effects = static_cast<int>(state.range(0));
    test_sound_set_output(1);
    auto dir = bench_dir();
    std::vector<int16_t> music_pcm = noise(output_rate * 4, 2);
    std::string music_path = (dir / "music.ogg").string();
    // Four seconds of stereo noise at the output rate, so no resampling is needed, unlike the
    // effects.
    test_sound_write_ogg(music_path.c_str(), music_pcm.data(), output_rate * 4, 2, output_rate, nullptr);
    snd_set_loop_region_reader(region_reader);
    int music = snd_load(music_path.c_str(), 3);
    snd_play(music, SND_PLAY_LOOP, 1);
    for (int i = 0; i < effects; ++i) {
        int h = snd_load(write_effect(dir, i).c_str(), 3);
        // Each effect gets its own volume, from 128 up to 151 for 24 effects.
        snd_set_volume(h, 128 + i);
        snd_play(h, SND_PLAY_LOOP, 1);
    }
    // Room for one second of two interleaved channels.
    std::vector<int16_t> out(output_rate * 2);
    for (auto _ : state) {
        // The music stream carries on from where the last iteration stopped, so later seconds pass
        // through the loop region.
        test_sound_mix(out.data(), output_rate);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("1 streamed music + " + std::to_string(effects) + " effects, per second of sound");
    snd_delete_all();
    // Cleared so later loads do not get this benchmark's loop region.
    snd_set_loop_region_reader(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
