// The extra boss's weapons shot by shot: where each bullet leaves and with
// which fields (the drop gun 13 px ahead, the spread gun 4 px to the side,
// the beam cannon's warning line and beam), the cannon's aim and turn rate,
// the spread gun's early retreat, the core's gauge and its end, and the
// escort's start values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "bosses/common/boss_conventions.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/score.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/common/blast_watch.h"
#include "tests/bosses/area08/extra_boss_fixture.h"

namespace {

class ExtraBossShots : public ExtraBossWorld {
protected:
    void SetUp() override { start_open_stage(); }

    static std::vector<const EnemyBullet*> live_of_kind(int kind)
    {
        std::vector<const EnemyBullet*> out;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) out.push_back(&b);
        return out;
    }

    static void clear_bullets()
    {
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    }

    static bool in_upper_half(const EnemyBullet* b) { return b - enemy_bullet_table >= enemy_bullet_capacity / 2; }

    static double along(double angle) { return std::cos(angle * std::numbers::pi / 512); }
    static double across(double angle) { return std::sin(angle * std::numbers::pi / 512); }
};

struct FacingRow {
    short facing;
    double drop_base, drop_drawn;   // the drop gun's base angle, and its drawn angle (base + 512 facing 0)
    double spread_side;             // the spread gun's muzzle beside its x
};

const FacingRow facing_rows[] = {{0, 384, 896, -4}, {255, 128, 128, 4}};

// A decision on turn 0 drops one bullet of kind 23 into the upper half:
// parameter 0, speed 1.6 of speed class 0, margin 128, from 13 px ahead
// along the base angle, at the base angle; then the gun rests (phase 0),
// kicked back by 6, and the turn moves on to 1.
TEST_F(ExtraBossShots, TheDropGunLeavesItsBulletThirteenPixelsAheadAlongItsBase)
{
    for (const FacingRow& r : facing_rows) {
        SCOPED_TRACE(r.facing);
        start_open_stage();
        Enemy& b = chasing_boss();
        clear_bullets();
        b.facing = r.facing;
        EnemyPart& drop = *part_at(b, 1, 1);
        drop.work_i[0] = 0;
        drop.countdown = drop.interval;
        update_enemy_part(drop, 0);
        std::vector<const EnemyBullet*> shots = live_of_kind(23);
        ASSERT_EQ(shots.size(), 1u);
        const EnemyBullet& s = *shots[0];
        EXPECT_TRUE(in_upper_half(&s));
        EXPECT_EQ(s.param, 0);
        EXPECT_EQ(s.angle, r.drop_base);
        EXPECT_DOUBLE_EQ(s.spawn_speed, 1.6);
        EXPECT_DOUBLE_EQ(s.speed, scaled_speed(0, 1.6));
        EXPECT_DOUBLE_EQ(s.view_margin, 128);
        EXPECT_DOUBLE_EQ(s.spawn_value, 0);
        // the gun was placed before the kick, so its x is the muzzle's start
        EXPECT_NEAR(s.x, drop.x + 13 * along(r.drop_base), 1e-3);
        EXPECT_NEAR(s.y, drop.y + 13 * across(r.drop_base), 1e-3);
        EXPECT_EQ(drop.phase, 0);
        EXPECT_DOUBLE_EQ(drop.recoil, 6 - 0.5) << "kicked by 6, faded by 0.5 after its member";
        EXPECT_EQ(drop.work_i[0], 1);
        EXPECT_EQ(drop.countdown, 1) << "0, then counted";
        EXPECT_EQ(drop.interval, scaled_interval(75, 0));
        EXPECT_DOUBLE_EQ(drop.angle, r.drop_drawn);
    }
}

