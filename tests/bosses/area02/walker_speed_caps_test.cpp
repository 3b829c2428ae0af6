// The heavy walkers' jump speeds one frame at a time, on a stand-in record
// run by each walker's member in open air: the rise speeds up by 0.0875 a
// frame to its cap (area-1 mid-boss 4.8, area-2 mid-boss 5.6, twins 4.4);
// the leap by 0.075 toward a cap of (516 - d) x L / 516, d the angle still
// to turn toward its landing side (L: 4.0, 4.8, 4; the extra area's twins
// as the area-2 twins). Standing, a twin wears
// thin ground.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/walker_jump.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

constexpr double start_x = 320, start_y = 200;

struct WalkerSpeedCase {
    const char* name;
    short stage;
    void (*member)(Enemy&);
    short phase;
    double heading;
    double speed;
    double to_speed;
};

double turning_cap(double leap) { return (516 - 320) * leap / 516; }

const WalkerSpeedCase walker_speed_cases[] = {
    {"TwinRising", 8, update_boss_k31_area2, walker_rising, 768, 1.0, 1.0875},
    {"TwinRisingJustShortOfTheCap", 8, update_boss_k31_area2, walker_rising, 768, 4.3, 4.3875},
    {"TwinRisingToTheCap", 8, update_boss_k31_area2, walker_rising, 768, 4.35, 4.4},
    {"TwinLeapingOnItsGoal", 8, update_boss_k31_area2, walker_leaping, 0, 1.0, 1.075},
    {"TwinLeapingToTheCap", 8, update_boss_k31_area2, walker_leaping, 0, 3.95, 4.0},
    {"TwinLeapingTurningCapped", 8, update_boss_k31_area2, walker_leaping, 700, turning_cap(4) + 0.05,
     turning_cap(4)},
    {"Area2MidbossRisingJustShortOfTheCap", 5, update_midboss_k31_area2, walker_rising, 768, 5.5, 5.5875},
    {"Area2MidbossRisingToTheCap", 5, update_midboss_k31_area2, walker_rising, 768, 5.55, 5.6},
    {"Area2MidbossLeapingToTheCap", 5, update_midboss_k31_area2, walker_leaping, 0, 4.75, 4.8},
    {"Area2MidbossLeapingTurningCapped", 5, update_midboss_k31_area2, walker_leaping, 700,
     turning_cap(4.8) + 0.05, turning_cap(4.8)},
    {"Area1MidbossRisingToTheCap", 1, update_midboss_k31_area1, walker_rising, 768, 4.75, 4.8},
    {"Area1MidbossLeapingToTheCap", 1, update_midboss_k31_area1, walker_leaping, 0, 3.95, 4.0},
    // the extra area's mid-boss twins jump as the area-2 twins do
    {"ExtraTwinRisingJustShortOfTheCap", 29, update_midboss_k31_area8, walker_rising, 768, 4.3, 4.3875},
    {"ExtraTwinRisingToTheCap", 29, update_midboss_k31_area8, walker_rising, 768, 4.35, 4.4},
    {"ExtraTwinLeapingToTheCap", 29, update_midboss_k31_area8, walker_leaping, 0, 3.95, 4.0},
    {"ExtraTwinLeapingTurningCapped", 29, update_midboss_k31_area8, walker_leaping, 700, turning_cap(4) + 0.05,
     turning_cap(4)},
};

class HeavyWalkerJumpSpeed : public OppositionTest, public ::testing::WithParamInterface<WalkerSpeedCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
};

