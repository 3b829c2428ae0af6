// Every one of the area-3 boss's 22 parts as the boss makes it: kind,
// picture, which part it hangs from, its offset and its base angle. Only the face plate and the guns
// and covers of each pod hang from another part; the hull, the nine neck
// segments, the head and the two pods hang from the body alone.
#include <gtest/gtest.h>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "support/empty_map.h"
#include "support/stage_run.h"

namespace {

class AreaThreeBossRows : public StageRun {};

EnemyPart* row_part(const Enemy& boss, int list, int index)
{
    short slot = list == 1 ? boss.part_list_1[static_cast<size_t>(index)] : boss.part_list_2[static_cast<size_t>(index)];
    return slot < 0 ? nullptr : &enemy_part_table[slot];
}

TEST_F(AreaThreeBossRows, EveryPartHasItsKindPictureParentAndPlace)
{
    ASSERT_TRUE(start_stage(12, 1, 7, {0}, 3));
    empty_the_map();
    Enemy* boss = spawn_enemy(96, 0, player_target_x(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    boss_gauge_count = 0;
    update_enemy(*boss, 0);
    struct Row {
        int list, index, kind, frame;
        int parent_list, parent_index;   // -1: hangs from the body alone
        bool placed;                     // false: the head, which moves at once
        double ox, oy;
        double angle;
    };
    // after the first frame: the pods have taken their first circling
    // offsets, (-112 - 16, 8) and (112 + 16, 8)
    const Row rows[] = {
        {1, 0, 32, 3, -1, -1, true, 0, 16, 0},  // hull
        {1, 1, 31, 1, -1, -1, true, 0, 96, 0}, {1, 2, 31, 1, -1, -1, true, 0, 96, 0},
        {1, 3, 31, 1, -1, -1, true, 0, 96, 0}, {1, 4, 31, 1, -1, -1, true, 0, 96, 0},
        {1, 5, 31, 1, -1, -1, true, 0, 96, 0}, {1, 6, 31, 1, -1, -1, true, 0, 96, 0},
        {1, 7, 31, 1, -1, -1, true, 0, 96, 0}, {1, 8, 31, 1, -1, -1, true, 0, 96, 0},
        {1, 9, 31, 1, -1, -1, true, 0, 96, 0},
        {1, 10, 31, 0, -1, -1, false, 0, 0, 0},  // head
        {1, 11, 31, 2, 1, 10, true, 0, 0, 0},    // face plate on the head
        {2, 0, 32, 4, -1, -1, true, -128, 8, 0},  // left pod
        {2, 1, 32, 0, 2, 0, true, -2, -12, 736},  {2, 2, 32, 0, 2, 0, true, -42, 6, 640},
        {2, 3, 32, 0, 2, 0, true, -75, 36, 544},  {2, 4, 32, 1, 2, 0, true, 0, 0, 0},
        {2, 5, 32, 5, -1, -1, true, 128, 8, 0},   // right pod
        {2, 6, 32, 0, 2, 5, true, 2, -12, 800},   {2, 7, 32, 0, 2, 5, true, 42, 6, 896},
        {2, 8, 32, 0, 2, 5, true, 75, 36, 992},   {2, 9, 32, 2, 2, 5, true, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "list " << r.list << " index " << r.index);
        EnemyPart* p = row_part(*boss, r.list, r.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, r.kind);
        EXPECT_EQ(p->frame, r.frame);
        EXPECT_EQ(p->owner, boss);
        EnemyPart* parent = r.parent_list < 0 ? nullptr : row_part(*boss, r.parent_list, r.parent_index);
        EXPECT_EQ(p->parent_part, parent);
        if (r.placed) {
            EXPECT_NEAR(p->offset_x, r.ox, 1e-9);
            EXPECT_NEAR(p->offset_y, r.oy, 1e-9);
            EXPECT_EQ(p->base_angle, r.angle);
        }
    }
}

}  // namespace
