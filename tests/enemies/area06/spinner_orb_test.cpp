// Area 6's spinner (kind 21) and the orbs (kind 23) its launchers hold and
// release.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/score.h"
#include "area6_world.h"

namespace {

constexpr int spinner_id = 85;   // kind 21 in the band of slots 160-479
constexpr int orb_id = 215;      // kind 23 in the band of slots 800-959

class SpinnerWorld : public Area6World {
protected:
    static Enemy& spawn_spinner(uint8_t placed = 0)
    {
        Enemy& e = *spawn_enemy(spinner_id, 0, 100, 60, 6, 3, 0, placed, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
    static EnemyPart& list2(const Enemy& e, int i) { return enemy_part_table[e.part_list_2[static_cast<size_t>(i)]]; }
    // An orb of launcher i, 16 px out along its angle, as the launcher makes it.
    static Enemy& spawn_orb(Enemy& spinner, int i)
    {
        double a = list2(spinner, i).base_angle;
        double x = spinner.x + 16 * std::cos(a * 2 * M_PI / 1024);
        double y = spinner.y + 16 * std::sin(a * 2 * M_PI / 1024);
        Enemy& orb = *spawn_enemy(orb_id, 0, x, y, -1, -1, static_cast<short>(i), 0, 0, 0, 0);
        orb.parent = &spinner;
        update_enemy(orb, 0);
        return orb;
    }
};

// Score max(2, 21 x 4) x 2 x 10 = 1680; four launchers made at (16, 0),
// (0, 16), (-16, 0), (0, -16), the core (parameter 8) at index 4.
// The parts run in that first frame. A launcher sits on the unturned spinner
// at (100, 60) plus its offset, then bobs by radius 1 at angle 0 + 512 + 256
// = 768: x + 1.5 cos 768 = x, y + 1 - 2 |sin 768| = y - 1. It then points
// from the spinner to itself, atan truncated toward 0 (dx 0 counts as 0.0001):
//   (16, -1):  trunc(-10.18) + 1024 = 1014    (0, 15):  trunc(255.99) = 255
//   (-16, -1): trunc(10.18) + 512 = 522       (0, -17): trunc(-255.99) + 1024 = 769
// The core steps its picture at age 0: 8 becomes 9.
TEST_F(SpinnerWorld, SpinnerStartsWithFourLaunchersAndItsCore)
{
    Enemy& e = spawn_spinner();
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 480);
    EXPECT_EQ(e.score_value, 1680);
    EXPECT_EQ(e.hit_radius[0], 23);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.9);
    EXPECT_EQ(e.facing, 0);
    EXPECT_TRUE(e.work_i1 == 1 || e.work_i1 == -1);
    EXPECT_EQ(std::fmod(e.work_d0, 12), 0);
    EXPECT_LE(std::abs(e.work_d0), 24);
    EXPECT_EQ(std::fmod(e.work_d1, 6), 0);
    EXPECT_LE(std::abs(e.work_d1), 12);
    EXPECT_DOUBLE_EQ(e.work_d2, (e.slot % 5 - 2) * 0.5 + 1.9);
    ASSERT_EQ(e.part_count_2, 5);
    struct Launcher {
        double offset_x, offset_y, x, y, base_angle;
    };
    const Launcher at[4] = {
        {16, 0, 116, 59, 1014}, {0, 16, 100, 75, 255}, {-16, 0, 84, 59, 522}, {0, -16, 100, 43, 769}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list2(e, i).kind, 21) << i;
        EXPECT_EQ(list2(e, i).frame, 0) << i;
        EXPECT_DOUBLE_EQ(list2(e, i).offset_x, at[i].offset_x) << i;
        EXPECT_DOUBLE_EQ(list2(e, i).offset_y, at[i].offset_y) << i;
        EXPECT_NEAR(list2(e, i).x, at[i].x, 1e-9) << i;
        EXPECT_NEAR(list2(e, i).y, at[i].y, 1e-9) << i;
        EXPECT_DOUBLE_EQ(list2(e, i).base_angle, at[i].base_angle) << i;
    }
    EXPECT_EQ(list2(e, 4).kind, 21);
    EXPECT_EQ(list2(e, 4).frame, 9);
}

// The core's spin grows by 0.2 a frame in the spin direction; the body's
// angle is the core's, truncated, plus 5.
TEST_F(SpinnerWorld, SpinnerCoreSpinsUpInItsDirection)
{
    Enemy& e = spawn_spinner();
    e.work_i1 = 1;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(list2(e, 4).work_d[1], 0.2);
    EXPECT_DOUBLE_EQ(list2(e, 4).work_d[0], 0.2);
    EXPECT_EQ(e.angle, 5);
    update_enemy(e, 0);
    EXPECT_NEAR(list2(e, 4).work_d[0], 0.6, 1e-12);
    e.work_i1 = -1;
    update_enemy(e, 0);
    EXPECT_NEAR(list2(e, 4).work_d[1], 0.2, 1e-12);
    update_enemy(e, 0);
    EXPECT_NEAR(list2(e, 4).work_d[1], 0.0, 1e-12);
    update_enemy(e, 0);
    EXPECT_NEAR(list2(e, 4).work_d[1], -0.2, 1e-12);
}

