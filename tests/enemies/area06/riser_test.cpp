// Area 6's riser (kind 26): it comes up out of the liquid to its placed
// height, holds still during the stage's first 96 frames, and comes back
// after its death.
#include <gtest/gtest.h>

#include <cmath>

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "area6_world.h"

namespace {

constexpr int riser_id = 154;   // kind 26 in the band of slots 480-799
constexpr int riser_column = 12, riser_row = 5;
constexpr double riser_x = riser_column * 16 + 8, placed_y = riser_row * 16 + 8;

Enemy& spawn_riser()
{
    return *spawn_enemy(riser_id, 0, riser_x, placed_y, riser_column, riser_row, 0, 0, 0, 0, 0);
}

// Score max(2, 31 x 4) x 2 x 10 = 2480; it starts 192 below the map with a
// rising effect there; two more beside it on timer 24; on timer 32 it moves
// to 48 below the surface at 180, that is y 228.
TEST_F(Area6World, RiserComesUpFromBelowTheLiquid)
{
    still_surface(180);
    Enemy& e = spawn_riser();
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 999);
    EXPECT_EQ(e.score_value, 2480);
    EXPECT_EQ(e.hit_radius[0], 20);
    EXPECT_EQ(e.hit_x[0], -10);
    EXPECT_EQ(e.hit_x[1], 10);
    EXPECT_EQ(e.hit_y[1], -5);
    double deep = map_height * 16.0 + 192;
    EXPECT_DOUBLE_EQ(e.y, deep);
    EXPECT_DOUBLE_EQ(e.work_d2, placed_y);
    EXPECT_EQ(e.phase, -2);
    ASSERT_EQ(e.part_count_2, 1);
    EXPECT_EQ(part(e, 2, 0).kind, 26);
    EXPECT_DOUBLE_EQ(part(e, 2, 0).base_angle, 0);  // the hatch stands upright
    EXPECT_EQ(effects_at(29, riser_x, deep), 1);
    run_frames(e, 24);
    EXPECT_EQ(effects_at(29, riser_x - 12, deep), 1);
    EXPECT_EQ(effects_at(29, riser_x + 12, deep), 1);
    run_frames(e, 7);
    EXPECT_EQ(e.phase, -2);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, -1);
    EXPECT_DOUBLE_EQ(e.y, 228);
    EXPECT_DOUBLE_EQ(e.work_d0, 228);
}

// Frame 0 of the stage: it waits in place however long; from stage frame 96
// the base rises 1.6 a frame and the body bobs 16 about it, 4 a frame.
TEST_F(Area6World, RiserHoldsStillDuringTheStagesFirstFrames)
{
    still_surface(180);
    Enemy& e = spawn_riser();
    run_frames(e, 100);
    EXPECT_DOUBLE_EQ(e.y, 228);
    frame_counter = 95;   // the last of the first 96 frames
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.y, 228);
    EXPECT_DOUBLE_EQ(e.work_d1, 0);
    frame_counter = 96;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, 226.4);
    EXPECT_DOUBLE_EQ(e.work_d1, 4);
    EXPECT_NEAR(e.y, 226.4 + 16 * std::cos(4 * 2 * M_PI / 1024), 1e-9);
}

// It slows over its last 32 px and settles on its placed height.
TEST_F(Area6World, RiserSettlesOnItsPlacedHeight)
{
    still_surface(180);
    frame_counter = 96;
    Enemy& e = spawn_riser();
    update_enemy(e, 0);
    for (int i = 0; i < 400 && e.phase != 0; ++i) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, placed_y);
    EXPECT_DOUBLE_EQ(e.vy, 0);
}

// D = 440 - 40 at NORMAL, R = 400 x 5 / 3 = 666: the alert on the wait's
// timer 618 at the bottom edge, the successor when the timer passes 666.
TEST_F(Area6World, RiserComesBackAfterFiveThirdsOfTheRespawnDelay)
{
    Enemy& e = spawn_riser();
    run_frames(e, 2);
    int before = run.score;
    damage_enemy(e, 999);
    EXPECT_EQ(run.score - before, 2480);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_waiting);
    EXPECT_EQ(e.frame, -1);
    const WaitTimes t = time_the_wait(e, 700);
    EXPECT_EQ(t.alert_at, 618);
    EXPECT_EQ(t.back_at, 667);
    ASSERT_NE(t.alert, nullptr);
    EXPECT_EQ(t.alert->angle, 256);
    Enemy* next = in_upper_band(26);
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->x, riser_x);
    EXPECT_DOUBLE_EQ(next->y, placed_y);
    EXPECT_EQ(next->cell_column, riser_column);
    EXPECT_EQ(next->cell_row, riser_row);
}

TEST_F(Area6World, RiserDestroyedAfterTheBossIsGoneNeverReturns)
{
    Enemy& e = spawn_riser();
    run_frames(e, 2);
    stage_clear_state = 1;
    e.state = enemy_dying;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    stage_clear_state = 0;
}

// Only a won stage holds the wait; a boss's respawn hold does not. Held, the
// timer stands still: no alert and no successor however long it waits.
TEST_F(Area6World, RiserWaitIsHeldOnlyWhileTheStageIsWon)
{
    struct Case {
        const char* name;
        short hold;
        short clear;
        int alert_at, back_at;
    };
    const Case cases[] = {{"respawn hold", 1000, 0, 618, 667}, {"stage won", 0, 1, -1, -1}};
    for (const Case& c : cases) {
        for (StageEvent& s : stage_events) s.state = 0;
        Enemy& e = spawn_riser();
        run_frames(e, 2);
        damage_enemy(e, 999);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_waiting) << c.name;
        respawn_hold = c.hold;
        stage_clear_state = c.clear;
        const StageEvent* alert = nullptr;
        int alert_at = -1, back_at = -1;
        short slot = e.slot;
        for (int k = 1; k <= 700 && back_at < 0; ++k) {
            respawn_hold = c.hold;
            update_enemy(enemy_table[slot], 0);
            if (alert_at < 0 && events_of_kind(9, &alert) > 0) alert_at = k;
            if (enemy_table[slot].state != enemy_waiting) back_at = k;
        }
        EXPECT_EQ(alert_at, c.alert_at) << c.name;
        EXPECT_EQ(back_at, c.back_at) << c.name;
        respawn_hold = 0;
        stage_clear_state = 0;
        for (Enemy& r : enemy_table) r.state = enemy_free;
    }
}

}  // namespace