TEST_P(HeavyWalkerJumpSpeed, SpeedsUpTowardItsCap)
{
    const WalkerSpeedCase& c = GetParam();
    stage_id = c.stage;
    Enemy& e = live_enemy(start_x, start_y, 7800);
    e.phase = c.phase;
    e.airborne = 1;
    e.appear_phase = 0;
    e.facing = 255;
    e.facing_target = 255;
    e.direction = 1;
    e.heading = c.heading;
    e.target_x = 1000;     // far to the right
    e.target_y = 100;      // well above
    e.work_d4 = c.speed;
    c.member(e);
    EXPECT_EQ(e.phase, c.phase);
    EXPECT_NEAR(e.work_d4, c.to_speed, 1e-12);
    if (c.phase == walker_rising) {
        EXPECT_NEAR(e.y, start_y + sin_table[768] * c.to_speed, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyWalkerJumpSpeed, ::testing::ValuesIn(walker_speed_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Standing, a twin treads on the row under its box: while no more than two
// of the tiles there are solid, the first breakable one from the left loses
// 32 hit points a frame (the scan for a pit ends at the tile it hurt); on
// firmer ground nothing is hurt.
struct TreadCase {
    const char* name;
    int solid;         // breakable tiles left under the box, from its middle column
    int hp_after[3];   // from the left
};

const TreadCase tread_cases[] = {
    {"OneTile", 1, {128 - 32}},
    {"TwoTiles", 2, {128 - 32, 128}},
    {"ThreeTiles", 3, {128, 128, 128}},
};

class TwinTread : public Twins, public ::testing::WithParamInterface<TreadCase> {};

TEST_P(TwinTread, WearsThinGroundUnderItsFeet)
{
    const TreadCase& c = GetParam();
    // the area-2 twins, then the extra area's mid-boss twins, which tread alike
    for (short stage : {8, 29}) {
        SCOPED_TRACE(stage);
        SetUp();
        stage_id = stage;
        bring_director();
        boss_script_state = 2;
        Enemy& e = bring_twin(0, 88);
        ASSERT_TRUE(land_all({&e}));
        run({&e}, 1);
        ASSERT_EQ(e.phase, 0);
        const int row = static_cast<int>(std::floor((e.y + 62 + 1) / 16));
        ASSERT_EQ(row, floor_row);
        const int first = static_cast<int>(std::floor((e.x - 32) / 16));
        const int last = static_cast<int>(std::floor((e.x + 32) / 16));
        const int middle = (first + last) / 2;
        for (int col = 0; col < map_width; ++col) {
            bool kept = col >= middle && col < middle + c.solid;
            tile_collision[row][col] = kept ? 1 : 0;
            tile_durability[row][col] = tile_hp[row][col] = kept ? 128 : 0;
        }
        run({&e}, 1);
        for (int col = middle; col < middle + c.solid; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(tile_hp[row][col], c.hp_after[col - middle]);
        }
        for (int col = middle; col < middle + c.solid; ++col) tile_durability[row][col] = tile_hp[row][col] = 0;
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TwinTread, ::testing::ValuesIn(tread_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// On the ground, idle, a mid-boss walks toward its target at up to its walk
// speed (area 1 2.0, area 2 2.4), its x speed moving by 0.25 a frame.
struct WalkSpeedCase {
    const char* name;
    short stage;
    void (*member)(Enemy&);
    double vx, to_vx;
};

const WalkSpeedCase walk_speed_cases[] = {
    {"Area1Accelerating", 1, update_midboss_k31_area1, 1.5, 1.75},
    {"Area1ToItsSpeed", 1, update_midboss_k31_area1, 1.9, 2.0},
    {"Area2Accelerating", 5, update_midboss_k31_area2, 2.0, 2.25},
    {"Area2ToItsSpeed", 5, update_midboss_k31_area2, 2.3, 2.4},
};

class MidbossWalkSpeed : public OppositionTest, public ::testing::WithParamInterface<WalkSpeedCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int col = 0; col < map_width; ++col) tile_collision[10][col] = 1;   // solid from y 160
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
};

TEST_P(MidbossWalkSpeed, WalksUpToItsSpeed)
{
    const WalkSpeedCase& c = GetParam();
    stage_id = c.stage;
    // the robot far to the right: the target 160 px short of it, held at x 416
    player.decoy_active = 1;
    player.decoy_x = 600;
    player.decoy_y = 100;
    Enemy& e = live_enemy(200, 160 - 47, 5500);
    e.box_half_width = 12;
    e.box_top = 32;
    e.box_bottom = 47;
    e.phase = walker_on_ground;
    e.airborne = 0;
    e.appear_phase = 0;
    e.facing = 255;
    e.facing_target = 255;
    e.counter = 0;
    e.vx = c.vx;
    c.member(e);
    EXPECT_EQ(e.direction, 1);
    EXPECT_NEAR(e.vx, c.to_vx, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, MidbossWalkSpeed, ::testing::ValuesIn(walk_speed_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
