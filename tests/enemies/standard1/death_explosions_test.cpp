/*
 * Checks each first-set kind's death against the explosion preset it should use. The kind is
 * spawned, shown and killed by damage equal to its hp, then driven through update_enemy until
 * freed while held where it was hit. Its leftovers in every effect layer and its count of debris
 * bullets are then compared with what the preset alone leaves, fired at the same point into
 * cleared pools. Pods and the hatch are spawned against map cell (20, 9) so they have a floor to
 * mount on.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/world/enemy_bullet.h"
#include "support/death_blasts.h"
#include "support/standard_world.h"
#include "support/shown_enemy.h"

namespace {

// Each first-set kind's death is one explosion preset in one effect layer,
// with or without fragments and debris bullets: what it leaves in the
// effect layers and the bullet pool is what that preset leaves there.
using death_blasts::Leftovers;

// debris bullets are kind 15
constexpr int debris_kind = 15;

// flags and angle go to the spawn as they are; y is the spawn height, ground for walkers and
// mounts, 60 for flyers; layer is the effect layer the preset must write to.
struct DeathCase {
    const char* name;
    int kind;
    short flags;
    short angle;
    double y;
    void (*preset)(double x, double y);
    int layer;
};

// Each wrapper binds the preset's other arguments so that every preset fits the table's (x, y)
// pointer; the leading 1 or 2 matches the layer column of the rows that use it.
void medium_1(double x, double y) { explode_medium(1, x, y, 1, 1); }
void big_1(double x, double y) { explode_big(1, x, y, 1, 1); }
void large_1(double x, double y) { explode_large(1, x, y); }
void huge_1(double x, double y) { explode_huge(1, x, y); }
void big_2(double x, double y) { explode_big(2, x, y, 1, 1); }
void medium_2(double x, double y) { explode_medium(2, x, y, 1, 1); }
void small_1(double x, double y) { explode_small(1, x, y); }

// 152 is the centre of row 9 with 16 px tiles, the same row the pods' map cell is on.
constexpr double ground = 9 * 16 + 8;

const DeathCase death_cases[] = {
    {"Kind0", 0, 0, 0, ground, medium_1, 1},
    {"Kind4", 4, 0, 0, ground, big_1, 1},
    {"Kind5", 5, 0, 0, ground, large_1, 1},
    {"Kind1", 1, 0, 0, ground, big_1, 1},
    {"Kind2", 2, 0, 0, ground, large_1, 1},
    {"Kind7", 7, 0, 0, 60, medium_1, 1},
    {"Kind9", 9, 0, 0, ground, big_1, 1},
    {"Kind10", 10, 0, 0, ground, big_1, 1},
    {"Kind11", 11, 0, 0, ground, huge_1, 1},
    {"Kind12Flier", 12, 9, 768, 60, small_1, 1},
    {"Kind13", 13, 0, 0, 60, big_1, 1},
    {"Kind16", 16, 0, 0, 60, big_1, 1},
    {"Kind17", 17, 0, 0, 60, large_1, 1},
    {"Kind19", 19, 0, 0, 60, medium_1, 1},
    {"Kind6Small", 6, 0, 0, ground, medium_2, 2},
    {"Kind6Medium", 6, 1, 0, ground, big_2, 2},
    {"Kind6Large", 6, 2, 0, ground, big_2, 2},
    {"Kind12Hatch", 12, 0, 0, ground, big_2, 2},
};

class DeathExplosions : public StandardKindWorld, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathExplosions, LeaveWhatTheirPresetLeavesInTheirLayer)
{
    const DeathCase& c = GetParam();
    // the pods and the hatch mount on the floor under their map cell
    const bool pod = c.kind == 6 || (c.kind == 12 && c.flags == 0);
    Enemy& e = spawn_kind(c.kind, spawn_x, c.y, c.flags, pod ? 20 : -1, pod ? 9 : -1, c.angle);
    run_until_shown(e);
    ASSERT_EQ(e.state, enemy_live);
    // The pools are cleared only after the kind is shown, so its appearance effects are not
    // counted with its death.
    death_blasts::clear_pools();
    const double x = e.x, y = e.y;
    damage_enemy(e, e.hp);
    // The position is restored before each frame, so a death that drifts still blasts at the point
    // the preset is later fired at; ten frames are the cap for reaching the free state.
    for (int f = 0; f < 10 && e.state != enemy_free; ++f) {
        e.x = x;   // where it stood when hit
        e.y = y;
        update_enemy(e, 0);
    }
    ASSERT_EQ(e.state, enemy_free);
    const Leftovers died = death_blasts::count_leftovers(debris_kind);
    death_blasts::clear_pools();
    c.preset(x, y);
    const Leftovers preset = death_blasts::count_leftovers(debris_kind);
    // This guard keeps two empty counts from passing as equal when the preset writes nothing to
    // the row's layer.
    ASSERT_GT(preset.effects[c.layer], 0);
    // Every layer is compared, not only the row's, so effects left in the wrong layer also fail.
    for (int layer = 0; layer < effect_layer_count; ++layer)
        EXPECT_EQ(died.effects[layer], preset.effects[layer]) << "layer " << layer;
    EXPECT_EQ(died.bullets, preset.bullets);
}

INSTANTIATE_TEST_SUITE_P(Table, DeathExplosions, ::testing::ValuesIn(death_cases),
                         [](const ::testing::TestParamInfo<DeathCase>& i) { return std::string(i.param.name); });

}  // namespace
