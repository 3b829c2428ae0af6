#pragma once

// A player's hands for a whole run on the generated data, on the keys: in a
// stage it walks right firing in bursts and flies over what stops the walk;
// once a boss-class enemy that shots can hit is near, it keeps a little to
// its left at its height, faces it and fires until it falls. The run finder
// plays it as one of its moves; the attract demo the generator records is
// played by it alone.
#include <cmath>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/robots.h"

constexpr int first_boss_kind = 31;

// A new live, recorded run from stage 1, as the title's NEW GAME leaves it
// for the run loop; the caller then sets the hands and calls run_stages.
inline void begin_live_run_from_stage_one(short run_difficulty)
{
    keep_running = 1;
    stage_id = 1;
    difficulty = run_difficulty;
    replay_mode = 0;
    resuming_run = 0;
    analog_control = 0;
    reset_run_state(1);
    frame_counter = 0;
}

inline void hold_binding(unsigned char keys[256], int binding)
{
    int code = key_config[binding];
    if (code >= 0 && code < 256) keys[code] = 1;
}

// The nearest live boss-class enemy within reach that shots can hit; else
// the nearest counted boss, whose parts take the shots for it.
inline const Enemy* find_boss_target(double px, double reach)
{
    const Enemy* nearest = nullptr;
    const Enemy* counted = nullptr;
    auto nearer = [px](const Enemy* best, const Enemy& e) { return !best || std::fabs(e.x - px) < std::fabs(best->x - px); };
    for (const Enemy& e : enemy_table) {
        if (e.state != enemy_live || e.kind < first_boss_kind || std::fabs(e.x - px) > reach) continue;
        bool shootable = e.collision_class == 2 || e.collision_class == 3;
        if (shootable && nearer(nearest, e)) nearest = &e;
        if (e.counted_boss == 1 && nearer(counted, e)) counted = &e;
    }
    return nearest ? nearest : counted;
}

struct WholeRunFighter {
    static constexpr double reach = 400;
    static constexpr double stand_off = 130;
    static constexpr double slack = 24;
    static constexpr double height_slack = 10;
    static constexpr int stuck_frames = 40;
    static constexpr int climb_frames = 30;
    static constexpr int turn_wait_frames = 20;
    double last_x = 0;
    int still = 0, climbing = 0, turn_wait = 0;

    void step(int frame, unsigned char keys[256])
    {
        if (frame % 30 < 26) hold_binding(keys, BIND_SHOT);
        double px = player.player_x;
        const Enemy* boss = find_boss_target(px, reach);
        double tx = boss ? boss->x - stand_off : px + 1000;
        bool walks = std::fabs(tx - px) > (boss ? slack : 0);
        if (walks) {
            hold_binding(keys, tx < px ? BIND_LEFT : BIND_RIGHT);
            still = std::fabs(px - last_x) < 0.5 ? still + 1 : 0;
        } else {
            still = 0;
        }
        last_x = px;
        if (still > stuck_frames) {
            climbing = climb_frames;
            still = 0;
        }
        bool below = boss && player.player_y > boss->y + height_slack;
        if (climbing > 0) --climbing;
        if (climbing > 0 || below) hold_binding(keys, BIND_UP);
        bool face_left = boss && boss->x < px;
        bool facing_left = player.body_facing == 0;
        bool facing_right = player.body_facing == 255;
        if (turn_wait > 0) --turn_wait;
        if (turn_wait == 0 && ((face_left && facing_right) || (!face_left && facing_left))) {
            hold_binding(keys, BIND_TURN);
            turn_wait = turn_wait_frames;
        }
    }
};
