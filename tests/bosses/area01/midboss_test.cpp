// The area-1 mid-boss: its loadout drawn at its appearance, its jump after
// the robot, its gauge, its falling wreck and the stage clear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>

#include "core/stage/balance_scaling.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_sys.h"
#include "tests/bosses/common/walker_midboss_floor.h"

namespace {

constexpr short area1_first_stage = 1;
// the robot where the test world stands it, 96 px left of the mid-boss,
// which jumps over it
constexpr double robot_start_x = 224;

// The runtime's rand after srand(1): 41, 18467, 6334, 26500, 19169, 15724,
// 11478, 29358, ... The mid-boss draws rand() % 3 for its launcher, then
// for its arm; its arm gun later draws who fires first.
struct LoadoutCase {
    int skipped_draws;
    int launcher, arm;
    int arm_frame;
    int list_2_count;     // a third list-2 part with launcher type 2
    int turning_view;     // 1 + 3 x launcher + arm
};

const LoadoutCase loadouts[] = {
    {0, 2, 2, 9, 6, 9},   // 41 % 3, 18467 % 3
    {2, 1, 1, 5, 5, 5},   // 6334 % 3, 26500 % 3
    {4, 2, 1, 5, 6, 8},   // 19169 % 3, 15724 % 3
    {6, 0, 0, 4, 5, 1},   // 11478 % 3, 29358 % 3
};

class Midboss : public WalkerMidbossOnAFloor {
protected:
    Midboss() : WalkerMidbossOnAFloor(area1_first_stage, robot_start_x) {}
    static void clear_gauges()
    {
        boss_gauge_count = 0;
        for (int i = 0; i < boss_gauge_slots; ++i) boss_gauge_max[i] = boss_gauge_value[i] = 0;
    }
};

class MidbossLoadout : public Midboss, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(MidbossLoadout, DrawsItsWeaponsFromRandAtItsAppearance)
{
    const LoadoutCase& c = GetParam();
    Enemy& e = appear(c.skipped_draws);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 2800);
    EXPECT_EQ(e.score_value, 2080 * 2);        // difficulty 1
    EXPECT_DOUBLE_EQ(e.y, spawn_y - 31);       // its feet 8 px below the spawn point
    EXPECT_EQ(e.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(e.homing_circle, 0);
    EXPECT_EQ(e.liquid_damage, 0);   // no liquid in area 1
    EXPECT_EQ(e.part_count_1, 5);
    EXPECT_EQ(e.part_count_2, c.list_2_count);

    const EnemyPart* holder = part(e, 1, 4);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->interval, c.launcher);
    EXPECT_EQ(holder->counter, c.arm);
    EXPECT_EQ(holder->work_i[0], 3);
    EXPECT_EQ(holder->work_i[1], 4);
    const EnemyPart* launcher = part(e, 2, 3);
    const EnemyPart* arm = part(e, 2, 4);
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(launcher->kind, 32);
    EXPECT_EQ(launcher->frame, c.launcher);
    EXPECT_EQ(arm->kind, 31);
    // the launcher on the shoulder, 19 across and 23 up, the arm gun 16 up;
    // neither hangs on another part
    EXPECT_EQ(launcher->offset_x, 19);
    EXPECT_EQ(launcher->offset_y, -23);
    EXPECT_EQ(launcher->parent_part, nullptr);
    EXPECT_EQ(arm->offset_x, 0);
    EXPECT_EQ(arm->offset_y, -16);
    EXPECT_EQ(arm->parent_part, nullptr);
    if (c.launcher == 2) {
        // the extra piece rides on the launcher
        const EnemyPart* extra = part(e, 2, 5);
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(extra->kind, 32);
        EXPECT_EQ(extra->frame, 10);
        EXPECT_EQ(extra->parent_part, launcher);
        EXPECT_EQ(extra->offset_x, 0);
        EXPECT_EQ(extra->offset_y, 0);
    }
    // arm type 1's barrel turns through frames 5-8 while it fires
    if (c.arm == 1) {
        EXPECT_GE(arm->frame, 5);
        EXPECT_LE(arm->frame, 8);
    } else {
        EXPECT_EQ(arm->frame, c.arm_frame);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(part(e, 1, i)->brightness, 192) << i;
    // the back leg's hip, foot and knee and the holder are of kind 31
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(part(e, 1, i)->kind, 31) << i;
    EXPECT_EQ(part(e, 1, 3)->kind, 14);   // the jump flame
    // on the back foot, made with the value 90 at angle 256
    EXPECT_EQ(part(e, 1, 3)->parent_part, part(e, 1, 1));
    EXPECT_EQ(part(e, 1, 3)->counter, 90);
    EXPECT_DOUBLE_EQ(part(e, 1, 3)->work_d[1], 256);
    EXPECT_EQ(part(e, 1, 3)->offset_x, 0);
    EXPECT_EQ(part(e, 1, 3)->offset_y, 0);
    // the legs: parents, offsets (hip at y 8 on the body, foot 32 below the
    // knee, the knee on the hip), the back leg made at angle 256 and the
    // front one at 768, the angle each piece keeps as its pose
    struct Leg {
        int list, index, parent_index;
        double oy;
        short pose;
    };
    const Leg legs[] = {{1, 0, -1, 8, 256}, {1, 2, 0, 12, 256}, {1, 1, 2, 32, 256},
                        {2, 0, -1, 8, 768}, {2, 2, 0, 12, 768}, {2, 1, 2, 32, 768}};
    for (const Leg& l : legs) {
        SCOPED_TRACE(::testing::Message() << "list " << l.list << " index " << l.index);
        const EnemyPart* p = part(e, l.list, l.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->parent_part, l.parent_index < 0 ? nullptr : part(e, l.list, l.parent_index));
        EXPECT_EQ(p->offset_x, 0);
        EXPECT_EQ(p->offset_y, l.oy);
        EXPECT_EQ(p->rough_radius, 32);
        if (l.index != 1) {
            EXPECT_EQ(p->pose_angle, l.pose);
        }
    }

    // turning toward the robot on the other side, once its weapons rest,
    // shows the loadout's view
    player.player_x = 600;
    int seen = -1;
    for (int f = 0; f < 2000 && seen < 0; ++f) {
        update_enemy(e, 0);
        if (e.facing != 0 && e.facing != 255) seen = e.frame;
    }
    EXPECT_EQ(seen, c.turning_view);
}

INSTANTIATE_TEST_SUITE_P(RandStates, MidbossLoadout, ::testing::ValuesIn(loadouts));

TEST_F(Midboss, JumpsOverTheRobotToLand80PxBeyondIt)
{
    Enemy& e = appear(0);
    // the robot stands at 224, left of the mid-boss: the landing point is
    // 224 - 80 = 144, column 9, whose ground (columns 8-10) is found at
    // once: 9 x 16 + 8
    e.counter = 192;
    int frames = 0;
    double y_at_take_off = 0;
    while (e.phase == 0 && frames < 2000) {
        y_at_take_off = e.y;
        update_enemy(e, 0);
        ++frames;
    }
    ASSERT_EQ(e.phase, 1) << "no jump within 2000 frames";
    EXPECT_EQ(e.target_x, 152);
    EXPECT_EQ(e.facing_target, 0);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.heading, 768);
    EXPECT_LE(e.counter, 1);
    EXPECT_DOUBLE_EQ(e.target_y, y_at_take_off - 48);

