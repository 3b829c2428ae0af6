// Stages 13-15 and 16 on the generated data: the robot, unharmed, walks
// right and fires until it meets the mid-boss (or the boss), then keeps
// facing it and firing until the stage clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/enemy_part.h"
#include "support/stage_run.h"

namespace {

constexpr int frame_limit = 6000;

// Hands that fight the area-4 boss: a little left of its core, at its
// height, facing it and firing all the time.
struct CoreFighter {
    static constexpr double near = 150, far = 210;
    int turn_wait = 0;

    void step(const Enemy& boss, int)
    {
        bool down[action_count] = {};
        down[ACTION_SHOT] = true;
        double tx = boss.x, ty = boss.y;
        double gap = tx - player.player_x;
        down[ACTION_LEFT] = gap < near;
        down[ACTION_RIGHT] = gap > far;
        down[ACTION_UP] = player.player_y > ty + 8;
        if (turn_wait > 0) --turn_wait;
        if (turn_wait == 0 && player.body_facing == 0) {
            down[ACTION_TURN] = true;
            turn_wait = 20;
        }
        set_hands(down);
    }
};

struct BossStage {
    short id;
    int boss_kind;
};

class AreaFourStages : public StageRun, public ::testing::WithParamInterface<BossStage> {};

TEST_P(AreaFourStages, TheBossFallsAndTheStageClears)
{
    const BossStage& c = GetParam();
    ASSERT_TRUE(start_stage(c.id, 1, 7, {0}, 3));
    MidbossFighter hands;
    CoreFighter boss_hands;
    bool met = false;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        if (c.boss_kind == 32 && find_enemy(32)) boss_hands.step(*find_enemy(32), frame);
        else hands.step(frame);
        run_frame_invincible();
        met = met || find_enemy(c.boss_kind) != nullptr;
    }
    EXPECT_TRUE(met) << "the boss never appeared";
    EXPECT_EQ(stage_clear_state, 2) << "after " << frame << " frames";
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(leave_stage, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, AreaFourStages,
                         ::testing::Values(BossStage{13, 31}, BossStage{14, 31}, BossStage{15, 31},
                                           BossStage{16, 32}),
                         [](const ::testing::TestParamInfo<BossStage>& i) {
                             return "Stage" + std::to_string(i.param.id);
                         });

}  // namespace
