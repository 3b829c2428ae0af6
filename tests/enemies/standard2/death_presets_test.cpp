// Each second-set kind's death explosion, told apart by what it leaves: the
// medium preset on layer L with its debris throws three debris bullets of
// parameter 150 + L, the big one (always layer 1) two of parameter 121 and
// three of 151, the small one none; and the layer its particles go to.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

// One row per kind. on_floor places it in the hatch cell rather than in the air, layer is the only
// effect layer expected to gain particles, and the three counts are the debris bullets expected
// for parameters 121, 151 and 152.
struct DeathCase {
    const char* name;
    int spawn_id;
    short flags;
    bool on_floor;
    int layer;
    int debris_121, debris_151, debris_152;
};

// WallHatch and SmallFry share a spawn id and differ only in flags, so the flags alone pick which
// preset the explosion uses.
const DeathCase death_cases[] = {
    {"Walker0", standard_id_base + 0, 0, true, 1, 0, 3, 0},
    {"Walker1", standard_id_base + 1, 0, true, 1, 0, 3, 0},
    {"SmallFlyer", standard_id_base + 7, 0, false, 1, 0, 0, 0},
    {"RammingFlyer", standard_id_base + 8, 0, false, 1, 0, 3, 0},
    {"Drone", drone_spawn_id, 0, false, 1, 0, 0, 0},
    {"FinnedFlyer", standard_id_base + 10, 0, false, 1, 2, 3, 0},
    {"WallHatch", standard_id_base + 12, 0, true, 2, 0, 0, 3},
    {"SmallFry", standard_id_base + 12, 9, false, 1, 0, 0, 0},
    {"SprayFlyer", standard_id_base + 13, 0, false, 1, 0, 3, 0},
    {"FanFlyer", standard_id_base + 16, 0, false, 1, 0, 3, 0},
    {"RingFlyer", standard_id_base + 17, 0, false, 1, 2, 3, 0},
    {"HatchCarrier", standard_id_base + 18, 0, false, 1, 2, 3, 0},
    {"TurretCarrier", standard_id_base + 19, 0, false, 1, 2, 3, 0},
};

class DeathPresets : public SecondSetFlyerWorld, public ::testing::WithParamInterface<DeathCase> {
protected:
    // Counts the in-use slots (state not 0) in the layer's half-open slice of effect_table.
    static int effects_on_layer(int layer)
    {
        int n = 0;
        for (int i = effect_layer_start[layer]; i < effect_layer_end[layer]; ++i) n += effect_table[i].state != 0;
        return n;
    }
    // Counts live kind-15 bullets carrying the given parameter, so each debris parameter is
    // counted on its own.
    static int debris_of(int param)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table) n += b.state != 0 && b.kind == 15 && b.param == param;
        return n;
    }
};

TEST_P(DeathPresets, ExplodesWithItsPresetOnItsLayer)
{
    const DeathCase& c = GetParam();
    // Floor kinds sit at the centre of the hatch cell, column * 16 + 8, with the cell passed in;
    // flyers start in the air level with the robot, with no cell (-1, -1).
    Enemy& e = c.on_floor ? *spawn_enemy(c.spawn_id, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                                         hatch_row, c.flags, 0, 0, 0, 0)
                          : *spawn_enemy(c.spawn_id, 512, spawn_x, player_target_y(), -1, -1, c.flags, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    // Clearing the bullets here means the counts below see only the explosion's debris. Effects
    // are snapshotted instead, because set-up may already have made some.
    for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    int before[3] = {effects_on_layer(0), effects_on_layer(1), effects_on_layer(2)};
    // Damage equal to its hp makes it dying, and the next update sets off the explosion.
    damage_enemy(e, e.hp);
    ASSERT_EQ(e.state, enemy_dying);
    update_enemy(e, 0);
    EXPECT_EQ(debris_of(121), c.debris_121);
    EXPECT_EQ(debris_of(151), c.debris_151);
    EXPECT_EQ(debris_of(152), c.debris_152);
    // Requiring the other layers to stay equal pins the particles to exactly one layer.
    for (int layer = 0; layer < 3; ++layer) {
        if (layer == c.layer) {
            EXPECT_GT(effects_on_layer(layer), before[layer]) << "layer " << layer;
        } else {
            EXPECT_EQ(effects_on_layer(layer), before[layer]) << "layer " << layer;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DeathPresets, ::testing::ValuesIn(death_cases),
                         [](const ::testing::TestParamInfo<DeathCase>& i) { return std::string(i.param.name); });

}  // namespace
