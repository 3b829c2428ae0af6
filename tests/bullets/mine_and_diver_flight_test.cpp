// The flight of the floating mines (rising, the top of the arc, sinking and
// swaying) and of the diving missile (climb, level flight, dive), one frame
// at a time from set values.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "core/geometry/angles.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

// The robot's aim point: x 224 (facing left, no hit offset).
constexpr double aim_x = 224;
// The rise gravities are single-precision values.
const double extra_area_gravity = static_cast<double>(0.036f);
const double boss_stage_gravity = static_cast<double>(0.045f);

class MineAndDiverFlightTest : public BulletWorld {
protected:
    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
    }

    // A projectile of the stage's kind, past its first update, at (x, y).
    static HeavyProjectile* flying(short stage, int kind, double x, double y)
    {
        reset_stage_objects();
        stage_id = stage;
        HeavyProjectile* h = spawn_heavy_projectile(kind, 0, x, y, 0, 0);
        if (h)
            run_projectile_frames(1);
        return h;
    }
};

// Rising, the drift is the factor (0.6 in the extra area, 0.3 in the area-2
// boss stage) times param + 1 while x is at or left of the aim point's x,
// param - 1 right of it; the rise gravity adds to vy.
TEST_F(MineAndDiverFlightTest, ARisingMineDriftsTowardTheAimPoint)
{
    const struct {
        short stage;
        int kind;
        int param;
        double x;
        double drift;
        double gravity;
    } cases[] = {
        {29, 4, 2, aim_x, 0.6 * 3, extra_area_gravity},     {29, 4, 2, aim_x + 0.5, 0.6 * 1, extra_area_gravity},
        {29, 4, 0, aim_x - 1, 0.6 * 1, extra_area_gravity}, {29, 4, 0, 300, 0.6 * -1, extra_area_gravity},
        {8, 7, 2, aim_x, 0.3 * 3, boss_stage_gravity},      {8, 7, 2, aim_x + 1, 0.3 * 1, boss_stage_gravity},
        {8, 7, -1, 100, 0.3 * 0, boss_stage_gravity},       {8, 7, 5, 400, 0.3 * 4, boss_stage_gravity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " param " << c.param << " x " << c.x);
        HeavyProjectile* h = flying(c.stage, c.kind, 200, 300);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(h->phase, 0);
        h->x = c.x;
        h->vx = 0;
        h->vy = -1;
        h->param = c.param;
        run_projectile_frames(1);
        EXPECT_EQ(h->phase, 0);
        EXPECT_DOUBLE_EQ(h->x, c.x);
        EXPECT_DOUBLE_EQ(h->y, 299);
        EXPECT_DOUBLE_EQ(h->vy, -1 + c.gravity);
        EXPECT_NEAR(h->work2, c.drift, 1e-12);
    }
}

// At the top of the arc (vy 0 or more after the gravity) the base x takes
// the moved x and the mine stops to sink: phase 1, vx = vy = 0.
TEST_F(MineAndDiverFlightTest, AMineStopsAtTheTopOfItsArc)
{
    const struct {
        short stage;
        int kind;
        double vy;
        bool tops;
    } cases[] = {{29, 4, -extra_area_gravity, true},
                 {29, 4, -extra_area_gravity - 0.001, false},
                 {29, 4, 0.5, true},
                 {8, 7, -boss_stage_gravity, true},
                 {8, 7, -boss_stage_gravity - 0.001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " vy " << c.vy);
        HeavyProjectile* h = flying(c.stage, c.kind, 200, 300);
        ASSERT_NE(h, nullptr);
        h->x = 150;
        h->vx = 0.5;
        h->vy = c.vy;
        h->work1 = 7;
        run_projectile_frames(1);
        EXPECT_EQ(h->phase, c.tops ? 1 : 0);
        EXPECT_DOUBLE_EQ(h->x, 150.5);
        EXPECT_DOUBLE_EQ(h->work1, c.tops ? 150.5 : 7);
        EXPECT_EQ(h->vx, c.tops ? 0 : 0.5);
        if (c.tops) {
            EXPECT_EQ(h->vy, 0);
        }
    }
}

