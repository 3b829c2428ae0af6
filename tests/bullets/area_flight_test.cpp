// The flight of the area kinds: the accelerating shots' speeds, holds and
// spin, the flash's pictures, and the turning shot's turn and flashes.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "core/effects/effect.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "platform/kit_sys.h"

namespace {

class AreaFlightTest : public BulletWorld {
protected:
    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
    }

    static EnemyBullet* spawn(short stage, int kind, double x, double y, double speed, short angle, int param = 0)
    {
        stage_id = stage;
        EnemyBullet* b = spawn_enemy_bullet(kind, 1, 1, 0, param, x, y, speed, angle, 1024, 0);
        EXPECT_NE(b, nullptr);
        return b;
    }

    static int live_of_kind(int kind, const EnemyBullet* except)
    {
        int n = 0;
        for (const EnemyBullet& o : enemy_bullet_table)
            n += o.state != 0 && o.kind == kind && &o != except;
        return n;
    }
};

// ---------------------------------------------------------------------------

struct AccelCase {
    const char* name;
    short stage;
    int kind;
    double full;
    int frames;
    double speed;
    double x;
};

// k19 of area 4 and k18 of area 4: step 3 / 48 = 1/16, the latter holding
// still while the counter (frame - 1) is 32 or less; k22 of the area-3 boss
// stage: 3 / 96 = 1/32.
const AccelCase accel_cases[] = {
    {"area 4 k19, frame 1", 13, 19, 3, 1, 0, 100},
    {"area 4 k19, frame 2", 13, 19, 3, 2, 1.0 / 16, 100 + 1.0 / 16},
    {"area 4 k19, frame 48", 13, 19, 3, 48, 47.0 / 16, 100 + 47.0 * 48 / 32},
    {"area 4 k19, full at frame 49", 13, 19, 3, 49, 3, 100 + 73.5},
    {"area 4 k19, stays full", 13, 19, 3, 52, 3, 100 + 73.5 + 9},
    {"area 4 k18, held at frame 33", 13, 18, 3, 33, 0, 100},
    {"area 4 k18, moving at frame 34", 13, 18, 3, 34, 1.0 / 16, 100 + 1.0 / 16},
    {"area 4 k18, full at frame 81", 13, 18, 3, 81, 3, 100 + 73.5},
    {"area 3 boss k22, frame 2", 12, 22, 3, 2, 1.0 / 32, 100 + 1.0 / 32},
    {"area 3 boss k22, frame 96", 12, 22, 3, 96, 95.0 / 32, 100 + 95.0 * 96 / 64},
    {"area 3 boss k22, full at frame 97", 12, 22, 3, 97, 3, 100 + 96.0 * 97 / 64},
};

class AreaAccelTest : public AreaFlightTest, public ::testing::WithParamInterface<AccelCase> {};

TEST_P(AreaAccelTest, SpeedsUpToItsSpawnSpeed)
{
    const AccelCase& c = GetParam();
    EnemyBullet* b = spawn(c.stage, c.kind, 100, 60, c.full, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(c.frames);
    ASSERT_EQ(b->state, 2);
    EXPECT_NEAR(b->speed, c.speed, 1e-12);
    EXPECT_NEAR(b->x, c.x, 1e-9);
    EXPECT_NEAR(b->y, 60, 1e-9);
    EXPECT_EQ(b->picture_angle, 0) << "these do not spin";
}

INSTANTIATE_TEST_SUITE_P(Kinds, AreaAccelTest, ::testing::ValuesIn(accel_cases));

// Area 1's spinning shot moves already in its first frame (step 2 / 100)
// and turns its picture by 23 a frame.
TEST_F(AreaFlightTest, TheSpinningShotMovesAtOnceAndSpins)
{
    EnemyBullet* b = spawn(1, 22, 100, 60, 2, 0);
    ASSERT_NE(b, nullptr);
    const struct {
        int frame;
        int picture_angle;
        double speed;
    } expected[] = {{1, 23, 0.02}, {2, 46, 0.04}, {44, 1012, 0.88}, {45, 11, 0.9}, {100, 252, 2}, {101, 275, 2}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e.frame - done);
        done = e.frame;
        EXPECT_EQ(b->picture_angle, e.picture_angle) << "frame " << e.frame;
        EXPECT_NEAR(b->speed, e.speed, 1e-9) << "frame " << e.frame;
    }
}

