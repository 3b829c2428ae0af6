#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/angles.h"
#include "core/settings/balance.h"
#include "core/stage/camera.h"
#include "core/world/scene_state.h"
#include "core/stage/screen_shake.h"
#include "core/geometry/terrain.h"
#include "core/world/world_reset.h"
#include "core/world/player_state.h"
#include "support/game_state.h"

// Empty pools, a 100 x 50 tile map in view at scroll 0, the robot at rest
// in the middle of the view.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_game_state();
        build_angle_tables();
        std::memcpy(balance_table, default_balance_table, sizeof balance_table);
        stage_id = 1;
        difficulty = 1;
        map_width = 100;
        map_height = 50;
        player.player_x = 224;
        player.player_y = 112;
        player.body_facing = 255;
        player.energy_field_slot = -1;
        player.arrival_field_slot = -1;
        player.energy_empty_frames = 256;
        run.robot_hp[0] = 100;
        // a party of that one robot, so the run can go on past a boss
        run.party_size = 1;
        run.robots_remaining = 1;
    }
};