// Rising, the picture steps on even frames up to column 4.
TEST_F(MineAndDiverFlightTest, ARisingMinesPictureStepsOnEvenFramesUpTo4)
{
    const struct {
        int counter;
        short column;
        short after;
    } cases[] = {{0, 0, 1}, {2, 3, 4}, {2, 4, 4}, {3, 2, 2}, {5, 0, 0}, {4, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " at " << c.counter);
        HeavyProjectile* h = flying(29, 4, 200, 300);
        ASSERT_NE(h, nullptr);
        h->vy = -1;
        h->anim_frame = c.column;
        h->frame_counter = c.counter;
        run_projectile_frames(1);
        EXPECT_EQ(h->anim_frame, c.after);
    }
}

// One sinking frame: vy toward 1.0 by 0.01, y += vy; base x += the old vx,
// then vx toward the drift by |drift| / 16; the amplitude toward 32 by 1;
// x = base + amplitude x sin(sway phase); the phase steps by the sway step,
// wrapped.
TEST_F(MineAndDiverFlightTest, ASinkingMineSwaysAroundItsDriftingBase)
{
    const struct {
        double vy;
        double vx;
        double drift;
        double amplitude;
        int phase;
        int step;
        double vy_after;
        double vx_after;
        double amplitude_after;
        int phase_after;
    } cases[] = {
        {0.5, 0.1, 0.8, 10, 1020, 8, 0.51, 0.15, 11, 4},
        {1.0, 0, -0.32, 32, 4, -8, 1.0, -0.02, 32, 1020},
        {0.995, 0.5, 0.4, 31.5, 256, 8, 1.0, 0.475, 32, 264},
        {1.5, -0.3, -0.3, 40, 100, -8, 1.49, -0.3, 39, 92},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "vy " << c.vy << " phase " << c.phase);
        HeavyProjectile* h = flying(29, 4, 200, 300);
        ASSERT_NE(h, nullptr);
        h->phase = 1;
        h->vy = c.vy;
        h->vx = c.vx;
        h->work1 = 100;
        h->work2 = c.drift;
        h->spawn_value = c.amplitude;
        h->counter = c.phase;
        h->work_angle = c.step;
        h->y = 300;
        // within one terrain step (8) of where it will be, so the terrain
        // pass takes the move in one
        double x = 100 + c.vx + c.amplitude_after * sin_table[c.phase];
        h->x = x + 3;
        run_projectile_frames(1);
        EXPECT_EQ(h->phase, 1);
        EXPECT_NEAR(h->vy, c.vy_after, 1e-12);
        EXPECT_NEAR(h->y, 300 + c.vy_after, 1e-12);
        EXPECT_NEAR(h->work1, 100 + c.vx, 1e-12);
        EXPECT_NEAR(h->vx, c.vx_after, 1e-12);
        EXPECT_NEAR(h->spawn_value, c.amplitude_after, 1e-12);
        EXPECT_NEAR(h->x, x, 1e-12);
        EXPECT_EQ(h->counter, c.phase_after);
        EXPECT_NEAR(h->work2, c.drift, 1e-12);
    }
}

// The area-2 boss stage's mine frees itself at 16 x map height + 16 or
// lower; the extra area's stays there (only the view or the map's edge
// removes it, strictly beyond the margin).
TEST_F(MineAndDiverFlightTest, OnlyTheBossStagesMineIsFreedAtTheMapsFoot)
{
    const struct {
        short stage;
        int kind;
        double y;
        bool kept;
    } cases[] = {{8, 7, 815.5, true}, {8, 7, 816, false}, {29, 4, 816, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " y " << c.y);
        HeavyProjectile* h = flying(c.stage, c.kind, 200, 300);
        ASSERT_NE(h, nullptr);
        h->phase = 1;
        h->x = 200;
        h->work1 = 200;
        h->spawn_value = 0;
        h->vx = 0;
        h->vy = -0.01;   // 0 after this frame's step: it stays put
        h->work2 = 0;
        h->counter = 0;
        h->y = c.y;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        EXPECT_EQ(h->state != 0, c.kept);
        if (!c.kept) {
            int blasts = 0;
            for (const EnemyBullet& b : enemy_bullet_table)
                blasts += b.state != 0;
            EXPECT_EQ(blasts, 0) << "freed without exploding";
        }
    }
}

