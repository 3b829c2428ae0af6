// Standing, a walker mid-boss treads on the row under its box: while no
// more than one of the tiles there is solid, the first breakable one from
// the left loses 16 hit points a frame, and with nothing under that tile it
// jumps away at once; on firmer ground (both tiles under its box solid)
// nothing is hurt and it stays.
// Each mid-boss that walks (areas 1, 2 and 5) on its own stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/common/walker_jump.h"
#include "tests/bosses/common/walker_midboss_floor.h"

namespace {

struct TreadRow {
    const char* name;
    short stage;
    short box_bottom;
};

const TreadRow tread_rows[] = {
    {"Area1Midboss", 1, 39},
    {"Area2Midboss", 5, 47},
    {"Area5Midboss", 17, 47},
};

class WalkerMidbossTread : public WalkerMidbossOnAFloor, public ::testing::WithParamInterface<TreadRow> {
protected:
    WalkerMidbossTread() : WalkerMidbossOnAFloor(GetParam().stage) {}
};

TEST_P(WalkerMidbossTread, WearsOnlyThinGroundUnderItsFeet)
{
    const TreadRow& r = GetParam();
    struct Ground {
        const char* name;
        bool first_solid;      // the column under the box's left edge; the one under its centre is solid
        int hp_after[2];       // from the left
        bool jumps;
    };
    const Ground grounds[] = {{"one tile", false, {0, 128 - 16}, true}, {"two tiles", true, {128, 128}, false}};
    for (const Ground& g : grounds) {
        SCOPED_TRACE(g.name);
        SetUp();
        player.destroyed_timer = 1;
        Enemy& e = appear(0);
        ASSERT_EQ(e.state, enemy_live);
        for (int f = 0; f < 200 && (e.phase != walker_on_ground || e.airborne); ++f) update_enemy(e, 0);
        ASSERT_EQ(e.phase, walker_on_ground);
        ASSERT_EQ(e.airborne, 0);
        ASSERT_EQ(e.box_bottom, r.box_bottom);
        const int row = static_cast<int>(std::floor((e.y + r.box_bottom + 1) / 16));
        ASSERT_EQ(row, floor_row);
        const int first = static_cast<int>(std::floor((e.x - 12) / 16));
        const int last = static_cast<int>(std::floor((e.x + 12) / 16));
        ASSERT_EQ(last, first + 1) << "the box stands on two columns";
        ASSERT_EQ(static_cast<int>(std::floor(e.x / 16)), last) << "its centre over the right one";
        for (int col = 0; col < map_width; ++col) {
            bool kept = col == last || (col == first && g.first_solid);
            tile_collision[row][col] = kept ? 1 : 0;
            tile_durability[row][col] = tile_hp[row][col] = kept ? 128 : 0;
        }
        update_enemy(e, 0);
        EXPECT_EQ(tile_hp[row][first], g.hp_after[0]);
        EXPECT_EQ(tile_hp[row][last], g.hp_after[1]);
        EXPECT_EQ(e.phase, g.jumps ? walker_rising : walker_on_ground);
        tile_durability[row][first] = tile_hp[row][first] = 0;
        tile_durability[row][last] = tile_hp[row][last] = 0;
        player.destroyed_timer = 0;
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(Walkers, WalkerMidbossTread, ::testing::ValuesIn(tread_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
