// The area-4 mid-boss's arm: the arcs its beam arm and stream arm keep
// their aim in, the fixed aims with the robot behind them, the arc its
// arm base is held in about the body's angle, and the parts' freeing.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/area04/area4_midboss_fixture.h"

namespace {

class AreaFourMidbossArm : public AreaFourMidboss {
protected:
    // The robot's aim point put at (x, y).
    static void put_target(double x, double y)
    {
        put_robot(x, y);
        put_robot(2 * x - player_target_x(), 2 * y - player_target_y());
    }
};

struct AimCase {
    int arm;        // the arm draw: 0 beam arm, 1 stream arm
    short facing;
    double dx, dy;  // the robot's aim point from the arm
    double from;    // the arm's angle before the frame, within one step of the aim
    double aim;
};

// Beam arm: 384-640 (facing left) or 896 through 0 to 128, 512 or 0 with
// the robot behind. Stream arm: 384-768 or 768 through 0 to 128; behind it
// 384 (robot lower) or 512 facing left, 128 (lower) or 0 facing right.
// Nearly straight down or up the angle lies outside the arc: the nearer end.
// Lower means a greater y: a robot level with the arm is not lower.
const AimCase aim_cases[] = {
    {0, 0, -10, 300, 380, 384},   {0, 0, -10, -300, 636, 640},    {0, 255, 10, 300, 124, 128},
    {0, 255, 10, -300, 900, 896}, {0, 0, 60, 40, 506, 512},      {0, 255, -60, 40, 6, 0},
    {1, 0, -10, 300, 380, 384},   {1, 255, 10, 300, 124, 128},    {1, 0, 60, 40, 390, 384},
    {1, 0, 60, -40, 506, 512},    {1, 255, -60, 40, 134, 128},    {1, 255, -60, -40, 1018, 0},
    {1, 0, 60, 0, 506, 512},      {1, 255, -60, 0, 6, 0},         {1, 0, 60, 1, 390, 384},
    {1, 255, -60, 1, 134, 128},
};

TEST_F(AreaFourMidbossArm, ArmWeaponsKeepTheirAimInsideTheirArcs)
{
    for (const AimCase& c : aim_cases) {
        SCOPED_TRACE(testing::Message() << "arm " << c.arm << " facing " << c.facing << " at (" << c.dx << ", " << c.dy
                                        << ")");
        start_sky(2);
        Enemy& boss = bring_loadout(c.arm, 0, true);
        EnemyPart& arm = *part_at(boss, 2, 3);
        ASSERT_EQ(arm.frame, c.arm + 1);
        boss.facing = c.facing;
        boss.angle = 0;
        arm.phase = 0;
        update_enemy_part(arm, 0);   // placed for this facing
        put_target(arm.x + c.dx, arm.y + c.dy);
        if (c.dy == 0) {
            ASSERT_EQ(player_target_y(), arm.y) << "level with the arm";
        }
        arm.phase = 1;
        arm.counter = 1;
        arm.base_angle = c.from;
        update_enemy_part(arm, 0);
        EXPECT_EQ(arm.base_angle, c.aim);
    }
}

struct BaseCase {
    short facing;
    double arm_angle, from, to;
};

// The base turns by 3.2 toward the arm's angle - 320 (facing left) or
// + 320 and is then held in 64-320 (left) or 192-448 (right) about the
// body's angle, here 16.
const BaseCase base_cases[] = {
    {0, 320, 10, 80},
    {0, 820, 400, 336},
    {255, -200, 150, 208},
    {255, 200, 480, 464},
    {0, 520, 100, 103.2},   // inside the arc: only the turn
    // within a turn of the target: it lands on the arm's angle -+ 320 exactly;
    // below 128 the base takes the left side's rule
    {0, 520, 198, 200},
    {255, 0, 318, 320},
    {127, 520, 198, 200},
    {128, 0, 318, 320},
};

TEST_F(AreaFourMidbossArm, ArmBaseIsHeldInItsArcAboutTheBodysAngle)
{
    for (const BaseCase& c : base_cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " arm " << c.arm_angle << " from " << c.from);
        start_sky(2);
        Enemy& boss = bring_loadout(0, 0, true);
        EnemyPart& base = *part_at(boss, 2, 2);
        ASSERT_EQ(base.frame, 0);
        boss.facing = c.facing;
        boss.angle = 16;
        base.work_d[0] = c.arm_angle;
        base.base_angle = c.from;
        update_enemy_part(base, 0);
        EXPECT_NEAR(base.base_angle, c.to, 1e-9);
        double drawn = c.facing <= 1 ? c.to + 512 : c.to;
        EXPECT_NEAR(base.angle, drawn, 1e-9);
    }
}


