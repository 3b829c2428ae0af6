#pragma once

#include <cstdint>

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// The two-legged walker that closes stages 1-3 of areas 1, 2 and 5: the
// area-2 and area-5 walkers are the area-1 one with other numbers, so one
// body, one set of legs and one loadout holder run all three, each driven by
// its area's table. The arm gun of areas 1 and 2 is shared too; area 5 has
// guns of its own, and each area keeps the launchers that are its own.

// The loadout holder (list 1) keeps the two weapon types and the list-2
// entries of the two weapons; the body reads the weapons' phases through it.
constexpr int midboss_back_foot_index = 1;   // list 1
constexpr int midboss_flame_index = 3;       // list 1
constexpr int midboss_holder_index = 4;      // list 1

// Part frames that are roles.
constexpr int midboss_hip_frame = 0;
constexpr int midboss_foot_frame = 2;
constexpr int midboss_knee_frame = 3;
constexpr int midboss_holder_frame = 10;
// The arm gun's first frame for arm types 0, 1, 2.
constexpr int midboss_arm_frame[3] = {4, 5, 9};

constexpr int midboss_weapon_types = 3;
constexpr int midboss_most_launcher_pieces = 3;

// A launcher piece made at the appearance, in list 2.
struct WalkerLauncherPiece {
    short index;          // -1: no piece
    int frame;            // part kind 32
    short parent_index;   // list-2 entry of its parent, -1 none
    double offset_x, offset_y;
    bool entered_by_hand; // spawned and entered at an index the list already covers
    bool after_arm;       // made once the arm gun is in place
    int kind = 32;        // area 5's double shooter is a kind of its own
};

constexpr WalkerLauncherPiece no_launcher_piece = {-1, 0, -1, 0, 0, false, false};

// One arm type's burst: from the first to the last burst counter, `shots`
// bullets each, ended on `end_counter`.
struct WalkerArmPattern {
    double kick;          // side distance of the aim origin
    int first_counter, last_counter, end_counter;
    int shots, bullet_kind;
    double speed;         // with several shots each draws its own about it, 0.6 either way
    int spread;           // angle scatter rand() % spread - spread / 2; 0 none
    double along, side, recoil;
};

// The legs' bones (segment lengths) and how far they bend.
struct WalkerLegs {
    short hip_bone, knee_bone;
    short radius, stride, lift;
};

struct WalkerMidboss {
    int hp;
    signed char circles[3][3];                 // radius, x, y
    short box_half_width, box_top, box_bottom;
    double hip_y, foot_y;                      // the hip on the body, the foot on the knee
    double flame_x, flame_y;
    int flame_value;
    double walk_speed, rise_speed, leap_speed;
    double wreck_rough_radius, wreck_landing_margin;
    uint8_t liquid_damage;
    WalkerLegs legs;
    int gun_interval_base;
    int tutorial_first_wait;                   // the first wait this many times longer in the tutorial
    WalkerArmPattern arms[midboss_weapon_types];
    short weapon_index[midboss_weapon_types][2];   // by launcher type: the launcher's and the arm gun's entry
    WalkerLauncherPiece launchers[midboss_weapon_types][midboss_most_launcher_pieces];
    int arm_frame[midboss_weapon_types] = {midboss_arm_frame[0], midboss_arm_frame[1], midboss_arm_frame[2]};
};

void update_walker_midboss(Enemy& boss, const WalkerMidboss& table);
// Legs, holder and arm gun (part kind 31).
void update_walker_midboss_part(EnemyPart& part, const WalkerMidboss& table);

// The pieces the area-2 twins share with the walker: a leg (hip, knee or
// foot frame), the holder that turns the jump flame with the back foot (list
// 1 entries), and the arm gun's aim at the robot (or its rest while the
// robot is behind it).
void update_walker_leg(EnemyPart& leg, const WalkerLegs& legs);
void update_walker_holder(EnemyPart& holder, int flame_index, int back_foot_index);
// The arm gun carried on the owner's arm and turned with it; the aim origin
// `kick` px to the side of the barrel, and the angle from it to the robot.
short carry_walker_arm(EnemyPart& gun, double kick, double* ox, double* oy);
double aim_walker_arm(const EnemyPart& gun, short toward);

// What the weapons of both areas share.
constexpr double midboss_turn_step = 8;     // toward the aim or the rest angle, per frame
constexpr int midboss_turn_last_step = 32;  // a gun's phase turns it toward the aim up to here
constexpr int midboss_hold_last_step = 48;  // then holds it up to here before its burst
constexpr double midboss_gun_orbit = 3.0;   // a gun's drift round its owner
constexpr int midboss_burst_beat = 5;
constexpr double midboss_shot_margin = 64;  // a muzzle farther outside the view makes no shot

inline bool midboss_faces_left(const EnemyPart& p) { return p.facing == 0; }
// The clock of the walker's arm gun and of area 5's guns, each of which
// keeps the time of two weapons and on each turn either fires itself (phase
// 1) or starts its partner, alternately. The start draws which goes first.
void start_walker_gun(EnemyPart& gun, const WalkerMidboss& table);
// Held (the robot destroyed or not in front of the gun, the owner appearing
// or in the air, the aim origin more than 32 outside the view) the clock
// runs back; else, once it reaches the interval, the turn is taken.
void run_walker_gun_clock(EnemyPart& gun, EnemyPart* partner, double origin_x, double origin_y,
                          const WalkerMidboss& table);
// Base angle + 512 while facing left, the base angle while facing right.
void set_midboss_drawn_angle(EnemyPart& part);
// A bullet into the upper half, its speed scaled by the balance table (class 0).
void spawn_midboss_bullet(int kind, double x, double y, double speed, double angle);

inline EnemyPart* midboss_holder(const Enemy& boss) { return listed_part(boss, 0, midboss_holder_index); }

// The launcher (weapon 0) or the arm gun (weapon 1), or null where the part
// pool had no room for it.
inline EnemyPart* midboss_weapon(const Enemy& boss, int weapon)
{
    const EnemyPart* holder = midboss_holder(boss);
    if (!holder) return nullptr;
    return listed_part(boss, 1, holder->work_i[weapon]);
}
