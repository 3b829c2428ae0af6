// The mixer: every playing sound, resampled to the output rate, scaled by
// its volume and summed. The device callback and the tests call the same
// sound_mix, so what the tests hear is what the player hears.
#include <algorithm>
#include <cmath>

#include "platform/sound_internal.h"

SoundSlot sound_slots[max_sounds];

namespace {

// Attenuation floor in hundredths of a dB; below it a sound is as good as silent.
constexpr int attenuation_floor = -10000;
constexpr int mix_block_frames = 1024;

float mix_buffer[mix_block_frames * 2];

// Source frames advanced per output frame, in 32.32 fixed point.
uint64_t step_of(const SoundData& d) { return (static_cast<uint64_t>(d.rate) << 32) / sound_output_rate; }

// The frame played after i: looping sounds go back to the loop start at the
// loop end (or at the sound's end when playing already went past the loop
// end); -1 at the end of a sound played once.
int64_t frame_after(const SoundData& d, const SoundVoice& v, int64_t i)
{
    int64_t n = i + 1;
    if (v.looping && (n == d.loop_end || n >= d.frames)) return d.loop_start;
    return n < d.frames ? n : -1;
}

void end_voice(SoundVoice* v)
{
    // a sound that has run out starts from the top when played again
    v->playing = false;
    v->pos = 0;
    v->frac = 0;
    v->primed = false;
}

// Fetches the frames at pos and after it. A damaged stream that cannot give
// the frame at pos jumps back to the loop start once, else the voice ends.
bool prime_voice(SoundData* d, SoundVoice* v)
{
    if (!sound_read_frame(d, v->pos, &v->cur[0], &v->cur[1])) {
        if (!v->looping || v->pos == d->loop_start) return false;
        v->pos = d->loop_start;
        v->frac = 0;
        if (!sound_read_frame(d, v->pos, &v->cur[0], &v->cur[1])) return false;
    }
    int64_t n = frame_after(*d, *v, v->pos);
    if (n < 0 || !sound_read_frame(d, n, &v->next[0], &v->next[1])) {
        v->next[0] = v->cur[0];
        v->next[1] = v->cur[1];
    }
    v->primed = true;
    return true;
}

void mix_voice(SoundSlot* s, float* acc, int frames)
{
    SoundVoice* v = &s->voice;
    SoundData* d = &s->data;
    const uint64_t step = step_of(*d);
    const float gain = s->gain;
    if (!v->primed && !prime_voice(d, v)) {
        end_voice(v);
        return;
    }
    for (int f = 0; f < frames; ++f) {
        float t = static_cast<float>(v->frac) * (1.0f / 4294967296.0f);
        acc[f * 2] += (v->cur[0] + (v->next[0] - v->cur[0]) * t) * gain;
        acc[f * 2 + 1] += (v->cur[1] + (v->next[1] - v->cur[1]) * t) * gain;

        uint64_t sum = v->frac + step;
        v->frac = static_cast<uint32_t>(sum);
        for (uint64_t advance = sum >> 32; advance > 0; --advance) {
            int64_t n = frame_after(*d, *v, v->pos);
            if (n < 0) {
                end_voice(v);
                return;
            }
            v->pos = n;
        }
        if (sum >> 32 && !prime_voice(d, v)) {
            end_voice(v);
            return;
        }
    }
}

// Moves a voice on by n source frames without decoding them.
void skip_voice(SoundSlot* s, int64_t n)
{
    SoundVoice* v = &s->voice;
    const SoundData& d = s->data;
    v->primed = false;
    while (n > 0) {
        int64_t boundary = v->looping && v->pos < d.loop_end ? d.loop_end : d.frames;
        int64_t room = boundary - v->pos;
        if (n < room) {
            v->pos += n;
            return;
        }
        n -= room;
        if (!v->looping) {
            end_voice(v);
            return;
        }
        v->pos = d.loop_start;
        n %= d.loop_end - d.loop_start;
    }
}

}  // namespace

int sound_attenuation_for_volume(int volume)
{
    if (volume <= 0) return attenuation_floor;
    if (volume >= 255) return 0;
    int att = static_cast<int>(5000.0 * std::log10(volume / 255.0));   // truncated toward zero
    return std::max(att, attenuation_floor);
}

float sound_gain_for_volume(int volume)
{
    if (volume <= 0) return 0.0f;
    return static_cast<float>(std::pow(10.0, sound_attenuation_for_volume(volume) / 2000.0));
}

void sound_voice_start(SoundVoice* voice, int64_t pos)
{
    voice->playing = true;
    voice->pos = pos;
    voice->frac = 0;
    voice->primed = false;
}

void sound_mix(int16_t* out, int frames)
{
    while (frames > 0) {
        int n = std::min(frames, mix_block_frames);
        std::fill(mix_buffer, mix_buffer + n * 2, 0.0f);
        for (SoundSlot& s : sound_slots) {
            if (s.used && s.voice.playing) mix_voice(&s, mix_buffer, n);
        }
        for (int i = 0; i < n * 2; ++i) {
            float v = std::clamp(mix_buffer[i], -32768.0f, 32767.0f);
            out[i] = static_cast<int16_t>(std::lrint(v));
        }
        out += n * 2;
        frames -= n;
    }
}

void sound_skip(int64_t output_frames)
{
    if (output_frames <= 0) return;
    for (SoundSlot& s : sound_slots) {
        if (!s.used || !s.voice.playing) continue;
        uint64_t sum = s.voice.frac + step_of(s.data) * static_cast<uint64_t>(output_frames);
        s.voice.frac = static_cast<uint32_t>(sum);
        skip_voice(&s, static_cast<int64_t>(sum >> 32));
    }
}
