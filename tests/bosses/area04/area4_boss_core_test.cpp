// The area-4 boss's core: its start values, and the sway amplitudes it
// keeps (x, y): toward 12 and 16 by 0.06 and 0.08 a frame while the shell
// is closed, toward 0 by 0.12 and 0.16 while it is open; the beam
// cannon's sweep; a turret's next weapon and idle turn.
#include <gtest/gtest.h>

#include "core/stage/balance_scaling.h"
#include "parts/driver/enemy_part_update.h"
#include "platform/kit_sys.h"
#include "tests/bosses/area04/area4_boss_fixture.h"

namespace {

class AreaFourBossCore : public AreaFourBoss {};

TEST_F(AreaFourBossCore, StartsClosedWaitingAndUnmarked)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = bring_boss();
    run_record(boss, true);
    const EnemyPart& c = core(boss);
    EXPECT_EQ(c.state, 2);
    EXPECT_EQ(c.phase, 0);
    EXPECT_EQ(c.interval, 192) << "the closed wait";
    EXPECT_EQ(c.counter, -9999) << "no attack yet";
    EXPECT_EQ(c.work_i[0], -1) << "the first opening chooses attack 0";
    EXPECT_EQ(c.damage_mode, 2);
    EXPECT_EQ(c.collision_class, 2);
    EXPECT_EQ(c.back_brightness, 255);
    // the first frame's sway step from 0
    EXPECT_DOUBLE_EQ(c.work_d[0], 0.06);
    EXPECT_DOUBLE_EQ(c.work_d[1], 0.08);
}

struct SwayCase {
    const char* name;
    short phase;
    double x_before, y_before, x_after, y_after;
};

const SwayCase sway_cases[] = {
    {"closed, growing", 0, 5, 5, 5.06, 5.08},
    {"closed, at its size", 0, 12, 16, 12, 16},
    {"closed, nearly there", 0, 11.97, 15.95, 12, 16},
    {"closing, shrinking", 3, 5, 5, 4.88, 4.84},
    {"closing, nearly gone", 3, 0.1, 0.1, 0, 0},
};

TEST_F(AreaFourBossCore, SwaysWiderWhileClosed)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& c = core(boss);
    for (const SwayCase& k : sway_cases) {
        SCOPED_TRACE(k.name);
        c.phase = k.phase;
        c.countdown = 0;
        c.work_d[0] = k.x_before;
        c.work_d[1] = k.y_before;
        update_enemy_part(c, 0);
        ASSERT_EQ(c.phase, k.phase);
        EXPECT_NEAR(c.work_d[0], k.x_after, 1e-12);
        EXPECT_NEAR(c.work_d[1], k.y_after, 1e-12);
    }
}


struct CannonCase {
    const char* name;
    short phase;
    double robot_dx;          // the robot's aim point level with the cannon, this far right
    double base, spin, spin_step, spin_goal;
    double base_after, spin_after, goal_after;
};

// Before its beam (phases above 380) the cannon picks its sweep: +1.28
// when its angle lies short of the robot's (the difference folded into
// -512..512), else -1.28. From the beam on the spin moves toward that by
// its step and turns the cannon. Idle, a left spin runs down by its step
// first; then the cannon follows the robot by 3.2 a frame. Aiming, by 8.
const CannonCase cannon_cases[] = {
    {"warning, angle short", 400, -100, 500, 0, 0.1, 0, 500, 0, 1.28},
    {"warning, angle past", 400, -100, 530, 0, 0.1, 0, 530, 0, -1.28},
    {"warning, across 0", 400, 100, 1000, 0, 0.1, 0, 1000, 0, 1.28},
    {"warning, just past 0", 400, 100, 20, 0, 0.1, 0, 20, 0, -1.28},
    {"beam, speeding up", 300, -100, 500, 0.5, 0.1, 1.28, 500.6, 0.6, 1.28},
    {"beam, at full sweep", 300, -100, 500, 1.25, 0.1, 1.28, 501.28, 1.28, 1.28},
    {"beam, sweeping down", 300, -100, 500, 0, 0.1, -1.28, 499.9, -0.1, -1.28},
    {"idle, spin running down", 0, -100, 500, 1.0, 0.1, 1.28, 500, 0.9, 1.28},
    {"idle, following", 0, -100, 500, 0, 0.1, 1.28, 503.2, 0, 1.28},
    {"aiming", 1, -100, 500, 0, 0.1, 0, 508, 0, 0},
};

