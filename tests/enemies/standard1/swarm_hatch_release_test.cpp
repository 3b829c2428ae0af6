// A swarm hatch lets a flier out as a fresh record: spawn id 76 (kind 12)
// with flags 9 along the hatch's angle from where it stands, on no map cell,
// not map-placed, with spawn value 0, in the first free slot of the band.
#include <gtest/gtest.h>

#include <cstring>

#include "core/stage/balance_scaling.h"
#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

constexpr int column = 20, row = 5;   // the cell; its centre (328, 88)

class SwarmHatchRelease : public StandardKindWorld {
protected:
    void TearDown() override
    {
        player.player_x = 224;
        player.player_y = 112;
        StandardKindWorld::TearDown();
    }
};

TEST_F(SwarmHatchRelease, TheFlierIsAFreshRecordInTheFirstFreeSlot)
{
    std::memset(tile_collision, 0, sizeof tile_collision);
    tile_collision[row + 1][column] = 1;
    tile_collision[row + 1][column + 1] = 1;
    player.player_x = 336;
    player.player_y = 40;
    // a record before the hatch that is gone again leaves the band's first slot free
    Enemy& before = spawn_kind(9, 100, 40);
    Enemy& e = spawn_kind(12, 328, 88, 0, column, row);
    ASSERT_GT(e.slot, before.slot);
    const int first_free = before.slot;
    remove_enemy(before);
    update_enemy_k12_std1(e);
    ASSERT_EQ(e.state, enemy_live);
    e.phase = 1;
    e.frame = 6;
    e.counter = 0;
    e.spawn_value = 1000;
    e.work_i0 = scaled_interval(10, 2) - 1;
    e.work_i1 = 0;
    update_enemy_k12_std1(e);
    ASSERT_EQ(e.work_i1, 1);
    const Enemy& f = enemy_table[first_free];
    ASSERT_EQ(f.state, enemy_spawned);
    EXPECT_EQ(f.kind, 12);
    EXPECT_EQ(f.frame, 9);
    EXPECT_EQ(f.angle, e.angle);
    EXPECT_DOUBLE_EQ(f.x, e.x);
    EXPECT_DOUBLE_EQ(f.y, e.y);
    EXPECT_EQ(f.cell_column, -1);
    EXPECT_EQ(f.cell_row, -1);
    EXPECT_EQ(f.spawn_flag, 0);
    EXPECT_EQ(f.spawn_value, 0);
    EXPECT_EQ(f.appear_phase, 0);
}

}  // namespace
