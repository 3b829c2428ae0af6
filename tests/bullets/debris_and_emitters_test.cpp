// Debris (kind 15 of both sets) and particle emitters (kind 14): their
// trail rules by particle kind, gravity, life, slowest speed, bounces and
// trail particles.
#include <gtest/gtest.h>

#include <cmath>

#include "bullet_world.h"
#include "core/effects/effect.h"
#include "core/world/world_reset.h"
#include "platform/kit_sys.h"

namespace {

constexpr short set1_stage = 1;
constexpr short set2_stage = 21;

class DebrisTest : public BulletWorld {
protected:
    static EnemyBullet* spawn(short stage, int kind, int param, double x, double y, double speed, short angle)
    {
        stage_id = stage;
        EnemyBullet* b = spawn_enemy_bullet(kind, 1, 1, 0, param, x, y, speed, angle, 4096, 0);
        EXPECT_NE(b, nullptr);
        return b;
    }

    static void floor_at(int row)
    {
        for (int c = 0; c < map_width; ++c) {
            tile_collision[row][c] = edge_bits_all;
            tile_durability[row][c] = 30000;
            tile_hp[row][c] = 30000;
        }
    }

    // The next frame's one draw of rand, from a seed whose first draw is
    // above 1023 (the seed is set again for the frame).
    static int seed_next_draw()
    {
        sys_srand(4242);
        int draw = sys_rand();
        sys_srand(4242);
        return draw;
    }

    // The picture angle of the one live particle of that kind and scale.
    static int picture_of(int kind, double scale)
    {
        for (const Effect& e : effect_table)
            if (e.state != 0 && e.kind == kind && e.scale == scale)
                return e.picture_angle;
        return -1;
    }

