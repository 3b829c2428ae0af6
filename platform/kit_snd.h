// The kit's sound: loading WAV and Ogg Vorbis, playing, volume, stopping.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int { SND_PLAY_BACKGROUND = 1, SND_PLAY_LOOP = 3 };
int snd_load(const char* path, int play_buffers);   // WAV or Ogg Vorbis by content
int snd_play(int handle, int play_type, int from_start);
int snd_stop(int handle);
int snd_is_playing(int handle);                  // 1 playing, 0 not, -1 bad handle
int snd_set_volume(int handle, int volume);      // 0-255
int snd_delete_all();

// Where an Ogg Vorbis stream's loop region comes from. The reader gets the
// stream's user comments (count texts of the given byte lengths, not
// terminated) and its length in samples per channel (-1 unknown), and
// answers 1 with the region in samples per channel, or 0 for "loop the whole
// sound". No decoder type crosses here, so the reader needs no decoder.
using SndLoopRegionReader = int (*)(const char* const* comments, const int* lengths, int count, int64_t total_samples,
                                    int64_t* loop_start, int64_t* loop_length);
void snd_set_loop_region_reader(SndLoopRegionReader reader);
