// What the sound files share: decoded sounds, their voices and the one
// output they are mixed into. Only platform/sound_*.cpp include this.
#pragma once

#include <string>
#include <cstdint>
#include <vector>

// Everything is mixed as 16-bit stereo at this rate; SDL converts to
// whatever the device really takes.
constexpr int sound_output_rate = 44100;
constexpr int max_sounds = 1024;

// Sources slower or faster than this are not sound the game could carry;
// refusing them keeps the resampler's step and the buffers bounded.
constexpr int sound_min_rate = 1000;
constexpr int sound_max_rate = 200000;

// Music without a loop region is decoded into memory up to this length and
// streamed beyond it; a sound with a loop region is always streamed.
constexpr int sound_memory_max_seconds = 180;

struct SoundStream;   // an Ogg Vorbis file decoded while it plays

// A decoded sound at its own rate, as stereo frames. The loop region
// [loop_start, loop_end) is the whole sound unless the file gives one.
struct SoundData {
    int rate = 0;
    int64_t frames = 0;
    int64_t loop_start = 0;
    int64_t loop_end = 0;
    std::vector<int16_t> pcm;        // held in memory, left and right interleaved
    SoundStream* stream = nullptr;   // or decoded from here while playing
};

// WAV or Ogg Vorbis, chosen by the first bytes. false for anything else,
// for a file cut short and for a sound without a single frame.
bool sound_decode(std::vector<uint8_t> bytes, SoundData* out);
void sound_free_data(SoundData* data);
// One stereo frame; false outside the sound or where a damaged stream
// cannot be decoded.
bool sound_read_frame(SoundData* data, int64_t frame, int16_t* left, int16_t* right);

// The two formats (sound_wav.cpp, sound_ogg.cpp).
bool sound_decode_wav(const std::vector<uint8_t>& bytes, SoundData* out);
bool sound_decode_ogg(std::vector<uint8_t> bytes, SoundData* out);
bool sound_stream_read_frame(SoundStream* stream, int64_t frame, int16_t* left, int16_t* right);
void sound_stream_close(SoundStream* stream);

struct SoundVoice {
    bool playing = false;
    bool looping = false;
    int64_t pos = 0;          // source frame being played
    uint32_t frac = 0;        // fraction of the way to the next source frame
    bool primed = false;      // cur and next hold the frames at pos and after it
    int16_t cur[2] = {0, 0};
    int16_t next[2] = {0, 0};
};

struct SoundSlot {
    bool used = false;
    int handle = 0;
    int volume = 255;
    float gain = 1.0f;
    SoundData data;
    std::string path;   // as the game named it, for the draw and sound record
    // One voice per sound: a restart replaces the playing one, so stop,
    // resume and is-playing always speak of a single position.
    SoundVoice voice;
};
extern SoundSlot sound_slots[max_sounds];

int sound_attenuation_for_volume(int volume);   // hundredths of a dB
float sound_gain_for_volume(int volume);

// The output lock must be held (the device callback holds it already).
void sound_mix(int16_t* out, int frames);
void sound_skip(int64_t output_frames);        // runs the voices on without output
void sound_voice_start(SoundVoice* voice, int64_t pos);

// The output: the device when one opens, else the clock, or, for tests,
// only test_sound_mix.
void sound_output_ensure();
void sound_output_lock();
void sound_output_unlock();
void sound_output_catch_up();                  // device-less: bring voices up to the clock
