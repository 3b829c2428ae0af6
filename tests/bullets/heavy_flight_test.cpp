// The flight of heavy projectiles: the aiming missile's columns, rest and
// shot, the falling bomb's fall.
#include <gtest/gtest.h>

#include <cmath>

#include "bullet_world.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

class HeavyFlightTest : public BulletWorld {
protected:
    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
    }
};

// Columns: a step every third frame (counter 3, 6, ...), 4 and above 7
// becoming 5: 0 1 2 3 5 6 7 5 ...
TEST_F(HeavyFlightTest, TheAimingMissilesColumnsSkip4)
{
    stage_id = 17;
    HeavyProjectile* h = spawn_heavy_projectile(5, 0, 100, 60, 0, 0);
    ASSERT_NE(h, nullptr);
    const int expected[][2] = {{1, 0}, {3, 0}, {4, 1}, {7, 2}, {10, 3}, {12, 3}, {13, 5}, {16, 6}, {19, 7}, {22, 5}};
    int done = 0;
    for (const auto& e : expected) {
        run_projectile_frames(e[0] - done);
        done = e[0];
        ASSERT_EQ(h->phase, 0) << "frame " << e[0];
        EXPECT_EQ(h->anim_frame, e[1]) << "frame " << e[0];
    }
}

// Once stopped it shows column 4 while it aims, for (p + 4) x 16 frames,
// then flies at twice its start speed along its picture angle.
TEST_F(HeavyFlightTest, TheAimingMissileRestsItsAimingTimeThenShoots)
{
    difficulty = 4;
    const double s0 = 1000 * 2.4 * 0.0015;
    for (int p : {0, 1}) {
        SCOPED_TRACE(p);
        reset_stage_objects();
        stage_id = 17;
        HeavyProjectile* h = spawn_heavy_projectile(5, p, 100, 60, 0, 0);
        ASSERT_NE(h, nullptr);
        for (int f = 0; f < 200 && h->phase == 0; ++f)
            run_projectile_frames(1);
        ASSERT_EQ(h->phase, 1);
        EXPECT_EQ(h->speed, 0);
        EXPECT_EQ(h->counter, 0);
        int aiming = (p + 4) * 16;
        for (int k = 1; k < aiming; ++k) {
            run_projectile_frames(1);
            ASSERT_EQ(h->phase, 1) << k;
            EXPECT_EQ(h->anim_frame, 4) << k;
            EXPECT_EQ(h->counter, k);
        }
        run_projectile_frames(1);
        EXPECT_EQ(h->phase, 2);
        EXPECT_NEAR(h->speed, 2 * s0, 1e-12);
        EXPECT_NEAR(h->vx, std::cos(h->sprite_angle * 2 * 3.141592653589793 / 1024) * 2 * s0, 1e-3);
        double x = h->x;
        run_projectile_frames(1);
        EXPECT_NEAR(h->x, x + h->vx, 1e-9);
    }
    difficulty = 1;
}

// It brakes from a distance of 24 on: at speed s0 a frame, the fourth
// flight frame has flown 4 s0 >= 24 only when s0 >= 6; at ULTRA (3.6) the
// seventh (25.2) brakes first.
TEST_F(HeavyFlightTest, TheAimingMissileBrakesFrom24)
{
    difficulty = 4;
    stage_id = 17;
    const double s0 = 1000 * 2.4 * 0.0015;
    HeavyProjectile* h = spawn_heavy_projectile(5, 0, 100, 60, 0, 0);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(7);
    EXPECT_NEAR(h->speed, s0, 1e-12);
    EXPECT_NEAR(h->x, 100 + 6 * s0, 1e-9);
    run_projectile_frames(1);
    EXPECT_NEAR(h->speed, s0 - s0 / 32, 1e-12);
    EXPECT_NEAR(h->x, 100 + 7 * s0, 1e-9);
    difficulty = 1;
}

}  // namespace
