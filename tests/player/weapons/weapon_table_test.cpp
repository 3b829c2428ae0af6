// One press of SHOT or OMEGA WEAPON for each of the 24 weapons on the robot
// that carries it: what spawns where, and what the press costs.
#include <gtest/gtest.h>

#include <vector>

#include "support/shot_fixture.h"

namespace {

struct ShotSeen {
    short slot;
    int kind;
    short angle;                 // as spawned (spawn_angle)
    double x, y;                 // spawn point
};

struct WeaponCase {
    int weapon;
    std::vector<ShotSeen> shots; // empty: built by the case's rule below
    short cooldown;              // fire_cooldown[0] after a main weapon
    double recoil;
    int sound;                   // slot requested in the firing frame
    short omega_lock;
    short live_omega;
};

// Robot at (200, 100), arm pivot at (224, 112), facing right (angle 0): the
// muzzle of weapon w is (224 + barrel, 112).
const double px = 224, py = 112;
const double rx = 200, ry = 100;

const WeaponCase cases[] = {
    // the first rand of seed 1 is 41: 41 % 33 - 16 = -8, wrapped 1016
    {0, {{0, 0, 1016, px + 13, py}}, 4, 4, 17, 0, 0},
    {1, {{100, 1, 0, px, py}}, 0, 0, 30, 0, 0},
    {2, {{0, 4, 928, px + 18, py}, {1, 4, 96, px + 18, py}, {2, 4, 0, px + 18, py}}, 5, 4, 25, 0, 0},
    // the first fan: u = 16
    {3,
     {{100, 14, 976, px, py},
      {101, 14, 48, px, py},
      {102, 14, 992, px, py},
      {103, 14, 32, px, py},
      {104, 14, 1008, px, py},
      {105, 14, 16, px, py},
      {106, 14, 0, px, py}},
     0, 0, 41, 0, 0},
    {4, {{0, 13, 0, px + 9, py}}, 2, 4, 21, 0, 0},
    {5, {{100, 12, 0, 0, 0}}, 0, 0, 36, 0, 1},
    {6, {{0, 7, 0, px + 17, py}}, 8, 4, 28, 0, 0},
    {7, {}, 0, 0, 43, 64, 0},
    {8, {{0, 10, 0, px + 22, py}}, 16, 4, 19, 0, 0},
    {9, {{100, 3, 0, px, py}}, 0, 0, 33, 0, 0},
    {10, {{0, 5, 0, px + 22, py}}, 48, 6, 22, 0, 0},
    {11, {{100, 6, 0, px + 235, py}}, 0, 0, 37, 0, 1},
    {12, {{0, 17, 0, px + 16, py}}, 4, 2, 18, 0, 0},
    {13, {{100, 18, 0, px, py}}, 0, 0, 32, 0, 1},
    {14, {{0, 8, 0, px + 23, py - 8}, {1, 9, 0, px + 23, py + 8}}, 9, 6, 29, 0, 0},
    {15, {{100, 19, 0, rx, ry}}, 0, 0, 44, 0, 1},
    {16, {{0, 20, 992, px + 12, py}, {1, 20, 32, px + 12, py}}, 6, 2, 23, 0, 0},
    {17, {{100, 21, 0, 0, 0}}, 0, 0, 38, 0, 1},
    {18, {{0, 22, 0, px + 8, py}}, 36, 8, 24, 0, 0},
    {19, {{100, 23, 0, px, py}}, 0, 0, 39, 0, 0},
    {20,
     {{0, 24, 0, px + 15, py}, {1, 24, 0, px + 15, py}, {2, 24, 0, px + 15, py}, {3, 24, 0, px + 15, py},
      {4, 24, 0, px + 15, py}},
     15, 4, 20, 0, 0},
    {21, {}, 0, 0, 35, 0, 0},
    {22, {{0, 31, 0, px + 21, py}}, 32, 4, 26, 0, 0},
    {23, {}, 0, 0, 42, 0, 0},
};

// The salvos: 64 hyper homing missiles 16 steps apart, 51 hyper triple
// missiles, 16 rolling bombs 64 steps apart, all from the robot itself.
std::vector<ShotSeen> salvo_of(int weapon)
{
    std::vector<ShotSeen> shots;
    if (weapon == 7)
        for (short n = 0; n < 64; ++n) shots.push_back({static_cast<short>(100 + n), 11, static_cast<short>(16 * n), rx, ry});
    if (weapon == 21)
        for (short n = 0; n < 51; ++n) shots.push_back({static_cast<short>(100 + n), 25, 0, rx, ry});
    if (weapon == 23)
        for (short n = 0; n < 16; ++n) shots.push_back({static_cast<short>(100 + n), 27, static_cast<short>(64 * n), rx, ry});
    return shots;
}

class WeaponTableTest : public ShotTest, public ::testing::WithParamInterface<WeaponCase> {};

}  // namespace

