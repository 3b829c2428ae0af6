#pragma once

#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/area_world.h"

// Stage 13 (area 4, first stage) on NORMAL with a floor at row 10 (solid
// from y 160) and the robot standing on it at (224, 136).
class Area4World : public AreaWorld {
protected:
    Area4World() : AreaWorld(13) {}
    // a part the test may change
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