    static int effects(int kind, double scale)
    {
        int n = 0;
        for (const Effect& e : effect_table)
            n += e.state != 0 && e.kind == kind && e.scale == scale;
        return n;
    }
};

// ---------------------------------------------------------------------------
// The spawner's param p splits into k = p / 10 and the layer p % 10; k picks
// the trail interval and the first particle's kind.

struct RuleCase {
    const char* name;
    short stage;
    int kind;
    int k;
    int interval;
    int first_particle;
};

const RuleCase rule_cases[] = {
    {"set 1 debris, k 1", set1_stage, 15, 1, 10, 0},
    {"set 1 debris, k 2", set1_stage, 15, 2, 8, 1},
    {"set 1 debris, k 18", set1_stage, 15, 18, 10, 18},
    {"set 1 debris, k 19", set1_stage, 15, 19, 8, 18},
    {"set 1 debris, k 3", set1_stage, 15, 3, 6, 2},
    {"set 1 debris, other k", set1_stage, 15, 20, 6, 19},
    {"set 1 debris, k 11 is other", set1_stage, 15, 11, 6, 19},
    {"set 2 debris, k 11", set2_stage, 15, 11, 10, 10},
    {"set 2 debris, k 12", set2_stage, 15, 12, 8, 11},
    {"set 2 debris, other k", set2_stage, 15, 13, 6, 12},
    {"set 2 debris, k 1 is other", set2_stage, 15, 1, 6, 12},
    {"emitter, k 10", set1_stage, 14, 10, 10, 10},
    {"emitter, k 11", set2_stage, 14, 11, 8, 11},
    {"emitter, other k", set1_stage, 14, 12, 6, 12},
    {"emitter, k 1 is other", set1_stage, 14, 1, 6, 12},
};

class DebrisRuleTest : public DebrisTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(DebrisRuleTest, SplitsItsParamAndTakesItsTrailRule)
{
    const RuleCase& c = GetParam();
    EnemyBullet* b = spawn(c.stage, c.kind, c.k * 10 + 2, 224, 100, 4, 0);
    ASSERT_NE(b, nullptr);
    b->harmful = 1;
    b->terrain_mode = 1;
    b->blend_mode = 1;
    run_bullet_frames(1);
    ASSERT_EQ(b->state, 2);
    EXPECT_EQ(b->param, c.k);
    EXPECT_EQ(b->sub_param, 2);
    EXPECT_EQ(b->anim_interval, c.interval);
    EXPECT_EQ(b->spawn_angle, c.first_particle);
    EXPECT_EQ(b->hit_radius[0], 4);
    EXPECT_EQ(b->blend_mode, 0);
    EXPECT_EQ(b->age, 99);
    EXPECT_EQ(b->harmful, 0);
    EXPECT_EQ(b->terrain_mode, 0);
    EXPECT_EQ(b->cull_margin, 0);
    EXPECT_EQ(b->anim_frame, -1);
}

INSTANTIATE_TEST_SUITE_P(Rules, DebrisRuleTest, ::testing::ValuesIn(rule_cases));

// ---------------------------------------------------------------------------
// Gravity, added after the target point is taken: after n frames (the first
// included) vy = vy0 + n g and y = y0 + n vy0 + g n (n - 1) / 2.

struct GravityCase {
    const char* name;
    short stage;
    int kind;
    double gravity;
};

const GravityCase gravity_cases[] = {
    {"set 1 debris", set1_stage, 15, 0.09000000357627869},
    {"set 2 debris", set2_stage, 15, 0.06000000238418579},
    {"emitter", set1_stage, 14, 0.18000000715255737},
};

class DebrisGravityTest : public DebrisTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(DebrisGravityTest, FallsByItsGravity)
{
    const GravityCase& c = GetParam();
    // thrown right and up at 4
    EnemyBullet* b = spawn(c.stage, c.kind, 100, 100, 150, 4, 896);
    ASSERT_NE(b, nullptr);
    double vx0 = b->vx;
    double vy0 = b->vy;
    const int n = 12;
    run_bullet_frames(n);
    ASSERT_EQ(b->state, 2);
    EXPECT_NEAR(b->vy, vy0 + n * c.gravity, 1e-9);
    EXPECT_NEAR(b->y, 150 + n * vy0 + c.gravity * n * (n - 1) / 2, 1e-6);
    EXPECT_NEAR(b->x, 100 + n * vx0, 1e-6);
    if (c.kind == 15) {
        // debris keeps its speed as |v| and adds it up as the distance flown
        EXPECT_NEAR(b->speed, std::hypot(b->vx, b->vy), 1e-9);
        double flown = 0;
        for (int i = 1; i <= n; ++i)
            flown += std::hypot(vx0, vy0 + i * c.gravity);
        EXPECT_NEAR(b->spawn_value, flown, 1e-6);
    } else {
        EXPECT_EQ(b->speed, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, DebrisGravityTest, ::testing::ValuesIn(gravity_cases));

// ---------------------------------------------------------------------------
// It is freed once its frame counter (before this update's step) is above
// its life: 160, 120 for set 2's debris, 160 for the emitter.

struct LifeCase {
    const char* name;
    short stage;
    int kind;
    int life;
};

const LifeCase life_cases[] = {
    {"set 1 debris", set1_stage, 15, 160},
    {"set 2 debris", set2_stage, 15, 120},
    {"emitter", set1_stage, 14, 160},
};

class DebrisLifeTest : public DebrisTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(DebrisLifeTest, IsFreedWhenItsCounterPassesItsLife)
{
    const LifeCase& c = GetParam();
    EnemyBullet* b = spawn(c.stage, c.kind, 100, 100, 60, 3, 896);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    b->frame_counter = c.life - 1;
    run_bullet_frames(1);
    EXPECT_EQ(b->state, 2);
    run_bullet_frames(1);
    EXPECT_EQ(b->state, 2);
    run_bullet_frames(1);
    EXPECT_EQ(b->state, 0);
}

INSTANTIATE_TEST_SUITE_P(Members, DebrisLifeTest, ::testing::ValuesIn(life_cases));

// ---------------------------------------------------------------------------
// Slower than 1.6 it is freed: debris by |v| after gravity, the emitter by
// the speed it was given (also a negative one, which debris turns positive).

struct SlowCase {
    const char* name;
    short stage;
    int kind;
    double speed;
    short angle;
    bool kept;
};

const SlowCase slow_cases[] = {
    {"emitter at 1.6", set1_stage, 14, 1.6, 768, true},
    {"emitter just below 1.6", set1_stage, 14, 1.59, 0, false},
    {"emitter at -2", set1_stage, 14, -2, 0, false},
    {"debris at -2 is kept at 2", set1_stage, 15, -2, 0, true},
    {"debris at 1.6 across", set1_stage, 15, 1.6, 0, true},
    {"debris at 1.6 straight up slows below it", set1_stage, 15, 1.6, 768, false},
    {"set 2 debris at 1.58 across", set2_stage, 15, 1.58, 0, false},
    {"set 2 debris at 1.6 across", set2_stage, 15, 1.6, 0, true},
};

class DebrisSlowTest : public DebrisTest, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(DebrisSlowTest, IsFreedBelowSpeed16)
{
    const SlowCase& c = GetParam();
    EnemyBullet* b = spawn(c.stage, c.kind, 100, 100, 100, c.speed, c.angle);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    EXPECT_EQ(b->state, c.kept ? 2 : 0);
    if (c.kept && c.kind == 15) {
        EXPECT_GT(b->speed, 0);
        EXPECT_GT(b->spawn_speed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, DebrisSlowTest, ::testing::ValuesIn(slow_cases));

// Thrown from outside the view by more than 128 it is freed at once; by
// exactly 128 it is kept.
TEST_F(DebrisTest, AnEmitterBornFarOutsideTheViewIsFreedAtOnce)
{
    const struct {
        double x;
        bool kept;
    } cases[] = {{448 + 120, true}, {448 + 140, false}, {300, true}, {448 + 128, true}, {448 + 129, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        reset_stage_objects();
        EnemyBullet* b = spawn(set1_stage, 14, 100, c.x, 100, 4, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        EXPECT_EQ(b->state, c.kept ? 2 : 0);
    }
}

// ---------------------------------------------------------------------------
// Bounces: thrown straight down onto a floor, the speed is multiplied by the
// factor of k and the heading turns up.

struct BounceCase {
    const char* name;
    short stage;
    int kind;
    int k;
    double factor;
};

const BounceCase bounce_cases[] = {
    {"emitter k 10", set1_stage, 14, 10, 0.25},
    {"emitter k 11", set1_stage, 14, 11, 0.5},
    {"emitter other k", set1_stage, 14, 12, 0.75},
    {"emitter k 9", set1_stage, 14, 9, 0.75},
    {"set 1 debris k 1", set1_stage, 15, 1, 0.125},
    {"set 1 debris k 2", set1_stage, 15, 2, 0.25},
    {"set 1 debris other k", set1_stage, 15, 3, 0.375},
    {"set 2 debris k 1", set2_stage, 15, 1, 0.125},
    {"set 2 debris k 2", set2_stage, 15, 2, 0.25},
    {"set 2 debris other k", set2_stage, 15, 11, 0.375},
};

class DebrisBounceTest : public DebrisTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(DebrisBounceTest, LosesItsKindsShareOfSpeedOnABounce)
{
    const BounceCase& c = GetParam();
    floor_at(10);
    EnemyBullet* b = spawn(c.stage, c.kind, c.k * 10, 200, 60, 14, 256);
    ASSERT_NE(b, nullptr);
    double gravity = c.kind == 14 ? 0 : c.stage == set1_stage ? 0.09000000357627869 : 0.06000000238418579;
    for (int f = 0; f < 40; ++f) {
        double before = c.kind == 14 ? b->speed : std::hypot(b->vx, b->vy + gravity);
        run_bullet_frames(1);
        ASSERT_NE(b->state, 0) << "frame " << f;
        if (b->vy < 0) {
            EXPECT_NEAR(b->speed, before * c.factor, 1e-9);
            EXPECT_NEAR(b->vy, -b->speed, 1e-3);
            EXPECT_LE(b->y, 160);
            return;
        }
    }
    FAIL() << "it never bounced";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DebrisBounceTest, ::testing::ValuesIn(bounce_cases));

// ---------------------------------------------------------------------------
// Trails. The emitter leaves its particle kind from its first frame on, on
// frames whose counter is a multiple of its interval (frames 1, 11, 21 for
// interval 10); debris waits until it has flown its threshold and leaves
// its first particle (scale 1.2, frame 1) then particles of kind k.

TEST_F(DebrisTest, AnEmitterTrailsItsParticleFromItsFirstFrame)
{
    EnemyBullet* b = spawn(set1_stage, 14, 101, 100, 60, 4, 0);
    ASSERT_NE(b, nullptr);
    int draw = seed_next_draw();
    run_bullet_frames(1);
    EXPECT_EQ(picture_of(10, 1.0), draw % 1024);
    const int expected[][2] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}};
    int done = 1;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(effects(10, 1.0), e[1]) << "frame " << e[0];
    }
    // all in the layer of the param's last digit
    int in_layer_1 = 0;
    for (int i = effect_layer_start[1]; i < effect_layer_end[1]; ++i)
        in_layer_1 += effect_table[i].state != 0 && effect_table[i].kind == 10;
    EXPECT_EQ(in_layer_1, 3);
}

struct DebrisTrailCase {
    const char* name;
    short stage;
    int k;
    int first_frame;   // frame of the first particle
    int first_kind;
    int next_frame;    // frame of the next, of kind k
};

// Thrown across at 4 (|v| a little above 4 a frame): k 3 (threshold 15,
// interval 6) has flown 15 by frame 4, so its first particle comes in frame
// 7, the next in 13; k 2 (threshold 30, interval 8) has flown 30 by frame 8
// and trails in frames 9 and 17; set 1's k 1 (threshold 45, interval 10) in
// 21 and 31 (flown 44.x in frame 11).
const DebrisTrailCase debris_trail_cases[] = {
    {"set 1, k 3", set1_stage, 3, 7, 2, 13},
    {"set 1, k 2", set1_stage, 2, 9, 1, 17},
    {"set 1, k 1", set1_stage, 1, 21, 0, 31},
    {"set 2, k 11", set2_stage, 11, 21, 10, 31},
    {"set 2, other k", set2_stage, 4, 7, 12, 13},
};

class DebrisTrailTest : public DebrisTest, public ::testing::WithParamInterface<DebrisTrailCase> {};

TEST_P(DebrisTrailTest, StartsItsTrailOnceItHasFlownItsThreshold)
{
    const DebrisTrailCase& c = GetParam();
    EnemyBullet* b = spawn(c.stage, 15, c.k * 10 + 1, 20, 40, 4, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(c.first_frame - 1);
    EXPECT_EQ(effects(c.first_kind, 1.2), 0);
    int draw = seed_next_draw();
    run_bullet_frames(1);
    ASSERT_EQ(b->state, 2);
    EXPECT_EQ(effects(c.first_kind, 1.2), 1);
    EXPECT_EQ(picture_of(c.first_kind, 1.2), draw % 1024);
    EXPECT_EQ(b->work2, 1);
    for (int i = effect_layer_start[1]; i < effect_layer_end[1]; ++i) {
        if (effect_table[i].state != 0 && effect_table[i].scale == 1.2) {
            EXPECT_EQ(effect_table[i].frame, 1);
        }
    }
    run_bullet_frames(c.next_frame - c.first_frame - 1);
    EXPECT_EQ(effects(c.k, 1.0), 0);
    draw = seed_next_draw();
    run_bullet_frames(1);
    EXPECT_EQ(effects(c.k, 1.0), 1);
    EXPECT_EQ(picture_of(c.k, 1.0), draw % 1024);
    EXPECT_EQ(effects(c.first_kind, 1.2), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DebrisTrailTest, ::testing::ValuesIn(debris_trail_cases));

// Every particle of the trail stands still where it was left: direction 0,
// speed 0, its picture angle a draw modulo 1024.
TEST_P(DebrisTrailTest, ItsTrailParticlesStandStill)
{
    const DebrisTrailCase& c = GetParam();
    EnemyBullet* b = spawn(c.stage, 15, c.k * 10 + 1, 20, 40, 4, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(c.next_frame);
    int n = 0;
    for (const Effect& e : effect_table) {
        if (e.state == 0)
            continue;
        ++n;
        EXPECT_EQ(e.direction, 0);
        EXPECT_EQ(e.speed, 0);
        EXPECT_EQ(e.vx, 0);
        EXPECT_EQ(e.vy, 0);
        EXPECT_GE(e.picture_angle, 0);
        EXPECT_LT(e.picture_angle, 1024);
    }
    EXPECT_EQ(n, 2);
}

// The emitter's particles too.
TEST_F(DebrisTest, AnEmittersParticlesStandStill)
{
    EnemyBullet* b = spawn(set1_stage, 14, 101, 100, 60, 4, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(21);
    int n = 0;
    for (const Effect& e : effect_table) {
        if (e.state == 0)
            continue;
        ++n;
        EXPECT_EQ(e.direction, 0);
        EXPECT_EQ(e.speed, 0);
        EXPECT_EQ(e.vx, 0);
        EXPECT_EQ(e.vy, 0);
    }
    EXPECT_EQ(n, 3);
}

}  // namespace

namespace {

// In layer 0 (a param ending in 0) the first particle may take the layer's
// first slot, 0; it still starts at picture 1.
TEST_F(DebrisTest, TheFirstParticleStartsAtPicture1InLayer0Too)
{
    EnemyBullet* b = spawn(set1_stage, 15, 30, 20, 40, 4, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(7);
    ASSERT_EQ(b->state, 2);
    EXPECT_EQ(b->sub_param, 0);
    int first = 0;
    for (int i = effect_layer_start[0]; i < effect_layer_end[0]; ++i) {
        const Effect& e = effect_table[i];
        if (e.state != 0 && e.kind == 2 && e.scale == 1.2) {
            ++first;
            EXPECT_EQ(e.frame, 1) << "slot " << i;
        }
    }
    EXPECT_EQ(first, 1);
}

}  // namespace

namespace {

// The debris trail waits for its distance: thrown fast enough to fly its
// threshold in its first frame (counter 0, a trail frame for every
// interval) it trails at once, a little slower it does not.
TEST_F(DebrisTest, TheTrailStartsExactlyAtItsThreshold)
{
    const struct {
        short stage;
        int k;
        int first_kind;
        double speed;
        bool trails;
    } cases[] = {
        {set1_stage, 3, 2, 15.2, true},   {set1_stage, 3, 2, 14.8, false}, {set1_stage, 2, 1, 30.2, true},
        {set1_stage, 2, 1, 29.8, false},  {set1_stage, 1, 0, 45.2, true},  {set1_stage, 1, 0, 44.8, false},
        {set1_stage, 18, 18, 45.2, true}, {set1_stage, 18, 18, 44.8, false}, {set1_stage, 19, 18, 30.2, true},
        {set1_stage, 19, 18, 29.8, false}, {set1_stage, 7, 19, 15.2, true}, {set1_stage, 7, 19, 14.8, false},
        {set2_stage, 11, 10, 45.2, true}, {set2_stage, 11, 10, 44.8, false}, {set2_stage, 12, 11, 30.2, true},
        {set2_stage, 12, 11, 29.8, false}, {set2_stage, 4, 12, 15.2, true}, {set2_stage, 4, 12, 14.8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " k " << c.k << " at " << c.speed);
        reset_stage_objects();
        for (Effect& e : effect_table)
            e.state = 0;
        EnemyBullet* b = spawn(c.stage, 15, c.k * 10 + 1, 100, 100, c.speed, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        ASSERT_EQ(b->state, 2);
        EXPECT_EQ(effects(c.first_kind, 1.2), c.trails ? 1 : 0);
    }
}

}  // namespace

namespace {

// Debris and emitters run the same in state 3 as in state 2: they fall.
TEST_F(DebrisTest, InState3TheyStillFall)
{
    for (int kind : {14, 15}) {
        SCOPED_TRACE(kind);
        reset_stage_objects();
        EnemyBullet* b = spawn(set1_stage, kind, 100, 100, 100, 4, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        b->state = 3;
        double vy = b->vy;
        double x = b->x;
        run_bullet_frames(1);
        EXPECT_NEAR(b->vy, vy + (kind == 14 ? 0.18000000715255737 : 0.09000000357627869), 1e-12);
        EXPECT_NEAR(b->x, x + 4, 1e-6);
    }
}

}  // namespace

namespace {

// Debris counts its distance from 0 whatever the spawner left in the spawn
// value: after its first frame it has flown |v| (gravity added); the work
// flag of its first particle starts clear.
TEST_F(DebrisTest, DebrisCountsItsDistanceFrom0)
{
    for (short stage : {set1_stage, set2_stage}) {
        SCOPED_TRACE(stage);
        reset_stage_objects();
        EnemyBullet* b = spawn(stage, 15, 31, 100, 60, 4, 0);
        ASSERT_NE(b, nullptr);
        b->spawn_value = 50;
        b->work2 = 1;
        run_bullet_frames(1);
        ASSERT_EQ(b->state, 2);
        EXPECT_NEAR(b->spawn_value, std::sqrt(b->vx * b->vx + b->vy * b->vy), 1e-12);
        EXPECT_NEAR(b->spawn_value, b->speed, 1e-12);
        EXPECT_EQ(b->work2, 0);
    }
}

}  // namespace
