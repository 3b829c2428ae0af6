// The gun carrier's weapon under its body (part kind 31 in the area's first
// stages) on a stand-in carrier: while the carrier appears or turns the
// weapon points straight ahead of it; otherwise it keeps the angle it
// turned to. The picture is drawn half a turn round while it faces left.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/world/scene_state.h"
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
    short appear_phase;
    short facing;
    double base;
    double to_base, drawn;
};

const AngleCase angle_cases[] = {
    {"AppearingFacingLeft", 1, 0, 700, 512, 0},
    {"AppearingFacingRight", 1, 255, 700, 0, 0},
    {"TurningStillLeft", 0, 100, 700, 512, 0},
    {"TurningAlreadyRight", 0, 200, 700, 0, 0},
    {"SettledLeft", 0, 0, 700, 692, 180},
};

class CarrierWeaponStraightAhead : public CarrierWeaponAngle, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(CarrierWeaponStraightAhead, PointsAheadWhileItsCarrierAppearsOrTurns)
{
    const AngleCase& c = GetParam();
    Enemy& o = live_enemy(320, 100, 1000);
    o.appear_phase = c.appear_phase;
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

INSTANTIATE_TEST_SUITE_P(Table, CarrierWeaponStraightAhead, ::testing::ValuesIn(angle_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