    int phases_seen = 0;
    for (frames = 0; frames < 600 && !(e.phase == 0 && e.airborne == 0); ++frames) {
        update_enemy(e, 0);
        phases_seen |= 1 << e.phase;
    }
    ASSERT_LT(frames, 600) << "never landed";
    EXPECT_NE(phases_seen & (1 << 3), 0);   // it leapt
    EXPECT_NE(phases_seen & (1 << 5), 0);   // and landed
    EXPECT_LT(e.x, 224);                     // beyond the robot
    EXPECT_NEAR(e.x, 152, 32);
    EXPECT_EQ(e.facing_target, 0);
}

TEST_F(Midboss, RegistersItsHitPointsOnTheFirstGauge)
{
    Enemy& e = appear(0);
    clear_gauges();
    damage_enemy(e, 800);
    update_enemy(e, 0);
    EXPECT_GE(boss_gauge_count, 1);
    EXPECT_EQ(boss_gauge_max[0], 2800);
    EXPECT_EQ(boss_gauge_value[0], 2000);
}

TEST_F(Midboss, ShotDownItFallsAsAWreckAndClearsTheStage)
{
    Enemy& e = appear(0);
    int score_before = run.score;
    damage_enemy(e, 2800);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(run.score, score_before + 4160);
    double y = e.y, offset = e.hit_y_offset;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.box_bottom, 16);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_DOUBLE_EQ(e.y, y + offset);
    EXPECT_EQ(e.hit_y_offset, 0);
    EXPECT_EQ(stage_clear_state, 1);
    EXPECT_EQ(screen_flash, 271);

    // its box bottom now 16, it hangs above the floor at y 160 and falls
    // onto it, 0.09 faster each frame; then the last blast frees it and the
    // driver counts it off
    int frames = 0;
    while (e.state == 4 && frames < 200) {
        update_enemy(e, 0);
        ++frames;
    }
    EXPECT_LT(frames, 200);
    EXPECT_DOUBLE_EQ(e.y + e.box_bottom, 160);
    EXPECT_EQ(e.state, 6);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
}

