#pragma once

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/area_world.h"

// Stage 17 (area 5, first stage) on NORMAL with a floor at row 10 (solid
// from y 160), the robot standing on it at (224, 145) with its feet on the
// floor (body box 8 wide, 3 up, 15 down; circle 8), the view at scroll 0.
class Area5World : public AreaWorld {
protected:
    Area5World() : AreaWorld(17) {}
    void SetUp() override
    {
        AreaWorld::SetUp();
        clear_map_grids();
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        player.player_y = 145;
        player.hit_radius = 8;
        player.body_half_width = 8;
        player.body_top = 3;
        player.body_bottom = 15;
        player.air_state = 0;
        player.body_contact = 0;
    }
    void TearDown() override
    {
        clear_map_grids();
        AreaWorld::TearDown();
    }
    static void clear_map_grids()
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
        std::memset(map_spawn_param, 0, sizeof map_spawn_param);
    }
    // Every band in the frame's order, then the solid enemies' late pass, so
    // that a platform moves and its cargo lives too.
    static void run_world(int n)
    {
        for (int i = 0; i < n; ++i) {
            for (int b = 1; b < enemy_band_count; ++b) update_enemy_band(enemy_band_start[b], enemy_band_high_water[b]);
            for (int j = 0; j < solid_enemy_count && j < solid_enemy_capacity; ++j)
                if (Enemy* e = solid_enemy_at(j)) update_enemy(*e, 1);
        }
    }
    static EnemyPart& part(const Enemy& e, int list, int position)
    {
        return enemy_part_table[list == 1 ? e.part_list_1[static_cast<size_t>(position)]
                                          : e.part_list_2[static_cast<size_t>(position)]];
    }
};
