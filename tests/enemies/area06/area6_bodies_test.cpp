// Every area-6 kind placed by the map as its first update sets it up.
#include <gtest/gtest.h>

#include <string>

#include "support/enemy_body.h"
#include "area6_world.h"

namespace {

using enemy_body::Body;

struct BodyCase {
    const char* name;
    int id;
    double x, y;
    int column, row;
    Body body;
};

// contact damage of class c: 11 c + 1; the leaper's speed 2.4 + 0.3 x difficulty 1
const BodyCase body_cases[] = {
    {"Spinner", 85, 330, 60, -1, -1, {480, 23, -1, -1, 1, {{23, 0, 0}}, {20, 20, 20}, 1.9, 1}},
    {"Bubble", 86, 330, 100, -1, -1, {8, 16, 616, 616, 1, {{8, 0, 0}}, {6, 6, 6}, 1.92, enemy_body::not_checked, -23}},
    {"BubbleDrone", 91, 330, 100, -1, -1, {56, 24, 624, 624, 1, {{8, 0, 0}}, {6, 6, 6}, 1.92, enemy_body::not_checked, -34}},
    {"Leaper", 89, 200, 100, 12, 6, {1920, 32, -1, -1, 1, {{8, 0, 0}}, {16, 16, 16}, 2.7, 1}},
    {"Riser", 154, 200, 100, 12, 6, {999, 48, 80, 80, 2, {{20, -10, -5}, {20, 10, -5}}, {16, 32, 32}}},
};

class Area6Body : public Area6World, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(Area6Body, SetsUpItsBodyOnItsFirstUpdate)
{
    const BodyCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, c.x, c.y, c.column, c.row, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_NE(e.state, enemy_free);
    enemy_body::expect_body(e, c.body);
}

INSTANTIATE_TEST_SUITE_P(Area6, Area6Body, ::testing::ValuesIn(body_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The spinner sets off level toward the robot's side (left: 512, right: 0)
// and looks straight (facing 0).
TEST_F(Area6World, SpinnerSetsOffTowardTheRobotsSide)
{
    struct Case {
        double x;
        double heading;
    };
    const Case cases[] = {{330, 512}, {120, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Enemy& e = *spawn_enemy(85, 0, c.x, 60, -1, -1, 0, 0, 0, 0, 0);
        e.spawn_value = 5;
        e.work_d3 = 5;
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.heading, c.heading);
        EXPECT_EQ(e.facing, 0);
        EXPECT_EQ(e.spawn_value, 0);
        EXPECT_DOUBLE_EQ(e.work_d3, 0);
        EXPECT_EQ(e.frame, 0);
        remove_enemy(e);
    }
}

}  // namespace
