// What a bullet kind sets in its first update (its sound, hit radius, margin
// for drawing and removal, damage) and the columns its flight loops over,
// and the orbit radius of the orbiting shots over their flight.
#include <gtest/gtest.h>

#include <cmath>

#include "bullet_world.h"
#include "core/effects/effect.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

struct StartCase {
    const char* name;
    short stage;
    int kind;
    int param;
    int sound;          // slot requested in the first update
    short radius;
    double cull_margin;
    int damage;         // damage_of_class(c) = 11 c + 1
    int loop_column;    // the column the flight columns return to after 7
};

const StartCase start_cases[] = {
    {"plain shot k1", 1, 1, 0, 60, 3, 8, 34, 4},
    {"plain shot k3 set 1", 1, 3, 0, 59, 5, 8, 45, 4},
    {"plain shot k3 set 2", 9, 3, 0, 60, 4, 12, 34, 5},
    {"plain shot k10 set 2", 9, 10, 0, 59, 4, 12, 39, 4},
    {"plain shot k11 set 1", 1, 11, 0, 58, 8, 48, 67, 4},
    {"plain shot k12 set 1", 1, 12, 0, 58, 12, 64, 78, 4},
    {"plain shot k22, area 6 boss stage", 24, 22, 0, 59, 5, 16, 45, 4},
    {"plain shot k23, area 1 stage 1", 1, 23, 0, 60, 6, 56, 34, 4},
    {"plain shot k0 set 1", 1, 0, 0, 60, 3, 8, 34, 4},
    {"orbiting shot, area 3", 9, 17, 1, 58, 6, 24, 45, 4},
    {"pulsing orbit shot, extra area", 29, 21, 1, 58, 6, 24, 45, 4},
    {"orbiting shot k20, area 4", 13, 20, 101, 59, 3, 8, 12, 4},
    {"orbiting shot k21, area 4", 13, 21, 101, 59, 3, 8, 12, 4},
};

class BulletStartTest : public BulletWorld, public ::testing::WithParamInterface<StartCase> {
protected:
    static constexpr int fake_sound = 1;

