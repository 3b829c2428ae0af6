#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/assets/assets.h"
#include "flow/main_routine.h"
#include "core/settings/balance.h"
#include "core/settings/input.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "flow/stage_steps.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "support/enemy_lookup.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"
#include "support/stage_frames.h"
#include "support/stage_suite.h"

// Each action down this frame counts its held frames up (1 = just pressed); the others are let go.
inline void set_hands(const bool (&down)[action_count])
{
    for (int a = 0; a < action_count; ++a)
        scripted_actions[a] = static_cast<short>(down[a] ? scripted_actions[a] + 1 : 0);
}

// Legs that walk toward a point and fly over what stops the walk.
struct Walker {
    static constexpr int stuck_frames = 40;
    static constexpr int climb_frames = 30;
    double last_x = 0;
    int still = 0, climbing = 0;

    // Walks while farther than `range` from tx; true when it walks left.
    bool toward(double tx, double range, bool (&down)[action_count])
    {
        double px = player.player_x;
        bool left = tx < px;
        if (std::fabs(tx - px) > range) {
            down[left ? ACTION_LEFT : ACTION_RIGHT] = true;
            still = std::fabs(px - last_x) < 0.5 ? still + 1 : 0;
        } else {
            still = 0;
        }
        last_x = px;
        if (still > stuck_frames) {
            climbing = climb_frames;
            still = 0;
        }
        if (climbing > 0) {
            --climbing;
            down[ACTION_UP] = true;
        }
        return left;
    }
};

// The hands of a player who fights the mid-boss: toward it and facing it,
// firing all the time. With a rise gap they also boost while the boss stands
// more than that above the robot (a pit dug under the robot puts its level
// shots under the boss's body).
struct MidbossFighter {
    static constexpr double close_range = 140;
    Walker legs;
    int turn_wait = 0;
    double rise_gap = 0;   // 0: never boost toward the boss

    void step(int frame)
    {
        bool down[action_count] = {};
        down[ACTION_SHOT] = frame % 30 < 26;
        const Enemy* boss = find_enemy(31);
        double tx = boss ? boss->x : player.player_x + 1000;
        bool left = legs.toward(tx, boss ? close_range : 0, down);
        if (boss && rise_gap > 0 && player.player_y - boss->y > rise_gap) down[ACTION_UP] = true;
        bool facing_left = player.body_facing == 0;
        bool facing_right = player.body_facing == 255;
        if (turn_wait > 0) --turn_wait;
        if (turn_wait == 0 && ((left && facing_right) || (!left && facing_left))) {
            down[ACTION_TURN] = true;
            turn_wait = 20;
        }
        set_hands(down);
    }
};

// Whole stages of the generated data set run headless, the robot's hands
// driven through scripted_actions: the kit and the common graphics up once
// per suite, the stage started as the run loop starts it after a sortie.
class StageRun : public HeadlessKit {
protected:
    static void SetUpTestSuite()
    {
        HeadlessKit::SetUpTestSuite();
        enter_stage_data();
        init_robot_stats();
    }
    static void TearDownTestSuite() { leave_stage_data(); }
    void TearDown() override { release_scripted_hands(); }

    // The stage with the party picked at its sortie, each robot with `charges` omega charges.
    static bool start_stage(short id, short difficulty, int seed, const std::vector<int>& party, int charges)
    {
        keep_running = 1;
        restart_program = 0;
        stage_id = id;
        ::difficulty = difficulty;
        replay_mode = 3;
        reset_run_state(1);
        refill_robots_for_sortie(stage_id);
        int picks = 0;
        for (int robot : party)
            if (pick_party_robot(picks + 1, robot)) ++picks;
        for (int r : party) run.omega_charges[r][0] = run.omega_charges[r][1] = charges;
        run.random_seed = seed;
        leave_stage = 0;
        paused = 0;
        return open_stage();
    }

    // One frame with the hands set as given; the robot takes no lasting harm.
    // The hands reach the robot as scripted actions; on a frame with every
    // hand off the robot is left to itself, so that its boost energy
    // regains as a player's does (scripted frames hold it).
    static void run_frame_invincible()
    {
        bool any = false;
        for (short a : scripted_actions) any = any || a != 0;
        scripted_input = any ? 1 : 0;
        int r = run.current_robot;
        if (r >= 0 && r < robot_count) run.robot_hp[r] = robot_max_hp[r];
        run_stage_frame(false);
    }
};