TEST_P(WeaponTableTest, OnePressSpawnsTheWeaponsShots)
{
    const WeaponCase& c = GetParam();
    bool omega = c.weapon % 2 == 1;
    put_robot_in_play(c.weapon / 2);
    scripted_actions[omega ? ACTION_OMEGA_WEAPON : ACTION_SHOT] = 1;
    pilot_expression = 0;
    pilot_expression_hold = 0;
    pilot_blink_timer = 5;
    player.fire_cooldown[1] = 5;
    run_weapon_frame();

    std::vector<ShotSeen> expected = c.shots.empty() ? salvo_of(c.weapon) : c.shots;
    ASSERT_EQ(live_shot_count(), static_cast<int>(expected.size()));
    for (const ShotSeen& s : expected) {
        SCOPED_TRACE(s.slot);
        EXPECT_NE(player_shots.state[s.slot], 0);
        EXPECT_EQ(player_shots.kind[s.slot], s.kind);
        EXPECT_EQ(player_shots.spawn_angle[s.slot], s.angle);
        EXPECT_DOUBLE_EQ(player_shots.spawn_x[s.slot], s.x);
        EXPECT_DOUBLE_EQ(player_shots.spawn_y[s.slot], s.y);
    }
    EXPECT_EQ(se_request[c.sound], 1);
    EXPECT_EQ(player.omega_lock, c.omega_lock);
    EXPECT_EQ(player.live_omega_count, c.live_omega);
    if (omega) {
        EXPECT_EQ(run.omega_charges[c.weapon / 2][0], 2);
        EXPECT_EQ(player.omega_active, 1);
        EXPECT_EQ(player.fire_cooldown[0], 0);
        EXPECT_EQ(run.omega_use_count, 1);
        // the pilot's omega face, held 64 frames; the omega cooldown restarts
        EXPECT_EQ(pilot_expression, 14);
        EXPECT_EQ(pilot_expression_hold, 64);
        EXPECT_EQ(pilot_blink_timer, 0);
        EXPECT_EQ(player.fire_cooldown[1], 0);
    } else {
        EXPECT_EQ(pilot_expression, 0);
        EXPECT_EQ(pilot_blink_timer, 5);
        EXPECT_EQ(run.omega_charges[c.weapon / 2][0], 3);
        EXPECT_EQ(player.omega_active, 0);
        EXPECT_EQ(player.fire_cooldown[0], c.cooldown);
        EXPECT_DOUBLE_EQ(player.recoil, c.recoil);
        EXPECT_EQ(player.shot_hold_timer, 12);
    }
}

// The spawns' parameters, as the shots stand before their first update: 0
// unless the weapon gives them (the EMP bomb's param_b 1.0; the triple
// missiles' rows -2, 2, -1, 1, 0; the hyper triple missiles' rows -17..17 at
// 12 when odd and 9 when even, then -15, -13, ..., 15 at 6).
TEST_P(WeaponTableTest, TheSpawnsParametersAreZeroUnlessGiven)
{
    const WeaponCase& c = GetParam();
    bool omega = c.weapon % 2 == 1;
    put_robot_in_play(c.weapon / 2);
    scripted_actions[omega ? ACTION_OMEGA_WEAPON : ACTION_SHOT] = 1;
    player.fire_cooldown[1] = 5;
    fire_player_weapon();
    std::vector<ShotSeen> expected = c.shots.empty() ? salvo_of(c.weapon) : c.shots;
    for (size_t i = 0; i < expected.size(); ++i) {
        const short slot = expected[i].slot;
        SCOPED_TRACE(slot);
        short param_a = 0;
        double param_b = c.weapon == 15 ? 1.0 : 0.0;
        if (c.weapon == 20) param_a = std::vector<short>{-2, 2, -1, 1, 0}[i];
        if (c.weapon == 21) {
            int k = static_cast<int>(i);
            param_a = static_cast<short>(k < 35 ? k - 17 : -15 + 2 * (k - 35));
            param_b = k >= 35 ? 6.0 : param_a % 2 != 0 ? 12.0 : 9.0;
        }
        ASSERT_EQ(player_shots.state[slot], 1);
        EXPECT_EQ(player_shots.param_a[slot], param_a);
        EXPECT_EQ(player_shots.param_b[slot], param_b);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, WeaponTableTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<WeaponCase>& info) {
                             return "weapon" + std::to_string(info.param.weapon);
                         });