// A boss that turns round while its drop gun still kicks from a drop: the
// gun still aims down and forward for the side it faced (128 facing right,
// 384 facing left). It is pulled back its recoil of 6 along that aim (3
// root 2 each way) from where it is placed, and only then is its aim
// mirrored to the new side.
TEST_F(ExtraBossShots, TheDropGunIsPulledBackAlongItsAimBeforeTheAimIsMirrored)
{
    const double d = 3 * std::sqrt(2.0);
    struct Row {
        short facing;
        double aim_before, dx, dy;
    };
    const Row rows[] = {{0, 128, -d, -d}, {255, 384, d, -d}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.facing);
        start_open_stage();
        Enemy& b = chasing_boss();
        b.facing = r.facing;
        EnemyPart& drop = *part_at(b, 1, 1);
        ASSERT_DOUBLE_EQ(owner_part_scale(drop), 1.0);
        double placed[2] = {};
        for (double recoil : {0.0, 6.0}) {
            drop.phase = 0;
            drop.countdown = 0;   // far from its interval: no decision
            drop.recoil = recoil;
            drop.base_angle = r.aim_before;
            update_enemy_part(drop, 0);
            if (recoil == 0) {
                placed[0] = drop.x;
                placed[1] = drop.y;
            }
        }
        EXPECT_NEAR(drop.x, placed[0] + r.dx, 1e-9);
        EXPECT_NEAR(drop.y, placed[1] + r.dy, 1e-9);
    }
}

// While the beam cannon is busy (phase above 0) the drop gun's countdown
// stays 0 (then counted once); idle, it runs on.
TEST_F(ExtraBossShots, ABusyBeamCannonHoldsTheDropGunsCountdown)
{
    struct Row {
        short cannon_phase;
        int countdown_after;   // from 10
    };
    const Row rows[] = {{1, 1}, {100, 1}, {0, 11}, {-1, 11}};
    Enemy& b = chasing_boss();
    EnemyPart& drop = *part_at(b, 1, 1);
    EnemyPart& cannon = *part_at(b, 2, 2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cannon_phase);
        cannon.phase = r.cannon_phase;
        drop.countdown = 10;
        update_enemy_part(drop, 0);
        EXPECT_EQ(drop.countdown, r.countdown_after);
    }
}

// The cannon's countdown from the warning step: at 240 the warning line
// (kind 9, parameter -24), at 140 the beam (parameter 40) with a recoil of
// 16, the muzzle glow ended and the phase at 89; otherwise down by one, and
// from 2 to 1 straight on to 0. Both lines: upper half, speed 15 unscaled,
// margin -1, 21 px out along the cannon and on its line, angle 0, steered
// by the cannon.
TEST_F(ExtraBossShots, TheBeamCannonSendsItsWarningLineAndItsBeam)
{
    struct Row {
        short phase, phase_after;
        int line_param;   // 0: no line
    };
    const Row rows[] = {{240, 239, -24}, {239, 238, 0}, {141, 140, 0}, {140, 89, 40},
                        {89, 88, 0},     {3, 2, 0},     {2, 0, 0}};
    Enemy& b = chasing_boss();
    EnemyPart& cannon = *part_at(b, 2, 2);
    player.destroyed_timer = 1;   // the conductors hold
    for (const Row& r : rows) {
        SCOPED_TRACE(r.phase);
        clear_bullets();
        cannon.phase = r.phase;
        cannon.recoil = 0;
        cannon.work_i[1] = 0;
        update_enemy_part(cannon, 0);
        EXPECT_EQ(cannon.phase, r.phase_after);
        std::vector<const EnemyBullet*> lines = live_of_kind(9);
        if (r.line_param == 0) {
            EXPECT_TRUE(lines.empty());
            EXPECT_DOUBLE_EQ(cannon.recoil, 0);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        const EnemyBullet& l = *lines[0];
        EXPECT_EQ(l.param, r.line_param);
        EXPECT_TRUE(in_upper_half(&l));
        EXPECT_EQ(l.source, &cannon);
        EXPECT_DOUBLE_EQ(l.beam_offset[0], 21);
        EXPECT_DOUBLE_EQ(l.beam_offset[1], 0);
        EXPECT_EQ(l.angle, 0);
        EXPECT_DOUBLE_EQ(l.spawn_speed, 15);
        EXPECT_DOUBLE_EQ(l.view_margin, -1);
        if (r.line_param == 40) {
            EXPECT_DOUBLE_EQ(cannon.recoil, 16 - 0.5) << "kicked by 16, faded by 0.5 after its member";
            EXPECT_EQ(cannon.work_i[1], 1) << "the warning's glow ends";
        }
    }
    player.destroyed_timer = 0;
}

// The turn rate moves by the limit 0.8 / 64 a frame: toward 0.4 while the
// beam counts down (phase above 1), toward 0.8 while idle (phase 0 or
// below, clearing the aim count; from 2 the phase is 0 already), and not at
// all while aiming (phase 1).
TEST_F(ExtraBossShots, TheCannonsTurnRateFollowsItsPhase)
{
    struct Row {
        short phase;
        double rate, rate_after;
        int aimed_after;   // from 5
    };
    const double step = 0.8 / 64;
    const Row rows[] = {
        {100, 0.8, 0.8 - step, 5}, {100, 0.4, 0.4, 5},   {3, 0.3, 0.3 + step, 5},  {2, 0.3, 0.3 + step, 0},  {0, 0.4, 0.4 + step, 0},
        {-1, 0.8, 0.8, 0},         {0, 0.795, 0.8, 0},  {1, 0.5, 0.5, 6},
    };
    Enemy& b = chasing_boss();
    EnemyPart& cannon = *part_at(b, 2, 2);
    player.destroyed_timer = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.phase << " from " << r.rate);
        cannon.phase = r.phase;
        cannon.work_d[1] = r.rate;
        cannon.work_i[1] = 5;
        update_enemy_part(cannon, 0);
        EXPECT_DOUBLE_EQ(cannon.work_d[1], r.rate_after);
        EXPECT_EQ(cannon.work_i[1], r.aimed_after);
    }
    player.destroyed_timer = 0;
}