// An ended mine leaves one default blast where it is and is freed.
TEST_F(MineAndDiverFlightTest, AnEndedMineLeavesItsBlast)
{
    for (short stage : {short{29}, short{8}}) {
        SCOPED_TRACE(stage);
        HeavyProjectile* h = flying(stage, stage == 29 ? 4 : 7, 200, 100);
        ASSERT_NE(h, nullptr);
        h->state = 3;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        EXPECT_EQ(h->state, 0);
        int blasts = 0;
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state == 0)
                continue;
            ++blasts;
            EXPECT_EQ(b.kind, 2);
            EXPECT_EQ(b.x, 200);
            EXPECT_EQ(b.y, 100);
        }
        EXPECT_EQ(blasts, 1);
    }
}

// Climbing, the diving missile turns toward its level-off angle by at most
// 8 once its climb distance reaches 16 x its climb factor, or once it is
// more than 24 above the map; reaching the angle exactly levels it off.
TEST_F(MineAndDiverFlightTest, TheDivingMissileLevelsOffAfterItsClimb)
{
    const struct {
        int factor;
        double climbed;
        double y;
        double angle;
        double level;
        double angle_after;
        int phase_after;
    } cases[] = {
        {1, 16, 100, 704, 512, 696, 0},     {1, 15.5, 100, 704, 512, 704, 0}, {2, 32, 100, 704, 512, 696, 0},
        {2, 31.5, 100, 704, 512, 704, 0},   {1, 0, -24, 704, 512, 704, 0},    {1, 0, -24.5, 704, 512, 696, 0},
        {-2, 0, 100, 832, 0, 840, 0},       {1, 16, 100, 520, 512, 512, 1},   {1, 16, 100, 521, 512, 513, 0},
        {1, 16, 100, 1020, 0, 0, 1},        {1, 16, 100, 516, 512, 512, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor << " climbed " << c.climbed << " y " << c.y
                                        << " angle " << c.angle);
        HeavyProjectile* h = flying(30, 7, 200, 100);
        ASSERT_NE(h, nullptr);
        h->speed = 0;
        h->phase = 0;
        h->work_angle = c.factor;
        h->work1 = c.climbed;
        h->x = 200;
        h->y = c.y;
        h->angle = c.angle;
        h->work2 = c.level;
        run_projectile_frames(1);
        EXPECT_EQ(h->angle, c.angle_after);
        EXPECT_EQ(h->phase, c.phase_after);
        EXPECT_EQ(h->work1, c.climbed);
        EXPECT_EQ(h->sprite_angle, static_cast<short>(c.angle_after));
    }
}

// The climb distance grows by the speed each frame, and the move runs
// along the heading the frame starts with.
TEST_F(MineAndDiverFlightTest, TheDivingMissileCountsItsClimbBySpeed)
{
    HeavyProjectile* h = flying(30, 7, 200, 100);
    ASSERT_NE(h, nullptr);
    h->speed = 3;
    h->phase = 0;
    h->work_angle = 8;   // a climb of 128
    h->work1 = 120;
    h->angle = 512;
    h->work2 = 0;
    run_projectile_frames(1);
    EXPECT_EQ(h->work1, 123);
    EXPECT_EQ(h->angle, 512);
    EXPECT_DOUBLE_EQ(h->x, 197);
    EXPECT_DOUBLE_EQ(h->y, 100);
    run_projectile_frames(2);
    EXPECT_EQ(h->work1, 129);
    EXPECT_DOUBLE_EQ(h->x, 191);
    EXPECT_EQ(h->angle, 504);
}

