// The area-2 mid-boss's barrel mount on the last frame of its aim (phase
// 32): the spread jumps to its goal at once, so the first pair of barrels
// fires on that frame even when the spread had not closed in yet.
#include <gtest/gtest.h>

#include "bosses/boss_part_members.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

using Area2MidbossMountStep = OppositionTest;

TEST_F(Area2MidbossMountStep, TheLastAimFrameSetsTheSpreadToItsGoalAndFires)
{
    const double spreads_before[] = {40, 128};
    for (double before : spreads_before) {
        SCOPED_TRACE(before);
        for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
        Enemy& o = live_enemy(300, 100, 5500);
        o.facing = 0;
        int mount_slot = spawn_enemy_part(5, 32, 0, -16, 0, &o, nullptr, 8);
        EnemyPart& mount = enemy_part_table[mount_slot];
        o.part_list_2[5] = static_cast<short>(mount_slot);
        int barrel_slots[2];
        for (short i = 3; i <= 4; ++i) {
            int s = spawn_enemy_part(i, 32, -7, i == 3 ? -5 : 5, 0, &o, &mount, 9);
            o.part_list_2[i] = static_cast<short>(s);
            enemy_part_table[s].state = 2;
            barrel_slots[i - 3] = s;
        }
        o.part_count_2 = 6;
        mount.state = 2;
        mount.phase = 32;
        mount.work_d[0] = before;
        mount.work_d[1] = 128;
        update_midboss_part_k32_area2(mount);
        EXPECT_EQ(mount.phase, 33);
        for (int s : barrel_slots) EXPECT_EQ(enemy_part_table[s].phase, 1) << "slot " << s;
        EXPECT_LT(mount.work_d[1], 128) << "the goal closes once the pair fires";
    }
}

}  // namespace
