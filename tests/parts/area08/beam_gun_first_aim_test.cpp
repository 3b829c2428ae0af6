// The beam gun's set-up gives its aim counter (second work int) 1. The
// extra-area gunship's gun (part kind 26, frame 4) has no timer of its own:
// when the ring hatch hands it the attack (phase 1) before its first
// update, its aim counts on from that 1 and ends when it passes 32, on the
// 32nd update; an aim begun later counts from 0 (the idle gun's value) and
// takes 33.
#include <gtest/gtest.h>

#include "core/world/player_state.h"
#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112)
constexpr short warning_phase = 240;

class BeamGunFirstAim : public AreaPartsTest {
protected:
    BeamGunFirstAim() : AreaPartsTest(29) {}
    // updates until the warning phase, at most 60
    static int updates_to_warning(EnemyPart& gun)
    {
        int n = 0;
        while (gun.phase != warning_phase && n < 60) {
            update_enemy_part(gun, 0);
            ++n;
        }
        return n;
    }
};

TEST_F(BeamGunFirstAim, AnAimHandedOverBeforeTheFirstUpdateStartsFromOne)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = attach_part(owner, 2, 4, 26, 4);
    gun.work_i[1] = 0;
    gun.phase = 1;
    EXPECT_EQ(updates_to_warning(gun), 32);
}

TEST_F(BeamGunFirstAim, ALaterAimStartsFromZero)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = attach_part(owner, 2, 4, 26, 4);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.work_i[1], 0);   // idle
    gun.phase = 1;
    EXPECT_EQ(updates_to_warning(gun), 33);
}

}  // namespace
