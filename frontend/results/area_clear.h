#pragma once

#include <cstdint>

// The results of a cleared area, worked out once when the screen opens.
struct AreaClearBonus {
    int robot_bonus[3];   // per party place; 0 for a destroyed robot
    int total;
    int multiplier;       // difficulty + 1, or 5 in the extra area
    int bonus;            // added to the score at frame 384
};

// stage_arg is the cleared stage's id as the screen got it (30: the extra area).
AreaClearBonus area_clear_bonus(short stage_arg);

// The results screen's frame counts.
constexpr int area_clear_skip_from = 16;
constexpr int area_clear_bonus_frame = 384;
constexpr int area_clear_fade_frame = 1736;
constexpr int area_clear_end_frame = 1800;
constexpr int area_clear_playback_jump = 1416;
