#pragma once

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

// Stage 13 (area 4, first stage) on NORMAL with a floor at row 10 (solid
// from y 160) and the robot standing on it at (224, 136).
class Area4World : public OppositionTest {
protected:
    static constexpr int floor_row = 10;

    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 13;
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        // more than two robots left: the intervals are not stretched
        run.robots_remaining = 3;
        player.player_y = 136;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
    static void run_frames(Enemy& e, int n)
    {
        for (int i = 0; i < n; ++i) update_enemy(e, 0);
    }
    static EnemyPart& part(const Enemy& e, int list, int position)
    {
        return enemy_part_table[list == 1 ? e.part_list_1[static_cast<size_t>(position)]
                                          : e.part_list_2[static_cast<size_t>(position)]];
    }
    static const StageEvent* event_of_kind(int kind)
    {
        for (const StageEvent& s : stage_events)
            if (s.state != 0 && s.kind == kind) return &s;
        return nullptr;
    }
    static int heavy_of_kind(int kind)
    {
        int n = 0;
        for (const HeavyProjectile& h : heavy_projectile_table) n += h.state != 0 && h.kind == kind;
        return n;
    }
    static int live_effects()
    {
        return live_in(effect_table, [](const Effect&) { return true; });
    }
};
