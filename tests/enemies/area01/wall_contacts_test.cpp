// What the area-1 members that fly with the circle move do on meeting a
// wall: each takes the wall's angle as its new heading (a side wall met from
// the right: 768, straight up the wall), not its heading mirrored off the
// wall, and keeps that heading as its integer copy. Each flies from x 330
// toward the robot (x 224) beyond a wall in column 17 (x 272-287, every row).
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

struct WallRow {
    const char* name;
    short stage;
    int spawn_id;
    int wall_in;        // the wall's angle
    double heading_out;
};

const WallRow wall_rows[] = {
    {"Flyer", 1, 86, 768, 768},
};

constexpr int wall_column = 17;

class AreaOneWallContact : public OppositionTest, public ::testing::WithParamInterface<WallRow> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int r = 0; r < map_height; ++r) tile_collision[r][wall_column] = 1;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
};

TEST_P(AreaOneWallContact, TakesTheWallsAngleAsItsHeading)
{
    const WallRow& c = GetParam();
    stage_id = c.stage;
    Enemy* e = spawn_enemy(c.spawn_id, 0, 330, 100, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    update_enemy(*e, 0);
    ASSERT_EQ(e->state, enemy_live);
    e->heading_copy = -1;   // written only at a wall contact
    int frames = 0;
    while (e->heading_copy == -1 && e->state == enemy_live && frames < 400) {
        update_enemy(*e, 0);
        ++frames;
    }
    ASSERT_NE(e->heading_copy, -1) << "it never met the wall";
    EXPECT_LT(e->x, 330) << "it met the wall from the right";
    EXPECT_EQ(e->heading_copy, c.wall_in);
    EXPECT_DOUBLE_EQ(e->heading, c.heading_out);
}

INSTANTIATE_TEST_SUITE_P(Members, AreaOneWallContact, ::testing::ValuesIn(wall_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
