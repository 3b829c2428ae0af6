// The area-4 mid-boss's three guns bullet by bullet (on HARD a volley
// comes every (10 - 2) x 4 = 32 phases, once the opening picture is at its
// top), and its flight into walls: a charge breaks through, a hop bounces.
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area04/area4_midboss_fixture.h"

namespace {

class AreaFourMidbossGuns : public AreaFourMidboss {
protected:
    // The gun's turn started by hand, as the clock starts it; the robot is
    // down, so the clock never hands the arm a turn meanwhile.
    static EnemyPart& start_gun_turn(Enemy& boss)
    {
        EnemyPart& gun = *part_at(boss, 2, 6);
        gun.phase = 1;
        gun.counter = 0;
        return gun;
    }
    static void step(Enemy& boss)
    {
        put_robot(boss.x + robot_dx, boss.y);
        run_record(boss, true);
    }
    static inline double robot_dx = -150;
    void TearDown() override { robot_dx = -150; }
};

// Fan gun: a lead bullet of kind 19 and 24 of kind 20 at phase 64, all at
// speed 1.2 toward the robot, the parameters fanning out in rows of four;
// the volley at phase 96 ends the turn without firing, the sweep flipped.
// The fan's parameters take the sign of its side: - facing left, + right.
class AreaFourMidbossFan : public AreaFourMidbossGuns, public ::testing::WithParamInterface<int> {};

TEST_P(AreaFourMidbossFan, TheFanGunFiresOneLeadAndTwentyFourSweepingBullets)
{
    const int robot_side = GetParam();
    start_sky(2);
    robot_dx = 150 * robot_side;
    Enemy& boss = bring_loadout(1, 0, true);
    for (int k = 0; k < 80; ++k) step(boss);   // turned toward the robot
    ASSERT_EQ(boss.facing, robot_side > 0 ? 255 : 0);
    EnemyPart& gun = start_gun_turn(boss);
    int sweep = gun.work_i[1];
    std::vector<bool> seen(enemy_bullet_capacity, false);
    for (int k = 1; k < 63; ++k) {
        step(boss);
        ASSERT_TRUE(new_shots(seen).empty()) << "phase " << gun.phase;
    }
    step(boss);
    ASSERT_EQ(gun.phase, 64);
    std::vector<Shot> shots = new_shots(seen);
    ASSERT_EQ(shots.size(), 25u);
    ASSERT_EQ(gun.facing, boss.facing);
    const int side = robot_side;
    short aim = as_angle(angle_to_point(gun.x, gun.y, player_target_x(), player_target_y()));
    std::vector<int> params, expected;
    for (int o : {112, 212, 312, 412, 512, 612})
        for (int d : {-8, 0, 8, 16}) expected.push_back(sweep * side * (o + d));
    EXPECT_EQ(shots[0].kind, 19);
    for (const Shot& s : shots) {
        EXPECT_EQ(s.view_margin, 64);
        EXPECT_EQ(s.spawn_value, 0);
    }
    EXPECT_EQ(shots[0].param, 0);
    for (const Shot& s : shots) {
        EXPECT_EQ(s.angle, aim);
        EXPECT_EQ(s.x, gun.x);
        EXPECT_EQ(s.y, gun.y);
        EXPECT_EQ(s.spawn_speed, 1.2);
        EXPECT_EQ(s.speed, scaled_speed(0, 1.2));
        if (&s != &shots[0]) {
            EXPECT_EQ(s.kind, 20);
            params.push_back(s.param);
        }
    }
    std::sort(params.begin(), params.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(params, expected);

    for (int k = 65; k <= 96; ++k) {
        step(boss);
        EXPECT_TRUE(new_shots(seen).empty()) << "phase " << k;
    }
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.work_i[1], -sweep);
}

INSTANTIATE_TEST_SUITE_P(Sides, AreaFourMidbossFan, ::testing::Values(-1, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param < 0 ? "Left" : "Right"; });

// Ring gun: nine rings of nine kind-0 bullets at speed 2.4, each leaving
// 16 px out along its direction, 128 apart, so the ninth repeats the first;
// each ring turned 32 on from the last in the sweep's direction.
TEST_F(AreaFourMidbossGuns, TheRingGunFiresNineRingsOfNineTurningByThirtyTwo)
{
    start_sky(2);
    Enemy& boss = bring_loadout(1, 1, true);
    EnemyPart& gun = start_gun_turn(boss);
    int sweep = gun.work_i[1];
    double first = gun.base_angle;
    std::vector<bool> seen(enemy_bullet_capacity, false);
    int rings = 0, frames = 0;
    while (gun.phase != 0 && frames < 600) {
        step(boss);
        ++frames;
        std::vector<Shot> shots = new_shots(seen);
        if (shots.empty()) continue;
        SCOPED_TRACE(::testing::Message() << "ring " << rings);
        if (rings == 0) {
            EXPECT_EQ(gun.phase, 33) << "the first ring needs no turn";
        }
        ASSERT_EQ(shots.size(), 9u);
        double a = reduce_angle_double(first + sweep * 32 * rings);
        for (int k = 0; k < 9; ++k) {
            const Shot& s = shots[static_cast<size_t>(k)];
            double d = a + 128 * k;
            EXPECT_EQ(s.kind, 0);
            EXPECT_EQ(s.view_margin, 64);
            EXPECT_EQ(s.spawn_value, 0);
            EXPECT_EQ(s.angle, as_angle(d));
            EXPECT_EQ(s.x, rotated_offset_x(gun.x, 16, 0, d));
            EXPECT_EQ(s.y, rotated_offset_y(gun.y, 16, 0, d));
            EXPECT_EQ(s.spawn_speed, 2.4);
        }
        EXPECT_EQ(shots[8].angle, shots[0].angle);
        ++rings;
    }
    EXPECT_EQ(rings, 9);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.work_i[1], -sweep);
    EXPECT_EQ(gun.work_d[0], gun.base_angle) << "the next turn starts where this one stopped";
}

