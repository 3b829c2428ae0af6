// Kinds whose timing is easy to get wrong: the napalm blast, the laser, the
// EMP bomb, the decoy and the clone, the fields, the cluster gun's burst and
// the hyper homing missiles' lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/driver/enemy_update.h"
#include "core/geometry/terrain.h"
#include "support/shot_fixture.h"

// The blast (420 damage, size 1.5: one circle of radius 54) hurts on its
// first frame and again when its picture turns to 1 on its fifth; it is gone
// after 34 updates (its count passes 32).
TEST_F(ShotTest, TheNapalmBlastHitsOnItsFirstFrameAndFourFramesLater)
{
    Enemy& e = place_target(300, 150, 16, 5000);
    spawn_player_shot(100, shot_napalm_blast, 0, 420, 1.5, 300, 150);
    std::vector<int> hp;
    for (int frame = 1; frame <= 34; ++frame) {
        run_shot_frames(1);
        update_enemy(e, 0);
        hp.push_back(e.hp);
        if (frame == 1) {
            EXPECT_EQ(player_shots.circle_radius[100][0], 54);
            EXPECT_EQ(player_shots.damage[100], 420);
        }
    }
    for (int frame = 1; frame <= 34; ++frame) {
        int expected = frame < 5 ? 4580 : 4160;
        EXPECT_EQ(hp[frame - 1], expected) << frame;
    }
    EXPECT_EQ(player_shots.state[100], 0);
}

struct LaserFrame {
    int frame;
    short laser_timer;
    int damage;
};

// Fired on frame 1 with the timer at 0. Each later frame the trigger lowers
// the timer by 3 and the warm-up raises it by 9 (timer 6k - 3 on frame k)
// until it is capped at 128 on frame 22; then it falls by 3. The level is
// |timer| x 8 (at most 255) and the damage trunc(level x 41 / 255), at least 2.
const LaserFrame laser_frames[] = {
    {2, 9, 11}, {3, 15, 19}, {6, 33, 41}, {21, 123, 41}, {22, 128, 41},
    {50, 44, 41}, {60, 14, 18}, {63, 5, 6},
};

TEST_F(ShotTest, TheLaserWarmsUpFadesAndWaitsForItsTimer)
{
    put_robot_in_play(5);
    scripted_actions[ACTION_SHOT] = 1;
    run_weapon_frame();
    ASSERT_EQ(player_shots.kind[0], shot_laser);
    size_t next = 0;
    int laser_ended = 0, laser_freed = 0, fired_again = 0;
    for (int frame = 2; frame <= 120; ++frame) {
        scripted_actions[ACTION_SHOT] = static_cast<short>(frame);
        int laser_slots_before = 0;
        for (int s = 0; s < 100; ++s) laser_slots_before += player_shots.state[s] == 1 && player_shots.kind[s] == shot_laser;
        fire_player_weapon();
        for (int s = 0; s < 100; ++s)
            if (player_shots.state[s] == 1 && player_shots.kind[s] == shot_laser && !fired_again && laser_slots_before == 0)
                fired_again = frame;
        update_player_shots(1);
        update_player_shots(0);
        if (next < std::size(laser_frames) && laser_frames[next].frame == frame) {
            EXPECT_EQ(player.laser_timer, laser_frames[next].laser_timer) << frame;
            EXPECT_EQ(player_shots.damage[0], laser_frames[next].damage) << frame;
            ++next;
        }
        if (!laser_ended && player_shots.state[0] == 3) laser_ended = frame;
        if (laser_ended && !laser_freed && player_shots.state[0] != 3) laser_freed = frame;
    }
    // timer 2 on frame 64: level 16 ends it; three frames of ending
    EXPECT_EQ(laser_ended, 64);
    EXPECT_EQ(laser_freed, 67);
    // the cooldown of 48 was lowered on frame 2 only while the timer ran;
    // from frame 66 it counts again: 46, ..., 0 on frame 112
    EXPECT_EQ(fired_again, 112);
}

