// A swarm drone hovering near the robot: its heading turns toward its chase
// point by 8 a frame (32 at the map top or bottom) and its speed moves by 0.2
// toward the wanted speed: the cruise speed less the more its heading still
// differs from the aim, (516 - |d|) x cruise / 516; 0.8 within 32 px of the
// chase point; 0 at the map top or bottom and once its hover time is out.
#include <gtest/gtest.h>

#include "core/settings/balance.h"
#include "enemies/enemy_members.h"
#include "support/area_world.h"

namespace {

class SwarmDroneHover : public AreaWorld {
protected:
    SwarmDroneHover() : AreaWorld(1) {}
};

// With chase offsets -16 and -16 the chase point is 1.5 x 48 = 72 px right
// of the robot's aim point (224, 136) and 48 / 3 = 16 above it: (296, 120). The drone stands straight
// above that point; a zero x distance counts as 0.0001, so the aim is 255.
constexpr double chase_x = 296, chase_y = 120;

struct HoverRow {
    const char* name;
    double y;          // the drone's; x is the chase point's
    double heading;    // before the frame
    double cruise;     // work_d2
    double speed;      // work_d4 before the frame
    int hover_left;    // hover time less the frames already hovered
    double heading_then;
    double speed_then;
};

const HoverRow hover_rows[] = {
    // heading on the aim: the wanted speed is the cruise speed
    {"OnTheAimSpeedsUpByAStep", 20, 255, 1.5, 1.0, 100, 255, 1.2},
    {"OnTheAimReachesItsCruise", 20, 255, 1.0, 1.1, 100, 255, 1.0},
    // 100 off: turned by 8 to 92 off, so (516 - 92) x 2 / 516
    {"TurningLeftSlowsByTheFalloff", 20, 355, 2.0, 1.7, 100, 347, 424 * 2.0 / 516},
    {"TurningRightSlowsByTheFalloff", 20, 155, 2.0, 1.7, 100, 163, 424 * 2.0 / 516},
    // within 32 px: 0.8; at exactly 32 the cruise speed still
    {"Within32PxSlowsTo0Point8", chase_y - 31, 255, 2.0, 1.0, 100, 255, 0.8},
    {"At32PxKeepsItsCruise", chase_y - 32, 255, 2.0, 1.9, 100, 255, 2.0},
    // the hover time: the frame that reaches it still cruises, the next stops
    {"TheLastHoverFrameCruises", 20, 255, 2.0, 1.9, 1, 255, 2.0},
    {"PastItsHoverTimeItStops", 20, 255, 2.0, 1.9, 0, 255, 1.7},
    // at the map top and rising: turned by 32 and the wanted speed 0
    {"AtTheMapTopTurnsBy32AndStops", 0, 700, 2.0, 0.5, 100, 668, 0.3},
};

class SwarmDroneHoverRows : public SwarmDroneHover, public ::testing::WithParamInterface<HoverRow> {};

TEST_P(SwarmDroneHoverRows, TurnsAndSetsItsSpeedByTheRule)
{
    const HoverRow& r = GetParam();
    Enemy& e = *spawn_enemy(94, 256, chase_x, r.y, -1, -1, 1, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_DOUBLE_EQ(aim_point_x(), 224);
    ASSERT_DOUBLE_EQ(aim_point_y(), 136);
    e.phase = 1;
    e.work_d0 = -16;
    e.work_d1 = -16;
    e.work_d2 = r.cruise;
    e.work_d4 = r.speed;
    e.heading = r.heading;
    e.work_i0 = 50;
    e.spawn_value = static_cast<short>(50 - r.hover_left);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 1);
    EXPECT_EQ(e.spawn_value, 51 - r.hover_left);
    EXPECT_NEAR(e.heading, r.heading_then, 1e-9);
    EXPECT_NEAR(e.work_d4, r.speed_then, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Kind30, SwarmDroneHoverRows, ::testing::ValuesIn(hover_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A drone is made facing right (255) when the robot's aim point lies right of
// it, else left (0), the equal x included.
TEST_F(SwarmDroneHover, ADroneIsMadeFacingTheRobotsSide)
{
    struct Row {
        double x;
        short facing;
    } const rows[] = {{100, 255}, {223, 255}, {224, 0}, {300, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        Enemy& e = *spawn_enemy(94, 256, r.x, 40, -1, -1, 1, 0, 0, 0, 0);
        update_enemy_k30(e);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.facing, r.facing);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Diving (phase 2) a drone wants 2.4 scaled by the speed factor of class 0:
// with a factor of 1000, 2.4 x 1000 x 0.0015 = 3.6; its speed moves by 0.2.
TEST_F(SwarmDroneHover, ADivingDroneWantsItsScaledDiveSpeed)
{
    for (auto& level : balance_table) level[3] = 1000;
    struct Row {
        double speed, speed_then;
    } const rows[] = {{3.0, 3.2}, {3.5, 3.6}, {3.7, 3.6}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.speed);
        Enemy& e = *spawn_enemy(94, 256, 300, 40, -1, -1, 1, 0, 0, 0, 0);
        update_enemy_k30(e);
        ASSERT_EQ(e.state, enemy_live);
        e.phase = 2;
        e.heading = 256;
        e.work_d4 = r.speed;
        update_enemy_k30(e);
        EXPECT_EQ(e.phase, 2);
        EXPECT_NEAR(e.work_d4, r.speed_then, 1e-9);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Launching or hovering a drone settles to the nearer of its two facings;
// only diving does it turn toward the side it moves to (32 a frame).
TEST_F(SwarmDroneHover, OnlyADivingDroneTurnsTowardItsMotion)
{
    struct Row {
        short phase;
        short facing, facing_then;
    } const rows[] = {{0, 0, 0}, {1, 0, 0}, {1, 200, 232}, {2, 0, 32}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.phase << " " << r.facing);
        Enemy& e = *spawn_enemy(94, 256, 300, 40, -1, -1, 1, 0, 0, 0, 0);
        update_enemy_k30(e);
        ASSERT_EQ(e.state, enemy_live);
        e.phase = r.phase;
        e.work_i0 = 100;
        e.work_d0 = 0;
        e.facing = r.facing;
        e.facing_target = -1;
        e.vx = 1.0;   // moving right
        e.heading = 0;
        update_enemy_k30(e);
        EXPECT_EQ(e.facing, r.facing_then);
        remove_enemy(e);
    }
}

}  // namespace

