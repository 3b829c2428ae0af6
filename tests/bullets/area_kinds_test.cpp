// The area and boss-stage bullet kinds (17-24): what each sets in its first
// update, the burst shells' flight, rest and burst, the falling shots'
// gravity and the homing shots' turn rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bullet_world.h"
#include "core/effects/effect.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

constexpr int any = -12345;

// Stage ids: area n stage s is 4 (n - 1) + s; the extra area is 29-30.
constexpr short area1 = 1;
constexpr short area2 = 5;
constexpr short area3 = 9;
constexpr short area3_boss = 12;
constexpr short area4 = 13;
constexpr short area4_boss = 16;
constexpr short area5 = 17;
constexpr short area5_boss = 20;
constexpr short extra1 = 29;
constexpr short extra2 = 30;

class AreaKindsTest : public BulletWorld {
protected:
    static constexpr int fake_sound = 1;

    void SetUp() override
    {
        BulletWorld::SetUp();
        run.robots_remaining = 3;
        saved_volume = se_volume;
        se_volume = 100;
        for (int s = 0; s < se_slot_count; ++s) {
            se_handle[s] = fake_sound;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
        player.destroyed_timer = 1;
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

    static EnemyBullet* spawn(short stage, int kind, double x, double y, double speed, short angle, int param = 0)
    {
        stage_id = stage;
        EnemyBullet* b = spawn_enemy_bullet(kind, 1, 1, 0, param, x, y, speed, angle, 1024, 0);
        EXPECT_NE(b, nullptr);
        return b;
    }

    static int requested_sounds()
    {
        int n = 0;
        for (int s = 0; s < se_slot_count; ++s)
            n += se_request[s] != 0;
        return n;
    }

    static std::vector<const EnemyBullet*> others(const EnemyBullet* except)
    {
        std::vector<const EnemyBullet*> found;
        for (const EnemyBullet& o : enemy_bullet_table)
            if (o.state != 0 && &o != except)
                found.push_back(&o);
        return found;
    }

    short saved_volume = 0;
};

// ---------------------------------------------------------------------------

struct AreaFirstCase {
    const char* name;
    short stage;
    int difficulty;
    int kind;
    int sound;          // -1: none
    short radius;
    double cull_margin;
    int damage;
    double scale;
    int picture_angle;  // spawned at 100; any: unchecked
    double speed;       // after the first update (spawned at 2); any: unchecked
};

const AreaFirstCase area_first_cases[] = {
    {"k18 area 3 plain shot", area3, 1, 18, 59, 6, 16, 45, 100, 100, 2},
    {"k19 area 4 accelerating shot", area4, 1, 19, 59, 3, 8, 12, 100, 0, any},
    {"k18 area 4 delayed shot", area4, 1, 18, 60, 6, 16, 23, 100, 0, 0},
    {"k22 area 3 boss accelerating shot", area3_boss, 1, 22, 58, 9, 16, 45, 100, 0, 0},
    {"k24 area 1 aimed shot, NORMAL", area1, 1, 24, 58, 9, 16, 67, 100, 0, any},
    {"k24 area 1 drifting shot, HARD", area1, 2, 24, 59, 9, 16, 60, 100, 0, any},
    {"k18 area 1 homing missile, c 1", area1, 1, 18, 59, 5, 16, 23, 50, 0, 1.5},
    {"k18 area 2 homing missile, c 2", area2, 1, 18, 59, 5, 16, 28, 50, 0, 1.75},
    {"k18 area 5 homing missile", area5, 1, 18, 59, 5, 16, 34, 50, 0, 2},
    {"k18 area 1 at ULTRA is area 5's", area1, 4, 18, 59, 5, 16, 34, 50, 0, 2},
    {"k20 area 1 homing shot", area1, 1, 20, 59, 8, 32, 45, 50, 0, 2},
    {"k23 extra homing shot", extra2, 1, 23, 58, 5, 16, 45, 100, 0, 2},
    {"k17 area 2 burst shell", area2, 1, 17, 59, 4, 24, 34, 50, 0, 2},
    {"k17 area 5 burst shell", area5, 1, 17, 59, 6, 24, 56, 50, 0, 2},
    {"k17 area 1 burst shell", area1, 1, 17, 59, 6, 24, 45, 50, 0, 2},
    {"k17 area 2 at ULTRA is area 5's", area2, 4, 17, 59, 6, 24, 56, 50, 0, 2},
    {"k19 area 5 burst shell", area5, 1, 19, 59, 8, 32, 56, 100, 0, 2},
    {"k19 extra burst shell", extra1, 1, 19, 58, 8, 32, 56, 100, 0, 2},
    {"k22 area 5 boss burst shell", area5_boss, 1, 22, 59, 6, 24, 45, 100, 0, 2},
    {"k19 area 1 shell", area1, 1, 19, 45, 6, 48, 0, 100, any, 2},
    {"k22 area 2 fireball", area2, 1, 22, -1, 3, 12, 34, 100, 0, 2},
    {"k23 area 3 boss falling shot", area3_boss, 1, 23, 59, 6, 32, 45, 100, 0, 2},
    {"k22 extra falling smoke shot", extra2, 1, 22, 59, 5, 16, 45, 100, 0, 2},
    {"k20 area 5 drifting shot", area5, 1, 20, 59, 8, 20, 56, 100, 100, 0},
    {"k21 area 5 piercing shot", area5, 1, 21, 58, 8, 48, 89, 100, 100, 2},
    {"k18 extra stop-and-aim shot", extra1, 1, 18, 59, 5, 16, 45, 100, 0, 2},
    {"k20 extra wave shot", extra1, 1, 20, 59, 8, 20, 56, 100, any, 2},
    {"k17 extra ring shot", extra1, 1, 17, 59, 6, 24, 45, 100, 0, 0},
    {"k22 area 4 boss turning shot", area4_boss, 1, 22, 59, 8, 16, 45, 100, 0, 2},
    {"k23 area 4 boss turning shot", area4_boss, 1, 23, 59, 8, 16, 45, 100, 0, 2},
    {"k23 area 5 boss accelerating shot", area5_boss, 1, 23, 60, 3, 8, 23, 100, 0, 0},
    {"k24 extra accelerating shot", extra2, 1, 24, 60, 3, 8, 23, 100, 0, 0},
    {"k21 area 1 plain shot", area1, 1, 21, 60, 3, 8, 23, 100, 0, 2},
    {"k21 area 2 plain shot", area2, 1, 21, 60, 3, 8, 23, 100, 0, 2},
    {"k19 area 2 shell", area2, 1, 19, 45, 6, 48, 0, 100, any, 2},
    {"k20 area 2 homing shot", area2, 1, 20, 59, 8, 32, 45, 50, 0, 2},
    {"k17 area 6 orbiting shot", 21, 1, 17, 58, 6, 24, 45, 100, 0, any},
    {"k18 area 6 plain shot", 21, 1, 18, 59, 6, 16, 45, 100, 100, 2},
    {"k22 area 2 stage 2 fireball", 6, 1, 22, -1, 3, 12, 34, 100, 0, 2},
    {"k22 area 2 stage 4 fireball", 8, 1, 22, -1, 3, 12, 34, 100, 0, 2},
    {"k17 area 5 at ULTRA burst shell", area5, 4, 17, 59, 6, 24, 56, 50, 0, 2},
    {"k18 area 5 at ULTRA homing missile", area5, 4, 18, 59, 5, 16, 34, 50, 0, 2},
    {"k22 area 1 spinning shot, turned 23 in its first frame", area1, 1, 22, 58, 10, 16, 67, 100, 23, any},
};

class AreaFirstTest : public AreaKindsTest, public ::testing::WithParamInterface<AreaFirstCase> {};

TEST_P(AreaFirstTest, SetsTheKindsValuesInItsFirstUpdate)
{
    const AreaFirstCase& c = GetParam();
    difficulty = c.difficulty;
    EnemyBullet* b = spawn(c.stage, c.kind, 224, 60, 2, 100);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(1);
    ASSERT_EQ(b->state, 2);
    if (c.sound >= 0) {
        EXPECT_EQ(se_request[c.sound], 1);
        EXPECT_EQ(requested_sounds(), 1);
    } else {
        EXPECT_EQ(requested_sounds(), 0);
    }
    EXPECT_EQ(b->hit_radius[0], c.radius);
    EXPECT_EQ(b->hit_x[0], 0);
    EXPECT_EQ(b->hit_y[0], 0);
    EXPECT_EQ(b->cull_margin, c.cull_margin);
    EXPECT_EQ(b->damage, c.damage);
    EXPECT_EQ(b->scale, c.scale);
    if (c.picture_angle != any) {
        EXPECT_EQ(b->picture_angle, c.picture_angle);
    }
    if (c.speed != any) {
        EXPECT_NEAR(b->speed, c.speed, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AreaFirstTest, ::testing::ValuesIn(area_first_cases));

// The first update sets the spawn value whatever the spawner left there
// (5): the flown distance, turn rate or radius starts at 0; the area-4
// orbiting shot keeps its goal speed (2) there; the wave shot's amplitude
// is 48 x param.
TEST_F(AreaKindsTest, TheFirstUpdateSetsTheSpawnValue)
{
    const struct {
        const char* name;
        short stage;
        int kind;
        int param;
        double spawn_value;
    } cases[] = {
        {"k17 area 1 burst shell", area1, 17, 0, 0},  {"k18 area 1 homing missile", area1, 18, 0, 0},
        {"k20 area 1 homing shot", area1, 20, 0, 0},  {"k23 extra homing shot", extra2, 23, 0, 0},
        {"k17 extra ring shot", extra1, 17, 0, 0},    {"k17 area 3 orbiting shot", area3, 17, 1, 0},
        {"k21 extra orbiting shot", extra1, 21, 1, 0}, {"k18 extra stop-and-aim shot", extra1, 18, 0, 0},
        {"k22 area 4 boss turning shot", area4_boss, 22, 0, 0}, {"k12 set 2 homing shot", area3, 12, 0, 0},
        {"k20 area 4 orbiting shot", area4, 20, 101, 2}, {"k20 extra wave shot, param 1", extra1, 20, 1, 48},
        {"k20 extra wave shot, param 2", extra1, 20, 2, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_stage_objects();
        EnemyBullet* b = spawn(c.stage, c.kind, 224, 60, 2, 0, c.param);
        ASSERT_NE(b, nullptr);
        b->spawn_value = 5;
        run_bullet_frames(1);
        ASSERT_EQ(b->state, 2);
        EXPECT_EQ(b->spawn_value, c.spawn_value);
    }
}

// Kinds without a member where they are spawned stay new.
TEST_F(AreaKindsTest, KindsWithoutAMemberInTheStageStayNew)
{
    const struct {
        short stage;
        int kind;
    } cases[] = {{area3, 19}, {area3, 20}, {21, 21}, {25, 17}, {25, 18}, {201, 17}, {area2, 23}, {area2, 24},
                 {area1 + 1, 22}, {area4, 22}, {extra1, 22}, {extra1, 24}, {area3, 24}, {area1, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " kind " << c.kind);
        reset_stage_objects();
        EnemyBullet* b = spawn(c.stage, c.kind, 224, 60, 2, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(3);
        EXPECT_EQ(b->state, 1);
        EXPECT_EQ(b->x, 224);
    }
}

// ---------------------------------------------------------------------------
// Burst shells, spawned at speed 2 (deceleration 1/16): 24 frames of flight
// bring the distance to 48 (frame 25 brakes), 32 braking frames stop it
// (frame 56, where the rest counter becomes 1 and rises to 2), it rests
// until the counter reaches 48 (frame 102, state 3) and bursts in its first
// vanish frame (103).

struct BurstCase {
    const char* name;
    short stage;
    int difficulty;
    int kind;
    int count;
    int burst_kind;
    double speed;
    int first_angle;     // added to the heading (100) unless fixed
    int step;
    bool fixed;
    double view_margin;
    double start_distance;
};

const BurstCase burst_cases[] = {
    {"k17 area 2: 8 plain shots", area2, 1, 17, 8, 21, 1.5, 64, 128, false, 64, 0},
    {"k17 area 1: 16 plain shots", area1, 1, 17, 16, 21, 1.5, 32, 64, false, 64, 0},
    {"k17 area 5: 16 set-1 shots", area5, 1, 17, 16, 0, 1.5, 32, 64, false, 64, 0},
    {"k17 area 2 at ULTRA: area 5's", area2, 4, 17, 16, 0, 1.5, 32, 64, false, 64, 0},
    {"k19 area 5: 4 missiles", area5, 1, 19, 4, 18, 1.5, 128, 256, false, 64, 0},
    {"k19 extra: 8 fixed", extra1, 1, 19, 8, 18, 1.5, 64, 128, true, 128, 0},
    {"k22 area 5 boss: 16 from 8 out", area5_boss, 1, 22, 16, 23, 4.8, 0, 64, true, 256, 8},
};

class BurstTest : public AreaKindsTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, FliesBrakesRestsAndBurstsIntoItsRing)
{
    const BurstCase& c = GetParam();
    difficulty = c.difficulty;
    EnemyBullet* b = spawn(c.stage, c.kind, 150, 60, 2, 100);
    ASSERT_NE(b, nullptr);
    // what a spawner left in the record: the first update clears the
    // distance, the rest counter and the burst mark, and sets the braking
    // step
    b->spawn_value = 7;
    b->param = 3;
    b->anim_interval = 5;
    b->work1 = 9;
    b->picture_angle = 33;
    run_bullet_frames(1);
    EXPECT_EQ(b->picture_angle, 0);
    EXPECT_EQ(b->spawn_value, 0);
    EXPECT_EQ(b->param, 0);
    EXPECT_EQ(b->anim_interval, 0);
    EXPECT_EQ(b->work1, 2.0 / 32);
    run_bullet_frames(23);
    EXPECT_EQ(b->speed, 2);
    run_bullet_frames(1);
    EXPECT_EQ(b->speed, 2 - 1.0 / 16);
    run_bullet_frames(30);
    EXPECT_EQ(b->speed, 1.0 / 16);
    EXPECT_EQ(b->param, 0);
    run_bullet_frames(1);
    EXPECT_EQ(b->speed, 0);
    EXPECT_EQ(b->param, 2);
    run_bullet_frames(45);
    EXPECT_EQ(b->state, 2);
    EXPECT_EQ(b->param, 47);
    run_bullet_frames(1);
    EXPECT_EQ(b->state, 3);
    EXPECT_TRUE(others(b).empty());
    run_bullet_frames(1);
    std::vector<const EnemyBullet*> shots = others(b);
    ASSERT_EQ(static_cast<int>(shots.size()), c.count);
    // the speeds pass through the balance factor of class 0 (k3); the
    // accelerating shots (kind 23) keep that speed as their goal
    const double k3 = c.difficulty == 4 ? 1000 : 700;
    for (int i = 0; i < c.count; ++i) {
        int a = (c.first_angle + c.step * i + (c.fixed ? 0 : 100)) % 1024;
        int found = 0;
        for (const EnemyBullet* o : shots)
            found += o->kind == c.burst_kind && o->spawn_angle == a && o->spawn_speed == c.speed &&
                     std::abs((c.burst_kind == 23 ? o->work1 : o->speed) - k3 * c.speed * 0.0015) < 1e-9 &&
                     o->view_margin == c.view_margin && o->slot >= enemy_bullet_half &&
                     std::abs(o->spawn_x - (b->x + c.start_distance * cos_table[a])) < 1e-6 &&
                     std::abs(o->spawn_y - (b->y + c.start_distance * sin_table[a])) < 1e-6;
        EXPECT_EQ(found, 1) << "angle " << a;
        // spawned in ring order, so into the free slots in that order
        EXPECT_EQ(shots[i]->spawn_angle, a) << "shot " << i;
    }
    run_bullet_frames(3);
    EXPECT_EQ(static_cast<int>(others(b).size()), c.count);
}

INSTANTIATE_TEST_SUITE_P(Shells, BurstTest, ::testing::ValuesIn(burst_cases));

// A burst shell that a wall or a hit ended early still bursts, where it was.
TEST_F(AreaKindsTest, ABurstShellEndedEarlyStillBursts)
{
    EnemyBullet* b = spawn(area2, 17, 150, 60, 2, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(5);
    b->state = 3;
    run_bullet_frames(1);
    EXPECT_EQ(others(b).size(), 8u);
    EXPECT_EQ(b->anim_interval, 1);
    run_bullet_frames(2);
    EXPECT_EQ(others(b).size(), 8u);
}

// The growing shells' scale moves from 50 toward 100 by 5 a frame.
TEST_F(AreaKindsTest, GrowingShellsAndMissilesReachFullSizeAfterTenFrames)
{
    for (int kind : {17, 18, 20}) {
        SCOPED_TRACE(kind);
        reset_stage_objects();
        EnemyBullet* b = spawn(area1, kind, 150, 60, 1, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(2);
        EXPECT_EQ(b->scale, 55);
        run_bullet_frames(8);
        EXPECT_EQ(b->scale, 95);
        run_bullet_frames(1);
        EXPECT_EQ(b->scale, 100);
        run_bullet_frames(1);
        EXPECT_EQ(b->scale, 100);
    }
}

// ---------------------------------------------------------------------------
// Falling shots: g = min(16, k3 x f x 0.0015), stored in spawn_value; from
// the second frame x += vx, vy += g, y += vy.

struct FallCase {
    const char* name;
    short stage;
    int kind;
    int difficulty;
    int k3;
    double factor;
    bool picture_turns;
};

const FallCase fall_cases[] = {
    {"fireball, EASY", area2, 22, 0, 550, 0.06000000238418579, true},
    {"fireball, ULTRA", area2, 22, 4, 1000, 0.06000000238418579, true},
    {"area 3 boss shot, NORMAL", area3_boss, 23, 1, 700, 0.06000000238418579, false},
    {"extra smoke shot, INSANE", extra2, 22, 3, 850, 0.04500000178813934, false},
    {"extra smoke shot, EASY", extra2, 22, 0, 550, 0.04500000178813934, false},
};

class AreaFallTest : public AreaKindsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(AreaFallTest, FallsByItsBalanceScaledGravity)
{
    const FallCase& c = GetParam();
    difficulty = c.difficulty;
    EnemyBullet* b = spawn(c.stage, c.kind, 100, 40, 1, 0);
    ASSERT_NE(b, nullptr);
    double g = c.k3 * c.factor * 0.0015;
    run_bullet_frames(11);
    ASSERT_EQ(b->state, 2);
    EXPECT_NEAR(b->spawn_value, g, 1e-12);
    EXPECT_NEAR(b->vy, 10 * g, 1e-9);
    EXPECT_NEAR(b->y, 40 + 55 * g, 1e-9);
    EXPECT_NEAR(b->x, 110, 1e-9);
    // the heading follows the motion: down-right, a little below 0
    EXPECT_GT(b->angle, 0);
    EXPECT_LT(b->angle, 128);
    EXPECT_EQ(b->picture_angle, c.picture_turns ? b->angle : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AreaFallTest, ::testing::ValuesIn(fall_cases));

// The fireball ends once it falls below the master enemy (the liquid line).
TEST_F(AreaKindsTest, AFireballEndsBelowTheMasterEnemy)
{
    const struct {
        int master;
        double line;
        int kind;
        short stage;
        short state;
    } cases[] = {{5, 50, 22, area2, 3}, {5, 200, 22, area2, 3}, {-1, 50, 22, area2, 2}, {5, 50, 23, area3_boss, 2},
                 {0, 50, 22, area2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.master << " " << c.line << " " << c.kind);
        reset_stage_objects();
        master_enemy_index = c.master;
        enemy_table[5].y = c.line;
        enemy_table[0].y = c.line;
        EnemyBullet* b = spawn(c.stage, c.kind, 100, 45, 0, 256);
        ASSERT_NE(b, nullptr);
        // a speed of 0 straight down: it falls from rest, 45 + 10 g in 5 frames
        run_bullet_frames(5);
        EXPECT_EQ(b->state, 2);
        // the frame it passes the line decides (from rest it passes 200
        // within 60 frames)
        for (int f = 0; f < 200 && b->state == 2 && b->y <= c.line; ++f)
            run_bullet_frames(1);
        EXPECT_GT(b->y, c.line);
        EXPECT_EQ(b->state, c.state);
        master_enemy_index = -1;
    }
}

// The extra area's falling shot leaves smoke (kind 37) every third frame.
TEST_F(AreaKindsTest, TheExtraFallingShotLeavesSmokeEveryThirdFrame)
{
    EnemyBullet* b = spawn(extra2, 22, 100, 40, 1, 0);
    ASSERT_NE(b, nullptr);
    auto smoke = [] {
        int n = 0;
        for (const Effect& e : effect_table)
            n += e.state != 0 && e.kind == 37;
        return n;
    };
    // frame f's update sees counter f - 1; frame 1 is the first update
    const int expected[][2] = {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {10, 3}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(smoke(), e[1]) << "frame " << e[0];
    }
}

// A falling shot ends (state 3) once it is below the map by more than its
// cull margin: 16 x 50 + 32 = 832 for area 3's boss stage shot, 800 + 16
// for the extra area's.
TEST_F(AreaKindsTest, AFallingShotEndsBelowTheMapByItsCullMargin)
{
    const struct {
        short stage;
        int kind;
        double y;   // after its first step of a fall from rest
        short state;
    } cases[] = {{area3_boss, 23, 831.5, 2}, {area3_boss, 23, 832.5, 3}, {area3_boss, 23, 790, 2},
                 {extra2, 22, 815.5, 2},    {extra2, 22, 816.5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.y);
        reset_stage_objects();
        stage_id = c.stage;
        EnemyBullet* b = spawn_enemy_bullet(c.kind, 1, 1, 0, 0, 224, c.y, 0, 0, -1, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        double g = b->spawn_value;
        ASSERT_LT(g, 0.2);
        b->y = c.y - g;   // lands on c.y with its first step
        run_bullet_frames(1);
        EXPECT_NEAR(b->y, c.y, 1e-9);
        EXPECT_EQ(b->state, c.state);
    }
}

// ---------------------------------------------------------------------------
// Homing shots: the turn rate moves toward m by m / 16 a frame while the
// counter (frame - 1) is below the limit, then toward 0.

struct TurnCase {
    const char* name;
    short stage;
    int difficulty;
    int kind;
    double m;
    int limit;
    double fall_step;   // per frame after the limit
};

// NORMAL: k2 = 1400; ULTRA: 1000.
const TurnCase turn_cases[] = {
    {"k18 area 1, c 1", area1, 1, 18, 4.0 * 1000 / 1400, 512, 4.0 * 1000 / 1400 / 16},
    {"k18 area 2, c 2", area2, 1, 18, 6.0 * 1000 / 1400, 512, 6.0 * 1000 / 1400 / 16},
    {"k18 area 5", area5, 1, 18, 8.0 * 1000 / 1400, 512, 8.0 * 1000 / 1400 / 16},
    {"k18 area 1 at ULTRA", area1, 4, 18, 8.0, 512, 0.5},
    {"k20 area 1", area1, 1, 20, 6.4 * 1000 / 1400, 512, 6.4 * 1000 / 1400 / 16},
    {"k23 extra", extra2, 4, 23, 6.4, 160, 6.4 / 160},
};

class TurnRateTest : public AreaKindsTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnRateTest, TheTurnRateClimbsToItsLimitAndFallsAfterItsFrames)
{
    const TurnCase& c = GetParam();
    difficulty = c.difficulty;
    EnemyBullet* b = spawn(c.stage, c.kind, 224, 60, 0.25, 0);
    ASSERT_NE(b, nullptr);
    // the frames it takes to fall from m to 0
    int settle = static_cast<int>(std::ceil(c.m / c.fall_step - 1e-9));
    const struct {
        int frame;
        double rate;
    } expected[] = {{1, 0},
                    {2, c.m / 16},
                    {16, c.m * 15 / 16},
                    {17, c.m},
                    {c.limit, c.m},
                    {c.limit + 1, c.m - c.fall_step},
                    {c.limit + 2, std::max(0.0, c.m - 2 * c.fall_step)},
                    {c.limit + settle, 0},
                    {c.limit + settle + 1, 0}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e.frame - done);
        done = e.frame;
        ASSERT_EQ(b->state, 2) << "frame " << e.frame;
        EXPECT_NEAR(b->work1, e.rate, 1e-9) << "frame " << e.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TurnRateTest, ::testing::ValuesIn(turn_cases));

// Launched right (heading 0) above the robot, the shot turns toward it (down,
// about 256-270 all this while) by each frame's rate: after frame f (f up to
// 17) its heading is m (1 + 2 + ... + (f - 1)) / 16 = m f (f - 1) / 32, and
// it flies on the whole part of it.
TEST_P(TurnRateTest, TheHeadingTurnsTowardTheRobotByEachFramesRate)
{
    const TurnCase& c = GetParam();
    difficulty = c.difficulty;
    EnemyBullet* b = spawn(c.stage, c.kind, 224, 60, 0.25, 0);
    ASSERT_NE(b, nullptr);
    int done = 0;
    for (int frame : {1, 2, 3, 10, 17}) {
        run_bullet_frames(frame - done);
        done = frame;
        ASSERT_EQ(b->state, 2) << "frame " << frame;
        double heading = c.m * frame * (frame - 1) / 32;
        EXPECT_NEAR(b->work2, heading, 1e-9) << "frame " << frame;
        EXPECT_EQ(b->angle, static_cast<short>(heading)) << "frame " << frame;
    }
}

// Their smoke: every third frame (counter a multiple of 3), on effect layer
// 2, at the shot, still; k20's unturned (picture angle 0) at frame 6.
TEST_F(AreaKindsTest, HomingShotsSmokeEveryThirdFrame)
{
    const struct {
        short stage;
        int kind;
        int particle;
        double scale;
        short frame;   // any: unchecked
    } cases[] = {{area1, 18, 28, 0.6, any}, {area1, 20, 17, 0.9, 6}, {extra2, 23, 38, 0.6, any}};
    auto expect_still_on_layer_2 = [] {
        for (int i = 0; i < effect_capacity; ++i) {
            const Effect& e = effect_table[i];
            if (e.state == 0)
                continue;
            EXPECT_GE(i, effect_layer_start[2]);
            EXPECT_EQ(e.speed, 0);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        reset_stage_objects();
        std::fill(std::begin(effect_table), std::end(effect_table), Effect{});
        EnemyBullet* b = spawn(c.stage, c.kind, 224, 60, 0.25, 0);
        ASSERT_NE(b, nullptr);
        auto count = [&] {
            int n = 0;
            for (const Effect& e : effect_table)
                n += e.state != 0 && e.kind == c.particle && std::abs(e.scale - c.scale) < 1e-9 &&
                     (c.frame == any || e.frame == c.frame);
            return n;
        };
        run_bullet_frames(3);
        EXPECT_EQ(count(), 0);
        run_bullet_frames(1);
        EXPECT_EQ(count(), 1);
        expect_still_on_layer_2();
        if (c.kind == 20) {
            for (const Effect& e : effect_table)
                if (e.state != 0) {
                    EXPECT_EQ(e.picture_angle, 0);
                }
        }
        run_bullet_frames(3);
        EXPECT_EQ(count(), 2);
    }
}

}  // namespace

namespace {

// The homing shots start their work values: spawn value 0, turn rate 0,
// heading = the spawn angle; unrotated.
TEST_F(AreaKindsTest, HomingShotsStartTheirWorkValues)
{
    const struct {
        short stage;
        int kind;
    } cases[] = {{area1, 18}, {area1, 20}, {extra2, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        reset_stage_objects();
        stage_id = c.stage;
        EnemyBullet* b = spawn_enemy_bullet(c.kind, 1, 1, 0, 0, 224, 60, 1, 300, 1024, 7);
        ASSERT_NE(b, nullptr);
        b->work1 = 7;
        b->work2 = 7;
        run_bullet_frames(1);
        EXPECT_EQ(b->spawn_value, 0);
        EXPECT_EQ(b->work1, 0);
        EXPECT_EQ(b->work2, 300);
        EXPECT_EQ(b->picture_angle, 0);
    }
}

}  // namespace
