// The escort flyers of area 6's mid-boss (enemy kind 32 of stages 21-23)
// and boss (kind 33 of stage 24): their values, the shots they fire before
// they leave, and their cruising speed by the releaser's spawn flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/geometry/angles.h"
#include "core/settings/balance.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/blast_watch.h"
#include "tests/bosses/common/bullet_half.h"

namespace {

struct FlyerCase {
    short stage;
    int spawn_id;
    int kind;
    short flags;
    int hp;
    int score;          // at difficulty 1
    short hit_radius;
    short box;
    int bullet_kind;
    int shots;
    int blast_layer;
    const BlastShape* blast;
};

// the mid-boss's flyer goes in a small blast in layer 1, the boss's in a
// medium one with debris in layer 2
const FlyerCase flyers[] = {
    {22, 224, 32, 1, 32, 200 * 2, 12, 9, 10, 3, 1, &small_std2_blast},
    {24, 225, 33, 2, 64, 320 * 2, 16, 13, 22, 5, 2, &medium_std2_debris_blast},
};

class Area6EscortFlyer : public OppositionTest, public ::testing::WithParamInterface<FlyerCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        player.hit_offset_x = 0;
        player.player_x = 100;
        player.player_y = 112;
    }
};

TEST_P(Area6EscortFlyer, FiresItsShotsThenBacksAwayAndLeaves)
{
    const FlyerCase& c = GetParam();
    stage_id = c.stage;
    // released toward the robot, so that it stays in view while it fires
    Enemy& e = *spawn_enemy(c.spawn_id, 512, 400, 112, -1, -1, c.flags, 0, 0, 0, 0);
    ASSERT_EQ(e.kind, c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_EQ(e.hit_radius[0], c.hit_radius);
    EXPECT_EQ(e.box_half_width, c.box);
    // k5 x f x 1.4 x 0.0015, the speed class 2 factor of the balance row
    double cruise = balance_table[balance_level()][5] * c.flags * 1.4 * 0.0015;
    EXPECT_DOUBLE_EQ(e.work_d1, cruise);
    EXPECT_DOUBLE_EQ(e.work_d0, cruise / scaled_interval(50, 2));
    bool seen[enemy_bullet_capacity] = {};
    int shots = 0;
    for (int f = 0; f < 1500 && e.state == enemy_live && e.spawn_value < 4; ++f) {
        update_enemy(e, 0);
        for (int s = 0; s < enemy_bullet_capacity; ++s) {
            const EnemyBullet& b = enemy_bullet_table[s];
            if (b.state != 0 && b.kind == c.bullet_kind && !seen[s]) {
                seen[s] = true;
                expect_upper_half(s, b.kind);
                ++shots;
            }
        }
    }
    EXPECT_EQ(shots, c.shots) << "it counted " << e.work_i1 << " shots";
    EXPECT_EQ(e.spawn_value, 4) << "it flies away";
    EXPECT_EQ(e.leave_off_screen, 1);
}

struct StepCase {
    const char* name;
    int step;            // 0 speed up, 1 brake, 2 fire, 3 back off, 4 leave
    double speed;        // before the frame, in units of the acceleration A
    int counter;         // with the fire wait W: counter = W + this
    int shots_before;
    int step_after;
    double speed_after;  // in units of A; hover 0.4 and leave 3.2 are absolute
    bool absolute;
    int new_shots;
    short angle_after;   // from 560, with the heading at 600 and the robot at 512
};

// Firing it drifts toward 0.4 by A, and once its counter reaches its wait
// W = scaled_interval(32 or 24, 2) it fires a shot from 12 px ahead at 2.0
// along its angle; its last shot sends it backing off (braking by A) and
// then leaving toward 3.2 by A.
// Its drawn angle turns by 16 a frame toward its heading while it speeds up
// or leaves, toward the robot while it brakes or fires, and not at all
// while it backs off.
const StepCase step_cases[] = {
    {"speeding up", 0, 0, 0, 0, 0, 1, false, 0, 576},
    {"braking", 1, 3, 0, 0, 1, 2, false, 0, 544},
    {"braked to a stop", 1, 1, 7, 0, 2, 0, false, 0, 544},
    {"fire, one short of the wait", 2, 0, -1, 0, 2, 1, false, 0, 544},
    {"fire, at the wait", 2, 0, 0, 0, 2, 1, false, 1, 544},
    {"fire, the last shot", 2, 0, 0, -1, 3, 1, false, 1, 544},
    {"backing off", 3, 3, 0, 0, 3, 2, false, 0, 560},
    {"backed off", 3, 1, 0, 0, 4, 0, false, 0, 560},
    {"leaving", 4, 0, 0, 0, 4, 1, false, 0, 576},
    {"leaving at full speed", 4, 0, 0, 0, 4, 3.2, true, 0, 576},
};

TEST_P(Area6EscortFlyer, ItsStepsEndOnTheirEdges)
{
    const FlyerCase& c = GetParam();
    stage_id = c.stage;
    const int wait = scaled_interval(c.kind == 32 ? 32 : 24, 2);
    for (const StepCase& k : step_cases) {
        SCOPED_TRACE(k.name);
        Enemy& e = *spawn_enemy(c.spawn_id, 512, 400, 112, -1, -1, c.flags, 0, 0, 0, 0);
        update_enemy(e, 0);
        const double a = e.work_d0;
        e.spawn_value = k.step;
        e.work_d4 = k.speed * a;
        if (k.absolute && k.step == 4) e.work_d4 = 3.2;
        e.counter = wait + k.counter;
        e.work_i1 = k.shots_before < 0 ? c.shots - 1 : k.shots_before;
        e.work_i2 = 1;
        e.heading = 600;
        e.angle = 560;
        int before = 0;
        for (const EnemyBullet& b : enemy_bullet_table) before += b.state != 0 && b.kind == c.bullet_kind;
        update_enemy(e, 0);
        int after = 0;
        for (const EnemyBullet& b : enemy_bullet_table) after += b.state != 0 && b.kind == c.bullet_kind;
        EXPECT_EQ(e.spawn_value, k.step_after);
        double want = k.absolute ? k.speed_after : k.speed_after * a;
        EXPECT_NEAR(e.work_d4, std::min(want, k.step == 2 ? 0.4 : want), 1e-12);
        EXPECT_EQ(after - before, k.new_shots);
        EXPECT_EQ(e.angle, k.angle_after);
        if (k.new_shots > 0) {
            EXPECT_EQ(e.counter, 1) << "0, then counted";
        }
        if (k.step == 1 && k.step_after == 2) {
            // its wait starts over, and it heads for the robot
            EXPECT_EQ(e.counter, 1) << "0, then counted";
            EXPECT_EQ(e.heading, 512);
        }
        if (k.step_after == 3 && k.step == 2) {
            EXPECT_EQ(e.leave_off_screen, 1);
        }
        remove_enemy(e);
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    }
}

// It opens one picture on every even state timer, from 0 up to 7 and no
// further: its first live frame sees a timer of 1.
TEST_P(Area6EscortFlyer, OpensAPictureEverySecondFrameUpToSeven)
{
    const FlyerCase& c = GetParam();
    stage_id = c.stage;
    Enemy& e = *spawn_enemy(c.spawn_id, 512, 400, 112, -1, -1, c.flags, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.frame, 0);
    struct Step {
        int frames, picture;
    };
    const Step steps[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {13, 6}, {14, 7}, {15, 7}, {20, 7}};
    int run = 0;
    for (const Step& k : steps) {
        while (run < k.frames) {
            update_enemy(e, 0);
            ++run;
        }
        EXPECT_EQ(e.frame, k.picture) << "after " << k.frames << " frames";
    }
}

TEST_P(Area6EscortFlyer, ShotDownItBurstsInItsOwnLayerAndIsGone)
{
    const FlyerCase& c = GetParam();
    stage_id = c.stage;
    Enemy& e = *spawn_enemy(c.spawn_id, 512, 300, 112, -1, -1, c.flags, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.state = enemy_dying;
    BlastWatch watch;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    expect_one_blast(watch, c.blast_layer, *c.blast);
}

// Set up: its rough radius (48 for the mid-boss's, 24 for the boss's) is
// also its margin, its one picture part (kind 35 or 36) sits behind it
// with nothing in front, it keeps the heading and angle it was released
// at, and it faces left whichever side the robot is on.
TEST_P(Area6EscortFlyer, ComesWithItsPartAndKeepsTheAngleItWasReleasedAt)
{
    const FlyerCase& c = GetParam();
    stage_id = c.stage;
    const double rough = c.kind == 32 ? 48 : 24;
    const int part_kind = c.kind == 32 ? 35 : 36;
    const double robots[] = {100, 700};
    for (double robot : robots) {
        SCOPED_TRACE(robot);
        player.player_x = robot;
        Enemy& e = *spawn_enemy(c.spawn_id, 384, 400, 112, -1, -1, c.flags, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.rough_radius, rough);
        EXPECT_EQ(e.margin_x, rough);
        EXPECT_EQ(e.margin_y, rough);
        EXPECT_EQ(e.box_top, c.box);
        EXPECT_EQ(e.box_bottom, c.box);
        EXPECT_EQ(e.hit_x[0], 0);
        EXPECT_EQ(e.hit_y[0], 0);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.facing, 0);
        EXPECT_EQ(e.heading, 384);
        EXPECT_EQ(e.angle, 384) << "its first frame draws it along its release";
        EXPECT_EQ(e.spawn_value, 0);
        EXPECT_EQ(e.work_i1, 0);
        EXPECT_EQ(e.work_i2, 1);
        EXPECT_EQ(e.part_count_1, 1);
        EXPECT_EQ(e.part_count_2, 0);
        ASSERT_GE(e.part_list_1[0], 0);
        const EnemyPart& p = enemy_part_table[e.part_list_1[0]];
        EXPECT_EQ(p.kind, part_kind);
        EXPECT_EQ(p.owner, &e);
        EXPECT_EQ(p.offset_x, 0);
        EXPECT_EQ(p.offset_y, 0);
        remove_enemy(e);
    }
}

// Its shot leaves 12 px ahead along its angle at 2.0, with a margin of 64;
// backed off to a stop it heads straight away from the robot.
TEST_P(Area6EscortFlyer, ItsShotLeavesAheadAndItLeavesAwayFromTheRobot)
{
    const FlyerCase& c = GetParam();
    stage_id = c.stage;
    const int wait = scaled_interval(c.kind == 32 ? 32 : 24, 2);
    Enemy& e = *spawn_enemy(c.spawn_id, 512, 400, 112, -1, -1, c.flags, 0, 0, 0, 0);
    update_enemy(e, 0);
    e.spawn_value = 2;
    e.work_d4 = 0;
    e.counter = wait;
    e.work_i1 = 0;
    e.angle = 560;   // turns 16 toward the robot at 512: 544
    double x = e.x, y = e.y;
    for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    update_enemy(e, 0);
    const EnemyBullet* shot = nullptr;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == c.bullet_kind) shot = &b;
    ASSERT_NE(shot, nullptr);
    EXPECT_DOUBLE_EQ(shot->spawn_x, x + 12 * cos_table[544]);
    EXPECT_DOUBLE_EQ(shot->spawn_y, y + 12 * sin_table[544]);
    EXPECT_EQ(shot->spawn_angle, 544);
    EXPECT_EQ(shot->spawn_speed, 2.0);
    EXPECT_EQ(shot->speed, scaled_speed(0, 2.0)) << "speed class 0";
    EXPECT_EQ(shot->view_margin, 64);

    struct Spot {
        double robot_x, robot_y;
    };
    const Spot spots[] = {{100, 112}, {400, 300}, {600, 20}};
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.robot_x);
        player.player_x = s.robot_x;
        player.player_y = s.robot_y;
        e.spawn_value = 3;
        e.work_d4 = e.work_d0;   // one brake step from a stop
        e.work_i2 = 1;
        x = e.x;
        y = e.y;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, 4);
        EXPECT_EQ(e.heading, angle_to_point(player_target_x(), player_target_y(), x, y));
    }
}

