// Every heavy walker that jumps, leaping into a wall on its right: the
// heading takes the wall's own angle (768) and, being no floor (128-384),
// the rise starts again; only the extra area's twins also tilt their body
// to that angle, and with no room above the map's top for the new rise, it
// brakes. Rising into a ceiling, each meets it with the top of its own box.
// One row per area, so that no walker can quietly take the
// other's rule. The wall frame runs the body's member alone: the back
// foot sets the body's tilt again when the parts run after it.
#include <gtest/gtest.h>

#include <cstring>

#include "bosses/boss_members.h"
#include "bosses/common/walker_jump.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int walker_id = 64 + 31;
constexpr int floor_row = 10;          // solid from y 160
constexpr double spawn_x = 320, spawn_y = 152;
constexpr short untouched_tilt = 5;    // a body angle no wall gives

struct LeapRow {
    const char* name;
    short stage;
    int map_row;       // a twin's index, -1 for a mid-boss
    void (*member)(Enemy&);
    bool tilts_body;
    short box_top;     // the body box's reach above its centre
};

const LeapRow leap_rows[] = {
    {"Area1Midboss", 1, -1, update_midboss_k31_area1, false, 28},
    {"Area2Midboss", 5, -1, update_midboss_k31_area2, false, 32},
    {"Area2Twin", 8, 0, update_boss_k31_area2, false, 43},
    {"Area5Midboss", 17, -1, update_midboss_k31_area5, false, 32},
    {"ExtraAreaTwin", 29, 0, update_midboss_k31_area8, true, 43},
};

class WalkerLeap : public OppositionTest, public ::testing::WithParamInterface<LeapRow> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = GetParam().stage;
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        player.hit_offset_x = 0;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
};

// In mid-air, leaping right (heading 0, on its goal angle) toward a landing
// x far beyond, its box one pixel short of a wall: the speed steps from 2.0
// toward the cap by 0.075 and the move meets the wall at once; the speed is
// halved, then the rise starts again at 1.0, its top 16 px higher. Settled
// in its facing, it shows its plain picture.
TEST_P(WalkerLeap, MeetsAWallOnItsRight)
{
    const LeapRow& row = GetParam();
    Enemy* found = spawn_enemy(walker_id, 0, spawn_x, spawn_y, -1, row.map_row, 0, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& e = *found;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    int col = static_cast<int>(e.x + e.box_half_width) / 16 + 1;
    e.x = col * 16 - e.box_half_width - 1;
    e.y = 80;
    for (int r = 0; r < floor_row; ++r) tile_collision[r][col] = 1;
    e.phase = walker_leaping;
    e.airborne = 1;
    e.appear_phase = 0;
    e.heading = 0;
    e.direction = 1;
    e.target_x = e.x + 320;
    e.target_y = 32;
    e.work_d4 = 2.0;
    e.heading_copy = untouched_tilt;
    e.facing = e.facing_target = 255;   // settled facing its way: the air turn shows picture 0
    e.frame = 1;
    row.member(e);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.heading, 768);
    EXPECT_EQ(e.phase, walker_rising);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
    EXPECT_DOUBLE_EQ(e.target_y, 16);
    EXPECT_EQ(e.heading_copy, row.tilts_body ? 768 : untouched_tilt);
}

// The new rise's top is 16 px above the old one; with no room for it above
// the map's top (a top above y 0) the walker brakes instead: a top of 16
// becomes 0 and the rise goes on, one of 15 becomes -1 and it brakes, its
// heading and speed those of the rise it did not take.
TEST_P(WalkerLeap, MeetsAWallWithNoRoomAboveAndBrakes)
{
    const LeapRow& row = GetParam();
    struct Top {
        double before, after;
        WalkerPhase phase;
    };
    const Top tops[] = {{16, 0, walker_rising}, {15, -1, walker_braking}};
    for (const Top& t : tops) {
        SCOPED_TRACE(t.before);
        Enemy* found = spawn_enemy(walker_id, 0, spawn_x, spawn_y, -1, row.map_row, 0, 0, 0, 0, 0);
        ASSERT_NE(found, nullptr);
        Enemy& e = *found;
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        int col = static_cast<int>(e.x + e.box_half_width) / 16 + 1;
        e.x = col * 16 - e.box_half_width - 1;
        e.y = 80;
        for (int r = 0; r < floor_row; ++r) tile_collision[r][col] = 1;
        e.phase = walker_leaping;
        e.airborne = 1;
        e.appear_phase = 0;
        e.heading = 0;
        e.direction = 1;
        e.target_x = e.x + 320;
        e.target_y = t.before;
        e.work_d4 = 2.0;
        e.facing = e.facing_target = 255;
        row.member(e);
        EXPECT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.target_y, t.after);
        EXPECT_EQ(e.phase, t.phase);
        EXPECT_EQ(e.heading, 768);
        EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
        for (int r = 0; r < floor_row; ++r) tile_collision[r][col] = 0;
        reset_enemy(e, true);
    }
}

// Rising straight up (heading 768) at 2.0, stepped to 2.0875 toward its rise
// speed, under a ceiling (tile row 2, open from y 48): the move is measured
// by the box's top, its own reach above the centre (each walker's own, and
// never the reach below, which is longer). Half a pixel short of the
// ceiling at the move's end, it rises on; half a pixel into it, the move is
// undone, and the ceiling's angle 0 becomes its heading and its tilt, the
// speed is halved, and the top of the rise is taken as reached: the leap
// starts at once at 1.0 toward its landing column on the right.
TEST_P(WalkerLeap, RisesUntilTheTopOfItsBoxMeetsACeiling)
{
    const LeapRow& row = GetParam();
    constexpr int ceiling_row = 2;
    constexpr double ceiling_y = (ceiling_row + 1) * 16;
    constexpr double speed = 2.0 + 0.0875;
    for (int c = 0; c < map_width; ++c) tile_collision[ceiling_row][c] = 1;
    for (double into : {-0.5, 0.5}) {
        SCOPED_TRACE(testing::Message() << "the box's top " << into << " px into the ceiling");
        Enemy* found = spawn_enemy(walker_id, 0, spawn_x, spawn_y, -1, row.map_row, 0, 0, 0, 0, 0);
        ASSERT_NE(found, nullptr);
        Enemy& e = *found;
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        double start_y = ceiling_y + row.box_top - into + speed;
        e.y = start_y;
        e.phase = walker_rising;
        e.airborne = 1;
        e.appear_phase = 0;
        e.heading = 768;
        e.heading_copy = untouched_tilt;
        e.target_x = e.x + 160;
        e.target_y = 16;
        e.work_d4 = 2.0;
        e.facing = e.facing_target = 255;
        row.member(e);
        EXPECT_EQ(e.state, enemy_live);
        if (into < 0) {
            EXPECT_NEAR(e.y, start_y - speed, 1e-9);
            EXPECT_EQ(e.phase, walker_rising);
            EXPECT_EQ(e.heading, 768);
            EXPECT_EQ(e.heading_copy, untouched_tilt);
            EXPECT_DOUBLE_EQ(e.work_d4, speed);
        } else {
            EXPECT_EQ(e.y, start_y);
            EXPECT_EQ(e.phase, walker_leaping);
            EXPECT_EQ(e.heading, 0);
            EXPECT_EQ(e.heading_copy, 0);
            EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
            EXPECT_EQ(e.direction, 1);
        }
        reset_enemy(e, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Walkers, WalkerLeap, ::testing::ValuesIn(leap_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
