// Area 6's bubbles (kind 22), bubble vents (kind 22, spawn flags 8) and
// bubble drones (kind 27).
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "core/world/score.h"
#include "area6_world.h"

namespace {

constexpr int bubble_id = 86;   // kind 22 in the band of slots 160-479
constexpr int drone_id = 91;    // kind 27 in the same band
constexpr short vent_flags = 8;

Enemy& spawn_in_band(int id, double x, double y, short flags)
{
    return *spawn_enemy(id, 0, x, y, -1, -1, flags, 0, 0, 0, 0);
}

// A bubble comes up 16 below the liquid surface at 180; score
// max(2, 2 x 4) x 2 x 10 = 160; a heading within 64 of straight up.
TEST_F(Area6World, BubbleStartsBelowTheSurfaceHeadingUp)
{
    still_surface(180);
    Enemy& e = spawn_in_band(bubble_id, 200, 100, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 8);
    EXPECT_EQ(e.score_value, 160);
    EXPECT_DOUBLE_EQ(e.y, 196);
    EXPECT_DOUBLE_EQ(e.work_d0, 200);
    EXPECT_DOUBLE_EQ(e.work_d1, 196);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.92);
    EXPECT_GE(e.heading, 704);
    EXPECT_LE(e.heading, 832);
    EXPECT_DOUBLE_EQ(e.target_x, 256);
    EXPECT_DOUBLE_EQ(std::abs(e.target_y), 4);
    EXPECT_EQ(e.contact_damage, -damage_of_class(2));
    // rising out of the liquid is not a pop
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_LT(e.y, 196);
}

// Its picture column steps on by one on every state timer divisible by 3,
// wrapping past 7 to 0.
TEST_F(Area6World, BubblePictureTurnsOnEveryThirdFrame)
{
    still_surface(180);
    Enemy& e = spawn_in_band(bubble_id, 200, 100, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    int turns = 0;
    for (int f = 0; f < 8; ++f) {  // it rises out of the liquid and pops on its ninth
        SCOPED_TRACE(f);
        int timer = e.state_timer, frame = e.frame;
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        bool turns_now = timer % 3 == 0;
        turns += turns_now;
        EXPECT_EQ(e.frame, turns_now ? (frame + 1) % 8 : frame);
    }
    EXPECT_GE(turns, 2);
}

// Below the surface and moving down (heading 256 turns only to 259): it
// pops at once, with the pop effect where it stood.
TEST_F(Area6World, BubbleBelowTheSurfaceMovingDownPops)
{
    still_surface(180);
    Enemy& e = spawn_in_band(bubble_id, 200, 100, 0);
    update_enemy(e, 0);
    e.heading = 256;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    double x = e.x, y = e.y;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(effects_at(31, x, y), 1);
}

// Slowing (phase 1) at 0.25 with deceleration 0.06, straight up without
// wobble: its velocity is taken at 0.25 before the speed falls to 0.19, which
// pops it; the rest of the frame still moves it to y 99.75, where it bursts.
TEST_F(Area6World, SlowBubblePopsWhereItsLastMoveLeftIt)
{
    Enemy& e = spawn_in_band(bubble_id, 200, 100, 0);
    update_enemy(e, 0);
    e.heading = 768;
    e.target_y = 0;
    e.phase = 1;
    e.work_d4 = 0.25;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_DOUBLE_EQ(e.y, 99.75);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(effects_at(31, 200, 99.75), 1);
}

// At y -15 going straight up at 1.92 it ends above y -16: gone, no pop.
TEST_F(Area6World, BubbleAboveTheMapVanishesWithoutPopping)
{
    Enemy& e = spawn_in_band(bubble_id, 200, -15, 0);
    update_enemy(e, 0);
    e.heading = 768;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(live_effects_of_kind(31), 0);
}

// The vent fizzes while its timer runs 1..48 (an effect on 3, 6, .., 48:
// 16 of them, each 0 to 6 above the surface line), and on timer 49 (its
// fiftieth update) becomes a bubble.
TEST_F(Area6World, VentFizzesFortyEightFramesThenBecomesABubble)
{
    Enemy& e = spawn_in_band(bubble_id, 200, 100, vent_flags);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_DOUBLE_EQ(e.margin_x, -1);
    run_frames(e, 48);
    EXPECT_EQ(e.frame, 8);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_EQ(live_effects_of_kind(30), 16);
    for (const Effect& f : effect_table)
        if (f.state != 0 && f.kind == 30) {
            EXPECT_GE(f.y, -6);
            EXPECT_LE(f.y, 0);
            EXPECT_GE(f.x, 184);
            EXPECT_LE(f.x, 216);
        }
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.collision_class, 2);
    EXPECT_EQ(e.hp, 8);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.92);
}

// Score max(2, 7 x 4) x 2 x 10 = 560; one part of its own kind.
TEST_F(Area6World, BubbleDroneStartsWithItsPart)
{
    Enemy& e = spawn_in_band(drone_id, 200, 100, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 56);
    EXPECT_EQ(e.score_value, 560);
    EXPECT_DOUBLE_EQ(e.rough_radius, 24);
    EXPECT_DOUBLE_EQ(e.margin_x, 624);
    EXPECT_EQ(e.contact_damage, -damage_of_class(3));
    ASSERT_EQ(e.part_count_2, 1);
    EXPECT_EQ(part(e, 2, 0).kind, 27);
    EXPECT_EQ(e.phase, 0);
}

// Hit down to 6 it hatches on its next frame, and still moves as a bubble
// that frame. The distance flown is not started over at the hatch: it counts
// on from the bubble's wanted x (about 200), so the first hatched frame is
// already past 32: the chase starts at once, and counts that frame (spawn
// value 1); its speed grows from the rise speed 1.92 by 0.2.
TEST_F(Area6World, BubbleDroneHitBelowNineHatchesAndChasesOnItsFirstHatchedFrame)
{
    Enemy& e = spawn_in_band(drone_id, 200, 100, 0);
    update_enemy(e, 0);
    int before = run.score;
    damage_enemy(e, 50);
    EXPECT_EQ(run.score, before);
    EXPECT_EQ(e.hp, 6);
    double y = e.y;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 10);
    EXPECT_LT(e.y, y);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 11);
    EXPECT_EQ(e.liquid_damage, 1);
    EXPECT_EQ(e.spawn_flag, 1);
    EXPECT_EQ(e.leave_off_screen, 1);
    EXPECT_EQ(e.spawn_value, 1);
    EXPECT_GE(e.work_i0, 20);
    EXPECT_LE(e.work_i0, 60);
    EXPECT_DOUBLE_EQ(e.work_d2, (e.slot % 5 - 2) * 0.5 + 2.0);
}

// Rising past y -24 hatches it (it is not freed) and caps its hit points.
TEST_F(Area6World, BubbleDroneAboveTheMapHatchesWithEightHitPoints)
{
    Enemy& e = spawn_in_band(drone_id, 200, -23, 0);
    update_enemy(e, 0);
    e.heading = 768;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.phase, 10);
    update_enemy(e, 0);
    EXPECT_EQ(e.hp, 8);
}

// Hatched, it dies on its first contact: a wall right above it.
TEST_F(Area6World, HatchedDroneDiesOnItsFirstContact)
{
    Enemy& e = spawn_in_band(drone_id, 200, 40, 0);
    update_enemy(e, 0);
    damage_enemy(e, 50);
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 10);
    e.heading = 768;
    for (int c = 10; c < 16; ++c) tile_collision[1][c] = 1;   // solid y 16-31
    for (int i = 0; i < 10 && e.state == enemy_live; ++i) update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
}

}  // namespace