// The cannon turns its base angle by its turn rate toward its aim: the
// robot's aim point within the arc in front (256-768 facing 0, 768-256
// through 0 facing 255), or straight back (512 / 0) with the robot behind.
// The drawn angle is the base + 512 facing 0.
TEST_F(ExtraBossShots, TheCannonTurnsTowardTheRobotInFrontOrStraightBackWhenBehind)
{
    struct Row {
        short facing;
        double dx, dy;      // the robot's aim point from the cannon
        double base;        // before the frame
        double base_after;  // turned by 0.8
        double drawn_after;
    };
    const Row rows[] = {
        {0, -100, 100, 450, 449.2, 961.2},   // in front, 384
        {0, 100, 100, 450, 450.8, 962.8},    // behind: 512
        {0, -100, -150, 700, 699.2, 187.2},  // in front and up, about 672
        {0, 0, 100, 300, 299.2, 811.2},      // straight below is in front: 256
        {255, 100, 100, 60, 60.8, 60.8},     // in front, 128
        {255, -100, 100, 60, 59.2, 59.2},    // behind: 0
        {255, 0, 100, 200, 200.8, 200.8},    // straight below is in front: 256
    };
    Enemy& b = chasing_boss();
    EnemyPart& cannon = *part_at(b, 2, 2);
    player.destroyed_timer = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.facing << " " << r.dx << "," << r.dy);
        b.facing = r.facing;
        b.angle = 0;
        cannon.phase = 0;
        cannon.recoil = 0;
        cannon.work_d[1] = 0.8;
        update_enemy_part(cannon, 0);   // placed for this facing
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
        put_robot(cannon.x + r.dx, cannon.y + r.dy);
        cannon.base_angle = r.base;
        update_enemy_part(cannon, 0);
        EXPECT_NEAR(cannon.base_angle, r.base_after, 1e-9);
        EXPECT_NEAR(cannon.angle, r.drawn_after, 1e-9);
    }
    player.destroyed_timer = 0;
}

