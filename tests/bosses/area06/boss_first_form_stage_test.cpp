// Stage 24 on the generated data, whole frames with the bullets, effects and
// drawing: the first form brought in beside the robot rises, opens its eye
// and runs its patterns, its beams bound to the brain and the turrets, with
// the robot kept alive.
#include <gtest/gtest.h>

#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "support/stage_run.h"

namespace {

constexpr short boss_stage = 24;
constexpr int first_form_id = 96;
constexpr int frame_limit = 3000;

class AreaSixFirstFormStage : public StageRun {};

const EnemyPart* listed(const Enemy& boss, int index)
{
    short slot = boss.part_list_2[static_cast<size_t>(index)];
    return slot < 0 ? nullptr : &enemy_part_table[slot];
}

TEST_F(AreaSixFirstFormStage, RisesAndRunsItsPatternsInWholeFrames)
{
    ASSERT_TRUE(start_stage(boss_stage, 2, 7, {0}, 3));
    for (Enemy& e : enemy_table)
        if (e.state != enemy_free) reset_enemy(e, true);
    Enemy* boss = spawn_enemy(first_form_id, 0, player.player_x, player.player_y, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    // the robot holds its fire: the escorts the brain releases are not
    // built yet, and their stand-ins die as bosses with the flash that
    // wipes the field
    bool down[action_count] = {};
    set_hands(down);
    int patterns_seen = 0, last_pattern = -1, beams = 0;
    for (int frame = 0; frame < frame_limit && leave_stage == 0; ++frame) {
        run_frame_invincible();
        ASSERT_EQ(boss->kind, 32);
        ASSERT_EQ(boss->state, enemy_live);
        const EnemyPart* eye = listed(*boss, 1);
        ASSERT_NE(eye, nullptr);
        if (eye->interval != last_pattern) {
            last_pattern = eye->interval;
            ++patterns_seen;
        }
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == 9 && b.source) ++beams;
    }
    EXPECT_EQ(boss->phase, 0);
    EXPECT_GE(patterns_seen, 4);   // the first pattern and at least three more
    EXPECT_GT(beams, 0);
    EXPECT_EQ(boss_count, 2);
}

}  // namespace
