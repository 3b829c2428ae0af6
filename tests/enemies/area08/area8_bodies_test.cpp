// Every extra-area kind as its first update sets it up.
#include <gtest/gtest.h>

#include <string>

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
