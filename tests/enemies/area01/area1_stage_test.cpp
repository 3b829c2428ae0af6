// Stage 1 of the generated data set run headless: the set pieces the stage
// start spawns, and the area's own enemies met on the way right.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/assets/assets.h"
#include "flow/main_routine.h"
#include "core/settings/balance.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"
#include "support/stage_frames.h"
#include "support/stage_data_kit.h"
#include "support/stage_suite.h"

namespace {

class Area1Stage : public StageDataKit {
protected:
    static int parts_of(const Enemy& e)
    {
        int n = 0;
        for (const EnemyPart& p : enemy_part_table)
            if (p.state != 0 && p.owner == &e) ++n;
        return n;
    }
};

struct TowerCase {
    short stage;
    double x, y;          // with the area loader's nearest divisor 16
    int tint[3];
};

// The two records of the stage start (spawn flags 0 and 1 in slots 0 and 1)
// build the same 13-piece tower at the same place.
TEST_F(Area1Stage, TheStageStartBuildsTheTowerTwiceInTheSamePlace)
{
    const TowerCase cases[] = {
        {1, 64 - 3 * 16, 42 * 16 + 64, {192, 224, 255}},
        {2, 64 - 3 * 16, 42 * 16 + 64, {255, 255, 255}},
        {3, 125 * 16 + 64, 11 * 16 + 64, {255, 192, 224}},
        {4, 64 - 3 * 16, 45 * 16 + 64, {255, 192, 224}},
    };
    for (const TowerCase& c : cases) {
        ASSERT_TRUE(start_generated_stage(c.stage, 1, 7)) << c.stage;
        run_stage_frame(false);
        run_stage_frame(false);
        for (short flags = 0; flags < 2; ++flags) {
            const Enemy& e = enemy_table[flags];
            EXPECT_EQ(e.kind, 27) << c.stage;
            EXPECT_EQ(e.state, enemy_live) << c.stage;
            EXPECT_EQ(e.frame, flags) << c.stage;
            EXPECT_DOUBLE_EQ(e.depth, 16) << c.stage;
            EXPECT_DOUBLE_EQ(e.x, c.x) << c.stage;
            EXPECT_DOUBLE_EQ(e.y, c.y) << c.stage;
            EXPECT_EQ(e.brightness, -1) << c.stage;
            EXPECT_EQ(e.collision_class, 0) << c.stage;
            EXPECT_EQ(e.spawn_value, c.tint[0]) << c.stage;
            EXPECT_EQ(e.work_i0, c.tint[1]) << c.stage;
            EXPECT_EQ(e.work_i1, c.tint[2]) << c.stage;
            EXPECT_EQ(e.part_count_2, 13) << c.stage;
            EXPECT_EQ(parts_of(e), 13) << c.stage;
        }
    }
}

// Carried right through stage 1 while it fires, the robot meets
// every area-1 kind the map places: hover pods, flyers, armed walkers and
// the swarm with its drones; all of them bring their parts.
TEST_F(Area1Stage, TheRobotMeetsTheAreaOwnEnemiesOnItsWay)
{
    ASSERT_TRUE(start_generated_stage(1, 1, 7));
    fade_alpha = 0;
    run.current_robot = 0;
    scripted_input = 1;
    std::set<int> kinds, part_kinds;
    bool drone = false;
    double furthest = 0;
    for (int frame = 1; frame <= 2400; ++frame) {
        // the robot never dies on this walk
        run.robot_hp[0] = 100;
        // carried right at a steady pace over walls and steps, firing
        player.player_x = 72 + frame * 0.8;
        scripted_actions[ACTION_SHOT] = static_cast<short>(frame);
        run_stage_frame(false);
        for (const Enemy& e : enemy_table) {
            if (e.state != enemy_live) continue;
            kinds.insert(e.kind);
            if (e.kind == 30 && e.frame == 1) drone = true;
        }
        for (const EnemyPart& p : enemy_part_table)
            if (p.state == 2) part_kinds.insert(p.kind);
        furthest = std::max(furthest, player.player_x);
    }
    EXPECT_GT(furthest, 120 * 16) << "the robot got stuck";
    for (int k : {21, 22, 23, 27, 30}) EXPECT_TRUE(kinds.count(k)) << "kind " << k;
    for (int k : {21, 22, 23, 27}) EXPECT_TRUE(part_kinds.count(k)) << "part kind " << k;
    EXPECT_TRUE(drone);
}

}  // namespace
