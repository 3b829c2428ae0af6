// The area-4 boss frame by frame: the emitters' shots, the cannon's first
// update and the end of its aim, the body's walk of vertical offsets, its
// heading and its sway.
#include <gtest/gtest.h>

#include <vector>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "parts/driver/enemy_part_update.h"
#include "core/world/player_state.h"
#include "support/runtime_rand.h"
#include "tests/bosses/area04/area4_boss_fixture.h"

namespace {

class AreaFourBossBodyRules : public AreaFourBoss {
protected:
    // The robot's aim point put at (x, y).
    static void aim_point_at(double x, double y)
    {
        put_robot(0, 0);
        player.player_x += x - player_target_x();
        player.player_y += y - player_target_y();
    }
    // Where the body appears: 256 px past the map's right end at the view's
    // centre height, facing left, level; the cannon sits 32 px ahead of it.
    static double appearing_x() { return map_width * 16.0 + 256; }
};

// An emitter in phase 1 fires one shot: kind 22 when its y offset is
// negative, else 23, from (x - 12, y), speed 3.0, at its angle (512);
// recoil 8 (7.5 after the driver's fade of 0.5) and phase 0. In any other
// phase it holds its fire.
TEST_F(AreaFourBossBodyRules, AnEmitterFiresOneShotOfItsSidesKind)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    struct Row {
        int index;
        short phase;
        int kind;   // 0: no shot
    };
    const Row rows[] = {{12, 1, 22}, {13, 1, 23}, {0, 1, 23}, {6, 1, 23}, {12, 0, 0}, {13, 2, 0}};
    std::vector<bool> seen(enemy_bullet_capacity, false);
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "emitter " << r.index << " phase " << r.phase);
        EnemyPart& e = *part_at(boss, 1, r.index);
        ASSERT_EQ(e.frame, 2);
        e.recoil = 0;
        e.phase = r.phase;
        new_shots(seen);
        update_enemy_part(e, 0);
        std::vector<Shot> shots = new_shots(seen);
        if (r.kind == 0) {
            EXPECT_TRUE(shots.empty());
            EXPECT_EQ(e.phase, r.phase);
            EXPECT_EQ(e.recoil, 0);
            continue;
        }
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].kind, r.kind);
        EXPECT_EQ(shots[0].view_margin, 64);
        EXPECT_EQ(shots[0].spawn_value, 0);
        EXPECT_EQ(shots[0].param, 0);
        EXPECT_EQ(shots[0].x, e.x - 12);
        EXPECT_EQ(shots[0].y, e.y);
        EXPECT_EQ(shots[0].angle, 512);
        EXPECT_EQ(shots[0].spawn_speed, 3.0);
        EXPECT_EQ(shots[0].speed, scaled_speed(0, 3.0));
        EXPECT_EQ(e.recoil, 7.5);
        EXPECT_EQ(e.phase, 0);
    }
}

// The first updates of an emitter and of the cannon, on the boss's first
// frame: rough radius 16 and 32, full back brightness, hit points -1, angle
// 512; the cannon's angular speed 0 and acceleration 1.6. A destroyed
// emitter goes at once; a destroyed cannon takes one frame more.
TEST_F(AreaFourBossBodyRules, EmittersAndTheCannonStartAtRestAndGoWhenDestroyed)
{
    start_empty_stage(boss_stage, 2);
    // the robot straight left of the cannon: an idle cannon keeps its angle
    aim_point_at(map_width * 16.0 - 100, view_centre_y());
    Enemy& boss = appeared_boss(true);
    EnemyPart& cannon = *part_at(boss, 1, 15);
    EnemyPart& emitter = *part_at(boss, 1, 12);
    ASSERT_DOUBLE_EQ(cannon.y, view_centre_y());
    struct Row {
        EnemyPart* p;
        double rough_radius;
    };
    const Row rows[] = {{&emitter, 16}, {&cannon, 32}};
    for (const Row& r : rows) {
        const EnemyPart& p = *r.p;
        SCOPED_TRACE(p.frame);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.rough_radius, r.rough_radius);
        EXPECT_EQ(p.back_brightness, 255);
        EXPECT_EQ(p.hp, -1);
        EXPECT_EQ(p.base_angle, 512);
        EXPECT_EQ(p.angle, 512);
        if (&p == &cannon) {
            EXPECT_EQ(p.work_d[0], 0);
            EXPECT_EQ(p.work_d[1], 1.6);
        }
    }
    emitter.state = 3;
    update_enemy_part(emitter, 0);
    EXPECT_EQ(emitter.state, 0);
    cannon.state = 3;
    update_enemy_part(cannon, 0);
    EXPECT_EQ(cannon.state, 4);
    update_enemy_part(cannon, 0);
    EXPECT_EQ(cannon.state, 0);
}

