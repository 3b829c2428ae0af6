// Stages 1-3 of areas 1, 2, 5 and 6 and the tutorial's mid-boss stage on
// the generated data: the robot, unharmed, walks right and fires until it
// meets the area's mid-boss, then keeps facing it and firing until the stage
// clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "support/stage_run.h"

namespace {

// Generous: the enemies on the way may change; the area-2 walker has twice
// the hit points of the area-1 one.
constexpr int walker_frame_limit = 12000;

struct BossStage {
    short id;
    std::vector<int> party;
    int full_hp;   // of the area's mid-boss
    int frame_limit = walker_frame_limit;
};

class MidbossStages : public StageRun, public ::testing::WithParamInterface<BossStage> {};

TEST_P(MidbossStages, TheMidbossFallsAndTheStageClears)
{
    const BossStage& c = GetParam();
    ASSERT_TRUE(start_stage(c.id, 1, 7, c.party, 3));
    MidbossFighter hands;
    bool met = false;
    int full_hp = 0;
    int frame = 0;
    for (; frame < c.frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step(frame);
        run_frame_invincible();
        met = met || find_enemy(31) != nullptr;
        if (const Enemy* boss = find_enemy(31); boss && boss->state == enemy_live) full_hp = boss->hp_max;
    }
    EXPECT_TRUE(met) << "the mid-boss never appeared";
    EXPECT_EQ(full_hp, c.full_hp) << "another member ran";
    EXPECT_EQ(stage_clear_state, 2) << "after " << frame << " frames";
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(leave_stage, 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, MidbossStages,
                         ::testing::Values(BossStage{1, {0}, 2800}, BossStage{2, {0}, 2800},
                                           BossStage{3, {0}, 2800}, BossStage{206, {0, 5, 1}, 2800},
                                           BossStage{5, {0}, 5500}, BossStage{6, {0}, 5500},
                                           BossStage{7, {0}, 5500}, BossStage{17, {0}, 7000, 6000},
                                           BossStage{18, {0}, 7000, 6000}, BossStage{19, {0}, 7000, 6000},
                                           BossStage{21, {0}, 8100, 9000}, BossStage{22, {0}, 8100, 9000},
                                           BossStage{23, {0}, 8100, 9000}),
                         [](const ::testing::TestParamInfo<BossStage>& i) {
                             return "Stage" + std::to_string(i.param.id);
                         });

}  // namespace

namespace {

using TutorialMidboss = StageRun;

int stuck_launcher_shots()
{
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state == 1 && (b.kind == 17 || b.kind == 20)) ++n;
    return n;
}

// In the tutorial the launcher's bullet kinds have no member: each shot
// stays where it was made, holding its slot, and the fight goes on.
TEST_F(TutorialMidboss, LauncherShotsWithoutAMemberWaitInTheirSlotsAndTheFightGoesOn)
{
    ASSERT_TRUE(start_stage(206, 1, 7, {0, 5, 1}, 3));
    MidbossFighter hands;
    Enemy* boss = nullptr;
    // until it has appeared and made its parts; on the way the robot fires
    // as a player does (the lesson's ground is not open all the way without
    // it), but never at the boss
    for (int frame = 0; frame < 3000 && !(boss && boss->state == enemy_live); ++frame) {
        hands.step(frame);
        if (boss) scripted_actions[ACTION_SHOT] = 0;
        run_frame_invincible();
        boss = find_enemy(31);
    }
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->state, enemy_live);
    ASSERT_GE(boss->part_list_1[4], 0);
    ASSERT_GE(boss->part_list_2[3], 0);
    // the plain launcher: its one shot a burst is bullet kind 17
    EnemyPart* holder = &enemy_part_table[boss->part_list_1[4]];
    EnemyPart* launcher = &enemy_part_table[boss->part_list_2[3]];
    holder->interval = 1;
    launcher->frame = 1;

    int jumps = 0, most_stuck = 0;
    short last_phase = boss->phase;
    double first_x = 0, first_y = 0;
    bool first_kept = true;
    for (int frame = 0; frame < 4000; ++frame) {
        hands.step(frame);
        scripted_actions[ACTION_SHOT] = 0;
        run_frame_invincible();
        if (boss->phase == 1 && last_phase == 0) ++jumps;
        last_phase = boss->phase;
        int stuck = stuck_launcher_shots();
        if (stuck > 0 && most_stuck == 0) {
            for (const EnemyBullet& b : enemy_bullet_table)
                if (b.state == 1 && b.kind == 17) {
                    first_x = b.x;
                    first_y = b.y;
                }
        } else if (stuck > 0) {
            bool found = false;
            for (const EnemyBullet& b : enemy_bullet_table)
                found = found || (b.state == 1 && b.kind == 17 && b.x == first_x && b.y == first_y);
            first_kept = first_kept && found;
        }
        most_stuck = std::max(most_stuck, stuck);
    }
    EXPECT_GE(most_stuck, 2);
    EXPECT_TRUE(first_kept) << "a waiting shot moved or left";
    EXPECT_GT(jumps, 0);
    EXPECT_EQ(boss->state, enemy_live);

    // the robot opens fire and the fight ends as anywhere else
    int frame = 0;
    for (; frame < walker_frame_limit && stage_clear_state < 2; ++frame) {
        hands.step(frame);
        run_frame_invincible();
    }
    EXPECT_EQ(stage_clear_state, 2);
    // not harmful yet, the boss flash leaves them: they keep their slots until the stage resets
    EXPECT_GE(stuck_launcher_shots(), most_stuck);
}

}  // namespace
