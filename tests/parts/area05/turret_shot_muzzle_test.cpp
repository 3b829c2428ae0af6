// The area-5 hover pod's turret (part kind 21, frame 1, stage 17) fires
// from 20 along its angle on the barrel's line, also along a diagonal.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"

namespace {

class TurretShotMuzzle : public AreaPartsTest {
protected:
    TurretShotMuzzle() : AreaPartsTest(17) {}
};

TEST_F(TurretShotMuzzle, LeavesTwentyAlongADiagonal)
{
    // the robot down and to the right, about 45 degrees
    player.player_x = player.last_player_x = 424;
    player.player_y = player.last_player_y = 160;
    Enemy& owner = live_enemy(324, 60, 100);
    EnemyPart& turret = attach_part(owner, 2, 0, 21, 1);
    update_enemy_part(turret, 0);
    const double a = turret.base_angle;
    ASSERT_NEAR(a, 128, 2);
    turret.phase = 14;   // the shot leaves on phase 16
    update_enemy_part(turret, 0);
    ASSERT_EQ(live_bullets_of_kind(0), 0);
    update_enemy_part(turret, 0);
    ASSERT_EQ(live_bullets_of_kind(0), 1);
    const double r = a * 2 * std::acos(-1.0) / 1024;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_NEAR(b.x, 324 + 20 * std::cos(r), 1e-3);
        EXPECT_NEAR(b.y, 60 + 20 * std::sin(r), 1e-3);
        EXPECT_EQ(b.angle, static_cast<short>(a));
    }
}

}  // namespace
