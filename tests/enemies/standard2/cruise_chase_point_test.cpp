// The cruise steering of the second set's flyers: the chase point lies
// 1.5 D beyond the robot's aim point on the flyer's side and E / 3 toward
// the flyer (above it here), and the heading turns straight at it. Each
// flyer is put where a D or E one off would turn it elsewhere, with its
// chase offsets cleared and its heading already on the point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/stage/camera.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct CruiseCase {
    const char* name;
    int kind;
    double d, e;
};

const CruiseCase cruise_cases[] = {
    {"SprayFlyer", 13, 96, 48}, {"FanFlyer", 16, 96, 48}, {"RingFlyer", 17, 120, 72},
    {"HatchCarrier", 18, 80, 80}, {"TurretCarrier", 19, 112, 64},
};

class CruiseChase : public SecondSetFlyerWorld, public ::testing::WithParamInterface<CruiseCase> {
protected:
    // The heading after one frame from (x, y), started on the point.
    static double heading_after(const CruiseCase& c, double x, double y, double px, double py)
    {
        Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, x, y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);
        e.phase = 0;
        e.spawn_value = 0;
        e.work_d0 = 0;
        e.work_d1 = 0;
        e.heading = angle_to_point(x, y, px, py);
        update_enemy(e, 0);
        double h = e.heading;
        remove_enemy(e);
        return h;
    }
};

TEST_P(CruiseChase, SteersStraightAtItsChasePoint)
{
    const CruiseCase& c = GetParam();
    double px = player_target_x() + 1.5 * c.d;
    double py = player_target_y() - c.e / 3;
    // 20 right of the point, 0.6 above it: the angle moves with E
    double x = px + 20, y = py - 0.6;
    EXPECT_DOUBLE_EQ(heading_after(c, x, y, px, py), angle_to_point(x, y, px, py));
    // 60 straight above it: the angle moves with D
    x = px;
    y = py - 60;
    EXPECT_DOUBLE_EQ(heading_after(c, x, y, px, py), angle_to_point(x, y, px, py));
}

INSTANTIATE_TEST_SUITE_P(Table, CruiseChase, ::testing::ValuesIn(cruise_cases),
                         [](const ::testing::TestParamInfo<CruiseCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// Every 192 frames of its state timer a cruising flyer starts a hold of 48
// frames (the ring flyer keeps none); a hold running counts down by one.
TEST_P(CruiseChase, HoldsFortyEightFramesEveryHundredNinetySecondFrame)
{
    const CruiseCase& c = GetParam();
    bool holds = c.kind != 17;
    struct Step {
        int state_timer, hold_before, hold_after;
    };
    const Step steps[] = {{191, 0, 0}, {192, 0, holds ? 48 : 0}, {384, 0, holds ? 48 : 0}, {50, 10, holds ? 9 : 10}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.state_timer << " " << s.hold_before);
        Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, 330, 80, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.phase = 0;
        e.spawn_value = s.hold_before;
        e.state_timer = s.state_timer;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, s.hold_after);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// The ramming flyer (kind 8) cruises as the small flyer does, with D = 176
// and E = 64; with the view scrolled 100 on, its point 264 beyond the robot
// is inside the view. Its eye is held so that no charge begins.
TEST_F(SecondSetFlyerWorld, RammingFlyerSteersStraightAtItsChasePoint)
{
    scroll_x = -100;
    double px = player_target_x() + 1.5 * 176;
    double py = player_target_y() - 64.0 / 3;
    struct Place {
        double x, y;
    };
    const Place places[] = {{px + 20, py - 0.6}, {px, py - 60}};
    for (const Place& p : places) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        Enemy& e = *spawn_enemy(standard_id_base + 8, 0, p.x, p.y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EnemyPart& eye = enemy_part_table[e.part_list_1[0]];
        eye.phase = 0;
        eye.countdown = -100000;
        e.phase = 0;
        e.spawn_value = 0;
        e.work_d0 = 0;
        e.work_d1 = 0;
        e.work_d4 = 1;
        e.heading = angle_to_point(p.x, p.y, px, py);
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, 0);
        EXPECT_DOUBLE_EQ(e.heading, angle_to_point(p.x, p.y, px, py));
        remove_enemy(e);
    }
    scroll_x = 0;
}

}  // namespace

namespace {

// At the map's bottom (y 800) the small flyer turns hard (by 32) only while
// it moves down; flying level (vy exactly 0) it turns by its usual 4.8. At
// the top (y 0) likewise only while it moves up. The view is scrolled onto it.
TEST_F(SecondSetFlyerWorld, SmallFlyerTurnsHardOnlyMovingOutOfTheMap)
{
    struct Case {
        double y, scroll_y;
        double heading;   // 512 level (left), 256 down, 768 up
        double turn;      // the most it turns this frame
    };
    const double bottom = map_height * 16;
    const Case cases[] = {
        {bottom, -(bottom - 112), 512, 4.8},
        {bottom, -(bottom - 112), 300, 32},
        {0, 100, 512, 4.8},
        {0, 100, 700, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " heading " << c.heading);
        scroll_y = c.scroll_y;
        Enemy& e = *spawn_enemy(standard_id_base + 7, 0, 330, c.y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.phase = 0;
        e.spawn_value = 0;
        e.state_timer = 5;
        e.heading = c.heading;
        update_enemy(e, 0);
        double turned = std::fabs(e.heading - c.heading);
        EXPECT_NEAR(turned, c.turn, 1e-9);
        remove_enemy(e);
        scroll_y = 0;
    }
}

}  // namespace
