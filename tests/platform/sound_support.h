// Sound files written by hand for the sound tests, and the mixer run
// without a device.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kit_snd.h"
#include "platform/testing/test_hooks.h"
#include "support/temp_folder.h"

namespace sound_support {

struct WavSpec {
    int channels = 1;
    int rate = 44100;
    int bits = 16;
    std::vector<int> samples;        // interleaved; 8-bit ones are stored as given (0-255)
    int64_t smpl_loop_start = -1;    // with a loop: first and last frame of the "smpl" loop
    int64_t smpl_loop_last = -1;
};

// Appends by resizing: g++ 12 warns falsely about inserting bytes into a vector.
inline void put_bytes(std::vector<uint8_t>* b, const void* bytes, size_t n)
{
    if (n == 0) return;
    size_t at = b->size();
    b->resize(at + n);
    std::memcpy(b->data() + at, bytes, n);
}

inline void put_u32(std::vector<uint8_t>* b, uint32_t v)
{
    uint8_t le[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                     static_cast<uint8_t>(v >> 24)};
    put_bytes(b, le, 4);
}

inline void put_u16(std::vector<uint8_t>* b, uint16_t v)
{
    uint8_t le[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    put_bytes(b, le, 2);
}

inline void put_tag(std::vector<uint8_t>* b, const char* tag) { put_bytes(b, tag, 4); }

inline std::vector<uint8_t> wav_bytes(const WavSpec& w)
{
    std::vector<uint8_t> data;
    for (int s : w.samples) {
        uint8_t byte = static_cast<uint8_t>(s);
        if (w.bits == 8) put_bytes(&data, &byte, 1);
        else put_u16(&data, static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    std::vector<uint8_t> body;
    put_tag(&body, "WAVE");
    put_tag(&body, "fmt ");
    put_u32(&body, 16);
    put_u16(&body, 1);
    put_u16(&body, static_cast<uint16_t>(w.channels));
    put_u32(&body, static_cast<uint32_t>(w.rate));
    int block = w.channels * w.bits / 8;
    put_u32(&body, static_cast<uint32_t>(w.rate * block));
    put_u16(&body, static_cast<uint16_t>(block));
    put_u16(&body, static_cast<uint16_t>(w.bits));
    if (w.smpl_loop_start >= 0) {
        put_tag(&body, "smpl");
        put_u32(&body, 36 + 24);
        for (int i = 0; i < 7; ++i) put_u32(&body, 0);   // maker, product, period, note, pitch, SMPTE
        put_u32(&body, 1);   // one loop
        put_u32(&body, 0);   // no sampler data
        put_u32(&body, 0);   // loop id
        put_u32(&body, 0);   // forward
        put_u32(&body, static_cast<uint32_t>(w.smpl_loop_start));
        put_u32(&body, static_cast<uint32_t>(w.smpl_loop_last));
        put_u32(&body, 0);
        put_u32(&body, 0);
    }
    put_tag(&body, "data");
    put_u32(&body, static_cast<uint32_t>(data.size()));
    put_bytes(&body, data.data(), data.size());
    if (data.size() & 1) put_bytes(&body, "", 1);
    std::vector<uint8_t> file;
    put_tag(&file, "RIFF");
    put_u32(&file, static_cast<uint32_t>(body.size()));
    put_bytes(&file, body.data(), body.size());
    return file;
}

// Mono 16-bit samples equal to start + i * step, so a mixed value tells
// which frame was played.
inline std::vector<int> ramp(int frames, int start = 0, int step = 1)
{
    std::vector<int> v(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) v[static_cast<size_t>(i)] = start + i * step;
    return v;
}

// A temporary folder of its own for each test.
class SoundTest : public ::testing::Test {
protected:
    TempWorkFolder folder{TempWorkFolder::no_cd};
    std::filesystem::path dir{folder.path()};

    void SetUp() override
    {
        test_use_virtual_clock(1);
        test_sound_set_output(1);
    }

    void TearDown() override
    {
        snd_delete_all();
        snd_set_loop_region_reader(nullptr);
        test_sound_set_output(0);
        test_use_virtual_clock(0);
    }

    std::string write_file(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::string path = (dir / name).string();
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (f) {
            if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }

    std::string write_wav(const std::string& name, const WavSpec& w) { return write_file(name, wav_bytes(w)); }

    std::string write_ogg(const std::string& name, const std::vector<int16_t>& pcm, int channels, int rate,
                          const char* comments = nullptr)
    {
        std::string path = (dir / name).string();
        int frames = static_cast<int>(pcm.size()) / channels;
        EXPECT_EQ(test_sound_write_ogg(path.c_str(), pcm.data(), frames, channels, rate, comments), 0);
        return path;
    }

    static std::vector<uint8_t> read_file(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return bytes;
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
        return bytes;
    }

    // Left channel of the next frames of the mix.
    static std::vector<int> mix_left(int frames)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        EXPECT_EQ(test_sound_mix(out.data(), frames), 0);
        std::vector<int> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) left[static_cast<size_t>(i)] = out[static_cast<size_t>(i) * 2];
        return left;
    }

    static std::vector<int16_t> mix_stereo(int frames)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        EXPECT_EQ(test_sound_mix(out.data(), frames), 0);
        return out;
    }
};

// A sine of a few hundred hertz, loud enough that lossy coding keeps it.
inline std::vector<int16_t> tone(int frames, int channels, int rate)
{
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            double phase = 2.0 * 3.14159265358979 * (330.0 + 110.0 * c) * i / rate;
            pcm[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(12000.0 * std::sin(phase));
        }
    }
    return pcm;
}

// Noise codes into many pages, where a tone fits in one or two.
inline std::vector<int16_t> noise(int frames, int channels)
{
    std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels);
    uint32_t state = 1;
    for (int16_t& s : pcm) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<int16_t>(static_cast<int>(state >> 16) % 16000 - 8000);
    }
    return pcm;
}

}  // namespace sound_support
