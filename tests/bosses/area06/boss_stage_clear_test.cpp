// Stage 24 on the generated data at NORMAL: the robot, kept alive, walks
// right firing until the boss's director wakes, then faces the first
// form's eye, the second form or the nearest of its pieces, climbs to its
// height and fires all the time. The first form falls and hands over, the
// second form and its pieces fall, and the stage clears.
#include <gtest/gtest.h>

#include <cmath>

#include "core/stage/stage_state.h"
#include "core/world/enemy_part.h"
#include "support/stage_run.h"

namespace {

constexpr short boss_stage = 24;
constexpr int frame_limit = 12000;
constexpr int director_kind = 31, first_form_kind = 32, second_form_kind = 34, piece_kind = 35;

// Where the robot aims: the first form's eye, the second form, or the
// nearest piece once the form is hidden in its tentacle form.
bool target_point(double* x, double* y)
{
    if (const Enemy* f = find_enemy(first_form_kind); f && f->state == enemy_live) {
        short slot = f->part_list_2[1];
        const EnemyPart& eye = enemy_part_table[slot < 0 ? 0 : slot];
        *x = slot < 0 ? f->x : eye.x;
        *y = slot < 0 ? f->y : eye.y;
        return true;
    }
    const Enemy* best = nullptr;
    double best_d = 0;
    for (const Enemy& e : enemy_table) {
        if (e.state != enemy_live || (e.kind != second_form_kind && e.kind != piece_kind)) continue;
        double d = std::hypot(e.x - player.player_x, e.y - player.player_y);
        if (e.kind == second_form_kind) d -= 64;   // the form first, where it is about as near
        if (!best || d < best_d) {
            best = &e;
            best_d = d;
        }
    }
    if (!best) return false;
    *x = best->x;
    *y = best->y;
    return true;
}

struct BossFighter {
    static constexpr double keep_off = 120;
    Walker legs;
    int turn_wait = 0;

    void face(bool left, bool (&down)[action_count])
    {
        if (turn_wait > 0) --turn_wait;
        bool facing_left = player.body_facing == 0;
        if (turn_wait == 0 && left != facing_left) {
            down[ACTION_TURN] = true;
            turn_wait = 20;
        }
    }

    void step()
    {
        bool down[action_count] = {};
        down[ACTION_SHOT] = true;
        double tx, ty;
        if (target_point(&tx, &ty)) {
            down[ACTION_UP] = player.player_y > ty + 4;
            face(legs.toward(tx, keep_off, down), down);
        } else if (find_enemy(director_kind) == nullptr) {
            legs.toward(player.player_x + 1000, 0, down);
        }
        set_hands(down);
    }
};

class AreaSixBossStage : public StageRun {};

TEST_F(AreaSixBossStage, TheRobotBringsDownBothFormsAndTheStageClears)
{
    ASSERT_TRUE(start_stage(boss_stage, 1, 7, {0}, 3));
    BossFighter hands;
    int first_form_at = -1, second_form_at = -1, most_pieces = 0;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step();
        run_frame_invincible();
        if (first_form_at < 0 && find_enemy(first_form_kind)) first_form_at = frame;
        if (second_form_at < 0 && find_enemy(second_form_kind)) second_form_at = frame;
        int pieces = 0;
        for (const Enemy& e : enemy_table) pieces += e.state != enemy_free && e.kind == piece_kind;
        if (pieces > most_pieces) most_pieces = pieces;
    }
    EXPECT_GE(first_form_at, 0) << "the first form never came";
    EXPECT_GT(second_form_at, first_form_at) << "the first form still stands after " << frame << " frames";
    EXPECT_EQ(most_pieces, 16);
    EXPECT_EQ(stage_clear_state, 2) << "the second form, in at frame " << second_form_at << ", still stands after "
                                    << frame << " frames";
    EXPECT_EQ(boss_count, 0);
    // counted off in its last state, the frame before it is freed
    const Enemy* form = find_enemy(second_form_kind);
    EXPECT_TRUE(form == nullptr || form->state == 5);
    EXPECT_EQ(leave_stage, 0);
}

}  // namespace
