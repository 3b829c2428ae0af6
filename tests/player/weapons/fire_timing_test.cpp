// The trigger's timing: the auto-fire of a tap, the cooldowns, the omega
// activation and the presses that fire nothing or fall through.
#include <gtest/gtest.h>

#include <vector>

#include "support/shot_fixture.h"

namespace {

// Slots that a call of fire_player_weapon started (state 1, before any
// band ran).
int count_new_shots(int kind)
{
    int n = 0;
    for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s) n += player_shots.state[s] == 1 && player_shots.kind[s] == kind;
    return n;
}

struct AutoFireCase {
    int robot;
    int held_frames;             // SHOT held from frame 1 for this many frames
    std::vector<int> fire_frames;
};

// A tap sets the hold timer to 12; it runs down by 1 before each try, so
// tries on frames 1-12 may fire, each fire waits for the weapon's cooldown
// (4 for weapon 0, 2 for weapon 4), counted down at the start of a frame.
const AutoFireCase auto_fire_cases[] = {
    {0, 1, {1, 5, 9}},
    {0, 20, {1, 5, 9, 13, 17}},
    {2, 1, {1, 3, 5, 7, 9, 11}},
};

class AutoFireTest : public ShotTest, public ::testing::WithParamInterface<AutoFireCase> {};

}  // namespace

TEST_P(AutoFireTest, ATapFiresForTwelveFramesAtTheWeaponsCooldown)
{
    const AutoFireCase& c = GetParam();
    put_robot_in_play(c.robot);
    int kind = c.robot == 0 ? shot_main : shot_flame;
    std::vector<int> fired;
    for (int frame = 1; frame <= 20; ++frame) {
        scripted_actions[ACTION_SHOT] = static_cast<short>(frame <= c.held_frames ? frame : 0);
        int before = count_new_shots(kind);
        fire_player_weapon();
        if (count_new_shots(kind) > before) fired.push_back(frame);
    }
    EXPECT_EQ(fired, c.fire_frames);
}

INSTANTIATE_TEST_SUITE_P(Taps, AutoFireTest, ::testing::ValuesIn(auto_fire_cases));

struct ChangeCase {
    short switching;
    short change_hold;
};