// Level, the counter rises by 1 and the dive starts once it reaches the
// level-flight time.
TEST_F(MineAndDiverFlightTest, TheDivingMissileFliesLevelForItsTime)
{
    const struct {
        int count;
        int time;
        int count_after;
        int phase_after;
    } cases[] = {{4, 5, 5, 2}, {3, 5, 4, 1}, {0, -20, 1, 2}, {0, 1, 1, 2}, {0, 2, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " of " << c.time);
        HeavyProjectile* h = flying(30, 7, 200, 100);
        ASSERT_NE(h, nullptr);
        h->speed = 0;
        h->phase = 1;
        h->angle = 512;
        h->param = c.count;
        h->counter = c.time;
        run_projectile_frames(1);
        EXPECT_EQ(h->param, c.count_after);
        EXPECT_EQ(h->phase, c.phase_after);
        EXPECT_EQ(h->angle, 512);
    }
}

// Diving, the heading turns toward straight down (256) by at most 8 the
// shorter way; the picture angle is its whole part.
TEST_F(MineAndDiverFlightTest, TheDivingMissileTurnsStraightDown)
{
    const struct {
        double angle;
        double after;
        short picture;
    } cases[] = {{512, 504, 504}, {260, 256, 256}, {0, 8, 8}, {1020, 4, 4}, {300.5, 292.5, 292}, {256, 256, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        HeavyProjectile* h = flying(30, 7, 200, 100);
        ASSERT_NE(h, nullptr);
        h->speed = 0;
        h->phase = 2;
        h->angle = c.angle;
        run_projectile_frames(1);
        EXPECT_EQ(h->angle, c.after);
        EXPECT_EQ(h->sprite_angle, c.picture);
        EXPECT_EQ(h->phase, 2);
    }
}

// The diving missile's picture steps on even frames, above 7 back to 4.
TEST_F(MineAndDiverFlightTest, TheDivingMissilesPictureLoops4To7)
{
    const struct {
        int counter;
        short column;
        short after;
    } cases[] = {{2, 7, 4}, {2, 6, 7}, {3, 7, 7}, {0, 0, 1}, {1, 3, 3}, {4, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " at " << c.counter);
        HeavyProjectile* h = flying(30, 7, 200, 100);
        ASSERT_NE(h, nullptr);
        h->speed = 0;
        h->phase = 2;
        h->angle = 256;
        h->anim_frame = c.column;
        h->frame_counter = c.counter;
        run_projectile_frames(1);
        EXPECT_EQ(h->anim_frame, c.after);
    }
}

}  // namespace

namespace {

// The lava ball (kind 4 of area 2): its gravity is k3 x 0.06 x 0.0015 (the
// single-precision 0.06 the fireball uses too, 0.06000000238418579 as a
// double; k3 700 on NORMAL); it moves, then falls faster by it, its column
// fixed; it frees itself only strictly below 16 x map height + its cull
// margin (16). The view is moved over the map's foot.
TEST_F(MineAndDiverFlightTest, ALavaBallFallsUnderItsGravityUntilBelowTheMap)
{
    const double g = 700 * 0.06000000238418579 * 0.0015;
    const struct {
        double y;
        double vy;
        bool kept;
    } cases[] = {{100, -2, true}, {800, 0, true}, {816, 0, true}, {816.5, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        HeavyProjectile* h = flying(5, 4, 200, 100);
        ASSERT_NE(h, nullptr);
        EXPECT_NEAR(h->spawn_value, g, 1e-15);
        EXPECT_EQ(h->param, 0);
        short column = h->anim_frame;
        EXPECT_GE(column, 0);
        EXPECT_LE(column, 3);
        h->x = 200;
        h->y = c.y;
        h->vx = 1;
        h->vy = c.vy;
        scroll_y = c.y > 224 ? -600 : 0;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        scroll_y = 0;
        EXPECT_EQ(h->state != 0, c.kept);
        if (c.kept) {
            EXPECT_EQ(h->x, 201);
            EXPECT_EQ(h->y, c.y + c.vy);
            EXPECT_NEAR(h->vy, c.vy + g, 1e-15);
            EXPECT_EQ(h->anim_frame, column);
        }
    }
}

}  // namespace
