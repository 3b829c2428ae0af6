#pragma once

#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// How the area-2 twin bosses, their parts and their director find each
// other. Twin 0 enters from the left, twin 1 from the right; the director
// gives each its index as its map row. The invisible holder (list 1) keeps
// the list-2 entries of the twin's launcher and arm gun and counts the arm
// gun's fire decisions since the last jump.

namespace twins {

constexpr int twin_count = 2;

// List 1.
constexpr int shoulder_gun_index = 0;
constexpr int back_hip_index = 1;
constexpr int back_foot_index = 2;
constexpr int back_knee_index = 3;
constexpr int flame_index = 4;
constexpr int missile_box_index = 5;
constexpr int holder_index = 6;
// List 2.
constexpr int front_hip_index = 0;
constexpr int front_foot_index = 1;
constexpr int front_knee_index = 2;
constexpr int bomb_bay_index = 3;          // twin 0
constexpr int spread_gun_index = 4;        // twin 0
constexpr int upper_barrel_index = 3;      // twin 1
constexpr int lower_barrel_index = 4;      // twin 1
constexpr int middle_barrel_index = 5;     // twin 1
constexpr int mount_index = 6;             // twin 1
constexpr int gatling_index = 7;           // twin 1

// Part frames that are roles. Kinds 31 (twin 0) and 33 (twin 1) carry the
// legs, the holder and the guns; kinds 32 and 34 the launchers and the
// missile box.
constexpr int hip_frame = 0;
constexpr int foot_frame = 2;
constexpr int knee_frame = 3;
constexpr int spread_gun_frame = 4;
constexpr int gatling_first_frame = 5;
constexpr int gatling_last_frame = 8;
constexpr int shoulder_gun_frame = 9;
constexpr int holder_frame = 10;
constexpr int bomb_bay_last_frame = 7;     // the door fully open
constexpr int mount_frame = 0;
constexpr int outer_barrel_frame = 1;
constexpr int middle_barrel_frame = 2;
constexpr int missile_box_frame = 8;       // the lid closed
constexpr int missile_box_open_frame = 15;

constexpr int twin_0_gun_kind = 31;

// The twin a record is: its map row, 0 or 1.
inline int twin_index(const Enemy& twin)
{
    // a twin placed by a map cell rather than by the director would carry
    // the cell's row; anything but 1 counts as the left twin
    return twin.cell_row == 1 ? 1 : 0;
}

inline EnemyPart* holder_of(const Enemy& twin) { return listed_part(twin, 0, holder_index); }

inline EnemyPart* launcher_of(const Enemy& twin)
{
    const EnemyPart* holder = holder_of(twin);
    return holder ? listed_part(twin, 1, holder->work_i[0]) : nullptr;
}

inline EnemyPart* arm_gun_of(const Enemy& twin)
{
    const EnemyPart* holder = holder_of(twin);
    return holder ? listed_part(twin, 1, holder->work_i[1]) : nullptr;
}

inline bool is_firing(const EnemyPart* weapon) { return weapon && weapon->phase > 0; }

// The director, through whose record the twins tell each other where they
// stand or will land; null before a director has given its slot.
inline Enemy* director()
{
    if (boss_script_value < 0 || boss_script_value >= enemy_capacity) return nullptr;
    return &enemy_table[boss_script_value];
}

// Where twin r stands, or will land while it jumps, as it last told the director.
inline double& published_x(Enemy& director, int r) { return r == 0 ? director.work_d0 : director.work_d1; }

}  // namespace twins