class OmegaDuringChangeTest : public ShotTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(OmegaDuringChangeTest, FiresNothingAtAllThatFrame)
{
    player.switching = GetParam().switching;
    player.change_hold_counter = GetParam().change_hold;
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    scripted_actions[ACTION_SHOT] = 5;
    fire_player_weapon();
    EXPECT_EQ(live_shot_count(), 0);
    EXPECT_EQ(run.omega_charges[0][0], 3);
    EXPECT_EQ(player.omega_active, 0);
    EXPECT_EQ(player.shot_hold_timer, 0);
    // the next frame, OMEGA still held (not a press) and SHOT held: still nothing
    scripted_actions[ACTION_OMEGA_WEAPON] = 2;
    fire_player_weapon();
    EXPECT_EQ(live_shot_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, OmegaDuringChangeTest,
                         ::testing::Values(ChangeCase{1, 0}, ChangeCase{0, 5}, ChangeCase{0, -3}, ChangeCase{40, 0}));

struct FallThroughCase {
    int robot;
    int charges;
    short live_omega;
    short omega_lock;
    int expected_kind;           // of the shot that spawns
    int expected_slot;
    int charges_after;
};

// Without a charge, at the robot's limit of live omega objects, or while the
// lock runs, OMEGA WEAPON falls through to the main weapon (SHOT held).
const FallThroughCase fall_through_cases[] = {
    {0, 0, 0, 0, shot_main, 0, 0},
    {2, 3, 1, 0, shot_flame, 0, 3},     // limit 1: one barrier lives
    {6, 3, 1, 0, shot_decoy, 100, 2},   // limit 2: a second decoy may start
    {6, 3, 2, 0, shot_wave, 0, 3},      // limit 2 reached
    {3, 3, 0, 5, shot_homing, 0, 3},    // the hyper missiles' lock
};

class OmegaFallThroughTest : public ShotTest, public ::testing::WithParamInterface<FallThroughCase> {};

TEST_P(OmegaFallThroughTest, FallsThroughToTheMainWeapon)
{
    const FallThroughCase& c = GetParam();
    put_robot_in_play(c.robot);
    run.omega_charges[c.robot][0] = c.charges;
    player.live_omega_count = c.live_omega;
    player.omega_lock = static_cast<short>(c.omega_lock + 1);   // lowered by 1 before the press is read
    if (c.omega_lock == 0) player.omega_lock = 0;
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    scripted_actions[ACTION_SHOT] = 3;
    fire_player_weapon();
    EXPECT_EQ(player_shots.state[c.expected_slot], 1);
    EXPECT_EQ(player_shots.kind[c.expected_slot], c.expected_kind);
    EXPECT_EQ(run.omega_charges[c.robot][0], c.charges_after);
}

INSTANTIATE_TEST_SUITE_P(Presses, OmegaFallThroughTest, ::testing::ValuesIn(fall_through_cases));

// Weapon 1's activation counts 1..16 and ends; SHOT held meanwhile fires nothing.
TEST_F(ShotTest, AnActivationRunsForItsCooldownAndHoldsTheMainWeapon)
{
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    scripted_actions[ACTION_SHOT] = 1;
    for (int frame = 1; frame <= 17; ++frame) {
        fire_player_weapon();
        scripted_actions[ACTION_OMEGA_WEAPON] = 0;
        scripted_actions[ACTION_SHOT] = static_cast<short>(frame + 1);
        if (frame < 16) {
            EXPECT_EQ(player.omega_active, frame) << frame;
        } else if (frame == 16) {
            EXPECT_EQ(player.omega_active, 0);
        }
    }
    EXPECT_EQ(count_new_shots(shot_napalm), 1);
    // frame 17: the main weapon again
    EXPECT_EQ(count_new_shots(shot_main), 1);
}

// Each activation counts one OMEGA use for the run, up to 100: from 97,
// four activations leave the count at 98, 99, 100 and 100, and each spends
// its charge all the same.
TEST_F(ShotTest, TheRunsOmegaUseCountStopsAt100)
{
    const short counts[] = {98, 99, 100, 100};
    run.omega_use_count = 97;
    run.omega_charges[0][0] = run.omega_charges[0][1] = 4;
    for (int n = 0; n < 4; ++n) {
        scripted_actions[ACTION_OMEGA_WEAPON] = 1;
        fire_player_weapon();
        EXPECT_EQ(player.omega_active, 1) << "activation " << n + 1;
        EXPECT_EQ(run.omega_use_count, counts[n]) << "activation " << n + 1;
        EXPECT_EQ(run.omega_charges[0][0], 3 - n) << "activation " << n + 1;
        // weapon 1's activation runs 16 frames
        scripted_actions[ACTION_OMEGA_WEAPON] = 0;
        for (int f = 2; f <= 16; ++f) fire_player_weapon();
        ASSERT_EQ(player.omega_active, 0) << "activation " << n + 1 << " still runs";
    }
}

// Weapon 3: eight fans of seven on activation frames 1, 7, ..., 43, each
// wider by 4 steps; the activation ends at 54.
TEST_F(ShotTest, TheFanActivationFiresEightFansAndEndsAt54)
{
    put_robot_in_play(1);
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    std::vector<int> fan_frames;
    for (int frame = 1; frame <= 60; ++frame) {
        int before = count_new_shots(shot_fan);
        fire_player_weapon();
        scripted_actions[ACTION_OMEGA_WEAPON] = 0;
        if (count_new_shots(shot_fan) > before) {
            fan_frames.push_back(frame);
            EXPECT_EQ(count_new_shots(shot_fan) - before, 7);
        }
        if (frame == 53) {
            EXPECT_EQ(player.omega_active, 53);
        }
        if (frame == 54) {
            EXPECT_EQ(player.omega_active, 0);
        }
    }
    EXPECT_EQ(fan_frames, (std::vector<int>{1, 7, 13, 19, 25, 31, 37, 43}));
    EXPECT_DOUBLE_EQ(player.fan_spread, 32);
    // the last fan: u = trunc(28) + 16 = 44, its widest shots at -132 and +132
    // in the eighth group of seven (slots 149-155)
    EXPECT_EQ(player_shots.spawn_angle[149], 1024 - 132);
    EXPECT_EQ(player_shots.spawn_angle[150], 132);
    EXPECT_EQ(player_shots.spawn_angle[155], 0);
}

// Weapon 7 with only 10 free slots in 100-255 spawns 10 missiles, and the
// lock still holds OMEGA WEAPON for 64 frames.
TEST_F(ShotTest, TheMissileStormTakesOnlyTheFreeSlots)
{
    put_robot_in_play(3);
    for (int s = 110; s < PLAYER_SHOT_CAPACITY; ++s) {
        player_shots.state[s] = 2;
        player_shots.kind[s] = 40;   // a kind that runs nothing
    }
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    fire_player_weapon();
    EXPECT_EQ(count_new_shots(shot_hyper_homing), 10);
    EXPECT_EQ(player_shots.spawn_angle[109], 144);
    EXPECT_EQ(player.omega_lock, 64);
}

// A destroyed robot or blocked input fires nothing and cuts a bright laser.
TEST_F(ShotTest, ADownedRobotFiresNothingAndCutsTheLaser)
{
    put_robot_in_play(5);
    player.destroyed_timer = 1;
    player.laser_timer = 100;
    scripted_actions[ACTION_SHOT] = 1;
    fire_player_weapon();
    EXPECT_EQ(live_shot_count(), 0);
    EXPECT_EQ(player.laser_timer, -30);   // 100 - 3 = 97, above 30
    player.destroyed_timer = 0;
    input_block = 1;
    player.laser_timer = 20;
    fire_player_weapon();
    EXPECT_EQ(live_shot_count(), 0);
    EXPECT_EQ(player.laser_timer, 17);
    input_block = 0;
}

namespace {

// The arm's recoil returns by 0.5 a frame; the laser timer runs back by 3
// toward 0 from either side; the omega lock counts down by 1.
TEST_F(ShotTest, RecoilLaserTimerAndOmegaLockRunDown)
{
    put_robot_in_play(0);
    scripted_actions[ACTION_SHOT] = 1;
    run_weapon_frame();
    scripted_actions[ACTION_SHOT] = 0;
    ASSERT_EQ(player.recoil, 4);
    player.shot_hold_timer = 0;
    player.laser_timer = 7;
    player.omega_lock = 2;
    const struct {
        double recoil;
        short laser;
        short lock;
    } expected[] = {{3.5, 4, 1}, {3.0, 1, 0}, {2.5, 0, 0}};
    for (const auto& e : expected) {
        fire_player_weapon();
        EXPECT_EQ(player.recoil, e.recoil);
        EXPECT_EQ(player.laser_timer, e.laser);
        EXPECT_EQ(player.omega_lock, e.lock);
    }
    player.laser_timer = -7;
    fire_player_weapon();
    EXPECT_EQ(player.laser_timer, -4);
    fire_player_weapon();
    fire_player_weapon();
    EXPECT_EQ(player.laser_timer, 0);
    for (int i = 0; i < 10; ++i)
        fire_player_weapon();
    EXPECT_EQ(player.recoil, 0);
}

}  // namespace

// A main weapon that finds no free slot (or group) in 0-99 fires nothing and
// changes nothing: no recoil, no cooldown; the tap's hold goes on, so it
// fires once room is made, with the weapon's recoil and cooldown.
TEST_F(ShotTest, AMainWeaponWithoutRoomWaitsAndFiresOnceThereIsRoom)
{
    struct Case {
        int robot;
        int kind;
        double recoil;
        short cooldown;
    } cases[] = {
        {0, shot_main, 4, 4},
        {1, shot_main_spread, 4, 5},
        {7, shot_search_a, 6, 9},
        {10, shot_triple_missile, 4, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.robot);
        SetUp();
        put_robot_in_play(c.robot);
        for (int s = 0; s < 100; ++s) {
            player_shots.state[s] = 2;
            player_shots.kind[s] = 99;
        }
        scripted_actions[ACTION_SHOT] = 1;
        fire_player_weapon();
        EXPECT_EQ(count_new_shots(c.kind), 0);
        EXPECT_EQ(player.recoil, 0);
        EXPECT_EQ(player.fire_cooldown[0], 0);
        for (int s = 0; s < 100; ++s) player_shots.state[s] = 0;
        scripted_actions[ACTION_SHOT] = 0;
        fire_player_weapon();
        EXPECT_EQ(player_shots.kind[0], c.kind);
        EXPECT_EQ(player_shots.state[0], 1);
        EXPECT_EQ(player.recoil, c.recoil);
        EXPECT_EQ(player.fire_cooldown[0], c.cooldown);
        TearDown();
    }
}
