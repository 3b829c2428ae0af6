// The flyers set off toward the robot's side: the gun drones and the area
// flyer face the robot (the equal x counts as right of them) and head along
// their facing, 0 (right) or 512 (left); the bomber heads right only while
// the robot's aim point lies right of it.
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

struct HeadingRow {
    const char* name;
    int kind;
    void (*member)(Enemy&);
    double x;
    double heading;
};

const HeadingRow heading_rows[] = {
    {"Kind7Left", 7, update_enemy_k07_std1, 100, 0},      {"Kind7Right", 7, update_enemy_k07_std1, 300, 512},
    {"Kind7Level", 7, update_enemy_k07_std1, 224, 0},     {"Kind13Left", 13, update_enemy_k13_std1, 100, 0},
    {"Kind13Right", 13, update_enemy_k13_std1, 300, 512}, {"Kind13Level", 13, update_enemy_k13_std1, 224, 0},
    {"Kind17Left", 17, update_enemy_k17_std1, 100, 0},    {"Kind17Right", 17, update_enemy_k17_std1, 300, 512},
    {"Kind19Left", 19, update_enemy_k19_std1, 100, 0},    {"Kind19Right", 19, update_enemy_k19_std1, 300, 512},
    {"Kind19Level", 19, update_enemy_k19_std1, 224, 512}, {"Kind22Left", 22, update_enemy_k22_area1, 100, 0},
    {"Kind22Right", 22, update_enemy_k22_area1, 300, 512},
};

class FlyerStartHeading : public StandardKindWorld, public ::testing::WithParamInterface<HeadingRow> {};

TEST_P(FlyerStartHeading, SetsOffTowardTheRobotsSide)
{
    const HeadingRow& r = GetParam();
    Enemy& e = spawn_kind(r.kind, r.x, 20);
    for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) r.member(e);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.heading, r.heading);
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerStartHeading, ::testing::ValuesIn(heading_rows),
                         [](const ::testing::TestParamInfo<HeadingRow>& i) { return std::string(i.param.name); });

}  // namespace
