// The second set's wall hatch (kind 12) falls asleep outside its margins
// (2 x rough radius: 48) only while it is shut (phase 0); a hatch that is
// opening or letting fry out stays awake wherever it is.
#include <gtest/gtest.h>

#include "enemies/enemy_members.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

TEST_F(SecondSetFlyerWorld, WallHatchSleepsOutsideItsMarginsOnlyWhileShut)
{
    struct Row {
        short phase;
        double x;   // 448 + 48 = 496 is the last x inside the right margin
        short awake_then;
    } const rows[] = {{0, 600, 0}, {0, 400, 1}, {1, 600, 1}, {2, 600, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.phase << " " << r.x);
        Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                                hatch_row, 0, 0, 0, 0, 0);
        update_enemy_k12_std2(e);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_DOUBLE_EQ(e.margin_x, 48);
        e.x = r.x;
        e.awake = 1;
        e.phase = r.phase;
        update_enemy_k12_std2(e);
        EXPECT_EQ(e.awake, r.awake_then);
        EXPECT_EQ(e.state, enemy_live);
        remove_enemy(e);
    }
}

}  // namespace
