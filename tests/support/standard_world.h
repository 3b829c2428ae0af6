#pragma once

#include <gtest/gtest.h>

#include "core/geometry/terrain.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "support/shown_enemy.h"
#include "support/sounded_set_world.h"

// Stage 1's world (first sprite set) with a floor under row 9, the standard
// set's sounds loaded, and helpers to spawn a standard kind in front of the
// robot and count what it leaves in the pools.
class StandardKindWorld : public SoundedSetWorld {
protected:
    static constexpr int standard_id_base = 64;   // map ids of the standard kinds
    static constexpr int floor_row = 10;          // solid from y 160
    static constexpr double spawn_x = 320;        // in front of the robot at 224, beyond the too-close ring
    static constexpr double spawn_y = 9 * 16 + 8; // the centre of the cell above the floor

    StandardKindWorld() : SoundedSetWorld(1, floor_row) {}
    static Enemy& spawn_kind(int kind, double x = spawn_x, double y = spawn_y, short flags = 0, int column = -1,
                             int row = -1, short angle = 0)
    {
        return *spawn_enemy(standard_id_base + kind, angle, x, y, column, row, flags, 0, 0, 0, 0);
    }
    static EnemyPart& part_of(const Enemy& e, int list, int index)
    {
        return enemy_part_table[list == 1 ? e.part_list_1[index] : e.part_list_2[index]];
    }
    // A bomber (kind 19) at (300, 40) run by its member until live and
    // shown, its bomb (list 2, part 0) held in its bay (state 2, phase 0).
    static Enemy& bomber_with_its_bomb_held()
    {
        Enemy& e = spawn_kind(19, 300, 40);
        run_until_shown(e, update_enemy_k19_std1);
        EnemyPart& bomb = part_of(e, 2, 0);
        bomb.state = 2;
        bomb.phase = 0;
        return e;
    }
    static int live_heavy_projectiles()
    {
        int n = 0;
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0) ++n;
        return n;
    }
};
