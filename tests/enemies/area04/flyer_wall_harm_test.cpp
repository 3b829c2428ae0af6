// The area-4 gunships and the escort fly with no damage: a breakable wall
// they bounce off keeps every hit point.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/geometry/terrain.h"
#include "area4_world.h"

namespace {

constexpr int wall_column = 17;   // x 272-287, between the robot (224) and the flyer
constexpr int wall_hp = 5;

struct HarmlessFlyer {
    const char* name;
    int id;
};

const HarmlessFlyer harmless_flyers[] = {{"Gunship", 89}, {"HeavyGunship", 90}, {"Escort", 91}};

class FlyerWallHarm : public Area4World, public ::testing::WithParamInterface<HarmlessFlyer> {
protected:
    void TearDown() override
    {
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
        Area4World::TearDown();
    }
};

// As in the wall contact test: the flyer comes in right of the wall at x
// 310, heading left into it, and bounces (phase 64).
TEST_P(FlyerWallHarm, BouncesOffABreakableWallLeavingItWhole)
{
    for (int r = 0; r < floor_row; ++r) {
        tile_collision[r][wall_column] = 1;
        tile_durability[r][wall_column] = 1;
        tile_hp[r][wall_column] = wall_hp;
    }
    Enemy& e = *spawn_enemy(GetParam().id, 512, 310, 100, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    for (int f = 0; f < 40 && e.state == enemy_live && e.phase != 64; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 64) << "no wall contact";
    for (int r = 0; r < floor_row; ++r) {
        EXPECT_EQ(tile_hp[r][wall_column], wall_hp) << r;
        EXPECT_EQ(tile_collision[r][wall_column], 1) << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Area4, FlyerWallHarm, ::testing::ValuesIn(harmless_flyers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
