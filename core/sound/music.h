#pragma once

#include <cstdint>

// Three music slots: 0 the stage loop, 1 the boss loop, 2 the boss intro.
constexpr int music_slot_count = 3;
constexpr int music_set_count = 14;

extern int music_handle[music_slot_count];
extern int music_play_type[music_slot_count];     // 1 once, 3 loop, -1 no track
extern short music_intro_slot[music_slot_count];  // played first when the slot starts; -1 none
extern short music_fade_level[music_slot_count];
extern short music_slot;                          // the slot that plays, -1 none
extern uint8_t music_intro_playing;
extern short music_fading_slot;
extern short music_set;

void load_music_set(int set);
void play_music_slot(int slot);
void stop_music();
// Only the stop of the sounding handle: the pause resumes it where it stopped.
void pause_music();
void resume_music();
void apply_music_volume();
void fade_music_slot(int slot);
// Once per in-stage frame: the loop follows its intro.
void follow_music_intro();
void free_music();

// The track of a set's slot, for the loaders and the data generator: nullptr when the slot has none.
const char* music_track_path(int set, int slot);
