// The area-4 boss's turrets and guns frame by frame: what a turret takes
// on its first update (by weapon and list entry), when its clock runs, when
// seeking shots may pick it, how a retracted one leaves or comes home, and
// how the guns fan out in the final phase.
#include <gtest/gtest.h>

#include <cmath>

#include "core/stage/balance_scaling.h"
#include "parts/driver/enemy_part_update.h"
#include "platform/kit_sys.h"
#include "support/runtime_rand.h"
#include "tests/bosses/area04/area4_boss_fixture.h"

namespace {

class AreaFourBossTurretRules : public AreaFourBoss {
protected:
    static EnemyPart& turret(const Enemy& boss, int index) { return *part_at(boss, 2, index); }
};

// Seeking shots may take a turret's points only while the core is closed:
// seekable is 0 while the core's damage mode is 1, else 1.
TEST_F(AreaFourBossTurretRules, SeekingShotsPassTurretsWhileTheCoreIsOpen)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    EnemyPart& t = turret(boss, 5);
    struct Row {
        short core_damage_mode;
        int seekable;
    };
    const Row rows[] = {{2, 1}, {1, 0}, {0, 1}, {2, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.core_damage_mode);
        k.damage_mode = r.core_damage_mode;
        t.seekable = 7;
        update_enemy_part(t, 0);
        EXPECT_EQ(t.seekable, r.seekable);
    }
}

// A turret's clock stands still (its own -1 cancels the driver's +1) unless
// the body hovers (phase 0) and the robot is not destroyed.
TEST_F(AreaFourBossTurretRules, ATurretsClockRunsOnlyWhileTheBodyHoversAndTheRobotLives)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& t = turret(boss, 5);
    struct Row {
        short body_phase;
        int destroyed_timer;
        int gain;
    };
    const Row rows[] = {{0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 60, 0}, {-1, 5, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "body phase " << r.body_phase << " destroyed " << r.destroyed_timer);
        boss.phase = r.body_phase;
        player.destroyed_timer = r.destroyed_timer;
        t.phase = 0;
        t.countdown = 3;
        update_enemy_part(t, 0);
        EXPECT_EQ(t.phase, 0);
        EXPECT_EQ(t.countdown, 3 + r.gain);
    }
    boss.phase = 0;
}

// The first update of each turret, on the boss's first frame where its
// appearance makes them all with the first weapon: that weapon's wait (60,
// scaled), its first countdown by list entry (0 for 5 and 10, a third of
// the wait for 6 and 9, two thirds for 7 and 8; the body flying in holds
// it, its -1 cancelling the driver's +1), home and retracted (+48) x
// offsets, 500 hit points, its circles, rough radius 48, damage mode 1,
// class 2, angle 512, and a sweep sign from rand() % 2 (1 gives -1), drawn
// in list order after the body's own draw for its sway.
TEST_F(AreaFourBossTurretRules, ATurretStartsWithItsWeaponsWaitAndItsPairsDelay)
{
    struct Delay {
        int index, thirds;
        double home;
    };
    const Delay delays[] = {{5, 0, -72}, {6, 1, -64}, {7, 2, -56}, {8, 2, -56}, {9, 1, -64}, {10, 0, -72}};
    bool signs[2] = {};
    for (unsigned int seed : {6731u, 6732u, 6733u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        start_empty_stage(boss_stage, 2);
        const int wait = scaled_interval(60, 2);
        Enemy& boss = bring_boss();
        sys_set_rand_state(seed);
        RuntimeRand r{seed};
        r.next();   // the body's sway direction
        run_record(boss, true);
        for (const Delay& d : delays) {
            SCOPED_TRACE(::testing::Message() << "list entry " << d.index);
            const EnemyPart& t = turret(boss, d.index);
            const int sign = r.next() % 2 == 1 ? -1 : 1;
            signs[sign > 0] = true;
            EXPECT_EQ(t.state, 2);
            EXPECT_EQ(t.frame, 0);
            EXPECT_EQ(t.interval, wait);
            EXPECT_EQ(t.countdown, wait * d.thirds / 3);
            EXPECT_EQ(t.work_i[0], sign);
            EXPECT_EQ(t.work_d[0], d.home);
            EXPECT_EQ(t.work_d[1], d.home + 48);
            EXPECT_EQ(t.hp, 500);
            EXPECT_EQ(t.hp_max, 500);
            EXPECT_EQ(t.score_value, 4 * 22 * 10 * 3);
            EXPECT_EQ(t.damage_mode, 1);
            EXPECT_EQ(t.collision_class, 2);
            EXPECT_EQ(t.hit_radius[0], 12);
            EXPECT_EQ(t.hit_x[0], 0);
            EXPECT_EQ(t.hit_y[0], 0);
            EXPECT_EQ(t.hit_radius[1], 7);
            EXPECT_EQ(t.hit_x[1], 18);
            EXPECT_EQ(t.hit_y[1], 0);
            EXPECT_EQ(t.rough_radius, 48);
            EXPECT_EQ(t.base_angle, 512);
            EXPECT_EQ(t.angle, 512);
            EXPECT_EQ(t.phase, 0);
        }
    }
    EXPECT_TRUE(signs[0] && signs[1]) << "both sweep signs drawn";
}

// A retracted turret waits 300 frames of age and then for the closed core
// (phase 0) before it returns; one whose body is dying (state 3 or more)
// is freed; a returning one moves home by 1.6 a frame and on arrival is
// live again: state 2, class 2, countdown 0, 500 hit points.
TEST_F(AreaFourBossTurretRules, ARetractedTurretLeavesWithTheBodyOrComesHome)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    EnemyPart& t = turret(boss, 7);
    const double home = t.offset_x;
    const double back = home + 48;
    struct Row {
        const char* name;
        short body_state, state, core_phase;
        int age;
        double offset;
        short state_after;
        double offset_after;
    };
    const Row rows[] = {
        {"short of 300 frames", 2, 4, 0, 299, back, 4, back},
        {"300 frames, core closed", 2, 4, 0, 300, back, 5, back},
        {"300 frames, core opening", 2, 4, 1, 300, back, 4, back},
        {"300 frames, core closing", 2, 4, 3, 300, back, 4, back},
        {"long past, core closed", 2, 4, 0, 900, back, 5, back},
        {"body dying", 3, 4, 0, 10, back, 0, back},
        {"body dying, returning", 3, 5, 0, 10, back, 0, back},
        {"body falling", 4, 4, 0, 10, back, 0, back},
        {"returning", 2, 5, 0, 0, back, 5, back - 1.6},
        {"returning, a step out", 2, 5, 1, 0, home + 2, 5, home + 2 - 1.6},
        {"arriving", 2, 5, 1, 0, home + 1, 2, home},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        boss.state = r.body_state;
        k.phase = r.core_phase;
        t.state = r.state;
        t.age = r.age;
        t.offset_x = r.offset;
        t.collision_class = 0;
        t.countdown = 50;
        t.hp = 3;
        update_enemy_part(t, 0);
        EXPECT_EQ(t.state, r.state_after);
        if (r.state_after == 0) continue;
        EXPECT_NEAR(t.offset_x, r.offset_after, 1e-9);
        if (r.state_after == 2) {
            EXPECT_EQ(t.offset_x, home);
            EXPECT_EQ(t.collision_class, 2);
            EXPECT_EQ(t.countdown, 0 + 1) << "0, then the driver's count";
            EXPECT_EQ(t.hp, 500);
        } else {
            EXPECT_EQ(t.collision_class, 0);
            EXPECT_EQ(t.hp, 3);
        }
    }
    boss.state = enemy_live;
    k.phase = 0;
}

