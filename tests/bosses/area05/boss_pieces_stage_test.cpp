// Stage 20 on the generated data: the director brings the three pieces in,
// and a robot kept alive and firing at the nearest piece shoots them all
// down, after which the director calls up the boss; the robot then faces
// the boss and fires at it until the boss falls and the stage clears.
#include <gtest/gtest.h>

#include <cmath>

#include "support/stage_run.h"

namespace {

constexpr short boss_stage = 20;
constexpr int frame_limit = 6000;
constexpr int boss_kind = 32;

bool is_piece(const Enemy& e) { return e.state == enemy_live && (e.kind == 34 || e.kind == 35); }

const Enemy* nearest_piece()
{
    const Enemy* best = nullptr;
    double best_d = 0;
    for (const Enemy& e : enemy_table) {
        if (!is_piece(e)) continue;
        double d = std::hypot(e.x - player.player_x, e.y - player.player_y);
        if (!best || d < best_d) {
            best = &e;
            best_d = d;
        }
    }
    return best;
}

const Enemy* live_boss()
{
    const Enemy* b = find_enemy(boss_kind);
    return b && b->state == enemy_live ? b : nullptr;
}

// Hands that face the nearest piece, climb to its height and fire all the
// time; once the pieces are gone they face the boss and close in on it.
struct StageFighter {
    static constexpr double boss_range = 140;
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
        if (const Enemy* p = nearest_piece()) {
            down[ACTION_UP] = player.player_y > p->y + 4;
            face(p->x < player.player_x, down);
        } else if (const Enemy* b = live_boss()) {
            face(legs.toward(b->x, boss_range, down), down);
        }
        set_hands(down);
    }
};

class AreaFivePiecesStage : public StageRun {};

TEST_F(AreaFivePiecesStage, TheRobotShootsDownThePiecesAndTheBossAndTheStageClears)
{
    ASSERT_TRUE(start_stage(boss_stage, 1, 7, {0}, 3));
    StageFighter hands;
    bool director = false, pieces_in = false, boss_called = false;
    int boss_called_at = -1;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step();
        run_frame_invincible();
        director = director || find_enemy(31) != nullptr;
        int pieces = 0;
        for (const Enemy& e : enemy_table) pieces += is_piece(e) ? 1 : 0;
        pieces_in = pieces_in || pieces == 3;
        if (!boss_called && find_enemy(boss_kind) != nullptr) {
            boss_called = true;
            boss_called_at = frame;
            EXPECT_EQ(nearest_piece(), nullptr) << "the boss came while a piece still flew";
        }
    }
    EXPECT_TRUE(director) << "the map's boss cell brings the director";
    EXPECT_TRUE(pieces_in) << "the three pieces never flew in together";
    EXPECT_TRUE(boss_called) << "the pieces still fly after " << frame << " frames";
    EXPECT_EQ(stage_clear_state, 2) << "the boss, called at frame " << boss_called_at << ", still stands after "
                                    << frame << " frames";
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(live_boss(), nullptr);
    EXPECT_EQ(leave_stage, 0);
}

}  // namespace
