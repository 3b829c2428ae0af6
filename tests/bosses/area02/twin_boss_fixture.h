#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

// Stage 8 (area 2, its fourth stage) in the opposition's test world, with a
// floor at row 10, and the twins and their director brought in by hand.

inline constexpr short twin_stage = 8;        // area 2, its fourth stage
inline constexpr int director_id = 64 + 32;
inline constexpr int twin_id = 64 + 31;
inline constexpr int floor_row = 10;          // solid from y 160
inline constexpr double spawn_y = 152;        // a twin's feet stand 8 px below its spawn point: on the floor
inline constexpr double robot_x = 224;

class Twins : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = twin_stage;
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        player.hit_offset_x = 0;
        frame_counter = 0;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }

    static Enemy& bring_director()
    {
        Enemy& d = *spawn_enemy(director_id, 0, 30 * 16 + 8, spawn_y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(d, 0);
        return d;
    }
    // A twin as the director brings it: its index as its map row.
    static Enemy& bring_twin(int r, double x)
    {
        Enemy& e = *spawn_enemy(twin_id, 0, x, spawn_y, -1, r, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
    // Frames with the robot down, so that no arm gun decides to fire.
    static void run_quiet(std::vector<Enemy*> records, int frames)
    {
        player.destroyed_timer = 1;
        for (int f = 0; f < frames; ++f)
            for (Enemy* e : records) update_enemy(*e, 0);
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
            run_quiet(records, 1);
        }
        return false;
    }
    static EnemyPart* part(const Enemy& e, int list, int index)
    {
        int slot = list == 1 ? e.part_list_1[index] : e.part_list_2[index];
        return slot < 0 ? nullptr : &enemy_part_table[slot];
    }
    static void clear_gauges()
    {
        boss_gauge_count = 0;
        for (int i = 0; i < boss_gauge_slots; ++i) boss_gauge_max[i] = boss_gauge_value[i] = 0;
    }
    static int live_heavy_of_kind(int kind)
    {
        return live_in(heavy_projectile_table, [kind](const HeavyProjectile& h) { return h.kind == kind; });
    }
    static int events_of_kind(int kind)
    {
        int n = 0;
        for (const StageEvent& v : stage_events)
            if (v.state != 0 && v.kind == kind) ++n;
        return n;
    }
    static int kind_in_band(int kind, int band)
    {
        int n = 0;
        for (int s = enemy_band_start[band]; s < enemy_band_end[band]; ++s)
            if (enemy_table[s].state != enemy_free && enemy_table[s].kind == kind) ++n;
        return n;
    }
};