// A firing step of the spread gun: from step 17 on, every step divisible by
// 10 counts a burst; bursts 1-32 send one bullet of kind 22 (upper half,
// parameter 0, margin 128) from 4 px ahead of the gun's x (left facing 0)
// at its y. From the 4th burst on the robot's aim point behind the gun ends
// the firing at once (count 33); at 33 the gun rests.
TEST_F(ExtraBossShots, TheSpreadGunsBurstsLeaveBesideItAndEndEarlyWithTheRobotBehind)
{
    struct Row {
        const char* name;
        short facing;
        short phase;          // before the step
        int count;            // before the step
        double robot_dx;      // from the gun
        bool shot;
        int count_after;
        short phase_after;
    };
    const Row rows[] = {
        {"first burst facing 0", 0, 19, 0, -200, true, 1, 20},
        {"first burst facing 255", 255, 19, 0, 200, true, 1, 20},
        {"step 10 is too early", 0, 9, 0, -200, false, 0, 10},
        {"step 17 is not a tenth", 0, 16, 0, -200, false, 0, 17},
        {"4th burst, robot in front", 0, 29, 3, -200, true, 4, 30},
        {"4th burst, robot behind", 0, 29, 3, 200, true, 33, 0},
        {"4th burst, robot behind facing 255", 255, 29, 3, -200, true, 33, 0},
        {"3 bursts, robot behind, between bursts", 0, 30, 3, 200, false, 3, 31},
        {"4 bursts, robot behind, between bursts", 0, 30, 4, 200, false, 33, 0},
        {"32nd burst", 0, 329, 31, -200, true, 32, 330},
        {"the 33rd count sends nothing", 0, 339, 32, -200, false, 33, 0},
    };
    Enemy& b = chasing_boss();
    EnemyPart& gun = *part_at(b, 2, 0);
    player.hit_offset_x = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clear_bullets();
        b.facing = r.facing;
        gun.phase = r.phase;
        gun.counter = r.count;
        gun.frame = 7;
        update_enemy_part(gun, 0);   // placed for this facing
        put_robot(gun.x + r.robot_dx, gun.y);
        player.destroyed_timer = 1;   // the conductors hold
        gun.phase = r.phase;
        gun.counter = r.count;
        clear_bullets();
        update_enemy_part(gun, 0);
        player.destroyed_timer = 0;
        EXPECT_EQ(gun.counter, r.count_after);
        EXPECT_EQ(gun.phase, r.phase_after);
        std::vector<const EnemyBullet*> shots = live_of_kind(22);
        ASSERT_EQ(shots.size(), r.shot ? 1u : 0u);
        if (!r.shot) continue;
        const EnemyBullet& s = *shots[0];
        EXPECT_TRUE(in_upper_half(&s));
        EXPECT_EQ(s.param, 0);
        EXPECT_DOUBLE_EQ(s.view_margin, 128);
        // its drawn speed of speed class 0, no last value
        EXPECT_DOUBLE_EQ(s.speed, scaled_speed(0, s.spawn_speed));
        EXPECT_DOUBLE_EQ(s.spawn_value, 0);
        EXPECT_DOUBLE_EQ(s.x, gun.x + (r.facing == 0 ? -4 : 4));
        EXPECT_DOUBLE_EQ(s.y, gun.y);
    }
}

// The core's gauge: while the body is awake the core's full 20000 joins the
// body's -1 in the gauge's full value, and while the core is live with hit
// points of 0 or more its hit points join the body's -1 in the value (below
// 0 the value is the body's -1 alone).
TEST_F(ExtraBossShots, TheCoreCarriesTheGauge)
{
    struct Row {
        int hp;
        int value;
    };
    const Row rows[] = {{20000, 19999}, {5000, 4999}, {1, 0}, {0, -1}, {-1, -1}};
    Enemy& b = chasing_boss();
    EnemyPart& core = *part_at(b, 1, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hp);
        core.hp = r.hp;
        run_world();
        EXPECT_EQ(boss_gauge_count, 1);
        EXPECT_EQ(boss_gauge_max[0], 19999);
        EXPECT_EQ(boss_gauge_value[0], r.value);
    }
}

