// Each area kind of areas 1 to 3 dies in one explosion preset in effect
// layer 1: what it leaves in the effect layers and the bullet pool is what
// that preset leaves there.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/world/enemy_bullet.h"
#include "support/area_world.h"
#include "support/death_blasts.h"

namespace {

using death_blasts::count_leftovers;
using death_blasts::Leftovers;

// Each wrapper pins effect layer 1 and the preset's fixed arguments, so every preset fits the one
// (x, y) signature that AreaDeath::preset holds.
void big_1(double x, double y) { explode_big(1, x, y, 1, 1); }
void large_1(double x, double y) { explode_large(1, x, y); }
void small_1(double x, double y) { explode_small(1, x, y); }
void medium_1(double x, double y) { explode_medium(1, x, y, 1, 1); }
void medium_std2_1(double x, double y) { explode_medium_std2(1, x, y, 1); }

// One row per area kind: stage picks the area, id and flags go to spawn_enemy, y is where it is
// placed, and preset is the blast its death must match.
struct AreaDeath {
    const char* name;
    short stage;
    int id;
    short flags;
    double y;
    void (*preset)(double x, double y);
};

const AreaDeath area_deaths[] = {
    {"HoverPod", 1, 149, 0, 96, big_1},        {"Flyer", 1, 86, 0, 60, large_1},
    {"ArmedWalker", 1, 87, 0, 152, large_1},   {"SwarmDrone", 1, 94, 1, 60, small_1},
    {"LavaLauncher", 5, 149, 0, 96, large_1},  {"FireballVent", 5, 153, 0, 96, medium_1},
    {"JetWalker", 5, 90, 0, 60, medium_1},     {"MissilePod", 9, 149, 0, 96, medium_std2_1},
};

class AreaDeathExplosions : public AreaWorld, public ::testing::WithParamInterface<AreaDeath> {
protected:
    AreaDeathExplosions() : AreaWorld(1) {}
};

TEST_P(AreaDeathExplosions, LeaveWhatTheirPresetLeavesInLayerOne)
{
    const AreaDeath& c = GetParam();
    stage_id = c.stage;
    frame_counter = 200;
    Enemy& e = *spawn_enemy(c.id, 0, 300, c.y, -1, -1, c.flags, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    const double x = 300, y = 100;   // in view
    // The same point is set again before every update, so the death blasts at exactly the point
    // the preset is later run at.
    e.x = x;
    e.y = y;
    // Emptying the pools here leaves only what the death itself adds.
    death_blasts::clear_pools();
    damage_enemy(e, e.hp);
    // The loop allows up to 10 frames and stops as soon as the kind is freed or sent back to
    // waiting.
    for (int f = 0; f < 10 && e.state != enemy_free && e.state != enemy_waiting; ++f) {
        e.x = x;
        e.y = y;
        update_enemy(e, 0);
    }
    ASSERT_TRUE(e.state == enemy_free || e.state == enemy_waiting);
    const Leftovers died = count_leftovers();
    // The pools are emptied again so the preset, run alone at the same point, can be counted on
    // its own.
    death_blasts::clear_pools();
    c.preset(x, y);
    const Leftovers preset = count_leftovers();
    // A preset that left nothing in layer 1 would let an empty death pass the comparisons.
    ASSERT_GT(preset.effects[1], 0);
    for (int layer = 0; layer < effect_layer_count; ++layer)
        EXPECT_EQ(died.effects[layer], preset.effects[layer]) << "layer " << layer;
    EXPECT_EQ(died.bullets, preset.bullets);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaDeathExplosions, ::testing::ValuesIn(area_deaths),
                         [](const ::testing::TestParamInfo<AreaDeath>& i) { return std::string(i.param.name); });

}  // namespace
