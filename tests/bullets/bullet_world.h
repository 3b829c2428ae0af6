/*
 * Base fixture for the bullet tests. SetUp clears every tile so no terrain stops a shot, gives the
 * robot a hit circle of radius 8 on its own position and 1000 hit points, and static helpers
 * advance the bullet updaters by whole frames.
 */
#pragma once

#include <algorithm>

#include "bullets/projectile_updates.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_shots.h"
#include "support/world_fixture.h"

// The world of the bullet tests: an empty 100 x 50 tile map in view, the
// robot at (224, 112) with a hit circle of radius 8 at its centre and 1000
// hit points, nothing else alive.
class BulletWorld : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Filling from the first element's address treats the two-dimensional grid as one run of
        // rows x columns entries, so a single call clears every row.
        std::fill(&tile_collision[0][0], &tile_collision[0][0] + map_grid_rows * map_grid_columns, short{0});
        std::fill(&tile_durability[0][0], &tile_durability[0][0] + map_grid_rows * map_grid_columns, 0);
        std::fill(&tile_hp[0][0], &tile_hp[0][0] + map_grid_rows * map_grid_columns, 0);
        player.hit_radius = 8;
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
        run.current_robot = 0;
        run.robot_hp[0] = 1000;
    }

    // Marks rows first_row through last_row, both included, of one column as solid, with the same
    // value as each tile's durability and current hit points.
    static void wall(int column, int first_row, int last_row, int durability)
    {
        for (int r = first_row; r <= last_row; ++r) {
            tile_collision[r][column] = edge_bits_all;
            tile_durability[r][column] = durability;
            tile_hp[r][column] = durability;
        }
    }

    static void run_bullet_frames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Each frame updates both halves of the bullet table, from 0 and from
            // enemy_bullet_half, each up to its own high-water mark, so a bullet in either half
            // moves once per frame.
            update_enemy_bullets(0, enemy_bullet_high_water[0]);
            update_enemy_bullets(enemy_bullet_half, enemy_bullet_high_water[1]);
        }
    }

    static void run_projectile_frames(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            update_heavy_projectiles(0, heavy_projectile_high_water[0]);
            update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
            update_enemy_bullets(0, enemy_bullet_high_water[0]);
            update_enemy_bullets(enemy_bullet_half, enemy_bullet_high_water[1]);
        }
    }

    static int robot_hp() { return run.robot_hp[0]; }
};
