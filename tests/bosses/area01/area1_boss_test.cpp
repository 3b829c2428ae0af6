// The area-1 boss of stage 4 on the generated arena: its parts and their
// roles, its entry and its two positions, the charge through the blocks,
// the missile pods, its death clearing the stage, and a whole fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "bosses/common/boss_conventions.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/assets/assets.h"
#include "flow/main_routine.h"
#include "core/geometry/terrain.h"
#include "core/settings/balance.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "tests/bosses/common/boss_stage_world.h"
#include "support/enemy_lookup.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"
#include "support/stage_frames.h"
#include "support/stage_suite.h"

namespace {

constexpr short boss_stage = 4;
constexpr int boss_spawn_id = 96;     // kind 32 in slots 160-479
constexpr int boss_kind = 32;
constexpr int arena_map_width = 64;   // the generator's arena, in tiles
constexpr int wall_column = 14;       // the generator's wall of blocks in the arena

class AreaOneBoss : public BossStageWorld {
protected:
    void TearDown() override { release_scripted_hands(); }

    static void keep_robot_whole()
    {
        run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot];
        player.hit_recovery_timer = 0;
    }

    // Stage 4 started, with nothing of the map in play: the tests bring the
    // boss in themselves.
    static void start_arena(short level)
    {
        ASSERT_TRUE(start_generated_stage(boss_stage, level, 7));
        ASSERT_EQ(map_width, arena_map_width);
        fade_alpha = 0;
        empty_the_map();
        // a robot with hit points left lets the run go on past the boss
        keep_robot_whole();
    }

    // The boss as the director leaves it, at the director's cell.
    static Enemy& bring_boss(double y)
    {
        Enemy* e = spawn_enemy(boss_spawn_id, 0, 30 * 16 + 8, y, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        return *e;
    }

    // One frame of the boss alone through the enemy driver, with the robot
    // down, so that no gun decides to fire and the phases run on time.
    static void boss_frame_robot_down(Enemy& boss)
    {
        player.destroyed_timer = 1;
        boss_gauge_count = 0;
        boss_gauge_value[0] = boss_gauge_max[0] = 0;
        update_enemy(boss, 0);
        player.destroyed_timer = 0;
    }

    // The boss of level 2 settled, the sweep gun's turn taken with the robot
    // 60 in front of the cannon, held there until the cannon swings down at
    // it as the sweep's burst ends.
    struct SwingStarted {
        Enemy* boss;
        EnemyPart* sweep;
        EnemyPart* cannon;
        // one frame of the fight with the robot robot_dx beside the cannon
        // (the cannon faces left: a robot to its right is behind it)
        void frame(double robot_dx) const
        {
            player.destroyed_timer = 0;
            player.player_x = cannon->x + robot_dx;
            player.player_y = cannon->y;
            boss_gauge_count = 0;
            update_enemy(*boss, 1);
        }
    };
    static void start_swing(SwingStarted& s)
    {
        start_arena(2);
        Enemy& boss = bring_boss(152);
        for (int k = 0; k < 800 && !(boss.phase == 0 && boss_script_value == 0); ++k) boss_frame_robot_down(boss);
        ASSERT_EQ(boss.phase, 0);
        s = {&boss, part_at(boss, 1, 4), part_at(boss, 2, 5)};
        ASSERT_NE(s.sweep, nullptr);
        ASSERT_NE(s.cannon, nullptr);
        ASSERT_EQ(s.cannon->work_i[0], 0) << "the sweep gun's turn";
        ASSERT_GE(s.cannon->countdown + 1, s.cannon->interval);
        s.frame(-60);
        ASSERT_EQ(s.sweep->phase, 1) << "the decision started the sweep gun";
        for (int k = 0; k < 400 && s.cannon->phase != 1000; ++k) s.frame(-60);
        ASSERT_EQ(s.cannon->phase, 1000) << "the swing starts as the sweep's burst ends";
        ASSERT_EQ(s.sweep->phase, 0);
        ASSERT_LT(s.cannon->interval, 16) << "the short wait after the sweep";
    }

};

int live_cannon_rounds()
{
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 11) ++n;
    return n;
}

int live_missiles()
{
    int n = 0;
    for (const HeavyProjectile& h : heavy_projectile_table)
        if (h.state != 0 && h.kind == 0) ++n;
    return n;
}

// Hands that fight the boss: fire all the time, fly to a little below the
// boss, keep facing it and keep some distance.
void fight_boss(const Enemy* boss, int frame)
{
    static short held[action_count] = {};
    auto hold = [](int action, bool on) { held[action] = on ? static_cast<short>(held[action] + 1) : 0; };
    bool live = boss && boss->state == enemy_live;
    double bx = live ? boss->x : player.player_x, by = live ? boss->y : player.player_y;
    bool boss_left = bx < player.player_x;
    bool facing_right = player.body_facing == 255;
    double gap = std::fabs(bx - player.player_x);
    hold(ACTION_SHOT, true);
    hold(ACTION_UP, live && player.player_y > by + 24);
    hold(ACTION_TURN, live && boss_left == facing_right && frame % 8 == 0);
    hold(ACTION_LEFT, live && ((boss_left && gap > 220) || (!boss_left && gap < 140)));
    hold(ACTION_RIGHT, live && ((!boss_left && gap > 220) || (boss_left && gap < 140)));
    for (int a = 0; a < action_count; ++a) scripted_actions[a] = held[a];
}

}  // namespace


