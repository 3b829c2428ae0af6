#pragma once

#include <gtest/gtest.h>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/world/enemy.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "platform/kit_sys.h"
#include "player/shots/shots.h"
#include "player/weapons/weapons.h"
#include "support/world_fixture.h"

// The world of WorldTest with the robot at (200, 100), its arm's pivot at
// (224, 112) facing right, the trigger in the test's hands (scripted input)
// and every sound slot looking loaded, so that requests can be read back
// from se_request (nothing is played: the requests are never flushed).
class ShotTest : public WorldTest {
protected:
    static constexpr double robot_x = 200, robot_y = 100;
    static constexpr double pivot_x = 224, pivot_y = 112;
    static constexpr int fake_sound = 1;

    void SetUp() override
    {
        WorldTest::SetUp();
        sys_srand(1);
        saved_volume = se_volume;
        se_volume = 100;
        for (int s = 0; s < se_slot_count; ++s) {
            se_handle[s] = fake_sound;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
        scripted_input = 1;
        for (short& a : scripted_actions) a = 0;
        input_block = 0;
        frame_counter = 0;
        emp_active = 0;
        player.player_x = robot_x;
        player.player_y = robot_y;
        player.arm_pivot_x = pivot_x;
        player.arm_pivot_y = pivot_y;
        player.facing_angle = 0;
        put_robot_in_play(0);
    }

    void TearDown() override
    {
        for (int s = 0; s < se_slot_count; ++s) {
            se_handle[s] = 0;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
        se_volume = saved_volume;
        scripted_input = 0;
        for (short& a : scripted_actions) a = 0;
    }

    // The robot's weapons, its omega limit and three charges.
    static void put_robot_in_play(int robot)
    {
        // omega objects allowed at once, per robot
        constexpr short limits[robot_count] = {0, 0, 1, 0, 0, 1, 2, 1, 2, 0, 0, 0};
        player.weapon_type[0] = 2 * robot;
        player.weapon_type[1] = 2 * robot + 1;
        player.omega_limit = limits[robot];
        run.current_robot = robot;
        run.omega_charges[robot][0] = run.omega_charges[robot][1] = 3;
        run.robot_hp[robot] = 100;
    }

    // One frame of the weapon side of the world step: the trigger, then the
    // omega band, then the main band.
    static void run_weapon_frame()
    {
        fire_player_weapon();
        update_player_shots(1);
        update_player_shots(0);
        ++frame_counter;
    }

    // Runs both bands (no firing) n times.
    static void run_shot_frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            update_player_shots(1);
            update_player_shots(0);
            ++frame_counter;
        }
    }

    static int live_shot_count()
    {
        int n = 0;
        for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s) n += player_shots.state[s] != 0;
        return n;
    }

    // A still enemy of band 2 with one circle of radius r and the given hit
    // points, open to shots.
    static Enemy& place_target(double x, double y, short r, int hp)
    {
        // kind 24 has no member in area 1: the driver alone moves it
        Enemy* e = spawn_enemy(24, 0, x, y, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        e->state = enemy_live;
        e->hit_radius[0] = r;
        e->hit_x[0] = 0;
        e->hit_y[0] = 0;
        e->hit_radius[1] = -1;
        e->collision_class = 2;
        e->rough_radius = r;
        e->hp = e->hp_max = hp;
        e->scale = 100;
        e->depth = 1.0;
        e->awake = 1;
        e->appear_phase = 0;
        e->score_value = -1;
        return *e;
    }

    short saved_volume = 0;
};