// Spread gun: volleys at phases 64, 96 and 128 of 17 kind-21 bullets from
// 12 px along the gun's angle, speed 2.0 of speed class 2; the parameters
// are 300 + the rolling offset (0, 8, 16) + i, signed by the facing and the
// sweep, which flips after each volley; the second and third volleys leave
// 48 off the gun's angle toward the sweep. Phase 160 ends the turn.
class AreaFourMidbossSpread : public AreaFourMidbossGuns, public ::testing::WithParamInterface<int> {};

TEST_P(AreaFourMidbossSpread, TheSpreadGunFiresThreeVolleysOfSeventeen)
{
    const int robot_side = GetParam();
    start_sky(2);
    robot_dx = 150 * robot_side;
    Enemy& boss = bring_loadout(1, 2, true);
    for (int k = 0; k < 80; ++k) step(boss);   // turned toward the robot
    ASSERT_EQ(boss.facing, robot_side > 0 ? 255 : 0);
    EnemyPart& gun = start_gun_turn(boss);
    int sweep = gun.work_i[1];
    std::vector<bool> seen(enemy_bullet_capacity, false);
    int volley = 0;
    for (int k = 1; k < 200 && gun.phase != 0; ++k) {
        step(boss);
        std::vector<Shot> shots = new_shots(seen);
        if (shots.empty()) continue;
        ++volley;
        SCOPED_TRACE(::testing::Message() << "volley " << volley);
        EXPECT_EQ(gun.phase, 32 + 32 * volley);
        ASSERT_EQ(shots.size(), 17u);
        const int side = robot_side;
        double a = gun.base_angle;
        if (volley >= 2) a += sweep > 0 ? 48 : -48;
        for (int i = 0; i < 17; ++i) {
            const Shot& s = shots[static_cast<size_t>(i)];
            EXPECT_EQ(s.kind, 21);
            EXPECT_EQ(s.view_margin, 64);
            EXPECT_EQ(s.spawn_value, 0);
            EXPECT_EQ(s.param, sweep * side * (300 + 8 * (volley - 1) + i));
            EXPECT_EQ(s.angle, as_angle(a));
            EXPECT_EQ(s.x, rotated_offset_x(gun.x, 12, 0, gun.base_angle));
            EXPECT_EQ(s.y, rotated_offset_y(gun.y, 12, 0, gun.base_angle));
            EXPECT_EQ(s.spawn_speed, 2.0);
            EXPECT_EQ(s.speed, scaled_speed(2, 2.0));
        }
        sweep = -sweep;
    }
    EXPECT_EQ(volley, 3);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.counter, 4);
}

