// What the members of both sprite sets and of areas 1 and 2 that fly with
// the circle move do on meeting a wall: each takes the wall's angle as its
// new heading (a side wall met from the right: 768, straight up the wall),
// not its heading mirrored off the wall, and keeps that heading as its
// integer copy. Each flies from its start toward the robot (x 224) beyond a
// wall filling one column, every row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
    double start_x;
    int wall_column;    // x 16 column .. 16 column + 15
    int wall_in;        // the wall's angle
    double heading_out;
};

// the first set on stage 1, the second on stage 9, area 2 on stage 5
const WallRow wall_rows[] = {
    {"Standard1Kind7Drone", 1, 64 + 7, 330, 17, 768, 768},
    {"Standard1Kind8Flyer", 1, 64 + 8, 330, 17, 768, 768},
    {"Standard1Kind13GunDrone", 1, 64 + 13, 330, 17, 768, 768},
    {"Standard1Kind19Bomber", 1, 64 + 19, 330, 17, 768, 768},
    {"Standard2Kind7SmallFlyer", 9, 64 + 7, 330, 17, 768, 768},
    {"Standard2Kind8RammingFlyer", 9, 64 + 8, 330, 17, 768, 768},
    {"Standard2Kind13VolleyFlyer", 9, 64 + 13, 330, 17, 768, 768},
    {"Standard2Kind16Cruiser", 9, 64 + 16, 330, 17, 768, 768},
    {"Standard2Kind19Cruiser", 9, 64 + 19, 330, 17, 768, 768},
    {"Area1Flyer", 1, 86, 330, 17, 768, 768},
    {"Area2Flyer", 5, 86, 360, 19, 768, 768},
    {"Area2JetWalker", 5, 64 + 26, 360, 19, 768, 768},
};

class WallAngleContact : public OppositionTest, public ::testing::WithParamInterface<WallRow> {
protected:
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
};

TEST_P(WallAngleContact, TakesTheWallsAngleAsItsHeading)
{
    const WallRow& c = GetParam();
    std::memset(tile_collision, 0, sizeof tile_collision);
    for (int r = 0; r < map_height; ++r) tile_collision[r][c.wall_column] = 1;
    stage_id = c.stage;
    Enemy* e = spawn_enemy(c.spawn_id, 0, c.start_x, 100, -1, -1, 0, 0, 0, 0, 0);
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
    EXPECT_LT(e->x, c.start_x) << "it met the wall from the right";
    EXPECT_EQ(e->heading_copy, c.wall_in);
    EXPECT_DOUBLE_EQ(e->heading, c.heading_out);
}

INSTANTIATE_TEST_SUITE_P(Members, WallAngleContact, ::testing::ValuesIn(wall_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
