// The area-4 mid-boss's drone frame by frame: its pair of kind-18 shots
// from 11 px ahead of it (x + 11 facing 0, x - 11 otherwise) at 1.8, at its
// heading -256 and +256; its picture stepping every fourth frame through
// 0-7; and where it leaves the view (screen x beyond -88 or 448 + 88).
#include <gtest/gtest.h>

#include <vector>

#include "bosses/boss_members.h"
#include "core/effects/effect.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/screen_shake.h"
#include "tests/bosses/area04/area4_midboss_fixture.h"
#include "tests/bosses/common/blast_watch.h"
#include "support/runtime_rand.h"

namespace {

class AreaFourDroneRules : public AreaFourMidboss {
protected:
    static Enemy& bring_drone(short facing)
    {
        Enemy* made = spawn_enemy(drone_spawn_id, 0, boss_x() - 200, 60, -1, facing, 5, 0, 0, 150, 0);
        EXPECT_NE(made, nullptr);
        run_record(*made, true);
        EXPECT_EQ(made->state, enemy_live);
        return *made;
    }
};

TEST_F(AreaFourDroneRules, ItFiresItsPairFromJustAheadOfIt)
{
    struct Row {
        short facing;
        double muzzle;
        short angles[2];
    };
    const Row rows[] = {{0, 11, {256, 768}}, {255, -11, {768, 256}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.facing);
        start_sky(2);
        Enemy& d = bring_drone(r.facing);
        EXPECT_EQ(d.airborne, 1);
        EXPECT_EQ(d.work_i0, (8 - 2) * 2) << "the fire interval";
        std::vector<bool> seen(enemy_bullet_capacity, false);
        new_shots(seen);
        d.counter = d.work_i0 - 1;
        run_record(d, true);
        EXPECT_TRUE(new_shots(seen).empty()) << "a frame early";
        const double x = d.x, y = d.y;
        run_record(d, true);
        std::vector<Shot> shots = new_shots(seen);
        ASSERT_EQ(shots.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shots[i].kind, 18);
            EXPECT_EQ(shots[i].view_margin, 64);
            EXPECT_EQ(shots[i].spawn_value, 0);
            EXPECT_EQ(shots[i].x, x + r.muzzle);
            EXPECT_EQ(shots[i].y, y);
            EXPECT_EQ(shots[i].spawn_speed, 1.8);
            EXPECT_EQ(shots[i].angle, r.angles[i]);
        }
        EXPECT_EQ(d.counter, 1) << "0, then counted";
    }
}

TEST_F(AreaFourDroneRules, ItsPictureStepsEveryFourthFrame)
{
    start_sky(2);
    Enemy& d = bring_drone(0);
    struct Row {
        int timer;
        short frame, frame_after;
    };
    const Row rows[] = {{4, 2, 3}, {5, 2, 2}, {7, 6, 6}, {8, 7, 0}, {0, 0, 1}, {12, 6, 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        d.state_timer = r.timer;
        d.frame = r.frame;
        d.counter = 1;
        run_record(d, true);
        EXPECT_EQ(d.frame, r.frame_after);
    }
}

TEST_F(AreaFourDroneRules, ItIsFreedBeyondEightyEightPixelsOutsideTheView)
{
    struct Row {
        double screen_x;
        short state_after;
    };
    const Row rows[] = {{-88, enemy_live}, {-89, enemy_free}, {536, enemy_live}, {537, enemy_free}, {200, enemy_live}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.screen_x);
        start_sky(2);
        Enemy& d = bring_drone(0);
        screen_shake.offset_x = 0;
        // standing still: no speed to gain
        d.work_d0 = d.work_d1 = d.work_d4 = 0;
        d.counter = 1;
        d.x = r.screen_x - scroll_x;
        run_record(d, true);
        EXPECT_EQ(d.x, r.screen_x - scroll_x);
        EXPECT_EQ(d.state, r.state_after);
    }
}

