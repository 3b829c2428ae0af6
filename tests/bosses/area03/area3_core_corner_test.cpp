// The area-3 core's first goal is the map's top-left corner (16, 16), but
// its box reaches 32 px up and left of its centre, so there its top pokes
// above the map. Against a solid first column the leading probes then lie in
// row 0 by truncation toward zero while above its top edge: the circle move
// reads the wall as a floor (0), mirrors the leftward heading only up or
// down, and puts the core back. So every frame it bounces: speed halved to
// at least 0.8, stun 64 again, and the stun keeps the drift step from ever
// running, so the core never aims or charges again.
//
// Kept as the game has it. The fight still ends: the core stays hittable,
// its gun keeps firing and its releasers keep releasing (they stand still
// only while it charges), and the robot's shots bring it down there as
// anywhere else. A core that stops
// moving is odd, not a fault; the stage traces record this very hold.
#include <gtest/gtest.h>

#include <cstring>

#include "area3_core_fixture.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"

namespace {

enum : int { settling = 0, drifting = 1 };

class AreaThreeCoreInTheCorner : public AreaThreeCoreTest {
protected:
    void SetUp() override
    {
        AreaThreeCoreTest::SetUp();
        clear_terrain();
        // the first column solid from the map's top to its bottom, breakable
        // but hardened, as the area's maps have it
        for (int r = 0; r < map_height; ++r) {
            tile_collision[r][0] = edge_bits_all;
            tile_durability[r][0] = tile_hp[r][0] = durability_hardened;
        }
        stage_id = 12;
    }
    // Drifting left at full drift speed on a long leg, not stunned, its
    // leading probes 2 px short of the first column (x 48.5 - 32 = 16.5).
    static Enemy& core_drifting_left_at(double y)
    {
        Enemy& e = live_core(48.5, y);
        e.spawn_value = drifting;
        e.work_i0 = 0;
        e.work_d2 = 0;
        e.work_d3 = 1000;
        e.work_d4 = 2.4;
        e.phase = 0;
        e.heading = 512;
        return e;
    }
};

// With its centre at y 20 the top probes lie at y -12: row 0. Frame 1 comes
// in at 2.4 (halved to 1.2); frame 2 at 1.2, eased toward the stunned 0.6 by
// 2.4 x 0.0625 to 1.05 and halved to 0.525, so 0.8; from then on 0.8 eases to
// 0.65 and the bounce makes it 0.8 again. A move of 0.8 still carries the
// leading probes (16.5 - 0.8) into column 0.
TEST_F(AreaThreeCoreInTheCorner, HeldAboveTheMapsTopRenewsItsStunEveryFrame)
{
    Enemy& e = core_drifting_left_at(20);
    for (int frame = 1; frame <= 600; ++frame) {
        update_enemy(e, 0);
        SCOPED_TRACE(frame);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.x, 48.5);
        EXPECT_EQ(e.y, 20);
        EXPECT_EQ(e.heading, 512) << "mirrored about a floor, left stays left";
        EXPECT_EQ(e.work_d4, frame == 1 ? 1.2 : 0.8);
        EXPECT_EQ(e.phase, 64) << "the stun, lowered to 63 by the frame, renewed by its bounce";
        EXPECT_EQ(e.spawn_value, drifting) << "the drift step never runs again";
        EXPECT_EQ(e.work_i0, 0);
        EXPECT_EQ(e.work_d2, 1000 + 1) << "the leg ended by the first bounce";
    }
}

// 20 px lower the top probes lie at y 8, inside row 0: the same column is a
// side wall (768), the heading turns to 0 and the core flies off. Its stun
// runs out on frame 65 (64 lowered once a frame from frame 2), and on frame
// 66 the ended leg counts (1001 + its speed reach the leg's 1000): one leg
// done, back to settling.
TEST_F(AreaThreeCoreInTheCorner, InsideTheMapTheSameColumnIsASideWallAndTheDriftGoesOn)
{
    Enemy& e = core_drifting_left_at(40);
    update_enemy(e, 0);
    EXPECT_EQ(e.heading, 0);
    EXPECT_EQ(e.work_d4, 1.2);
    EXPECT_EQ(e.phase, 64);
    for (int frame = 2; frame <= 65; ++frame) update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.spawn_value, drifting);
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, settling);
    EXPECT_EQ(e.work_i0, 1);
    EXPECT_GT(e.x, 48.5 + 30) << "it left the wall";
}

// From its first update the core heads for (16, 16). It cannot get there:
// it is stopped where its next move would carry its leading probes past
// x 16 into column 0, with its centre at x 48 to 50.4 (a move is at most
// 2.4), its centre on the line from (300, 100) toward (16, 16), about y 26,
// so its top above the map. There it stays.
TEST_F(AreaThreeCoreInTheCorner, DriftsTowardItsFirstGoalAndStaysInTheCorner)
{
    Enemy& e = live_core(300, 100);
    for (int frame = 1; frame <= 300; ++frame) update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.work_d0, 16);
    EXPECT_EQ(e.work_d1, 16);
    EXPECT_GE(e.x, 48);
    EXPECT_LT(e.x, 50.4);
    EXPECT_GT(e.y, 16);
    EXPECT_LT(e.y, 32);
    double held_x = e.x, held_y = e.y;
    for (int frame = 301; frame <= 600; ++frame) {
        update_enemy(e, 0);
        SCOPED_TRACE(frame);
        EXPECT_EQ(e.x, held_x);
        EXPECT_EQ(e.y, held_y);
        EXPECT_EQ(e.phase, 64);
        EXPECT_EQ(e.spawn_value, drifting);
        EXPECT_EQ(e.work_i0, 0) << "not one of the three legs was finished";
    }
}

}  // namespace
