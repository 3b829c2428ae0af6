#pragma once

#include "bosses/common/boss_conventions.h"
#include "bosses/common/walker_jump.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// The twin walkers that fight as a pair under a director: the area-2 twin
// bosses and the extra area's mid-boss twins. Both stand on the same legs,
// carry the same back gun, holder and missile box on the same list-1
// entries, jump alike and land on the robot's side away from each other;
// each area's table gives its numbers, its arm guns and its launchers.
// Twin 0 is the left one, twin 1 the right; the director gives each its
// index as its map row. The invisible holder (list 1) keeps the list-2
// entries of the twin's launcher and arm gun and counts the arm gun's fire
// decisions since the last jump.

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

// Part frames that are roles. Kinds 31 (twin 0) and 33 (twin 1) carry the
// legs, the holder and the guns; kinds 32 and 34 the launchers and the
// missile box.
constexpr int hip_frame = 0;
constexpr int foot_frame = 2;
constexpr int knee_frame = 3;
constexpr int left_arm_frame = 4;          // twin 0's arm gun
constexpr int shoulder_gun_frame = 9;
constexpr int holder_frame = 10;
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

// The body of one area's twins.
struct WalkerTwin {
    int hp;
    signed char circles[3][3];              // radius, x, y
    WalkerGait gait;
    short launcher_index[twin_count];       // list-2 entries the holder keeps, by twin
    short arm_gun_index[twin_count];
    BossBlast wreck_blast;                  // as the twin is destroyed
    BossBlast falling_blast;                // every 16th frame of the fall
    // list-1 parts after the holder (null: none), then the list-2 launcher
    // and arm gun after the front leg
    void (*add_back_extras)(Enemy& twin, int r, int kind);
    void (*add_front_weapons)(Enemy& twin, int r, int kind);
};

void update_walker_twin(Enemy& twin, const WalkerTwin& table);

// One arm gun's (or the shoulder gun's) burst: the counter rises on phases
// above 48 divisible by `beat` (0: the scaled spread beat), `fire` makes the
// shots of counters first-last at the muzzle, and the burst ends on end_counter.
struct TwinGunPattern {
    double kick;            // side distance of the aim origin and the muzzle
    int beat;
    int first_counter, last_counter, end_counter;
    double along, recoil;
    void (*fire)(EnemyPart& gun, double muzzle_x, double muzzle_y);
};

struct WalkerTwinGuns {
    int interval_base;
    short interval_factor;
    TwinGunPattern arms[twin_count];        // by the arm gun's first frame: 4, then 5
    TwinGunPattern shoulder;
    int last_spin_frame;                    // twin 1's arm spins its frames 5 up to this; 5: no spin
    bool arm_places_shoulder;               // the arm gun places the shoulder gun again before itself
};

// Legs, holder and guns (part kinds 31 and 33).
void update_walker_twin_part(EnemyPart& part, const WalkerTwinGuns& table);
// The shoulder gun's one shot, a little off its aim.
void fire_twin_shoulder_gun(EnemyPart& gun, double muzzle_x, double muzzle_y);

// The missile box on the back: twelve missiles launched straight up from a
// point that swings from side to side.
struct TwinMissileBox {
    int heavy_kind;
    int (*beat)();          // frames between missiles once the lid is open
};

void update_walker_twin_missile_box(EnemyPart& part, const TwinMissileBox& table);

// Base angle + 512 while facing left, the base angle while facing right.
void set_twin_part_drawn_angle(EnemyPart& part, double base);

}  // namespace twins