// Turning away makes the beam fade (a bright one first drops to 244) and
// flip to the new side once it is 64 or less, without ending.
TEST_F(ShotTest, TheLaserFlipsSidesWhenTheRobotTurns)
{
    put_robot_in_play(5);
    scripted_actions[ACTION_SHOT] = 1;
    for (int frame = 1; frame <= 30; ++frame) run_weapon_frame();
    ASSERT_EQ(player_shots.blend_value[0], 255);
    player.facing_angle = 512;
    // 244 - 96; then 52, at or below 64, flips the laser to the robot's side;
    // facing its way again it brightens toward the level (255) by 96
    const short blends[3] = {148, 52, 148};
    for (short b : blends) {
        run_weapon_frame();
        EXPECT_EQ(player_shots.state[0], 2);
        EXPECT_EQ(player_shots.blend_value[0], b);
    }
    EXPECT_EQ(player.laser_angle, 512);
    EXPECT_EQ(player_shots.angle[0], 512);
}

// The EMP bomb steps its picture and hurts on every second frame, and is gone
// when its picture reaches 12 (the 25th update), giving back the omega slot.
TEST_F(ShotTest, TheEmpBombPulsesAndEnds)
{
    put_robot_in_play(7);
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    run_weapon_frame();
    EXPECT_EQ(emp_active, 1);
    EXPECT_EQ(player.live_omega_count, 1);
    EXPECT_DOUBLE_EQ(player_shots.x[100], robot_x);
    EXPECT_EQ(player_shots.can_hit[100], 1);   // it hurts in its first frame
    EXPECT_EQ(player_shots.frame[100], 0);
    scripted_actions[ACTION_OMEGA_WEAPON] = 0;
    for (int update = 2; update <= 24; ++update) {
        run_shot_frames(1);
        EXPECT_EQ(player_shots.can_hit[100], update % 2) << update;
        EXPECT_EQ(player_shots.frame[100], (update - 1) / 2) << update;
    }
    run_shot_frames(1);
    EXPECT_EQ(player_shots.state[100], 0);
    EXPECT_EQ(player.live_omega_count, 0);
    EXPECT_EQ(emp_active, 0);
}

TEST_F(ShotTest, TheEmpBombEndsWhenItsRobotLeaves)
{
    put_robot_in_play(7);
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    run_weapon_frame();
    put_robot_in_play(1);
    run_shot_frames(1);
    EXPECT_EQ(player_shots.state[100], 0);
    EXPECT_EQ(emp_active, 0);
}

// A second decoy (robot 6 may have two) makes the older one give way at once;
// the enemies' point is the newer one's, until it times out after 256 frames.
TEST_F(ShotTest, ANewerDecoyReplacesTheOlder)
{
    put_robot_in_play(6);
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    run_weapon_frame();
    EXPECT_EQ(player.decoy_active, 1);
    EXPECT_DOUBLE_EQ(player.decoy_x, robot_x);
    scripted_actions[ACTION_OMEGA_WEAPON] = 0;
    for (int i = 0; i < 4; ++i) run_weapon_frame();   // the activation (3 frames) is over
    ASSERT_EQ(player.omega_active, 0);
    player.player_x = 260;
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    run_weapon_frame();
    EXPECT_EQ(player_shots.state[100], 3);
    EXPECT_EQ(player_shots.state[101], 2);
    EXPECT_EQ(player.live_omega_count, 1);
    EXPECT_DOUBLE_EQ(player.decoy_x, 260);
    scripted_actions[ACTION_OMEGA_WEAPON] = 0;
    // the newer one's counter passes 255 on its 256th update after the first
    run_shot_frames(255);
    EXPECT_EQ(player_shots.state[101], 2);
    EXPECT_EQ(player.decoy_active, 1);
    run_shot_frames(1);
    EXPECT_EQ(player_shots.state[101], 3);
    EXPECT_EQ(player.decoy_active, 0);
    EXPECT_EQ(player.live_omega_count, 0);
}

