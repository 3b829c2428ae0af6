// The gun carrier's weapon under its body (part kind 31 in the area's first
// stages) on a stand-in carrier: while the carrier turns the weapon points
// straight ahead of it; otherwise it keeps the angle it turned to. The
// picture is drawn half a turn round while it faces left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"

namespace {

class CarrierWeaponAngle : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 9;
        player.decoy_active = 1;
        player.decoy_x = 100;
        player.decoy_y = 100;
        player.destroyed_timer = 1;   // no volley of its own
    }
    void TearDown() override
    {
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
};

struct AngleCase {
    const char* name;
    short facing;
    double base;
    double to_base, drawn;
};

const AngleCase angle_cases[] = {
    {"SettledLeft", 0, 700, 692, 180},
    {"SettledRight", 255, 900, 908, 908},
};

class CarrierWeaponSettled : public CarrierWeaponAngle, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(CarrierWeaponSettled, KeepsTheAngleItTurnedTo)
{
    const AngleCase& c = GetParam();
    Enemy& o = live_enemy(320, 100, 1000);
    o.facing = c.facing;
    int slot = spawn_enemy_part(1, 31, 0, 0, 0, &o, nullptr, 0);
    o.part_list_1[1] = static_cast<short>(slot);
    o.part_count_1 = 2;
    EnemyPart& w = enemy_part_table[slot];
    update_midboss_part_k31_area3(w);
    ASSERT_EQ(w.state, 2);
    w.base_angle = c.base;
    update_midboss_part_k31_area3(w);
    EXPECT_DOUBLE_EQ(w.base_angle, c.to_base);
    EXPECT_DOUBLE_EQ(w.angle, c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Table, CarrierWeaponSettled, ::testing::ValuesIn(angle_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both weapons mid-turn: the carrier's facing steps by 32, so a turn to the
// left passes 255, 223, 191, 159, 127, ... and one to the right 0, 32, 64,
// 96, 128, ...; 127 still counts as facing left (base 512, drawn half a
// turn round to 0), 128 as facing right (base 0, drawn 0).
struct MidTurnWeapon {
    const char* name;
    short kind, frame;
    void (*member)(EnemyPart&);
};

const MidTurnWeapon mid_turn_weapons[] = {
    {"UnderTheBody", 31, 0, update_midboss_part_k31_area3},
    {"OnTheTail", 33, 0, update_midboss_part_k33_area3},
};

class CarrierWeaponMidTurn : public CarrierWeaponAngle, public ::testing::WithParamInterface<MidTurnWeapon> {};

TEST_P(CarrierWeaponMidTurn, PointsAheadOfTheSideItsFacingIsOn)
{
    const MidTurnWeapon& weapon = GetParam();
    const struct {
        short facing;
        double to_base;
    } steps[] = {{159, 0}, {128, 0}, {127, 512}, {96, 512}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.facing);
        Enemy& o = live_enemy(320, 100, 1000);
        o.facing = s.facing;
        int slot = spawn_enemy_part(1, weapon.kind, 0, 0, 0, &o, nullptr, weapon.frame);
        o.part_list_1[1] = static_cast<short>(slot);
        o.part_count_1 = 2;
        EnemyPart& w = enemy_part_table[slot];
        weapon.member(w);
        ASSERT_EQ(w.state, 2);
        w.base_angle = 700;
        weapon.member(w);
        EXPECT_DOUBLE_EQ(w.base_angle, s.to_base);
        EXPECT_DOUBLE_EQ(w.angle, 0);
        reset_enemy_part(w);
        o.state = enemy_free;
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, CarrierWeaponMidTurn, ::testing::ValuesIn(mid_turn_weapons),
                         [](const auto& info) { return std::string(info.param.name); });

// Weapon 1's start, with the robot down so that no turn is handed out: its
// wait scaled_interval(15, 0), its first countdown the first delay of that
// wait (lowered by one at once, as the weapon is held), whose turn is first
// from rand() % 2, count 0; rough radius 64, one circle of radius 15 at
// (-24, 0) whose hits count on the carrier; all on the record its spawn left.
TEST_F(CarrierWeaponAngle, StartsWithItsWaitAndFirstDelay)
{
    Enemy& o = live_enemy(320, 100, 6000);
    o.facing = 0;
    int slot = spawn_enemy_part(1, 31, 0, 0, 0, &o, nullptr, 0);
    o.part_list_1[1] = static_cast<short>(slot);
    o.part_count_1 = 2;
    EnemyPart& w = enemy_part_table[slot];
    sys_srand(3);
    const int first_turn = sys_rand() % 2;
    sys_srand(3);
    update_midboss_part_k31_area3(w);
    const int wait = scaled_interval(15, 0);
    EXPECT_EQ(w.state, 2);
    EXPECT_EQ(w.rough_radius, 64);
    EXPECT_EQ(w.hit_radius[0], 15);
    EXPECT_EQ(w.hit_x[0], -24);
    EXPECT_EQ(w.hit_y[0], 0);
    EXPECT_EQ(w.collision_class, 2);
    EXPECT_EQ(w.damage_mode, 0);
    EXPECT_EQ(w.back_brightness, 255);
    EXPECT_EQ(w.interval, wait);
    EXPECT_EQ(w.countdown, scaled_first_delay(o, wait, 0, 0) - 1);
    EXPECT_EQ(w.work_i[0], first_turn);
    EXPECT_EQ(w.counter, 0);
    EXPECT_EQ(w.phase, 0);
}

// Weapon 1's decision at its wait: held (the countdown lowered by one)
// with the robot down or behind, or from the carrier's aim step on
// (movement step 2 or more); otherwise the turns alternate:
// its own volley starts afresh (step 1, run to 2 at once, count 0), or the
// tail's weapon's (its step 1); countdown 0 and a fresh wait either way.
struct TurnCase {
    const char* name;
    short turn;
    short destroyed;
    double robot_x;
    int body_step;
    bool decided;
};

const TurnCase turn_cases[] = {
    {"OwnTurn", 1, 0, 100, 0, true},
    {"TailsTurn", 0, 0, 100, 1, true},
    {"RobotDown", 1, 1, 100, 0, false},
    {"RobotBehind", 1, 0, 500, 0, false},
    {"Aiming", 1, 0, 100, 2, false},
    {"Charging", 0, 0, 100, 3, false},
};

class CarrierWeaponTurns : public CarrierWeaponAngle, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CarrierWeaponTurns, TakesTurnsWithTheTailsWeapon)
{
    const TurnCase& c = GetParam();
    Enemy& o = live_enemy(320, 100, 6000);
    o.facing = 0;
    int holder_slot = spawn_enemy_part(0, 34, 0, 0, 0, &o, nullptr, 9);
    o.part_list_1[0] = static_cast<short>(holder_slot);
    enemy_part_table[holder_slot].state = 2;
    enemy_part_table[holder_slot].work_i[0] = 1;
    enemy_part_table[holder_slot].work_i[1] = 4;
    int slot = spawn_enemy_part(1, 31, 0, 0, 0, &o, nullptr, 0);
    o.part_list_1[1] = static_cast<short>(slot);
    o.part_count_1 = 2;
    int tail_slot = spawn_enemy_part(4, 33, 13, 0, 0, &o, nullptr, 0);
    o.part_list_2[4] = static_cast<short>(tail_slot);
    o.part_count_2 = 5;
    EnemyPart& w = enemy_part_table[slot];
    EnemyPart& tail = enemy_part_table[tail_slot];
    tail.state = 2;
    update_midboss_part_k31_area3(w);
    player.destroyed_timer = c.destroyed;
    player.decoy_x = c.robot_x;
    o.spawn_value = c.body_step;
    tail.phase = 0;
    w.phase = 0;
    w.counter = 3;
    w.work_i[0] = c.turn;
    w.interval = 40;
    w.countdown = 40;
    update_midboss_part_k31_area3(w);
    player.destroyed_timer = 1;
    if (!c.decided) {
        EXPECT_EQ(w.countdown, 39);
        EXPECT_EQ(w.phase, 0);
        EXPECT_EQ(tail.phase, 0);
        EXPECT_EQ(w.work_i[0], c.turn);
        return;
    }
    EXPECT_EQ(w.interval, scaled_interval(15, 0));
    EXPECT_EQ(w.work_i[0], 1 - c.turn);
    if (c.turn == 1) {
        EXPECT_EQ(w.phase, 2);
        EXPECT_EQ(w.counter, 0);
        EXPECT_EQ(w.countdown, 0);
        EXPECT_EQ(tail.phase, 0);
    } else {
        EXPECT_EQ(w.phase, 0);
        EXPECT_EQ(tail.phase, 1);
        EXPECT_EQ(w.countdown, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CarrierWeaponTurns, ::testing::ValuesIn(turn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each weapon aims from its middle, but the twin gun (kind 32) from 16 px to
// the side it faces (+16 across its aim facing left, -16 facing right);
// the aim is held within 32 of straight ahead and turned to by 8 a step
// outside its firing window. The robot stands level with the weapon and
// 100 px in front of it, where 16 px aside moves the aim by some 26; the
// weapon already points near that aim, so it reaches it in one step.
struct AimCase {
    const char* name;
    int kind;
    short frame;
    short facing;
    double side;
};

const AimCase aim_cases[] = {
    {"RapidGunLeft", 31, 0, 0, 0},      {"RapidGunRight", 31, 0, 255, 0},  {"CannonLeft", 31, 8, 0, 0},
    {"CannonRight", 31, 8, 255, 0},     {"TwinGunLeft", 32, 0, 0, 16},     {"TwinGunRight", 32, 0, 255, -16},
};

class CarrierWeaponAim : public CarrierWeaponAngle, public ::testing::WithParamInterface<AimCase> {};

TEST_P(CarrierWeaponAim, AimsFromItsMiddleOrItsMuzzleSide)
{
    const AimCase& c = GetParam();
    Enemy& o = live_enemy(320, 100, 6000);
    o.facing = c.facing;
    int slot = spawn_enemy_part(1, c.kind, 0, 0, 0, &o, nullptr, c.frame);
    o.part_list_1[1] = static_cast<short>(slot);
    o.part_count_1 = 2;
    EnemyPart& w = enemy_part_table[slot];
    update_midboss_part_k31_area3(w);
    const double ahead = c.facing == 0 ? 512 : 0;
    player.decoy_x = w.x + (c.facing == 0 ? -100 : 100);
    player.decoy_y = w.y + w.hit_offset_y;
    auto aim_from = [&](double base) {
        double ox = rotated_offset_x(w.x, 0, c.side, base);
        double oy = rotated_offset_y(w.y + w.hit_offset_y, 0, c.side, base);
        short toward = angle_to_point(ox, oy, player_target_x(), player_target_y());
        return c.facing == 0 ? clamp_angle_to_arc(480, 544, 0, toward) : clamp_angle_to_arc(992, 1056, 0, toward);
    };
    const double before = c.side == 0 ? ahead : reduce_angle_double(aim_from(ahead));
    w.base_angle = before;
    update_midboss_part_k31_area3(w);
    EXPECT_DOUBLE_EQ(w.base_angle, turn_toward_angle(aim_from(before), before, 8));
    if (c.side == 0) EXPECT_DOUBLE_EQ(w.base_angle, ahead) << "level with the robot";
    else EXPECT_GT(std::fabs(w.base_angle - ahead), 20) << "aside of the robot's level";
}

INSTANTIATE_TEST_SUITE_P(Table, CarrierWeaponAim, ::testing::ValuesIn(aim_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rapid gun (kind 31, first picture) fires on every (7 - 1) x 3 = 18th
// step of its window from 33 ahead along its aim, on the aim's line.
TEST_F(CarrierWeaponAngle, TheRapidGunFiresFromItsMuzzleLine)
{
    Enemy& o = live_enemy(320, 100, 6000);
    o.facing = 0;
    int slot = spawn_enemy_part(1, 31, 0, 0, 0, &o, nullptr, 0);
    o.part_list_1[1] = static_cast<short>(slot);
    o.part_count_1 = 2;
    EnemyPart& w = enemy_part_table[slot];
    update_midboss_part_k31_area3(w);
    w.frame = 7;   // open
    w.phase = 35;
    w.counter = 0;
    w.base_angle = 512;
    update_midboss_part_k31_area3(w);
    int shots = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 10) {
            ++shots;
            EXPECT_NEAR(b.x, w.x - 33, 1e-9);
            EXPECT_NEAR(b.y, w.y + w.hit_offset_y, 1e-9);
        }
    EXPECT_EQ(shots, 1);
}

}  // namespace
