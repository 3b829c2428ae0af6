// The area-2 and area-3 kinds as their set-up leaves them: body, where they
// wait below the map, their first motion values and the parts they make.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "support/area_world.h"
#include "support/enemy_body.h"

namespace {

using enemy_body::Body;
using enemy_body::PartSpec;
using enemy_body::not_checked;

struct SetupCase {
    const char* name;
    short stage;
    int id;
    Body body;
    double y_below_map;   // y after the set-up: map_height x 16 + this
    double vy;
    short phase;
    int contact_damage;
};

// placed at (200, 100) in cell (12, 6); contact damage of class c: -(11 c + 1)
const SetupCase setup_cases[] = {
    {"LavaLauncher", 5, 149, {999, 48, 80, 80, 2, {{20, -14, -5}, {20, 14, -5}}, {16, 32, 32}}, 192, -1.6, -2,
     not_checked},
    {"FireballVent", 5, 153, {8, 16, 80, 80, 1, {{7, 0, 0}}, {6, 6, 6}}, 32, 0, -1, -45},
    {"MissilePod", 9, 149, {240, 32, 64, 64, 1, {{15, 0, -5}}, {12, 16, 16}}, 32, -1.6, -1, -34},
};

class AreaTwoThreeSetup : public AreaWorld, public ::testing::WithParamInterface<SetupCase> {
protected:
    AreaTwoThreeSetup() : AreaWorld(5) {}
};

TEST_P(AreaTwoThreeSetup, WaitsBelowTheMapWithItsBody)
{
    const SetupCase& c = GetParam();
    stage_id = c.stage;
    Enemy& e = *spawn_enemy(c.id, 0, 200, 100, 12, 6, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    enemy_body::expect_body(e, c.body);
    double below = map_height * 16 + c.y_below_map;
    EXPECT_DOUBLE_EQ(e.y, below);
    EXPECT_DOUBLE_EQ(e.vy, c.vy);
    EXPECT_EQ(e.phase, c.phase);
    if (c.contact_damage != not_checked) {
        EXPECT_EQ(e.contact_damage, c.contact_damage);
    }
    if (c.id == 153) {
        EXPECT_DOUBLE_EQ(e.work_d0, 100);   // the vent keeps its placed y as its top
        EXPECT_EQ(e.angle, 768);
    } else {
        EXPECT_DOUBLE_EQ(e.work_d2, 100);   // its height
        EXPECT_DOUBLE_EQ(e.work_d0, below); // its base
        EXPECT_DOUBLE_EQ(e.work_d1, 0);
    }
    if (c.id == 149 && c.stage == 9) {
        EXPECT_EQ(e.spawn_value, 0);
        EXPECT_EQ(e.work_i0, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Areas2And3, AreaTwoThreeSetup, ::testing::ValuesIn(setup_cases),
                         [](const auto& info) { return std::string(info.param.name); });

using AreaTwoParts = Area2World;

TEST_F(AreaTwoParts, LavaLauncherMakesItsOnePart)
{
    const PartSpec parts[] = {{2, 0, 21, 0, 0, 0, 0, 0, 0}};
    Enemy& e = *spawn_enemy(149, 0, 200, 100, 12, 6, 0, 0, 0, 0, 0);
    enemy_body::expect_made_parts(e, parts, 1, 0, 1);
}

// On the floor (row 10): snapped so its feet (box bottom 15) stand 8 below
// its cell's centre.
TEST_F(AreaTwoParts, JetWalkerSetsUpOnTheFloorWithItsFourParts)
{
    const PartSpec parts[] = {
        {1, 0, 26, 0, 0, 0, 0, 0, 0},
        {1, 1, 14, 0, 12, 256, 0, 0, -50},
        {2, 0, 26, 0, -1, 0, 0, 0, 1},
        {2, 1, 26, 0, 0, 0, 2, 0, 2},
    };
    Enemy& e = *spawn_enemy(64 + 26, 0, 328, 152, 20, 9, 0, 0, 0, 0, 0);
    enemy_body::expect_made_parts(e, parts, 4, 2, 2);
    enemy_body::expect_body(e, {220, 24, 56, 56, 1, {{17, 0, -3}}, {7, 5, 15}});
    EXPECT_EQ(e.score_value, 1120);   // 560 x (difficulty 1 + 1)
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.facing_target, 0);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.work_i0, 0);
    EXPECT_EQ(e.liquid_damage, 1);
    EXPECT_DOUBLE_EQ(e.y, 152 - 15 + 8);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.phase, 0);
}

// In the air (nothing solid below its cell or its box's sides): it starts
// flying toward the robot.
TEST_F(AreaTwoParts, JetWalkerPlacedInTheAirStartsFlying)
{
    Enemy& e = *spawn_enemy(64 + 26, 0, 328, 72, 20, 4, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.y, 72);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.phase, 2);
}

TEST_F(AreaTwoParts, LiquidLineSetsUpAsTheStagesOnlyLine)
{
    Enemy& e = *spawn_enemy(152, 0, 200, 100, 12, 6, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.y, 88);
    EXPECT_DOUBLE_EQ(e.work_d0, 88);
    EXPECT_EQ(e.frame, -1);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_EQ(master_enemy_index, e.slot);
    EXPECT_DOUBLE_EQ(e.work_d1, 0);
    EXPECT_EQ(e.spawn_value, map_height - 3);
    EXPECT_EQ(e.wipe_flag, 0);
    EXPECT_DOUBLE_EQ(e.margin_x, -1);
    EXPECT_DOUBLE_EQ(e.margin_y, -1);
    // a second line is not made while one exists
    Enemy& second = *spawn_enemy(152, 0, 300, 100, 18, 6, 0, 0, 0, 0, 0);
    update_enemy(second, 0);
    EXPECT_EQ(second.state, enemy_free);
    EXPECT_EQ(master_enemy_index, e.slot);
}

}  // namespace

namespace {

// Shot down, the jet walker explodes on its next frame and is free the one
// after: one explosion, not one a frame.
TEST_F(Area2World, JetWalkerExplodesOnceAndIsFreed)
{
    auto live_effects = [] { return live_in(effect_table, [](const Effect&) { return true; }); };
    Enemy& e = *spawn_enemy(64 + 26, 0, 328, 152, 20, 9, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    update_enemy(e, 0);
    damage_enemy(e, e.hp);
    ASSERT_EQ(e.state, enemy_dying);
    update_enemy(e, 0);
    EXPECT_NE(e.state, enemy_free);
    EXPECT_EQ(live_effects(), 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    int effects = live_effects();
    EXPECT_GT(effects, 0);
    update_enemy(e, 0);
    EXPECT_EQ(live_effects(), effects);
}

}  // namespace