// Area 1's kind 24: aimed at the robot on EASY and NORMAL; from HARD on it
// keeps its heading and drifts sideways by param x speed x 4 / 5.
TEST_F(AreaFlightTest, Area1sKind24IsAimedUpToNormalAndDriftsFromHard)
{
    const struct {
        int difficulty;
        int param;
        short angle;
        double vx_per_speed;
        double vy_per_speed;
    } cases[] = {{0, 1, 256, 1, 0}, {1, 1, 256, 1, 0}, {2, 1, 256, 0.8, 1}, {4, -1, 256, -0.8, 1}, {2, 0, 256, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.param);
        reset_stage_objects();
        difficulty = c.difficulty;
        // the robot straight to the right
        EnemyBullet* b = spawn(1, 24, 100, 112, 2, c.angle, c.param);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(3);
        ASSERT_EQ(b->state, 2);
        EXPECT_NEAR(b->speed, 0.06, 1e-9);
        EXPECT_NEAR(b->vx, c.vx_per_speed * 0.06, 1e-9);
        EXPECT_NEAR(b->vy, c.vy_per_speed * 0.06, 1e-9);
        EXPECT_NEAR(b->x, 100 + c.vx_per_speed * 0.12, 1e-9);
        EXPECT_EQ(b->angle, c.difficulty <= 1 ? 0 : c.angle);
        EXPECT_EQ(b->damage, c.difficulty <= 1 ? 67 : 60);
    }
    difficulty = 1;
}

// ---------------------------------------------------------------------------
// The area-4 boss stage's flash: a random picture angle, a column every
// third frame after the first (counter 3, 6, ...), freed above column 5.

TEST_F(AreaFlightTest, TheFlashStepsEveryThirdFrameAndEndsAfterColumn5)
{
    sys_srand(77);
    int draw = sys_rand();
    sys_srand(77);
    EnemyBullet* b = spawn(16, 24, 224, 112, 0, 0);
    ASSERT_NE(b, nullptr);
    const int expected[][2] = {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {10, 3}, {13, 4}, {16, 5}, {18, 5}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        ASSERT_EQ(b->state, 2) << "frame " << e[0];
        EXPECT_EQ(b->anim_frame, e[1]) << "frame " << e[0];
    }
    EXPECT_EQ(b->picture_angle, draw % 1024);
    run_bullet_frames(1);
    EXPECT_EQ(b->state, 0);
}

// Its picture angle is its one draw of rand, modulo 1024, whatever the draw.
TEST_F(AreaFlightTest, TheFlashTakesItsPictureAngleFromRandModulo1024)
{
    int above_1023 = 0;
    for (unsigned seed : {1u, 2u, 3u, 77u, 4242u, 31337u}) {
        SCOPED_TRACE(seed);
        reset_stage_objects();
        sys_srand(seed);
        int draw = sys_rand();
        above_1023 += draw > 1023;
        sys_srand(seed);
        EnemyBullet* b = spawn(16, 24, 224, 112, 0, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        EXPECT_EQ(b->picture_angle, draw % 1024);
    }
    EXPECT_GT(above_1023, 0) << "the seeds must try draws beyond one turn";
}

// ---------------------------------------------------------------------------
// The turning shot of the area-4 boss stage, spawned at x 300 flying left at
// 2 with the robot's centre at (224, 112): in frame 39 it stands at 224,
// has flown 76 (16 or more) and has reached the aim point's x, so it turns
// toward the robot's side; from then its vx is 0 and from the fourth frame
// of the turn vy moves toward +-2 by 0.1.

struct TurnCase {
    const char* name;
    double y;
    int side;
};

class TurningShotTest : public AreaFlightTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurningShotTest, TurnsTowardTheRobotOnceItHasPassedIt)
{
    const TurnCase& c = GetParam();
    EnemyBullet* b = spawn(16, 22, 300, c.y, 2, 512);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(38);
    EXPECT_EQ(b->param, 0);
    EXPECT_NEAR(b->x, 226, 1e-9);
    run_bullet_frames(1);
    EXPECT_EQ(b->param, c.side);
    EXPECT_NEAR(b->x, 224, 1e-9);
    run_bullet_frames(1);
    EXPECT_NEAR(b->x, 222, 1e-9);
    EXPECT_EQ(b->vx, 0);
    EXPECT_EQ(b->anim_interval, 1);
    run_bullet_frames(2);
    EXPECT_NEAR(b->vy, 0, 1e-9);
    run_bullet_frames(1);
    EXPECT_NEAR(b->vy, 0.1 * c.side, 1e-9);
    EXPECT_NEAR(b->x, 222, 1e-9);
    run_bullet_frames(18);
    EXPECT_EQ(b->param, c.side);
    run_bullet_frames(1);
    EXPECT_EQ(b->param, 2);
    EXPECT_EQ(b->vy, 2.0 * c.side);
}

