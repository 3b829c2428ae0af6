// The rising and sinking objects' shared steps, called straight.
#include <string>

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "enemies/shared/rising_objects.h"
#include "support/opposition_fixture.h"

namespace {

using RisingObjects = OppositionTest;

// Rising (base work_d0 toward placed height work_d2): the last 32 px at
// 1.6 x distance / 32 a frame, never below 0.1; at or past the height it
// stops there (phase 0).
TEST_F(RisingObjects, TheRiseSlowsOverItsLast32PixelsAndStopsAtTheHeight)
{
    struct Row {
        double base;
        double vy_then;
        short phase_then;
        double base_then;
    } const rows[] = {
        {200, -1.6, -1, 200},     // 100 px to go: left as it was
        {132, -1.6, -1, 132},     // 32 px: not yet slowing
        {116, -0.8, -1, 116},     // 16 px: half speed
        {101, -0.1, -1, 101},     // 1 px: 0.05, held at 0.1
        {101.5, -0.1, -1, 101.5}, // 1.5 px: 0.075
        {102, -0.1, -1, 102},     // 2 px: exactly 0.1
        {104, -0.2, -1, 104},     // 4 px: 0.2
        {100, 0, 0, 100},         // there
        {99, 0, 0, 100},          // past it
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.base);
        Enemy& e = live_enemy(300, r.base, 10);
        e.work_d0 = r.base;
        e.work_d2 = 100;
        e.vy = -1.6;
        e.phase = -1;
        rise_to_placed_height(e);
        EXPECT_DOUBLE_EQ(e.vy, r.vy_then);
        EXPECT_EQ(e.phase, r.phase_then);
        EXPECT_DOUBLE_EQ(e.work_d0, r.base_then);
        e.state = enemy_free;
    }
}

// Sinking from above, the same mirrored, from the given speed.
TEST_F(RisingObjects, TheSinkSlowsOverItsLast32PixelsAndStopsAtTheHeight)
{
    struct Row {
        double base;
        double vy_then;
        short phase_then;
        double base_then;
    } const rows[] = {
        {0, 2.4, -1, 0}, {68, 2.4, -1, 68}, {84, 1.2, -1, 84}, {99, 0.1, -1, 99}, {100, 0, 0, 100}, {101, 0, 0, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.base);
        Enemy& e = live_enemy(300, r.base, 10);
        e.work_d0 = r.base;
        e.work_d2 = 100;
        e.vy = 2.4;
        e.phase = -1;
        sink_to_placed_height(e, 2.4);
        EXPECT_DOUBLE_EQ(e.vy, r.vy_then);
        EXPECT_EQ(e.phase, r.phase_then);
        EXPECT_DOUBLE_EQ(e.work_d0, r.base_then);
        e.state = enemy_free;
    }
}

// The base moves by vy; the bob phase steps 4 a frame and the body sits
// 16 px times its cosine from the base.
TEST_F(RisingObjects, TheBodyBobsSixteenPixelsAboutItsBase)
{
    struct Row {
        double phase, phase_then;
        double offset;   // y less the base
    } const rows[] = {{0, 4, 16 * cos_table[4]}, {252, 256, 0}, {508, 512, -16}, {1022, 2, 16 * cos_table[2]}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.phase);
        Enemy& e = live_enemy(300, 0, 10);
        e.work_d0 = 100;
        e.vy = -1;
        e.work_d1 = r.phase;
        bob_about_base(e);
        EXPECT_DOUBLE_EQ(e.work_d0, 99);
        EXPECT_DOUBLE_EQ(e.work_d1, r.phase_then);
        EXPECT_NEAR(e.y, 99 + r.offset, 1e-9);
        e.state = enemy_free;
    }
}

// Sunk below the map (50 rows: y 800) by `below`, the placed y kept as its
// height, a fresh bob phase and a rise of 1.6 a frame.
TEST_F(RisingObjects, SinkingBelowTheMapKeepsThePlacedHeight)
{
    Enemy& e = live_enemy(300, 120, 10);
    e.work_d1 = 77;
    sink_below_map(e, 24);
    EXPECT_DOUBLE_EQ(e.work_d2, 120);
    EXPECT_DOUBLE_EQ(e.y, 824);
    EXPECT_DOUBLE_EQ(e.work_d0, 824);
    EXPECT_DOUBLE_EQ(e.work_d1, 0);
    EXPECT_DOUBLE_EQ(e.vy, -1.6);
}

TEST_F(RisingObjects, TheLiquidSurfaceIsTheLiquidLinesHeight)
{
    double y = -5;
    master_enemy_index = -1;
    EXPECT_FALSE(find_liquid_surface(&y));
    EXPECT_DOUBLE_EQ(y, -5);
    Enemy& line = live_enemy(0, 150, 10);
    master_enemy_index = line.slot;
    EXPECT_TRUE(find_liquid_surface(&y));
    EXPECT_DOUBLE_EQ(y, 150);
    master_enemy_index = -1;
}

}  // namespace
