#pragma once

#include "bosses/common/walker_midboss.h"

// The area-5 walker: the area-2 walker's build with its own hit values and
// weapons. Its three guns (part kind 31, frames 4-6) own the clock and hand
// every other turn to the arm weapon of part kind 32 or 33.
extern const WalkerMidboss area5_midboss;

constexpr int area5_scatter_gun_frame = 4;
constexpr int area5_beam_gun_frame = 5;
constexpr int area5_single_gun_frame = 6;

constexpr int area5_launcher_type = 0;
constexpr int area5_twin_gun_type = 1;
constexpr int area5_double_shooter_type = 2;
constexpr short area5_double_shooter_index = 5;   // list 2

// The part whose turn alternates with the gun's: the arm weapon the body
// waits for, but for the double shooter, which the body does not wait for.
EnemyPart* area5_gun_partner(const Enemy& boss);
// The arm weapon the body waits for (the blank mount with the double
// shooter); its firing holds the gun's clock at 0.
EnemyPart* area5_waited_weapon(const Enemy& boss);

void update_area5_midboss_gun(EnemyPart& gun);
