#pragma once

#include "bosses/common/walker_twin.h"

// Where the area-2 twin bosses keep their own weapons: twin 0 a bomb bay
// and a spread gun, twin 1 a three-barrel mount and a gatling.

namespace twins {

// List 2.
constexpr int bomb_bay_index = 3;          // twin 0
constexpr int spread_gun_index = 4;        // twin 0
constexpr int upper_barrel_index = 3;      // twin 1
constexpr int lower_barrel_index = 4;      // twin 1
constexpr int middle_barrel_index = 5;     // twin 1
constexpr int mount_index = 6;             // twin 1
constexpr int gatling_index = 7;           // twin 1

constexpr int spread_gun_frame = left_arm_frame;
constexpr int gatling_first_frame = 5;
constexpr int gatling_last_frame = 8;
constexpr int bomb_bay_last_frame = 7;     // the door fully open
constexpr int mount_frame = 0;
constexpr int outer_barrel_frame = 1;
constexpr int middle_barrel_frame = 2;

}  // namespace twins