// The clone stands where it was made and fires a pair of robot 8's twin
// shots every 6 frames (its counter 6, 12, ...) from 11 px ahead of it.
TEST_F(ShotTest, TheCloneFiresPairsEverySixFrames)
{
    put_robot_in_play(8);
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    run_weapon_frame();
    EXPECT_EQ(player.decoy_active, 2);
    scripted_actions[ACTION_OMEGA_WEAPON] = 0;
    player.player_x = 300;   // the robot walks on; the clone stays
    std::vector<int> pair_frames;
    for (int frame = 2; frame <= 19; ++frame) {
        int before = live_shot_count();
        run_weapon_frame();
        if (live_shot_count() > before) pair_frames.push_back(frame);
    }
    EXPECT_EQ(pair_frames, (std::vector<int>{7, 13, 19}));
    EXPECT_EQ(player_shots.kind[102], shot_twin);
    EXPECT_DOUBLE_EQ(player_shots.spawn_x[102], robot_x + 11);
    EXPECT_EQ(player_shots.spawn_angle[102], 992);
    EXPECT_EQ(player_shots.spawn_angle[103], 32);
    EXPECT_DOUBLE_EQ(player_shots.x[100], robot_x);
}

struct GiveWayCase {
    int robot;
    int arrival_frame;     // the newer one is made in this frame
    int pair_from_older;   // twin shots the older one fires as it gives way
    int older_frame;       // its picture after that frame
};

// The older stand-in's count is arrival_frame - 1 in the frame the newer one
// is made. Giving way ends it but not its frame: the clone still fires its
// pair on a multiple of 6 and both still step their picture on a multiple of
// 4 (the decoy from 4: 5 at 4, 6 at 8; the clone from 0: 1, 2, ..., 6 at 24).
const GiveWayCase give_way_cases[] = {
    {6, 8, 0, 5}, {6, 9, 0, 6}, {8, 12, 0, 2}, {8, 13, 2, 3}, {8, 25, 2, 6},
};

class GiveWayTest : public ShotTest, public ::testing::WithParamInterface<GiveWayCase> {};

TEST_P(GiveWayTest, AStandInGivingWayToANewerOneFinishesItsFrame)
{
    const GiveWayCase& c = GetParam();
    put_robot_in_play(c.robot);
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    run_weapon_frame();
    scripted_actions[ACTION_OMEGA_WEAPON] = 0;
    for (int frame = 2; frame < c.arrival_frame; ++frame) run_weapon_frame();
    ASSERT_EQ(player.omega_active, 0);
    player.player_x = 300;   // the newer one stands elsewhere
    int older_pairs = 0;
    bool was_live[PLAYER_SHOT_CAPACITY];
    for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s) was_live[s] = player_shots.state[s] != 0;
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    run_weapon_frame();
    for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s)
        if (!was_live[s] && player_shots.kind[s] == shot_twin && player_shots.spawn_x[s] == robot_x + 11) ++older_pairs;
    EXPECT_EQ(older_pairs, c.pair_from_older);
    EXPECT_EQ(player_shots.state[100], 3);
    EXPECT_EQ(player_shots.frame[100], c.older_frame);
    EXPECT_EQ(player_shots.state[101], 2);
    EXPECT_EQ(player.live_omega_count, 1);
    EXPECT_EQ(player.decoy_x, 300);
    EXPECT_EQ(player.decoy_active, c.robot == 6 ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(StandIns, GiveWayTest, ::testing::ValuesIn(give_way_cases));

struct FieldCase {
    int kind;
    int timer;
    std::vector<std::pair<int, short>> blend_at;   // (update, blend) while it lives
    int gone_at;
    bool refills;
};

// A field's timer falls by 1 on each update after its first; its strength
// rises by 16 from 0 and is timer x 8 below 32; it ends when the timer drops
// below 1.
const FieldCase field_cases[] = {
    {shot_energy_field, 192, {{2, 16}, {16, 240}, {17, 255}, {162, 248}, {192, 8}}, 193, true},
    {shot_arrival_field, 32, {{2, 248}, {32, 8}}, 33, false},
};

class FieldTest : public ShotTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldTest, FieldsRunOnTheirTimers)
{
    const FieldCase& c = GetParam();
    bool energy = c.kind == shot_energy_field;
    (energy ? player.energy_field_timer : player.arrival_field_timer) = c.timer;
    spawn_player_shot(6, c.kind, 0, 0, 0, 0, 0);
    size_t next = 0;
    for (int update = 1; update <= c.gone_at; ++update) {
        player.robot_energy[0] = 5;
        run_shot_frames(1);
        short slot = energy ? player.energy_field_slot : player.arrival_field_slot;
        if (update < c.gone_at) {
            EXPECT_EQ(slot, 6) << update;
            EXPECT_EQ(player_shots.state[6], 2) << update;
            EXPECT_DOUBLE_EQ(player_shots.y[6], update == 1 ? 0 : robot_y + 8);
        } else {
            EXPECT_EQ(slot, -1);
            EXPECT_EQ(player_shots.state[6], 0);
        }
        if (next < c.blend_at.size() && c.blend_at[next].first == update) {
            EXPECT_EQ(player_shots.blend_value[6], c.blend_at[next].second) << update;
            ++next;
        }
        if (update > 1) {
            EXPECT_EQ(player.robot_energy[0], c.refills ? robot_max_energy[0] : 5);
        }
    }
    EXPECT_EQ(next, c.blend_at.size());
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldTest, ::testing::ValuesIn(field_cases));

