// A three-barrel mount (the area-2 twin 1's, list 2 place 6) places its
// upper and lower barrels (places 3 and 4, before it in the list) again on
// itself once it has moved, so that they do not lag a frame behind it; the
// middle barrel (place 5, after it) keeps to its own placing.
#include <gtest/gtest.h>

#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

using WalkerMountBarrels = Twins;

TEST_F(WalkerMountBarrels, TheMountPlacesItsUpperAndLowerBarrelsAgain)
{
    bring_director();
    Enemy& e = bring_twin(1, 100 * 16 + 128);
    ASSERT_TRUE(land_all({&e}));
    EnemyPart* mount = part(e, 2, 6);
    ASSERT_NE(mount, nullptr);
    double before[3];
    for (int i = 0; i < 3; ++i) before[i] = part(e, 2, 3 + i)->x;
    e.x += 10;
    player.destroyed_timer = 1;
    update_enemy_part(*mount, 0);
    player.destroyed_timer = 0;
    EXPECT_DOUBLE_EQ(part(e, 2, 3)->x, before[0] + 10) << "upper";
    EXPECT_DOUBLE_EQ(part(e, 2, 4)->x, before[1] + 10) << "lower";
    EXPECT_DOUBLE_EQ(part(e, 2, 5)->x, before[2]) << "middle";
}

}  // namespace
