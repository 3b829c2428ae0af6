// The bomber seeking the robot, one frame from its member: it steers for the
// point 96 px above the robot's aim point shifted down by its y offset (never
// above the map top), or for y -256 once it leaves; on its heading it wants
// its whole cap (2 here, a step of 0.0625).
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

struct CruiseRow {
    const char* name;
    double robot_y;
    double x, y;
    double offset_y;    // work_d1
    unsigned char leaving;
    double heading;     // on its aim
};

const CruiseRow cruise_rows[] = {
    // (224, 112 - 96 + 8 = 24) straight right of (100, 24)
    {"AimsAboveTheRobotByItsOffset", 112, 100, 24, 8, 0, 0},
    {"ANegativeOffsetRaisesThePoint", 112, 100, 8, -8, 0, 0},
    // 50 - 96 + 8 is above the map top: the point stays at y 0
    {"ThePointStaysInTheMap", 50, 100, 0, 8, 0, 0},
    // leaving: (224, -256) straight right of (100, -256)
    {"LeavingItClimbsToMinus256", 112, 100, -256, 8, 1, 0},
};

class BomberCruise : public StandardKindWorld, public ::testing::WithParamInterface<CruiseRow> {};

TEST_P(BomberCruise, WantsItsWholeCapOnItsAim)
{
    const CruiseRow& r = GetParam();
    Enemy& e = bomber_with_its_bomb_held();
    ASSERT_EQ(e.state, enemy_live);
    player.player_y = r.robot_y;
    e.x = r.x;
    e.y = r.y;
    e.work_d1 = r.offset_y;
    e.work_d2 = 2;
    e.heading = r.heading;
    e.work_d4 = 1.99;
    e.spawn_value = 0;
    e.frame = 0;
    e.state_timer = 1;
    e.leave_off_screen = r.leaving;
    update_enemy_k19_std1(e);
    player.player_y = 112;
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_NEAR(e.heading, r.heading, 1e-9);
    EXPECT_NEAR(e.work_d4, 2.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Kind19, BomberCruise, ::testing::ValuesIn(cruise_rows),
                         [](const ::testing::TestParamInfo<CruiseRow>& i) { return std::string(i.param.name); });

}  // namespace