// Its hit points spent (state 3), the core bursts in a medium blast without
// sparks or debris in layer 1, the body goes down (state 3) and the core
// takes state 4, then 0.
TEST_F(ExtraBossShots, TheSpentCoreBurstsAndBringsTheBodyDown)
{
    Enemy& b = chasing_boss();
    EnemyPart& core = *part_at(b, 1, 0);
    core.state = 3;
    BlastWatch watch;
    update_enemy_part(core, 0);
    expect_one_blast(watch, 1, medium_plain_blast);
    EXPECT_EQ(core.state, 4);
    EXPECT_EQ(b.state, enemy_dying);
    update_enemy_part(core, 0);
    EXPECT_EQ(core.state, 0);
}

// While it releases, the releaser's countdown is held at 0 (the driver then
// counts it to 1, as every releasing frame leaves it); idle, the countdown
// runs on.
TEST_F(ExtraBossShots, TheReleasingReleaserHoldsItsCountdown)
{
    struct Row {
        short phase;
        int countdown, countdown_after;
    };
    const Row rows[] = {{5, 1, 1}, {0, 5, 6}};
    Enemy& b = chasing_boss();
    EnemyPart& r = *part_at(b, 2, 3);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phase);
        r.phase = row.phase;
        r.countdown = row.countdown;
        update_enemy_part(r, 0);
        EXPECT_EQ(r.countdown, row.countdown_after);
    }
}

// On the releaser's 64th step its count reaches 1 and sixteen escorts come
// out at its position: spawn id 225 from slot 800 on, angle 0, map column
// and row -1, spawn flag 0, spawn value 0, flags 0, 64 ... 960 in their
// frame. Each one's first frame gives it 240 hit points, one circle of 10
// at its centre, a box of 8 each way, rough radius 16, cull margins -1,
// contact damage of class 4, the air, alpha blending from 0 and its saw
// (list 1, kind 33, frame 0, offset 0, brightness 192).
TEST_F(ExtraBossShots, EscortsLeaveTheReleaserWithTheirSpawnAndStartValues)
{
    Enemy& b = chasing_boss();
    EnemyPart& releaser = *part_at(b, 2, 3);
    releaser.phase = 63;
    releaser.counter = 0;
    update_enemy_part(releaser, 0);
    EXPECT_EQ(releaser.counter, 1);
    ASSERT_EQ(count_live(33), 16);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        Enemy& e = enemy_table[800 + i];
        ASSERT_EQ(e.kind, 33);
        EXPECT_EQ(e.state, enemy_spawned);
        EXPECT_DOUBLE_EQ(e.x, releaser.x);
        EXPECT_DOUBLE_EQ(e.y, releaser.y);
        EXPECT_EQ(e.heading, 0);
        EXPECT_EQ(e.frame, 64 * i);
        EXPECT_EQ(e.cell_column, -1);
        EXPECT_EQ(e.cell_row, -1);
        EXPECT_EQ(e.spawn_flag, 0);
        EXPECT_EQ(e.spawn_value, 0);
        run_record(e, false);
        EXPECT_EQ(e.state, enemy_live);
        // the ring: phase 100, radius 0 widening at 1.4, no spin yet, the
        // ring angle from the spawn's frame, no shots or steps counted
        EXPECT_EQ(e.phase, 100);
        EXPECT_DOUBLE_EQ(e.work_d0, 0);
        EXPECT_DOUBLE_EQ(e.work_d1, 1.4);
        EXPECT_DOUBLE_EQ(e.work_d2, 64 * i);
        EXPECT_DOUBLE_EQ(e.work_d3, 0);
        EXPECT_DOUBLE_EQ(e.work_d4, 0);
        EXPECT_EQ(e.spawn_value, 0);
        EXPECT_EQ(e.counter, 1) << "0, then counted on by the driver";
        EXPECT_EQ(e.work_i0, 0);
        EXPECT_EQ(e.blend_value, 0);
        EXPECT_EQ(e.hp, 240);
        EXPECT_EQ(e.hp_max, 240);
        EXPECT_EQ(e.hit_radius[0], 10);
        EXPECT_EQ(e.hit_x[0], 0);
        EXPECT_EQ(e.hit_y[0], 0);
        EXPECT_EQ(e.box_half_width, 8);
        EXPECT_EQ(e.box_top, 8);
        EXPECT_EQ(e.box_bottom, 8);
        EXPECT_DOUBLE_EQ(e.rough_radius, 16);
        EXPECT_DOUBLE_EQ(e.margin_x, -1);
        EXPECT_DOUBLE_EQ(e.margin_y, -1);
        EXPECT_EQ(e.contact_damage, damage_of_class(4));
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.blend_mode, 2);
        EXPECT_EQ(e.angle, 0);
        const EnemyPart* saw = part_at(e, 1, 0);
        ASSERT_NE(saw, nullptr);
        EXPECT_EQ(saw->kind, 33);
        EXPECT_EQ(saw->frame, 0);
        EXPECT_EQ(saw->offset_x, 0);
        EXPECT_EQ(saw->offset_y, 0);
        EXPECT_EQ(saw->brightness, 192);
    }
}

