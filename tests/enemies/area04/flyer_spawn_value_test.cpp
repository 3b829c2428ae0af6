// The area-4 gunship, heavy gunship and escort start their trip or take-off
// state (spawn value) at 0 whatever spawn value the map gave them.
#include <gtest/gtest.h>

#include <string>

#include "area4_world.h"

namespace {

struct MapFlyer {
    const char* name;
    int id;
};

const MapFlyer map_flyers[] = {{"Gunship", 89}, {"HeavyGunship", 90}, {"Escort", 91}};

class FlyerSpawnValue : public Area4World, public ::testing::WithParamInterface<MapFlyer> {};

TEST_P(FlyerSpawnValue, SetUpClearsTheMapsSpawnValue)
{
    for (short given : {1, 5, -3}) {
        SCOPED_TRACE(given);
        Enemy& e = *spawn_enemy(GetParam().id, 0, 330, 60, -1, -1, 0, 0, 0, given, 0);
        ASSERT_EQ(e.spawn_value, given);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.spawn_value, 0);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Area4, FlyerSpawnValue, ::testing::ValuesIn(map_flyers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
