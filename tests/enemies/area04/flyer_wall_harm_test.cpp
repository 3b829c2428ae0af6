// The gunships of areas 4 and 8, the escort and area 6's spinner fly with
// no damage: a breakable wall they bounce off keeps every hit point.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/geometry/terrain.h"
#include "support/area_world.h"

namespace {

constexpr int wall_column = 17;   // x 272-287, between the robot (224) and the flyer
constexpr int wall_hp = 5;

struct HarmlessFlyer {
    const char* name;
    short stage;
    int id;
};

const HarmlessFlyer harmless_flyers[] = {
    {"Gunship", 13, 89}, {"HeavyGunship", 13, 90}, {"Escort", 13, 91},
    {"Area6Spinner", 21, 85}, {"ExtraGunship", 29, 154},
};

class FlyerWallHarm : public AreaWorld, public ::testing::WithParamInterface<HarmlessFlyer> {
protected:
    FlyerWallHarm() : AreaWorld(GetParam().stage) {}
    void TearDown() override
    {
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
        AreaWorld::TearDown();
    }
};

// As in area 4's wall contact test: the flyer comes in right of the wall at x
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

INSTANTIATE_TEST_SUITE_P(Flyers, FlyerWallHarm, ::testing::ValuesIn(harmless_flyers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
