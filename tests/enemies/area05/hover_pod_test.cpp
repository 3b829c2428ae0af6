// Area 5's hover pod (kind 21): it sinks in from above the map, fires its
// side guns and its centre gun in turns at a robot below it, and comes back
// after its death.
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "area5_world.h"

namespace {

constexpr int pod_id = 149;   // kind 21 in the band of slots 480-799
constexpr int pod_column = 14, pod_row = 3;

Enemy& spawn_pod()
{
    return *spawn_enemy(pod_id, 0, pod_column * 16 + 8, pod_row * 16 + 8, pod_column, pod_row, 0, 0, 0, 0, 0);
}

// Placed at y 56; it starts 48 above the map. Score max(2, 15 x 4) x 2 x 10.
TEST_F(Area5World, HoverPodComesInAboveTheMapWithItsTurretAndThreeGuns)
{
    Enemy& e = spawn_pod();
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 250);
    EXPECT_EQ(e.score_value, 1200);
    EXPECT_DOUBLE_EQ(e.rough_radius, 48);
    EXPECT_DOUBLE_EQ(e.margin_x, 80);
    EXPECT_EQ(e.hit_radius[0], 22);
    EXPECT_EQ(e.hit_y[0], -16);
    EXPECT_EQ(e.hit_radius[1], 16);
    EXPECT_EQ(e.hit_y[1], 16);
    EXPECT_DOUBLE_EQ(e.work_d2, 56);
    EXPECT_DOUBLE_EQ(e.y, -48);
    EXPECT_DOUBLE_EQ(e.vy, 0.8);
    EXPECT_EQ(e.phase, -1);
    ASSERT_EQ(e.part_count_1, 1);
    ASSERT_EQ(e.part_count_2, 3);
    EXPECT_EQ(part(e, 1, 0).kind, 21);
    EXPECT_EQ(part(e, 1, 0).frame, 1);
    struct Gun {
        double x, y;
        double angle;
    };
    const Gun guns[3] = {{0, 24, 256}, {-13, 24, 416}, {13, 24, 96}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(part(e, 2, i).kind, 21);
        EXPECT_EQ(part(e, 2, i).frame, 0);
        EXPECT_DOUBLE_EQ(part(e, 2, i).offset_x, guns[i].x) << i;
        EXPECT_DOUBLE_EQ(part(e, 2, i).offset_y, guns[i].y) << i;
    }
    // one frame of sinking at 0.8 with the bob at angle 4: base -47.2
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, -47.2);
    EXPECT_DOUBLE_EQ(e.work_d1, 4);
}

TEST_F(Area5World, HoverPodSettlesOnItsPlacedHeight)
{
    Enemy& e = spawn_pod();
    update_enemy(e, 0);
    for (int i = 0; i < 400 && e.phase != 0; ++i) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, 56);
    EXPECT_DOUBLE_EQ(e.vy, 0);
}

// Which guns a volley orders: the side pair first, then the centre gun.
TEST_F(Area5World, HoverPodAlternatesSidePairAndCentreGun)
{
    Enemy& e = spawn_pod();
    std::string order;
    bool ordered = false;
    for (int i = 0; i < 3000 && order.size() < 3; ++i) {
        update_enemy(e, 0);
        bool centre = part(e, 2, 0).phase == 1;
        bool sides = part(e, 2, 1).phase == 1 && part(e, 2, 2).phase == 1;
        if ((centre || sides) && !ordered) order += centre ? 'C' : 'S';
        ordered = centre || sides;
    }
    EXPECT_EQ(order, "SCS");
}

// With the robot above the pod's horizon the count never reaches the interval.
TEST_F(Area5World, HoverPodHoldsFireWhileTheRobotIsAbove)
{
    Enemy& e = spawn_pod();
    run_frames(e, 400);
    player.player_y = -100;
    for (int i = 0; i < 600; ++i) {
        update_enemy(e, 0);
        for (int g = 0; g < 3; ++g) ASSERT_NE(part(e, 2, g).phase, 1) << "frame " << i;
    }
}

// D = 660 - 60 at NORMAL, R = 600 x 2 / 3 = 400: the alert when the wait's
// timer is 352, the successor when it exceeds 400.
TEST_F(Area5World, HoverPodComesBackAfterTwoThirdsOfTheRespawnDelay)
{
    Enemy& e = spawn_pod();
    run_frames(e, 2);
    int before = run.score;
    damage_enemy(e, 250);
    EXPECT_EQ(run.score - before, 1200);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_waiting);
    EXPECT_EQ(e.frame, -1);
    EXPECT_GT(live_in(effect_table, [](const Effect&) { return true; }), 0);
    const WaitTimes t = time_the_wait(e, 420);
    EXPECT_EQ(t.alert_at, 352);
    EXPECT_EQ(t.back_at, 401);
    ASSERT_NE(t.alert, nullptr);
    Enemy* next = in_upper_band(21);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->state, enemy_spawned);
    EXPECT_DOUBLE_EQ(next->x, pod_column * 16 + 8);
    EXPECT_DOUBLE_EQ(next->y, 56);
    EXPECT_EQ(next->cell_column, pod_column);
    EXPECT_EQ(next->cell_row, pod_row);
    EXPECT_EQ(next->spawn_flag, 0);
}

TEST_F(Area5World, HoverPodWaitStandsStillWhileRespawnsAreHeld)
{
    Enemy& e = spawn_pod();
    run_frames(e, 2);
    e.state = enemy_dying;
    update_enemy(e, 0);
    // the driver lowers the hold after every record: a boss keeps it up
    for (int i = 0; i < 500; ++i) {
        respawn_hold = 1;
        update_enemy(e, 0);
    }
    EXPECT_EQ(e.state, enemy_waiting);
    EXPECT_EQ(e.state_timer, 1);
    respawn_hold = 0;
    run_frames(e, 400);
    EXPECT_EQ(e.state, enemy_waiting);
    update_enemy(e, 0);
    EXPECT_NE(e.state, enemy_waiting);
}

TEST_F(Area5World, HoverPodDestroyedAfterTheBossIsGoneNeverReturns)
{
    Enemy& e = spawn_pod();
    run_frames(e, 2);
    stage_clear_state = 1;
    e.state = enemy_dying;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    stage_clear_state = 0;
}

}  // namespace