INSTANTIATE_TEST_SUITE_P(Sides, TurningShotTest,
                         ::testing::Values(TurnCase{"above the robot turns down", 60, 1},
                                           TurnCase{"below the robot turns up", 160, -1},
                                           TurnCase{"level with the robot turns up", 112, -1}));

// A slow turning shot (0.5) also ends its turn on reaching its speed.
TEST_F(AreaFlightTest, ASlowTurningShotEndsItsTurnAtItsSpeed)
{
    for (double y : {60.0, 160.0}) {
        SCOPED_TRACE(y);
        reset_stage_objects();
        EnemyBullet* b = spawn(16, 23, 240, y, 0.5, 512);
        ASSERT_NE(b, nullptr);
        // 16 pixels at 0.5 take 32 frames; it stands at 224 in frame 33
        run_bullet_frames(33);
        ASSERT_NE(b->param, 0);
        run_bullet_frames(3 + 5);
        EXPECT_EQ(b->param, 2);
        EXPECT_EQ(b->vy, y < 112 ? 0.5 : -0.5);
    }
}

// Not yet past the robot, or not yet 16 pixels out, it flies on.
TEST_F(AreaFlightTest, ATurningShotFliesOnUntilItIs16OutAndPastTheAimPoint)
{
    // 8 pixels out already past the robot: the turn waits for 16
    EnemyBullet* b = spawn(16, 22, 220, 60, 2, 512);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(8);
    EXPECT_EQ(b->param, 0);
    run_bullet_frames(1);
    EXPECT_EQ(b->param, 1);
}

// Flying left it leaves a flash on frames whose counter is a multiple of
// 3; flying right (vx above 0, vy 0) it leaves none.
TEST_F(AreaFlightTest, ATurningShotFlashesWhileItFliesLeftOrVertically)
{
    EnemyBullet* b = spawn(16, 22, 400, 60, 2, 512);
    ASSERT_NE(b, nullptr);
    const int expected[][2] = {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {10, 3}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(live_of_kind(24, b), e[1]) << "frame " << e[0];
    }
    // the flashes go to the upper half, like the shot
    for (int s = 0; s < enemy_bullet_capacity; ++s) {
        const EnemyBullet& o = enemy_bullet_table[s];
        if (o.state != 0 && o.kind == 24) {
            EXPECT_GE(s, enemy_bullet_half) << "slot " << s;
            // still, angle 0, param 0, never refused within 512
            EXPECT_EQ(o.spawn_speed, 0);
            EXPECT_EQ(o.spawn_angle, 0);
            EXPECT_EQ(o.param, 0);
            EXPECT_EQ(o.view_margin, 512);
        }
    }
    reset_stage_objects();
    b = spawn(16, 22, 100, 60, 2, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(10);
    EXPECT_EQ(live_of_kind(24, b), 0);
}

}  // namespace

