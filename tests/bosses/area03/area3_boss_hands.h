#pragma once

#include <cmath>

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "support/stage_run.h"

// The hands of a player who fights the area-3 boss: on the way, walk right
// and fire; once the boss is up, stand off to one side of its head (or its
// core), face it and fire all the time.
struct Area3BossFighter {
    static constexpr double stand_off = 110;
    static constexpr double slack = 30;
    static constexpr int head_index = 10;
    Walker legs;
    int turn_wait = 0;

    static bool target(double* x, double* y)
    {
        if (const Enemy* core = find_enemy(34); core && core->state == enemy_live) {
            *x = core->x;
            *y = core->y;
            return true;
        }
        const Enemy* body = find_enemy(32);
        if (!body || body->state != enemy_live) return false;
        short slot = body->part_list_1[head_index];
        if (slot < 0) return false;
        *x = enemy_part_table[slot].x;
        *y = enemy_part_table[slot].y;
        return true;
    }

    void step(int frame)
    {
        bool down[action_count] = {};
        down[ACTION_SHOT] = frame % 30 < 26;
        double tx = 0, ty = 0;
        bool fighting = target(&tx, &ty);
        double px = player.player_x;
        bool target_left = tx < px;
        if (!fighting) {
            legs.toward(px + 1000, 0, down);
        } else {
            // the side away from the map's end wall
            double want = tx - stand_off;
            if (std::fabs(px - want) > slack) legs.toward(want, slack, down);
        }
        bool facing_left = player.body_facing == 0;
        bool facing_right = player.body_facing == 255;
        bool face_left = fighting ? target_left : false;
        if (turn_wait > 0) --turn_wait;
        if (turn_wait == 0 && ((face_left && facing_right) || (!face_left && facing_left))) {
            down[ACTION_TURN] = true;
            turn_wait = 20;
        }
        set_hands(down);
    }
};