// A part pool with no room at the appearance: the first part frees the
// record, the rest of the appearance still runs (the loadout's two draws
// included), and the driver counts the mid-boss off at once, which clears
// the stage; the next update removes the record.
TEST_F(Midboss, APartPoolWithNoRoomAtItsAppearanceClearsTheStage)
{
    for (EnemyPart& p : enemy_part_table) p.state = 2;
    sys_srand(1);
    Enemy& e = *spawn_enemy(midboss_id, 0, spawn_x, spawn_y, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(e.part_count_1, 0);
    EXPECT_EQ(e.part_count_2, 0);
    EXPECT_EQ(e.counted_boss, 0) << "counted and at once counted off";
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
    // rand after srand(1): 41 and 18467 went to the loadout, 6334 is next
    EXPECT_EQ(sys_rand(), 6334);
    update_enemy(e, 0);
    EXPECT_EQ(e.kind, -1) << "the record is removed";
    for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
}

TEST_F(Midboss, AWreckWithNoFloorFallsPastTheViewBottomByEight)
{
    Enemy& e = appear(0);
    std::memset(tile_collision, 0, sizeof tile_collision);
    damage_enemy(e, 2800);
    update_enemy(e, 0);
    int frames = 0;
    double last_y = e.y;
    while (e.state == 4 && frames < 400) {
        last_y = e.y;
        update_enemy(e, 0);
        ++frames;
    }
    EXPECT_EQ(e.state, 6);
    EXPECT_LT(last_y, 224 + 8);
    EXPECT_GE(e.y, 224 + 8);
}

// The wreck moves by last frame's fall speed before gravity (g, 0.09 in
// single precision) adds to it, so after its n-th falling frame it has
// fallen g x n(n - 1) / 2, and that is its fallen distance too. Set at y 100
// with no floor, it reaches the view bottom + 8 (232, 132 px = 1466.7 g) on
// its 55th falling frame (1485 g; the 54th is 1431 g); the next frame is its
// last blast.
TEST_F(Midboss, TheWreckFallsByLastFramesSpeedAndLandsOnItsFiftyFifthFrame)
{
    constexpr double g = 0.09000000357627869;
    struct Step {
        int frame;
        double fallen_g;
    };
    const Step steps[] = {{1, 0}, {2, 1}, {3, 3}, {4, 6}, {5, 10}, {54, 1431}, {55, 1485}};

    Enemy& e = appear(0);
    std::memset(tile_collision, 0, sizeof tile_collision);
    damage_enemy(e, 2800);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, 4);
    e.y = 100;
    size_t next = 0;
    int landing_frame = -1;
    for (int frame = 1; frame <= 60 && landing_frame < 0; ++frame) {
        update_enemy(e, 0);
        if (next < std::size(steps) && frame == steps[next].frame) {
            EXPECT_NEAR(e.y, 100 + g * steps[next].fallen_g, 1e-9) << "frame " << frame;
            EXPECT_NEAR(e.work_d0, g * steps[next].fallen_g, 1e-9) << "frame " << frame;
            ++next;
        }
        if (e.state != 4) landing_frame = frame;
    }
    EXPECT_EQ(next, std::size(steps));
    EXPECT_EQ(landing_frame, 55);
    EXPECT_EQ(e.state, 6);
}

