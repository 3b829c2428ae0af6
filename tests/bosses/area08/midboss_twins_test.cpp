// The extra area's mid-boss twins: the director dropping both beside the
// robot, what each carries, their jumps to the robot's side away from each
// other, and their wrecks' blasts. What they do as area 2's twins do: their
// landings, their two gauges and the stage clearing only when both are down,
// is in tests/bosses/common/walker_twins_fight_test.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/effect.h"
#include "platform/kit_sys.h"
#include "support/runtime_rand.h"
#include "tests/bosses/common/blast_watch.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

// The director waits, unseen, until the robot's own x reaches its x, then
// drops the twins 336 px either side of it at y 48 and counts both.
TEST_F(ExtraTwins, TheDirectorDropsBothTwinsWhenTheRobotReachesIt)
{
    Enemy& d = bring_director();
    EXPECT_EQ(d.state, enemy_live);
    EXPECT_EQ(d.collision_class, 0);
    EXPECT_EQ(d.wipe_flag, 0);
    EXPECT_EQ(boss_script_state, 0);
    EXPECT_EQ(boss_script_value, d.slot);
    run({&d}, 5);
    EXPECT_EQ(live_in(enemy_table, [](const Enemy& e) { return e.kind == 31; }), 0);

    player.player_x = d.x;
    run({&d}, 1);
    EXPECT_EQ(boss_script_state, 2);
    EXPECT_EQ(boss_count, 2);
    EXPECT_EQ(d.state, enemy_live) << "the director stays";
    struct Expected {
        int row;
        double x;
    } expected[2] = {{0, 488 - 336}, {1, 488 + 336}};
    int found = 0;
    for (int s = enemy_band_start[2]; s < enemy_band_end[2]; ++s) {
        const Enemy& e = enemy_table[s];
        if (e.kind != 31 || e.state == enemy_free) continue;
        ASSERT_LT(found, 2);
        EXPECT_EQ(e.cell_row, expected[found].row);
        EXPECT_EQ(e.cell_column, -1);
        EXPECT_DOUBLE_EQ(e.x, expected[found].x);
        EXPECT_DOUBLE_EQ(e.y, 48);
        ++found;
    }
    EXPECT_EQ(found, 2);
    run({&d}, 1);
    EXPECT_EQ(live_in(enemy_table, [](const Enemy& e) { return e.kind == 31; }), 2) << "it drops them once";
}

// Part kind K = 31 + 2r, picture base 3r, arm gun frame 4 + r.
struct PartRow {
    int list, index;
    int kind_from_k;     // added to K; -100: the kind given instead
    int kind;
    int frame;           // -2: not pinned (the jet flame shows only while it burns)
};

const PartRow part_rows[] = {
    {1, 0, 0, 0, 9},   {1, 1, 0, 0, 0},     {1, 3, 0, 0, 3},     {1, 2, 0, 0, 2},
    {1, 4, -100, 14, -2}, {1, 5, 1, 0, 8}, {1, 6, 0, 0, 10},    {1, 7, -100, 32, 7},   // the cover shows the hatch's frame
    {2, 0, 0, 0, 0},   {2, 2, 0, 0, 3},     {2, 1, 0, 0, 2},     {2, 4, -100, 34, 7},   // the hatch closes at once
};

class ExtraTwinParts : public ExtraTwins, public ::testing::WithParamInterface<int> {};

TEST_P(ExtraTwinParts, EachTwinCarriesItsLegsGunsLauncherHatchAndCover)
{
    int r = GetParam();
    bring_director();
    boss_script_state = 2;
    boss_count = 2;
    short hold = respawn_hold;
    Enemy& e = bring_twin(r, r == 0 ? left_twin_x : right_twin_x);
    int k = 31 + 2 * r;
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 10000);
    EXPECT_EQ(e.hp_max, 10000);
    EXPECT_EQ(e.score_value, 4000 * 2);    // difficulty 1
    const int circles[2][3] = {{30, 0, -18}, {23, 0, 39}};
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(e.hit_radius[c], circles[c][0]);
        EXPECT_EQ(e.hit_x[c], circles[c][1]);
        EXPECT_EQ(e.hit_y[c], circles[c][2]);
    }
    EXPECT_EQ(e.box_half_width, 32);
    EXPECT_EQ(e.box_top, 43);
    EXPECT_EQ(e.box_bottom, 62);
    EXPECT_DOUBLE_EQ(e.rough_radius, 64);
    EXPECT_DOUBLE_EQ(e.margin_x, -1);
    EXPECT_DOUBLE_EQ(e.margin_y, -1);
    EXPECT_DOUBLE_EQ(e.y, spawn_y - 54);
    EXPECT_EQ(e.counted_boss, 1);
    EXPECT_EQ(e.liquid_damage, 1);
    EXPECT_EQ(e.homing_circle, 0);
    EXPECT_EQ(e.draw_variant, 1);
    EXPECT_EQ(e.frame, 3 * r);
    EXPECT_EQ(e.phase, 1) << "arrives with a jump";
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(boss_count, 2) << "the director's count stays";
    EXPECT_EQ(respawn_hold, hold) << "the twins leave the respawn hold alone";

    run({&e}, 1);
    EXPECT_EQ(e.part_count_1, 8);
    EXPECT_EQ(e.part_count_2, 5);
    for (const PartRow& row : part_rows) {
        const EnemyPart* p = part(e, row.list, row.index);
        ASSERT_NE(p, nullptr) << row.list << "," << row.index;
        EXPECT_EQ(p->kind, row.kind_from_k == -100 ? row.kind : k + row.kind_from_k) << row.list << "," << row.index;
        if (row.frame != -2) {
            EXPECT_EQ(p->frame, row.frame) << row.list << "," << row.index;
        }
        if (row.list == 1) {
            EXPECT_EQ(p->brightness, 192) << row.index;
        }
    }
    EXPECT_EQ(arm_gun(e).kind, k);
    EXPECT_EQ(arm_gun(e).frame, 4 + r);
    EXPECT_EQ(holder(e).interval, r);
    EXPECT_EQ(holder(e).counter, r);
    EXPECT_EQ(holder(e).work_i[0], 4) << "the hatch's entry";
    EXPECT_EQ(holder(e).work_i[1], 3) << "the arm gun's entry";
    // the hatch cover, the arm gun and the hatch sit 21 px above the centre
    for (const auto& at : {std::pair<int, int>{1, 7}, {2, 3}, {2, 4}}) {
        const EnemyPart* p = part(e, at.first, at.second);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->offset_x, 0) << at.first << "," << at.second;
        EXPECT_EQ(p->offset_y, -21) << at.first << "," << at.second;
    }
    // the cover: running, rough radius 16, behind the body while it faces left
    const EnemyPart& cover = *part(e, 1, 7);
    EXPECT_EQ(cover.state, 2);
    EXPECT_DOUBLE_EQ(cover.rough_radius, 16);
    EXPECT_EQ(cover.behind_when_left, 1);
}