INSTANTIATE_TEST_SUITE_P(Sides, AreaFourMidbossSpread, ::testing::Values(-1, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param < 0 ? "Left" : "Right"; });

// The spread gun aims from where the body stands this frame: settled on the
// robot seen from 3 px lower, the body then back level with the robot, 150
// px straight left of the gun, the idle gun turns onto 512.
TEST_F(AreaFourMidbossGuns, TheSpreadGunAimsFromWhereTheBodyStandsThisFrame)
{
    start_sky(2);
    Enemy& boss = bring_loadout(1, 2, true);
    for (int k = 0; k < 80; ++k) step(boss);   // turned toward the robot on its left
    EnemyPart& gun = *part_at(boss, 2, 6);
    // the robot's target point level with the gun
    put_robot(gun.x - 150, gun.y);
    double lift = player_target_y() - gun.y;
    put_robot(gun.x - 150, gun.y - lift);
    boss.y += 3;
    for (int k = 0; k < 64; ++k) update_midboss_part_k31_area4(gun);
    ASSERT_NE(gun.base_angle, 512) << "settled on the robot seen from 3 px lower";
    boss.y -= 3;
    update_midboss_part_k31_area4(gun);
    EXPECT_DOUBLE_EQ(gun.base_angle, 512);
}

// Beam arm: 33 frames of aim, then the warning line (parameter -24) at once
// and the beam (width 56) 100 frames later, both kind 9 at absolute speed
// 15, bound to the arm 42 px out along its angle; the beam kicks the arm
// back by 16 and the arm rests 89 frames later.
TEST_F(AreaFourMidbossGuns, TheBeamArmWarnsThenFiresItsBeam)
{
    start_sky(2);
    Enemy& boss = bring_loadout(0, 0, true);
    EnemyPart& arm = *part_at(boss, 2, 3);
    arm.phase = 1;
    std::vector<bool> seen(enemy_bullet_capacity, false);
    std::vector<int> params, frames;
    int rest = -1;
    for (int f = 1; f <= 260 && rest < 0; ++f) {
        step(boss);
        for (const Shot& s : new_shots(seen)) {
            EXPECT_EQ(s.kind, 9);
            EXPECT_EQ(s.spawn_speed, 15.0);
            params.push_back(s.param);
            frames.push_back(f);
        }
        if (f == 134) {
            EXPECT_EQ(arm.phase, 89);
            EXPECT_GT(arm.recoil, 0);
            EXPECT_EQ(arm.work_i[1], 1) << "the warning line's glow ends";
        }
        if (!frames.empty() && arm.phase == 0) rest = f;
    }
    EXPECT_EQ(params, (std::vector<int>{-24, 56}));
    EXPECT_EQ(frames, (std::vector<int>{34, 134}));
    EXPECT_EQ(rest, 134 + 88);
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 9) {
            EXPECT_EQ(b.source, &arm);
            EXPECT_EQ(b.beam_offset[0], 42.0);
            EXPECT_EQ(b.beam_offset[1], 0.0);
            EXPECT_EQ(b.angle, 0);
        }
}

// A wall one tile thick across the mid-boss's path, 1 px beyond its box.
class AreaFourMidbossWall : public AreaFourMidboss {
protected:
    static constexpr int wall_row = 8;   // the body's centre row
    static int wall_column() { return map_width - 24; }

