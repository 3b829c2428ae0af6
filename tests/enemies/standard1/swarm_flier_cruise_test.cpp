// A swarm flier cruising near the robot (phase 1), one frame from its member:
// its heading turns toward its chase point by 8 a frame (40 at the map top
// or bottom, where it wants to stop) and its speed moves by 0.2 toward the
// wanted speed: the cruise cap less the more the heading still differs from
// the aim, (516 - |d|) x cap / 516; 0.8 within 32 px of the chase point; 0
// once its cruise length is out.
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

// With chase offsets -16 and -16 the chase point is 1.5 x 48 = 72 px right
// of the robot's aim point (224, 112) and 48 / 3 = 16 above it: (296, 96). The flier stands
// straight above it; a zero x distance counts as 0.0001, so the aim is 255.
constexpr double chase_x = 296, chase_y = 96;

struct CruiseRow {
    const char* name;
    double y;
    double heading;
    double cap;          // work_d2
    double speed;
    int cruise_left;     // the cruise length less the frames already cruised
    double heading_then;
    double speed_then;
};

const CruiseRow cruise_rows[] = {
    {"OnTheAimSpeedsUpByAStep", 20, 255, 1.5, 1.0, 100, 255, 1.2},
    {"OnTheAimReachesItsCap", 20, 255, 1.0, 1.1, 100, 255, 1.0},
    {"TurningLeftSlowsByTheFalloff", 20, 355, 2.0, 1.7, 100, 347, 424 * 2.0 / 516},
    {"TurningRightSlowsByTheFalloff", 20, 155, 2.0, 1.7, 100, 163, 424 * 2.0 / 516},
    {"Within32PxSlowsTo0Point8", chase_y - 31, 255, 2.0, 1.0, 100, 255, 0.8},
    {"At32PxKeepsItsCap", chase_y - 32, 255, 2.0, 1.9, 100, 255, 2.0},
    {"TheLastCruiseFrameKeepsItsCap", 20, 255, 2.0, 1.9, 1, 255, 2.0},
    {"PastItsCruiseItStops", 20, 255, 2.0, 1.9, 0, 255, 1.7},
    {"AtTheMapTopTurnsBy40AndStops", 0, 700, 2.0, 0.5, 100, 660, 0.3},
};

class SwarmFlierCruise : public StandardKindWorld, public ::testing::WithParamInterface<CruiseRow> {};

TEST_P(SwarmFlierCruise, TurnsAndSetsItsSpeedByTheRule)
{
    const CruiseRow& r = GetParam();
    Enemy& e = spawn_kind(12, chase_x, r.y, 9, -1, -1, 256);
    update_enemy_k12_std1(e);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_DOUBLE_EQ(aim_point_x(), 224);
    ASSERT_DOUBLE_EQ(aim_point_y(), 112);
    e.phase = 1;
    e.work_d0 = -16;
    e.work_d1 = -16;
    e.work_d2 = r.cap;
    e.work_d4 = r.speed;
    e.heading = r.heading;
    e.work_i0 = 50;
    e.spawn_value = static_cast<short>(50 - r.cruise_left);
    update_enemy_k12_std1(e);
    EXPECT_EQ(e.phase, 1);
    EXPECT_EQ(e.spawn_value, 51 - r.cruise_left);
    EXPECT_NEAR(e.heading, r.heading_then, 1e-9);
    EXPECT_NEAR(e.work_d4, r.speed_then, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Kind12, SwarmFlierCruise, ::testing::ValuesIn(cruise_rows),
                         [](const ::testing::TestParamInfo<CruiseRow>& i) { return std::string(i.param.name); });

}  // namespace