// The cannon starts still (angular speed 0, acceleration 1.6), so on its
// first frame, idle, its angle already follows the robot by 3.2 from 512:
// with the robot above it on its left (about 545 from where the body
// appears), to 515.2; below it, to 508.8. The countdown starts at 0.
TEST_F(AreaFourBossBodyRules, TheCannonFollowsTheRobotFromItsFirstFrame)
{
    struct Row {
        double robot_dy;
        double angle_after;
    };
    const Row rows[] = {{-100, 515.2}, {100, 508.8}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.robot_dy);
        start_empty_stage(boss_stage, 2);
        aim_point_at(map_width * 16.0 - 200, view_centre_y() + r.robot_dy);
        Enemy& boss = appeared_boss(true);
        const EnemyPart& cannon = *part_at(boss, 1, 15);
        ASSERT_DOUBLE_EQ(cannon.x, appearing_x() + 32);
        ASSERT_DOUBLE_EQ(cannon.y, view_centre_y());
        EXPECT_EQ(cannon.state, 2);
        EXPECT_EQ(cannon.work_d[0], 0);
        EXPECT_EQ(cannon.work_d[1], 1.6);
        EXPECT_EQ(cannon.countdown, 0 + 1) << "0, then counted by the part update";
        EXPECT_NEAR(cannon.base_angle, r.angle_after, 1e-9);
        EXPECT_NEAR(cannon.angle, r.angle_after, 1e-9);
    }
}

// The aim ends on its 33rd frame: phase 480, the aiming count back to 0,
// angular speed 0, acceleration 0.1, target speed 0.
TEST_F(AreaFourBossBodyRules, TheCannonsAimEndsOnItsThirtyThirdFrame)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& cannon = *part_at(boss, 1, 15);
    struct Row {
        int count;
        short phase_after;
        int count_after;
    };
    const Row rows[] = {{0, 1, 1}, {31, 1, 32}, {32, 480, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.count);
        cannon.phase = 1;
        cannon.work_i[1] = r.count;
        cannon.work_d[0] = 0.5;
        cannon.work_d[1] = 1.6;
        cannon.work_d[2] = 1.28;
        update_enemy_part(cannon, 0);
        EXPECT_EQ(cannon.phase, r.phase_after);
        EXPECT_EQ(cannon.work_i[1], r.count_after);
        if (r.phase_after == 480) {
            EXPECT_EQ(cannon.work_d[0], 0);
            EXPECT_EQ(cannon.work_d[1], 0.1);
            EXPECT_EQ(cannon.work_d[2], 0);
        } else {
            EXPECT_EQ(cannon.work_d[1], 1.6);
        }
    }
    cannon.phase = 0;
}

// Hovering, on each frame whose state timer is a multiple of 128 the
// vertical offset grows by its step; the step turns to -64 at an offset of
// 64 or more and to +64 at -64 or less. With the core in its final phase
// the offset is 0. The body heads up (768) while its base is below its
// target y, else down (256).
TEST_F(AreaFourBossBodyRules, ItWalksItsVerticalOffsetEvery128Frames)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    struct Row {
        const char* name;
        int timer, offset, step;
        short core_phase;
        int offset_after, step_after;
    };
    const Row rows[] = {
        {"up from 0", 128, 0, 64, 0, 64, -64},
        {"back from 64", 256, 64, -64, 0, 0, -64},
        {"down from 0", 384, 0, -64, 0, -64, 64},
        {"back from -64", 512, -64, 64, 0, 0, 64},
        {"frame 0 of the clock", 0, 0, 64, 0, 64, -64},
        {"between steps", 129, 0, 64, 0, 0, 64},
        {"one short", 127, 0, -64, 0, 0, -64},
        {"core open: still walks", 128, 0, 64, 2, 64, -64},
        {"final phase", 128, 0, 64, 100, 0, 64},
        {"final phase, cannon", 5, -64, 64, 101, 0, 64},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        k.phase = r.core_phase;
        boss.state_timer = r.timer;
        boss.work_i1 = r.offset;
        boss.work_i2 = r.step;
        run_record(boss, true);
        EXPECT_EQ(boss.work_i1, r.offset_after);
        EXPECT_EQ(boss.work_i2, r.step_after);
    }
    struct Heading {
        double base_from_centre;
        int offset;
        double heading;
    };
    const Heading headings[] = {{10, 0, 768}, {-10, 0, 256}, {0, 0, 256}, {0, -64, 768}, {-65, -64, 256}};
    for (const Heading& h : headings) {
        SCOPED_TRACE(::testing::Message() << h.base_from_centre << " offset " << h.offset);
        k.phase = 0;
        boss.state_timer = 1;
        boss.work_i1 = h.offset;
        boss.work_d1 = view_centre_y() + h.base_from_centre;
        run_record(boss, true);
        EXPECT_DOUBLE_EQ(boss.heading, h.heading);
        EXPECT_EQ(boss.target_y, view_centre_y() + h.offset);
    }
}