    static void clear_around(int c)
    {
        for (int r = 0; r < wall_row + 8; ++r)
            for (int col = c - 12; col <= c + 12; ++col) {
                tile_collision[r][col] = 0;
                tile_durability[r][col] = 0;
                tile_hp[r][col] = 0;
            }
    }
    // Rows 4-12; the body (box top and bottom 32 about row 8's centre)
    // spans rows 6-10. Unbreakable, breakable and hardened tiles in turn.
    static void lay_wall(int c)
    {
        const int durability[3] = {0, 128, 2048};
        for (int r = wall_row - 4; r <= wall_row + 4; ++r) {
            tile_collision[r][c] = 0x3FF;
            tile_durability[r][c] = durability[r % 3];
            tile_hp[r][c] = durability[r % 3];
        }
    }
    static Enemy& aim_at_wall(short move_step, double speed)
    {
        Enemy& boss = bring_loadout(1, 0, true);
        int c = wall_column();
        clear_around(c);
        lay_wall(c);
        boss.x = c * 16.0 - 41;
        boss.y = wall_row * 16.0 + 8;
        boss.heading = 0;
        boss.spawn_value = move_step;
        boss.work_d2 = 0;
        boss.work_d3 = 1000;
        boss.work_d4 = speed;
        boss.phase = 0;
        return boss;
    }
};

// Charging (step 3, tile damage 20000) the body breaks every tile its box
// meets, even the unbreakable class; the rows above and below stand.
TEST_F(AreaFourMidbossWall, AChargeBreaksEveryTileItMeets)
{
    start_sky(2);
    Enemy& boss = aim_at_wall(3, 4.4);
    int c = wall_column();
    for (int k = 0; k < 24; ++k) {
        put_robot(boss.x + 400, boss.y);
        run_record(boss, true);
    }
    EXPECT_GT(boss.x, c * 16.0 + 16 + 40) << "it went through";
    for (int r = wall_row - 4; r <= wall_row + 4; ++r) {
        SCOPED_TRACE(::testing::Message() << "row " << r);
        bool met = r >= wall_row - 2 && r <= wall_row + 2;
        if (met) {
            EXPECT_EQ(tile_collision[r][c], 0) << "broken";
        } else {
            EXPECT_NE(tile_collision[r][c], 0) << "standing";
        }
    }
}

struct BounceCase {
    double speed;       // at the start of the frame
    double bounced;     // the step toward 2.0 (by 0.125), halved, at least 0.8
};

class AreaFourMidbossBounce : public AreaFourMidbossWall, public ::testing::WithParamInterface<BounceCase> {};

