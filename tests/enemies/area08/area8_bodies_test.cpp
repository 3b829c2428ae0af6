// Every extra-area kind as its first update sets it up.
#include <gtest/gtest.h>

#include <string>

#include "platform/kit_sys.h"
#include "support/enemy_body.h"
#include "area8_world.h"

namespace {

using enemy_body::Body;

struct BodyCase {
    const char* name;
    int id;
    Body body;
};

const BodyCase body_cases[] = {
    {"Spinner", 64 + 21, {360, 32, 96, 96, 1, {{20, 0, 0}}, {16, 16, 16}, 0, 1}},
    {"SmallCharger", 64 + 22, {120, 16, 80, 80, 1, {{10, 0, 0}}, {8, 8, 8}, 0, 1}},
    {"LargeCharger", 64 + 24, {240, 32, 96, 96, 1, {{16, 0, 0}}, {14, 14, 14}, 0, 1}},
    {"SinkingHatch", 128 + 23, {290, 48, 80, 80, 1, {{24, 0, 0}}, {32, 32, 32}}},
    {"RisingBody", 128 + 25, {290, 48, 80, 80, 3, {{11, -20, -7}, {11, 20, -7}, {24, 0, -5}}, {16, 32, 32}}},
    {"Gunship", 128 + 26, {1200, 64, 96, 96, 1, {{23, 8, -17}}, {16, 31, 35}, 2.4, 1}},
};

class Area8Body : public Area8World, public ::testing::WithParamInterface<BodyCase> {};

// In the air right of the robot, with no map cell.
TEST_P(Area8Body, SetsUpItsBodyOnItsFirstUpdate)
{
    const BodyCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    enemy_body::expect_body(e, c.body);
}

INSTANTIATE_TEST_SUITE_P(Area8, Area8Body, ::testing::ValuesIn(body_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The spinner's set-up clears its run: stopped frames, run and charge
// lengths, spin speed and phase, whatever the record held; it heads at the
// robot's side (left: 512) and looks level (facing 0); its spin direction
// is -1 on an even draw, else +1.
TEST_F(Area8World, SpinnerStartsAStillRunTowardTheRobot)
{
    struct Case {
        double x;
        double heading;
    };
    const Case cases[] = {{330, 512}, {120, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Enemy& e = *spawn_enemy(64 + 21, 0, c.x, 60, -1, -1, 0, 0, 0, 0, 0);
        e.spawn_value = 5;
        e.work_d0 = 5;
        e.work_d1 = 5;
        e.work_d2 = 5;
        e.phase = 5;
        sys_srand(1);   // the spin draw: 41, odd
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.heading, c.heading);
        EXPECT_EQ(e.facing, 0);
        EXPECT_EQ(e.spawn_value, 0);
        EXPECT_DOUBLE_EQ(e.work_d0, 0);
        EXPECT_DOUBLE_EQ(e.work_d1, 0);
        EXPECT_DOUBLE_EQ(e.work_d2, 0);
        EXPECT_EQ(e.work_i0, 1);
        EXPECT_EQ(e.phase, 0);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Set up, the sinking hatch waits 48 above the map and the rising body 192
// below it, both with their wobble and counts cleared, whatever the record
// held; each keeps its placed y as its home.
TEST_F(Area8World, ReturningObjectsWaitOutsideTheMap)
{
    struct Case {
        int id;
        double y, line_y, vy;
        short phase;
    };
    const double below = map_height * 16 + 192;
    const Case cases[] = {{128 + 23, -48, -48, 0.8, -1}, {128 + 25, below, below, -1.6, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Enemy& e = *spawn_enemy(c.id, 0, 200, 100, 12, 6, 0, 0, 0, 0, 0);
        e.work_d1 = 5;
        e.work_i0 = 5;
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.work_d2, 100);
        EXPECT_DOUBLE_EQ(e.y, c.y);
        EXPECT_DOUBLE_EQ(e.work_d0, c.line_y);
        EXPECT_DOUBLE_EQ(e.work_d1, 0);
        EXPECT_DOUBLE_EQ(e.vy, c.vy);
        EXPECT_EQ(e.phase, c.phase);
        EXPECT_EQ(e.score_value, 1360);   // max(2, 17 x 4) x 2 x 10
        if (c.id == 128 + 23) {
            EXPECT_EQ(e.work_i0, 0);
        }
        remove_enemy(e);
    }
}

}  // namespace
