#pragma once

#include <cstdint>

// Stage-wide words that the enemies, the bosses and the frame composition
// share. Every stage (re)start clears them (reset_stage_objects).

extern short boss_count;             // counted bosses still alive
extern short stage_clear_state;      // 0 playing, 1 boss destroyed without a clear, 2 cleared
extern short respawn_hold;           // while above 0 map cells do not respawn
extern short screen_flash;           // boss-destruction flash; at 255 or more it wipes
extern short boss_script_state;      // -1 at stage start; also called boss_stage_state
extern short boss_script_value;      // -1 at stage start; also called boss_leader_slot
// Boss gauges registered this frame (the world step clears them every frame).
constexpr int boss_gauge_slots = 4;
extern short boss_gauge_count;
extern int boss_gauge_value[boss_gauge_slots];
extern int boss_gauge_max[boss_gauge_slots];
extern uint8_t staff_roll_running;
extern int time_out_fade;            // red veil after the time limit ran out
extern uint8_t hud_hidden;

// The tutorial director's words, -1 at stage start.
extern short tutorial_item_latch;
extern short tutorial_counter;
extern short tutorial_robot;

// The area-1 boss keeps one work value outside its record.
extern double boss_k32_area1_work;
