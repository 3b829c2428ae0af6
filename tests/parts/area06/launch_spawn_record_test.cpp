// What the launch hatches put into the world, field by field: the riser's
// hatch spawns enemy id 91 with no map cell, no flags, no band offset and no
// value; the rising body's hatch spawns heavy projectiles of kind 4 with
// parameter 0 and no gravity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112)

class LaunchSpawnRecord : public AreaPartsTest {
protected:
    // A hatch of the kind on a fresh owner, open (frame 7) and one phase
    // before its next launch beat, countdown held.
    static EnemyPart& open_hatch(int kind, short phase_before)
    {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& hatch = attach_part(owner, 1, 0, kind, 0);
        update_enemy_part(hatch, 0);
        hatch.frame = 7;
        hatch.phase = phase_before;
        hatch.countdown = 0;
        return hatch;
    }
};

// The drone leaves from the hatch's x, 16 above it; spawn id 91 is kind 27
// of the band 160-479, and with band offset 0 and no flags each drone takes
// the band's lowest free slot and starts on picture 0. The riser's launch
// step at NORMAL is scaled_interval(6, 2) = 8: from phase 23 the next
// launches come on the phases 24, 32, ...
TEST_F(LaunchSpawnRecord, DronesTakeTheBandsLowestSlotsWithNoFlagsCellOrValue)
{
    stage_id = 21;
    EnemyPart& hatch = open_hatch(26, 23);
    const double hatch_x = owner_x, hatch_y = owner_y;
    std::vector<short> slots;
    for (int n = 0; n < 8 * 10 && hatch.counter < 10; ++n) {
        int before = live_in(enemy_table, [](const Enemy& e) { return e.kind == 27; });
        update_enemy_part(hatch, 0);
        if (live_in(enemy_table, [](const Enemy& e) { return e.kind == 27; }) > before) slots.push_back(0);
    }
    ASSERT_EQ(slots.size(), 10u);
    int found = 0;
    for (int s = 160; s < 170; ++s) {
        const Enemy& e = enemy_table[s];
        SCOPED_TRACE(s);
        EXPECT_NE(e.state, 0);
        EXPECT_EQ(e.kind, 27);
        EXPECT_EQ(e.slot, s);
        EXPECT_EQ(e.frame, 0);             // no spawn flags
        EXPECT_DOUBLE_EQ(e.x, hatch_x);
        EXPECT_DOUBLE_EQ(e.y, hatch_y - 16);
        EXPECT_EQ(e.cell_column, -1);
        EXPECT_EQ(e.cell_row, -1);
        EXPECT_EQ(e.spawn_flag, 0);
        EXPECT_EQ(e.spawn_value, 0);
        EXPECT_EQ(e.heading, e.angle);
        ++found;
    }
    EXPECT_EQ(found, 10);
    // nothing else of kind 27 in the world
    EXPECT_EQ(live_in(enemy_table, [](const Enemy& e) { return e.kind == 27; }), 10);
    // nothing spawned outside the band
    EXPECT_EQ(live_in(enemy_table, [](const Enemy& e) { return e.slot >= 480; }), 0);
}

// The rising body's hatch (NORMAL step scaled_interval(4, 2) = 5) sends
// heavy projectiles of kind 4 from 36 above it, parameter 0, no gravity.
TEST_F(LaunchSpawnRecord, MissilesAreHeavyKindFourFromThirtySixAbove)
{
    stage_id = 29;
    EnemyPart& hatch = open_hatch(25, 19);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.counter, 1);
    int found = 0;
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        ++found;
        EXPECT_EQ(h.kind, 4);
        EXPECT_EQ(h.param, 0);
        EXPECT_DOUBLE_EQ(h.x, owner_x);
        EXPECT_DOUBLE_EQ(h.y, owner_y - 36);
        EXPECT_DOUBLE_EQ(h.spawn_value, 0);
    }
    EXPECT_EQ(found, 1);
}

}  // namespace