// Hopping (step 1, no tile damage) it bounces: speed halved (at least 0.8),
// the hop ended, then 64 frames of recovery braking toward 0.5 by 0.125
// before the next step is planned.
TEST_P(AreaFourMidbossBounce, AHopBouncesOffTheWallAndRecoversAtHalfSpeed)
{
    const BounceCase c = GetParam();
    start_sky(2);
    Enemy& boss = aim_at_wall(1, c.speed);
    int col = wall_column();
    put_robot(boss.x - 300, boss.y);
    run_record(boss, true);
    for (int r = wall_row - 4; r <= wall_row + 4; ++r) EXPECT_NE(tile_collision[r][col], 0) << "row " << r;
    EXPECT_EQ(boss.work_d4, c.bounced);
    EXPECT_EQ(boss.phase, 64);
    EXPECT_EQ(boss.work_d2, 1001);
    EXPECT_EQ(boss.heading, boss.heading_copy);
    // the heading mirrored off the side wall, turned back left; never the
    // wall's own angle 768
    EXPECT_GT(boss.heading, 256);
    EXPECT_LT(boss.heading, 768);
    EXPECT_EQ(boss.spawn_value, 1);
    double speed = c.bounced;
    for (int k = 1; k <= 64; ++k) {
        put_robot(boss.x - 300, boss.y);
        run_record(boss, true);
        speed = std::max(0.5, speed - 0.125);
        ASSERT_EQ(boss.phase, 64 - k);
        ASSERT_EQ(boss.work_d4, speed) << "recovery frame " << k;
        ASSERT_EQ(boss.spawn_value, 1);
    }
    put_robot(boss.x - 300, boss.y);
    run_record(boss, true);
    EXPECT_EQ(boss.spawn_value, 0) << "the ended hop counts as done";
    EXPECT_EQ(boss.work_i0, 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AreaFourMidbossBounce,
                         ::testing::Values(BounceCase{2.0, 1.0}, BounceCase{1.2, 0.8}));

// A wall ends the current move only in a short move (1): distance
// travelled = length + 1. Choosing (0) or aiming (2) it bounces alike (speed
// halved, at least 0.8; 64 frames of recovery) but travels on: the speed
// first moves toward 0 by 2.0 / 16, and the distance stays 0. Stopping (4)
// it still breaks tiles as in the charge: no bounce, the speed only braking
// by 4.4 / 16.
TEST_F(AreaFourMidbossWall, OnlyAShortMoveEndsAtAWallItCannotBreak)
{
    struct Row {
        short move_step;
        double speed, travelled;
        short phase;
    };
    const Row rows[] = {{0, 1.875 / 2, 0, 64}, {1, 1.0, 1001, 64}, {2, 1.875 / 2, 0, 64}, {4, 2.0 - 0.275, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.move_step);
        start_sky(2);
        Enemy& boss = aim_at_wall(r.move_step, 2.0);
        put_robot(boss.x - 300, boss.y);
        run_record(boss, true);
        EXPECT_DOUBLE_EQ(boss.work_d4, r.speed);
        EXPECT_EQ(boss.phase, r.phase);
        EXPECT_EQ(boss.work_d2, r.travelled);
        EXPECT_EQ(boss.spawn_value, r.move_step);
    }
}

// The mid-boss has no row hopping into a platform's corner: no frame of
// play shows a side and an underside meeting it at once. Its box is probed
// every 16 px (y - 32 to y + 32) and the platforms of stages 13-15 are one
// tile thick, so two probes meet one only while a probe lies exactly on a
// tile's edge, at a y that is a multiple of 16. No rule of its movement
// puts it there: the map brings it in at a cell's middle (y 216 on stage
// 13), a level hop keeps that y, and every other move changes it by steps
// along a sloping heading (never straight up or down).

// The gun's first update: collision class 2, damage mode 0 (hits count on
// the body), interval scaled_interval(18, 0), countdown scaled_first_delay
// (held this frame: the robot is down), then two draws: rand() % 2 for who
// takes the first turn, rand() % 2 == 1 for a sweep of -1 (else 1); ring
// aim 0, ring turn 3.2 unscaled by the balance, roll offset 0.
TEST_F(AreaFourMidbossGuns, TheGunStartsItsClockAndDrawsTheFirstTurnAndSweep)
{
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        start_sky(2);
        unsigned int seed = seed_for(1, g);
        sys_srand(seed);
        sys_rand();
        sys_rand();
        int first = sys_rand() % 2;
        int sweep = sys_rand() % 2 == 1 ? -1 : 1;
        Enemy& boss = bring_loadout(1, g, true);
        const EnemyPart& gun = *part_at(boss, 2, 6);
        EXPECT_EQ(gun.state, 2);
        EXPECT_EQ(gun.collision_class, 2);
        EXPECT_EQ(gun.damage_mode, 0);
        EXPECT_EQ(gun.interval, scaled_interval(18, 0));
        EXPECT_EQ(gun.countdown, scaled_first_delay(boss, scaled_interval(18, 0), 0, 0));
        EXPECT_EQ(gun.work_i[0], first);
        EXPECT_EQ(gun.work_i[1], sweep);
        EXPECT_EQ(gun.work_d[0], 0);
        EXPECT_EQ(gun.work_d[1], unscale_by_balance(3.2));
        EXPECT_EQ(gun.pose_angle, 0);
    }
}

