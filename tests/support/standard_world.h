#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/assets/assets.h"
#include "core/geometry/terrain.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "enemies/driver/enemy_update.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/opposition_fixture.h"

// Stage 1's world (first sprite set) with a floor under row 9, the standard
// set's sounds loaded, and helpers to spawn a standard kind in front of the
// robot and count what it leaves in the pools.
class StandardKindWorld : public OppositionTest {
protected:
    static constexpr int standard_id_base = 64;   // map ids of the standard kinds
    static constexpr int floor_row = 10;          // solid from y 160
    static constexpr double spawn_x = 320;        // in front of the robot at 224, beyond the too-close ring
    static constexpr double spawn_y = 9 * 16 + 8; // the centre of the cell above the floor

    static void SetUpTestSuite() { use_headless_kit(); }
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(generated_data_folder());
        se_volume = 50;
        load_common_sounds();
        load_standard_enemy_sounds(1);
        for (short& c : se_cooldown) c = 0;
        for (uint8_t& r : se_request) r = 0;
    }
    void TearDown() override
    {
        free_se_slots(0, se_slot_count - 1);
        std::filesystem::current_path(previous);
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
    static Enemy& spawn_kind(int kind, double x = spawn_x, double y = spawn_y, short flags = 0, int column = -1,
                             int row = -1, short angle = 0)
    {
        return *spawn_enemy(standard_id_base + kind, angle, x, y, column, row, flags, 0, 0, 0, 0);
    }
    static EnemyPart& part_of(const Enemy& e, int list, int index)
    {
        return enemy_part_table[list == 1 ? e.part_list_1[index] : e.part_list_2[index]];
    }
    static int live_parts_of(const Enemy& e)
    {
        int n = 0;
        for (const EnemyPart& p : enemy_part_table)
            if (p.state != 0 && p.owner == &e) ++n;
        return n;
    }
    static int live_bullets_of_kind(int kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) ++n;
        return n;
    }
    static int live_bullets()
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0) ++n;
        return n;
    }
    static int live_heavy_projectiles()
    {
        int n = 0;
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0) ++n;
        return n;
    }
    std::filesystem::path previous;
};
