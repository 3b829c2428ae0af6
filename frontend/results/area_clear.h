#pragma once

#include <cstdint>

#include "player/robots.h"

// The results of a cleared area, worked out once when the screen opens.
struct AreaClearBonus {
    int robot_bonus[party_max_picks];   // per party place; 0 for a destroyed robot
    int total;
    int multiplier;       // difficulty + 1, or 5 in the extra area
    int bonus;            // added to the score at frame 384
};

// The extra area's results: stage 30 cleared, whatever the difficulty.
constexpr short area_clear_extra_stage = 30;
constexpr int area_clear_extra_multiplier = 5;

// The cleared stage's id as the screen takes it: a negative argument means
// the current stage_id, so it is resolved before anything tests for 30.
short area_clear_stage(short stage_arg);
// stage_arg as the screen got it (a cleared stage 30, the extra area, multiplies by 5).
AreaClearBonus area_clear_bonus(short stage_arg);

// The results screen's frame counts.
constexpr int area_clear_skip_from = 16;
constexpr int area_clear_bonus_frame = 384;
constexpr int area_clear_fade_frame = 1736;
constexpr int area_clear_end_frame = 1800;
constexpr int area_clear_playback_jump = 1416;
