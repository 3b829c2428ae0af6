// A twin's jump speeds one frame at a time, on a stand-in record run by the
// twin member in open air: the rise speeds up by 0.0875 a frame to 4.4;
// the leap by 0.075 toward a cap of (516 - d) x 4 / 516, d the angle still
// to turn toward its landing side. Standing, it wears thin ground.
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
#include "twin_boss_fixture.h"

namespace {

constexpr double start_x = 320, start_y = 200;

struct TwinSpeedCase {
    const char* name;
    short phase;
    double heading;
    double speed;
    double to_speed;
};

const double turning_cap = (516 - 320) * 4.0 / 516;

const TwinSpeedCase twin_speed_cases[] = {
    {"Rising", walker_rising, 768, 1.0, 1.0875},
    {"RisingJustShortOfTheCap", walker_rising, 768, 4.3, 4.3875},
    {"RisingToTheCap", walker_rising, 768, 4.35, 4.4},
    {"LeapingOnItsGoal", walker_leaping, 0, 1.0, 1.075},
    {"LeapingToTheCap", walker_leaping, 0, 3.95, 4.0},
    {"LeapingTurningCapped", walker_leaping, 700, turning_cap + 0.05, turning_cap},
};

class TwinJumpSpeed : public OppositionTest, public ::testing::WithParamInterface<TwinSpeedCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 8;
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
};

TEST_P(TwinJumpSpeed, SpeedsUpTowardItsCap)
{
    const TwinSpeedCase& c = GetParam();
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
    update_boss_k31_area2(e);
    EXPECT_EQ(e.phase, c.phase);
    EXPECT_NEAR(e.work_d4, c.to_speed, 1e-12);
    if (c.phase == walker_rising) {
        EXPECT_NEAR(e.y, start_y + sin_table[768] * c.to_speed, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TwinJumpSpeed, ::testing::ValuesIn(twin_speed_cases),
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
    bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(0, 88);
    ASSERT_TRUE(land_all({&e}));
    run_quiet({&e}, 1);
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
    run_quiet({&e}, 1);
    for (int col = middle; col < middle + c.solid; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(tile_hp[row][col], c.hp_after[col - middle]);
    }
    for (int col = middle; col < middle + c.solid; ++col) tile_durability[row][col] = tile_hp[row][col] = 0;
}

INSTANTIATE_TEST_SUITE_P(Table, TwinTread, ::testing::ValuesIn(tread_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