// With its first launcher firing the speed falls by cap/32 a frame to 0
// (at most 1.9 / (0.9 / 32), under 68 frames) and it stays put.
TEST_F(SpinnerWorld, SpinnerStopsWhileItsFirstLauncherFires)
{
    Enemy& e = spawn_spinner();
    list2(e, 0).phase = 1;
    run_frames(e, 68);
    EXPECT_DOUBLE_EQ(e.work_d4, 0);
    double x = e.x, y = e.y;
    run_frames(e, 10);
    EXPECT_DOUBLE_EQ(e.x, x);
    EXPECT_DOUBLE_EQ(e.y, y);
}

// Four map-placed spinners alive last frame keep a fifth from coming.
TEST_F(SpinnerWorld, SpinnerMapCountLimitIsFour)
{
    const int alive[] = {3, 4};
    const short state[] = {enemy_live, enemy_free};
    for (int k = 0; k < 2; ++k) {
        live_kind_counts[21].live_last = alive[k];
        Enemy& e = spawn_spinner(1);
        EXPECT_EQ(e.state, state[k]) << alive[k];
        e.state = enemy_free;
        live_kind_counts[21].live_last = 0;
    }
}

// Destroyed: the big explosion, one frame in state 4, then freed.
TEST_F(SpinnerWorld, SpinnerDiesOverTwoFrames)
{
    Enemy& e = spawn_spinner();
    int before = run.score;
    damage_enemy(e, 480);
    EXPECT_EQ(run.score - before, 1680);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_waiting);
    EXPECT_GT(live_in(effect_table, [](const Effect&) { return true; }), 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
}

// Held on launcher 1's angle (255 after the spinner's first frame, see above):
// radius 16 + 1.4 a frame from the spinner along it; past 56 (the 29th
// frame, 56.6) the radial speed eases by 0.14.
TEST_F(SpinnerWorld, OrbSpiralsOutWhileItsLauncherFires)
{
    Enemy& s = spawn_spinner();
    list2(s, 1).phase = 1;
    ASSERT_DOUBLE_EQ(list2(s, 1).base_angle, 255);
    Enemy& orb = spawn_orb(s, 1);
    ASSERT_EQ(orb.state, enemy_live);
    EXPECT_EQ(orb.hp, 160);
    EXPECT_EQ(orb.score_value, 960);
    EXPECT_EQ(orb.spawn_value, 1);
    EXPECT_EQ(orb.hit_radius[0], 8);
    EXPECT_EQ(orb.hit_x[0], 0);
    EXPECT_EQ(orb.hit_y[0], 0);
    EXPECT_EQ(orb.contact_damage, -damage_of_class(3));
    EXPECT_NEAR(orb.work_d0, 16, 1e-9);
    update_enemy(orb, 0);
    EXPECT_NEAR(orb.work_d0, 17.4, 1e-9);
    const double held = 255 * 2 * M_PI / 1024;
    EXPECT_NEAR(orb.x, s.x + 17.4 * std::cos(held), 1e-9);
    EXPECT_NEAR(orb.y, s.y + 17.4 * std::sin(held), 1e-9);
    EXPECT_EQ(orb.work_i0, 0);
    run_frames(orb, 28);
    EXPECT_NEAR(orb.work_d0, 56.6, 1e-9);
    EXPECT_NEAR(orb.work_d1, 1.26, 1e-9);
    EXPECT_EQ(orb.work_i0, 0);
}

// Let go when the launcher's fire flag drops or the spinner is destroyed:
// it takes the spinner's place as its centre, the launcher's angle (255 after
// the spinner's first frame), the core's spin, and heads for where the aim
// point is now.
TEST_F(SpinnerWorld, OrbIsReleasedWhenItsLauncherStopsOrTheSpinnerDies)
{
    for (bool stops : {true, false}) {
        Enemy& s = spawn_spinner();
        list2(s, 1).phase = 1;
        list2(s, 4).work_d[1] = 3.5;
        ASSERT_DOUBLE_EQ(list2(s, 1).base_angle, 255) << stops;
        Enemy& orb = spawn_orb(s, 1);
        run_frames(orb, 3);
        if (stops) list2(s, 1).phase = 0;
        else s.state = enemy_dying;
        update_enemy(orb, 0);
        EXPECT_EQ(orb.work_i0, 1) << stops;
        EXPECT_DOUBLE_EQ(orb.margin_x, 144) << stops;
        EXPECT_DOUBLE_EQ(orb.target_x, s.x) << stops;
        EXPECT_DOUBLE_EQ(orb.target_y, s.y) << stops;
        EXPECT_DOUBLE_EQ(orb.work_d2, 255) << stops;
        EXPECT_DOUBLE_EQ(orb.work_d3, 3.5) << stops;
        EXPECT_DOUBLE_EQ(orb.heading, angle_to_point(100, 60, aim_point_x(), aim_point_y())) << stops;
        // released, the orbit turns 3.5 a frame about the moving centre
        update_enemy(orb, 0);
        EXPECT_DOUBLE_EQ(orb.work_d2, 258.5) << stops;
        orb.state = enemy_free;
        s.state = enemy_free;
    }
}