namespace {

// The extra area's ring shot, standing below the centre (param 256) and
// heading right: R grows by two steps of v a frame (v = 3.2 at first); from
// R 8 on v falls by 0.2; when it is 0 the ring flies: its speed rises to 2.4
// by 0.1, v to 0.6 by 0.1, and from R 192 on v falls back to 0.
TEST_F(AreaFlightTest, TheRingShotOpensThenFliesAndWidens)
{
    EnemyBullet* b = spawn(29, 17, 224, 60, 0, 0, 256);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    EXPECT_EQ(b->target_x, 0);
    EXPECT_NEAR(b->target_y, 3.2, 1e-12);
    EXPECT_EQ(b->speed, 0);
    run_bullet_frames(1);
    EXPECT_NEAR(b->target_x, 6.4, 1e-9);
    EXPECT_NEAR(b->target_y, 3.2, 1e-9);
    EXPECT_NEAR(b->y, 60 + 6.4, 1e-6);
    EXPECT_NEAR(b->x, 224, 1e-6);
    run_bullet_frames(1);
    EXPECT_NEAR(b->target_x, 12.6, 1e-9);
    EXPECT_NEAR(b->target_y, 3.0, 1e-9);
    run_bullet_frames(1);
    EXPECT_NEAR(b->target_x, 18.4, 1e-9);
    EXPECT_EQ(b->anim_interval, 0);
    int guard = 0;
    while (b->anim_interval == 0 && guard++ < 30)
        run_bullet_frames(1);
    ASSERT_EQ(b->anim_interval, 1);
    EXPECT_NEAR(b->speed, 0.1, 1e-9);
    EXPECT_NEAR(b->target_y, 0.1, 1e-9);
    EXPECT_NEAR(b->work1, 224.1, 1e-9);
    EXPECT_NEAR(b->work2, 60, 1e-9);
    run_bullet_frames(5);
    EXPECT_NEAR(b->target_y, 0.6, 1e-9);
    run_bullet_frames(18);
    EXPECT_NEAR(b->speed, 2.4, 1e-9);
    guard = 0;
    while (b->target_x < 192 && guard++ < 400)
        run_bullet_frames(1);
    ASSERT_GE(b->target_x, 192);
    ASSERT_EQ(b->state, 2);
    run_bullet_frames(4);
    EXPECT_EQ(b->target_y, 0);
    double r = b->target_x;
    run_bullet_frames(3);
    EXPECT_EQ(b->target_x, r);
    EXPECT_NEAR(b->y, b->work2 + r, 1e-6);
    // at exactly 192 the ring stops widening: v falls by 0.2
    b->target_x = 191.5;
    b->target_y = 0.5;
    run_bullet_frames(1);
    EXPECT_NEAR(b->target_y, 0.3, 1e-12);
    EXPECT_NEAR(b->target_x, 192.3, 1e-12);
}

// The opening's edge: R reaching exactly 8 with the first step brakes v in
// that frame; a v braked to 0 starts the flight in the same frame.
TEST_F(AreaFlightTest, TheRingBrakesFromExactly8)
{
    const struct {
        double r;
        double v;
        double v_after;
        double r_after;
        short phase_after;
        double speed_after;
    } cases[] = {{5, 3, 2.8, 10.8, 0, 0}, {4.5, 3, 3, 10.5, 0, 0}, {10, 0.2, 0.1, 10.3, 1, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.v);
        reset_stage_objects();
        EnemyBullet* b = spawn(29, 17, 224, 60, 0, 0, 256);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        b->target_x = c.r;
        b->target_y = c.v;
        run_bullet_frames(1);
        EXPECT_NEAR(b->target_y, c.v_after, 1e-12);
        EXPECT_NEAR(b->target_x, c.r_after, 1e-12);
        EXPECT_EQ(b->anim_interval, c.phase_after);
        EXPECT_NEAR(b->speed, c.speed_after, 1e-12);
        // below the centre (param 256), which the flight carries along x
        EXPECT_NEAR(b->work1, 224 + c.speed_after, 1e-12);
        EXPECT_NEAR(b->x, b->work1, 1e-9);
        EXPECT_NEAR(b->y, 60 + c.r_after, 1e-9);
    }
}

// Each ring bullet stands R from the centre along the angle of its param:
// after the second update R is 6.4, straight out from the centre.
TEST_F(AreaFlightTest, TheRingShotStandsAtTheAngleOfItsParam)
{
    const struct {
        int param;
        double cos;
        double sin;
    } cases[] = {{0, 1, 0}, {256, 0, 1}, {512, -1, 0}, {768, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        reset_stage_objects();
        EnemyBullet* b = spawn(29, 17, 224, 60, 0, 0, c.param);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(2);
        ASSERT_NEAR(b->target_x, 6.4, 1e-12);
        EXPECT_NEAR(b->x, 224 + 6.4 * c.cos, 1e-9);
        EXPECT_NEAR(b->y, 60 + 6.4 * c.sin, 1e-9);
        EXPECT_EQ(b->work1, 224);
        EXPECT_EQ(b->work2, 60);
    }
}

}  // namespace

namespace {

// Area 5's drifting shot: a side speed f = k5 x 0.8 x 0.0015 x param (k5
// 900 on NORMAL: 1.08 a unit) across its heading (heading + 768), and its
// forward speed rising from 0 by a 32nd of its spawn speed; it moves by two
// thirds of that velocity.
TEST_F(AreaFlightTest, TheDriftingShotDriftsAcrossItsHeading)
{
    for (int param : {1, -1, 2}) {
        SCOPED_TRACE(param);
        reset_stage_objects();
        EnemyBullet* b = spawn(17, 20, 224, 112, 3.2, 0, param);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        double f = 900 * 0.8 * 0.0015 * param;
        EXPECT_NEAR(b->spawn_value, f, 1e-12);
        EXPECT_NEAR(b->work1, f, 1e-12);
        EXPECT_EQ(b->work2, 3.2);
        EXPECT_EQ(b->speed, 0);
        run_bullet_frames(1);
        EXPECT_NEAR(b->speed, 0.1, 1e-12);
        EXPECT_NEAR(b->work1, f, 1e-12);
        EXPECT_NEAR(b->x, 224 + 0.1 * 2 / 3, 1e-6);
        EXPECT_NEAR(b->y, 112 - f * 2 / 3, 1e-6);
        run_bullet_frames(31);
        EXPECT_NEAR(b->speed, 3.2, 1e-9);
        EXPECT_NEAR(b->vy, -f, 1e-6);
    }
    // heading down (256), across is 0: the drift runs along x
    for (int param : {1, -2}) {
        SCOPED_TRACE(param);
        reset_stage_objects();
        EnemyBullet* b = spawn(17, 20, 224, 112, 3.2, 256, param);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(2);
        double f = 900 * 0.8 * 0.0015 * param;
        EXPECT_NEAR(b->vx, f, 1e-9);
        EXPECT_NEAR(b->vy, 0.1, 1e-9);
        EXPECT_NEAR(b->x, 224 + f * 2 / 3, 1e-6);
        EXPECT_NEAR(b->y, 112 + 0.1 * 2 / 3, 1e-6);
    }
}

// Its side speed comes back to f by a 16th of |f| a frame when moved off it,
// from either side of the heading.
TEST_F(AreaFlightTest, TheDriftingShotsSideSpeedReturnsBySixteenthsOfIt)
{
    for (int param : {1, -1, 2}) {
        SCOPED_TRACE(param);
        reset_stage_objects();
        EnemyBullet* b = spawn(17, 20, 224, 112, 3.2, 0, param);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        double f = 900 * 0.8 * 0.0015 * param;
        b->work1 = 0;
        run_bullet_frames(1);
        EXPECT_NEAR(b->work1, f / 16, 1e-12);
        run_bullet_frames(1);
        EXPECT_NEAR(b->work1, 2 * f / 16, 1e-12);
    }
}

// Area 5's piercing shot: 9999 piercing, a trail particle (kind 29, its
// picture angle) on even counters, and one end particle (kind 2) when it
// vanishes.
TEST_F(AreaFlightTest, ThePiercingShotTrailsAndLeavesOneEndParticle)
{
    EnemyBullet* b = spawn(17, 21, 100, 60, 1, 0);
    ASSERT_NE(b, nullptr);
    b->picture_angle = 40;
    auto count = [](int kind) {
        int n = 0;
        for (const Effect& e : effect_table)
            n += e.state != 0 && e.kind == kind;
        return n;
    };
    run_bullet_frames(1);
    EXPECT_EQ(b->pierce_damage, 9999);
    EXPECT_EQ(count(29), 0);
    run_bullet_frames(1);   // counter 1
    EXPECT_EQ(count(29), 0);
    run_bullet_frames(1);   // counter 2
    EXPECT_EQ(count(29), 1);
    run_bullet_frames(2);
    EXPECT_EQ(count(29), 2);
    // the trail lies on effect layer 0, still, at full scale
    for (int i = 0; i < effect_capacity; ++i) {
        const Effect& e = effect_table[i];
        if (e.state != 0 && e.kind == 29) {
            EXPECT_EQ(e.picture_angle, 40);
            EXPECT_LT(i, effect_layer_end[0]);
            EXPECT_EQ(e.direction, 0);
            EXPECT_EQ(e.speed, 0);
            EXPECT_EQ(e.scale, 1.0);
            EXPECT_EQ(e.y, 60);
        }
    }
    b->state = 3;
    // a seed whose first draw is above 1023, so only modulo 1024 gives it
    sys_srand(4242);
    int draw = sys_rand();
    sys_srand(4242);
    double x = b->x;
    run_bullet_frames(3);
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(b->param, 1);
    int on_layer_2 = 0;
    for (int i = effect_layer_start[2]; i < effect_layer_end[2]; ++i) {
        const Effect& e = effect_table[i];
        on_layer_2 += e.state != 0 && e.kind == 2;
        if (e.state != 0 && e.kind == 2) {
            EXPECT_EQ(e.picture_angle, draw % 1024);
            EXPECT_EQ(e.x, x);
            EXPECT_EQ(e.y, 60);
            EXPECT_EQ(e.direction, 0);
            EXPECT_EQ(e.speed, 0);
            EXPECT_EQ(e.scale, 1.0);
        }
    }
    EXPECT_EQ(on_layer_2, 1);
}

// The extra area's wave shot: its base flies at the spawn velocity; the
// offset across (heading + 768) is 48 x param x sin(phase), the phase
// rising by 16 a frame from 0.
TEST_F(AreaFlightTest, TheWaveShotSwaysAcrossItsCourse)
{
    struct Point {
        int frame;
        double x;
        double y;
    };
    // rightward the sway runs up and down; downward (across = 0) it runs
    // right and left while the base falls
    const struct {
        short angle;
        Point expected[5];
    } courses[] = {
        {256, {{2, 224, 61}, {18, 224 + 48, 77}, {34, 224, 93}, {50, 224 - 48, 109}, {66, 224, 125}}},
        {0, {{2, 225, 60}, {18, 241, 60 - 48}, {34, 257, 60}, {50, 273, 60 + 48}, {66, 289, 60}}},
    };
    EnemyBullet* b = nullptr;
    for (const auto& course : courses) {
        SCOPED_TRACE(course.angle);
        reset_stage_objects();
        b = spawn(29, 20, 224, 60, 1, course.angle, 1);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        EXPECT_EQ(b->spawn_value, 48);
        int done = 1;
        for (const auto& e : course.expected) {
            run_bullet_frames(e.frame - done);
            done = e.frame;
            EXPECT_NEAR(b->x, e.x, 1e-6) << e.frame;
            EXPECT_NEAR(b->y, e.y, 1e-6) << e.frame;
        }
    }
    // its picture turns with its motion, from where it was to where it is
    run_bullet_frames(16);
    double x = b->x;
    double y = b->y;
    run_bullet_frames(1);
    EXPECT_EQ(b->picture_angle, angle_to_point(x, y, b->x, b->y));
}

// The extra area's stop-and-aim shot: from a distance of 112 it brakes by
// 0.4 to a stop, rests, aims on the 64th frame of its rest and leaves
// toward the robot at up to 3.2.
TEST_F(AreaFlightTest, TheStopAndAimShotBrakesRestsAimsAndLeaves)
{
    EnemyBullet* b = spawn(29, 18, 100, 60, 2, 0);
    ASSERT_NE(b, nullptr);
    // what a spawner left: the first update clears phase, rest and distance
    b->param = 3;
    b->anim_interval = 7;
    b->spawn_value = 9;
    b->work2 = 5;
    run_bullet_frames(1);
    EXPECT_EQ(b->param, 0);
    EXPECT_EQ(b->anim_interval, 0);
    EXPECT_EQ(b->spawn_value, 0);
    EXPECT_EQ(b->work2, 0);
    run_bullet_frames(55);
    EXPECT_EQ(b->speed, 2);
    EXPECT_NEAR(b->spawn_value, 110, 1e-9);
    run_bullet_frames(1);
    EXPECT_NEAR(b->speed, 1.6, 1e-9);
    int guard = 0;
    while (b->param == 0 && guard++ < 20)
        run_bullet_frames(1);
    ASSERT_EQ(b->param, 1);
    EXPECT_EQ(b->speed, 0);
    for (int k = 1; k < 64; ++k) {
        run_bullet_frames(1);
        ASSERT_EQ(b->anim_interval, k);
        ASSERT_EQ(b->angle, 0) << k;
        ASSERT_EQ(b->speed, 0) << k;
    }
    run_bullet_frames(1);
    EXPECT_EQ(b->anim_interval, 64);
    EXPECT_EQ(b->angle, angle_to_point(b->x, b->y, 224, 112));
    EXPECT_NEAR(b->speed, 0.4, 1e-9);
    short aim = b->angle;
    player.player_y = 20;
    run_bullet_frames(7);
    EXPECT_NEAR(b->speed, 3.2, 1e-9);
    EXPECT_EQ(b->angle, aim);
}

}  // namespace

namespace {

// At speed 1 from x 200 (already past the aim point), frame k has flown
// k - 1: the turn comes in frame 17, with exactly 16 flown.
TEST_F(AreaFlightTest, ATurningShotTurnsWithExactly16Flown)
{
    EnemyBullet* b = spawn(16, 22, 200, 60, 1, 512);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(16);
    EXPECT_EQ(b->param, 0);
    EXPECT_NEAR(b->spawn_value, -15, 1e-9);
    run_bullet_frames(1);
    EXPECT_EQ(b->param, 1);
}

}  // namespace
