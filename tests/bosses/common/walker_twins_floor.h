#pragma once

// The walker twins of area 2 (stage 8, its fourth) or of the extra area
// (stage 29, its first) in the opposition's test world, one record at a
// time: tile row 10 solid across the map (from y 160), and the twins, their
// director and the escorts they release brought in by hand, either side of
// the robot at x 224.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

class WalkerTwinsOnAFloor : public OppositionTest {
protected:
    explicit WalkerTwinsOnAFloor(short stage) : stage_(stage) {}

    static constexpr int director_id = 64 + 32;
    static constexpr int twin_id = 64 + 31;
    static constexpr int escort_kind = 33;            // the extra area's; area 2's twins release none
    static constexpr int floor_row = 10;              // solid from y 160
    static constexpr double spawn_y = 152;            // a twin's feet stand 8 px below its spawn point: on the floor
    static constexpr double robot_x = 224;
    static constexpr double left_twin_x = 88, right_twin_x = 376;   // where each lands, either side of the robot

    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = stage_;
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

    static Enemy& bring_director(double x = 30 * 16 + 8)
    {
        Enemy& d = *spawn_enemy(director_id, 0, x, spawn_y, -1, -1, 0, 0, 0, 0, 0);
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

private:
    short stage_;
};

inline constexpr short area2_twin_stage = 8;
inline constexpr short extra_twin_stage = 29;

// Area 2's twins.
class Twins : public WalkerTwinsOnAFloor {
protected:
    Twins() : WalkerTwinsOnAFloor(area2_twin_stage) {}
};

// The extra area's twins, and the parts of theirs that their tests reach by role.
class ExtraTwins : public WalkerTwinsOnAFloor {
protected:
    ExtraTwins() : WalkerTwinsOnAFloor(extra_twin_stage) {}

    static EnemyPart& arm_gun(const Enemy& e) { return *part(e, 2, 3); }
    static EnemyPart& hatch(const Enemy& e) { return *part(e, 2, 4); }
    static EnemyPart& back_gun(const Enemy& e) { return *part(e, 1, 0); }
    static EnemyPart& bomb_launcher(const Enemy& e) { return *part(e, 1, 5); }
    static EnemyPart& holder(const Enemy& e) { return *part(e, 1, 6); }
};
