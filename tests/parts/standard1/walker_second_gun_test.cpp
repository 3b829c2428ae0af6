// The first set's jet walkers of kinds 4 and 5 carry a second gun (frame 3;
// list 2 entry 6 on kind 4, entry 9 on kind 5): while it bursts, the main
// gun's timer stays at 0, so the main gun's wait starts after it.
#include <gtest/gtest.h>

#include <string>

#include "enemies/driver/enemy_update.h"
#include "support/standard_set_world.h"

namespace {

struct SecondGunCase {
    const char* name;
    int kind;
    short second_entry;
    bool second_busy;
    int countdown_after;   // from 10: held at 0 and stepped by the driver, or held by the gates where it was
};

const SecondGunCase second_gun_cases[] = {
    {"Kind4SecondBusy", 4, 6, true, 1},
    {"Kind4SecondIdle", 4, 6, false, 10},
    {"Kind5SecondBusy", 5, 9, true, 1},
    {"Kind5SecondIdle", 5, 9, false, 10},
};

class WalkerSecondGun : public StandardSetWorld, public ::testing::WithParamInterface<SecondGunCase> {};

TEST_P(WalkerSecondGun, HoldsTheMainGunsTimerWhileItBursts)
{
    const SecondGunCase& c = GetParam();
    player.destroyed_timer = 1;   // neither gun triggers by itself
    Enemy& e = live_enemy(player.player_x + 96, player.player_y, 100);
    e.facing = 0;
    int main_slot = spawn_enemy_part(0, c.kind, -4, -3, 0, &e, nullptr, 2);
    int second_slot = spawn_enemy_part(c.second_entry, c.kind, 6, 1, 0, &e, nullptr, 3);
    ASSERT_GE(main_slot, 0);
    ASSERT_GE(second_slot, 0);
    e.part_list_1[0] = static_cast<short>(main_slot);
    e.part_count_1 = 1;
    e.part_list_2[c.second_entry] = static_cast<short>(second_slot);
    e.part_count_2 = static_cast<short>(c.second_entry + 1);
    EnemyPart& main_gun = enemy_part_table[main_slot];
    EnemyPart& second = enemy_part_table[second_slot];
    update_enemy(e, 0);
    ASSERT_EQ(main_gun.state, 2);
    main_gun.countdown = 10;
    second.phase = c.second_busy ? 1 : 0;
    update_enemy(e, 0);
    EXPECT_EQ(main_gun.countdown, c.countdown_after);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerSecondGun, ::testing::ValuesIn(second_gun_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
