// The orb the area-6 release hatch (part kind 21, stage 21) lets out, field
// by field: spawn id 215 is kind 23 of the band 800-959, taken from the
// band's first slot (no slot offset); no map cell; the hatch's list index
// as its spawn flags (its frame); no flag byte and no value.
#include <gtest/gtest.h>

#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112)

class ReleaseOrbRecord : public AreaPartsTest {
protected:
    ReleaseOrbRecord() : AreaPartsTest(21) {}
};

TEST_F(ReleaseOrbRecord, OrbTakesTheBandsFirstSlotWithTheHatchsIndex)
{
    const short indexes[] = {0, 3};
    for (short index : indexes) {
        SetUp();
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& hatch = attach_part(owner, 1, index, 21, 0, 0, 20);
        int n = 0;
        while (live_in(enemy_table, [](const Enemy& e) { return e.kind == 23; }) == 0 && n < 200) {
            update_enemy_part(hatch, 0);
            ++n;
        }
        const Enemy& orb = enemy_table[800];
        SCOPED_TRACE(index);
        ASSERT_EQ(orb.kind, 23);
        EXPECT_NE(orb.state, 0);
        EXPECT_EQ(orb.slot, 800);
        EXPECT_EQ(orb.frame, index);
        EXPECT_EQ(orb.cell_column, -1);
        EXPECT_EQ(orb.cell_row, -1);
        EXPECT_EQ(orb.spawn_flag, 0);
        EXPECT_EQ(orb.spawn_value, 0);
        EXPECT_EQ(orb.parent, &owner);
        EXPECT_EQ(hatch.counter, 1);
    }
}

}  // namespace