TEST_F(Midboss, TheWeaponsTakeTurns)
{
    Enemy& e = appear(0);   // launcher type 2 and arm type 2
    const EnemyPart* launcher = part(e, 2, 3);
    const EnemyPart* arm = part(e, 2, 4);
    // who fires first comes from the third draw, 6334 % 2 = 0: the launcher
    int order[4] = {};
    int fired = 0;
    bool launcher_was = false, arm_was = false;
    for (int f = 0; f < 3000 && fired < 4; ++f) {
        update_enemy(e, 0);
        bool l = launcher->phase > 0, a = arm->phase > 0;
        EXPECT_FALSE(l && a) << "both at once, frame " << f;
        if (l && !launcher_was) order[fired++] = 0;
        if (a && !arm_was) order[fired++] = 1;
        launcher_was = l;
        arm_was = a;
    }
    ASSERT_EQ(fired, 4);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 0);
    EXPECT_EQ(order[3], 1);
}


// Each arm type's burst: type 0 six kind-1 bullets at once, type 1 twelve
// single kind-1 bullets, type 2 one kind-4 bullet.
struct ArmBurstCase {
    int skipped_draws;   // the loadout row of that arm type
    int arm;
    int bullets, bullet_kind;
};

const ArmBurstCase arm_bursts[] = {
    {6, 0, 6, 1},
    {2, 1, 12, 1},
    {0, 2, 1, 4},
};

class MidbossArmBurst : public Midboss, public ::testing::WithParamInterface<ArmBurstCase> {};

TEST_P(MidbossArmBurst, FiresItsArmTypesBullets)
{
    const ArmBurstCase& c = GetParam();
    Enemy& e = appear(c.skipped_draws);
    const EnemyPart* holder = part(e, 1, 4);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->counter, c.arm);
    const EnemyPart* arm = part(e, 2, 4);
    int fired[32] = {};
    bool started = false;
    for (int f = 0; f < 3000; ++f) {
        int before[32] = {};
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind >= 0 && b.kind < 32) ++before[b.kind];
        update_enemy(e, 0);
        if (arm->phase > 0) started = true;
        if (started) {
            int after[32] = {};
            for (const EnemyBullet& b : enemy_bullet_table)
                if (b.state != 0 && b.kind >= 0 && b.kind < 32) ++after[b.kind];
            for (int k = 0; k < 32; ++k) fired[k] += after[k] - before[k];
        }
        if (started && arm->phase == 0) break;
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(arm->phase, 0);
    for (int k = 0; k < 32; ++k) EXPECT_EQ(fired[k], k == c.bullet_kind ? c.bullets : 0) << "kind " << k;
}

INSTANTIATE_TEST_SUITE_P(ArmTypes, MidbossArmBurst, ::testing::ValuesIn(arm_bursts));

// Landing far outside the view shakes the screen and quakes; a landing in
// view does neither.
TEST_F(Midboss, OnlyALandingMoreThan64PxOutsideTheViewShakes)
{
    struct Case {
        double x;
        bool shakes;
    };
    const Case cases[] = {{320, false}, {448 + 64 + 40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Enemy& e = appear(0);
        e.x = c.x;
        e.y -= 30;       // in the air above the floor
        e.airborne = 1;
        e.vx = e.vy = 0;
        e.phase = 5;
        screen_shake = ScreenShake{};
        int frames = 0;
        while (e.phase == 5 && frames < 200) {
            update_enemy(e, 0);
            ++frames;
        }
        EXPECT_EQ(e.phase, 0);
        EXPECT_EQ(screen_shake.active != 0, c.shakes);
        e.state = enemy_free;
        update_enemy(e, 0);
    }
}

// The arm gun's first wait in the tutorial is sixteen times the usual one;
// the robot is down, so that no shot is decided and the wait stays as set.
TEST_F(Midboss, TheTutorialStretchesTheArmGunsFirstWait)
{
    player.destroyed_timer = 1;
    struct Case {
        short stage;
        int factor;
    };
    for (const Case& c : {Case{1, 1}, Case{206, 16}}) {
        SCOPED_TRACE(c.stage);
        stage_id = c.stage;
        Enemy& e = appear(0);
        const EnemyPart* arm = part(e, 2, 4);
        EXPECT_EQ(arm->interval, scaled_interval(24, 0) * c.factor);
        e.state = enemy_free;
        update_enemy(e, 0);
    }
}

}  // namespace
