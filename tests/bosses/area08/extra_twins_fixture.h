#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

// Stage 29 (the extra area's first stage) in the opposition's test world,
// with a floor at row 10, and the twins, their director and their escorts
// brought in by hand.

inline constexpr short extra_twin_stage = 29;
inline constexpr int extra_director_id = 64 + 32;
inline constexpr int extra_twin_id = 64 + 31;
inline constexpr int escort_kind = 33;
inline constexpr int extra_floor_row = 10;        // solid from y 160
inline constexpr double twin_spawn_y = 152;       // a twin's feet stand 8 px below its spawn point: on the floor
inline constexpr double left_twin_x = 88, right_twin_x = 376;   // either side of the robot at 224

class ExtraTwins : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = extra_twin_stage;
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[extra_floor_row][c] = 1;
        player.hit_offset_x = 0;
        frame_counter = 0;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }

    static Enemy& bring_director(double x = 30 * 16 + 8)
    {
        Enemy& d = *spawn_enemy(extra_director_id, 0, x, twin_spawn_y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(d, 0);
        return d;
    }
    // A twin as the director brings it: its index as its map row.
    static Enemy& bring_twin(int r, double x)
    {
        Enemy& e = *spawn_enemy(extra_twin_id, 0, x, twin_spawn_y, -1, r, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
    // Both twins standing on the floor either side of the robot, as a fight has them.
    static std::vector<Enemy*> bring_standing_pair()
    {
        bring_director();
        boss_script_state = 2;
        boss_count = 2;
        std::vector<Enemy*> pair = {&bring_twin(0, left_twin_x), &bring_twin(1, right_twin_x)};
        EXPECT_TRUE(land_all(pair));
        return pair;
    }
    // Frames of the given records (escorts the twins release included), the
    // robot down when `quiet`, so that no arm gun decides to fire.
    static void run(std::vector<Enemy*> records, int frames, bool quiet = true)
    {
        player.destroyed_timer = quiet ? 1 : 0;
        for (int f = 0; f < frames; ++f) {
            for (Enemy* e : records) update_enemy(*e, 0);
            for (int s = enemy_band_start[4]; s < enemy_band_end[4]; ++s)
                if (enemy_table[s].state != enemy_free && enemy_table[s].kind == escort_kind)
                    update_enemy(enemy_table[s], 0);
        }
        player.destroyed_timer = 0;
    }
    static bool has_landed(const Enemy& e) { return e.phase == 0 && e.airborne == 0; }
    // Until every twin given stands on the ground; false when one never does.
    static bool land_all(std::vector<Enemy*> records)
    {
        for (int f = 0; f < 3000; ++f) {
            bool all = true;
            for (Enemy* e : records) all = all && has_landed(*e);
            if (all) return true;
            run(records, 1);
        }
        return false;
    }
    static EnemyPart* part(const Enemy& e, int list, int index)
    {
        int slot = list == 1 ? e.part_list_1[index] : e.part_list_2[index];
        return slot < 0 ? nullptr : &enemy_part_table[slot];
    }
    static EnemyPart& arm_gun(const Enemy& e) { return *part(e, 2, 3); }
    static EnemyPart& hatch(const Enemy& e) { return *part(e, 2, 4); }
    static EnemyPart& back_gun(const Enemy& e) { return *part(e, 1, 0); }
    static EnemyPart& bomb_launcher(const Enemy& e) { return *part(e, 1, 5); }
    static EnemyPart& holder(const Enemy& e) { return *part(e, 1, 6); }
    static Enemy* escort()
    {
        for (int s = enemy_band_start[4]; s < enemy_band_end[4]; ++s)
            if (enemy_table[s].state != enemy_free && enemy_table[s].kind == escort_kind) return &enemy_table[s];
        return nullptr;
    }
    static int escorts_out()
    {
        return live_in(enemy_table, [](const Enemy& e) { return e.kind == escort_kind; });
    }
    static int live_heavies() { return live_in(heavy_projectile_table, [](const HeavyProjectile&) { return true; }); }
    static void clear_gauges()
    {
        boss_gauge_count = 0;
        for (int i = 0; i < boss_gauge_slots; ++i) boss_gauge_max[i] = boss_gauge_value[i] = 0;
    }
};