// With the robot up and in front, the clock hands a turn every interval:
// the flag 0 starts the arm (flag becomes 1), 1 starts the gun (flag 0).
TEST_F(AreaFourMidbossGuns, TheClockHandsATurnWhenTheCountReachesTheInterval)
{
    start_sky(2);
    Enemy& boss = bring_loadout(1, 0, true);
    EnemyPart& gun = *part_at(boss, 2, 6);
    EnemyPart& arm = *part_at(boss, 2, 3);
    for (int flag = 0; flag < 2; ++flag) {
        SCOPED_TRACE(flag);
        gun.phase = 0;
        arm.phase = 0;
        gun.work_i[0] = flag;
        gun.interval = 40;
        gun.countdown = 39;
        put_robot(boss.x - 150, boss.y);
        update_enemy_part(gun, 0);
        EXPECT_EQ(gun.countdown, 40) << "39 is short of the interval";
        EXPECT_EQ(gun.phase, 0);
        EXPECT_EQ(arm.phase, 0);
        update_enemy_part(gun, 0);
        EXPECT_EQ(gun.interval, scaled_interval(18, 0));
        EXPECT_EQ(gun.work_i[0], 1 - flag);
        EXPECT_EQ(arm.phase, flag == 0 ? 1 : 0);
        EXPECT_EQ(gun.phase, flag == 0 ? 0 : 2) << "started and stepped once";
        EXPECT_EQ(gun.counter, 0);
        EXPECT_EQ(gun.countdown, 1) << "0, then counted";
    }
    // the clock runs in the move steps 0 and 1 and stands from the charge's
    // aim (2) on
    const struct {
        short move_step;
        int countdown_after;
    } steps[] = {{0, 11}, {1, 11}, {2, 10}, {3, 10}};
    for (const auto& m : steps) {
        SCOPED_TRACE(m.move_step);
        gun.phase = 0;
        arm.phase = 0;
        gun.interval = 40;
        gun.countdown = 10;
        boss.spawn_value = m.move_step;
        put_robot(boss.x - 150, boss.y);
        update_enemy_part(gun, 0);
        EXPECT_EQ(gun.countdown, m.countdown_after);
    }
}


// Both of this loadout's volleys outlast the wait between turns (HARD, no
// robot to spare: scaled_interval(18, 0) = 18 x 2000 / 1000 x 12 / 10 x
// 8 / 6 = 57): the fan gun's runs from step 2 on its turn's frame to step
// 96, 94 frames; the stream arm's from step 1 to step 189 (the 16th beat of
// 13 - 2 x 2 = 9 above 48), 188 frames. While either fires the clock stands
// at 0, so no turn comes however long it lasts, and the wait starts from
// the volley's end: the gun's own volley ends in its update after the
// clock, so the arm's turn comes 57 frames later; the arm runs before the
// gun, so the gun sees its last step and the gun's turn comes 56 frames
// after the arm's volley ends. The robot stays up 150 px in front, and the
// body hops (movement steps 0 and 1) through both waits, so nothing else
// holds the clock. Opening, the fan gun shows one more picture on each step
// divisible by 3, from its first at step 3 (the frame after its turn's) to
// its top, 7, at step 21: picture (k + 2) / 3 on the turn's k-th frame after.
TEST_F(AreaFourMidbossGuns, NoTurnComesWhileAWeaponFiresAndTheWaitStartsAtItsEnd)
{
    start_sky(2);
    Enemy& boss = bring_loadout(1, 0, true);
    EnemyPart& gun = *part_at(boss, 2, 6);
    EnemyPart& arm = *part_at(boss, 2, 3);
    ASSERT_EQ(gun.interval, 57);
    ASSERT_EQ(gun.work_i[0], 1) << "this seed draws the gun's turn first";
    int frame = 0;
    auto step_robot_up = [&] {
        put_robot(boss.x - 150, boss.y);
        run_record(boss, false);
        ++frame;
    };
    // frames until `starts` holds, each frame checked by `meanwhile`
    auto frames_until = [&](auto starts, auto meanwhile) {
        int n = 0;
        while (!starts() && n < 400) {
            step_robot_up();
            ++n;
            meanwhile();
        }
        return n;
    };
    auto nothing = [] {};
    auto clock_counts = [&] { EXPECT_LT(boss.spawn_value, 2) << "the body held the clock, frame " << frame; };

    frames_until([&] { return gun.phase > 0; }, nothing);
    ASSERT_EQ(frame, 1) << "the first countdown (72) is past the interval";
    const int turn_frame = frame;
    int gun_volley = frames_until([&] { return gun.phase == 0; }, [&] {
        EXPECT_EQ(arm.phase, 0) << "a turn while the gun fires, frame " << frame;
        int k = frame - turn_frame;
        EXPECT_EQ(gun.frame, std::min((k + 2) / 3, 7)) << "the opening, frame " << frame;
    });
    EXPECT_EQ(gun_volley, 94);
    EXPECT_EQ(frames_until([&] { return arm.phase > 0; }, clock_counts), 57);
    EXPECT_EQ(gun.phase, 0);

    int arm_volley = frames_until([&] { return arm.phase == 0; },
                                  [&] { EXPECT_EQ(gun.phase, 0) << "a turn while the arm fires, frame " << frame; });
    EXPECT_EQ(arm_volley, 188);
    EXPECT_EQ(frames_until([&] { return gun.phase > 0; }, clock_counts), 56);
    EXPECT_EQ(arm.phase, 0);
}