// The spread gun and the mine launcher take the body's drawn angle every
// frame.
TEST_F(ExtraBossShots, TheGunAndTheLauncherTakeTheBodysDrawnAngle)
{
    Enemy& b = chasing_boss();
    player.destroyed_timer = 1;
    for (short a : {37, 1000}) {
        SCOPED_TRACE(a);
        b.angle = a;
        for (int index : {0, 1}) {
            EnemyPart& p = *part_at(b, 2, index);
            p.angle = 0;
            update_enemy_part(p, 0);
            EXPECT_EQ(p.angle, a) << index;
        }
    }
    player.destroyed_timer = 0;
}

// An escort firing (phase 0): its timer rises by one a frame; the drone
// opens a frame on every timer value divisible by 3 up to 7; from a timer
// above 48, every value divisible by 16 sends a shot of kind 24 (upper half,
// parameter 0, margin 64); the 8th clears the timer and the speed and sends
// it leaving (101).
TEST_F(ExtraBossShots, AnEscortOpensFiresEightAndLeaves)
{
    struct Row {
        int timer, shots;
        short frame;
        int timer_after, shots_after;
        short frame_after, phase_after;
        bool shot;
    };
    const Row rows[] = {
        {1, 0, 0, 2, 0, 0, 0, false},     {2, 0, 0, 3, 0, 1, 0, false},     {5, 0, 6, 6, 0, 7, 0, false},
        {8, 0, 7, 9, 0, 7, 0, false},     {47, 0, 7, 48, 0, 7, 0, false},   {63, 0, 7, 64, 1, 7, 0, true},
        {64, 1, 7, 65, 1, 7, 0, false},   {79, 1, 7, 80, 2, 7, 0, true},    {175, 6, 7, 176, 7, 7, 0, true},
        {175, 7, 7, 0, 8, 7, 101, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "timer " << r.timer << " shots " << r.shots);
        start_open_stage();
        boss_script_value = -1;   // no boss: the escort rings round its own point
        Enemy* found = spawn_enemy(escort_spawn_id, 0, entry_goal(), 200, -1, -1, 0, 0, 0, 0, 0);
        ASSERT_NE(found, nullptr);
        Enemy& e = *found;
        run_world();
        clear_bullets();
        e.phase = 0;
        e.spawn_value = r.timer;
        e.work_i0 = r.shots;
        e.frame = r.frame;
        e.work_d4 = 1.5;
        run_world();
        EXPECT_EQ(e.spawn_value, r.timer_after);
        EXPECT_EQ(e.work_i0, r.shots_after);
        EXPECT_EQ(e.frame, r.frame_after);
        EXPECT_EQ(e.phase, r.phase_after);
        std::vector<const EnemyBullet*> shots = live_of_kind(24);
        ASSERT_EQ(shots.size(), r.shot ? 1u : 0u);
        if (r.shot) {
            EXPECT_TRUE(in_upper_half(shots[0]));
            EXPECT_EQ(shots[0]->param, 0);
            EXPECT_DOUBLE_EQ(shots[0]->view_margin, 64);
            // 3.6 of speed class 0, no last value
            EXPECT_DOUBLE_EQ(shots[0]->spawn_speed, 3.6);
            EXPECT_DOUBLE_EQ(shots[0]->speed, scaled_speed(0, 3.6));
            EXPECT_DOUBLE_EQ(shots[0]->spawn_value, 0);
        }
        if (r.phase_after != 101) continue;
        // leaving: the speed from 0 toward 3.2 by 0.032 a frame; the timer
        // from 0, closing a frame on every value divisible by 3
        EXPECT_DOUBLE_EQ(e.work_d4, 0);
        const short frames[3] = {7, 7, 6};
        for (int k = 1; k <= 3; ++k) {
            run_world();
            EXPECT_EQ(e.spawn_value, k);
            EXPECT_EQ(e.frame, frames[k - 1]) << k;
            EXPECT_NEAR(e.work_d4, 0.032 * k, 1e-12);
        }
    }
}