TEST_F(SpinnerWorld, OrbWithoutASpinnerBursts)
{
    Enemy& s = spawn_spinner();
    list2(s, 1).phase = 1;
    Enemy& orb = spawn_orb(s, 1);
    orb.parent = nullptr;
    update_enemy(orb, 0);
    EXPECT_EQ(orb.state, enemy_dying);
    update_enemy(orb, 0);
    EXPECT_EQ(orb.state, enemy_free);
}

// A released orb whose next place is in a wall bursts.
TEST_F(SpinnerWorld, ReleasedOrbBurstsOnTerrain)
{
    Enemy& s = spawn_spinner();
    Enemy& orb = spawn_orb(s, 1);
    ASSERT_EQ(orb.work_i0, 0);
    update_enemy(orb, 0);   // launcher not firing: let go at once
    ASSERT_EQ(orb.work_i0, 1);
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 10; ++r) tile_collision[r][c] = 1;
    update_enemy(orb, 0);
    EXPECT_EQ(orb.state, enemy_dying);
}

// Blocks that break do not hold a released orb: its move breaks them and it
// goes on to its next place.
TEST_F(SpinnerWorld, ReleasedOrbBreaksThroughBlocksOnItsWay)
{
    Enemy& s = spawn_spinner();
    Enemy& orb = spawn_orb(s, 1);
    update_enemy(orb, 0);   // launcher not firing: let go at once
    ASSERT_EQ(orb.work_i0, 1);
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 10; ++r) {
            tile_collision[r][c] = 1;
            tile_durability[r][c] = 1;
            tile_hp[r][c] = 1;
        }
    double x = orb.x, y = orb.y;
    update_enemy(orb, 0);
    EXPECT_EQ(orb.state, enemy_live);
    EXPECT_TRUE(orb.x != x || orb.y != y);
    EXPECT_EQ(tile_collision[tile_index_of(orb.y)][tile_index_of(orb.x)], 0);
}

}  // namespace

namespace {

// The orb's set-up, whatever the record held: still (speed 0), its orbit
// radius its distance from the spinner, growing 1.4 a frame from orbit
// angle 0, held by its launcher, level, picture 0.
TEST_F(SpinnerWorld, OrbSetsUpHeldStillOnItsLaunchersLine)
{
    Enemy& spinner = spawn_spinner();
    Enemy& orb = *spawn_enemy(orb_id, 300, spinner.x + 16, spinner.y, -1, -1, 0, 0, 0, 0, 0);
    orb.parent = &spinner;
    orb.work_d4 = 5;
    orb.work_d2 = 5;
    orb.work_i0 = 5;
    orb.work_i1 = 5;
    update_enemy(orb, 0);
    ASSERT_EQ(orb.state, enemy_live);
    EXPECT_EQ(orb.hp, 160);
    EXPECT_EQ(orb.score_value, 960);   // 480 x (difficulty 1 + 1)
    EXPECT_EQ(orb.hit_radius[0], 8);
    EXPECT_EQ(orb.hit_x[0], 0);
    EXPECT_EQ(orb.hit_y[0], 0);
    EXPECT_LT(orb.hit_radius[1], 0);
    EXPECT_DOUBLE_EQ(orb.rough_radius, 16);
    EXPECT_DOUBLE_EQ(orb.margin_x, -1);
    EXPECT_DOUBLE_EQ(orb.margin_y, -1);
    EXPECT_EQ(orb.box_half_width, 6);
    EXPECT_EQ(orb.box_top, 6);
    EXPECT_EQ(orb.box_bottom, 6);
    EXPECT_DOUBLE_EQ(orb.work_d4, 0);
    EXPECT_EQ(orb.airborne, 1);
    EXPECT_EQ(orb.contact_damage, -34);
    EXPECT_DOUBLE_EQ(orb.work_d0, 16);
    EXPECT_DOUBLE_EQ(orb.work_d1, 1.4);
    EXPECT_DOUBLE_EQ(orb.work_d2, 0);
    EXPECT_EQ(orb.spawn_value, 0);
    EXPECT_EQ(orb.work_i0, 0);
    EXPECT_EQ(orb.work_i1, 0);
    EXPECT_EQ(orb.angle, 0);
    EXPECT_EQ(orb.frame, 0);
}

}  // namespace
