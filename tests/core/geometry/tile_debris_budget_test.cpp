// How long the dust and rubble of broken tiles live decides how much the
// next broken tile throws, and so how many rand values it draws: replays
// depend on both.
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "platform/kit_sys.h"
#include "support/world_fixture.h"
#include "terrain_test_grid.h"

namespace {

class TileDebrisBudget : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        make_empty_map(100, 50);
        reset_debris_kinds();
    }
};

// Column 29 (x 464-479) lies just beyond the view's right edge at scroll 0.
constexpr int edge_column = 29;

}  // namespace

TEST_F(TileDebrisBudget, DebrisBeyondTheViewEdgeIsFreedAndTheNextTileThrowsItsFullShare)
{
    for (int row = 2; row <= 9; ++row) put_solid_tile(edge_column, row, 128);
    put_solid_tile(edge_column, 11, 128);
    sys_srand(1);
    const uint32_t seeded = sys_get_rand_state();

    // Eight tiles break before any walk. Layer 1 starts at slot 256, so up to
    // a high-water mark of 320 each throws 3 dust and 6 rubble (the eighth
    // sees 256 + 7 x 9 = 319): 72 particles, each tile drawing 2 + 9 x 5 values.
    for (int row = 2; row <= 9; ++row) ASSERT_EQ(damage_tile(edge_column, row, 128), 2);
    EXPECT_EQ(effect_layer_high_water[1], 256 + 72);
    EXPECT_EQ(sys_get_rand_state(), rand_state_after(seeded, 8 * 47));

    // First walk: each particle sets itself up (2 draws: frame, tilt), moves at
    // most 4.4 px, and still lies beyond x 448. Dust and rubble set no keep
    // margin and the spawn leaves the slot's own, 0 after the stage reset, so
    // all are freed. The walk keeps the mark; the next one finds the layer empty.
    update_effect_layer(1);
    for (int slot = 256; slot < 256 + 72; ++slot) EXPECT_EQ(effect_table[slot].state, 0) << slot;
    EXPECT_EQ(effect_layer_high_water[1], 256 + 72);
    update_effect_layer(1);
    EXPECT_EQ(effect_layer_high_water[1], 256);
    EXPECT_EQ(sys_get_rand_state(), rand_state_after(seeded, 8 * 47 + 72 * 2));

    // So the ninth tile again throws all 9 particles. (Debris kept 120 px
    // beyond the view would still hold the mark at 328: 7 particles, 37 draws.)
    ASSERT_EQ(damage_tile(edge_column, 11, 128), 2);
    EXPECT_EQ(effect_layer_high_water[1], 256 + 9);
    EXPECT_EQ(sys_get_rand_state(), rand_state_after(seeded, 8 * 47 + 72 * 2 + 47));
}
