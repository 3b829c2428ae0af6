#pragma once

// The stage-event kinds and what they share; only the stage-event files
// include this.

#include "core/stage/stage_event.h"

constexpr int stage_event_age_wrap = 65535;

// The spin-zoom banner of kinds 0, 1, 2 and 10: it spins in from large and
// clear, and zooms back out while it fades.
void set_up_spin_zoom(StageEvent& v);
void show_spin_zoom(StageEvent& v);
void hide_spin_zoom(StageEvent& v);

void update_stage_start_event(int slot);
void update_victory_event(int slot);
void update_warning_event(int slot);
void update_target_event(int slot);
void update_tutorial_message_event(int slot);
void update_music_switch_event(int slot);
void update_music_fade_event(int slot);
void update_pointer_event(int slot);
void update_go_event(int slot);
void update_arrival_blink_event(int slot);
void update_alert_sign_event(int slot);
void update_side_alert_event(int slot);