// The shell bursts after 112 px (its tenth update: 9 x 12.8 = 115.2) and on
// the next one fans out five pellets at -256, -128, 0, 128 and 256.
TEST_F(ShotTest, TheClusterGunShellBurstsIntoFivePellets)
{
    put_robot_in_play(4);
    scripted_actions[ACTION_SHOT] = 1;
    run_weapon_frame();
    scripted_actions[ACTION_SHOT] = 0;
    player.shot_hold_timer = 0;
    run_shot_frames(8);
    EXPECT_EQ(player_shots.state[0], 2);
    run_shot_frames(1);
    EXPECT_EQ(player_shots.state[0], 3);
    EXPECT_DOUBLE_EQ(player_shots.x[0], pivot_x + 22 + 9 * 12.8);
    run_shot_frames(1);
    const short turns[5] = {768, 896, 0, 128, 256};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(player_shots.kind[1 + i], shot_cluster_pellet);
        EXPECT_EQ(player_shots.spawn_angle[1 + i], turns[i]);
        EXPECT_EQ(player_shots.state[1 + i], 2);   // run in the same walk
        EXPECT_EQ(player_shots.damage[1 + i], 59);
    }
}

// While any hyper homing missile flies, the lock stays at 2 or more after
// each frame, so OMEGA WEAPON falls through to the main weapon.
TEST_F(ShotTest, HyperMissilesKeepTheOmegaLock)
{
    put_robot_in_play(3);
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    run_weapon_frame();
    scripted_actions[ACTION_OMEGA_WEAPON] = 0;
    for (int frame = 2; frame <= 80; ++frame) run_weapon_frame();
    EXPECT_EQ(player.omega_lock, 2);
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    scripted_actions[ACTION_SHOT] = 1;
    run_weapon_frame();
    EXPECT_EQ(run.omega_charges[3][0], 2);
    EXPECT_EQ(player_shots.kind[0], shot_homing);
}

