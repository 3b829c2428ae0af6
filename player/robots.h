#pragma once

#include "core/world/player_state.h"

void init_robot_stats();
// A new run; keep_stage 1 keeps stage_id.
void reset_run_state(int keep_stage);
void save_checkpoint(int slot);
// area_start 1 brings back slot 0 with its stage id, 0 slot 1.
void restore_checkpoint(int area_start);
bool check_run_can_continue(int stage);
// Puts run.current_robot into play.
void reset_robot_state();
