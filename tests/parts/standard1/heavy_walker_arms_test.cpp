// The heavy walker's three arms (part kind 11, first set): the main arm
// alone keeps the fire timer, and it starts its pause before the next
// trigger only once the burst it handed to arm A (the launcher, list 1
// entry 3) or arm B (the gun, list 1 entry 4) has ended; and, on a walker
// spawned and walking as in play, the arms ride its step, and on one
// carried up by a lift, the main arm aims from where it is carried.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "enemies/driver/enemy_update.h"
#include "parts/part_rules_fixture.h"
#include "support/standard_set_world.h"
#include "support/standard_world.h"
#include "support/wait_in_view.h"
#include "tests/parts/standard1/lift_ride.h"

namespace {

struct ArmCase {
    const char* name;
    int busy_entry;        // list-1 entry of the arm in its burst; -1 none
    bool timer_held;       // the main arm's countdown set back to 0
};

const ArmCase arm_cases[] = {
    {"LauncherBursting", 3, true},
    {"GunBursting", 4, true},
    {"BothIdle", -1, false},
};

class HeavyWalkerArms : public StandardSetWorld, public ::testing::WithParamInterface<ArmCase> {
protected:
    static EnemyPart& attach(Enemy& owner, int list, short entry, int kind, int frame, double angle)
    {
        int slot = spawn_enemy_part(entry, kind, 0, -16, angle, &owner, nullptr, frame);
        EXPECT_GE(slot, 0);
        if (list == 1) {
            owner.part_list_1[entry] = static_cast<short>(slot);
            if (owner.part_count_1 < entry + 1) owner.part_count_1 = static_cast<short>(entry + 1);
        } else {
            owner.part_list_2[entry] = static_cast<short>(slot);
            if (owner.part_count_2 < entry + 1) owner.part_count_2 = static_cast<short>(entry + 1);
        }
        return enemy_part_table[slot];
    }
};

TEST_P(HeavyWalkerArms, TheMainArmsPauseWaitsForTheHandedBurstToEnd)
{
    const ArmCase& c = GetParam();
    player.destroyed_timer = 1;  // the main arm never triggers: its timer only counts or holds
    Enemy& e = live_enemy(player.player_x + 96, player.player_y, 100);
    e.facing = 0;
    EnemyPart& launcher = attach(e, 1, 3, 11, 6, 0);
    EnemyPart& gun = attach(e, 1, 4, 11, 5, 0);
    attach(e, 1, 5, 14, 90, 256);  // the jump flame after the arms in list 1
    EnemyPart& main_arm = attach(e, 2, 3, 11, 4, 0);
    update_enemy(e, 0);
    ASSERT_EQ(main_arm.state, 2);
    main_arm.countdown = 10;
    launcher.phase = c.busy_entry == 3 ? 1 : 0;
    gun.phase = c.busy_entry == 4 ? 1 : 0;
    update_enemy(e, 0);
    // held: set to 0, then the driver's step of 1; idle: the gates hold it where it was
    EXPECT_EQ(main_arm.countdown, c.timer_held ? 1 : 10);
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyWalkerArms, ::testing::ValuesIn(arm_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The arms ride the walker's step (every arm: its place on the body, then
// the bob about the body angle with radius 2): spawned as the map spawns
// it, the walker walks off to keep its distance from the robot, its back
// foot tilting the body angle a and lifting it by the bob b; every arm then
// stands at its place (0, y) on the body moved by (1.5 x 2 x cos a',
// b + 2 - 2 x 2 x |sin a'|), a' = a + 512 (facing left) + 256: arm A at
// y -19, arm B and the main arm at -16, A and B as the main arm places them
// again at the end of the frame. Frames where an arm's recoil draws it back
// are left out.
class HeavyWalkerArmsInPlay : public StandardKindWorld {};

TEST_F(HeavyWalkerArmsInPlay, TheArmsRideTheWalkersStep)
{
    struct Arm {
        const char* name;
        int list, entry;
        double y;
    };
    const Arm arms[] = {{"A", 1, 3, -19}, {"B", 1, 4, -16}, {"main", 2, 3, -16}};
    Enemy& e = spawn_kind(11);
    double recoil_before[3] = {};
    int checked = 0;
    double walked = 0;
    for (int f = 0; f < 120; ++f) {
        double x = e.x;
        update_enemy(e, 0);
        walked += std::fabs(e.x - x);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.angle, 0) << "the body is never turned";
        ASSERT_EQ(e.facing, 0) << "it faces the robot on its left";
        int a = reduce_angle(e.heading_copy + 512 + 256);
        for (int i = 0; i < 3; ++i) {
            const EnemyPart& arm = part_of(e, arms[i].list, arms[i].entry);
            bool still = recoil_before[i] == 0 && arm.recoil == 0;
            recoil_before[i] = arm.recoil;
            if (!still) continue;
            SCOPED_TRACE(arms[i].name);
            SCOPED_TRACE(f);
            EXPECT_NEAR(arm.x, e.x + 1.5 * 2 * cos_table[a], 1e-9);
            EXPECT_NEAR(arm.y, e.y + arms[i].y + e.hit_y_offset + 2 - 2 * 2 * std::fabs(sin_table[a]), 1e-9);
            ++checked;
        }
    }
    EXPECT_GT(walked, 32) << "it walked";
    EXPECT_GT(checked, 200);
}

}  // namespace

namespace {

// The main arm aims from where it stands this frame: a heavy walker rides
// an area-5 lift up (lift_ride.h), and once it is in view the arm starts
// its burst, turning toward its target by up to 16 a frame. Its target: the
// aim from its point at (0, -6) (facing left), turned by the angle it
// pointed at before this frame's turn, at the robot's target point, clamped
// into 384-768; once within 16 of it the arm points right at it, frame
// after frame, though the lift carries it 1.6 px higher each frame (so that
// the aim from where it stood a frame before is another one). The robot
// stands still near the view's bottom, left of it.
class HeavyWalkerOnALift : public StandardKindOnALift {
protected:
    static double point_x(const EnemyPart& a, double base) { return rotated_offset_x(a.x, 0, -6, base); }
    static double point_y(const EnemyPart& a, double base)
    {
        return rotated_offset_y(a.y + a.hit_offset_y, 0, -6, base);
    }
};

TEST_F(HeavyWalkerOnALift, TheMainArmAimsFromWhereTheLiftCarriesItThisFrame)
{
    place_robot(224, 220);
    Enemy& walker = ride(11);
    frame();
    const EnemyPart& arm = enemy_part_table[walker.part_list_2[3]];
    auto target_from = [](const EnemyPart& a, double base) {
        short aim = angle_to_point(point_x(a, base), point_y(a, base), player_target_x(), player_target_y());
        return clamp_angle_to_arc(384, 768, 0, aim);
    };
    int tracked = 0;
    for (int f = 0; f < 120; ++f) {
        const EnemyPart before = arm;
        frame();
        ASSERT_EQ(walker.facing, 0);
        if (before.phase == 0 || arm.phase > 16) continue;
        const double here = target_from(arm, before.base_angle);
        if (std::fabs(here - before.base_angle) > 16) continue;
        SCOPED_TRACE(f);
        EXPECT_LT(lift().vy, 0) << "the lift rises";
        EXPECT_DOUBLE_EQ(arm.base_angle, here);
        EXPECT_NE(target_from(before, before.base_angle), here) << "from where it stood a frame before";
        ++tracked;
    }
    EXPECT_GE(tracked, 4);
}

// Carried up into the view by the lift, the main arm's clock stands still
// while its point at (0, -6) lies more than 32 outside the view, and counts
// on from the frame it comes within 32, from where the lift carries it
// then; the robot stands in front of it on the view's floor.
TEST_F(HeavyWalkerOnALift, TheMainArmsClockCountsOnceItsPointComesWithin32OfTheView)
{
    place_robot(224, 136);
    Enemy& walker = ride(11);
    frame();
    const EnemyPart& arm = enemy_part_table[walker.part_list_2[3]];
    auto in_view = [](const EnemyPart& a, double base) {
        return !is_outside_view(point_x(a, base), point_y(a, base), 32, 1.0);
    };
    const WaitInViewRun run = run_until_the_wait_counts(arm, 120, [this] { frame(); }, in_view);
    EXPECT_TRUE(run.counting) << "it came into view";
    EXPECT_GT(run.held, 0);
    EXPECT_GE(run.told_apart, 1);
}

}  // namespace