// An escort in its ring (phase 100): its timer rises by one a frame and
// from 192 on the spin moves toward 0 by 0.04; the ring angle turns by the
// spin; the radius grows by the radial speed, which moves toward 0 by 0.14
// once the radius is above 192. With both exactly 0 it starts firing: phase
// 0, timer 0, shots 0.
TEST_F(ExtraBossShots, AnEscortsRingSlowsItsSpinAndWideningAndThenFires)
{
    struct Row {
        int timer;
        double spin, radius, radial;
        int timer_after;
        double spin_after, radius_after, radial_after;
        short phase_after;
    };
    const Row rows[] = {
        {190, 1.0, 50, 1.4, 191, 1.0, 51.4, 1.4, 100},      {191, 1.0, 50, 1.4, 192, 0.96, 51.4, 1.4, 100},
        {300, -1.0, 50, 1.4, 301, -0.96, 51.4, 1.4, 100},   {300, 0, 191, 1.0, 301, 0, 192, 1.0, 100},
        {300, 0, 192, 1.4, 301, 0, 193.4, 1.26, 100},       {300, 0, 200, 0.1, 0, 0, 200.1, 0, 0},
        {300, 0.04, 200, 0.1, 0, 0, 200.1, 0, 0},           {300, 0.05, 200, 0.1, 301, 0.01, 200.1, 0, 100},
        {300, 0, 100, 0, 0, 0, 100, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "timer " << r.timer << " spin " << r.spin << " radius " << r.radius);
        start_open_stage();
        boss_script_value = -1;
        Enemy* found = spawn_enemy(escort_spawn_id, 0, entry_goal(), 200, -1, -1, 0, 0, 0, 0, 0);
        ASSERT_NE(found, nullptr);
        Enemy& e = *found;
        run_world();
        ASSERT_EQ(e.phase, 100);
        e.spawn_value = r.timer;
        e.work_d3 = r.spin;
        e.work_d0 = r.radius;
        e.work_d1 = r.radial;
        e.work_d2 = 100;
        e.work_i0 = 3;
        run_world();
        EXPECT_EQ(e.spawn_value, r.timer_after);
        EXPECT_NEAR(e.work_d3, r.spin_after, 1e-12);
        EXPECT_NEAR(e.work_d2, 100 + r.spin_after, 1e-12);
        EXPECT_NEAR(e.work_d0, r.radius_after, 1e-12);
        EXPECT_NEAR(e.work_d1, r.radial_after, 1e-12);
        EXPECT_EQ(e.phase, r.phase_after);
        EXPECT_EQ(e.work_i0, r.phase_after == 0 ? 0 : 3);
    }
}

