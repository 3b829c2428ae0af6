// The shared enemy routines: facing, appearance with the respawn warp-in,
// turning, and the landing search without ground.
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "support/opposition_fixture.h"

namespace {

using SharedMovement = OppositionTest;

TEST_F(SharedMovement, FacingThePlayerDecidesTheDirectionOnce)
{
    Enemy& e = live_enemy(100, 112, 10);  // the robot stands at x 224, to the right
    face_enemy_toward_player(e);
    EXPECT_EQ(e.direction, 1);
    EXPECT_EQ(e.facing, 255);
    player.player_x = 20;  // now to the left
    face_enemy_toward_player(e);
    EXPECT_EQ(e.direction, 1);
    EXPECT_EQ(e.facing, 255);
    EXPECT_EQ(e.facing_target, 255);
}

struct CancelCase {
    double distance;
    short state_after;
    unsigned char result;
    short timer_after;
};

// 56 px or less from the robot's position: cancelled, the cell may spawn again.
const CancelCase cancel_cases[] = {{56, enemy_free, 1, 0}, {57, enemy_spawned, 0, 300}};

TEST_F(SharedMovement, APlacedEnemyRightBesideTheRobotCancelsItself)
{
    for (const CancelCase& c : cancel_cases) {
        Enemy* e = spawn_enemy(1, 0, 224 + c.distance, 112, 3, 4, 0, 1, 0, 0, 0);
        map_respawn_timer[4][3] = 300;
        EXPECT_EQ(update_enemy_appearance(*e, 0, 0, 1.0), c.result) << c.distance;
        EXPECT_EQ(e->state, c.state_after) << c.distance;
        EXPECT_EQ(map_respawn_timer[4][3], c.timer_after) << c.distance;
        reset_enemy(*e, true);
    }
}

TEST_F(SharedMovement, DuringARespawnHoldEveryAppearingEnemyCancelsItself)
{
    respawn_hold = 10;
    Enemy* e = spawn_enemy(1, 0, 400, 112, -1, -1, 0, 0, 0, 0, 0);
    EXPECT_EQ(update_enemy_appearance(*e, 0, 0, 1.0), 1);
    EXPECT_EQ(e->state, enemy_free);
}

TEST_F(SharedMovement, ARespawnedEnemyWaits128FramesThenWarpsInAndIsOpaque32FramesLater)
{
    Enemy& e = live_enemy(400, 112, 10);
    e.appear_phase = 2;
    e.state_timer = 127;
    EXPECT_EQ(update_enemy_appearance(e, 1, 1, 1.0), 1);
    EXPECT_EQ(e.appear_phase, 2);
    e.state_timer = 128;
    EXPECT_EQ(update_enemy_appearance(e, 1, 1, 1.0), 1);
    EXPECT_EQ(e.appear_phase, 1);
    EXPECT_EQ(e.blend_value, 0);
    EXPECT_EQ(e.facing, 1);  // right of the aim point: one step before facing left
    EXPECT_EQ(e.frame, 1);
    EXPECT_EQ(live_effects_of_kind(27), 1);
    for (int f = 1; f <= 31; ++f) update_enemy_appearance(e, 1, 1, 1.0);
    EXPECT_EQ(e.blend_value, 248);
    EXPECT_EQ(e.appear_phase, 1);
    EXPECT_EQ(update_enemy_appearance(e, 1, 1, 1.0), 1);
    EXPECT_EQ(e.blend_value, 255);
    EXPECT_EQ(e.appear_phase, 0);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(update_enemy_appearance(e, 1, 1, 1.0), 0);
}

TEST_F(SharedMovement, AFullTurnTowardThePlayerTakesEightFrames)
{
    Enemy& e = live_enemy(400, 112, 10);  // right of the robot, looking right
    e.facing = 255;
    const short expected[] = {223, 191, 159, 127, 95, 63, 31, 0};
    for (short f : expected) {
        turn_facing_toward_player(e, 1, 0, 1);
        EXPECT_EQ(e.facing, f);
        EXPECT_EQ(e.frame, f == 0 ? 0 : 1);
    }
}

TEST_F(SharedMovement, WithNoGroundNearTheLandingSearchGivesTheClampedTargetAndTheAimPointsY)
{
    Enemy& e = live_enemy(100, 112, 10);
    e.box_half_width = 8;
    double ground = 0;
    // side 1: reference + offset = 600, beyond the view's right edge less the
    // half width 16: 448 - 16 = 432
    EXPECT_EQ(find_landing_column(e, &ground, 1, 500, 100), 432);
    EXPECT_EQ(ground, 112);
}

// The steered flyers' wanted speed takes the heading with its fraction:
// (516 - |aim - heading|) x cap / 516, the difference folded into
// (-512, 512]. Every case here would come out otherwise with the heading
// truncated first (shown on the right).
struct FalloffCase {
    short aim;
    double heading, cap, wanted;
};

const FalloffCase falloff_cases[] = {
    {0, 10.5, 516, 505.5},           // d -10.5 (truncated: 506)
    {512, 500.75, 516, 504.75},      // d 11.25 (504)
    {1000, 10.5, 516, 481.5},        // 989.5 folds to -34.5 (482)
    {10, 1000.25, 516, 482.25},      // -990.25 folds to 33.75 (482)
    {0, 511.5, 516, 4.5},            // d -511.5, no fold (5)
    {768, 256.5, 516, 4.5},          // d 511.5, no fold (512 gives 4)
    {256, 250.5, 2, 1021.0 / 516},   // (516 - 5.5) x 2 / 516 (1020 / 516)
};

TEST(TurnFalloff, TakesTheHeadingWithItsFraction)
{
    for (const FalloffCase& c : falloff_cases)
        EXPECT_EQ(turn_falloff_speed(c.aim, c.heading, c.cap), c.wanted) << c.aim << " " << c.heading;
}

}  // namespace
