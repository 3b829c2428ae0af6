// The area-1 boss's parts exactly as its appearance makes them, before any
// part has run: list, place, kind, first frame, parent, offset and start
// angle of each of the nineteen, and the back list's dimmer brightness.
#include <gtest/gtest.h>

#include "bosses/boss_members.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "support/opposition_fixture.h"

namespace {

using AreaOneBossMakeParts = OppositionTest;

struct MadePart {
    int list, index, kind, frame;
    int parent;   // place in the same list, -1 on the body
    double ox, oy, angle;
};

// the boss's part table, in creation order
const MadePart made_parts[] = {
    {1, 0, 32, 0, -1, -11, 38, 128},   {1, 1, 32, 1, 0, 0, 31, 960},      {1, 2, 32, 2, 1, 0, 91, 960},
    {1, 3, 32, 4, -1, -9, -8, 0},      {1, 4, 32, 7, 3, -32, 0, 0},       {1, 5, 32, 8, -1, -16, 37, 0},
    {1, 6, 32, 9, -1, 9, -9, 192},     {1, 7, 31, 0, 6, 20, -4, 192},     {1, 8, 31, 0, 6, 34, -4, 192},
    {1, 9, 31, 0, 6, 48, -4, 192},     {1, 10, 32, 11, 4, 0, 0, 0},       {2, 0, 32, 0, -1, -11, 38, 128},
    {2, 1, 32, 1, 0, 0, 31, 960},      {2, 2, 32, 2, 1, 0, 91, 960},      {2, 3, 14, -10080, 1, 0, 54, 0},
    {2, 4, 32, 4, -1, -9, -8, 0},      {2, 5, 32, 5, 4, -32, 0, 0},       {2, 6, 32, 14, -1, -79, -6, 0},
    {2, 7, 32, 10, 5, 0, 0, 0},
};

const EnemyPart* listed(const Enemy& boss, int list, int index)
{
    short slot = list == 1 ? boss.part_list_1[static_cast<size_t>(index)] : boss.part_list_2[static_cast<size_t>(index)];
    return slot < 0 ? nullptr : &enemy_part_table[slot];
}

TEST_F(AreaOneBossMakeParts, EachPartStartsAtItsTableOffsetAngleFrameAndParent)
{
    map_width = 64;
    Enemy* boss = spawn_enemy(96, 0, 30 * 16 + 8, 152, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    update_boss_k32_area1(*boss);   // the appearance alone; no part has run yet
    ASSERT_EQ(boss->state, enemy_live);
    EXPECT_EQ(boss->part_count_1, 11);
    EXPECT_EQ(boss->part_count_2, 8);

    int made = 0;
    for (const EnemyPart& p : enemy_part_table) made += p.state != 0 && p.owner == boss;
    EXPECT_EQ(made, 19);

    for (const MadePart& m : made_parts) {
        SCOPED_TRACE(::testing::Message() << "list " << m.list << " index " << m.index);
        const EnemyPart* p = listed(*boss, m.list, m.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->state, 1);
        EXPECT_EQ(p->owner, boss);
        EXPECT_EQ(p->list_index, m.index);
        EXPECT_EQ(p->kind, m.kind);
        EXPECT_EQ(p->frame, m.frame);
        EXPECT_EQ(p->parent_part, m.parent < 0 ? nullptr : listed(*boss, m.list, m.parent));
        EXPECT_DOUBLE_EQ(p->offset_x, m.ox);
        EXPECT_DOUBLE_EQ(p->offset_y, m.oy);
        EXPECT_DOUBLE_EQ(p->angle, m.angle);
        EXPECT_DOUBLE_EQ(p->base_angle, m.angle);
        // the back list is drawn dimmed behind the body, the front list as made
        EXPECT_EQ(p->brightness, m.list == 1 ? 192 : 255);
    }
}

// The appearance, on the record the director's spawn left and the stage
// words as the stage start left them: rough radius 192, 10890 hit points,
// circles 22 at (0, 0) and 18 at (-23, 13), a box of 24 each way, heading
// left (direction -1, facing and facing target 0, heading 512) at full
// charge speed 6.4 from 256 px past the map's right end, in the air, drawn
// in its second variant; the charge toward the right home (position 1) with
// the entry countdown at 64; bob, bob angle and the saved home all 0;
// counter 0 in the charge (phase 100).
TEST_F(AreaOneBossMakeParts, TheAppearanceSetsItsValues)
{
    map_width = 64;
    Enemy* found = spawn_enemy(96, 0, 30 * 16 + 8, 152, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& e = *found;
    update_boss_k32_area1(e);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.rough_radius, 192);
    EXPECT_EQ(e.hp, 10890);
    EXPECT_EQ(e.hp_max, 10890);
    const short circles[2][3] = {{22, 0, 0}, {18, -23, 13}};
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(e.hit_radius[c], circles[c][0]);
        EXPECT_EQ(e.hit_x[c], circles[c][1]);
        EXPECT_EQ(e.hit_y[c], circles[c][2]);
    }
    EXPECT_EQ(e.box_half_width, 24);
    EXPECT_EQ(e.box_top, 24);
    EXPECT_EQ(e.box_bottom, 24);
    EXPECT_EQ(e.direction, -1);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.facing_target, 0);
    EXPECT_EQ(e.draw_variant, 1);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.counter, 0);
    EXPECT_EQ(e.phase, 100);
    EXPECT_DOUBLE_EQ(e.work_d0, 0);
    EXPECT_DOUBLE_EQ(e.work_d1, 0);
    EXPECT_DOUBLE_EQ(e.work_d2, 0);
    EXPECT_DOUBLE_EQ(e.work_d4, 6.4);
    EXPECT_DOUBLE_EQ(e.heading, 512);
    EXPECT_DOUBLE_EQ(e.x, 64 * 16 + 256);
    EXPECT_EQ(boss_script_state, 1);
    EXPECT_EQ(boss_script_value, 64);
    EXPECT_DOUBLE_EQ(boss_k32_area1_work, 0);
}

}  // namespace
