// A jet walker's main gun (frame 2 of the first set's kinds 0, 4 and 5)
// goes with its owner: set dying (state 3), it frees itself on its next
// update without an explosion of its own.
#include <gtest/gtest.h>

#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

class WalkerGunEnd : public OppositionTest {};

const int walker_kinds[] = {0, 4, 5};

TEST_F(WalkerGunEnd, DyingGunIsFreedOnItsNextUpdate)
{
    stage_id = 1;
    player.destroyed_timer = 1;
    for (int kind : walker_kinds) {
        Enemy& owner = live_enemy(320, 100, 100);
        int slot = spawn_enemy_part(0, kind, 0, 0, 0, &owner, nullptr, 2);
        ASSERT_GE(slot, 0);
        owner.part_list_1[0] = static_cast<short>(slot);
        owner.part_count_1 = 1;
        EnemyPart& gun = enemy_part_table[slot];
        update_enemy_part(gun, 0);
        ASSERT_EQ(gun.state, 2) << kind;
        gun.state = 3;
        update_enemy_part(gun, 0);
        EXPECT_EQ(gun.state, 0) << kind;
    }
}

}  // namespace
