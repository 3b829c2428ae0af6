#pragma once

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

// The area-3 core alone on a map with no tiles of its own: each test lays
// the terrain it needs, and the tiles are cleared again after it.
class AreaThreeCoreTest : public OppositionTest {
protected:
    static constexpr int core_id = 162;   // kind 34 in the band from slot 480

    void TearDown() override
    {
        clear_terrain();
        OppositionTest::TearDown();
    }
    static void clear_terrain()
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
    }
    // Spawned with 1000 hit points at (x, y) and through its first update:
    // live, fading in.
    static Enemy& live_core(double x, double y)
    {
        Enemy* e = spawn_enemy(core_id, 0, x, y, -1, -1, 0, 0, 0, 1000, 0);
        EXPECT_NE(e, nullptr);
        update_enemy(*e, 0);
        EXPECT_EQ(e->state, enemy_live);
        return *e;
    }
};