// A frame's move takes the speed and heading the frame before left; this
// frame's step of the speed and its new heading move it only on the next.
// Speeding up from 1.0 along 600, it moves 1.0 along 600 while its speed
// grows by its acceleration; on the frame its brake (or its backing off)
// comes to a stop it still moves by the half step it had, along the old
// heading, while the heading turns to the robot (or away from it).
TEST_P(Area6EscortFlyer, MovesAtTheSpeedAndHeadingItHadBeforeThisFramesSteering)
{
    const FlyerCase& c = GetParam();
    stage_id = c.stage;
    struct Case {
        const char* name;
        int step, step_after;
        double speed;          // in accelerations, or absolute
        bool absolute;
        double speed_after;    // likewise
        short heading_after;   // the robot is level on the left: 512 toward it, 0 away
    };
    const Case cases[] = {
        {"speeding up", 0, 0, 1.0, true, 1.0, 600},
        {"the brake's last step", 1, 2, 0.5, false, 0, 512},
        {"backing off's last step", 3, 4, 0.5, false, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Enemy& e = *spawn_enemy(c.spawn_id, 512, 400, 112, -1, -1, c.flags, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        const double a = e.work_d0;
        ASSERT_GT(e.work_d1, 1.0 + a) << "the cruise lies beyond this frame's step";
        e.spawn_value = k.step;
        e.work_d4 = k.absolute ? k.speed : k.speed * a;
        e.work_i2 = 1;
        e.heading = 600;
        e.angle = 600;
        const double x = e.x, y = e.y, moved = e.work_d4;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, k.step_after);
        EXPECT_NEAR(e.work_d4, k.absolute ? k.speed_after + a : k.speed_after, 1e-12);
        EXPECT_EQ(e.heading, k.heading_after);
        EXPECT_DOUBLE_EQ(e.x, x + moved * cos_table[600]);
        EXPECT_DOUBLE_EQ(e.y, y + moved * sin_table[600]);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Flyers, Area6EscortFlyer, ::testing::ValuesIn(flyers));

}  // namespace
