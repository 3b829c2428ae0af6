#include "core/settings/balance.h"
#include "core/stage/balance_scaling.h"
#include "core/settings/input.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "support/world_fixture.h"

using BalanceScalingTest = WorldTest;

TEST_F(BalanceScalingTest, StageNumbering)
{
    struct Case {
        short id;
        short area, stage;
    } cases[] = {{1, 1, 1}, {4, 1, 4}, {8, 2, 4}, {21, 6, 1}, {24, 6, 4}, {25, 7, 1},
                 {29, 8, 1}, {32, 8, 4}, {201, 201, 1}, {202, 201, 2}, {210, 201, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(area_of_stage(c.id), c.area) << c.id;
        EXPECT_EQ(stage_in_area(c.id), c.stage) << c.id;
    }
    stage_id = 13;
    EXPECT_EQ(area_of_stage(-1), 4);
}

TEST_F(BalanceScalingTest, RespawnDelayByAreaOnUltra)
{
    difficulty = 4;
    struct Case {
        short stage;
        short delay;
    } cases[] = {{1, 420}, {9, 350}, {21, 280}, {29, 210}, {5, 420}};
    for (const Case& c : cases) {
        stage_id = c.stage;
        EXPECT_EQ(default_respawn_delay(), c.delay) << c.stage;
    }
}

TEST_F(BalanceScalingTest, ScaledSpeedClassesAndCap)
{
    difficulty = 0;
    balance_table[0][3] = 1000;
    balance_table[0][5] = 2000;
    EXPECT_DOUBLE_EQ(scaled_speed(0, 2.0), 1000 * 2.0 * 0.0015);
    EXPECT_DOUBLE_EQ(scaled_speed(5, 2.0), 2000 * 2.0 * 0.0015);  // above 2 reads k5
    EXPECT_DOUBLE_EQ(scaled_speed(-3, 2.0), 1000 * 2.0 * 0.0015); // a negative class reads k3
    EXPECT_DOUBLE_EQ(scaled_speed(2, 100.0), 16.0);
    scripted_input = 1;  // scripted play uses the last row
    EXPECT_DOUBLE_EQ(scaled_speed(0, 2.0), default_balance_table[4][3] * 2.0 * 0.0015);
    scripted_input = 0;
}

// A balance row whose k2 is 0 would divide by zero: the value comes back
// unscaled, and any other k2 divides 1000 by it (4.8 x 1000 / 800 = 6).
TEST_F(BalanceScalingTest, UnscaleByBalanceLeavesTheValueWhenItsFactorIsZero)
{
    difficulty = 2;
    struct Case {
        int k2;
        double value, expected;
    } cases[] = {{0, 4.8, 4.8}, {0, -3.0, -3.0}, {800, 4.8, 6.0}, {0, 0.0, 0.0}};
    for (const Case& c : cases) {
        balance_table[2][2] = c.k2;
        EXPECT_DOUBLE_EQ(unscale_by_balance(c.value), c.expected) << c.k2 << " " << c.value;
    }
}

// The interval scaling worked out step by step from its rules on the
// default balance rows (k0-k2 per mille: 2500/2050/1600, 2000/1700/1400 twice,
// 1500/1350/1200, 1000 x 3): the index-0 remap from area 5 and the second
// set of stages, the area factor by difficulty (20 18 16 14 12 for 0-1, 15 14
// 13 12 11 from 2), the robots factor (8/6 for one, 7/6 for two), INSANE's
// 105/100 (9/10 in area 8 and the tutorial), and the floor of 4.
TEST_F(BalanceScalingTest, ScaledIntervalFollowsItsStepsInOrder)
{
    struct Case {
        int base;
        short index;
        short stage;
        int difficulty;
        short robots;
        short scripted;
        int want;
    } cases[] = {
    {600, 0, 1, 0, 3, 0, 3000},
    {600, 0, 1, 1, 3, 0, 2400},
    {600, 0, 1, 2, 3, 0, 1800},
    {600, 1, 5, 1, 3, 0, 1836},
    {600, 2, 9, 2, 3, 0, 1092},
    {600, 0, 13, 1, 3, 0, 1680},
    {600, 0, 16, 2, 3, 0, 1440},
    {600, 0, 17, 1, 3, 0, 1224},
    {600, 0, 17, 2, 3, 0, 1122},
    {600, 0, 21, 1, 3, 0, 1020},
    {600, 0, 25, 3, 3, 0, 850},
    {600, 0, 29, 3, 3, 0, 729},
    {600, 0, 201, 3, 3, 0, 729},
    {600, 0, 205, 4, 3, 0, 600},
    {600, 1, 21, 1, 2, 0, 1190},
    {600, 1, 21, 1, 1, 0, 1360},
    {600, 1, 21, 1, 0, 0, 1360},
    {600, 2, 25, 3, 2, 0, 882},
    {0, 0, 1, 0, 3, 0, 0},
    {1, 0, 25, 1, 3, 0, 4},
    {2, 2, 25, 4, 3, 0, 4},
    {3, 0, 21, 0, 3, 0, 6},
    {4, 2, 25, 4, 3, 0, 4},
    {5, 2, 25, 4, 3, 0, 5},
    {600, 0, 17, 1, 3, 1, 720},
    {600, 0, 1, 0, 3, 1, 1200},
    {600, 0, 24, 3, 1, 0, 1134},
    {600, 0, 32, 3, 2, 0, 850},
    // an index outside the group of three reads its nearest end
    {600, 3, 9, 2, 3, 0, 1092},
    {600, -1, 1, 0, 3, 0, 3000},
    };
    for (const Case& c : cases) {
        stage_id = c.stage;
        difficulty = c.difficulty;
        run.robots_remaining = c.robots;
        scripted_input = c.scripted;
        EXPECT_EQ(scaled_interval(c.base, c.index), c.want)
            << "base " << c.base << " index " << c.index << " stage " << c.stage << " difficulty " << c.difficulty
            << " robots " << c.robots << " scripted " << c.scripted;
    }
    scripted_input = 0;
}

// The first delay: the halved reduction for a flagged map cell (parameter
// 1000 or more) or, outside the first stage of areas 1-6, for every n-th
// slot; otherwise the full reduction (k6-k8: 20, 40, 60 percent), the area
// factor 15-11 for areas 1-5, and the robots and INSANE factors.
TEST_F(BalanceScalingTest, ScaledFirstDelayFollowsItsSteps)
{
    struct Case {
        int delay;
        short index;
        short n;
        short slot;
        short flagged;
        short stage;
        int difficulty;
        short robots;
        short scripted;
        int want;
    } cases[] = {
    {300, 0, 0, 10, 0, 1, 1, 3, 0, 360},
    {300, 0, 0, 10, 1, 1, 1, 3, 0, 270},
    {300, 0, 4, 8, 0, 1, 1, 3, 0, 360},
    {300, 0, 4, 8, 0, 2, 1, 3, 0, 270},
    {300, 0, 4, 9, 0, 2, 1, 3, 0, 360},
    {300, 0, 1, 9, 0, 2, 1, 3, 0, 270},
    {300, 1, 3, 9, 0, 6, 2, 3, 0, 240},
    {300, 2, 0, 9, 0, 17, 2, 3, 0, 132},
    {300, 2, 0, 9, 0, 21, 2, 3, 0, 120},
    {300, 2, 0, 9, 0, 25, 3, 3, 0, 126},
    {300, 2, 0, 9, 0, 29, 3, 3, 0, 108},
    {300, 1, 0, 9, 0, 5, 0, 2, 0, 294},
    {300, 1, 0, 9, 0, 5, 0, 1, 0, 336},
    {300, 0, 0, 9, 0, 13, 4, 3, 0, 288},
    {300, 1, 2, 4, 0, 22, 1, 3, 0, 240},
    {300, 1, 2, 4, 0, 21, 1, 3, 0, 180},
    {300, 2, 0, 9, 0, 201, 3, 1, 0, 144},
    {300, 0, 0, 9, 0, 1, 1, 3, 1, 360},
    // an index outside the group of three reads its nearest end
    {300, 5, 0, 9, 0, 17, 2, 3, 0, 132},
    {300, -2, 0, 10, 0, 1, 1, 3, 0, 360},
    };
    for (const Case& c : cases) {
        stage_id = c.stage;
        difficulty = c.difficulty;
        run.robots_remaining = c.robots;
        scripted_input = c.scripted;
        Enemy e;
        e.slot = c.slot;
        e.cell_column = 5;
        e.cell_row = 7;
        map_spawn_param[7][5] = static_cast<short>(c.flagged ? 1000 : 999);
        EXPECT_EQ(scaled_first_delay(e, c.delay, c.index, c.n), c.want)
            << "delay " << c.delay << " index " << c.index << " n " << c.n << " slot " << c.slot << " flagged "
            << c.flagged << " stage " << c.stage << " difficulty " << c.difficulty << " robots " << c.robots;
    }
    map_spawn_param[7][5] = 0;
    scripted_input = 0;
}

TEST_F(BalanceScalingTest, RespawnDelayByAreaAndDifficulty)
{
    struct Case {
        short stage;
        int difficulty;
        short delay;
    } cases[] = {{1, 0, 660}, {13, 3, 480}, {9, 0, 550}, {12, 3, 400}, {21, 0, 440},
                 {24, 3, 320}, {29, 0, 330}, {32, 3, 240}, {25, 1, 600}, {201, 2, 540}};
    for (const Case& c : cases) {
        stage_id = c.stage;
        difficulty = c.difficulty;
        EXPECT_EQ(default_respawn_delay(), c.delay) << c.stage << " " << c.difficulty;
    }
}
