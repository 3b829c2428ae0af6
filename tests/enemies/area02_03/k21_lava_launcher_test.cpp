// The area-2 lava launcher: it waits under the map, surfaces at the liquid,
// stays still until the stage's frame 96, rises to its placed height and
// bobs there while its hatch throws missiles.
#include <gtest/gtest.h>

#include <cmath>

#include "support/area_world.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int launcher_id = 149;       // kind 21 in the band from slot 480
constexpr int bubble_effect = 29;
constexpr double below_map = 50 * 16 + 192;
constexpr double lava = 300;            // a still surface
constexpr double surfaced = lava + 48;  // the surface + the rough radius

Enemy& spawn_launcher(double x, double height)
{
    return *spawn_enemy(launcher_id, 0, x, height, -1, -1, 0, 0, 0, 0, 0);
}

TEST_F(Area2World, LauncherWaitsUnderTheMapWithItsHatch)
{
    Enemy& e = spawn_launcher(224, 96);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.slot, 480);
    EXPECT_EQ(e.hp, 999);
    EXPECT_EQ(e.score_value, 2480);   // max(2, 31 x 4) x 2 x 10
    EXPECT_DOUBLE_EQ(e.y, below_map);
    EXPECT_DOUBLE_EQ(e.work_d0, below_map);
    EXPECT_DOUBLE_EQ(e.work_d2, 96);
    EXPECT_DOUBLE_EQ(e.vy, -1.6);
    EXPECT_EQ(e.phase, -2);
    EXPECT_EQ(e.hit_radius[0], 20);
    EXPECT_EQ(e.hit_x[0], -14);
    EXPECT_EQ(e.hit_x[1], 14);
    EXPECT_EQ(e.hit_y[1], -5);
    EXPECT_EQ(e.box_top, 32);
    EXPECT_EQ(effects_at(bubble_effect, 224, below_map), 1);
    EXPECT_EQ(e.part_count_1, 0);
    ASSERT_EQ(e.part_count_2, 1);
    EXPECT_EQ(part(e, 2, 0).kind, 21);
    EXPECT_EQ(part(e, 2, 0).frame, 0);
    EXPECT_EQ(live_parts_of(e), 1);
}

// Two more bubbles at its 24th frame, the surface at its 32nd; before the
// stage's frame 96 it neither rises nor bobs.
TEST_F(Area2World, LauncherSurfacesAtTheLiquidAndStaysStillUntilFrame96)
{
    still_surface(lava);
    Enemy& e = spawn_launcher(224, 96);
    update_enemy(e, 0);
    run_frames(e, 24);
    EXPECT_EQ(effects_at(bubble_effect, 212, below_map), 1);
    EXPECT_EQ(effects_at(bubble_effect, 236, below_map), 1);
    // each bubble effect: parameter 0, still, full size, in effect layer 2
    expect_still_in_layer_2(bubble_effect);
    run_frames(e, 7);
    EXPECT_EQ(e.phase, -2);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, -1);
    EXPECT_DOUBLE_EQ(e.y, surfaced);
    EXPECT_DOUBLE_EQ(e.work_d0, surfaced);
    run_frames(e, 100);
    EXPECT_DOUBLE_EQ(e.y, surfaced);

    frame_counter = 96;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, surfaced - 1.6);
    EXPECT_NEAR(e.y, surfaced - 1.6 + 16 * std::cos(2 * pi * 4 / 1024), 1e-9);
}

// 252 px at 1.6, then the last 32 px slowing to 0.1 a frame: it settles
// at its height within 300 frames and bobs 16 px about it.
TEST_F(Area2World, LauncherRisesToItsHeightAndBobs)
{
    still_surface(lava);
    frame_counter = 200;
    Enemy& e = spawn_launcher(224, 96);
    update_enemy(e, 0);
    run_frames(e, 300);
    EXPECT_EQ(e.phase, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, 96);
    EXPECT_DOUBLE_EQ(e.vy, 0);
    const YRange bob = y_range_over(e, 256);
    EXPECT_NEAR(bob.low, 80, 0.01);
    EXPECT_NEAR(bob.high, 112, 0.01);
}

// The hatch holds while its owner is still below its height, then throws
// area-3 homing missiles (kind 4) up from 36 px above itself.
TEST_F(Area2World, LauncherHatchThrowsMissilesOnlyOnceRisen)
{
    still_surface(lava);
    frame_counter = 200;
    Enemy& e = spawn_launcher(224, 96);
    update_enemy(e, 0);
    int missiles_while_rising = 0;
    while (e.phase < 0 && e.state_timer < 400) {
        update_enemy(e, 0);
        missiles_while_rising += live_heavy_of_kind(4);
    }
    ASSERT_EQ(e.phase, 0);
    EXPECT_EQ(missiles_while_rising, 0);
    const HeavyProjectile* first = nullptr;
    for (int i = 0; i < 200 && !first; ++i) {
        update_enemy(e, 0);
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0 && h.kind == 4) first = &h;
    }
    ASSERT_NE(first, nullptr);
    const EnemyPart& hatch = part(e, 2, 0);
    EXPECT_DOUBLE_EQ(first->x, hatch.x);
    EXPECT_DOUBLE_EQ(first->y, hatch.y - 36);
    EXPECT_GE(first->angle, 672);
    EXPECT_LE(first->angle, 864);
}

}  // namespace
