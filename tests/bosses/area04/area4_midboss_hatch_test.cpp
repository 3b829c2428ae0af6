// The area-4 mid-boss's hatch lets its drone out on the side it faces:
// at (x - 13, y) while facing 0, (x + 13, y) otherwise, carrying the
// hatch's hit points, on the frame its phase reaches scaled_interval(4, 2) + 8.
#include <gtest/gtest.h>

#include "core/stage/balance_scaling.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area04/area4_midboss_fixture.h"

namespace {

TEST_F(AreaFourMidboss, TheHatchReleasesItsDroneOnTheSideItFaces)
{
    struct Row {
        short facing;
        int before;   // frames before the release frame
        bool released;
        double side;
    };
    const Row rows[] = {{0, 2, false, 0}, {0, 1, true, -13}, {1, 1, true, 13}, {1, 2, false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "facing " << r.facing << " " << r.before << " before");
        start_sky(2);
        // the wait scales with the stage's balance: read once the stage runs
        const int phase = scaled_interval(4, 2) + 8 - r.before;
        Enemy& boss = bring_loadout(2, 0, true);
        EnemyPart& hatch = *part_at(boss, 2, 4);
        ASSERT_EQ(find_enemy(32), nullptr);
        boss.facing = r.facing;
        hatch.phase = static_cast<short>(phase);
        hatch.hp = 77;
        update_enemy_part(hatch, 0);
        EXPECT_EQ(hatch.facing, r.facing);
        Enemy* drone = find_enemy(32);
        if (!r.released) {
            EXPECT_EQ(drone, nullptr);
            EXPECT_EQ(hatch.phase, phase + 1);
            EXPECT_EQ(hatch.state, 2);
            continue;
        }
        ASSERT_NE(drone, nullptr);
        EXPECT_EQ(drone->x, hatch.x + r.side);
        EXPECT_EQ(drone->y, hatch.y);
        EXPECT_EQ(drone->spawn_value, 77);
        EXPECT_EQ(hatch.phase, 0);
        EXPECT_EQ(hatch.state, 4);
        EXPECT_EQ(part_at(boss, 2, 3)->phase, 100);
    }
}

// The loadout holder rides the body (placed on it every frame) and goes at
// once when destroyed; a hatch rearming (state 4) comes back live only while
// its body is live, and is freed with a dying body.
TEST_F(AreaFourMidboss, TheHolderRidesTheBodyAndAHatchLeavesWithIt)
{
    start_sky(2);
    Enemy& boss = bring_loadout(2, 0, true);
    EnemyPart& holder = *part_at(boss, 1, 0);
    ASSERT_EQ(holder.frame, 9);
    struct Row {
        short state, state_after;
    };
    const Row holder_rows[] = {{1, 2}, {2, 2}, {3, 0}, {4, 0}};
    for (const Row& r : holder_rows) {
        SCOPED_TRACE(r.state);
        holder.state = r.state;
        holder.x = holder.y = -5000;
        boss.x += 3;
        update_enemy_part(holder, 0);
        EXPECT_EQ(holder.state, r.state_after);
        if (r.state_after != 0) {
            EXPECT_EQ(holder.x, boss.x);
            EXPECT_EQ(holder.y, boss.y);
        }
    }
    EnemyPart& hatch = *part_at(boss, 2, 4);
    struct BodyRow {
        short body_state, hatch_state_after;
    };
    const BodyRow body_rows[] = {{enemy_live, 2}, {enemy_dying, 0}, {4, 0}};
    for (const BodyRow& r : body_rows) {
        SCOPED_TRACE(r.body_state);
        boss.state = r.body_state;
        hatch.state = 4;
        hatch.hp = 1;
        hatch.offset_x = -40;
        update_enemy_part(hatch, 0);
        EXPECT_EQ(hatch.state, r.hatch_state_after);
        EXPECT_EQ(hatch.hp, 280);
        EXPECT_EQ(hatch.offset_x, -16);
    }
    boss.state = enemy_live;
}

}  // namespace
