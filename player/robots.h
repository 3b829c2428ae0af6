#pragma once

#include "core/world/player_state.h"

// The robot stats of one robot from its weight type (1 light, 2 medium,
// 3 heavy) and its hit-point and speed stats.
void set_robot_stats(int robot, int weight_type, int hp_stat, int speed_stat);
// All twelve robots, with their omega charges; once per start-up pass.
void init_robot_stats();
// A new run; keep_stage 1 keeps stage_id.
void reset_run_state(int keep_stage);
void save_checkpoint(int slot);
// area_start 1 brings back slot 0 with its stage id, 0 slot 1.
void restore_checkpoint(int area_start);
bool check_run_can_continue(int stage);
// Puts run.current_robot into play.
void reset_robot_state();
// Destroys the robot in play when its hit points are gone; quiet 1 leaves no
// wreck and no explosion (the time limit).
void destroy_robot_if_dead(int quiet);
// The pair (0-5) a robot belongs to, which is also its pilot's face.
short pilot_index_of(int robot);

// The party rules of the sortie. Before the picks: the robots' repairs and
// omega charges before `stage` (the full repair only at the sortie stages).
void refill_robots_for_sortie(int stage);
// A party is at most this many robots, one of each pair.
constexpr int party_max_picks = 3;
// Pick n (1-party_max_picks) of `robot`; false, with nothing changed, when
// the rules refuse it.
bool pick_party_robot(int pick, int robot);

// Counts of the run (turns, omega uses, changes) stop at 100.
void count_up_to_cap(short& count);
