// The second set's finned flyer (kind 10) hops between points: stopped, it
// picks one 128-192 px beyond the robot on its own side and up to 80 above
// or below it (x drawn first), inside the map by 16; it flies there at 3.2,
// speeding up by 0.2 a frame (a quarter while its gun fires), and chooses
// again once it has flown the leg. After a wall it flies at 0.8 for its slow
// frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/runtime_rand.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

class FinnedFlyerHops : public SecondSetFlyerWorld, public ::testing::WithParamInterface<SeedRow> {
protected:
    static EnemyPart& gun(const Enemy& e) { return enemy_part_table[e.part_list_1[0]]; }
    // Live and stopped, its gun quiet.
    static Enemy& stopped_flyer(double x, double y)
    {
        Enemy& e = *spawn_enemy(standard_id_base + 10, 0, x, y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        gun(e).phase = 0;
        gun(e).countdown = -100000;
        e.work_d4 = 0;
        e.spawn_value = 0;
        e.phase = 0;
        return e;
    }
};

TEST_P(FinnedFlyerHops, ChoosesItsPointBeyondTheRobotOnItsSide)
{
    struct Case {
        double x, y;
        double robot_x, robot_y;
    };
    const double right_edge = map_width * 16 - 16;
    const Case cases[] = {
        {330, 80, 224, 112},
        {120, 80, 224, 112},
        {right_edge - 40, 80, right_edge - 100, 112},   // held 16 inside the map's right edge
        {120, 80, 260, 30},                             // near the top: held at 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.robot_x << " " << c.robot_y);
        player.player_x = c.robot_x;
        player.player_y = c.robot_y;
        Enemy& e = stopped_flyer(c.x, c.y);
        sys_srand(GetParam().seed);
        RuntimeRand r{GetParam().seed};
        int dx_draw = r.next(), dy_draw = r.next();
        double px = player_target_x(), py = player_target_y();
        double side = c.x > px ? 1 : -1;
        double tx = std::clamp(px + side * (dx_draw % 5 + 8) * 16, 16.0, right_edge);
        double ty = std::clamp(py + (dy_draw % 11 - 5) * 16, 16.0, map_height * 16 - 16.0);
        double x = e.x, y = e.y;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, 1);
        EXPECT_DOUBLE_EQ(e.work_d0, tx);
        EXPECT_DOUBLE_EQ(e.work_d1, ty);
        EXPECT_DOUBLE_EQ(e.work_d2, 0);
        EXPECT_DOUBLE_EQ(e.work_d3, std::sqrt((tx - x) * (tx - x) + (ty - y) * (ty - y)));
        EXPECT_DOUBLE_EQ(e.heading, angle_to_point(x, y, tx, ty));
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FinnedFlyerHops, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinnedFlyerHops, LeavingItsLegIsAsLongAsTheMapIsWide)
{
    Enemy& e = stopped_flyer(330, 80);
    e.leave_off_screen = 1;
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, 1);
    EXPECT_DOUBLE_EQ(e.work_d3, map_width * 16);
}

TEST_F(FinnedFlyerHops, FliesItsLegThenChoosesAgain)
{
    Enemy& e = stopped_flyer(330, 80);
    e.spawn_value = 1;
    e.work_d2 = 0;
    e.work_d3 = 100;
    e.work_d4 = 1.0;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d2, 1.0);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.2);
    struct Case {
        double flown;
        int leg_state;
    };
    const Case cases[] = {{100 - 1.2 - 0.001, 1}, {100 - 1.2, 0}};
    for (const Case& c : cases) {
        e.spawn_value = 1;
        e.work_d4 = 1.2;
        e.work_d2 = c.flown;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, c.leg_state) << c.flown;
    }
    // its gun busy: a quarter of 3.2 wanted
    e.spawn_value = 1;
    e.work_d2 = 0;
    e.work_d4 = 0.7;
    gun(e).phase = 5;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d4, 0.8);
    gun(e).phase = 0;
    // slowed after a wall: 0.8 for its slow frames
    e.phase = 5;
    e.work_d4 = 2.0;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 4);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.8);
}

// Level with the robot's aim point (x equal), it is not right of it: its
// point goes to the robot's left.
TEST_F(FinnedFlyerHops, AtTheRobotsOwnXItChoosesTheLeftSide)
{
    double px = player_target_x();
    Enemy& e = stopped_flyer(px, 20);   // far enough above the robot to come in
    ASSERT_DOUBLE_EQ(e.x, px);
    sys_srand(7);
    RuntimeRand r{7};
    double tx = std::clamp(px - (r.next() % 5 + 8) * 16, 16.0, map_width * 16 - 16.0);
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, 1);
    EXPECT_DOUBLE_EQ(e.work_d0, tx);
    remove_enemy(e);
}

}  // namespace

namespace {

// Its pictures: while it turns (facing neither 0 nor 255) it shows its
// turning picture 8 at angle 0; settled, a picture past 7 starts over at 0,
// and every 4th state-timer value the picture steps on, wrapping at 8.
TEST_F(FinnedFlyerHops, ShowsItsTurningPictureWhileTurningAndLoopsItsEightOtherwise)
{
    struct Row {
        short facing, frame;
        int state_timer;
        short frame_after;
    } const rows[] = {
        {100, 3, 8, 8}, {0, 8, 5, 0}, {0, 8, 8, 1}, {0, 7, 8, 0}, {0, 7, 5, 7}, {0, 3, 12, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "facing " << r.facing << " frame " << r.frame << " timer "
                                        << r.state_timer);
        Enemy& e = stopped_flyer(330, 80);
        e.facing = r.facing;
        e.facing_target = 0;
        e.frame = r.frame;
        e.angle = 50;
        e.state_timer = r.state_timer;
        update_enemy(e, 0);
        EXPECT_EQ(e.frame, r.frame_after);
        if (r.facing != 0) {
            EXPECT_NE(e.facing, 0);
            EXPECT_EQ(e.angle, 0);
        }
        remove_enemy(e);
    }
}

}  // namespace
