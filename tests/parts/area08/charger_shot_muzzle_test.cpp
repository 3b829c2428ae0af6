// The small charger's gun (part kind 22, frame 1, extra area) fires its
// single shot from 15 along its base angle, on the barrel's line (no side
// offset), also when it aims along a diagonal.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/parts/area08/extra_spin_world.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;

TEST_F(ExtraSpinParts, SmallChargerShotLeavesOnTheBarrelsLine)
{
    // the robot down-left, about 45 degrees: the gun starts aimed at it
    player.player_x = player.last_player_x = owner_x - 100;
    player.player_y = player.last_player_y = owner_y + 100;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 0, 22, 1, 0, 0, 0);
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    player.destroyed_timer = 0;
    const double a = gun.base_angle;
    ASSERT_NEAR(a, 384, 2);
    gun.phase = 15;   // the next phase, 16, fires
    gun.counter = 0;
    update_enemy_part(gun, 0);
    auto shots = bullets_of_kind(1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_DOUBLE_EQ(gun.base_angle, a);
    const double r = a * 2 * std::acos(-1.0) / 1024;
    EXPECT_NEAR(shots[0]->x, owner_x + 15 * std::cos(r), 1e-3);
    EXPECT_NEAR(shots[0]->y, owner_y + 15 * std::sin(r), 1e-3);
    EXPECT_EQ(shots[0]->angle, static_cast<short>(a));
}

}  // namespace
