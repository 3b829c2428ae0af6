// The area-2 fireball vent: thrown up out of the lava, it bursts into three
// fireballs at the top of its throw unless it is shot first.
#include <gtest/gtest.h>

#include "support/area_world.h"

namespace {

constexpr int vent_id = 153;            // kind 25 in the band from slot 480
constexpr int bubble_effect = 29;
constexpr int fireball_kind = 22;
constexpr double below_map = 50 * 16 + 32;
constexpr double lava = 300;            // a still surface
constexpr double thrown_from = lava + 16;
// 0.015 in single precision, the throw's fall-off per frame
constexpr double fall_off = 0.014999999664723873;

Enemy& spawn_vent(double x, double height)
{
    return *spawn_enemy(vent_id, 0, x, height, -1, -1, 0, 0, 0, 0, 0);
}

TEST_F(Area2World, VentWaitsUnderTheMapPointingUp)
{
    Enemy& e = spawn_vent(224, 120);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 8);
    EXPECT_EQ(e.score_value, 160);   // max(2, 2 x 4) x 2 x 10
    EXPECT_DOUBLE_EQ(e.y, below_map);
    EXPECT_DOUBLE_EQ(e.work_d0, 120);
    EXPECT_EQ(e.contact_damage, -45);  // it bursts on the robot
    EXPECT_EQ(e.angle, 768);
    EXPECT_EQ(e.phase, -1);
    EXPECT_EQ(e.hit_radius[0], 7);
    EXPECT_EQ(e.box_half_width, 6);
    EXPECT_EQ(e.part_count_1 + e.part_count_2, 0);
    EXPECT_EQ(effects_at(bubble_effect, 224, below_map), 1);
}

// Thrown at its 32nd frame from 16 below the surface at 2.56 up; the throw
// loses 0.015 a frame, so its 171st step reaches 0 and the vent has risen
// 171 x 2.56 - 0.015 x (0 + ... + 170) = 219.735 px: it bursts there.
TEST_F(Area2World, VentThrowsAndBurstsIntoThreeFireballsAtTheTop)
{
    still_surface(lava);
    Enemy& e = spawn_vent(224, 120);
    update_enemy(e, 0);
    run_frames(e, 24);
    EXPECT_EQ(effects_at(bubble_effect, 224, below_map), 2);
    // each: parameter 0, still, full size, in effect layer 2
    expect_still_in_layer_2(bubble_effect);
    run_frames(e, 7);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.state_timer, 1);
    EXPECT_DOUBLE_EQ(e.y, thrown_from - 2.56);
    EXPECT_DOUBLE_EQ(e.vy, -2.56 + fall_off);
    run_frames(e, 169);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(live_bullets(), 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_NEAR(e.y, thrown_from - (171 * 2.56 - fall_off * 170 * 171 / 2), 1e-6);
    ASSERT_EQ(live_bullets_of_kind(fireball_kind), 3);
    const short angles[3] = {688, 848, 768};
    int i = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        ASSERT_LT(i, 3);
        EXPECT_EQ(b.angle, angles[i]);
        EXPECT_DOUBLE_EQ(b.speed, 2.8);   // not balance-scaled
        EXPECT_DOUBLE_EQ(b.x, 224);
        EXPECT_DOUBLE_EQ(b.y, e.y);
        // in the upper half of the pool, removal margin 320, parameter and value 0
        EXPECT_GE(b.slot, enemy_bullet_half);
        EXPECT_DOUBLE_EQ(b.view_margin, 320);
        EXPECT_EQ(b.param, 0);
        EXPECT_DOUBLE_EQ(b.spawn_value, 0);
        ++i;
    }
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_waiting);
    EXPECT_EQ(e.frame, -1);
}

TEST_F(Area2World, AVentShotBeforeTheTopFiresNothing)
{
    still_surface(lava);
    Enemy& e = spawn_vent(224, 120);
    update_enemy(e, 0);
    run_frames(e, 100);
    ASSERT_EQ(e.phase, 0);
    int score_before = run.score;
    damage_enemy(e, 8);
    EXPECT_EQ(run.score - score_before, 160);
    run_frames(e, 300);
    EXPECT_EQ(e.state, enemy_waiting);
    // only the explosion's debris flies
    EXPECT_EQ(live_bullets_of_kind(fireball_kind), 0);
}

}  // namespace
