#include "core/settings/balance.h"
#include "core/stage/balance_scaling.h"
#include "core/settings/input.h"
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
