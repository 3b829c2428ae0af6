#pragma once

// The hands of a player who fights the area-6 boss in its stage, kept alive
// by the stage run: walk right firing until the boss's director wakes, then
// face the first form's eye, the second form or the nearest of its pieces,
// or the last form, climb to its height and fire all the time.
#include <cmath>

#include "core/world/enemy_part.h"
#include "support/stage_run.h"

namespace area6_boss {

constexpr short boss_stage = 24;
constexpr int director_kind = 31, first_form_kind = 32, second_form_kind = 34, piece_kind = 35, last_form_kind = 36;

// Where the robot aims: the first form's eye, the last form, the second
// form, or the nearest piece once the form is hidden in its tentacle form.
inline bool target_point(double* x, double* y)
{
    if (const Enemy* f = find_enemy(first_form_kind); f && f->state == enemy_live) {
        short slot = f->part_list_2[1];
        const EnemyPart& eye = enemy_part_table[slot < 0 ? 0 : slot];
        *x = slot < 0 ? f->x : eye.x;
        *y = slot < 0 ? f->y : eye.y;
        return true;
    }
    if (const Enemy* f = find_enemy(last_form_kind); f && f->state == enemy_live) {
        *x = f->x;
        *y = f->y;
        return true;
    }
    const Enemy* best = nullptr;
    double best_d = 0;
    for (const Enemy& e : enemy_table) {
        if (e.state != enemy_live || (e.kind != second_form_kind && e.kind != piece_kind)) continue;
        double d = std::hypot(e.x - player.player_x, e.y - player.player_y);
        if (e.kind == second_form_kind) d -= 64;   // the form first, where it is about as near
        if (!best || d < best_d) {
            best = &e;
            best_d = d;
        }
    }
    if (!best) return false;
    *x = best->x;
    *y = best->y;
    return true;
}

struct BossFighter {
    static constexpr double keep_off = 120;
    Walker legs;
    int turn_wait = 0;

    void face(bool left, bool (&down)[action_count])
    {
        if (turn_wait > 0) --turn_wait;
        bool facing_left = player.body_facing == 0;
        if (turn_wait == 0 && left != facing_left) {
            down[ACTION_TURN] = true;
            turn_wait = 20;
        }
    }

    void step()
    {
        bool down[action_count] = {};
        down[ACTION_SHOT] = true;
        double tx, ty;
        if (target_point(&tx, &ty)) {
            down[ACTION_UP] = player.player_y > ty + 4;
            face(legs.toward(tx, keep_off, down), down);
        } else if (find_enemy(director_kind) == nullptr) {
            legs.toward(player.player_x + 1000, 0, down);
        }
        set_hands(down);
    }
};

}  // namespace area6_boss
