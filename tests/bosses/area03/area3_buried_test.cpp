// An area-3 flyer that finds itself buried in solid tiles cannot move at
// all: the circle move reports it blocked, and the carrier, the core and a
// gunner each go down (state 3) on that frame instead of bouncing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

struct BuriedCase {
    const char* name;
    short stage, id, spawn_hp;
    bool drifting;   // a drift leg under way, so that it moves this frame
};

const BuriedCase buried_cases[] = {
    {"Carrier", 9, 64 + 31, 0, true},
    {"Core", 12, 162, 1000, true},
    {"Gunner", 12, 161, 0, false},
};

class AreaThreeBuried : public OppositionTest, public ::testing::WithParamInterface<BuriedCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
};

TEST_P(AreaThreeBuried, GoesDownWhenItCannotMoveAtAll)
{
    const BuriedCase& c = GetParam();
    stage_id = c.stage;
    Enemy* e = spawn_enemy(c.id, 0, 328, 200, -1, -1, 0, 0, 0, c.spawn_hp, 0);
    ASSERT_NE(e, nullptr);
    update_enemy(*e, 0);
    ASSERT_EQ(e->state, enemy_live);
    // solid tiles 96 px every way about it, its centre mid-column: the
    // move meets a tile in the very column it already stood in
    for (int r = 200 / 16 - 6; r <= 200 / 16 + 6; ++r)
        for (int col = 328 / 16 - 6; col <= 328 / 16 + 6; ++col) tile_collision[r][col] = 1;
    if (c.drifting) {
        e->spawn_value = 1;
        e->phase = 0;
        e->work_d2 = 0;
        e->work_d3 = 1000;
        e->work_d4 = 2.4;
    }
    for (int list = 0; list < 2; ++list)
        for (int i = 0; i < 6; ++i) {
            short slot = list == 0 ? e->part_list_1[static_cast<size_t>(i)] : e->part_list_2[static_cast<size_t>(i)];
            if (slot >= 0) enemy_part_table[slot].phase = 0;
        }
    e->heading = 600;
    update_enemy(*e, 0);
    EXPECT_EQ(e->state, enemy_dying);
    // held where it stood, its heading not bounced
    EXPECT_EQ(e->x, 328);
    EXPECT_EQ(e->y, 200);
    EXPECT_EQ(e->heading, 600);
}

INSTANTIATE_TEST_SUITE_P(Members, AreaThreeBuried, ::testing::ValuesIn(buried_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
