#pragma once

#include <cstdint>

#include "core/sound/sound_slots.h"

// Effects are requested during the frame and played together by
// flush_sound_requests, at most once per frame each, with an 8-frame
// cooldown per slot.
extern uint8_t se_request[se_slot_count];
extern short se_cooldown[se_slot_count];
extern int se_play_type[se_slot_count];
extern uint8_t se_paused[se_slot_count];

// Drops the request when effects are off, the slot is empty or cooling down.
void request_sound(int slot);
void flush_sound_requests();
void stop_all_sounds();
// The pause keeps the effects that sound and resumes them where they stopped.
void pause_sound_effects();
void resume_sound_effects();
