// The area-4 mid-boss of stage 13: its loadout from the two draws, its
// hops and charge, the weapons taking turns, the hatch releasing a drone,
// and the drone's flight and shots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/area04/midboss_loadout.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_event.h"
#include "core/world/score.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area04/area4_midboss_fixture.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

struct Loadout {
    int arm, gun;
};

class AreaFourMidbossLoadout : public AreaFourMidboss, public ::testing::WithParamInterface<Loadout> {};

TEST_P(AreaFourMidbossLoadout, TheTwoDrawsChooseTheArmWeaponAndTheGun)
{
    const Loadout c = GetParam();
    start_sky(2);
    Enemy& boss = bring_loadout(c.arm, c.gun, true);

    EXPECT_EQ(boss.state, enemy_live);
    EXPECT_EQ(boss.hp, 6000);
    EXPECT_EQ(boss.score_value, 3080 * 3);   // 4 x trunc(sqrt(6000)) x 10 x (HARD + 1)
    EXPECT_EQ(boss.rough_radius, 80);
    EXPECT_EQ(boss.box_half_width, 40);
    EXPECT_EQ(boss.box_top, 32);
    EXPECT_EQ(boss.box_bottom, 32);
    EXPECT_EQ(boss.hit_radius[0], 18);
    EXPECT_EQ(boss.hit_x[0], 14);
    EXPECT_EQ(boss.hit_y[0], -27);
    EXPECT_EQ(boss.hit_radius[3], -1);
    // 18 at (14, -27), 20 at (-8, -10), 13 at (6, 0)
    const short body_circles[3][3] = {{18, 14, -27}, {20, -8, -10}, {13, 6, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(boss.hit_radius[i], body_circles[i][0]) << "circle " << i;
        EXPECT_EQ(boss.hit_x[i], body_circles[i][1]) << "circle " << i;
        EXPECT_EQ(boss.hit_y[i], body_circles[i][2]) << "circle " << i;
    }
    EXPECT_EQ(boss.homing_circle, 1);
    EXPECT_EQ(boss.airborne, 1);
    EXPECT_EQ(boss.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(respawn_hold, 7200 - 1);
    // marked on the body: the target marker (3) and the pointer (8) with
    // its rough radius, 80
    int marker = 0, pointer = 0;
    for (const StageEvent& v : stage_events) {
        if (v.state == 0 || v.owner != &boss) continue;
        EXPECT_EQ(v.owner_part, nullptr);
        marker += v.kind == 3;
        pointer += v.kind == 8 && v.param1 == 80;
    }
    EXPECT_EQ(marker, 1);
    EXPECT_EQ(pointer, 1);
    EXPECT_EQ(boss_gauge_max[0], 6000);
    EXPECT_EQ(boss.part_count_1, 1);
    EXPECT_EQ(boss.part_count_2, 7);

    EnemyPart* holder = part_at(boss, 1, 0);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->kind, 34);
    EXPECT_EQ(holder->frame, 9);
    EXPECT_EQ(holder->interval, c.arm);
    EXPECT_EQ(holder->counter, c.gun);
    EXPECT_EQ(holder->work_i[0], 3);
    EXPECT_EQ(holder->work_i[1], 6);

    bool launcher = c.arm == 2;
    struct Role {
        int index, kind, frame, parent;
        double ox, oy;
    };
    // the table of the mid-boss's list 2, worked out for this loadout
    const Role roles[] = {
        {0, 35, 0, -1, 0, 6},
        {1, 35, 1, 0, 21, 31},
        {2, 33, 0, -1, -3, -24},
        {3, 33, c.arm + 1, 2, -21, 0},
        {4, 34, launcher ? 0 : 10, launcher ? 3 : -1, launcher ? 16.0 : 0.0, 0},   // the hatch starts 16 out
        {5, launcher ? 33 : 34, launcher ? 4 : 10, launcher ? 3 : -1, 0, 0},
        {6, c.gun == 2 ? 32 : 31, c.gun == 1 ? 8 : 0, -1, -3, -24},
    };
    for (const Role& r : roles) {
        SCOPED_TRACE(::testing::Message() << "list 2 index " << r.index);
        EnemyPart* p = part_at(boss, 2, r.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, r.kind);
        EXPECT_EQ(p->frame, r.frame);
        EXPECT_EQ(p->parent_part, r.parent < 0 ? nullptr : part_at(boss, 2, r.parent));
        EXPECT_EQ(p->offset_x, r.ox);
        EXPECT_EQ(p->offset_y, r.oy);
    }
    if (launcher) {
        EnemyPart& hatch = *part_at(boss, 2, 4);
        EXPECT_EQ(hatch.hp, 280);
        EXPECT_EQ(hatch.score_value, 640 * 3);
        EXPECT_EQ(hatch.collision_class, 0);
        EXPECT_EQ(hatch.contact_damage, damage_of_class(5));
    }
    EnemyPart& gun = *part_at(boss, 2, 6);
    EXPECT_EQ(gun.collision_class, 2);
    EXPECT_EQ(gun.damage_mode, 0);
    EXPECT_EQ(gun.interval, scaled_interval(18, 0));
}

INSTANTIATE_TEST_SUITE_P(Pairs, AreaFourMidbossLoadout,
                         ::testing::Values(Loadout{0, 0}, Loadout{0, 1}, Loadout{0, 2}, Loadout{1, 0}, Loadout{1, 1},
                                           Loadout{1, 2}, Loadout{2, 0}, Loadout{2, 1}, Loadout{2, 2}),
                         [](const ::testing::TestParamInfo<Loadout>& info) {
                             return "arm" + std::to_string(info.param.arm) + "gun" + std::to_string(info.param.gun);
                         });

// It comes in at 1.9 and brakes by 2.0 / 16 a frame: 0 after 16 frames.
// The next frame draws a point 10-12 tiles beside the robot on the side the
// mid-boss is on, and -2 to 2 rows from it, and heads for it.
// The arm base (list 2 entry 2) turns by 3.2 a frame toward its arm's angle
// (copied into its first work number) less 320 while the body faces left,
// plus 320 while it faces right.
TEST_F(AreaFourMidboss, TheArmBaseTurnsTowardItsArmsAngleOffsetBySide)
{
    struct Case {
        short facing;
        double arm_angle, from, to;
    };
    const Case cases[] = {{0, 0, 100, 96.8}, {255, 0, 330, 326.8}, {255, 64, 300, 303.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " arm " << c.arm_angle);
        start_sky(2);
        Enemy& boss = bring_loadout(0, 0, true);
        EnemyPart* base = part_at(boss, 2, 2);
        ASSERT_NE(base, nullptr);
        ASSERT_EQ(base->kind, 33);
        boss.facing = c.facing;
        boss.angle = 0;
        base->work_d[0] = c.arm_angle;
        // the turn goes by the arm's angle in the first work number alone;
        // the second holds another angle, which it never reads
        base->work_d[1] = 64 - c.arm_angle;
        base->base_angle = c.from;
        update_enemy_part(*base, 0);
        EXPECT_NEAR(base->base_angle, c.to, 1e-9);
    }
}

TEST_F(AreaFourMidboss, BrakesThenHopsToAPointBesideTheRobot)
{
    start_sky(2);
    Enemy& boss = bring_loadout(0, 0, true);
    EXPECT_EQ(boss.work_d4, 1.9);
    for (int k = 1; k <= 16; ++k) {
        run_record(boss, true);
        EXPECT_EQ(boss.spawn_value, 0);
    }
    EXPECT_EQ(boss.work_d4, 0);
    sys_srand(99);
    int r1 = sys_rand(), r2 = sys_rand();
    sys_srand(99);
    double tx = player_target_x(), ty = player_target_y();
    double bx = boss.x, by = boss.y;
    run_record(boss, true);
    double side = bx > tx ? 1 : -1;
    EXPECT_EQ(boss.spawn_value, 1);
    EXPECT_EQ(boss.work_d0, tx + side * (r1 % 3 + 10) * 16);
    EXPECT_EQ(boss.work_d1, ty + (r2 % 5 - 2) * 16);
    EXPECT_EQ(boss.heading, angle_to_point(bx, by, boss.work_d0, boss.work_d1));
    // root of the summed squares, bit for bit (std::hypot rounds differently)
    double dx = boss.work_d0 - bx, dy = boss.work_d1 - by;
    EXPECT_EQ(boss.work_d3, std::sqrt(dx * dx + dy * dy));
}

// Choose, hop, three times, then aim, charge, stop and choose again.
TEST_F(AreaFourMidboss, ChargesAfterEveryThirdHop)
{
    start_sky(2);
    Enemy& boss = bring_loadout(1, 0, true);
    std::vector<int> steps = {boss.spawn_value};
    for (int k = 0; k < 3000 && steps.size() < 10; ++k) {
        put_robot(boss_x() - 150, boss_y());
        run_record(boss, true);
        if (boss.spawn_value != steps.back()) steps.push_back(boss.spawn_value);
        if (boss.spawn_value == 3) {
            EXPECT_EQ(boss.work_i0, 0) << "the short moves start again";
        }
    }
    const std::vector<int> expected = {0, 1, 0, 1, 0, 1, 2, 3, 4, 0};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(boss.state, enemy_live);
}

// One frame of a move step: the distance travelled grows by the speed the
// frame starts with. A short move (1) ends once it reaches the length (the
// third one goes on to aim a charge, 2, with the count back at 0); a charge
// (3) once it reaches the length or the robot's aim point lies closer than
// 96, counting from nothing travelled whatever the short moves left; a stop
// (4) once the speed is 0. The speed moves toward 2.0 in a short
// move and 4.4 in a charge by a sixteenth of that, toward 0 by 4.4 / 16 in
// a stop; after a wall (phase above 0) toward 0.5 by 2.0 / 16 whatever the
// step, which waits.
TEST_F(AreaFourMidboss, EachMoveStepEndsOnItsOwnEdge)
{
    struct Case {
        const char* name;
        short step;
        short phase;
        double speed, travelled, length;
        int moves;
        double robot_dx;   // the robot's aim point left of the body
        short step_after;
        int moves_after;
        double speed_after, travelled_after;
        int busy;   // 0 none, 1 the arm weapon, 2 the gun firing (phase 5)
    };
    const Case cases[] = {
        {"short move, not yet", 1, 0, 2.0, 10, 12.5, 0, 300, 1, 0, 2.0, 12, 0},
        {"short move, at its length", 1, 0, 2.0, 10.5, 12.5, 0, 300, 0, 1, 2.0, 12.5, 0},
        {"third short move", 1, 0, 2.0, 10.5, 12.5, 2, 300, 2, 0, 2.0, 12.5, 0},
        {"short move, speeding up", 1, 0, 1.0, 0, 100, 0, 300, 1, 0, 1.125, 1.0, 0},
        {"charge, not yet", 3, 0, 4.4, 10, 14.5, 0, 300, 3, 0, 4.4, 14.4, 0},
        {"charge, at its length", 3, 0, 4.4, 10.1, 14.5, 0, 300, 4, 0, 4.4, 14.5, 0},
        {"charge, robot 96 away", 3, 0, 4.4, 0, 500, 0, 96, 3, 0, 4.4, 4.4, 0},
        {"charge, robot 95.5 away", 3, 0, 4.4, 0, 500, 0, 95.5, 4, 0, 4.4, 4.4, 0},
        {"stop, still moving", 4, 0, 0.3, 0, 0, 0, 300, 4, 0, 0.3 - 0.275, 0, 0},
        {"stop, at rest", 4, 0, 0, 0, 0, 0, 300, 0, 0, 0, 0, 0},
        {"after a wall", 1, 5, 0, 3, 100, 0, 300, 1, 0, 0.125, 3, 0},
        // a weapon firing scales the target by 0.0625: 2.0 becomes 0.125
        {"short move, arm firing", 1, 0, 1.0, 0, 100, 0, 300, 1, 0, 1.0 - 0.125, 1.0, 1},
        {"short move, gun firing", 1, 0, 1.0, 0, 100, 0, 300, 1, 0, 1.0 - 0.125, 1.0, 2},
        {"short move, gun firing, slow", 1, 0, 0.0, 0, 100, 0, 300, 1, 0, 0.125, 0, 2},
        {"after a wall, arm firing", 1, 5, 0, 3, 100, 0, 300, 1, 0, 0.5 * 0.0625, 3, 1},
        {"charge aimed at rest", 2, 0, 0, 150, 12.5, 0, 300, 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_sky(2);
        Enemy& boss = bring_loadout(0, 0, true);
        player.hit_offset_x = player.hit_offset_y = 0;
        put_robot(boss.x - c.robot_dx, boss.y);
        boss.spawn_value = c.step;
        boss.phase = c.phase;
        boss.work_d4 = c.speed;
        boss.work_d2 = c.travelled;
        boss.work_d3 = c.length;
        boss.work_i0 = c.moves;
        if (c.busy > 0) part_at(boss, 2, c.busy == 1 ? 3 : 6)->phase = 5;
        run_record(boss, true);
        EXPECT_EQ(boss.spawn_value, c.step_after);
        EXPECT_EQ(boss.work_i0, c.moves_after);
        EXPECT_NEAR(boss.work_d4, c.speed_after, 1e-12);
        EXPECT_NEAR(boss.work_d2, c.travelled_after, 1e-12);
        if (c.phase > 0) {
            EXPECT_EQ(boss.phase, c.phase - 1);
        }
        boss.state = enemy_free;
    }
}

// The gun's clock decides whose turn it is; the two never fire together.
TEST_F(AreaFourMidboss, TheArmWeaponAndTheGunTakeTurns)
{
    start_sky(2);
    Enemy& boss = bring_loadout(1, 2, false);
    EnemyPart& arm = *part_at(boss, 2, 3);
    EnemyPart& gun = *part_at(boss, 2, 6);
    std::vector<char> starts;
    short arm_before = arm.phase, gun_before = gun.phase;
    for (int k = 0; k < 6000 && starts.size() < 6; ++k) {
        put_robot(boss.x - 150, boss.y);
        run_record(boss, false);
        if (arm_before <= 0 && arm.phase > 0) starts.push_back('a');
        if (gun_before <= 0 && gun.phase > 0) starts.push_back('g');
        EXPECT_FALSE(arm.phase > 0 && gun.phase > 0) << "frame " << k;
        arm_before = arm.phase;
        gun_before = gun.phase;
    }
    ASSERT_EQ(starts.size(), 6u);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NE(starts[i], starts[i - 1]) << "turn " << i;
}

// The launcher turns its hatch out; the hatch creeps from -16 out to -40
// (0.4 a frame, but the step of 1.4 from -38.8 passes -40 and stops there:
// 58 frames), then counts from 2 to scaled_interval(4, 2) + 8 and releases
// a drone carrying its hit points: 64 + scaled_interval(4, 2) frames.
TEST_F(AreaFourMidboss, TheHatchReleasesADroneWithItsHitPointsAndRearms)
{
    start_sky(2);
    Enemy& boss = bring_loadout(2, 0, true);
    EnemyPart& launcher = *part_at(boss, 2, 3);
    EnemyPart& hatch = *part_at(boss, 2, 4);
    run_record(boss, true);
    EXPECT_EQ(hatch.offset_x, 16 - 1) << "it draws in to -16 at 1 a frame";
    for (int k = 0; k < 40 && hatch.offset_x != -16; ++k) run_record(boss, true);
    ASSERT_EQ(hatch.offset_x, -16);
    launcher.phase = 1;
    int opened = -1, released = -1;
    for (int k = 1; k < 400 && released < 0; ++k) {
        short before = hatch.phase;
        if (opened > 0) hatch.hp = 123;
        run_record(boss, true);
        if (opened < 0 && before == 0 && hatch.phase > 0) opened = k;
        if (hatch.phase == 1) {
            EXPECT_EQ(hatch.collision_class, 2);
        }
        if (find_enemy(32)) released = k;
    }
    ASSERT_GT(opened, 0);
    ASSERT_GT(released, 0);
    EXPECT_EQ(released - opened + 1, 64 + scaled_interval(4, 2));
    Enemy& drone = *find_enemy(32);
    EXPECT_EQ(drone.spawn_value, 123) << "a damaged hatch's drone keeps its hit points";
    EXPECT_EQ(drone.facing, boss.facing);
    EXPECT_EQ(launcher.phase, 100);
    EXPECT_EQ(hatch.state, 4);
    run_record(boss, true);
    EXPECT_EQ(launcher.phase, 0);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_EQ(hatch.offset_x, -16);
    EXPECT_EQ(hatch.hp, 280);
    EXPECT_EQ(hatch.collision_class, 0);
}

// A destroyed hatch explodes (a medium blast with fragments and debris on
// the front layer) and is back at once with full hit points.
TEST_F(AreaFourMidboss, ADestroyedHatchComesBackAtOnce)
{
    start_sky(2);
    Enemy& boss = bring_loadout(2, 1, true);
    EnemyPart& hatch = *part_at(boss, 2, 4);
    damage_enemy_part(hatch, 280);
    ASSERT_EQ(hatch.state, 3);
    BlastWatch watch;
    update_enemy_part(hatch, 0);
    expect_one_blast(watch, 1, medium_full_blast);
    EXPECT_EQ(hatch.state, 4);
    EXPECT_EQ(part_at(boss, 2, 3)->phase, 100);
    run_record(boss, true);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_EQ(hatch.hp, 280);
}

// Against a wall it cannot break (durability 0), a drone whose move leaves
// its x where it was counts the frame; the third such frame in a row
// destroys it.
TEST_F(AreaFourMidboss, ADroneStuckThreeFramesAgainstAWallIsDestroyed)
{
    start_sky(2);
    const int column = static_cast<int>((boss_x() - 200) / 16);
    for (int row = 0; row < map_height; ++row) {
        tile_collision[row][column] = 0x3FF;
        tile_durability[row][column] = tile_hp[row][column] = 0;
    }
    // facing 0 it flies left; its box (12 px either side) touches the wall
    Enemy* made = spawn_enemy(drone_spawn_id, 0, (column + 1) * 16 + 12, 60, -1, 0, 5, 0, 0, 150, 0);
    ASSERT_NE(made, nullptr);
    Enemy& d = *made;
    run_record(d, true);
    ASSERT_EQ(d.state, enemy_live);
    int frames = 0;
    while (d.state == enemy_live && frames < 10) {
        double x = d.x;
        run_record(d, true);
        ++frames;
        if (d.state == enemy_live) {
            EXPECT_EQ(d.x, x) << "held by the wall";
        }
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(d.state, enemy_dying);
}

struct DroneCase {
    short level;
    short facing;
    double heading;
};

class AreaFourDrone : public AreaFourMidboss, public ::testing::WithParamInterface<DroneCase> {};

// The drone: hit points from its spawn value, flying along its facing,
// speeding up by a sixteenth of its top speed, two kind-18 shots above and
// below its path every (8 - d) x 2 frames, freed 88 px beyond the view.
TEST_P(AreaFourDrone, FliesStraightFiresPairsAndLeavesTheView)
{
    const DroneCase c = GetParam();
    start_sky(c.level);
    Enemy* made = spawn_enemy(drone_spawn_id, 0, boss_x() - 200, 60, -1, c.facing, 5, 0, 0, 150, 0);
    ASSERT_NE(made, nullptr);
    Enemy& d = *made;
    run_record(d, true);
    EXPECT_EQ(d.state, enemy_live);
    EXPECT_EQ(d.hp, 150);
    EXPECT_EQ(d.hp_max, 280);
    EXPECT_EQ(d.score_value, 640 * (c.level + 1));
    EXPECT_EQ(d.facing, c.facing);
    EXPECT_EQ(d.heading, c.heading);
    EXPECT_EQ(d.contact_damage, -damage_of_class(5));
    EXPECT_EQ(d.margin_x, 88);
    EXPECT_EQ(d.margin_y, 56);
    EXPECT_EQ(d.frame, 5) << "the hatch's picture";
    // 7 at (-7, 0), 10 at (9, 0), as the hatch
    const short drone_circles[2][3] = {{7, -7, 0}, {10, 9, 0}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(d.hit_radius[i], drone_circles[i][0]) << "circle " << i;
        EXPECT_EQ(d.hit_x[i], drone_circles[i][1]) << "circle " << i;
        EXPECT_EQ(d.hit_y[i], drone_circles[i][2]) << "circle " << i;
    }
    EXPECT_EQ(d.box_half_width, 12);
    EXPECT_EQ(d.box_top, 12);
    EXPECT_EQ(d.box_bottom, 12);
    EXPECT_EQ(d.rough_radius, 24);
    double top = scaled_speed(1, 4.8);
    int beat = (8 - c.level) * 2;
    int pairs = 0, frames = 1;
    double x0 = d.x;
    for (; frames < 2000 && d.state == enemy_live; ++frames) {
        int before = live_bullets(18);
        run_record(d, true);
        if (frames <= 16) {
            EXPECT_NEAR(d.work_d4, std::min(top, top / 16 * frames), 1e-9);
        }
        int made_now = live_bullets(18) - before;
        if (made_now > 0) {
            ++pairs;
            EXPECT_EQ(made_now, 2);
            EXPECT_EQ(frames, beat * pairs) << "pair " << pairs;
        }
    }
    EXPECT_EQ(d.state, enemy_free);
    EXPECT_GE(pairs, 2);
    EXPECT_EQ(d.x < x0, c.facing == 0);
    double screen_x = d.x + scroll_x;
    EXPECT_TRUE(screen_x < -88 || screen_x > 448 + 88);
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 18) {
            EXPECT_TRUE(b.angle == 256 || b.angle == 768) << b.angle;
        }
}

INSTANTIATE_TEST_SUITE_P(Sides, AreaFourDrone,
                         ::testing::Values(DroneCase{2, 0, 512}, DroneCase{0, 255, 0}, DroneCase{4, 0, 512}),
                         [](const ::testing::TestParamInfo<DroneCase>& info) {
                             return "difficulty" + std::to_string(info.param.level) + "facing" +
                                    std::to_string(info.param.facing);
                         });

// Shot down, the mid-boss falls as a wreck and its last blast clears the stage.
TEST_F(AreaFourMidboss, ShotDownItFallsAndClearsTheStage)
{
    start_sky(2);
    Enemy& boss = bring_loadout(0, 1, true);
    run.robots_remaining = 1;   // so that the run goes on past the stage
    damage_enemy(boss, 6000);
    ASSERT_EQ(boss.state, enemy_dying);
    run_record(boss, true);
    EXPECT_EQ(boss.state, 4);
    EXPECT_EQ(screen_flash, 271 - 0);
    EXPECT_EQ(stage_clear_state, 1);
    int frames = 0;
    while (boss.state == 4 && frames < 2000) {
        run_record(boss, true);
        ++frames;
    }
    EXPECT_EQ(boss.state, 6);
    run_record(boss, true);
    EXPECT_EQ(boss.state, enemy_free);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
}


// The hatch's first update: 280 hit points, the hatch's circles (7 at
// (-7, 0), 10 at (9, 0)), rough radius 24, damage mode 1 (its own hit
// points), not hit until it extends, contact damage of class 5, set 16 px
// out.
TEST_F(AreaFourMidboss, TheHatchStartsWithItsOwnHitPointsAndCircles)
{
    start_sky(2);
    Enemy& boss = bring_loadout(2, 0, true);
    const EnemyPart& hatch = *part_at(boss, 2, 4);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_EQ(hatch.hp, 280);
    EXPECT_EQ(hatch.hp_max, 280);
    EXPECT_EQ(hatch.score_value, 640 * 3);
    EXPECT_EQ(hatch.rough_radius, 24);
    EXPECT_EQ(hatch.damage_mode, 1);
    EXPECT_EQ(hatch.collision_class, 0);
    EXPECT_EQ(hatch.contact_damage, damage_of_class(5));
    const short circles[2][3] = {{7, -7, 0}, {10, 9, 0}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(hatch.hit_radius[i], circles[i][0]) << "circle " << i;
        EXPECT_EQ(hatch.hit_x[i], circles[i][1]) << "circle " << i;
        EXPECT_EQ(hatch.hit_y[i], circles[i][2]) << "circle " << i;
    }
    EXPECT_EQ(hatch.offset_x, 16) << "drawn in from the next frame";
}


// The hatch's picture runs 0-7 and steps on every fourth frame of its age:
// its first update (age 0) sets frame 0, the next ones see ages 1, 2, ...,
// so after k more frames it shows (k / 4) % 8, wrapping to 0 after 32.
TEST_F(AreaFourMidboss, TheHatchPictureStepsEveryFourthFrameOfItsAge)
{
    start_sky(2);
    Enemy& boss = bring_loadout(2, 0, true);
    const EnemyPart& hatch = *part_at(boss, 2, 4);
    ASSERT_EQ(hatch.age, 1);
    ASSERT_EQ(hatch.frame, 0);
    struct Step {
        int frames_run, frame;
    };
    const Step steps[] = {{1, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {28, 7}, {31, 7}, {32, 0}, {36, 1}};
    int run = 0;
    for (const Step& s : steps) {
        while (run < s.frames_run) {
            run_record(boss, true);
            ++run;
        }
        EXPECT_EQ(hatch.frame, s.frame) << "after " << s.frames_run << " frames";
    }
}

// Shot while out and counting to its release, the hatch drops its step to
// 0 at once: it comes back home (-16), unhittable, with its hit points and
// a fresh count, and releases nothing until the launcher opens it again.
TEST_F(AreaFourMidboss, AHatchShotWhileOutReleasesNothing)
{
    start_sky(2);
    Enemy& boss = bring_loadout(2, 1, true);
    EnemyPart& hatch = *part_at(boss, 2, 4);
    EnemyPart& launcher = *part_at(boss, 2, 3);
    hatch.phase = 5;
    hatch.offset_x = -40;
    hatch.collision_class = 2;
    damage_enemy_part(hatch, 280);
    ASSERT_EQ(hatch.state, 3);
    run_record(boss, true);
    EXPECT_EQ(hatch.state, 4);
    EXPECT_EQ(hatch.phase, 0);
    run_record(boss, true);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_EQ(hatch.offset_x, -16);
    EXPECT_EQ(hatch.collision_class, 0);
    EXPECT_EQ(hatch.hp, 280);
    EXPECT_EQ(hatch.countdown, 1) << "0, then counted";
    for (int k = 0; k < 100; ++k) {
        launcher.phase = 0;   // the launcher stays shut
        run_record(boss, true);
    }
    EXPECT_EQ(find_enemy(32), nullptr);
    EXPECT_EQ(hatch.phase, 0);
}


// It turns to face the robot only while both its weapons are idle (phase 0
// or below); either one busy keeps the way it faces. Facing left (0) with
// the robot on its right, an idle frame sets the turn toward 255 and takes
// its first step of 32.
TEST_F(AreaFourMidboss, TurnsTowardTheRobotOnlyWithBothWeaponsIdle)
{
    struct Case {
        short arm_phase, gun_phase;
        short target, facing_after;
    };
    const Case cases[] = {{0, 0, 255, 32}, {-1, 0, 255, 32}, {5, 0, 0, 0}, {0, 5, 0, 0}, {5, 5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arm " << c.arm_phase << " gun " << c.gun_phase);
        start_sky(2);
        Enemy& boss = bring_loadout(0, 0, true);
        ASSERT_EQ(boss.appear_phase, 0);
        EnemyPart* arm = a4_weapon(boss, 0);
        EnemyPart* gun = a4_weapon(boss, 1);
        ASSERT_NE(arm, nullptr);
        ASSERT_NE(gun, nullptr);
        boss.facing = 0;
        boss.facing_target = 0;
        put_robot(boss.x + 150, boss.y);
        arm->phase = c.arm_phase;
        gun->phase = c.gun_phase;
        update_enemy(boss, 0);
        EXPECT_EQ(boss.facing_target, c.target);
        EXPECT_EQ(boss.facing, c.facing_after);
        boss.state = enemy_free;
    }
}


// The hop's point over several draws: 10, 11 or 12 tiles beside the robot
// (rand() % 3) on its own side, and -2 to 2 rows off its height
// (rand() % 5), the x draw first.
TEST_F(AreaFourMidboss, ItsHopPointTakesTwoDrawsOverEverySeed)
{
    for (unsigned int seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        start_sky(2);
        Enemy& boss = bring_loadout(0, 0, true);
        for (int k = 1; k <= 16; ++k) run_record(boss, true);
        ASSERT_EQ(boss.work_d4, 0);
        sys_srand(seed);
        const int r1 = sys_rand(), r2 = sys_rand();
        sys_srand(seed);
        const double tx = player_target_x(), ty = player_target_y();
        const double side = boss.x > tx ? 1 : -1;
        run_record(boss, true);
        EXPECT_EQ(boss.work_d0, tx + side * (r1 % 3 + 10) * 16);
        EXPECT_EQ(boss.work_d1, ty + (r2 % 5 - 2) * 16);
        boss.state = enemy_free;
    }
}


// Aiming its charge (step 2, stopped) it heads for the robot and charges
// that distance less 6, 7 or 8 tiles (rand() % 3); closer than that it backs
// away (heading turned by 512) the shortfall instead. Then it charges (3).
TEST_F(AreaFourMidboss, ItsChargeStopsShortOfTheRobotOrBacksOff)
{
    struct Case {
        double robot_dx;   // the robot's aim point left of the boss
        unsigned int seed;
    };
    const Case cases[] = {{150, 1}, {150, 2}, {150, 3}, {150, 4}, {40, 1}, {40, 2}, {40, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.robot_dx << " seed " << c.seed);
        start_sky(2);
        Enemy& boss = bring_loadout(0, 0, true);
        for (int k = 1; k <= 16; ++k) run_record(boss, true);
        ASSERT_EQ(boss.work_d4, 0);
        put_robot(boss.x - c.robot_dx, boss.y);
        boss.spawn_value = 2;
        sys_srand(c.seed);
        const int r = sys_rand();
        sys_srand(c.seed);
        const double tx = player_target_x(), ty = player_target_y();
        const double bx = boss.x, by = boss.y;
        run_record(boss, true);
        EXPECT_EQ(boss.spawn_value, 3);
        EXPECT_EQ(boss.work_d0, tx);
        EXPECT_EQ(boss.work_d1, ty);
        const double dx = tx - bx, dy = ty - by;
        const double length = std::sqrt(dx * dx + dy * dy) - (r % 3 + 6) * 16;
        EXPECT_DOUBLE_EQ(boss.work_d3, std::fabs(length));
        const short toward = angle_to_point(bx, by, tx, ty);
        EXPECT_EQ(boss.heading, length < 0 ? reduce_angle_double(toward + 512) : toward);
        EXPECT_EQ(boss.work_d2, 0);
        boss.state = enemy_free;
    }
}


// The charge's aim point is the robot's, kept inside the map: at least a
// tile in from the left and top, a tile in from the right and two tiles up
// from the bottom.
TEST_F(AreaFourMidboss, ItsChargeAimStaysInsideTheMap)
{
    start_sky(2);
    const double right = map_width * 16.0, bottom = map_height * 16.0;
    struct Case {
        double tx, ty;       // the robot's aim point
        double aim_x, aim_y;
    };
    const Case cases[] = {
        {right - 5, bottom - 10, right - 16, bottom - 32}, {right - 16, bottom - 32, right - 16, bottom - 32},
        {right - 17, bottom - 33, right - 17, bottom - 33}, {3, 3, 16, 16},
        {16, 16, 16, 16}, {17, 17.5, 17, 17.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tx << ", " << c.ty);
        start_sky(2);
        Enemy& boss = bring_loadout(0, 0, true);
        for (int k = 1; k <= 16; ++k) run_record(boss, true);
        ASSERT_EQ(boss.work_d4, 0);
        boss.spawn_value = 2;
        put_robot(c.tx, c.ty);
        // the aim point sits a little off the robot: put it where it is wanted
        put_robot(2 * c.tx - player_target_x(), 2 * c.ty - player_target_y());
        ASSERT_EQ(player_target_x(), c.tx);
        ASSERT_EQ(player_target_y(), c.ty);
        run_record(boss, true);
        EXPECT_EQ(boss.work_d0, c.aim_x);
        EXPECT_EQ(boss.work_d1, c.aim_y);
        boss.state = enemy_free;
    }
}

}  // namespace
