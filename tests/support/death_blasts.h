#pragma once

// An enemy's death blast against the explosion preset its rules name: the
// member's dying frame is run from a saved generator state, then the preset
// alone from the same state at the point the rules give; every effect and
// every enemy bullet the two leave (slot, and so layer, kind, place, picture,
// direction, speed, scale) must be the same.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "enemies/driver/enemy_dispatch.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_sys.h"
#include "support/shown_enemy.h"

namespace death_blasts {

struct Piece {
    int slot;
    int kind;
    double x, y;
    short picture, direction, frame;
    double speed, scale;
    int param;
};

inline bool operator==(const Piece& a, const Piece& b)
{
    return a.slot == b.slot && a.kind == b.kind && a.x == b.x && a.y == b.y && a.picture == b.picture &&
           a.direction == b.direction && a.frame == b.frame && a.speed == b.speed && a.scale == b.scale &&
           a.param == b.param;
}

inline std::ostream& operator<<(std::ostream& os, const Piece& p)
{
    return os << "{slot " << p.slot << " kind " << p.kind << " at " << p.x << "," << p.y << " param " << p.param
              << "}";
}

inline void clear_pools()
{
    for (Effect& f : effect_table) f.state = 0;
    for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
}

// Effects first (picture angle as the picture), then bullets (kind + 1000,
// the bullet's angle as the direction, its parameter).
inline std::vector<Piece> leftovers()
{
    std::vector<Piece> out;
    for (int s = 0; s < effect_capacity; ++s) {
        const Effect& f = effect_table[s];
        if (f.state == 0) continue;
        out.push_back({s, f.kind, f.x, f.y, f.picture_angle, f.direction, f.frame, f.speed, f.scale, 0});
    }
    for (int s = 0; s < enemy_bullet_capacity; ++s) {
        const EnemyBullet& b = enemy_bullet_table[s];
        if (b.state == 0) continue;
        out.push_back({s, 1000 + b.kind, b.x, b.y, 0, b.angle, 0, b.speed, 0, b.param});
    }
    return out;
}

// How many effects a death leaves in each effect layer, and how many enemy
// bullets (of one kind, or of any kind when bullet_kind is negative): for
// kinds whose blast is checked by count rather than piece by piece.
struct Leftovers {
    std::array<int, effect_layer_count> effects{};
    int bullets = 0;
};

inline Leftovers count_leftovers(int bullet_kind = -1)
{
    Leftovers l;
    for (int slot = 0; slot < effect_capacity; ++slot) {
        if (effect_table[slot].state == 0) continue;
        for (int layer = effect_layer_count - 1; layer >= 0; --layer)
            if (slot >= effect_layer_start[layer]) {
                ++l.effects[layer];
                break;
            }
    }
    for (const EnemyBullet& b : enemy_bullet_table)
        l.bullets += b.state != 0 && (bullet_kind < 0 || b.kind == bullet_kind);
    return l;
}

// A kind whose dying frame leaves it waiting (its empty frame) is freed on
// the frame after, with no second blast. It is spawned at (330, 60), in the
// view, and run until it is live and fully shown.
inline void expect_freed_on_the_frame_after_its_blast(int id)
{
    Enemy& e = *spawn_enemy(id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    run_until_shown(e);
    ASSERT_EQ(e.state, enemy_live);
    e.state = enemy_dying;
    run_enemy_kind(e);
    ASSERT_EQ(e.state, enemy_waiting);
    clear_pools();
    run_enemy_kind(e);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_TRUE(leftovers().empty());
}

using Preset = void (*)(double x, double y);

// Runs the member's dying frame (state 3) and checks that it leaves what the
// preset leaves at (x + dx, y + dy), the point the enemy stood at. Returns
// the enemy bullets (debris) the dying frame left.
inline int expect_blast(Enemy& e, Preset preset, double dx, double dy)
{
    clear_pools();
    const double x = e.x, y = e.y;
    e.state = enemy_dying;
    const uint32_t before = sys_get_rand_state();
    run_enemy_kind(e);
    const std::vector<Piece> died = leftovers();
    clear_pools();
    sys_set_rand_state(before);
    if (preset) preset(x + dx, y + dy);
    const std::vector<Piece> expected = leftovers();
    clear_pools();
    if (preset) {
        EXPECT_FALSE(expected.empty());
    }
    EXPECT_EQ(died.size(), expected.size());
    for (size_t i = 0; i < died.size() && i < expected.size(); ++i) EXPECT_EQ(died[i], expected[i]) << "piece " << i;
    int debris = 0;
    for (const Piece& p : died) debris += p.kind >= 1000;
    return debris;
}

}  // namespace death_blasts
