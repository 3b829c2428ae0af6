// Stage 30 on the generated data, whole frames: the robot walks to the
// map's right end, kept alive and firing; the director brings the extra
// boss, which enters, fights with its parts and escorts, and falls to the
// robot's shots on its core, and the stage clears.
#include <gtest/gtest.h>

#include "core/settings/options.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "support/stage_run.h"

namespace {

constexpr short extra_boss_stage = 30;
constexpr int boss_kind = 32, escort_kind = 33;
constexpr int frame_limit = 20000;

class ExtraBossStage : public StageRun {};

// Toward the boss (or the map's end before it comes), facing it, firing.
struct BossFighter {
    static constexpr double keep_away = 200;
    Walker legs;
    int turn_wait = 0;

    void step(int frame, const Enemy* boss)
    {
        bool down[action_count] = {};
        down[ACTION_SHOT] = frame % 30 < 26;
        double tx = boss ? boss->x : player.player_x + 1000;
        bool left = legs.toward(tx, boss ? keep_away : 0, down);
        if (boss) left = boss->x < player.player_x;
        if (turn_wait > 0) --turn_wait;
        bool facing_left = player.body_facing == 0, facing_right = player.body_facing == 255;
        if (turn_wait == 0 && ((left && facing_right) || (!left && facing_left))) {
            down[ACTION_TURN] = true;
            turn_wait = 20;
        }
        set_hands(down);
    }
};

TEST_F(ExtraBossStage, TheBossFallsToTheRobotAndTheStageClears)
{
    ultra_unlocked = 0;
    ASSERT_TRUE(start_stage(extra_boss_stage, 2, 7, {0}, 3));
    BossFighter hands;
    bool boss_seen = false, escorts_seen = false;
    int frame = 0, core_hp = -1;
    bool core_open = false, mines_seen = false, kinds_seen[32] = {};
    for (; frame < frame_limit && leave_stage == 0 && stage_clear_state < 2; ++frame) {
        Enemy* boss = find_enemy(boss_kind);
        if (boss && boss->state == enemy_live) boss_seen = true;
        if (find_enemy(escort_kind)) escorts_seen = true;
        if (boss && boss->state == enemy_live) {
            const EnemyPart& core = enemy_part_table[boss->part_list_1[0]];
            core_hp = core.hp;
            core_open = core.damage_mode == 1;
        }
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0) kinds_seen[b.kind < 32 ? b.kind : 31] = true;
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0 && h.kind == 7) mines_seen = true;
        hands.step(frame, boss && boss->state == enemy_live ? boss : nullptr);
        run_frame_invincible();
    }
    EXPECT_TRUE(boss_seen);
    EXPECT_TRUE(escorts_seen);
    EXPECT_TRUE(core_open);
    EXPECT_LE(core_hp, 0) << "the core's hit points brought it down";
    // every weapon had its turn: beams (9), spread (22), drops (23), escort shots (24), mines
    EXPECT_TRUE(kinds_seen[9]);
    EXPECT_TRUE(kinds_seen[22]);
    EXPECT_TRUE(kinds_seen[23]);
    EXPECT_TRUE(kinds_seen[24]);
    EXPECT_TRUE(mines_seen);
    EXPECT_LT(frame, frame_limit);
    EXPECT_EQ(stage_clear_state, 2);
    // the run is not a recorded one
    EXPECT_EQ(ultra_unlocked, 0);
}

}  // namespace
