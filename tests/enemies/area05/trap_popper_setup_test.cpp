// The area-5 floor trap and its popper (kind 26) as their set-up leaves
// them, field by field.
#include <gtest/gtest.h>

#include "support/enemy_body.h"
#include "area5_world.h"

namespace {

constexpr int trap_id = 64 + 26;
constexpr int popper_id = 154;   // kind 26 in the band of slots 480-799

// The last column comes from the spawn value v of the cell right of the
// trap's own: (v / 10) % 100.
TEST_F(Area5World, TrapSetsUpInvisibleWithAllColumnsArmed)
{
    struct Case {
        int v;
        int last_column;
    };
    const Case cases[] = {{0, 0}, {9, 0}, {10, 1}, {35, 3}, {1234, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        map_spawn_param[9][3] = static_cast<short>(c.v);
        Enemy& e = *spawn_enemy(trap_id, 0, 2 * 16 + 8, 9 * 16 + 8, 2, 9, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.awake, 1);
        EXPECT_EQ(e.leave_off_screen, 0);
        EXPECT_DOUBLE_EQ(e.rough_radius, 0);
        EXPECT_EQ(e.collision_class, 0);
        EXPECT_EQ(e.wipe_flag, 0);
        EXPECT_EQ(e.phase, 0);
        EXPECT_DOUBLE_EQ(e.margin_x, -1);
        EXPECT_DOUBLE_EQ(e.margin_y, -1);
        EXPECT_EQ(e.work_i0, 65535);
        EXPECT_EQ(e.spawn_value, c.last_column);
        remove_enemy(e);
    }
}

TEST_F(Area5World, PopperSetsUpHiddenInTheFloor)
{
    Enemy& e = *spawn_enemy(popper_id, 0, 216, 152, 13, 10, 1, 0, 0, 0, 0);
    e.work_d4 = 5;   // a record's leftovers the set-up must clear
    e.vy = 5;
    e.airborne = 1;
    e.work_d1 = 5;
    e.work_d2 = 5;
    e.work_i0 = 5;
    e.work_i1 = 5;
    e.spawn_value = 5;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    enemy_body::expect_body(e, {280, 16, -1, -1, 2, {{3, 0, -10}, {4, 0, -4}}, {8, 8, 8}, 0, 0, 56});
    EXPECT_EQ(e.score_value, 1280);   // 640 x (difficulty 1 + 1)
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_EQ(e.facing, 10);          // its cell row
    EXPECT_DOUBLE_EQ(e.vy, 0);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.work_i0, 0);
    EXPECT_EQ(e.work_i1, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, 152 + 3);
    EXPECT_DOUBLE_EQ(e.work_d1, 0);
    EXPECT_DOUBLE_EQ(e.work_d2, 0);
    EXPECT_EQ(e.frame, 1);
    EXPECT_DOUBLE_EQ(e.y, 152 + 19);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.part_count_2, 1);
}

}  // namespace