TEST_F(AreaOneBoss, ComesInWithItsNineteenPartsInTheirRoles)
{
    // An earlier try at the stage whose boss folded once leaves the home it
    // folded at (432, the right one); the stage's start clears it, and only
    // a fold writes it again.
    boss_k32_area1_work = 432;
    start_arena(2);
    EXPECT_EQ(boss_k32_area1_work, 0);
    Enemy& boss = bring_boss(152);
    boss_frame_robot_down(boss);

    EXPECT_EQ(boss.state, enemy_live);
    // its edge pointer (kind 8) points at it from 64 px out
    int pointers = 0;
    for (const StageEvent& v : stage_events)
        if (v.state != 0 && v.kind == 8 && v.owner == &boss) {
            ++pointers;
            EXPECT_EQ(v.param1, 64);
        }
    EXPECT_EQ(pointers, 1);
    EXPECT_EQ(boss.hp, 10890);
    EXPECT_EQ(boss.hp_max, 10890);
    EXPECT_EQ(boss.score_value, 4160 * 3);   // max(2, 4 x 104) x 10 x (HARD + 1)
    EXPECT_EQ(boss.rough_radius, 192);
    EXPECT_EQ(boss.margin_x, -1);
    EXPECT_EQ(boss.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(respawn_hold, 14400 - 1);       // the driver counts the hold down once this frame
    EXPECT_EQ(boss.phase, 100);
    EXPECT_EQ(boss.counter, boss.awake ? 1 : 0) << "0, then counted while awake";
    EXPECT_EQ(boss.x, 64 * 16 + 256);         // right of the map's end
    EXPECT_EQ(boss.heading, 512);
    EXPECT_EQ(boss.work_d4, 6.4);
    EXPECT_EQ(boss_script_state, 1);          // it makes for x 432
    EXPECT_EQ(boss_script_value, 64);
    EXPECT_EQ(boss.draw_variant, 1);
    EXPECT_EQ(boss.hit_radius[0], 22);
    EXPECT_EQ(boss.hit_x[0], 0);
    EXPECT_EQ(boss.hit_y[0], 0);
    EXPECT_EQ(boss.box_half_width, 24);
    EXPECT_EQ(boss.box_top, 24);
    EXPECT_EQ(boss.box_bottom, 24);
    EXPECT_EQ(boss.direction, -1);
    EXPECT_EQ(boss.facing, 0);
    EXPECT_EQ(boss.facing_target, 0);
    EXPECT_EQ(boss.airborne, 1);
    EXPECT_EQ(boss.work_d0, 0);   // no bob yet
    EXPECT_EQ(boss.work_d2, 0);
    EXPECT_EQ(boss_k32_area1_work, 0) << "no fold yet";
    EXPECT_EQ(boss.hit_radius[1], 18);
    EXPECT_EQ(boss.hit_x[1], -23);
    EXPECT_EQ(boss.hit_y[1], 13);
    EXPECT_EQ(boss.part_count_1, 11);
    EXPECT_EQ(boss.part_count_2, 8);
    EXPECT_EQ(boss_gauge_count, 1);
    EXPECT_EQ(boss_gauge_max[0], 10890);
    EXPECT_EQ(boss_gauge_value[0], 10890);

    struct Role {
        int list, index, kind, frame;
        int parent;                // index in the same list, -1 on the body
        double ox, oy;
        int brightness;
        short collision_class, damage_mode;
        int circles;
        double rough_radius;
    };
    // after the parts' first update, in the boss's first travel form
    const Role roles[] = {
        {1, 0, 32, 0, -1, -11, 38, 192, 2, 0, 0, 128},   // back limb
        {1, 1, 32, 1, 0, 0, 31, 192, 2, 0, 5, 128},
        {1, 2, 32, 2, 1, 0, 91, 192, 2, 0, 0, 128},
        {1, 3, 32, 4, -1, -9, -8, 192, 0, 1, 0, 128},    // back gun mount
        {1, 4, 32, 7, 3, -32, 0, 192, 0, 1, 0, 128},     // sweep gun
        {1, 5, 32, 8, -1, -16, 37, 192, 0, 1, 0, 32},    // lower plate
        {1, 6, 32, 9, -1, 9, -9, 192, 0, 1, 0, 96},      // pod mount
        {1, 7, 31, 0, 6, 20, -4, 192, 0, 1, 0, 8},       // missile pods
        {1, 8, 31, 0, 6, 34, -4, 192, 0, 1, 0, 8},
        {1, 9, 31, 0, 6, 48, -4, 192, 0, 1, 0, 8},
        {1, 10, 32, 11, 4, 0, 0, 192, 2, 0, 5, 200},     // sweep gun hit zone
        {2, 0, 32, 0, -1, -11, 38, 255, 2, 0, 0, 128},   // front limb
        {2, 1, 32, 1, 0, 0, 31, 255, 2, 0, 5, 128},
        {2, 2, 32, 2, 1, 0, 91, 255, 2, 0, 0, 128},
        {2, 4, 32, 4, -1, -9, -8, 255, 0, 1, 0, 128},    // front gun mount
        {2, 5, 32, 5, 4, -32, 0, 255, 0, 1, 4, 128},     // cannon
        {2, 6, 32, 14, -1, -79, -6, 255, 2, 0, 0, 64},   // ram plate, hidden
        {2, 7, 32, 10, 5, 0, 0, 255, 2, 0, 6, 200},      // cannon hit zone
    };
    for (const Role& r : roles) {
        SCOPED_TRACE(::testing::Message() << "list " << r.list << " index " << r.index);
        EnemyPart* p = part_at(boss, r.list, r.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->state, 2);
        EXPECT_EQ(p->owner, &boss);
        EXPECT_EQ(p->kind, r.kind);
        EXPECT_EQ(p->frame, r.frame);
        EXPECT_EQ(p->parent_part, r.parent < 0 ? nullptr : part_at(boss, r.list, r.parent));
        EXPECT_EQ(p->brightness, r.brightness);
        EXPECT_EQ(p->collision_class, r.collision_class);
        EXPECT_EQ(p->damage_mode, r.damage_mode);
        EXPECT_EQ(p->rough_radius, r.rough_radius);
        int circles = 0;
        while (circles < enemy_part_circles && p->hit_radius[static_cast<size_t>(circles)] > 0) ++circles;
        EXPECT_EQ(circles, r.circles);
    }
    // Folded, the limbs' first step: every limb piece turns from the angle it
    // was made with (128 upper, 960 the others) toward 768 by 16; the upper
    // piece's offset steps by 4 from (-11, 38) toward (-16, 19), the others
    // keep theirs; the lower plate steps by 2 from (-16, 37) toward (-24, 14).
    const struct {
        int list, index;
        double ox, oy, angle;
    } first_steps[] = {
        {1, 0, -15, 34, 112}, {1, 1, 0, 31, 944}, {1, 2, 0, 91, 944}, {2, 0, -15, 34, 112},
        {2, 1, 0, 31, 944},   {2, 2, 0, 91, 944}, {1, 5, -18, 35, 0},
    };
    for (const auto& f : first_steps) {
        SCOPED_TRACE(::testing::Message() << "list " << f.list << " index " << f.index);
        EnemyPart* p = part_at(boss, f.list, f.index);
        ASSERT_NE(p, nullptr);
        EXPECT_DOUBLE_EQ(p->offset_x, f.ox);
        EXPECT_DOUBLE_EQ(p->offset_y, f.oy);
        EXPECT_DOUBLE_EQ(p->angle, f.angle);
    }
    // the thruster flame on the front limb's long piece
    EnemyPart* flame = part_at(boss, 2, 3);
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->kind, 14);
    EXPECT_EQ(flame->parent_part, part_at(boss, 2, 1));
    // the pod mount, made at (9, -9), has taken its first step of 4 toward
    // its folded place (21, -13)
    EXPECT_EQ(part_at(boss, 1, 6)->offset_x, 13);
    EXPECT_EQ(part_at(boss, 1, 6)->offset_y, -13);
    // the pods know their salvo numbers
    EXPECT_EQ(part_at(boss, 1, 7)->work_i[0], 2);
    EXPECT_EQ(part_at(boss, 1, 8)->work_i[0], 3);
    EXPECT_EQ(part_at(boss, 1, 9)->work_i[0], 4);
}