// Destroyed, the drone leaves a kind-1 spark on the back layer (0), standing
// still at its own size, its picture angle the frame's first draw (rand() %
// 1024), and a medium blast with fragments and debris on layer 1; then it
// is freed. The seeds give draws well past 1024, angles on either side of 512.
TEST_F(AreaFourDroneRules, DestroyedItLeavesASparkAndAMediumBlast)
{
    const SeedRow seeds[] = {{"Seed12345", 12345}, {"Seed99999", 99999}, {"Seed3000000000", 3000000000u}};
    for (const SeedRow& r : seeds) {
        SCOPED_TRACE(r.name);
        start_sky(2);
        Enemy& d = bring_drone(0);
        d.x = boss_x() - 150;
        d.y = 70;
        d.state = enemy_dying;
        RuntimeRand expected{r.seed};
        const short angle = static_cast<short>(expected.next() % 1024);
        BlastWatch watch;
        sys_set_rand_state(r.seed);
        update_midboss_k32_area4(d);
        EXPECT_EQ(d.state, enemy_free);
        int sparks = 0;
        for (int s = effect_layer_start[0]; s < effect_layer_end[0]; ++s) {
            const Effect& f = effect_table[s];
            if (f.state == 0) continue;
            ++sparks;
            EXPECT_EQ(f.kind, 1);
            EXPECT_EQ(f.picture_angle, angle);
            EXPECT_EQ(f.x, boss_x() - 150);
            EXPECT_EQ(f.y, 70);
            EXPECT_EQ(f.speed, 0);
            EXPECT_EQ(f.scale, 1.0);
        }
        EXPECT_EQ(sparks, 1);
        const BlastSeen seen = watch.seen();
        EXPECT_EQ(seen.particles[1], medium_full_blast.particles);
        ASSERT_EQ(seen.cores[1].size(), 1u);
        EXPECT_EQ(seen.cores[1][0], medium_full_blast.core_kind);
        EXPECT_EQ(seen.debris_params.size(), static_cast<size_t>(medium_full_blast.debris));
        for (int p : seen.debris_params) EXPECT_EQ(p % 10, 1) << "debris of layer 1";
        for (int l = 2; l < effect_layer_count; ++l) EXPECT_EQ(seen.particles[l], 0) << l;
    }
}

// The drone counts only frames in a row that a wall holds it where it was
// (its third destroys it); a free frame starts the count again at 0. A
// ceiling met exactly at its box's top holds it as a wall does (the contact
// reports angle 0, a ceiling hit).
TEST_F(AreaFourDroneRules, AFreeFrameStartsItsStuckCountAgain)
{
    enum Terrain { open, wall, ceiling };
    struct Row {
        Terrain terrain;
        int count, count_after;
        short state_after;
    };
    const Row rows[] = {{open, 2, 0, enemy_live},      {wall, 0, 1, enemy_live},    {wall, 1, 2, enemy_live},
                        {wall, 2, 3, enemy_dying},     {ceiling, 0, 1, enemy_live}, {ceiling, 2, 3, enemy_dying}};
    const double drone_y = 60;   // its box's top, 12 px up, lies on row 3's top edge
    const int ceiling_row = 2;
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "terrain " << r.terrain << " count " << r.count);
        start_sky(2);
        const int column = static_cast<int>((boss_x() - 200) / 16);
        auto set_terrain = [&](short word) {
            for (int row = 0; row < map_height; ++row) {
                tile_collision[row][column] = r.terrain == wall ? word : 0;
                tile_durability[row][column] = tile_hp[row][column] = 0;
            }
            for (int col = column - 4; col <= column + 8; ++col) {
                if (r.terrain == ceiling) tile_collision[ceiling_row][col] = word;
                tile_durability[ceiling_row][col] = tile_hp[ceiling_row][col] = 0;
            }
        };
        set_terrain(0x3FF);
        // facing 0 it flies left; its box (12 px either side) touches the column
        Enemy* made = spawn_enemy(drone_spawn_id, 0, (column + 1) * 16 + 12, drone_y, -1, 0, 5, 0, 0, 150, 0);
        ASSERT_NE(made, nullptr);
        Enemy& d = *made;
        run_record(d, true);
        ASSERT_EQ(d.state, enemy_live);
        d.work_d4 = 1;
        d.work_i2 = r.count;
        const double x = d.x;
        run_record(d, true);
        EXPECT_EQ(d.x == x, r.terrain != open);
        EXPECT_EQ(d.y, drone_y);
        EXPECT_EQ(d.state, r.state_after);
        if (r.state_after == enemy_live) {
            EXPECT_EQ(d.work_i2, r.count_after);
        }
        set_terrain(0);
    }
}

}  // namespace
