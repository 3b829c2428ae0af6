#pragma once

#include "core/world/enemy_part.h"

// The launcher pieces (part kind 32) that the walker mid-bosses of areas 2
// and 5 share: the bay that opens and fans out heavy projectiles, and the
// twin-barrel mount whose barrels close like scissors while they fire. Each
// area gives its numbers; what the pieces do is the same.

struct WalkerBombBay {
    int shots;
    int projectile_kind;
    int param;               // 0: each projectile carries its shot number (1, 2 ...)
    double fan_step;         // turned per shot, toward straight up
    double muzzle_x, muzzle_y;
    double rough_radius = 48.0;
};

// The mount fires every barrel hung on it each time the spread reaches its
// goal, then lowers the goal; the first two barrels in the list (upper and
// lower) are placed again after the mount, a third (middle) one only by its
// own update.
struct WalkerMount {
    double spread_drop;
    int barrels;
};

// The mid-bosses' twin-barrel mount: two barrels, the goal falling by 32.
constexpr WalkerMount walker_twin_barrel_mount = {32, 2};

struct WalkerBarrel {
    double along, speed;
    double inner_speed;      // a second, slower bullet turned outward by inner_turn; 0 none
    double inner_turn;
    int bullet_kind = 0;
    double third_speed = 0;  // a third, slowest bullet turned outward twice as far; 0 none
    bool follows_spread = true;   // false: along the mount's aim (a middle barrel)
    // Which side the spread goes by. true: +1 (the lower barrel down) only
    // when the owner faces right at 255, -1 at every other facing; false: -1
    // only when it faces left at 0. The two differ while the owner turns.
    bool spread_plus_only_at_right = true;
};

void update_walker_bomb_bay(EnemyPart& bay, const WalkerBombBay& table);
void update_walker_twin_mount(EnemyPart& mount, const WalkerMount& table);
// The mid-bosses' mount (walker_twin_barrel_mount).
void update_walker_twin_mount(EnemyPart& mount);
void update_walker_barrel(EnemyPart& barrel, const WalkerBarrel& table);

// What the other launchers of these areas share.
void start_walker_piece(EnemyPart& piece, double rough_radius);
// 512 while facing left, else 0.
double walker_piece_rest_angle(const EnemyPart& piece);
// The aim toward the robot, kept on the arc in front (low to high while
// facing left, high to low through 0 while facing right); straight ahead
// when the robot is behind.
double aim_walker_piece_in_front(const EnemyPart& piece, short left_low, short left_high, short right_low,
                                 short right_high);