// The pod mount (frame 9) blown off goes up in a big explosion in the
// middle effect layer.
TEST_F(AreaOneBoss, ABlownPodMountExplodesInTheMiddleEffectLayer)
{
    start_arena(2);
    Enemy& boss = bring_boss(152);
    boss_frame_robot_down(boss);
    EnemyPart* mount = nullptr;
    for (EnemyPart& p : enemy_part_table)
        if (p.state == 2 && p.owner == &boss && p.frame == 9) mount = &p;
    ASSERT_NE(mount, nullptr);
    int before[effect_layer_count] = {};
    for (int layer = 0; layer < effect_layer_count; ++layer)
        for (int slot = effect_layer_start[layer]; slot < effect_layer_end[layer]; ++slot)
            before[layer] += effect_table[slot].state != 0;
    mount->state = 3;
    boss_frame_robot_down(boss);
    EXPECT_EQ(mount->state, 0);
    int after[effect_layer_count] = {};
    for (int layer = 0; layer < effect_layer_count; ++layer)
        for (int slot = effect_layer_start[layer]; slot < effect_layer_end[layer]; ++slot)
            after[layer] += effect_table[slot].state != 0;
    EXPECT_GT(after[1], before[1]);
    EXPECT_LE(after[0], before[0]);
}

TEST_F(AreaOneBoss, EntersAtFullSpeedAndStopsExactlyAtItsRightHomeWithThePodsShut)
{
    start_arena(2);
    Enemy& boss = bring_boss(152);
    boss_frame_robot_down(boss);
    double x0 = boss.x;
    int missiles_before = live_missiles();
    // the first 96 travel frames keep 6.4 whatever the distance
    for (int k = 1; k <= 96; ++k) {
        boss_frame_robot_down(boss);
        ASSERT_NEAR(boss.x, x0 - 6.4 * k, 1e-9) << "travel frame " << k;
    }
    bool plate_shown = false;
    double last_x = boss.x;
    for (int k = 97; boss.phase != 102 && k < 600; ++k) {
        boss_frame_robot_down(boss);
        EXPECT_LE(boss.x, last_x);
        EXPECT_GE(boss.x, 432);
        last_x = boss.x;
        EnemyPart* ram = part_at(boss, 2, 6);
        if (boss.phase == 101) {
            plate_shown = true;
            EXPECT_EQ(ram->frame, 15);
            EXPECT_EQ(ram->hit_radius[0], 7);
        }
        for (int i = 7; i <= 9; ++i) EXPECT_EQ(part_at(boss, 1, i)->frame, 0) << "pods shut on the way in";
    }
    EXPECT_EQ(boss.phase, 102);
    EXPECT_EQ(boss.x, 432);
    EXPECT_TRUE(plate_shown) << "the cannon levelled and the ram plate came out";
    EXPECT_EQ(live_missiles(), missiles_before);
    EXPECT_EQ(boss_script_value, 64);
}

// A column of blocks that only the small rectangle 112 px ahead reaches on
// the way in: the boss travels left from 488 to 432, so that rectangle
// (8 either side of x - 112) samples columns 24 down to 20, while the big one
// (46 either side of x - 7) never gets left of 379, column 23.
struct AheadBlocksCase {
    double y;          // the boss's height, held all the way in
    int first_broken;  // the rows of y + 1 - 8 and y + 1 + 8
    int last_broken;
};

class AreaOneBossAheadBlocks : public AreaOneBoss, public ::testing::WithParamInterface<AheadBlocksCase> {};