// A cluster fragment that bursts becomes a blast in its own slot: it hurts
// in its first frame (picture 1) and again when its counter reaches 3
// (picture 2); its picture rises every third frame up to 8, and it ends
// once its counter passes 24.
TEST_F(ShotTest, TheClusterBlastHurtsTwiceAndShowsPictures1To8)
{
    spawn_player_shot(40, shot_cluster_blast, 0, 0, 0, 300, 60);
    run_shot_frames(1);
    player_shots.state[40] = 3;   // as on a hit
    run_shot_frames(1);
    ASSERT_EQ(player_shots.param_a[40], 100);   // it starts as a blast in its next update
    std::vector<int> hurting;
    for (int update = 0; update <= 24; ++update) {
        run_shot_frames(1);
        ASSERT_NE(player_shots.state[40], 0) << update;
        EXPECT_EQ(player_shots.param_c[40], update);
        EXPECT_EQ(player_shots.frame[40], std::min(8, 1 + update / 3)) << update;
        if (player_shots.can_hit[40] == 1)
            hurting.push_back(update);
    }
    EXPECT_EQ(hurting, (std::vector<int>{0, 3}));
    run_shot_frames(1);
    EXPECT_EQ(player_shots.state[40], 0);
}

// A shot that passes through enemies breaks the tiles under its circles,
// every tile below durability 100000 (the very hard 99999 included); the
// cluster blast (damage 75, radius 32) in its first frame.
struct TileUnderBlastCase {
    int durability;
    int hp_left;
};

const TileUnderBlastCase tile_under_blast_cases[] = {
    {128, 128 - 75},
    {2048, 2048 - 75},
    {99999, 99999 - 75},
    {100000, 100000},
};

class TileUnderBlastTest : public ShotTest, public ::testing::WithParamInterface<TileUnderBlastCase> {};

TEST_P(TileUnderBlastTest, ABlastDamagesTheTilesUnderItBelowDurability100000)
{
    const TileUnderBlastCase& c = GetParam();
    const int column = 18, row = 3;   // under (300, 60)
    tile_collision[row][column] = edge_bits_all;
    tile_durability[row][column] = c.durability;
    tile_hp[row][column] = c.durability;
    spawn_player_shot(40, shot_cluster_blast, 0, 0, 0, 300, 60);
    run_shot_frames(1);
    player_shots.state[40] = 3;
    run_shot_frames(2);   // the burst, then the blast's first frame
    EXPECT_EQ(tile_hp[row][column], c.hp_left);
    tile_collision[row][column] = 0;
    tile_durability[row][column] = 0;
    tile_hp[row][column] = 0;
}

INSTANTIATE_TEST_SUITE_P(Durabilities, TileUnderBlastTest, ::testing::ValuesIn(tile_under_blast_cases));

// A tile is broken when a circle's centre lies strictly closer than the first
// radius + 8 to the tile's centre (16 column + 8, 16 row + 8): the cluster
// blast (radius 32) on row 3's centre line reaches tiles 39 px away, not 40.
TEST_F(ShotTest, ABlastBreaksATileWhoseCentreIsStrictlyWithinItsRadiusPlusEight)
{
    struct Case {
        double shot_x;
        int column;
        bool damaged;
    } cases[] = {
        {305, 21, true},    // centre 344: 39 px right
        {304, 21, false},   // 40 px right
        {304, 16, false},   // centre 264: 40 px left
        {303, 16, true},    // 39 px left
    };
    const int row = 3;   // centre 56
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.shot_x << " column " << c.column);
        tile_collision[row][c.column] = edge_bits_all;
        tile_durability[row][c.column] = 2048;
        tile_hp[row][c.column] = 2048;
        spawn_player_shot(40, shot_cluster_blast, 0, 0, 0, c.shot_x, 56);
        run_shot_frames(1);
        player_shots.state[40] = 3;
        run_shot_frames(2);   // the burst, then the blast's first frame
        EXPECT_EQ(tile_hp[row][c.column], c.damaged ? 2048 - 75 : 2048);
        tile_collision[row][c.column] = 0;
        tile_durability[row][c.column] = 0;
        tile_hp[row][c.column] = 0;
        clear_player_shot(40);
    }
}