TEST_F(AreaFourBossCore, TheCannonSweepsItsBeamAcrossTheRobot)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& cannon = *part_at(boss, 1, 15);
    ASSERT_EQ(cannon.frame, 1);
    for (const CannonCase& k : cannon_cases) {
        SCOPED_TRACE(k.name);
        cannon.phase = 0;
        cannon.work_d[0] = 0;
        update_enemy_part(cannon, 0);   // placed where it stands
        player.player_x += cannon.x + k.robot_dx - player_target_x();
        player.player_y += cannon.y - player_target_y();
        cannon.phase = k.phase;
        cannon.base_angle = k.base;
        cannon.work_d[0] = k.spin;
        cannon.work_d[1] = k.spin_step;
        cannon.work_d[2] = k.spin_goal;
        cannon.work_i[1] = 5;
        update_enemy_part(cannon, 0);
        EXPECT_NEAR(cannon.base_angle, k.base_after, 1e-9);
        EXPECT_NEAR(cannon.work_d[0], k.spin_after, 1e-12);
        EXPECT_EQ(cannon.work_d[2], k.goal_after);
        if (k.phase != 0 && k.phase < 380) {
            EXPECT_EQ(cannon.angle, cannon.base_angle);
        }
        EXPECT_EQ(cannon.work_i[1], k.phase == 0 ? 0 : k.phase == 1 ? 6 : 5);
    }
}


// A destroyed turret draws its next weapon (rand() % 3, after its blast's
// draws) and takes that weapon's wait, scaled_interval(60, 90 or 120, 2);
// it retracts 48 px at the rest angle 512, unhittable. Idle, a turret
// turns back toward 512 by 8 a frame; its turn starts once its count
// reaches its wait.
TEST_F(AreaFourBossCore, ATurretsNextWeaponAndItsWait)
{
    const int waits[3] = {60, 90, 120};
    bool seen[3] = {};
    for (unsigned int seed = 1; seed < 40 && !(seen[0] && seen[1] && seen[2]); ++seed) {
        SCOPED_TRACE(seed);
        start_empty_stage(boss_stage, 2);
        Enemy& boss = boss_at_home();
        EnemyPart& t = *part_at(boss, 2, 5);
        const double home = t.offset_x;
        t.state = 3;
        sys_srand(seed);
        update_enemy_part(t, 0);
        EXPECT_EQ(t.state, 4);
        ASSERT_GE(t.frame, 0);
        ASSERT_LT(t.frame, 3);
        seen[t.frame] = true;
        EXPECT_EQ(t.interval, scaled_interval(waits[t.frame], 2));
        EXPECT_EQ(t.offset_x, home + 48);
        EXPECT_EQ(t.base_angle, 512);
        EXPECT_EQ(t.collision_class, 0);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& t = *part_at(boss, 2, 5);
    player.destroyed_timer = 0;
    struct Idle {
        double from, to;
        int count;
        short phase_after;
    };
    const Idle idles[] = {{500, 508, -2, 0}, {520, 512, -2, 0}, {512, 512, -1, 0}, {512, 512, 0, 2}};
    for (const Idle& k : idles) {
        SCOPED_TRACE(k.from);
        t.phase = 0;
        t.base_angle = k.from;
        t.countdown = t.interval + k.count;
        update_enemy_part(t, 0);
        EXPECT_EQ(t.phase, k.phase_after);
        if (k.phase_after == 0) {
            EXPECT_EQ(t.base_angle, k.to);
            EXPECT_EQ(t.angle, k.to);
        }
    }
}

}  // namespace
