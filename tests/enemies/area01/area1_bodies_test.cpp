// Every area-1 kind as its first update sets it up.
#include <gtest/gtest.h>

#include <string>

#include "support/area_world.h"
#include "support/enemy_body.h"
#include "core/stage/balance_scaling.h"
#include "platform/kit_sys.h"

namespace {

using enemy_body::Body;

struct BodyCase {
    const char* name;
    int id;
    short flags;
    double x, y;
    Body body;
};

const BodyCase body_cases[] = {
    {"HoverPod", 149, 0, 224, 96, {250, 40, 72, 72, 2, {{22, 0, -8}, {16, 0, 24}}, {16, 32, 32}}},
    {"Flyer", 86, 0, 330, 60, {1400, 64, 96, 96, 1, {{20, 0, -16}}, {16, 31, 35}, 3.2}},
    {"SwarmDrone", 94, 1, 330, 60, {1, 32, -1, -1, 1, {{6, 0, 0}}, {8, 8, 8}, 3.2, 1}},
};

class Area1Body : public AreaWorld, public ::testing::WithParamInterface<BodyCase> {
protected:
    Area1Body() : AreaWorld(1) {}
};

TEST_P(Area1Body, SetsUpItsBodyOnItsFirstUpdate)
{
    const BodyCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, c.x, c.y, -1, -1, c.flags, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    enemy_body::expect_body(e, c.body);
}

INSTANTIATE_TEST_SUITE_P(Area1, Area1Body, ::testing::ValuesIn(body_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The swarm's generator: untouchable, never culled across, 40 px off its
// cell toward where its drones go (down from rows 0 and 1, else up).
TEST_F(Area1Body, SwarmGeneratorSetsUpOffItsCell)
{
    struct Case {
        int row;
        double dy;
        short angle;
    };
    const Case cases[] = {{1, -40, 256}, {2, 40, 768}, {8, 40, 768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        double y = c.row * 16 + 8;
        Enemy& e = *spawn_enemy(94, 0, 330, y, 20, c.row, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.rough_radius, 0);
        EXPECT_DOUBLE_EQ(e.margin_x, 25);
        EXPECT_DOUBLE_EQ(e.margin_y, 224);
        EXPECT_EQ(e.collision_class, 0);
        EXPECT_DOUBLE_EQ(e.y, y + c.dy);
        EXPECT_EQ(e.angle, c.angle);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A swarm drone heads along its spawn angle and levels its own.
TEST_F(Area1Body, SwarmDroneHeadsAlongItsSpawnAngle)
{
    Enemy& e = *spawn_enemy(94, 256, 330, 60, -1, -1, 1, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.heading, 256);
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.frame, 1);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.score_value, 80);   // 40 x (difficulty 1 + 1)
}

}  // namespace

namespace {

// Hovering (phase 1), once its speed is 0 the swarm drone dives at the
// robot: it counts as placed, wakes, leaves once off screen, and its
// margins grow to its rough radius + 32.
TEST_F(Area1Body, SwarmDroneDivesOnceStopped)
{
    Enemy& e = *spawn_enemy(94, 256, 330, 60, -1, -1, 1, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.phase = 1;
    e.work_i0 = 0;
    e.spawn_value = 10;
    e.work_d4 = 0;
    e.spawn_flag = 0;
    e.leave_off_screen = 0;
    double x = e.x, y = e.y;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 2);
    EXPECT_DOUBLE_EQ(e.heading, angle_to_point(x, y, 224, 136));
    EXPECT_EQ(e.spawn_flag, 1);
    EXPECT_EQ(e.awake, 1);
    EXPECT_EQ(e.leave_off_screen, 1);
    EXPECT_DOUBLE_EQ(e.margin_x, 32 + 32);
    EXPECT_DOUBLE_EQ(e.margin_y, 32 + 32);
}

}  // namespace

namespace {

// The generator wakes once the robot's body point is less than 200 px from
// it sideways (the robot alive): phase 1, its counts started over, and the
// first frame already counts (phase 2, one beat).
TEST_F(Area1Body, SwarmGeneratorWakesWithinTwoHundred)
{
    struct Case {
        double dx;
        short destroyed;
        bool wakes;
    };
    const Case cases[] = {{199, 0, true}, {200, 0, false}, {-199, 0, true}, {-200, 0, false}, {50, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " destroyed " << c.destroyed);
        Enemy& e = *spawn_enemy(94, 0, 330, 8 * 16 + 8, 20, 8, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        player.player_x = e.x + c.dx;
        player.hit_offset_x = 0;
        player.destroyed_timer = c.destroyed;
        e.work_i1 = 7;
        update_enemy(e, 0);
        player.destroyed_timer = 0;
        EXPECT_EQ(e.phase, c.wakes ? 2 : 0);
        EXPECT_EQ(e.work_i0, c.wakes ? 1 : 0);
        if (c.wakes) {
            EXPECT_EQ(e.work_i1, 0);
        }
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Launching, a swarm drone counts the distance it has come (3.2 a frame);
// at (slot % 10 + 2) x 16 it starts hovering with its turn-falloff speed
// set by its slot: (slot % 5 - 2) x 0.5 + 2, its hover time set, and its
// chase offsets drawn, x (rand % 5 - 2) x 16 before y (rand % 5 - 2) x 8:
// seeded with 3 the draws are 48 and 7196, so 16 and -8.
TEST_F(Area1Body, SwarmDroneHoversOnceItHasComeItsSlotsDistance)
{
    struct Row {
        double short_of;   // distance left before this frame's 3.2
        short phase_then;
    } const rows[] = {{3.2, 1}, {3.25, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.short_of);
        Enemy& e = *spawn_enemy(94, 256, 330, 60, -1, -1, 1, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.phase, 0);
        e.work_d0 = (e.slot % 10 + 2) * 16 - r.short_of;
        e.work_d2 = -7;
        sys_srand(3);
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, r.phase_then);
        EXPECT_DOUBLE_EQ(e.work_d2, r.phase_then == 1 ? (e.slot % 5 - 2) * 0.5 + 2.0 : -7);
        // its hover time: 81 scaled at the third factor, plus 80
        if (r.phase_then == 1) {
            EXPECT_EQ(e.work_i0, scaled_interval(81, 2) + 80);
            EXPECT_DOUBLE_EQ(e.work_d0, 16);
            EXPECT_DOUBLE_EQ(e.work_d1, -8);
        }
        remove_enemy(e);
    }
}

}  // namespace
