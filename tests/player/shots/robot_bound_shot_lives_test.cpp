// The lives of the robot-bound kinds: the wide beam's phases, the barrier's
// brightness and end, the decoy's and clone's ends, and the fields' timers.
// Frame n of a shot is its n-th update; its member sees counter n - 1.
#include <gtest/gtest.h>

#include <vector>

#include "support/shot_fixture.h"

namespace {

constexpr int any = -12345;
constexpr short slot = 40;

class SpecialLifeTest : public ShotTest {
protected:
    // Runs the shot up to its update n (counting from its first).
    void run_to(int n)
    {
        run_shot_frames(n - done);
        done = n;
    }

    int done = 0;
};

// ---------------------------------------------------------------------------
// Wide beam: opening (a picture every third frame up to 6), swinging 6-9,
// closing once its counter passes 47 (param_c from 255 down by 12 a frame)
// until its picture falls below 0. It hurts on even counters from picture 5.

struct WideBeamRow {
    int n;
    int frame;
    int phase;
    int param_c;   // any: unchecked
    int can_hit;   // any: unchecked
    int state;
};

const WideBeamRow wide_beam_rows[] = {
    {4, 1, 0, any, 0, 2},    {15, 4, 0, any, 0, 2},  {16, 5, 0, any, 0, 2}, {17, 5, 0, any, 1, 2},
    {18, 5, 0, any, 0, 2},   {19, 6, 1, 1, 1, 2},    {22, 7, 1, 1, any, 2}, {25, 8, 1, 1, any, 2},
    {28, 9, 1, -1, any, 2},  {31, 8, 1, -1, any, 2}, {37, 6, 1, 1, any, 2}, {48, 9, 1, -1, any, 2},
    {49, 8, 2, 255, any, 2}, {50, 8, 2, 243, any, 2}, {52, 7, 2, 219, any, 2}, {73, 0, 2, 0, any, 2},
    {75, 0, 2, 0, any, 2},   {76, any, any, any, any, 0},
};

TEST_F(SpecialLifeTest, TheWideBeamOpensSwingsAndCloses)
{
    put_robot_in_play(5);
    player.omega_active = 1;
    player.live_omega_count = 1;
    spawn_player_shot(slot, 6, 0, 0, 0, 459, 112);
    const PlayerShotTable& s = player_shots;
    for (const WideBeamRow& r : wide_beam_rows) {
        run_to(r.n);
        SCOPED_TRACE(r.n);
        ASSERT_EQ(s.state[slot], r.state);
        if (r.state == 0)
            break;
        EXPECT_EQ(s.frame[slot], r.frame);
        EXPECT_EQ(s.param_a[slot], r.phase);
        if (r.param_c != any) {
            EXPECT_EQ(s.param_c[slot], r.param_c);
        }
        if (r.can_hit != any) {
            EXPECT_EQ(s.can_hit[slot], r.can_hit);
        }
        EXPECT_EQ(player.omega_active, 1);
    }
    EXPECT_EQ(player.omega_active, 0);
    EXPECT_EQ(player.live_omega_count, 0);
}

// It stands 235 ahead of the arm pivot along its heading, and cuts the
// main laser short.
TEST_F(SpecialLifeTest, TheWideBeamStandsAheadOfTheArmAndCutsTheLaser)
{
    const int cases[][2] = {{40, -30}, {31, -30}, {30, 30}, {-5, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        put_robot_in_play(5);
        spawn_player_shot(slot, 6, 256, 0, 0, 224, 347);
        run_shot_frames(1);
        player.laser_timer = static_cast<short>(c[0]);
        run_shot_frames(1);
        EXPECT_EQ(player.laser_timer, c[1]);
        EXPECT_NEAR(player_shots.x[slot], pivot_x, 1e-6);
        EXPECT_NEAR(player_shots.y[slot], pivot_y + 235, 1e-6);
        clear_player_shot(slot);
    }
}

// Beads: when swinging or past picture 1, on counters that are multiples of
// 3: the first in update 7.
TEST_F(SpecialLifeTest, TheWideBeamSendsBeadsFromItsSecondPicture)
{
    put_robot_in_play(5);
    spawn_player_shot(slot, 6, 0, 0, 0, 459, 112);
    auto beads = [] {
        int n = 0;
        for (int i = 0; i < PLAYER_SHOT_CAPACITY; ++i)
            n += player_shots.state[i] != 0 && player_shots.kind[i] == 33;
        return n;
    };
    run_to(6);
    EXPECT_EQ(beads(), 0);
    run_to(7);
    EXPECT_EQ(beads(), 1);
    run_to(10);
    EXPECT_EQ(beads(), 2);
}

// The laser sends a bead (kind 32) down its beam on every even counter, one
// every second update, each naming the laser's slot.
TEST_F(SpecialLifeTest, TheLaserSendsABeadEverySecondUpdate)
{
    put_robot_in_play(5);
    player.laser_timer = -32;   // full level, held
    spawn_player_shot(slot, 5, 0, 0, 0, 246, 112);
    auto beads = [] {
        int n = 0;
        for (int i = 0; i < PLAYER_SHOT_CAPACITY; ++i)
            if (player_shots.state[i] != 0 && player_shots.kind[i] == 32) {
                EXPECT_EQ(player_shots.param_a[i], slot) << i;
                ++n;
            }
        return n;
    };
    run_to(1);
    int before = beads();
    std::vector<int> added;
    for (int n = 2; n <= 9; ++n) {
        player.laser_timer = -32;
        run_to(n);
        int now = beads();
        added.push_back(now - before);
        before = now;
    }
    // one of each pair of updates adds a bead, the other none
    for (size_t i = 0; i + 1 < added.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(added[i] == 0 || added[i] == 1);
        EXPECT_EQ(added[i] + added[i + 1], 1);
    }
}

// It ends at once with its robot destroyed, out of hit points, or no longer
// carrying weapon 11.
TEST_F(SpecialLifeTest, TheWideBeamEndsWithItsRobot)
{
    const struct {
        const char* name;
        int destroyed;
        int hp;
        int weapon;
        int state;
    } cases[] = {{"in play", 0, 100, 11, 2}, {"destroyed", 1, 100, 11, 0}, {"no hit points", 0, 0, 11, 0},
                 {"one hit point", 0, 1, 11, 2}, {"other weapon", 0, 100, 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put_robot_in_play(5);
        player.live_omega_count = 1;
        spawn_player_shot(slot, 6, 0, 0, 0, 459, 112);
        run_shot_frames(1);
        player.destroyed_timer = c.destroyed;
        run.robot_hp[5] = c.hp;
        player.weapon_type[1] = c.weapon;
        run_shot_frames(1);
        EXPECT_EQ(player_shots.state[slot], c.state);
        EXPECT_EQ(player.live_omega_count, c.state == 0 ? 0 : 1);
        player.destroyed_timer = 0;
        clear_player_shot(slot);
    }
}

// ---------------------------------------------------------------------------
// Barrier: brightens by 8 while its counter is 32 or less, then dims by 8;
// ends once the counter passes 63; a picture every 4, 0-7; it stands on the
// robot.

struct BarrierRow {
    int n;
    int blend;
    int frame;   // any: unchecked
    int state;
};

const BarrierRow barrier_rows[] = {
    {2, 8, 0, 2},     {4, 24, 0, 2},   {5, 32, 1, 2},   {32, 248, 7, 2}, {33, 255, 0, 2},
    {34, 247, 0, 2},  {37, 223, 1, 2}, {64, 7, any, 2}, {65, 0, any, 3},
};

TEST_F(SpecialLifeTest, TheBarrierBrightensDimsAndEnds)
{
    put_robot_in_play(2);
    player.live_omega_count = 1;
    player.player_x = 210;
    player.player_y = 90;
    spawn_player_shot(slot, 12, 0, 0, 0, 0, 0);
    const PlayerShotTable& s = player_shots;
    run_to(1);
    EXPECT_EQ(s.x[slot], 210);
    EXPECT_EQ(s.y[slot], 90);
    for (const BarrierRow& r : barrier_rows) {
        run_to(r.n);
        SCOPED_TRACE(r.n);
        EXPECT_EQ(s.state[slot], r.state);
        EXPECT_EQ(s.blend_value[slot], r.blend);
        if (r.frame != any) {
            EXPECT_EQ(s.frame[slot], r.frame);
        }
    }
    player.player_x = 230;
    for (int i = 0; i < 20 && s.state[slot] != 0; ++i)
        run_shot_frames(1);
    EXPECT_EQ(s.state[slot], 0);
    EXPECT_EQ(player.live_omega_count, 0);
}

TEST_F(SpecialLifeTest, TheBarrierEndsWithItsRobot)
{
    const struct {
        const char* name;
        int hp;
        int weapon;
        int state;
    } cases[] = {{"in play", 100, 5, 2}, {"no hit points", 0, 5, 3}, {"one hit point", 1, 5, 2}, {"other weapon", 100, 6, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put_robot_in_play(2);
        spawn_player_shot(slot, 12, 0, 0, 0, 0, 0);
        run_shot_frames(1);
        run.robot_hp[2] = c.hp;
        player.weapon_type[1] = c.weapon;
        run_shot_frames(1);
        EXPECT_EQ(player_shots.state[slot], c.state);
        clear_player_shot(slot);
    }
}

// ---------------------------------------------------------------------------
// Decoy and clone: they stand for 256 updates (counter above 255 ends
// them), give way to a newer one, and end with their robot or weapon.

struct StandInCase {
    const char* name;
    int kind;
    int robot;
    int weapon;
    int active;   // decoy_active while it stands
};

const StandInCase stand_in_cases[] = {
    {"decoy", 18, 6, 13, 1},
    {"clone", 21, 8, 17, 2},
};

class StandInTest : public SpecialLifeTest, public ::testing::WithParamInterface<StandInCase> {};

TEST_P(StandInTest, StandsFor256UpdatesAndOffersItsPoint)
{
    const StandInCase& c = GetParam();
    put_robot_in_play(c.robot);
    player.live_omega_count = 1;
    player.decoy_active = 0;
    spawn_player_shot(slot, c.kind, 0, 0, 0, 0, 0);
    const PlayerShotTable& s = player_shots;
    run_to(1);
    EXPECT_EQ(player.decoy_active, c.active);
    EXPECT_EQ(player.decoy_x, robot_x);
    EXPECT_EQ(player.decoy_y, robot_y);
    EXPECT_EQ(s.x[slot], robot_x);
    EXPECT_EQ(s.y[slot], robot_y);
    run_to(256);
    EXPECT_EQ(s.state[slot], 2);
    EXPECT_EQ(player.decoy_active, c.active);
    run_to(257);
    EXPECT_EQ(s.state[slot], 3);
    EXPECT_EQ(player.decoy_active, 0);
    EXPECT_EQ(player.decoy_x, 0);
    EXPECT_EQ(player.decoy_y, 0);
    EXPECT_EQ(player.live_omega_count, 0);
}

TEST_P(StandInTest, EndsWithItsRobotOrWeaponAndGivesWayToANewerOne)
{
    const StandInCase& c = GetParam();
    const struct {
        const char* name;
        int hp;
        int weapon_shift;
        int live;
        int state;
        int live_after;
    } cases[] = {{"standing", 100, 0, 1, 2, 1},        {"no hit points", 0, 0, 1, 3, 0},
                 {"one hit point", 1, 0, 1, 2, 1},     {"other weapon", 100, 1, 1, 3, 0},
                 {"a newer one", 100, 0, 2, 3, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        put_robot_in_play(c.robot);
        player.decoy_active = 0;
        spawn_player_shot(slot, c.kind, 0, 0, 0, 0, 0);
        run_shot_frames(1);
        run.robot_hp[c.robot] = k.hp;
        player.weapon_type[1] = static_cast<short>(c.weapon + k.weapon_shift);
        player.live_omega_count = static_cast<short>(k.live);
        run_shot_frames(1);
        EXPECT_EQ(player_shots.state[slot], k.state);
        EXPECT_EQ(player.live_omega_count, k.live_after);
        clear_player_shot(slot);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StandInTest, ::testing::ValuesIn(stand_in_cases));

// The decoy's picture steps 4-7 every fourth update.
TEST_F(SpecialLifeTest, TheDecoysPictureLoops4To7)
{
    put_robot_in_play(6);
    spawn_player_shot(slot, 18, 0, 0, 0, 0, 0);
    const int expected[][2] = {{1, 4}, {4, 4}, {5, 5}, {9, 6}, {13, 7}, {16, 7}, {17, 4}};
    for (const auto& e : expected) {
        run_to(e[0]);
        EXPECT_EQ(player_shots.frame[slot], e[1]) << "update " << e[0];
    }
}

// The clone fires a pair of twin shots (kind 20) every sixth update from
// 11 ahead of it, 32 to either side of its direction.
TEST_F(SpecialLifeTest, TheCloneFiresAPairEverySixUpdates)
{
    put_robot_in_play(8);
    player.facing_angle = 512;
    spawn_player_shot(slot, 21, 0, 0, 0, 0, 0);
    auto pairs = [] {
        int n = 0;
        for (int i = 100; i < PLAYER_SHOT_CAPACITY; ++i)
            n += player_shots.state[i] != 0 && player_shots.kind[i] == 20;
        return n;
    };
    run_to(6);
    EXPECT_EQ(pairs(), 0);
    run_to(7);
    ASSERT_EQ(pairs(), 2);
    const PlayerShotTable& s = player_shots;
    EXPECT_EQ(s.kind[100], 20);
    EXPECT_EQ(s.kind[101], 20);
    EXPECT_EQ(s.spawn_x[100], robot_x - 11);
    EXPECT_EQ(s.spawn_y[100], robot_y);
    EXPECT_EQ(s.spawn_angle[100], 480);
    EXPECT_EQ(s.spawn_angle[101], 544);
}

// ---------------------------------------------------------------------------
// Fields: the timer falls by 1 an update; the blend is 8 x timer below 32,
// else it rises by 16; at 0 the field ends and gives up its slot.

struct FieldCase {
    const char* name;
    int kind;
};

class ShotFieldTest : public SpecialLifeTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    static int& timer(int kind) { return kind == 34 ? player.energy_field_timer : player.arrival_field_timer; }
    static short& field_slot(int kind) { return kind == 34 ? player.energy_field_slot : player.arrival_field_slot; }
};

TEST_P(ShotFieldTest, FadesInFadesOutAndEndsWithItsTimer)
{
    const FieldCase& c = GetParam();
    timer(c.kind) = 40;
    player.player_x = 210;
    player.player_y = 90;
    spawn_player_shot(slot, c.kind, 0, 0, 0, 0, 0);
    const PlayerShotTable& s = player_shots;
    const struct {
        int n;
        int timer;
        int blend;
        int frame;
    } rows[] = {{2, 39, 16, 0}, {3, 38, 32, 1}, {9, 32, 128, 0}, {10, 31, 248, 0}, {11, 30, 240, 1}, {40, 1, 8, any}};
    for (const auto& r : rows) {
        run_to(r.n);
        SCOPED_TRACE(r.n);
        ASSERT_EQ(s.state[slot], 2);
        EXPECT_EQ(timer(c.kind), r.timer);
        EXPECT_EQ(s.blend_value[slot], r.blend);
        EXPECT_EQ(s.can_hit[slot], 1);
        EXPECT_EQ(s.x[slot], 210);
        EXPECT_EQ(s.y[slot], 98);
        EXPECT_EQ(field_slot(c.kind), slot);
        if (r.frame != any) {
            EXPECT_EQ(s.frame[slot], r.frame);
        }
    }
    run_to(41);
    EXPECT_EQ(s.state[slot], 0);
    EXPECT_EQ(timer(c.kind), 0);
    EXPECT_EQ(field_slot(c.kind), -1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShotFieldTest,
                         ::testing::Values(FieldCase{"energy field", 34}, FieldCase{"arrival field", 35}));

// Only the energy field keeps the robot's energy full.
TEST_F(SpecialLifeTest, OnlyTheEnergyFieldRefillsTheRobot)
{
    for (int kind : {34, 35}) {
        SCOPED_TRACE(kind);
        player.energy_field_timer = 50;
        player.arrival_field_timer = 50;
        spawn_player_shot(slot, static_cast<short>(kind), 0, 0, 0, 0, 0);
        run_shot_frames(1);
        player.robot_energy[0] = 3;
        player.energy_full_flash = 5;
        run_shot_frames(1);
        EXPECT_EQ(player.robot_energy[0], kind == 34 ? robot_max_energy[0] : 3);
        EXPECT_EQ(player.energy_full_flash, kind == 34 ? 0 : 5);
        clear_player_shot(slot);
        player.energy_field_slot = -1;
        player.arrival_field_slot = -1;
    }
}

}  // namespace
