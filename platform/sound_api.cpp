// The kit's sound calls: handles in the shared table, each naming a slot of
// the sound table, and the one voice of each sound.
#include <utility>

#include "platform/internal.h"
#include "platform/kit_sys.h"
#include "platform/kit_snd.h"
#include "platform/kit_file.h"
#include "platform/testing/test_hooks.h"
#include "platform/sound_internal.h"

namespace {

SoundSlot* slot_of(int handle)
{
    if (handle_kind(handle) != HandleKind::sound) return nullptr;
    int index = handle_payload(handle);
    if (index < 0 || index >= max_sounds || !sound_slots[index].used) return nullptr;
    return &sound_slots[index];
}

// Finds a sound's slot after bringing the device-less voices up to the clock.
SoundSlot* live_slot_of(int handle)
{
    SoundSlot* s = slot_of(handle);
    if (s) sound_output_catch_up();
    return s;
}

int free_slot_index()
{
    for (int i = 0; i < max_sounds; ++i) {
        if (!sound_slots[i].used) return i;
    }
    return -1;
}

}  // namespace

int snd_load(const char* path, int play_buffers)
{
    // Every sound has one voice whatever play_buffers asks for: the game
    // stops an effect before it plays it again, and a restart replaces the
    // playing voice, so more would never sound at once.
    (void)play_buffers;
    std::vector<uint8_t> bytes;
    if (!path) return -1;
    if (!file_load_bytes(path, &bytes)) {
        report_load_failure("sound", path, "the file is missing");
        return -1;
    }
    SoundData data;
    if (!sound_decode(std::move(bytes), &data)) {
        report_load_failure("sound", path, "it is no WAV or Ogg Vorbis sound that can be decoded");
        return -1;
    }
    int index = free_slot_index();
    int handle = index < 0 ? -1 : handle_create(HandleKind::sound, index);
    if (handle < 0) {
        sound_free_data(&data);
        return -1;
    }
    sound_output_ensure();
    sound_output_lock();
    SoundSlot* s = &sound_slots[index];
    s->data = std::move(data);
    s->voice = SoundVoice{};
    s->handle = handle;
    s->volume = 255;
    s->gain = 1.0f;
    s->used = true;
    sound_output_unlock();
    s->path = path;
    return handle;
}

int snd_play(int handle, int play_type, int from_start)
{
    SoundSlot* s = live_slot_of(handle);
    if (!s || (play_type != SND_PLAY_BACKGROUND && play_type != SND_PLAY_LOOP)) return -1;
    record_draw("play %s type %d from start %d", s->path.c_str(), play_type, from_start);
    sound_output_ensure();
    sound_output_lock();
    s->voice.looping = play_type == SND_PLAY_LOOP;
    if (from_start != 0) sound_voice_start(&s->voice, 0);
    else if (!s->voice.playing) sound_voice_start(&s->voice, s->voice.pos);
    sound_output_unlock();
    return 0;
}

int snd_stop(int handle)
{
    SoundSlot* s = live_slot_of(handle);
    if (!s) return -1;
    record_draw("stop %s", s->path.c_str());
    sound_output_lock();
    s->voice.playing = false;   // the position stays for a later resume
    sound_output_unlock();
    return 0;
}

int snd_is_playing(int handle)
{
    SoundSlot* s = live_slot_of(handle);
    if (!s) return -1;
    sound_output_lock();
    bool playing = s->voice.playing;
    sound_output_unlock();
    return playing ? 1 : 0;
}

int snd_set_volume(int handle, int volume)
{
    SoundSlot* s = live_slot_of(handle);
    if (!s) return -1;
    // the volume is a byte: anything outside is held at its ends
    int v = volume < 0 ? 0 : volume > 255 ? 255 : volume;
    record_draw("volume %s %d", s->path.c_str(), v);
    float gain = sound_gain_for_volume(v);
    sound_output_lock();
    s->volume = v;
    s->gain = gain;
    sound_output_unlock();
    return 0;
}

void snd_release(int handle)
{
    SoundSlot* s = slot_of(handle);
    if (!s) return;
    SoundData data;
    sound_output_lock();
    s->used = false;
    s->voice = SoundVoice{};
    data = std::move(s->data);
    s->data = SoundData{};
    sound_output_unlock();
    // the decoder is closed outside the lock so the device never waits for it
    sound_free_data(&data);
    handle_release(handle);
}

int snd_delete_all()
{
    for (SoundSlot& s : sound_slots) {
        if (s.used) snd_release(s.handle);
    }
    return 0;
}

int test_sound_attenuation(int volume) { return sound_attenuation_for_volume(volume); }

int test_sound_is_streamed(int handle)
{
    SoundSlot* s = slot_of(handle);
    if (!s) return -1;
    return s->data.stream ? 1 : 0;
}

int64_t test_sound_decode(const uint8_t* bytes, size_t size)
{
    SoundData data;
    if (!sound_decode(std::vector<uint8_t>(bytes, bytes + size), &data)) return -1;
    int64_t frames = data.frames;
    if (data.stream) {
        // walk the stream the way the mixer does: in order, then a jump back to the loop start
        int16_t l = 0;
        int16_t r = 0;
        int64_t walk = frames < sound_output_rate ? frames : sound_output_rate;
        for (int64_t i = 0; i < walk; ++i) {
            if (!sound_read_frame(&data, i, &l, &r)) break;
        }
        sound_read_frame(&data, frames - 1, &l, &r);
        sound_read_frame(&data, data.loop_start, &l, &r);
    }
    sound_free_data(&data);
    return frames;
}