// The salvo's parameters: rows -17..17 (fast on the odd ones) and then the
// slow rows -15, -13, ..., 15; each missile's vertical speed is half its row.
TEST_F(ShotTest, HyperTripleMissilesTakeTheirRowsAndSpeeds)
{
    put_robot_in_play(10);
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    run_weapon_frame();
    for (int n = -17; n <= 17; ++n) {
        int slot = 100 + n + 17;
        EXPECT_DOUBLE_EQ(player_shots.work_b[slot], n * 0.5) << slot;
        EXPECT_DOUBLE_EQ(player_shots.param_b[slot], n % 2 != 0 ? 12.0 : 9.0) << slot;
    }
    for (int i = 0; i < 16; ++i) {
        int slot = 135 + i;
        EXPECT_DOUBLE_EQ(player_shots.work_b[slot], (-15 + 2 * i) * 0.5) << slot;
        EXPECT_DOUBLE_EQ(player_shots.param_b[slot], 6.0) << slot;
    }
}

// Robot 10's triple missiles take the rows -2, 2, -1, 1, 0 in slot order of
// a group of five; facing left, robot 7's upper search shot is still the one looking up.
TEST_F(ShotTest, SearchPairAndTripleRowsFollowTheTable)
{
    put_robot_in_play(7);
    player.facing_angle = 512;
    scripted_actions[ACTION_SHOT] = 1;
    fire_player_weapon();
    // muzzle 23 px to the left of the pivot
    EXPECT_EQ(player_shots.kind[0], 9);
    EXPECT_DOUBLE_EQ(player_shots.y[0], 104);
    EXPECT_EQ(player_shots.kind[1], 8);
    EXPECT_DOUBLE_EQ(player_shots.y[1], 120);
    EXPECT_EQ(player_shots.angle[0], 512);
    update_player_shots(0);
    EXPECT_EQ(player_shots.seek_mode[0], 768);   // up
    EXPECT_EQ(player_shots.seek_mode[1], 256);   // down

    put_robot_in_play(10);
    player.facing_angle = 0;
    player.fire_cooldown[0] = 0;
    fire_player_weapon();
    // the pair holds 0-1, so the group of five is 5-9
    const short rows[5] = {-2, 2, -1, 1, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(player_shots.param_a[5 + i], rows[i]);
    EXPECT_EQ(player_shots.state[2], 0);
}

// Weapon 2 needs three free slots in a group of the grid 0-2, 3-5, ...; with
// slot 1 taken the first group is 3-5.
TEST_F(ShotTest, GroupWeaponsSkipGroupsWithATakenSlot)
{
    put_robot_in_play(1);
    player_shots.state[1] = 2;
    player_shots.kind[1] = 0;
    scripted_actions[ACTION_SHOT] = 1;
    fire_player_weapon();
    EXPECT_EQ(player_shots.state[0], 0);
    EXPECT_EQ(player_shots.state[3], 1);
    EXPECT_EQ(player_shots.state[4], 1);
    EXPECT_EQ(player_shots.state[5], 1);
    EXPECT_EQ(player_shots.spawn_angle[5], 0);
}

// Every weapon's cooldown (for an omega weapon the length of its activation)
// and the length of its barrel, the muzzle's distance from the arm's pivot.
TEST(WeaponTables, EachWeaponHasItsCooldownAndBarrel)
{
    struct Case {
        int weapon;
        short cooldown;
        short barrel;
    };
    const Case cases[] = {
        {0, 4, 13},   {1, 16, 0},  {2, 5, 18},   {3, 6, 0},    {4, 2, 9},    {5, 3, 0},
        {6, 8, 17},   {7, 32, 0},  {8, 16, 22},  {9, 16, 0},   {10, 48, 22}, {11, 76, 235},
        {12, 4, 16},  {13, 3, 0},  {14, 9, 23},  {15, 3, 0},   {16, 6, 12},  {17, 3, 0},
        {18, 36, 8},  {19, 32, 0}, {20, 15, 15}, {21, 32, 0},  {22, 32, 21}, {23, 40, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weapon_cooldown(c.weapon), c.cooldown) << c.weapon;
        EXPECT_EQ(weapon_barrel_length(c.weapon), c.barrel) << c.weapon;
    }
}

// Any other weapon number (the omega entry's -1 of a new run among them) has
// a cooldown of 64 and a barrel of 11.
TEST(WeaponTables, AnUnknownWeaponWaits64WithABarrelOf11)
{
    for (int weapon : {-1, 24, 99}) {
        EXPECT_EQ(weapon_cooldown(weapon), 64) << weapon;
        EXPECT_EQ(weapon_barrel_length(weapon), 11) << weapon;
    }
}