// Sent to state 3 with the body's death, each kind-33 part (the arm base,
// the arm weapon, the launcher's cap) takes state 4 for one frame, then is
// freed.
TEST_F(AreaFourMidbossArm, ItsArmPartsPassThroughStateFourToFree)
{
    struct Row {
        int arm, index, frame;
    };
    const Row rows[] = {{0, 2, 0}, {0, 3, 1}, {1, 3, 2}, {2, 3, 3}, {2, 5, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "arm " << r.arm << " part " << r.index);
        start_sky(2);
        Enemy& boss = bring_loadout(r.arm, 0, true);
        EnemyPart& p = *part_at(boss, 2, r.index);
        ASSERT_EQ(p.kind, 33);
        ASSERT_EQ(p.frame, r.frame);
        p.state = 3;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.state, 4);
        update_enemy_part(p, 0);
        EXPECT_EQ(p.state, 0);
    }
}


// The stream arm's turn ends the frame the robot is behind it: its count
// is set to 16 (the end), so the phase and count clear and the sweep side
// flips at once; with the robot in front the turn runs on.
TEST_F(AreaFourMidbossArm, TheStreamArmStopsTheFrameTheRobotIsBehindIt)
{
    struct Case {
        double dx;   // the robot's aim point from the arm; the body faces left
        short phase_after;
        int counter_after;
        bool flipped;
    };
    const Case cases[] = {{100, 0, 0, true}, {-100, 2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        start_sky(2);
        Enemy& boss = bring_loadout(1, 0, true);
        EnemyPart& arm = *part_at(boss, 2, 3);
        ASSERT_EQ(arm.frame, 2);
        boss.facing = 0;
        boss.angle = 0;
        arm.phase = 0;
        update_enemy_part(arm, 0);
        put_target(arm.x + c.dx, arm.y + 10);
        arm.phase = 1;
        arm.counter = 3;
        arm.work_i[0] = 1;
        update_enemy_part(arm, 0);
        EXPECT_EQ(arm.phase, c.phase_after);
        EXPECT_EQ(arm.counter, c.counter_after);
        EXPECT_EQ(arm.work_i[0], c.flipped ? -1 : 1);
    }
}

}  // namespace

namespace {

// An arm weapon's drawn angle is its angle + 512 while its facing is 1 or
// less (the stream arm: only while it is 0), else the angle itself.
struct ArmDrawnCase {
    const char* name;
    short frame;
    short facing;
    bool turned_round;
};

const ArmDrawnCase arm_drawn_cases[] = {
    {"BeamArmFacing0", 1, 0, true},       {"BeamArmFacing1", 1, 1, true},     {"BeamArmFacing2", 1, 2, false},
    {"BeamArmFacing255", 1, 255, false},  {"StreamArmFacing0", 2, 0, true},   {"StreamArmFacing1", 2, 1, false},
    {"StreamArmFacing255", 2, 255, false}, {"LauncherFacing1", 3, 1, true},   {"LauncherFacing2", 3, 2, false},
};

class AreaFourArmDrawnAngle : public OppositionTest, public ::testing::WithParamInterface<ArmDrawnCase> {};

TEST_P(AreaFourArmDrawnAngle, IsTurnedRoundWhileItFacesLeft)
{
    const ArmDrawnCase& c = GetParam();
    Enemy& o = live_enemy(300, 100, 3000);
    o.facing = c.facing;
    EnemyPart& arm = enemy_part_table[spawn_enemy_part(3, 33, 0, 0, 0, &o, nullptr, c.frame)];
    arm.state = 2;
    arm.phase = 0;
    arm.base_angle = 300;
    update_midboss_part_k33_area4(arm);
    EXPECT_EQ(arm.facing, c.facing);
    EXPECT_DOUBLE_EQ(arm.angle, c.turned_round ? reduce_angle_double(arm.base_angle + 512) : arm.base_angle);
    EXPECT_NE(arm.base_angle, reduce_angle_double(arm.base_angle + 512));
}

INSTANTIATE_TEST_SUITE_P(Table, AreaFourArmDrawnAngle, ::testing::ValuesIn(arm_drawn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