// The parts' ends: state 3 frees the weapons and the releaser at once; the
// beam cannon and the core go through state 4 first.
TEST_F(ExtraBossShots, EachPartEndsByItsStates)
{
    struct Row {
        const char* name;
        int list, index;
        short state, state_after;
    };
    const Row rows[] = {
        {"drop gun", 1, 1, 3, 0},   {"spread gun", 2, 0, 3, 0}, {"mine launcher", 2, 1, 3, 0},
        {"beam cannon", 2, 2, 3, 4}, {"beam cannon", 2, 2, 4, 0}, {"releaser", 2, 3, 3, 0},
        {"core", 1, 0, 4, 0},
    };
    Enemy& b = chasing_boss();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << " in state " << r.state);
        EnemyPart& p = *part_at(b, r.list, r.index);
        p.state = r.state;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.state, r.state_after);
    }
}

// The releaser's first update: rough radius 32, angle 0, spin direction -1
// and spin speed 0, so it stands still until its first release. Idle, its
// count returns to 0.
TEST_F(ExtraBossShots, TheReleaserStartsStillAndIdleForgetsItsCount)
{
    Enemy& b = bring_boss(entry_goal() - 192);
    run_world();
    EnemyPart& r = *part_at(b, 2, 3);
    ASSERT_EQ(r.state, 2);
    EXPECT_DOUBLE_EQ(r.rough_radius, 32);
    EXPECT_DOUBLE_EQ(r.angle, 0);
    EXPECT_EQ(r.interval, -1);
    EXPECT_DOUBLE_EQ(r.work_d[0], 0);
    r.phase = 0;
    r.counter = 5;
    update_enemy_part(r, 0);
    EXPECT_EQ(r.counter, 0);
    EXPECT_DOUBLE_EQ(r.angle, 0);
    // the first release turns it the +1 way at 6.4
    r.phase = 1;
    update_enemy_part(r, 0);
    EXPECT_EQ(r.interval, 1);
    EXPECT_DOUBLE_EQ(r.work_d[0], 6.4);
    EXPECT_DOUBLE_EQ(r.angle, 6.4);
    EXPECT_EQ(r.phase, 2);
}

// A firing step of the mine launcher: from step 17 on, every step divisible
// by 10 counts; counts 1-16 each launch one heavy projectile of kind 7,
// parameter 0, last value 0, at the launcher, angle 640 (facing 0) or 896;
// at 17 it rests.
TEST_F(ExtraBossShots, TheMineLauncherLaysItsMinesAtItselfAndRests)
{
    struct Row {
        short facing, phase;
        int count;
        bool mine;
        int count_after;
        short phase_after;
        short angle;
    };
    const Row rows[] = {
        {0, 19, 0, true, 1, 20, 640},    {255, 19, 0, true, 1, 20, 896}, {0, 9, 0, false, 0, 10, 0},
        {0, 20, 1, false, 1, 21, 0},     {0, 169, 15, true, 16, 170, 640}, {0, 179, 16, false, 17, 0, 0},
    };
    Enemy& b = chasing_boss();
    EnemyPart& launcher = *part_at(b, 2, 1);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.facing << " step " << r.phase << " count " << r.count);
        for (HeavyProjectile& h : heavy_projectile_table) h.state = 0;
        b.facing = r.facing;
        launcher.phase = r.phase;
        launcher.counter = r.count;
        launcher.frame = 15;
        update_enemy_part(launcher, 0);
        EXPECT_EQ(launcher.counter, r.count_after);
        EXPECT_EQ(launcher.phase, r.phase_after);
        int mines = 0;
        for (const HeavyProjectile& h : heavy_projectile_table) {
            if (h.state == 0) continue;
            ++mines;
            EXPECT_EQ(h.kind, 7);
            EXPECT_EQ(h.param, 0);
            EXPECT_EQ(h.angle, r.angle);
            EXPECT_DOUBLE_EQ(h.x, launcher.x);
            EXPECT_DOUBLE_EQ(h.y, launcher.y);
            EXPECT_DOUBLE_EQ(h.spawn_value, 0);
        }
        EXPECT_EQ(mines, r.mine ? 1 : 0);
    }
}

}  // namespace
