#pragma once

// Stage 30 of the generated data with its map emptied of enemies and of
// terrain: the tests bring the extra boss (or its escorts) in themselves and
// run every record through the enemy driver, in slot order, as the bands do.
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/terrain.h"
#include "tests/bosses/common/boss_stage_world.h"

class ExtraBossWorld : public BossStageWorld {
protected:
    static constexpr short stage = 30;
    static constexpr int boss_spawn_id = 160;   // kind 32 in slots 480-799
    static constexpr short boss_band_offset = 33;
    static constexpr int escort_spawn_id = 225; // kind 33 in slots 800-959
    static constexpr double robot_x = 1700, robot_y = 260;

    // The boss's entry goal, three quarters of the map's width.
    static double entry_goal() { return map_width * 12.0; }

    static void start_open_stage(short level = 2)
    {
        start_empty_stage(stage, level);
        std::memset(tile_collision, 0, sizeof tile_collision);
        scroll_x = -(entry_goal() - 224);
        scroll_y = -(map_height * 16.0 - 224);
        player.hit_offset_x = 0;
        put_robot(robot_x, robot_y);
    }

    // The boss as its director brings it; it appears 192 px right of x.
    static Enemy& bring_boss(double x, double y = 250)
    {
        Enemy* e = spawn_enemy(boss_spawn_id, 0, x, y, -1, -1, 0, 0, boss_band_offset, 0, 0);
        EXPECT_NE(e, nullptr);
        return *e;
    }

    // Every record in play runs one frame, in slot order.
    static void run_world(bool robot_down = false)
    {
        for (Enemy& e : enemy_table)
            if (e.state != enemy_free) run_record(e, robot_down);
    }

    // Brought in at its entry goal and run until the chase begins.
    static Enemy& chasing_boss()
    {
        Enemy& b = bring_boss(entry_goal() - 192);
        run_world();
        for (int k = 0; k < 100 && b.phase != 0; ++k) run_world();
        EXPECT_EQ(b.phase, 0);
        return b;
    }

    static int count_live(int kind)
    {
        int n = 0;
        for (const Enemy& e : enemy_table)
            if (e.state != enemy_free && e.kind == kind) ++n;
        return n;
    }
};
