#pragma once

#include "core/geometry/terrain.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "support/sounded_set_world.h"

// Stage 1's world (first sprite set) with the standard set's sounds loaded,
// no solid tile anywhere, and counters of what the opposition has put out.
class StandardSetWorld : public SoundedSetWorld {
protected:
    static constexpr int standard_id_base = 64;  // map ids of the standard kinds, band 160-479

    StandardSetWorld() : SoundedSetWorld(1) {}

    // The world of SetUp again, for one more case of a table within a test.
    void fresh_world()
    {
        free_se_slots(0, se_slot_count - 1);
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        load_common_sounds();
        load_standard_enemy_sounds(1);
        clear_sound_requests();
    }
    static void solid_row(int row, int first_column, int last_column)
    {
        for (int c = first_column; c <= last_column; ++c) tile_collision[row][c] = 1;
    }
    // Live bullets of a kind (any kind for -1).
    static int live_bullets(int kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && (kind < 0 || b.kind == kind)) ++n;
        return n;
    }
    static int live_heavy(int kind)
    {
        int n = 0;
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0 && (kind < 0 || h.kind == kind)) ++n;
        return n;
    }
};
