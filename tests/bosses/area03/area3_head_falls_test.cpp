// The area-3 boss's head shot down, on stage 12's generated map: below
// ULTRA it goes off in a huge blast (second set, no debris) in layer 2 and
// the body goes down; at ULTRA a medium blast (second set, no debris) in
// layer 2, and the core comes out where the head was, pointing as it did,
// as a fresh record (first free slot of its band from 480, no picture
// flags, no map cell, no spawn flag) carrying the head's hit points.
#include <gtest/gtest.h>

#include <string>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "support/empty_map.h"
#include "support/stage_run.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

constexpr BlastShape huge_std2_plain_blast = {"huge (second set), no debris", 6 + 4 + 4 + 1, 10, 0};

struct HeadFallCase {
    const char* name;
    short level;
    int hp_before, damage;
    const BlastShape* shape;
    bool core;
};

const HeadFallCase fall_cases[] = {
    {"NormalShotDown", 1, 100, 100, &huge_std2_plain_blast, false},
    {"UltraAtTheReleaseLine", 4, 6650, 50, &medium_std2_plain_blast, true},
};

class AreaThreeHeadFalls : public StageRun, public ::testing::WithParamInterface<HeadFallCase> {};

TEST_P(AreaThreeHeadFalls, GoesOffAndHandsOver)
{
    const HeadFallCase& c = GetParam();
    ASSERT_TRUE(start_stage(12, c.level, 7, {0}, 3));
    empty_the_map();
    Enemy* boss = spawn_enemy(96, 0, player_target_x(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    boss_gauge_count = 0;
    update_enemy(*boss, 0);
    EnemyPart* head = &enemy_part_table[boss->part_list_1[10]];
    head->hp = c.hp_before;
    head->damage_mode = 1;
    damage_enemy_part(*head, c.damage);
    int core_slot = -1;
    for (int i = 480; i < 800 && core_slot < 0; ++i)
        if (enemy_table[i].state == enemy_free && enemy_table[i].kind < 0) core_slot = i;
    BlastWatch watch;
    boss_gauge_count = 0;
    update_enemy(*boss, 0);
    EXPECT_EQ(head->state, 0);
    EXPECT_EQ(boss->state, enemy_dying);
    expect_one_blast(watch, 2, *c.shape);
    Enemy* core = find_enemy(34);
    if (!c.core) {
        EXPECT_EQ(core, nullptr);
        return;
    }
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->slot, core_slot);
    EXPECT_EQ(core->state, enemy_spawned);
    EXPECT_EQ(core->x, head->x);
    EXPECT_EQ(core->y, head->y);
    EXPECT_EQ(core->angle, static_cast<short>(head->angle));
    EXPECT_EQ(core->frame, 0);
    EXPECT_EQ(core->cell_column, -1);
    EXPECT_EQ(core->cell_row, -1);
    EXPECT_EQ(core->spawn_flag, 0);
    EXPECT_EQ(core->spawn_value, c.hp_before - c.damage);
}

INSTANTIATE_TEST_SUITE_P(Levels, AreaThreeHeadFalls, ::testing::ValuesIn(fall_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