// A gun's first update on the boss's first frame, and the final phase's
// fan: each gun's y offset moves by 2 a frame toward its list entry's
// target (1: -139, 3: -99, 5: -59, 7: 139, 9: 99, 11: 59) once the core's
// phase is 100 or more.
TEST_F(AreaFourBossTurretRules, TheGunsFanOutToTheirOffsetsInTheFinalPhase)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = appeared_boss(true);
    EnemyPart& k = core(boss);
    const EnemyPart& g = *part_at(boss, 1, 3);
    EXPECT_EQ(g.state, 2);
    EXPECT_EQ(g.phase, 1);
    EXPECT_EQ(g.hp, -1);
    EXPECT_EQ(g.hp_max, -1);
    EXPECT_EQ(g.score_value, 0);
    EXPECT_EQ(g.damage_mode, 1);
    EXPECT_EQ(g.collision_class, 2);
    EXPECT_EQ(g.rough_radius, 64);
    EXPECT_EQ(g.back_brightness, 255);
    const short circles[3][3] = {{20, -17, 0}, {20, 2, 0}, {7, -49, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.hit_radius[static_cast<size_t>(i)], circles[i][0]);
        EXPECT_EQ(g.hit_x[i], circles[i][1]);
        EXPECT_EQ(g.hit_y[i], circles[i][2]);
    }

    fly_home(boss);
    struct Fan {
        int index;
        double target;
    };
    const Fan fans[] = {{1, -139}, {3, -99}, {5, -59}, {7, 139}, {9, 99}, {11, 59}};
    const short core_phases[] = {0, 3, 99, 100, 101};
    for (const Fan& f : fans)
        for (short phase : core_phases) {
            SCOPED_TRACE(::testing::Message() << "gun " << f.index << " core phase " << phase);
            EnemyPart& gun = *part_at(boss, 1, f.index);
            ASSERT_EQ(gun.list_index, f.index);
            k.phase = phase;
            const bool fans_out = phase >= 100;
            const double sign = f.target > 0 ? 1 : -1;
            // from the side of 0, two steps away, then one short step away
            gun.offset_y = f.target - sign * 5;
            update_enemy_part(gun, 0);
            EXPECT_EQ(gun.offset_y, fans_out ? f.target - sign * 3 : f.target - sign * 5);
            gun.offset_y = f.target - sign;
            update_enemy_part(gun, 0);
            EXPECT_EQ(gun.offset_y, fans_out ? f.target : f.target - sign);
            gun.offset_y = f.target;
            update_enemy_part(gun, 0);
            EXPECT_EQ(gun.offset_y, f.target);
        }
    k.phase = 0;
}

}  // namespace