// A held frame while the arm fires (the robot down) takes the count from
// the 0 the arm's volley holds it at, not from where it stood: the turn
// that started the arm left it at 0 and the driver counted 1; the frame
// leaves 0 (the driver's rise taken back), no turn, the flag still the
// gun's.
TEST_F(AreaFourMidbossGuns, AHeldFrameWhileTheArmFiresLeavesTheCountAtZero)
{
    start_sky(2);
    Enemy& boss = bring_loadout(1, 0, true);
    EnemyPart& gun = *part_at(boss, 2, 6);
    EnemyPart& arm = *part_at(boss, 2, 3);
    const int interval = gun.interval;
    // as the turn that starts the arm leaves them
    arm.phase = 1;
    gun.phase = 0;
    gun.work_i[0] = 1;
    gun.countdown = 1;
    player.destroyed_timer = 1;
    put_robot(boss.x - 150, boss.y);
    update_enemy_part(gun, 0);
    player.destroyed_timer = 0;
    EXPECT_EQ(gun.countdown, 0);
    EXPECT_EQ(gun.work_i[0], 1);
    EXPECT_EQ(gun.interval, interval);
    EXPECT_EQ(gun.phase, 0);
}

// Idle, the gun closes a picture frame on every third frame of its age,
// down to its first: 0 for the fan and spread guns, 8 for the ring gun.
TEST_F(AreaFourMidbossGuns, AnIdleGunClosesToItsFirstPicture)
{
    struct Case {
        int gun;
        int first, top;
    };
    const Case cases[] = {{0, 0, 7}, {1, 8, 15}, {2, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        start_sky(2);
        Enemy& boss = bring_loadout(1, c.gun, true);
        EnemyPart& gun = *part_at(boss, 2, 6);
        gun.phase = 0;
        gun.frame = static_cast<short>(c.top);
        player.destroyed_timer = 1;   // the clock holds
        for (int k = 0; k < 30; ++k) {
            int age = gun.age, frame = gun.frame;
            update_enemy_part(gun, 0);
            int want = age % 3 == 0 && frame > c.first ? frame - 1 : frame;
            ASSERT_EQ(gun.frame, want) << "age " << age;
        }
        EXPECT_EQ(gun.frame, c.first);
        EXPECT_EQ(gun.phase, 0);
        player.destroyed_timer = 0;
    }
}

// While the body is turning (facing neither 0 nor 255; the turn steps by
// 32 from either end) the gun rests squarely: its angle and its ring aim
// are 512 for a body facing 127 or less, 0 from 128; facing squarely it
// keeps its angle. Drawn, the angle turns by 512 while the gun faces 127
// or less.
TEST_F(AreaFourMidbossGuns, AGunRestsSquarelyWhileTheBodyTurns)
{
    struct Row {
        short facing;
        double angle, drawn;
    };
    const Row rows[] = {{127, 512, 0}, {128, 0, 0}, {31, 512, 0}, {224, 0, 0}, {0, 300, 812}, {255, 300, 300}};
    start_sky(2);
    Enemy& boss = bring_loadout(1, 0, true);
    EnemyPart& gun = *part_at(boss, 2, 6);
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "facing " << r.facing);
        boss.facing = r.facing;
        gun.phase = 0;
        gun.base_angle = 300;
        gun.work_d[0] = 300;
        player.destroyed_timer = 1;   // the clock holds
        update_enemy_part(gun, 0);
        player.destroyed_timer = 0;
        EXPECT_EQ(gun.facing, r.facing);
        EXPECT_EQ(gun.base_angle, r.angle);
        EXPECT_EQ(gun.work_d[0], r.angle) << "the ring aim";
        EXPECT_EQ(gun.angle, r.drawn);
    }
}

}  // namespace