TEST_P(AreaOneBossAheadBlocks, TheSmallRectangleAheadBreaksTheRowsJustBelowItsCentre)
{
    const AheadBlocksCase c = GetParam();
    constexpr int column = 21;
    constexpr int first_row = 4, last_row = 14;
    start_arena(2);
    for (int r = first_row; r <= last_row; ++r) {
        tile_collision[r][column] = 0x3FF;
        tile_durability[r][column] = tile_hp[r][column] = 128;
    }
    Enemy& boss = bring_boss(c.y);
    for (int k = 0; k < 600 && boss.phase != 102; ++k) {
        boss_frame_robot_down(boss);
        ASSERT_EQ(boss.y, c.y) << "the entry runs level";
    }
    ASSERT_EQ(boss.phase, 102);
    ASSERT_EQ(boss.x, 432);
    for (int r = first_row; r <= last_row; ++r) {
        bool broken = r >= c.first_broken && r <= c.last_broken;
        EXPECT_EQ(tile_collision[r][column] == 0, broken) << "row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, AreaOneBossAheadBlocks,
                         // 151 and 150 put the rectangle's top and bottom edges
                         // on the first pixel of a row and the last of one
                         ::testing::Values(AheadBlocksCase{152, 9, 10}, AheadBlocksCase{136, 8, 9},
                                           AheadBlocksCase{120, 7, 8}, AheadBlocksCase{151, 9, 10},
                                           AheadBlocksCase{150, 8, 9}),
                         [](const ::testing::TestParamInfo<AheadBlocksCase>& info) {
                             return "y" + std::to_string(static_cast<int>(info.param.y));
                         });

struct FightLength {
    short level;
    int fight_frames;   // frames in phase 0: the frame it unfolds, then counters 1 to 512 (256)
    int missile_gap;    // 3 x (9 - difficulty)
};

class AreaOneBossByLevel : public AreaOneBoss, public ::testing::WithParamInterface<FightLength> {};

TEST_P(AreaOneBossByLevel, FightsThenChargesToTheOtherHomeBreakingTheWallAndFiringThePodsInTurn)
{
    const FightLength c = GetParam();
    start_arena(c.level);
    Enemy& boss = bring_boss(152);
    for (int k = 0; k < 400 && boss.phase != 102; ++k) boss_frame_robot_down(boss);
    ASSERT_EQ(boss.phase, 102);

    int wall_top = 17 - 7;
    int solid_before = 0;
    for (int r = wall_top; r < 17; ++r)
        for (int col = wall_column; col < wall_column + 2; ++col) solid_before += tile_collision[r][col] != 0;
    EXPECT_EQ(solid_before, 14);

    std::vector<double> homes;
    std::vector<short> positions;
    int unfold_frames = 0, fight_frames = 0;
    struct Launch {
        int frame, pod, param;
    };
    std::vector<Launch> launches;
    int salvo[3] = {part_at(boss, 1, 7)->work_i[0], part_at(boss, 1, 8)->work_i[0], part_at(boss, 1, 9)->work_i[0]};
    double charge_y = 0;
    for (int frame = 0; frame < 4000 && homes.size() < 2; ++frame) {
        short phase_before = boss.phase;
        boss_frame_robot_down(boss);
        if (boss.phase == 1) charge_y = boss.y;
        if (homes.empty()) {
            unfold_frames += boss.phase == -1;
            fight_frames += boss.phase == 0;
        }
        if (boss.phase == 102 && phase_before != 102) {
            homes.push_back(boss.x);
            positions.push_back(boss_script_state);
        }
        for (int i = 0; i < 3 && homes.empty(); ++i) {
            int now = part_at(boss, 1, 7 + i)->work_i[0];
            if (now != salvo[i]) launches.push_back({frame, 7 + i, salvo[i]});
            salvo[i] = now;
        }
    }
    EXPECT_EQ(unfold_frames, 32);
    EXPECT_EQ(fight_frames, c.fight_frames);
    ASSERT_EQ(homes.size(), 2u);
    EXPECT_EQ(homes[0], 48);
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(homes[1], 432);
    EXPECT_EQ(positions[1], 1);

    // the wall stood in the way of the first charge: the rows its blocks
    // rectangle (46 either side of y + 12) swept are gone
    int rows_swept = 0;
    for (int r = wall_top; r < 17; ++r) {
        double top = r * 16.0, bottom = top + 15;
        if (top < charge_y - 34 || bottom > charge_y + 58) continue;
        ++rows_swept;
        for (int col = wall_column; col < wall_column + 2; ++col)
            EXPECT_EQ(tile_collision[r][col], 0) << "row " << r << " column " << col;
    }
    EXPECT_GE(rows_swept, 4) << "the boss charged at the wall's height";

    // the pods fire in turn from the middle one: salvo numbers 3, 4, 2,
    // then 4 (the middle pod's stepped number), one every 3 x (9 - difficulty)
    ASSERT_GE(launches.size(), 4u);
    const Launch expected[4] = {{0, 8, 3}, {0, 9, 4}, {0, 7, 2}, {0, 8, 4}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(launches[i].pod, expected[i].pod) << "launch " << i;
        EXPECT_EQ(launches[i].param, expected[i].param) << "launch " << i;
        if (i > 0) {
            EXPECT_EQ(launches[i].frame - launches[i - 1].frame, c.missile_gap) << "launch " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, AreaOneBossByLevel,
                         ::testing::Values(FightLength{0, 513, 27}, FightLength{2, 513, 21},
                                           FightLength{4, 257, 15}),
                         [](const ::testing::TestParamInfo<FightLength>& info) {
                             return "difficulty" + std::to_string(info.param.level);
                         });

TEST_F(AreaOneBoss, ShotDownItFallsAsAWreckAndClearsTheStage)
{
    start_arena(2);
    Enemy& boss = bring_boss(152);
    scripted_input = 1;
    for (int k = 0; k < 400 && boss.phase != 102; ++k) run_stage_frame(false);
    ASSERT_EQ(boss.phase, 102);
    std::vector<short> boss_parts;
    for (int i = 0; i < boss.part_count_1; ++i) boss_parts.push_back(boss.part_list_1[static_cast<size_t>(i)]);
    for (int i = 0; i < boss.part_count_2; ++i) boss_parts.push_back(boss.part_list_2[static_cast<size_t>(i)]);
    ASSERT_EQ(boss_parts.size(), 19u);
    int score_before = run.score;
    damage_enemy(boss, boss.hp);
    EXPECT_EQ(run.score - score_before, 4160 * 3);
    run_stage_frame(false);
    EXPECT_EQ(boss.state, 4);
    EXPECT_EQ(stage_clear_state, 1);
    bool wreck_seen = false;
    int frames = 0;
    for (; frames < 900 && stage_clear_state < 2; ++frames) {
        run_stage_frame(false);
        if (boss.state == 4) {
            wreck_seen = true;
            EXPECT_EQ(boss.frame, 3);
        }
    }
    EXPECT_TRUE(wreck_seen);
    EXPECT_EQ(stage_clear_state, 2);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(boss.state, 0);
    for (short slot : boss_parts) EXPECT_EQ(enemy_part_table[slot].state, 0) << "parts live and die with the boss";
    // what the flash wiped stays only if it never dies: the stage's set
    // pieces, in state 3 with their pieces
    for (const EnemyPart& p : enemy_part_table) {
        if (p.state == 0) continue;
        ASSERT_NE(p.owner, nullptr);
        EXPECT_EQ(p.owner->kind, 27);
        EXPECT_EQ(p.owner->state, 3);
    }
    int victories = 0;
    for (const StageEvent& v : stage_events) victories += v.state != 0 && v.kind == 1;
    EXPECT_EQ(victories, 1);
}

TEST_F(AreaOneBoss, StageFourIsClearedByARobotThatKeepsFiring)
{
    ASSERT_TRUE(start_generated_stage(boss_stage, 2, 7));
    fade_alpha = 0;
    keep_robot_whole();
    const Enemy* boss = nullptr;
    bool boss_moved_home = false;
    int frame = 1;
    for (; frame <= 8000 && stage_clear_state < 2; ++frame) {
        scripted_input = 1;   // the hands below; enemies cannot hurt a scripted robot
        fight_boss(boss, frame);
        keep_robot_whole();
        run_stage_frame(frame % 16 == 0);
        if (!boss) boss = find_enemy(boss_kind);
        if (boss && boss->state == enemy_live && boss->x == 432) boss_moved_home = true;
    }
    EXPECT_NE(boss, nullptr) << "the director brought the boss";
    EXPECT_TRUE(boss_moved_home);
    EXPECT_EQ(stage_clear_state, 2) << "after " << frame << " frames";
}

struct SweepCase {
    short level;
    int shots;            // 20, or 12 at ULTRA
    int beat;             // a shot on every step divisible by 9 - difficulty, 3 at ULTRA
    int end_step;         // the beat after the last shot (count 21, or 13 at ULTRA) ends the burst
};

class AreaOneBossSweep : public AreaOneBoss, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(AreaOneBossSweep, FansItsShotsOutAndBackThenReversesTheSweep)
{
    const SweepCase c = GetParam();
    start_arena(c.level);
    Enemy& boss = bring_boss(152);
    for (int k = 0; k < 600 && boss.phase != -1; ++k) boss_frame_robot_down(boss);
    for (int k = 0; k < 600 && boss.phase != 0; ++k) boss_frame_robot_down(boss);
    ASSERT_EQ(boss.phase, 0);
    ASSERT_NE(part_at(boss, 1, 4), nullptr);
    EnemyPart& sweep = *part_at(boss, 1, 4);
    ASSERT_EQ(sweep.interval, 1);

    // the robot stands at the left of the arena, in front of the boss the
    // whole time; it is down, so only the burst started here fires
    std::vector<int> offsets, shot_steps;
    std::vector<double> speeds;
    int silent_beats = 0, last_step = 0;
    sweep.phase = 1;
    for (int k = 0; k < 600 && sweep.phase > 0; ++k) {
        last_step = sweep.phase;
        int counter_before = sweep.counter;
        int shots_before = live_bullets(0);
        boss_frame_robot_down(boss);
        if (live_bullets(0) > shots_before) {
            offsets.push_back(sweep.work_i[0]);
            shot_steps.push_back(sweep.phase);
            double newest = 0;
            for (const EnemyBullet& b : enemy_bullet_table)
                if (b.state != 0 && b.kind == 0 && b.frame_counter <= 1) newest = b.spawn_speed;
            speeds.push_back(newest);
        } else if (sweep.counter > counter_before) {
            ++silent_beats;
        }
    }
    EXPECT_EQ(silent_beats, 0) << "no beat passes without a shot";
    EXPECT_EQ(last_step + 1, c.end_step) << "the burst ended on the beat after its last shot";
    EXPECT_EQ(sweep.phase, 0);
    EXPECT_EQ(sweep.counter, 0);
    EXPECT_EQ(sweep.interval, -1) << "the next burst sweeps the other way";
    ASSERT_EQ(static_cast<int>(offsets.size()), c.shots);
    // the fan offset after each shot: 0, 48, 96, 48, 0, -48, -96, -48, 0 ...
    const int fan[8] = {48, 96, 48, 0, -48, -96, -48, 0};
    for (int i = 0; i < c.shots; ++i) {
        EXPECT_EQ(offsets[static_cast<size_t>(i)], fan[i % 8]) << "shot " << i + 1;
        EXPECT_NEAR(speeds[static_cast<size_t>(i)], 2.8 - 0.1 * (i + 1), 1e-9) << "shot " << i + 1;
        EXPECT_EQ(shot_steps[static_cast<size_t>(i)] % c.beat, 0);
        EXPECT_GE(shot_steps[static_cast<size_t>(i)], 49);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, AreaOneBossSweep,
                         // the first beats on steps 54, 49 and 51
                         ::testing::Values(SweepCase{0, 20, 9, 54 + 20 * 9}, SweepCase{2, 20, 7, 49 + 20 * 7},
                                           SweepCase{4, 12, 3, 51 + 12 * 3}),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             return "difficulty" + std::to_string(info.param.level);
                         });

// A whole fight with a live robot that never leaves the front of the guns:
// at the boss's right-hand home it stands far to its left (x 160), at the
// left-hand home far to its right (x 330), out of the cannon's reach. The
// cannon starts the sweep gun, and every burst still ends on the beat after
// its last shot, so the boss finds both weapons at rest and charges.
struct ChargeCase {
    short level;
    int fight_frames;    // the counter must exceed 512, 256 at ULTRA
    int sweep_shots;     // 20, 12 at ULTRA
    // the sweep's burst from the frame the cannon starts it (step 1) to the
    // frame of the beat after its last shot: beats on the steps from 49 on
    // divisible by 9 - difficulty (3 at ULTRA); EASY 54 + 20 x 9 = 234,
    // HARD 49 + 20 x 7 = 189, ULTRA 51 + 12 x 3 = 87; one frame per step
    int sweep_frames;
};

class AreaOneBossCharge : public AreaOneBoss, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(AreaOneBossCharge, ARobotThatNeverLeavesTheFrontSeesEveryBurstEndAndTheBossChargeBetweenThem)
{
    const ChargeCase c = GetParam();
    start_arena(c.level);
    Enemy& boss = bring_boss(152);
    for (int k = 0; k < 800 && !(boss.phase == 0 && boss_script_value == 0); ++k) boss_frame_robot_down(boss);
    ASSERT_EQ(boss.phase, 0);
    ASSERT_EQ(boss_script_state, 1);
    EnemyPart* sweep = part_at(boss, 1, 4);
    EnemyPart* cannon = part_at(boss, 2, 5);
    ASSERT_NE(sweep, nullptr);
    ASSERT_NE(cannon, nullptr);

    int charges = 0, sweeps_ended = 0, cannons_ended = 0;
    int sweep_start = -1, sweep_shots = 0, cannon_shots = 0;
    short sign_at_start = 0;
    for (int k = 0; k < 4000 && charges < 2; ++k) {
        player.destroyed_timer = 0;
        player.player_x = boss_script_state == 1 ? 160 : 330;
        // what the boss reads as it runs: its counter, and its guns before they move
        bool fighting = boss.phase == 0;
        int counter = boss.counter;
        bool weapons_idle = sweep->phase <= 0 && cannon->phase <= 0;
        short sweep_before = sweep->phase, cannon_before = cannon->phase;
        short sign_before = static_cast<short>(sweep->interval);
        int sweeps_before = live_bullets(0), cannons_before = live_bullets(11);
        boss_gauge_count = 0;
        update_enemy(boss, 1);   // not drawn: this run is long
        sweep_shots += live_bullets(0) - sweeps_before;
        cannon_shots += live_bullets(11) - cannons_before;

        if (fighting) {
            bool charged = boss.phase == 1;
            EXPECT_EQ(charged, counter > c.fight_frames && weapons_idle)
                << "frame " << k << ", counter " << counter << ", weapons idle " << weapons_idle;
            charges += charged;
        }
        if (sweep_before <= 0 && sweep->phase > 0) {
            sweep_start = k;
            sweep_shots = 0;
            sign_at_start = sign_before;
        }
        if (sweep_before > 0 && sweep->phase <= 0 && sweep_start >= 0) {
            ++sweeps_ended;
            EXPECT_EQ(k - sweep_start, c.sweep_frames) << "burst " << sweeps_ended;
            EXPECT_EQ(sweep_shots, c.sweep_shots) << "burst " << sweeps_ended;
            EXPECT_EQ(sweep->counter, 0);
            EXPECT_EQ(sweep->interval, -sign_at_start) << "the fan reverses after every burst";
        }
        if (cannon_before == 0 && cannon->phase > 0 && cannon->phase < 1000) cannon_shots = 0;
        if (cannon_before > 0 && cannon_before < 1000 && cannon->phase == 0) {
            ++cannons_ended;
            EXPECT_EQ(cannon_shots, 3) << "cannon burst " << cannons_ended;
        }
    }
    EXPECT_EQ(charges, 2) << "a charge from each home";
    EXPECT_GE(sweeps_ended, 2);
    EXPECT_GE(cannons_ended, 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, AreaOneBossCharge,
                         ::testing::Values(ChargeCase{0, 512, 20, 233}, ChargeCase{2, 512, 20, 188},
                                           ChargeCase{4, 256, 12, 86}),
                         [](const ::testing::TestParamInfo<ChargeCase>& info) {
                             return "difficulty" + std::to_string(info.param.level);
                         });

TEST_F(AreaOneBoss, TheCannonSwingsDownAtARobotTooCloseAndHurtsOnlyOnTheStroke)
{
    start_arena(2);
    Enemy& boss = bring_boss(152);
    for (int k = 0; k < 600 && !(boss.phase == 0 && boss_script_value == 0); ++k) boss_frame_robot_down(boss);
    ASSERT_EQ(boss.phase, 0);
    ASSERT_EQ(boss_script_value, 0);
    ASSERT_NE(part_at(boss, 2, 5), nullptr);
    EnemyPart& cannon = *part_at(boss, 2, 5);
    EnemyPart& mount = *part_at(boss, 2, 4);
    ASSERT_EQ(cannon.phase, 0);
    // the countdown ran on while the robot was down; restarted, it is far
    // from its interval, so no decision starts the sweep gun and holds the
    // swing back (that case has its own test)
    cannon.countdown = 0;

    // the robot a little in front of the cannon (the boss faces left)
    player.destroyed_timer = 0;
    player.player_x = cannon.x - 60;
    player.player_y = cannon.y;
    std::vector<short> phases;
    bool stroke_armed = false, followed = false;
    for (int k = 0; k < 200; ++k) {
        player.player_x = cannon.x - 60;
        player.player_y = cannon.y;
        boss_gauge_count = 0;
        update_enemy(boss, 0);
        phases.push_back(cannon.phase);
        if (cannon.phase == 1017) {
            stroke_armed = true;
            EXPECT_EQ(cannon.collision_class, 1);
            EXPECT_EQ(cannon.contact_damage, 56);
        } else {
            EXPECT_EQ(cannon.collision_class, 0) << "phase " << cannon.phase;
        }
        followed |= mount.interval == 1;
        if (phases.size() > 1 && cannon.phase == 0) break;
    }
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front(), 1000) << "the swing starts at once";
    EXPECT_TRUE(stroke_armed);
    EXPECT_TRUE(followed) << "the mount follows the cannon through the swing";
    // the wind-up takes the odd steps 1001 to 1017 two at a time, the
    // stroke's end 1018 to 1063 one at a time, then the cannon rests
    int wind_up = 0, after = 0;
    for (short p : phases) {
        wind_up += p >= 1001 && p < 1017;
        after += p >= 1018 && p <= 1063;
    }
    EXPECT_EQ(wind_up, 8);
    EXPECT_EQ(after, 46);
    EXPECT_EQ(phases.back(), 0);
}

// The cannon's decision may start the sweep gun; the swing needs the sweep
// gun at rest as it stands after that decision. A robot close in front of
// the cannon when its countdown has run out (it ran on while the robot was
// down, and the next turn is the sweep gun's) starts the sweep gun, not the
// swing; the swing waits for the frame the sweep's burst ends.
TEST_F(AreaOneBoss, TheCannonDoesNotSwingOnTheFrameItStartsTheSweepGun)
{
    start_arena(2);
    Enemy& boss = bring_boss(152);
    for (int k = 0; k < 600 && !(boss.phase == 0 && boss_script_value == 0); ++k) boss_frame_robot_down(boss);
    ASSERT_EQ(boss.phase, 0);
    EnemyPart& sweep = *part_at(boss, 1, 4);
    EnemyPart& cannon = *part_at(boss, 2, 5);
    ASSERT_EQ(sweep.phase, 0);
    ASSERT_EQ(cannon.phase, 0);
    ASSERT_EQ(cannon.work_i[0], 0) << "the sweep gun's turn";
    ASSERT_GE(cannon.countdown + 1, cannon.interval);

    auto frame = [&] {
        player.destroyed_timer = 0;
        player.player_x = cannon.x - 60;
        player.player_y = cannon.y;
        boss_gauge_count = 0;
        update_enemy(boss, 1);
    };
    frame();
    EXPECT_EQ(sweep.phase, 1) << "the decision started the sweep gun";
    EXPECT_EQ(cannon.work_i[0], 1);
    EXPECT_EQ(cannon.phase, 0) << "no swing on the frame the sweep starts";

    int sweep_end = -1, swing_start = -1;
    for (int k = 1; k < 400 && swing_start < 0; ++k) {
        short sweep_before = sweep.phase;
        frame();
        if (sweep_before > 0 && sweep.phase <= 0) sweep_end = k;
        if (cannon.phase == 1000) swing_start = k;
    }
    ASSERT_GE(sweep_end, 1);
    EXPECT_EQ(swing_start, sweep_end) << "the swing starts as soon as the sweep gun rests";
}

// A difficulty past ULTRA (a damaged save or replay) leaves a weapon's beat
// at 0 or below; the weapon then fires nothing and nothing divides by it.
// Beats: pods 3 x (9 - difficulty), sweep gun 9 - difficulty, cannon
// (12 - difficulty) x 6.
enum class Weapon { pods, sweep, cannon };

struct PastUltra {
    const char* name;
    short level;
    Weapon weapon;
    int beat;    // worked out from the formulas above
    int shots;   // missiles for the pods
};

const PastUltra past_ultra[] = {
    {"PodsAtNine", 9, Weapon::pods, 0, 0},
    {"SweepAtNine", 9, Weapon::sweep, 0, 0},
    {"CannonAtNine", 9, Weapon::cannon, 18, 3},   // still a beat: its burst of three
    {"PodsAtTwelve", 12, Weapon::pods, -9, 0},
    {"SweepAtTwelve", 12, Weapon::sweep, -3, 0},
    {"CannonAtTwelve", 12, Weapon::cannon, 0, 0},
};

class AreaOneBossPastUltra : public AreaOneBoss, public ::testing::WithParamInterface<PastUltra> {};

TEST_P(AreaOneBossPastUltra, ADifficultyPastUltraFromADamagedReplayNeverDividesByZero)
{
    const PastUltra c = GetParam();
    start_arena(2);
    Enemy& boss = bring_boss(152);
    boss_frame_robot_down(boss);
    difficulty = c.level;

    if (c.weapon == Weapon::pods) {
        int launched = 0;
        bool reached_the_beat = false;
        for (int k = 0; k < 1500; ++k) {
            int before = live_missiles();
            boss_frame_robot_down(boss);
            launched += live_missiles() > before;
            // open, waited out, and counting: the beat is worked out from here on
            const EnemyPart* pod = part_at(boss, 1, 7);
            reached_the_beat |= pod->frame == 7 && pod->interval == 8 && pod->countdown > 0;
        }
        difficulty = 2;
        EXPECT_EQ(boss.state, enemy_live);
        EXPECT_TRUE(reached_the_beat) << "the pods opened on the charge";
        EXPECT_EQ(launched, c.shots) << "pods without a beat launch nothing";
        return;
    }

    for (int k = 0; k < 600 && boss.phase != 0; ++k) boss_frame_robot_down(boss);
    ASSERT_EQ(boss.phase, 0);
    bool sweep = c.weapon == Weapon::sweep;
    EnemyPart* gun = part_at(boss, sweep ? 1 : 2, sweep ? 4 : 5);
    ASSERT_NE(gun, nullptr);
    int kind = sweep ? 0 : 11;
    // the robot, down, stands at the left in front of the gun: only the
    // burst started here runs, and it runs past many beats' worth of steps
    gun->phase = 1;
    gun->counter = 0;
    double rest_angle = gun->base_angle;
    int shots = 0;
    for (int k = 0; k < 300; ++k) {
        int before = live_bullets(kind);
        boss_frame_robot_down(boss);
        shots += live_bullets(kind) - before;
    }
    EXPECT_EQ(shots, c.shots);
    if (c.shots == 0) {
        // such a gun only turns, and leaving its front still ends the burst
        EXPECT_GT(gun->phase, 300);
        EXPECT_EQ(gun->counter, 0);
        EXPECT_NE(gun->base_angle, rest_angle) << "it turned toward the robot";
        player.player_x = gun->x + 64;
        boss_frame_robot_down(boss);
        EXPECT_EQ(gun->phase, 0);
    } else {
        EXPECT_EQ(gun->phase, 0) << "the burst ended after its shots";
    }
    difficulty = 2;
    EXPECT_EQ(boss.state, enemy_live);
}

INSTANTIATE_TEST_SUITE_P(Beats, AreaOneBossPastUltra, ::testing::ValuesIn(past_ultra),
                         [](const ::testing::TestParamInfo<PastUltra>& info) { return std::string(info.param.name); });

// A part pool with room for only five parts at the appearance: the first
// five of the table (list 1: the back limb's three pieces, the back gun
// mount, the sweep gun) are made, the sixth frees the record, and the rest
// of the appearance still runs; the driver counts the boss off at once,
// which clears the stage, and the next update removes the record with the
// parts it made.
TEST_F(AreaOneBoss, APartPoolWithNoRoomAtItsAppearanceClearsTheStageWithoutAFight)
{
    start_arena(2);
    const int free_slots[5] = {7, 100, 101, 2000, 4095};
    for (EnemyPart& p : enemy_part_table) p.state = 2;
    for (int s : free_slots) enemy_part_table[s].state = 0;
    Enemy& boss = bring_boss(152);
    boss_gauge_count = 0;
    update_enemy(boss, 0);

    EXPECT_EQ(boss.state, enemy_free);
    EXPECT_EQ(boss.counted_boss, 0) << "counted and at once counted off";
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
    int victories = 0;
    for (const StageEvent& v : stage_events) victories += v.state != 0 && v.kind == 1;
    EXPECT_EQ(victories, 1);
    // the appearance ran to its end
    EXPECT_EQ(boss.phase, 100);
    EXPECT_EQ(boss.x, 64 * 16 + 256);
    EXPECT_EQ(boss_script_state, 1);
    EXPECT_EQ(boss_script_value, 64);
    EXPECT_EQ(boss.part_count_1, 5);
    EXPECT_EQ(boss.part_count_2, 0);
    const int frames[5] = {0, 1, 2, 4, 7};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(::testing::Message() << "list 1 index " << i);
        EXPECT_EQ(boss.part_list_1[static_cast<size_t>(i)], free_slots[i]);
        const EnemyPart& p = enemy_part_table[free_slots[i]];
        EXPECT_EQ(p.owner, &boss);
        EXPECT_EQ(p.kind, 32);
        EXPECT_EQ(p.frame, frames[i]);
    }

    update_enemy(boss, 0);
    EXPECT_EQ(boss.kind, -1) << "the record is removed";
    for (int s : free_slots) EXPECT_EQ(enemy_part_table[s].state, 0) << "slot " << s;
    for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
}

// The body tilts toward the robot's target point by at most 2 a frame and
// never past 32 either side of level: facing left the aim is clamped to
// 480-512 and raised by 512 (992 to 1024, that is 0), facing right to 0-32.
TEST_F(AreaOneBoss, TheTiltFollowsTheRobotButNeverPassesThirtyTwo)
{
    start_arena(2);
    Enemy& boss = bring_boss(152);
    for (int k = 0; k < 600 && boss.phase != -1; ++k) boss_frame_robot_down(boss);
    for (int k = 0; k < 600 && boss.phase != 0; ++k) boss_frame_robot_down(boss);
    ASSERT_EQ(boss.phase, 0);
    ASSERT_EQ(boss.facing, 0);
    ASSERT_EQ(boss.angle, 0);

    auto step = [](short from, short to) {
        int d = std::abs(to - from) % 1024;
        return d > 512 ? 1024 - d : d;
    };
    auto off_level = [](short a) { return a > 512 ? 1024 - a : a; };
    struct Spot {
        double dx, dy;   // the robot from the boss
        short tilt;      // where the tilt settles
    };
    // far below: aim near 256, nearer 480 than 512; far above: aim near
    // 768, nearer 512 (1024, level); up and left: about 550, past 512;
    // down and left: about 384, nearer 480
    // then on its right, which turns the resting boss round: down and right
    // about 128, past 32; up and right about 1000, nearer 0
    const Spot spots[] = {{-40, 600, 992}, {-40, -600, 0}, {-300, 300, 992},
                          {-400, -100, 0}, {300, 300, 32},  {400, -100, 0}};
    for (const Spot& s : spots) {
        SCOPED_TRACE(::testing::Message() << "robot at " << s.dx << ", " << s.dy);
        int worst = 0, biggest_step = 0;
        for (int k = 0; k < 60; ++k) {
            player.player_x = boss.x + s.dx;
            player.player_y = boss.y + s.dy;
            short before = boss.angle;
            boss_frame_robot_down(boss);
            biggest_step = std::max(biggest_step, step(before, boss.angle));
            worst = std::max(worst, off_level(boss.angle));
        }
        EXPECT_LE(worst, 32);
        EXPECT_LE(biggest_step, 2);
        EXPECT_EQ(boss.angle, s.tilt);
        EXPECT_EQ(boss.facing, s.dx < 0 ? 0 : 255);
        EXPECT_EQ(boss.phase, 0);
    }
}


namespace {

// The cannon is placed on its mount, then drawn back by its recoil along
// its aim, and only then mirrored to the side the boss faces. A robot in
// front (far left) takes the cannon's first round; then it is behind the
// boss: the burst ends, and the boss, its weapons at rest, turns toward it
// 32 a frame. Each frame the cannon sits at its offset on its mount (-32
// along the mount's angle, mirrored while the mount faces other than 0; the
// boss's scale is 100 at depth 1, so 1:1), less its recoil (6 at the round,
// 0.5 less each frame after) times the cosine and sine of the aim it had
// when the frame began. On the frame the facing reaches 128 the aim left of
// straight down is mirrored to the right, and the pull-back still takes the
// aim from before the mirror: the cannon sits ~3.5 px right of its place,
// not left.
TEST_F(AreaOneBoss, TheCannonDrawsBackAlongItsAimBeforeItMirrorsAsTheBossTurns)
{
    start_arena(2);
    Enemy& boss = bring_boss(152);
    for (int k = 0; k < 800 && !(boss.phase == 0 && boss_script_value == 0); ++k) boss_frame_robot_down(boss);
    ASSERT_EQ(boss.phase, 0);
    ASSERT_EQ(boss.facing, 0);
    ASSERT_EQ(boss.scale, 100);
    ASSERT_EQ(boss.depth, 1);
    EnemyPart& cannon = *part_at(boss, 2, 5);
    const EnemyPart& mount = *part_at(boss, 2, 4);
    auto frame = [&](double robot_x) {
        player.destroyed_timer = 0;
        player.player_x = robot_x;
        boss_gauge_count = 0;
        update_enemy(boss, 1);
    };
    int rounds = 0;
    for (int k = 0; k < 600 && rounds == 0; ++k) {
        int before = live_cannon_rounds();
        frame(160);
        rounds = live_cannon_rounds() - before;
    }
    ASSERT_EQ(rounds, 1);
    ASSERT_DOUBLE_EQ(cannon.recoil, 5.5);
    bool mirrored = false;
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const double recoil = cannon.recoil, aim = cannon.base_angle;
        short facing_before = boss.facing;
        frame(boss.x + 200);
        EXPECT_DOUBLE_EQ(recoil, 6 - 0.5 * k);
        double along = mount.facing == 0 ? -32 : 32;
        int mount_angle = truncated_angle(mount.angle);
        int a = truncated_angle(aim);
        EXPECT_NEAR(cannon.x, rotated_offset_x(mount.x, along, 0, mount_angle) - recoil * cos_table[a], 1e-9);
        EXPECT_NEAR(cannon.y, rotated_offset_y(mount.y, along, 0, mount_angle) - recoil * sin_table[a], 1e-9);
        if (facing_before < 128 && boss.facing >= 128) {
            mirrored = true;
            EXPECT_GT(aim, 256) << "aimed left of straight down as the frame began";
            EXPECT_LT(cannon.base_angle, 256) << "mirrored to the right";
            EXPECT_GT(cannon.x, rotated_offset_x(mount.x, along, 0, mount_angle) + 3);
        }
    }
    EXPECT_TRUE(mirrored) << "the boss turned within the recoil's fade";
}

// The cannon's clock runs on through a swing, and the turn it comes to
// waits for the swing's end. A robot close in front when the fight starts
// sees the decision start the sweep gun (the countdown ran on while the
// robot was down) and the swing start as the sweep's burst ends; the wait
// after the sweep (scaled_interval(4, 2)) is short of the swing. The robot
// then keeps in front, out of the swing's reach: the swing runs through to
// its end (phase 1063, then 0) with no turn, and on the next frame the
// turn, the cannon's own, starts its burst (step 1, stepped to 2 in the
// same frame). Its first round comes on the first beat from step 49, step
// (12 - 2) x 6 = 60 on HARD: 58 frames later.
TEST_F(AreaOneBoss, ATurnThatComesDuringASwingWaitsForItsEnd)
{
    SwingStarted s{};
    ASSERT_NO_FATAL_FAILURE(start_swing(s));
    EnemyPart& sweep = *s.sweep;
    EnemyPart& cannon = *s.cannon;
    auto frame = [&](double robot_dx) { s.frame(robot_dx); };

    short last_swing_phase = cannon.phase;
    int swing_frames = 0;
    while (cannon.phase != 0 && swing_frames < 200) {
        frame(-200);
        ++swing_frames;
        ASSERT_EQ(sweep.phase, 0) << "a turn during the swing, frame " << swing_frames;
        if (cannon.phase != 0) {
            ASSERT_GE(cannon.phase, last_swing_phase) << "the swing cut short, frame " << swing_frames;
            last_swing_phase = cannon.phase;
        }
    }
    ASSERT_GT(swing_frames, cannon.interval) << "the countdown reached the wait during the swing";
    EXPECT_EQ(last_swing_phase, 1063);
    EXPECT_EQ(cannon.phase, 0);
    EXPECT_EQ(cannon.work_i[0], 1) << "no turn taken during the swing";

    frame(-200);
    EXPECT_EQ(cannon.phase, 2) << "the turn comes on the frame after the swing";
    EXPECT_EQ(cannon.work_i[0], 0);
    int first_round = 0;
    for (int k = 1; k <= 80 && first_round == 0; ++k) {
        int before = live_cannon_rounds();
        frame(-200);
        if (live_cannon_rounds() > before) first_round = k;
    }
    EXPECT_EQ(first_round, 58);
}

TEST_F(AreaOneBoss, ARobotBehindTheCannonHoldsItsClockDuringASwing)
{
    // the swing keeps back the turn only: a robot that steps behind the
    // cannon mid-swing holds the clock as it would at any other time
    SwingStarted s{};
    ASSERT_NO_FATAL_FAILURE(start_swing(s));
    EnemyPart& cannon = *s.cannon;
    s.frame(-60);
    ASSERT_GE(cannon.phase, 1000);
    struct Step {
        double robot_dx;
        int rise;   // what the countdown gains on the frame
    };
    const Step steps[] = {{200, 0}, {200, 0}, {200, 0}, {-60, 1}, {-60, 1}, {200, 0}, {-60, 1}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        int before = cannon.countdown;
        s.frame(steps[i].robot_dx);
        ASSERT_GE(cannon.phase, 1000) << "still swinging, step " << i;
        EXPECT_EQ(cannon.countdown - before, steps[i].rise) << "step " << i << ", robot at " << steps[i].robot_dx;
    }
}

}  // namespace
