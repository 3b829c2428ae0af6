// The gun carrier's tail: its four arm links (part kind 34, frame 8) on a
// stand-in carrier in stage 9, one frame at a time: their start by list
// place, the wave, its speed easing (and freezing while the weapon at the
// tip fires), the mirror for a carrier facing right.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

class CarrierTail : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 9;
    }
    static EnemyPart& link(Enemy& o, short index)
    {
        int slot = spawn_enemy_part(index, 34, 13, 0, 0, &o, nullptr, 8);
        o.part_list_2[index] = static_cast<short>(slot);
        if (o.part_count_2 < index + 1) o.part_count_2 = static_cast<short>(index + 1);
        return enemy_part_table[slot];
    }
};

// Link i starts at base angle 256 + 96 i, amplitude 32 + 8 i, phase 128 i,
// swing speed 0; one circle of radius 9 at (10, 0), rough radius 32, hits
// counted on the carrier.
TEST_F(CarrierTail, EachLinkStartsByItsPlace)
{
    Enemy& o = live_enemy(300, 100, 6000);
    o.facing = 0;
    for (short i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EnemyPart& p = link(o, i);
        update_midboss_part_k33_area3(p);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.rough_radius, 32);
        EXPECT_EQ(p.hit_radius[0], 9);
        EXPECT_EQ(p.hit_x[0], 10);
        EXPECT_EQ(p.hit_y[0], 0);
        EXPECT_EQ(p.collision_class, 2);
        EXPECT_EQ(p.damage_mode, 0);
        EXPECT_DOUBLE_EQ(p.work_d[0], 256 + 96 * i);
        EXPECT_DOUBLE_EQ(p.work_d[1], 32 + 8 * i);
        // the first frame's wave: at speed 0.1 from the start phase
        EXPECT_NEAR(p.work_d[3], 0.1, 1e-12);
        EXPECT_NEAR(p.work_d[2], 128 * i + 0.1, 1e-9);
        EXPECT_NEAR(p.angle, 256 + 96 * i + (32 + 8 * i) * cos_table[128 * i], 1e-9);
    }
}

// A frame of the wave, link 1 (base 352, amplitude 40): angle = base +
// amplitude x cos(phase); the speed eases toward 16 by 0.1 (toward 0 by 0.2
// while the tip's weapon fires); the phase runs on by the speed, back for a
// carrier facing 128 or more; facing 255 mirrors the angle (1024 - it).
struct WaveCase {
    const char* name;
    short facing;
    bool tip_firing;
    double phase, speed;
    double angle;
    double to_speed, to_phase;
};

const WaveCase wave_cases[] = {
    {"FacingLeft", 0, false, 0, 5, 392, 5.1, 5.1},
    {"FacingLeftNearlyTurning", 127, false, 0, 5, 392, 5.1, 5.1},
    {"Turning", 128, false, 0, 5, 392, 5.1, 1018.9},
    {"FacingRight", 255, false, 0, 5, 632, 5.1, 1018.9},
    {"AtAQuarter", 0, false, 256, 5, 352, 5.1, 261.1},
    {"AtHalf", 0, false, 512, 16, 312, 16, 528},
    {"FullSpeed", 0, false, 0, 15.95, 392, 16, 16},
    {"TipFiring", 0, true, 0, 5, 392, 4.8, 4.8},
    {"TipFiringStops", 0, true, 100, 0.1, 352 + 40 * 0.0, 0, 100},
};

class CarrierTailWave : public CarrierTail, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(CarrierTailWave, WavesAndFreezes)
{
    const WaveCase& c = GetParam();
    Enemy& o = live_enemy(300, 100, 6000);
    o.facing = c.facing;
    // the holder (list 1 place 0) names weapon 2's list place, 4
    int holder_slot = spawn_enemy_part(0, 34, 0, 0, 0, &o, nullptr, 9);
    o.part_list_1[0] = static_cast<short>(holder_slot);
    o.part_count_1 = 1;
    enemy_part_table[holder_slot].work_i[1] = 4;
    int tip_slot = spawn_enemy_part(4, 33, 13, 0, 0, &o, nullptr, 0);
    o.part_list_2[4] = static_cast<short>(tip_slot);
    o.part_count_2 = 5;
    enemy_part_table[tip_slot].phase = c.tip_firing ? 5 : 0;
    EnemyPart& p = link(o, 1);
    update_midboss_part_k33_area3(p);
    p.work_d[2] = c.phase;
    p.work_d[3] = c.speed;
    update_midboss_part_k33_area3(p);
    double angle = c.angle;
    if (c.phase == 100) angle = 352 + 40 * cos_table[100];
    EXPECT_NEAR(p.angle, angle, 1e-9);
    EXPECT_NEAR(p.work_d[3], c.to_speed, 1e-12);
    EXPECT_NEAR(p.work_d[2], c.to_phase, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, CarrierTailWave, ::testing::ValuesIn(wave_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A freed part (state 0) is left alone by the carrier's part members, as
// a weapon past its burst (state 4) is; the arm links and the loadout
// holder have no death of their own and keep riding the carrier (state 3).
struct IdleCase {
    const char* name;
    int kind, frame;
    short state;
    bool rides;
};

const IdleCase idle_cases[] = {
    {"FreedWeaponOne", 31, 0, 0, false},   {"FreedWeaponTwo", 33, 0, 0, false},
    {"FreedArmLink", 34, 8, 0, false},     {"FreedHolder", 34, 9, 0, false},
    {"BurstWeaponOne", 31, 0, 4, false},   {"BurstWeaponTwo", 33, 0, 4, false},
    {"ArmLinkOnTheWreck", 34, 8, 3, true}, {"HolderOnTheWreck", 34, 9, 3, true},
};

class CarrierIdlePart : public CarrierTail, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(CarrierIdlePart, IsLeftAloneOrRides)
{
    const IdleCase& c = GetParam();
    Enemy& o = live_enemy(300, 100, 6000);
    o.facing = 0;
    int slot = spawn_enemy_part(0, c.kind, 0, 0, 0, &o, nullptr, c.frame);
    ASSERT_GE(slot, 0);
    EnemyPart& p = enemy_part_table[slot];
    p.state = c.state;
    p.x = 7;
    p.y = 9;
    if (c.kind == 31) {
        update_midboss_part_k31_area3(p);
    } else {
        update_midboss_part_k33_area3(p);
    }
    EXPECT_EQ(p.state, c.state);
    EXPECT_DOUBLE_EQ(p.x, c.rides ? 300 : 7);
    EXPECT_DOUBLE_EQ(p.y, c.rides ? 100 : 9);
}

INSTANTIATE_TEST_SUITE_P(Table, CarrierIdlePart, ::testing::ValuesIn(idle_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
