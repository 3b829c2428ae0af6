// Stages 5 and 9 of the generated data set run headless: the liquid line
// of area 2 under the stage from its first frame, hurting a robot that
// sinks into it, and the areas' own enemies met on the way right.
#include <gtest/gtest.h>

#include <set>

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "platform/testing/test_hooks.h"
#include "support/headless_kit.h"
#include "support/stage_frames.h"
#include "support/stage_data_kit.h"
#include "support/stage_suite.h"

namespace {

class AreaStages : public StageDataKit {};

// The map puts the line in its second-lowest row (centre y 360) to spawn
// on the first frame: the surface waves 16 px about 348 on the 24-row map,
// and the flyers keep above row 21.
TEST_F(AreaStages, AreaTwoHasItsLiquidLineFromTheFirstFrameAndItBurnsTheRobot)
{
    for (short stage : {5, 6, 7}) {
        ASSERT_TRUE(start_generated_stage(stage, 1, 7)) << stage;
        run.current_robot = 0;
        scripted_input = 1;
        run_stage_frame(false);
        run_stage_frame(false);
        ASSERT_GE(master_enemy_index, 0) << stage;
        const Enemy& line = enemy_table[master_enemy_index];
        EXPECT_EQ(line.kind, 24) << stage;
        EXPECT_EQ(line.state, enemy_live) << stage;
        EXPECT_DOUBLE_EQ(line.work_d0, 348) << stage;
        EXPECT_NEAR(line.y, 348, 16) << stage;
        EXPECT_EQ(line.spawn_value, 21) << stage;
        int lines = 0;
        for (const Enemy& e : enemy_table) lines += e.state != enemy_free && e.kind == 24;
        EXPECT_EQ(lines, 1) << stage;
    }
    // once the robot has arrived, its feet below the surface hurt it
    run.robot_hp[0] = 100;
    for (int i = 0; i < 300; ++i) run_stage_frame(false);
    ASSERT_LT(player.arrival_field_slot, 0);
    int hp = run.robot_hp[0];
    player.player_y = enemy_table[master_enemy_index].y;
    run_stage_frame(false);
    EXPECT_LT(run.robot_hp[0], hp);
}

struct MeetCase {
    short stage;
    std::set<int> kinds;        // met live
    std::set<int> part_kinds;   // their parts met live
};

// Carried right through the stage while it fires, the robot meets the
// area's own kinds: launchers with their hatch, vents and jet walkers in
// area 2, missile pods in area 3.
TEST_F(AreaStages, TheRobotMeetsTheAreaOwnEnemiesOnItsWay)
{
    const MeetCase cases[] = {{5, {21, 24, 25, 26}, {21, 26}}, {9, {21}, {}}};
    for (const MeetCase& c : cases) {
        ASSERT_TRUE(start_generated_stage(c.stage, 1, 7)) << c.stage;
        fade_alpha = 0;
        run.current_robot = 0;
        scripted_input = 1;
        std::set<int> kinds, part_kinds;
        for (int frame = 1; frame <= 2400; ++frame) {
            run.robot_hp[0] = 100;
            player.player_x = 72 + frame * 0.8;
            scripted_actions[ACTION_SHOT] = static_cast<short>(frame);
            run_stage_frame(false);
            for (const Enemy& e : enemy_table)
                if (e.state == enemy_live) kinds.insert(e.kind);
            for (const EnemyPart& p : enemy_part_table)
                if (p.state == 2) part_kinds.insert(p.kind);
        }
        for (int k : c.kinds) EXPECT_TRUE(kinds.count(k)) << c.stage << " kind " << k;
        for (int k : c.part_kinds) EXPECT_TRUE(part_kinds.count(k)) << c.stage << " part kind " << k;
    }
}

}  // namespace
