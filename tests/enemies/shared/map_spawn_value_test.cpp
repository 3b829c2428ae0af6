// Flyers that use their spawn value as a working count start it at 0 in
// their set-up, whatever spawn value the map gave them; those that take
// their heading from their facing then settle the facing at 0.
#include <gtest/gtest.h>

#include <string>

#include "support/area_world.h"

namespace {

struct MapPlaced {
    const char* name;
    short stage;
    int id;
    short flags;
    short facing;   // -1: not part of the set-up's rule
};

const MapPlaced map_placed[] = {
    {"Stage1Drone", 1, 64 + 7, 0, -1},          {"Stage1GunDrone", 1, 64 + 13, 0, -1},
    {"Area3RammingFlyer", 9, 64 + 8, 0, 0},     {"ExtraSpinner", 29, 64 + 21, 0, 0},
};

class MapSpawnValue : public AreaWorld, public ::testing::WithParamInterface<MapPlaced> {
protected:
    MapSpawnValue() : AreaWorld(GetParam().stage) {}
};

TEST_P(MapSpawnValue, SetUpStartsTheSpawnValueAtZero)
{
    const MapPlaced& c = GetParam();
    for (short given : {1, 5, -3}) {
        SCOPED_TRACE(given);
        // left of the robot: it faces right (255) before its set-up settles it
        Enemy& e = *spawn_enemy(c.id, 0, 100, 60, -1, -1, c.flags, 0, 0, given, 0);
        ASSERT_EQ(e.spawn_value, given);
        for (int f = 0; f < 64 && e.state == enemy_spawned; ++f) update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.spawn_value, 0);
        if (c.facing >= 0) {
            EXPECT_EQ(e.facing, c.facing);
        }
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Flyers, MapSpawnValue, ::testing::ValuesIn(map_placed),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
