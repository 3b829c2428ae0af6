// The heavy walker's three arms (part kind 11, first set): the main arm
// alone keeps the fire timer, and it starts its pause before the next
// trigger only once the burst it handed to arm A (the launcher, list 1
// entry 3) or arm B (the gun, list 1 entry 4) has ended.
#include <gtest/gtest.h>

#include <string>

#include "enemies/driver/enemy_update.h"
#include "support/standard_set_world.h"

namespace {

struct ArmCase {
    const char* name;
    int busy_entry;        // list-1 entry of the arm in its burst; -1 none
    bool timer_held;       // the main arm's countdown set back to 0
};

const ArmCase arm_cases[] = {
    {"LauncherBursting", 3, true},
    {"GunBursting", 4, true},
    {"BothIdle", -1, false},
};

class HeavyWalkerArms : public StandardSetWorld, public ::testing::WithParamInterface<ArmCase> {
protected:
    static EnemyPart& attach(Enemy& owner, int list, short entry, int kind, int frame, double angle)
    {
        int slot = spawn_enemy_part(entry, kind, 0, -16, angle, &owner, nullptr, frame);
        EXPECT_GE(slot, 0);
        if (list == 1) {
            owner.part_list_1[entry] = static_cast<short>(slot);
            if (owner.part_count_1 < entry + 1) owner.part_count_1 = static_cast<short>(entry + 1);
        } else {
            owner.part_list_2[entry] = static_cast<short>(slot);
            if (owner.part_count_2 < entry + 1) owner.part_count_2 = static_cast<short>(entry + 1);
        }
        return enemy_part_table[slot];
    }
};

TEST_P(HeavyWalkerArms, TheMainArmsPauseWaitsForTheHandedBurstToEnd)
{
    const ArmCase& c = GetParam();
    player.destroyed_timer = 1;  // the main arm never triggers: its timer only counts or holds
    Enemy& e = live_enemy(player.player_x + 96, player.player_y, 100);
    e.facing = 0;
    EnemyPart& launcher = attach(e, 1, 3, 11, 6, 0);
    EnemyPart& gun = attach(e, 1, 4, 11, 5, 0);
    attach(e, 1, 5, 14, 90, 256);  // the jump flame after the arms in list 1
    EnemyPart& main_arm = attach(e, 2, 3, 11, 4, 0);
    update_enemy(e, 0);
    ASSERT_EQ(main_arm.state, 2);
    main_arm.countdown = 10;
    launcher.phase = c.busy_entry == 3 ? 1 : 0;
    gun.phase = c.busy_entry == 4 ? 1 : 0;
    update_enemy(e, 0);
    // held: set to 0, then the driver's step of 1; idle: the gates hold it where it was
    EXPECT_EQ(main_arm.countdown, c.timer_held ? 1 : 10);
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyWalkerArms, ::testing::ValuesIn(arm_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
