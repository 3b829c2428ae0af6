// Every robot fires both its weapons for 300 frames on a generated stage, in
// the real world step, at targets that stand still behind a wall of
// breakable tiles; then every shot ends and gives its slot back.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/assets/assets.h"
#include "flow/main_routine.h"
#include "core/geometry/terrain.h"
#include "core/settings/balance.h"
#include "core/world/enemy.h"
#include "core/world/player_shots.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/empty_map.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"
#include "support/stage_suite.h"
#include "support/stage_frames.h"

namespace {

constexpr int firing_frames = 300;
constexpr int settling_frames = 700;
constexpr int target_count = 8;
constexpr int target_hp = 900;
constexpr int wall_hp = 300;

class WeaponsOnStage : public StageTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        scripted_input = 0;
        for (short& a : scripted_actions) a = 0;
    }
};

struct Wall {
    int column, top_row, bottom_row;
};

// A wall of breakable tiles 5 tiles ahead of the robot's arm, as high as
// the robot and a little more.
Wall build_wall()
{
    Wall w{static_cast<int>(player.player_x / 16) + 5, static_cast<int>(player.player_y / 16) - 3,
           static_cast<int>(player.player_y / 16) + 1};
    for (int c = w.column; c <= w.column + 1; ++c) {
        for (int r = w.top_row; r <= w.bottom_row; ++r) {
            tile_collision[r][c] = edge_bits_all;
            tile_durability[r][c] = durability_breakable;
            tile_hp[r][c] = wall_hp;
        }
    }
    return w;
}

int wall_damage(const Wall& w)
{
    int lost = 0;
    for (int c = w.column; c <= w.column + 1; ++c)
        for (int r = w.top_row; r <= w.bottom_row; ++r)
            lost += tile_collision[r][c] == 0 ? wall_hp : wall_hp - tile_hp[r][c];
    return lost;
}

// Targets beyond the wall, straight ahead and above and below the line of
// fire, spread over the ground the robot walks toward.
std::vector<Enemy*> place_targets()
{
    std::vector<Enemy*> targets;
    const double ahead[target_count] = {130, 170, 170, 220, 260, 300, 360, 420};
    const double above[target_count] = {0, -40, 30, -8, -70, 6, -20, 0};
    for (int i = 0; i < target_count; ++i) {
        // kind 24 has no member in area 1, so the targets stand where they are put
        Enemy* e = spawn_enemy(64 + 24, 0, player.player_x + ahead[i], player.player_y + above[i], -1, -1, 0, 0, 0,
                               0, 0);
        if (e == nullptr) continue;
        e->state = enemy_live;
        e->hit_radius[0] = 14;
        e->hit_x[0] = e->hit_y[0] = 0;
        e->hit_radius[1] = -1;
        e->collision_class = 2;
        e->rough_radius = 14;
        e->hp = e->hp_max = target_hp;
        e->scale = 100;
        e->depth = 1.0;
        e->awake = 1;
        e->score_value = 10;
        targets.push_back(e);
    }
    return targets;
}

void put_robot_in_play(int robot)
{
    constexpr short limits[robot_count] = {0, 0, 1, 0, 0, 1, 2, 1, 2, 0, 0, 0};
    run.current_robot = robot;
    run.robot_hp[robot] = 100;
    run.omega_charges[robot][0] = run.omega_charges[robot][1] = 9;
    player.weapon_type[0] = 2 * robot;
    player.weapon_type[1] = 2 * robot + 1;
    player.omega_limit = limits[robot];
    player.laser_timer = 0;
    player.homing_cycle = 0;
}

}  // namespace

TEST_P(WeaponsOnStage, BothWeaponsHitBreakVanishAndFreeTheirSlots)
{
    int robot = GetParam();
    ASSERT_TRUE(start_generated_stage(1, 2, 7));
    fade_alpha = 0;
    put_robot_in_play(robot);
    // only the robot's shots may touch the wall: the stage's own placed enemies
    // fire and explode now, so the map spawns none of them here
    empty_the_map();
    Wall wall = build_wall();
    std::vector<Enemy*> targets = place_targets();
    ASSERT_EQ(static_cast<int>(targets.size()), target_count);
    int score_before = run.score;

    scripted_input = 1;
    std::set<int> kinds_seen;
    int ended_seen = 0, most_live = 0;
    for (int frame = 1; frame <= firing_frames; ++frame) {
        scripted_actions[ACTION_SHOT] = static_cast<short>(frame);
        // OMEGA pressed every 75 frames
        scripted_actions[ACTION_OMEGA_WEAPON] = static_cast<short>(frame % 75 == 1 ? 1 : 0);
        run_stage_frame(frame % 2 == 0);
        int live = 0;
        for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s) {
            if (player_shots.state[s] == 0) continue;
            ++live;
            kinds_seen.insert(player_shots.kind[s]);
            ended_seen += player_shots.state[s] >= 3;
        }
        most_live = std::max(most_live, live);
    }
    int hp_lost = 0, killed = 0;
    for (Enemy* e : targets) {
        if (e->kind < 0) {
            ++killed;   // a freed target
        } else {
            hp_lost += target_hp - e->hp;
        }
    }
    // what the robot's two weapons are made of
    const std::set<int> main_kinds[robot_count] = {{0}, {4}, {13}, {7}, {10, 16}, {5, 32}, {17}, {8, 9}, {20}, {22}, {24}, {31, 26}};
    const std::set<int> omega_kinds[robot_count] = {{1, 2}, {14}, {12}, {11}, {3, 15}, {6, 33}, {18}, {19}, {21, 20}, {23, 28}, {25}, {27}};
    for (int k : main_kinds[robot]) EXPECT_TRUE(kinds_seen.count(k)) << "main kind " << k;
    for (int k : omega_kinds[robot]) EXPECT_TRUE(kinds_seen.count(k)) << "omega kind " << k;
    EXPECT_LT(run.omega_charges[robot][0], 9);
    EXPECT_GT(ended_seen, 0);
    EXPECT_GT(most_live, 0);
    // robot 6's wave passes through walls and its decoy hurts nothing
    if (robot == 6) {
        EXPECT_EQ(wall_damage(wall), 0);
    } else {
        EXPECT_GT(wall_damage(wall), 0) << "the wall";
    }
    EXPECT_TRUE(hp_lost > 0 || killed > 0) << "the targets";
    if (killed > 0) {
        EXPECT_GT(run.score, score_before);
    }

    // hands off: every shot ends by itself and gives its slot back
    scripted_actions[ACTION_SHOT] = 0;
    scripted_actions[ACTION_OMEGA_WEAPON] = 0;
    for (int frame = 0; frame < settling_frames; ++frame) run_stage_frame(false);
    for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s) EXPECT_EQ(player_shots.state[s], 0) << "slot " << s << " kind " << player_shots.kind[s];
    EXPECT_EQ(player_shot_high_water[0], 0);
    EXPECT_EQ(player_shot_high_water[1], 100);
    EXPECT_EQ(player.live_omega_count, 0);
    EXPECT_EQ(emp_active, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRobot, WeaponsOnStage, ::testing::Range(0, robot_count),
                         [](const ::testing::TestParamInfo<int>& info) { return "robot" + std::to_string(info.param); });
