// The flight of heavy projectiles: the aiming missile's columns, rest and
// shot, the falling bomb's fall.
#include <gtest/gtest.h>

#include <cmath>

#include "bullet_world.h"
#include "core/effects/effect.h"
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

namespace {

// An energy ball ends in a particle of kind 2 (kind 4) or 3 (kind 5).
TEST_F(HeavyFlightTest, AnEnergyBallEndsInItsParticle)
{
    for (int kind : {4, 5}) {
        SCOPED_TRACE(kind);
        reset_stage_objects();
        stage_id = 13;
        HeavyProjectile* h = spawn_heavy_projectile(kind, 0, 200, 60, 0, 1.0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(2);
        h->state = 3;
        double x = h->x;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        EXPECT_EQ(h->state, 0);
        int found = 0;
        for (const Effect& e : effect_table)
            found += e.state != 0 && e.kind == (kind == 4 ? 2 : 3) && e.x == x;
        EXPECT_EQ(found, 1);
    }
}

// Its picture: column = cycle + 4 x growth; growth +1 on even frames up to
// 3, the cycle +1 every third frame.
TEST_F(HeavyFlightTest, AnEnergyBallSwellsWhileItFlies)
{
    stage_id = 13;
    HeavyProjectile* h = spawn_heavy_projectile(4, 0, 100, 60, 0, 2.0);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(1);
    EXPECT_EQ(h->speed, 2.0);
    // frame n sees counter n - 1 and shows the growth and cycle counted
    // before it: growth 1 after counter 2, 2 after 4, 3 after 6; the cycle
    // 1 after counter 3, 2 after 6, 3 after 9
    const int expected[][2] = {{2, 0}, {3, 0}, {4, 4}, {5, 5}, {6, 9}, {7, 9}, {8, 14}, {11, 15}};
    int done = 1;
    for (const auto& e : expected) {
        run_projectile_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(h->anim_frame, e[1]) << "frame " << e[0];
    }
    EXPECT_NEAR(h->x, 100 + 2.0 * 10, 1e-9);
}

}  // namespace

namespace {

// The homing missiles' columns: a step every third frame, 4-7 (set 1 and
// 2) or 0-7 (area 3).
TEST_F(HeavyFlightTest, HomingMissilesStepAColumnEveryThirdFrame)
{
    const struct {
        short stage;
        int kind;
        int loop_from;
    } cases[] = {{1, 0, 4}, {9, 0, 4}, {9, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.kind);
        reset_stage_objects();
        stage_id = c.stage;
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, 224, 60, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        int column = 0;
        for (int n = 2; n <= 30; ++n) {
            run_projectile_frames(1);
            if ((n - 1) % 3 == 0 && ++column > 7)
                column = c.loop_from;
            ASSERT_EQ(h->anim_frame, column) << "frame " << n;
        }
    }
}

}  // namespace
