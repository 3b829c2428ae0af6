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
        // no map cell; the hatch's facing as its row, the hatch's picture as
        // its first one, at angle 0, in the drones' band (slots 800-959)
        EXPECT_EQ(drone->cell_column, -1);
        EXPECT_EQ(drone->cell_row, r.facing);
        EXPECT_EQ(drone->frame, hatch.frame);
        EXPECT_EQ(drone->angle, 0);
        EXPECT_EQ(drone->kind, 32);
        EXPECT_GE(drone - enemy_table, 800);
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

// The launcher turns to 512 (body facing 0) or 0 by 8 a frame, its phase
// counting up from 1; from phase 16 on, once its angle is the target and
// its hatch rests (phase 0), it opens the hatch. Already on target it opens
// on its 15th frame (phase 16); 128 off it takes 16 frames to turn and the
// check, made before the frame's turn, sees the target on the 17th. A busy
// hatch is never opened again. The cap shows the launcher's drawn angle.
TEST_F(AreaFourMidboss, TheLauncherOpensItsHatchFromPhaseSixteenOnTarget)
{
    struct Row {
        short facing;
        double angle;
        short hatch_phase;
        int opens_on;   // frame, -1 never
    };
    const Row rows[] = {{0, 512, 0, 15}, {0, 384, 0, 17}, {255, 0, 0, 15}, {255, 128, 0, 17}, {0, 512, 2, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "facing " << r.facing << " angle " << r.angle);
        start_sky(2);
        Enemy& boss = bring_loadout(2, 0, true);
        EnemyPart& launcher = *part_at(boss, 2, 3);
        EnemyPart& hatch = *part_at(boss, 2, 4);
        EnemyPart& cap = *part_at(boss, 2, 5);
        boss.facing = r.facing;
        launcher.base_angle = r.angle;
        launcher.phase = 1;
        hatch.phase = r.hatch_phase;
        int opened = -1;
        for (int k = 1; k <= 24 && opened < 0; ++k) {
            update_enemy_part(launcher, 0);
            update_enemy_part(cap, 0);
            ASSERT_EQ(launcher.phase, 1 + k);
            EXPECT_EQ(cap.angle, launcher.angle) << k;
            if (hatch.phase != r.hatch_phase) opened = k;
        }
        EXPECT_EQ(opened, r.opens_on);
        EXPECT_EQ(hatch.phase, r.opens_on < 0 ? r.hatch_phase : 1);
        EXPECT_EQ(launcher.base_angle, r.facing == 0 ? 512 : 0);
        // facing left it is drawn turned round: 512 + 512 is 0 as well
        EXPECT_EQ(launcher.angle, 0);
    }
}

}  // namespace
