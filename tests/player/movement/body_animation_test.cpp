// The body's pictures frame by frame: the dust of a turn on the ground, the
// flight pose, the wheels rolling with the robot and the body's bounce.
#include <gtest/gtest.h>

#include <cmath>

#include "core/effects/effect.h"
#include "core/settings/input.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "support/player_world.h"

namespace {

constexpr double speed = 2.079000082612038;   // robot 0 at full hit points
constexpr double pi = 3.14159265358979323846;

int dust_count()
{
    int n = 0;
    for (const Effect& e : effect_table) n += e.state != 0 && e.kind == 17;
    return n;
}

class BodyAnimation : public PlayerWorld {};

// Turning from 255 toward 0 by 32 a frame (223, 191, 159, 127), or from 0
// toward 255 (32, 64, 96, 128), the body crosses 127 in the fourth frame: on
// the ground that frame raises one dust effect, picture 0, at the robot's
// feet (x, y + 15), direction 0, in layer 1. In the air there is none.
TEST_F(BodyAnimation, ATurnOnTheGroundRaisesDustAtTheFeetWhenTheBodyCrosses127)
{
    struct Case {
        bool in_air;
        short from, facing_angle;
        int step;
    } cases[] = {{false, 255, 512, -32}, {true, 255, 512, -32}, {false, 0, 0, 32}, {true, 0, 0, 32}};
    for (const Case& c : cases) {
        const bool in_air = c.in_air;
        SCOPED_TRACE(testing::Message() << in_air << " from " << c.from);
        SetUp();
        if (in_air) {
            player.player_y = 200;
            player.air_state = 1;
        }
        player.body_facing = c.from;
        player.facing_angle = c.facing_angle;
        for (int frame = 1; frame <= 3; ++frame) {
            run_player_frames(1);
            EXPECT_EQ(player.body_facing, c.from + c.step * frame);
            EXPECT_EQ(dust_count(), 0) << frame;
        }
        double x = player.player_x, y = player.player_y;
        run_player_frames(1);
        EXPECT_EQ(player.body_facing, c.from + 4 * c.step);
        EXPECT_EQ(dust_count(), in_air ? 0 : 1);
        if (!in_air) {
            const Effect& e = effect_table[effect_layer_start[1]];
            EXPECT_EQ(e.kind, 17);
            EXPECT_EQ(e.picture_angle, 0);
            EXPECT_EQ(e.x, x);
            EXPECT_EQ(e.y, y + 15);
            EXPECT_EQ(e.direction, 0);
            EXPECT_EQ(e.scale, 1.0);
        }
        run_player_frames(1);   // 95 or 160: no second crossing
        EXPECT_EQ(dust_count(), in_air ? 0 : 1);
        TearDown();
    }
}

// The landing's dust lies at the feet too.
TEST_F(BodyAnimation, TheLandingDustLiesAtTheFeet)
{
    player.player_y = floor_y - 15 - 1;   // 1 px over the floor, sinking
    player.player_vy = 1;
    player.air_state = 1;
    player.body_facing = 255;
    run_player_frames(1);
    ASSERT_EQ(player.air_state, 0);
    ASSERT_EQ(dust_count(), 1);
    const Effect& e = effect_table[effect_layer_start[1]];
    EXPECT_EQ(e.x, 224);
    EXPECT_EQ(e.y, floor_y);
}

// In flight the pose changes from air time 14 on; until then it is 0.
TEST_F(BodyAnimation, TheFlightPoseComesAtAirTime14)
{
    hold(ACTION_UP, true);
    for (int i = 0; i < 100 && player.air_time < 13; ++i) run_player_frames(1);
    ASSERT_EQ(player.air_time, 13);
    EXPECT_EQ(player.flight_pose, 0);
    run_player_frames(1);
    EXPECT_EQ(player.air_time, 14);
    EXPECT_EQ(player.flight_pose, 1);
}

// Walking, the wheels turn by 1 + trunc(15 x |vx|) a frame (radius 4), up
// for vx > 0 and down (wrapping in 0-1023) for vx < 0; the body bounces by
// |3 x cos(wheel angle)|. vx grows by a quarter of the speed a frame.
TEST_F(BodyAnimation, TheWheelsRollWithTheRobotAndTheBodyBounces)
{
    struct Case {
        int action;
        short angles[4];
    } cases[] = {
        // 15 x 0.5198 = 7.8, x 1.0395 = 15.6, x 1.5593 = 23.4, x 2.079 = 31.2
        {ACTION_RIGHT, {8, 24, 48, 80}},
        {ACTION_LEFT, {1016, 1000, 976, 944}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        player.facing_angle = c.action == ACTION_LEFT ? 512 : 0;
        player.body_facing = c.action == ACTION_LEFT ? 0 : 255;
        hold(c.action, true);
        for (int frame = 0; frame < 4; ++frame) {
            run_player_frames(1);
            EXPECT_EQ(player.wheel_angle, c.angles[frame]) << frame;
            EXPECT_NEAR(player.body_bounce, std::fabs(3 * std::cos(c.angles[frame] * pi / 512)), 1e-9) << frame;
        }
        TearDown();
    }
}

// A robot pressing against the map's edge does not move, so its wheels do
// not turn; in the air the wheels and the landing dip go back to 0.
TEST_F(BodyAnimation, TheWheelsStandWhenTheRobotDoesNotMoveOrFlies)
{
    player.player_x = 1592;
    player.player_vx = speed;
    player.wheel_angle = 100;
    hold(ACTION_RIGHT, true);
    run_player_frames(1);
    EXPECT_EQ(player.player_x, 1592);
    EXPECT_EQ(player.wheel_angle, 100);

    release_all();
    player.player_y = 200;
    player.air_state = 1;
    player.landing_bob = 7;
    run_player_frames(1);
    EXPECT_EQ(player.wheel_angle, 0);
    EXPECT_EQ(player.landing_bob, 0);
    EXPECT_EQ(player.body_bounce, 3);
}

}  // namespace