INSTANTIATE_TEST_SUITE_P(Twins, ExtraTwinParts, ::testing::Values(0, 1));

// After four weapon decisions a twin jumps to land 112 px from the robot on
// the side away from the other twin's landing target; left alone, it jumps
// over the robot to the far side from itself.
struct FlankCase {
    int r;
    double twin_x;
    short stage_state;    // 2 both fighting, 1 one left
    double other_x;
    double landing_x;     // column of robot -/+ 112, centred
};

const FlankCase flank_cases[] = {
    {0, 88, 2, 376, 120},     // other right of the robot: 112 left (column 7)
    {0, 88, 2, 100, 344},     // other left of it: 112 right (column 21)
    {1, 376, 2, 88, 344},     // the right twin, other left: 112 right
    {1, 376, 2, 300, 120},    // the right twin, other right: 112 left
    {0, 88, 1, 376, 344},     // alone, left of the robot: the far side
    {1, 376, 1, 88, 120},     // alone, right of it: the far side
};

class ExtraTwinFlank : public ExtraTwins, public ::testing::WithParamInterface<FlankCase> {};

TEST_P(ExtraTwinFlank, FourDecisionsMakeItJumpToTheRobotsSideAwayFromTheOtherTwin)
{
    const FlankCase& c = GetParam();
    Enemy& d = bring_director();
    boss_script_state = c.stage_state;
    Enemy& e = bring_twin(c.r, c.twin_x);
    ASSERT_TRUE(land_all({&e}));
    double& other = c.r == 0 ? d.work_d1 : d.work_d0;
    double& own = c.r == 0 ? d.work_d0 : d.work_d1;
    holder(e).lift = 3;
    other = c.other_x;
    run({&e}, 20);
    EXPECT_EQ(e.phase, 0) << "three decisions do not make it jump";
    holder(e).lift = 4;
    int frames = 0;
    for (; frames < 400 && e.phase == 0; ++frames) {
        other = c.other_x;
        run({&e}, 1);
    }
    ASSERT_EQ(e.phase, 1) << "no jump";
    EXPECT_EQ(holder(e).lift, 0);
    EXPECT_EQ(e.target_x, c.landing_x);
    EXPECT_DOUBLE_EQ(own, c.landing_x) << "a jumping twin publishes where it lands";
    ASSERT_TRUE(land_all({&e}));
    EXPECT_NEAR(e.x, c.landing_x, 32);
}

INSTANTIATE_TEST_SUITE_P(Sides, ExtraTwinFlank, ::testing::ValuesIn(flank_cases));

}  // namespace

namespace {

class ExtraTwinWreckBlast : public ExtraTwins, public ::testing::WithParamInterface<SeedRow> {};

// Shot down, a twin becomes a wreck in a large blast in layer 2 at its
// point; every 16th frame of its fall a medium blast without fragments or
// debris goes off in layer 2 within 16 px of it: the y offset drawn first,
// r % 33 - 16, then the x offset, r % 33 - 16.
TEST_P(ExtraTwinWreckBlast, BlastsLargeAsItIsShotDownAndMediumAsItFalls)
{
    std::vector<Enemy*> pair = bring_standing_pair();
    Enemy& e = *pair[0];
    std::memset(tile_collision, 0, sizeof tile_collision);
    for (Effect& f : effect_table) f.state = 0;
    damage_enemy(e, 10000);
    ASSERT_EQ(e.state, enemy_dying);
    {
        BlastWatch watch;
        update_midboss_k31_area8(e);
        ASSERT_EQ(e.state, boss_wreck_state);
        expect_one_blast(watch, 2, large_blast);
        expect_one_core_at(2, e.x, e.y);
    }
    for (Effect& f : effect_table) f.state = 0;
    e.state_timer = 48;
    e.vy = 0;
    const double x = e.x, y = e.y;
    BlastWatch watch;
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    update_midboss_k31_area8(e);
    ASSERT_EQ(e.state, boss_wreck_state);
    ASSERT_DOUBLE_EQ(e.y, y);
    double by = y + (r.next() % 33 - 16);
    double bx = x + (r.next() % 33 - 16);
    expect_one_blast(watch, 2, medium_plain_blast);
    expect_one_core_at(2, bx, by);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtraTwinWreckBlast, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