    void SetUp() override
    {
        BulletWorld::SetUp();
        saved_volume = se_volume;
        se_volume = 100;
        for (int s = 0; s < se_slot_count; ++s) {
            se_handle[s] = fake_sound;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
    }

    void TearDown() override
    {
        for (int s = 0; s < se_slot_count; ++s) {
            se_handle[s] = 0;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
        se_volume = saved_volume;
        BulletWorld::TearDown();
    }

    EnemyBullet& spawn(const StartCase& c)
    {
        stage_id = c.stage;
        difficulty = 1;
        // the robot is down: nothing ends the flight early
        player.destroyed_timer = 1;
        EnemyBullet* b = spawn_enemy_bullet(c.kind, 1, 1, 0, c.param, 224, 112, 0.1, 0, 512, 0);
        EXPECT_NE(b, nullptr);
        return *b;
    }

    short saved_volume = 0;
};

TEST_P(BulletStartTest, SetsItsSoundRadiusMarginAndDamageInItsFirstUpdate)
{
    const StartCase& c = GetParam();
    EnemyBullet& b = spawn(c);
    run_bullet_frames(1);
    ASSERT_EQ(b.state, 2);
    EXPECT_EQ(se_request[c.sound], 1);
    EXPECT_EQ(b.hit_radius[0], c.radius);
    EXPECT_EQ(b.cull_margin, c.cull_margin);
    EXPECT_EQ(b.damage, c.damage);
}

// The column steps in the updates whose frame counter (0 in the first) is
// even, so every second update.
TEST_P(BulletStartTest, ItsFlightColumnsReturnToTheirFirstAfterColumn7)
{
    const StartCase& c = GetParam();
    EnemyBullet& b = spawn(c);
    run_bullet_frames(1);
    int after_7 = -1;
    for (int update = 2; update < 40 && after_7 < 0; ++update) {
        int before = b.anim_frame;
        run_bullet_frames(1);
        ASSERT_EQ(b.state, 2);
        bool even_counter = (update - 1) % 2 == 0;
        EXPECT_EQ(b.anim_frame != before, even_counter) << "update " << update;
        if (before == 7 && b.anim_frame != 7)
            after_7 = b.anim_frame;
    }
    EXPECT_EQ(after_7, c.loop_column);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BulletStartTest, ::testing::ValuesIn(start_cases));

struct OrbitCase {
    const char* name;
    short stage;
    int kind;
    int param;
    int frames;      // updates, the first one included (it sets the radius to 0)
    double radius;
};

// The first update starts the radius at 0; each later one moves it by the
// kind's step: area 3 grows toward 96 by 0.8 and stays; the extra area's
// pulses toward 64 by 2, back toward 0 by 2, then out again; area 4's
// grows toward 16 x |p / 100| by 0.8.
const OrbitCase orbit_cases[] = {
    {"area 3, half way", 9, 17, 1, 61, 48},
    {"area 3, reached", 9, 17, 1, 121, 96},
    {"area 3, stays", 9, 17, 1, 150, 96},
    {"extra area, reaching 64", 29, 21, 1, 33, 64},
    {"extra area, shrinking", 29, 21, 1, 34, 62},
    {"extra area, back at 0", 29, 21, 1, 65, 0},
    {"extra area, out again", 29, 21, 1, 66, 2},
    {"extra area, out again later", 29, 21, 1, 75, 20},
    {"area 4, p 201 grows toward 32", 13, 20, 201, 21, 16},
    {"area 4, p 201 reached", 13, 20, 201, 41, 32},
    {"area 4, p -301 grows toward 48", 13, 21, -301, 61, 48},
    {"area 4, p -301 stays", 13, 21, -301, 70, 48},
    {"area 4, p 199 grows only toward 16", 13, 20, 199, 41, 16},
    {"area 4, p 99 keeps radius 0", 13, 20, 99, 30, 0},
    {"area 4, p -199 grows only toward 16", 13, 21, -199, 41, 16},
};

class OrbitRadiusTest : public BulletWorld, public ::testing::WithParamInterface<OrbitCase> {};

TEST_P(OrbitRadiusTest, TheOrbitRadiusFollowsItsKindsSteps)
{
    const OrbitCase& c = GetParam();
    stage_id = c.stage;
    difficulty = 1;
    player.destroyed_timer = 1;
    EnemyBullet* b = spawn_enemy_bullet(c.kind, 1, 1, 0, c.param, 224, 112, 0.1, 0, 512, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(c.frames);
    ASSERT_EQ(b->state, 2);
    EXPECT_NEAR(b->target_x, c.radius, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OrbitRadiusTest, ::testing::ValuesIn(orbit_cases));

// The orbit's centre flies by the spawn velocity, unchanged: at 0.5 along
// the spawn angle per update after the first.
TEST_F(BulletStartTest, TheOrbitsCentreFliesByTheSpawnVelocity)
{
    const struct {
        short stage;
        int kind;
        short angle;
        int frames;   // the first one included
        double cx, cy;
    } cases[] = {
        {9, 17, 256, 11, 224, 117},  {9, 17, 0, 11, 229, 112},   {9, 17, 768, 5, 224, 110},
        {29, 21, 256, 11, 224, 117}, {29, 21, 512, 3, 223, 112},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " angle " << c.angle);
        reset_stage_objects();
        stage_id = c.stage;
        difficulty = 1;
        player.destroyed_timer = 1;
        EnemyBullet* b = spawn_enemy_bullet(c.kind, 1, 1, 0, 1, 224, 112, 0.5, c.angle, 512, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(c.frames);
        ASSERT_EQ(b->state, 2);
        EXPECT_NEAR(b->work1, c.cx, 1e-9);
        EXPECT_NEAR(b->work2, c.cy, 1e-9);
    }
}

// The area-4 boss stage's flash (kind 24) is a harmless picture, alpha
// blended at 128.
TEST_F(BulletStartTest, TheArea4BossStagesFlashIsAHarmlessHalfBlendedPicture)
{
    stage_id = 16;
    difficulty = 1;
    EnemyBullet* b = spawn_enemy_bullet(24, 1, 1, 0, 0, 224, 112, 0, 0, 512, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    ASSERT_EQ(b->state, 2);
    EXPECT_EQ(b->blend_mode, 2);
    EXPECT_EQ(b->blend_value, 128);
    EXPECT_EQ(b->harmful, 0);
    EXPECT_EQ(b->hit_radius[0], 0);
    EXPECT_EQ(b->cull_margin, 16);
    EXPECT_EQ(b->age, 99);
}

// Kind 22 of area 5's boss stage is the shell that bursts into sixteen
// shots: sound 59, radius 6, margin 24, class 4.
TEST_F(BulletStartTest, Area5sBossStageKind22IsTheBurstingShell)
{
    const StartCase shell = {"bursting shell", 20, 22, 0, 59, 6, 24, 45, 0};
    EnemyBullet& b = spawn(shell);
    run_bullet_frames(1);
    ASSERT_EQ(b.state, 2);
    EXPECT_EQ(se_request[shell.sound], 1);
    EXPECT_EQ(b.hit_radius[0], shell.radius);
    EXPECT_EQ(b.cull_margin, shell.cull_margin);
    EXPECT_EQ(b.damage, shell.damage);
}

// The set-2 kind-3 shot shows no muzzle flash and starts its flight at
// column 4.
TEST_F(BulletStartTest, TheSet2Kind3ShotStartsAtColumn4WithNoMuzzleFlash)
{
    stage_id = 9;
    difficulty = 1;
    player.destroyed_timer = 1;
    EnemyBullet* b = spawn_enemy_bullet(3, 1, 1, 0, 0, 224, 112, 0.1, 0, 512, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    EXPECT_EQ(b->anim_frame, 4);
    EXPECT_EQ(b->age, 99);
}

// The shots that leave a vanish effect leave one: kind 2 in the first
// vanish frame, none after.
TEST_F(BulletStartTest, AVanishingShotLeavesOneVanishEffect)
{
    for (int kind : {11, 12}) {
        SCOPED_TRACE(kind);
        reset_stage_objects();
        stage_id = 1;
        difficulty = 1;
        player.destroyed_timer = 1;
        EnemyBullet* b = spawn_enemy_bullet(kind, 1, 1, 0, 0, 224, 112, 0.1, 0, 512, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(3);
        b->state = 3;
        int effects = 0;
        for (int f = 0; f < 12 && b->state != 0; ++f) {
            run_bullet_frames(1);
            effects = 0;
            for (const Effect& e : effect_table)
                effects += e.state != 0 && e.kind == 2;
            EXPECT_EQ(effects, 1) << "vanish frame " << f;
        }
        // on effect layer 1 where the shot was, still, at scale 1
        for (int i = 0; i < effect_capacity; ++i) {
            const Effect& e = effect_table[i];
            if (e.state == 0 || e.kind != 2)
                continue;
            EXPECT_GE(i, effect_layer_start[1]);
            EXPECT_LT(i, effect_layer_end[1]);
            EXPECT_EQ(e.direction, 0);
            EXPECT_EQ(e.speed, 0);
            EXPECT_EQ(e.scale, 1.0);
            EXPECT_EQ(e.y, 112);
        }
    }
}

}  // namespace

namespace {

struct OrbitAngleCase {
    const char* name;
    short stage;
    int kind;
    int param;
    short angle;
    double start;   // the orbit angle after the first update
    double step;    // per later update, signed
};

// Areas 3 and 6 and the extra area: angle - 128 + 128 |p|, turning + for p
// above 0; area 4: angle + 32 (|p| % 100), turning by the sign of p / 100.
const OrbitAngleCase orbit_angle_cases[] = {
    {"area 3, p 1", 9, 17, 1, 0, 0, 3.2},
    {"area 3, p -2", 9, 17, -2, 0, 128, -3.2},
    {"area 3, p 0", 9, 17, 0, 200, 72, -3.2},
    {"extra area, p 1", 29, 21, 1, 0, 0, 9.6},
    {"extra area, p -1", 29, 21, -1, 100, 100, -9.6},
    {"area 4 k20, p 101", 13, 20, 101, 0, 32, 3.2},
    {"area 4 k21, p -203", 13, 21, -203, 0, 96, -6.4},
    {"area 4 k20, p 3", 13, 20, 3, 0, 96, 3.2},
};

class OrbitAngleTest : public BulletWorld, public ::testing::WithParamInterface<OrbitAngleCase> {};

TEST_P(OrbitAngleTest, TheOrbitAngleTurnsByItsStep)
{
    const OrbitAngleCase& c = GetParam();
    stage_id = c.stage;
    player.destroyed_timer = 1;
    EnemyBullet* b = spawn_enemy_bullet(c.kind, 1, 1, 0, c.param, 224, 112, 0.1, c.angle, 512, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    EXPECT_NEAR(b->target_y, c.start, 1e-9);
    run_bullet_frames(10);
    double expected = std::fmod(c.start + 10 * c.step + 2048, 1024);
    EXPECT_NEAR(b->target_y, expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OrbitAngleTest, ::testing::ValuesIn(orbit_angle_cases));

}  // namespace

namespace {

struct OrbitPathCase {
    const char* name;
    short stage;
    int kind;
    int param;
    double speed;      // the spawn speed, heading right
    int frame;
    double centre_x;   // the centre flies from (224, 112)
    double radius;
    double angle;
};

// The shot sits on its orbit around a centre that flies along the heading:
// areas 3 and 6 at the spawn speed from the first step, radius + 0.8 and
// angle + 3.2 a frame; area 4's centre speeds up from rest by a 48th of the
// spawn speed a frame (2.4: 0.05, 0.1, 0.15, ... flown), radius + 0.8, angle
// + 32 x 1 at the start, then + 3.2 a frame.
const OrbitPathCase orbit_path_cases[] = {
    {"area 3, frame 2", 9, 17, 1, 2, 2, 226, 0.8, 3.2},
    {"area 3, frame 12", 9, 17, 1, 2, 12, 246, 8.8, 35.2},
    {"area 3, frame 41", 9, 17, 1, 2, 41, 304, 32, 128},
    {"area 4, frame 2", 13, 20, 101, 2.4, 2, 224.05, 0.8, 35.2},
    {"area 4, frame 5", 13, 20, 101, 2.4, 5, 224.5, 3.2, 44.8},
    {"area 4, frame 11", 13, 20, 101, 2.4, 11, 226.75, 8, 64},
};

class OrbitPathTest : public BulletWorld, public ::testing::WithParamInterface<OrbitPathCase> {};

TEST_P(OrbitPathTest, TheShotCirclesAFlyingCentre)
{
    const OrbitPathCase& c = GetParam();
    stage_id = c.stage;
    player.destroyed_timer = 1;
    EnemyBullet* b = spawn_enemy_bullet(c.kind, 1, 1, 0, c.param, 224, 112, c.speed, 0, 512, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(c.frame);
    ASSERT_EQ(b->state, 2);
    EXPECT_NEAR(b->work1, c.centre_x, 1e-9);
    EXPECT_NEAR(b->work2, 112, 1e-9);
    EXPECT_NEAR(b->target_x, c.radius, 1e-9);
    EXPECT_NEAR(b->target_y, c.angle, 1e-9);
    int a = static_cast<int>(c.angle);
    EXPECT_NEAR(b->x, c.centre_x + c.radius * cos_table[a], 1e-9);
    EXPECT_NEAR(b->y, 112 + c.radius * sin_table[a], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OrbitPathTest, ::testing::ValuesIn(orbit_path_cases));

}  // namespace

namespace {

class LeastViewMarginTest : public BulletWorld {};

// Some kinds raise the spawner's view margin to a least one in their first
// update (k11 and k12 of the first set 48 and 64, the area-1 shell 192, area
// 5's piercing shot 48); a larger one, or one at the least, stays; the other
// plain shots keep theirs.
TEST_F(LeastViewMarginTest, SomeKindsRaiseTheViewMarginToTheirLeast)
{
    const struct {
        const char* name;
        short stage;
        int kind;
        double given;
        double kept;
    } cases[] = {
        {"k11 set 1", 1, 11, 10, 48},       {"k11 set 1", 1, 11, 47.5, 48},    {"k11 set 1", 1, 11, 48, 48},
        {"k11 set 1", 1, 11, 80, 80},       {"k12 set 1", 1, 12, 10, 64},      {"k12 set 1", 1, 12, 63.5, 64},
        {"k12 set 1", 1, 12, 100, 100},     {"area-1 shell", 1, 19, 100, 192}, {"area-1 shell", 1, 19, 191.5, 192},
        {"area-1 shell", 1, 19, 300, 300},  {"piercing shot", 17, 21, 10, 48}, {"piercing shot", 17, 21, 47.5, 48},
        {"piercing shot", 17, 21, 60, 60},  {"k1", 1, 1, 10, 10},              {"k23 area 1", 1, 23, 20, 20},
        {"k0 set 1", 1, 0, 0, 0},           {"k22 area 6", 24, 22, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " given " << c.given);
        reset_stage_objects();
        stage_id = c.stage;
        EnemyBullet* b = spawn_enemy_bullet(c.kind, 1, 1, 0, 0, 224, 60, 1, 0, c.given, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        ASSERT_EQ(b->state, 2);
        EXPECT_EQ(b->view_margin, c.kept);
    }
}

}  // namespace
