#pragma once

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

// How the area-3 mid-boss (the gun carrier) and its parts find each other.
// The loadout holder (list 1) keeps the two weapon choices and the list
// entries of the two weapons; the body, the other weapon and the tail arm
// read the weapons' volley steps through it.

constexpr int carrier_holder_index = 0;      // list 1
constexpr int carrier_weapon_1_index = 1;    // list 1, under the body
constexpr int carrier_arm_links = 4;         // list 2, entries 0-3
constexpr int carrier_weapon_2_index = 4;    // list 2, at the tip of the arm
constexpr int carrier_glow_index = 5;        // list 2

// Part frames that are roles (kind 34): the weapons' own frames are their
// opening pictures, 0-7 or 8-15.
constexpr int carrier_arm_link_frame = 8;
constexpr int carrier_holder_frame = 9;
constexpr int carrier_open_frames = 7;       // frames past the first of a fully open weapon
constexpr int carrier_second_picture = 8;    // first frame of a weapon's second picture

inline EnemyPart* carrier_holder(const Enemy& boss) { return listed_part(boss, 0, carrier_holder_index); }

// Weapon 1 (under the body) or weapon 2 (at the tip of the arm), or null
// where the part pool had no room for it or its holder.
inline EnemyPart* carrier_weapon(const Enemy& boss, int weapon)
{
    const EnemyPart* holder = carrier_holder(boss);
    if (!holder) return nullptr;
    return listed_part(boss, weapon == 1 ? 0 : 1, holder->work_i[weapon == 1 ? 0 : 1]);
}

inline bool is_in_volley(const EnemyPart* weapon) { return weapon && weapon->phase > 0; }

// What both weapons share: the picture that opens over a volley and closes
// after it, the aim kept in the front arc, the drawn angle.
int carrier_first_frame(const EnemyPart& weapon);
bool is_carrier_weapon_open(const EnemyPart& weapon);
// Fully open and past the volley's first 32 steps: the window in which it
// fires and turns after the robot at its slower rate.
bool is_in_carrier_window(const EnemyPart& weapon);
// Every third volley step one frame more open; every third frame of age
// one frame more closed.
void open_carrier_weapon(EnemyPart& weapon);
void close_carrier_weapon(EnemyPart& weapon);
// The angle from the point to the player's target point kept within
// half_arc of straight ahead (512 facing 0, 0 facing 255), and straight
// ahead when the player is behind the weapon.
double carrier_weapon_aim(const EnemyPart& weapon, double from_x, double from_y, short half_arc);
// While the body appears or turns the weapon points straight ahead; the
// picture is drawn turned by half a turn while it faces 0.
void set_carrier_weapon_angle(EnemyPart& weapon);
// One bullet as every carrier weapon fires it: the upper half preferred,
// refused more than 64 px off the view.
void spawn_carrier_bullet(int kind, short speed_class, int param, double x, double y, double speed, double angle);

// The two members' roles.
void update_carrier_weapon_2(EnemyPart& weapon);
void update_carrier_arm_link(EnemyPart& link);
