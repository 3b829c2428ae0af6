// The napalm bomb and its blast, the fan shot, the cluster pellet and the
// lightning column: their starts and their frames.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/enemy.h"
#include "support/shot_fixture.h"

namespace {

constexpr short slot = 40;

// The napalm bomb goes up and forward at 45 degrees: 896 to the right
// (spawn angle below 256), else 640; it stays put in its first frame, then
// falls by the single-precision 0.18.
TEST_F(ShotTest, TheNapalmBombArcsUpAndForward)
{
    const int cases[][2] = {{0, 896}, {255, 896}, {256, 640}, {512, 640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        put_robot_in_play(0);
        spawn_player_shot(slot, 1, static_cast<short>(c[0]), 0, 0, 200, 150);
        PlayerShotTable& s = player_shots;
        run_shot_frames(1);
        EXPECT_EQ(s.heading[slot], c[1]);
        EXPECT_EQ(s.x[slot], 200);
        EXPECT_EQ(s.y[slot], 150);
        double vx = s.vx[slot];
        double vy = s.vy[slot];
        EXPECT_NEAR(vx, 4.8 * cos_table[c[1]], 1e-9);
        EXPECT_NEAR(vy, 4.8 * sin_table[c[1]], 1e-9);
        run_shot_frames(2);
        EXPECT_EQ(s.frame[slot], 4);
        EXPECT_NEAR(s.vy[slot], vy + 2 * 0.18000000715255737, 1e-12);
        EXPECT_NEAR(s.x[slot], 200 + 2 * vx, 0.05);
        EXPECT_NEAR(s.y[slot], 150 + 2 * vy + 3 * 0.18000000715255737, 0.05);
        double expected = std::atan2(s.vy[slot], s.vx[slot]) * 512 / 3.141592653589793;
        if (expected < 0) expected += 1024;
        EXPECT_NEAR(s.angle[slot], expected, 1.0);
        clear_player_shot(slot);
    }
}

// Ended, it leaves one napalm blast (kind 2) in the first free slot from
// 100 at its place, with param 420 and size 1.5, then vanishes.
TEST_F(ShotTest, AnEndedNapalmBombLeavesItsBlast)
{
    put_robot_in_play(0);
    spawn_player_shot(slot, 1, 0, 0, 0, 200, 150);
    PlayerShotTable& s = player_shots;
    run_shot_frames(3);
    double x = s.x[slot];
    double y = s.y[slot];
    s.state[slot] = 3;
    update_player_shots(0);
    EXPECT_EQ(s.state[slot], 4);
    ASSERT_EQ(s.kind[100], 2);
    EXPECT_EQ(s.x[100], x);
    EXPECT_EQ(s.y[100], y);
    EXPECT_EQ(s.state[101], 0);
    // its first update: damage 420, radius trunc(1.5 x 36), rough 72, scale 150
    update_player_shots(1);
    EXPECT_EQ(s.damage[100], 420);
    EXPECT_EQ(s.circle_radius[100][0], 54);
    EXPECT_EQ(s.rough_radius[100], 72);
    EXPECT_EQ(s.scale[100], 150);
    EXPECT_EQ(s.view_margin[100], -1);
    EXPECT_EQ(s.ends_on_hit[100], 0);
    EXPECT_EQ(se_request[31], 1);
    for (int i = 0; i < 20 && s.state[slot] != 0; ++i)
        update_player_shots(0);
    EXPECT_EQ(s.state[slot], 0);
    EXPECT_EQ(s.kind[101], 0);
}

// The fan shot (kind 14) and the cluster pellet (kind 16).
TEST_F(ShotTest, TheFanShotAndThePelletStartWithTheirValues)
{
    const struct {
        int kind;
        double speed;
        short radius;
        int damage;
        int frame;
        int sound;
        int loop_from;
    } cases[] = {{14, 8.0, 15, 66, 4, 41, 4}, {16, 6.0, 9, 59, 6, -1, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        put_robot_in_play(1);
        se_request[41] = 0;
        spawn_player_shot(slot, static_cast<short>(c.kind), 256, 1, 0, 200, 40);
        PlayerShotTable& s = player_shots;
        s.view_margin[slot] = 7;
        s.rough_radius[slot] = 7;
        s.ends_on_hit[slot] = 7;
        s.circle_radius[slot][0] = 7;
        s.scale[slot] = 7;
        update_player_shots(0);
        EXPECT_EQ(s.view_margin[slot], 64);
        EXPECT_EQ(s.rough_radius[slot], 16);
        EXPECT_EQ(s.ends_on_hit[slot], 1);
        EXPECT_EQ(s.can_hit[slot], 1);
        EXPECT_EQ(s.speed[slot], c.speed);
        EXPECT_EQ(s.circle_radius[slot][0], c.radius);
        EXPECT_EQ(s.damage[slot], c.damage);
        EXPECT_EQ(s.muzzle_scale[slot], 70);
        EXPECT_EQ(s.scale[slot], 0);
        EXPECT_EQ(s.frame[slot], c.frame);
        EXPECT_NEAR(s.vy[slot], c.speed, 1e-3);
        EXPECT_EQ(se_request[41], c.sound == 41 ? 1 : 0);
        // a picture every third count, wrapping past 7 back to its first
        int frame = c.frame;
        for (int count = 1; count <= 12; ++count) {
            double y = s.y[slot];
            update_player_shots(0);
            if (count % 3 == 0 && ++frame > 7) frame = c.loop_from;
            EXPECT_EQ(s.frame[slot], frame) << count;
            EXPECT_NEAR(s.y[slot], y + c.speed, 1e-3);
        }
        clear_player_shot(slot);
    }
}

// The lightning column (kind 29): 14 circles of 50 from -448 to 384, damage
// 16, never drawn, 400 below its enemy while that lives, freed at count 48
// or at once when the enemy is gone.
TEST_F(ShotTest, TheLightningColumnHangsBelowItsEnemy)
{
    stage_id = 13;
    Enemy& e = enemy_table[30];
    reset_enemy(e, false);
    e.state = 2;
    e.y = 20;
    spawn_player_shot(100, 29, 256, 30, 0, 200, 420);
    PlayerShotTable& s = player_shots;
    update_player_shots(1);
    ASSERT_EQ(s.state[100], 2);
    EXPECT_EQ(s.view_margin[100], -1);
    EXPECT_EQ(s.rough_radius[100], -1);
    EXPECT_EQ(s.ends_on_hit[100], 0);
    EXPECT_EQ(s.can_hit[100], 1);
    EXPECT_EQ(s.frame[100], -1);
    EXPECT_EQ(s.damage[100], 16);
    EXPECT_EQ(s.param_c[100], 1);
    EXPECT_EQ(s.group[100], 1);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(s.circle_radius[100][i], 50) << i;
        EXPECT_EQ(s.circle_offset_x[100][i], -448 + 64 * i) << i;
        EXPECT_EQ(s.circle_offset_y[100][i], 0) << i;
    }
    e.y = 30;
    update_player_shots(1);
    EXPECT_EQ(s.y[100], 430);
    EXPECT_EQ(s.x[100], 200);
    // counts 2 .. 47 live, freed at 48
    for (int count = 2; count < 48; ++count)
        update_player_shots(1);
    EXPECT_EQ(s.state[100], 2);
    update_player_shots(1);
    EXPECT_EQ(s.state[100], 0);
    // with its enemy gone it is freed at once
    spawn_player_shot(100, 29, 256, 30, 0, 200, 420);
    update_player_shots(1);
    e.state = 3;
    update_player_shots(1);
    EXPECT_EQ(s.state[100], 0);
    e.state = 0;
}

}  // namespace

namespace {

// A cluster blast (kind 15 with param 100 or more) starts with its values:
// one circle of 32, damage 75, rough radius 96, scale 50 growing by 10
// toward 100 (work_a, work_b), picture 1, sound 34.
TEST_F(ShotTest, AClusterBlastStartsWithItsValues)
{
    put_robot_in_play(4);
    spawn_player_shot(slot, 15, 300, 100, 0, 200, 100);
    PlayerShotTable& s = player_shots;
    s.view_margin[slot] = 7;
    s.ends_on_hit[slot] = 7;
    s.blend_mode[slot] = 7;
    s.blend_value[slot] = 7;
    s.work_a[slot] = s.work_b[slot] = 7;
    s.param_c[slot] = 7;
    s.angle[slot] = 7;
    update_player_shots(0);
    ASSERT_EQ(s.state[slot], 2);
    EXPECT_EQ(s.view_margin[slot], -1);
    EXPECT_EQ(s.ends_on_hit[slot], 0);
    EXPECT_EQ(s.can_hit[slot], 1);
    EXPECT_EQ(s.blend_mode[slot], 1);
    EXPECT_EQ(s.blend_value[slot], 255);
    EXPECT_EQ(s.circle_radius[slot][0], 32);
    EXPECT_EQ(s.rough_radius[slot], 96);
    EXPECT_EQ(s.work_a[slot], 10);
    EXPECT_EQ(s.work_b[slot], 100);
    EXPECT_EQ(s.scale[slot], 50);
    EXPECT_EQ(s.angle[slot], 0);
    EXPECT_EQ(s.frame[slot], 1);
    EXPECT_EQ(s.param_c[slot], 0);
    EXPECT_EQ(s.damage[slot], 75);
    EXPECT_EQ(se_request[34], 1);
    update_player_shots(0);
    EXPECT_EQ(s.scale[slot], 60);
    EXPECT_EQ(s.param_c[slot], 1);
    clear_player_shot(slot);
}

}  // namespace

namespace {

// Robot 6's main shot (kind 17) keeps its height relative to the robot:
// while the robot lives it follows it up and down; its picture follows the
// global frame counter (4 + counter / 4 % 4); it starts alpha 192.
TEST_F(ShotTest, TheWaveShotFollowsTheRobotsHeight)
{
    put_robot_in_play(6);
    spawn_player_shot(slot, 17, 0, 0, 0, 240, robot_y + 12);
    PlayerShotTable& s = player_shots;
    run_shot_frames(1);
    EXPECT_EQ(s.work_a[slot], 12);
    EXPECT_EQ(s.blend_mode[slot], 2);
    EXPECT_EQ(s.blend_value[slot], 192);
    EXPECT_EQ(s.vy[slot], 0);
    player.player_y = robot_y - 30;
    double x = s.x[slot];
    frame_counter = 21;
    update_player_shots(0);
    EXPECT_EQ(s.y[slot], robot_y - 30 + 12);
    EXPECT_NEAR(s.x[slot], x + 7.5, 1e-9);
    EXPECT_EQ(s.frame[slot], 4 + (21 / 4) % 4);
    // a destroyed robot no longer carries it
    player.destroyed_timer = 1;
    player.player_y = robot_y;
    update_player_shots(0);
    EXPECT_EQ(s.y[slot], robot_y - 30 + 12);
    player.destroyed_timer = 0;
    player.player_y = robot_y;
    clear_player_shot(slot);
}

// The rocket (kind 31), ended, leaves eight rolling shots (kind 26) in the
// first free slots of 0-99 at its place, on the ring at 64, 192, ..., 960.
TEST_F(ShotTest, AnEndedRocketLeavesEightRollingShots)
{
    put_robot_in_play(11);
    spawn_player_shot(slot, 31, 0, 0, 0, 200, 100);
    PlayerShotTable& s = player_shots;
    run_shot_frames(2);
    double x = s.x[slot];
    s.state[slot] = 3;
    update_player_shots(0);
    int found = 0;
    for (int i = 0; i < 100; ++i) {
        if (i == slot || s.state[i] == 0)
            continue;
        ASSERT_EQ(s.kind[i], 26) << i;
        EXPECT_EQ(s.param_a[i] % 128, 64);
        EXPECT_EQ(s.spawn_x[i], x);
        ++found;
    }
    EXPECT_EQ(found, 8);
    // once only
    update_player_shots(0);
    int again = 0;
    for (int i = 0; i < 100; ++i)
        again += i != slot && s.state[i] != 0;
    EXPECT_EQ(again, 8);
}

// The cluster gun's shell shows pictures 4 and 5 only, a step every third
// count.
TEST_F(ShotTest, TheClusterGunShellShowsPictures4And5)
{
    put_robot_in_play(4);
    spawn_player_shot(slot, 10, 0, 0, 0, 100, 100);
    const int expected[][2] = {{1, 4}, {3, 4}, {4, 5}, {6, 5}, {7, 4}, {10, 5}};
    int done = 0;
    for (const auto& e : expected) {
        run_shot_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(player_shots.frame[slot], e[1]) << "update " << e[0];
    }
}

}  // namespace

namespace {

// The plain pattern of the main shots: a picture every third count, 4-7,
// and a straight move by the velocity; the twin shot keeps its picture
// level (angle 0) while flying at an angle.
TEST_F(ShotTest, ThePlainShotsFlyStraightAndStepTheirPictures)
{
    const struct {
        int kind;
        double speed;
        short heading;
        int angle_after;
    } cases[] = {{0, 7.5, 64, 64}, {20, 6.0, 64, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        put_robot_in_play(c.kind == 20 ? 8 : c.kind / 2);
        spawn_player_shot(slot, static_cast<short>(c.kind), c.heading, 0, 0, 100, 60);
        PlayerShotTable& s = player_shots;
        run_shot_frames(1);
        EXPECT_EQ(s.frame[slot], 4);
        int frame = 4;
        for (int count = 1; count <= 13; ++count) {
            double x = s.x[slot];
            double y = s.y[slot];
            update_player_shots(0);
            if (count % 3 == 0 && ++frame > 7) frame = 4;
            EXPECT_EQ(s.frame[slot], frame) << count;
            EXPECT_NEAR(s.x[slot], x + c.speed * cos_table[c.heading], 1e-9) << count;
            EXPECT_NEAR(s.y[slot], y + c.speed * sin_table[c.heading], 1e-9) << count;
            EXPECT_EQ(s.angle[slot], c.angle_after);
        }
        clear_player_shot(slot);
    }
}

// The drill bomb's shot (kind 28) speeds from 0 to 6 by 0.6 along its angle.
TEST_F(ShotTest, TheDrillBombsShotSpeedsUpTo6)
{
    put_robot_in_play(9);
    spawn_player_shot(slot, 28, 768, 0, 0, 100, 150);
    PlayerShotTable& s = player_shots;
    run_shot_frames(1);
    EXPECT_EQ(s.speed[slot], 0);
    const double speeds[] = {0.6, 1.2, 1.8};
    for (double v : speeds) {
        double y = s.y[slot];
        update_player_shots(0);
        EXPECT_NEAR(s.speed[slot], v, 1e-9);
        EXPECT_NEAR(s.y[slot], y - v, 1e-6);
    }
    run_shot_frames(7);
    EXPECT_NEAR(s.speed[slot], 6.0, 1e-9);
    clear_player_shot(slot);
}


// The shell and the rocket start their burst guard and their distance at 0,
// whatever the spawn left there: a shell spawned with param_a 1 still
// bursts into its five pellets (param_a 1 each), a rocket into its eight
// rolling shots.
TEST_F(ShotTest, ShellAndRocketStartTheirBurstGuardAtZero)
{
    struct Case {
        int kind;
        int child_kind;
        int children;
    } cases[] = {{shot_cluster_gun, shot_cluster_pellet, 5}, {shot_rocket, shot_rolling, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        spawn_player_shot(40, c.kind, 0, 1, 50.0, 300, 60);
        run_shot_frames(1);
        EXPECT_EQ(player_shots.param_a[40], 0);
        EXPECT_EQ(player_shots.param_b[40], 0);
        player_shots.state[40] = 3;
        run_shot_frames(1);
        int n = 0;
        for (int s = 0; s < 100; ++s) {
            if (player_shots.state[s] == 0 || player_shots.kind[s] != c.child_kind) continue;
            ++n;
            if (c.kind == shot_cluster_gun) {
                EXPECT_EQ(player_shots.param_a[s], 1) << s;
            }
        }
        EXPECT_EQ(n, c.children);
        TearDown();
    }
}

}  // namespace

namespace {

// The napalm blast's pictures: + 1 on every fourth frame of its count while
// below 7, so 1 at count 4 ... 7 at count 28, still 7 at 32; it hurts only
// in the frames its picture becomes 1 (its first hit is its start); freed
// once the count passes 32.
TEST_F(ShotTest, TheNapalmBlastsPicturesStopAtSeven)
{
    spawn_player_shot(120, shot_napalm_blast, 0, 420, 1.5, 300, 60);
    PlayerShotTable& s = player_shots;
    run_shot_frames(1);
    ASSERT_EQ(s.state[120], 2);
    EXPECT_EQ(s.frame[120], 0);
    for (int count = 1; count <= 32; ++count) {
        run_shot_frames(1);
        ASSERT_EQ(s.state[120], 2) << count;
        int expected = count / 4 < 7 ? count / 4 : 7;
        EXPECT_EQ(s.frame[120], expected) << count;
        EXPECT_EQ(s.can_hit[120], count == 4 ? 1 : 0) << count;
    }
    run_shot_frames(1);
    EXPECT_EQ(s.state[120], 0);
}

// A hyper triple missile faces the way it was launched: right (angle 0,
// side 1) when the launch angle's cosine is above 0, else left (512, -1);
// it rises at half its row (n x 0.5), slowing by a sixth of that.
TEST_F(ShotTest, AHyperTripleMissileFacesItsLaunchSide)
{
    struct Case {
        short launch;
        short angle;
        short side;
    } cases[] = {{0, 0, 1}, {1000, 0, 1}, {512, 512, -1}, {256, 512, -1}, {768, 512, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launch);
        SetUp();
        spawn_player_shot(120, shot_hyper_triple_missile, c.launch, -6, 12.0, 200, 100);
        run_shot_frames(1);
        const PlayerShotTable& s = player_shots;
        ASSERT_EQ(s.state[120], 2);
        EXPECT_EQ(s.angle[120], c.angle);
        EXPECT_EQ(s.param_c[120], c.side);
        EXPECT_EQ(s.param_a[120], 0);
        EXPECT_EQ(s.vx[120], 0);
        EXPECT_EQ(s.vy[120], -3.0);
        EXPECT_EQ(s.work_a[120], -0.5);
        TearDown();
    }
}

}  // namespace
