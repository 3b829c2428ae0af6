#pragma once

#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/world/enemy_bullet.h"
#include "enemies/driver/enemy_update.h"
#include "support/sounded_set_world.h"

// The world of the second set's flyer tests.
namespace second_set_flyers {

inline constexpr int standard_id_base = 64;      // map ids of the standard kinds
inline constexpr int drone_spawn_id = 201;       // kind 9 in the last band, as the hatch throws it
inline constexpr int second_set_stage = 9;       // the first stage of area 3
inline constexpr int floor_row = 10;             // solid from y 160
inline constexpr double spawn_x = 320;           // in front of the robot at 224, beyond the too-close ring
inline constexpr int hatch_column = 16, hatch_row = 9;   // the cell on the floor the wall hatch is placed in

// Stage 9's world (second set) with a floor under row 9 and the second set's
// sounds loaded; the robot stands at x 224.
class SecondSetFlyerWorld : public SoundedSetWorld {
protected:
    SecondSetFlyerWorld() : SoundedSetWorld(2, floor_row, second_set_stage) {}
    static int live_bullets(int* kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0) {
                ++n;
                *kind = b.kind;
            }
        return n;
    }
    static int live_enemies_of_kind(int kind, const Enemy* except)
    {
        int n = 0;
        for (const Enemy& e : enemy_table)
            if (e.state != enemy_free && e.kind == kind && &e != except) ++n;
        return n;
    }
    // A second-set kind spawned in front of the robot, at its aim height.
    static Enemy& spawn_in_front(int kind)
    {
        return *spawn_enemy(standard_id_base + kind, 0, spawn_x, player_target_y(), -1, -1, 0, 0, 0, 0, 0);
    }
    static void step_frames(Enemy& e, int updates)
    {
        for (int i = 0; i < updates; ++i) update_enemy(e, 0);
    }
};

}  // namespace second_set_flyers