// The body's sway: the horizontal angle grows by 4 and the vertical by 8
// each frame (kept in 0-1023), and the drawn position is the base plus the
// core's amplitudes on those angles.
TEST_F(AreaFourBossBodyRules, ItSwaysByTheCoresAmplitudes)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    struct Row {
        double ax, ay;
        double amp_x, amp_y;
        double ax_after, ay_after;
    };
    const Row rows[] = {{0, 0, 12, 16, 4, 8}, {1022, 1020, 12, 16, 2, 4}, {250, 120, 6, 3, 254, 128},
                        {1019, 1015, 0, 0, 1023, 1023}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ax);
        boss.state_timer = 1;
        boss.work_d4 = 0;   // standing: the base stays
        boss.work_d1 = view_centre_y() + boss.work_i1;
        boss.work_d2 = r.ax;
        boss.work_d3 = r.ay;
        const double bx = boss.work_d0, by = boss.work_d1;
        // the body reads the amplitudes before the core takes its sway step
        k.phase = 0;
        k.work_d[0] = r.amp_x;
        k.work_d[1] = r.amp_y;
        run_record(boss, true);
        EXPECT_EQ(boss.work_d2, r.ax_after);
        EXPECT_EQ(boss.work_d3, r.ay_after);
        EXPECT_EQ(boss.work_d0, bx);
        EXPECT_EQ(boss.work_d1, by);
        EXPECT_EQ(boss.x, rotated_offset_x(bx, r.amp_x, 0, r.ax_after));
        EXPECT_EQ(boss.y, rotated_offset_y(by, r.amp_y, 0, r.ay_after));
    }
}

// Its first update, on the record the director's spawn left: unhittable (class 0, rough radius 0, no hit points), never culled
// (margins -1), facing 0, picture 0, the counted boss of a fight that holds
// respawns, the pilot's boss face (4) for 204 frames with no hold; then
// counter 0 (1 after the driver's count), phase -1, the vertical offset 0
// and its step 64 or, when the frame's first draw is odd, -64; the sway
// angles 0 and the fly-in speed 1.6.
TEST_F(AreaFourBossBodyRules, ItsFirstUpdateSetsUpTheBody)
{
    unsigned int seeds[2] = {0, 0};   // first draw even, odd
    for (unsigned int s = 1; seeds[0] == 0 || seeds[1] == 0; ++s) {
        RuntimeRand r{s};
        seeds[r.next() % 2] = s;
    }
    for (int odd = 0; odd < 2; ++odd) {
        SCOPED_TRACE(odd);
        start_empty_stage(boss_stage, 2);
        Enemy& boss = bring_boss();
        pilot_expression = 0;
        pilot_blink_timer = 0;
        pilot_expression_hold = 9;
        sys_set_rand_state(seeds[odd]);
        run_record(boss, true);
        EXPECT_EQ(boss.state, enemy_live);
        EXPECT_EQ(boss.collision_class, 0);
        EXPECT_EQ(boss.rough_radius, 0);
        EXPECT_EQ(boss.margin_x, -1);
        EXPECT_EQ(boss.margin_y, -1);
        EXPECT_EQ(boss.hp, -1);
        EXPECT_EQ(boss.hp_max, -1);
        EXPECT_EQ(boss.facing, 0);
        EXPECT_EQ(boss.frame, 0);
        EXPECT_EQ(boss.counted_boss, 1);
        EXPECT_EQ(pilot_expression, 4);
        EXPECT_EQ(pilot_blink_timer, 204);
        EXPECT_EQ(pilot_expression_hold, 0);
        EXPECT_EQ(boss.counter, 0 + 1);
        EXPECT_EQ(boss.phase, -1);
        EXPECT_EQ(boss.work_i0, 0);
        EXPECT_EQ(boss.work_i1, 0);
        EXPECT_EQ(boss.work_i2, odd ? -64 : 64);
        EXPECT_EQ(boss.work_d2, 0);
        EXPECT_EQ(boss.work_d3, 0);
        EXPECT_EQ(boss.work_d4, 1.6);
        EXPECT_EQ(boss.target_y, boss.y);
        EXPECT_EQ(boss.work_d1, boss.y);
    }
}

}  // namespace
