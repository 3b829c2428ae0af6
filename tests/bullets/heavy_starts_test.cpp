// What each heavy projectile kind sets in its first update: hit points,
// circles, damage, margins, speed, sound and its work values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bullet_world.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

// Marks a speed left unchecked: the test compares a row's speed against it and skips the speed
// check on a match.
constexpr int any = -12345;

// NORMAL: k2 1400, k3 700, k4 800, k5 900.
constexpr double k4_normal = 800;

// One expected hit circle: its radius and its offset from the projectile's position, compared with
// hit_radius, hit_x and hit_y of the same slot.
struct HeavyCircle {
    short radius;
    short x;
    short y;
};

// One row of expectations for a kind spawned on a given stage. The circles fill hit slots in
// order, and the slot just past the last must hold -1. The sound is an index into se_request, and
// -1 means no request is expected.
struct HeavyStartCase {
    const char* name;
    short stage;
    int kind;
    int param;
    double spawn_value;
    int hp;
    std::vector<HeavyCircle> circles;
    int damage;
    double cull_margin;
    double view_margin;
    double speed;     // any: unchecked
    int sound;        // -1: none
};

// Missile speeds are k4_normal times a factor times 0.0015, so 800 x 1.6 x 0.0015 = 1.92. The
// falling bomb's rows show its hit points taking the param when it is above 0 (25, 1) and 10
// otherwise (0, -3).
const HeavyStartCase heavy_start_cases[] = {
    {"homing missile, set 1", 1, 0, 0, 0, 10, {{2, 0, 0}, {2, 4, 0}}, 45, 8, 320, k4_normal * 1.6 * 0.0015, 61},
    {"homing missile, set 1, fourth stage", 4, 0, 0, 0, 10, {{2, 0, 0}, {2, 4, 0}}, 45, 8, -1,
     k4_normal * 1.6 * 0.0015, 61},
    {"homing missile, set 2", 9, 0, 0, 0, 10, {{2, 0, 0}, {2, 4, 0}}, 45, 8, 320, k4_normal * 1.6 * 0.0015, 61},
    {"homing missile, area 3", 9, 4, 0, 0, 10, {{6, 0, 0}}, 45, 12, 320, 0, 61},
    {"zig-zag missile, set 1", 1, 1, 0, 0, 90, {{4, 0, 0}, {4, 7, 0}}, 56, 16, 320, k4_normal * 1.8 * 0.0015, 61},
    {"zig-zag missile, set 2", 9, 1, 0, 0, 90, {{4, 0, 0}, {4, 7, 0}}, 67, 8, 320, k4_normal * 1.6 * 0.0015, 61},
    {"zig-zag missile, area 5", 17, 4, 0, 0, 170, {{6, 0, 0}, {6, 8, 0}}, 67, 24, 320, k4_normal * 2.0 * 0.0015, 61},
    {"falling bomb, set 1, param 0", 1, 2, 0, 0, 10, {{3, 0, 0}}, 1, 8, -1, any, -1},
    {"falling bomb, set 1, param 25", 1, 2, 25, 0, 25, {{3, 0, 0}}, 1, 8, -1, any, -1},
    {"falling bomb, set 2, param -3", 9, 2, -3, 0, 10, {{3, 0, 0}}, 1, 8, -1, any, -1},
    {"falling bomb, set 2, param 1", 9, 2, 1, 0, 1, {{3, 0, 0}}, 1, 8, -1, any, -1},
    {"dropped bomb", 1, 3, 0, 1.5, 10, {{11, 0, 0}}, 1, 12, 256, any, -1},
    {"lava ball", 5, 4, 0, 0, 10, {{8, 0, 0}}, 45, 16, 320, any, 65},
    {"energy ball, kind 4", 13, 4, 0, 2.5, 10, {{10, 0, 0}}, 34, 16, 160, 2.5, 66},
    {"energy ball, kind 5", 13, 5, 0, 2.5, 7, {{7, 0, 0}}, 23, 16, 160, 2.5, 66},
    {"aiming missile", 17, 5, 1, 0, 160, {{6, 0, 0}}, 78, 24, 320, k4_normal * 2.4 * 0.0015, 61},
    {"floating mine, extra area", 29, 4, 0, 0, 90, {{4, 0, -5}, {4, 0, 5}}, 1, 16, 1024, 3.6, -1},
    {"floating mine, area 2 boss stage", 8, 7, 0, 0, 90, {{4, 0, -5}, {4, 0, 5}}, 1, 16, -1, 2.8, -1},
    {"diving missile", 30, 7, 0, 0, 90, {{4, -5, 0}, {4, 5, 0}}, 1, 24, -1, any, -1},
};

// Sound state is arranged so that a kind's first update leaves a visible request in se_request.
class HeavyStartTest : public BulletWorld, public ::testing::WithParamInterface<HeavyStartCase> {
protected:
    static constexpr int fake_sound = 1;

    // Every slot gets a non-zero handle, with its request and cooldown cleared, and the volume is
    // set to 100 so requests are not suppressed. The base SetUp runs first, and the volume it
    // leaves is kept for TearDown.
    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
        saved_volume = se_volume;
        se_volume = 100;
        for (int s = 0; s < se_slot_count; ++s) {
            se_handle[s] = fake_sound;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
    }

    // Clears the slots before the base TearDown and restores the saved volume.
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

    // stage_id is set before the spawn because the tables show the same kind taking different
    // values on different stages. EXPECT_NE only records a failure and still returns null, so
    // callers ASSERT on the result.
    static HeavyProjectile* spawn(short stage, int kind, int param, double spawn_value, double angle = 0)
    {
        stage_id = stage;
        HeavyProjectile* h = spawn_heavy_projectile(kind, param, 224, 60, angle, spawn_value);
        EXPECT_NE(h, nullptr);
        return h;
    }

    // Counts the slots with a pending request. The start test uses it to require exactly one
    // request, or none.
    static int requested_sounds()
    {
        int n = 0;
        for (int s = 0; s < se_slot_count; ++s)
            n += se_request[s] != 0;
        return n;
    }

    // Volume found at SetUp, restored in TearDown.
    short saved_volume = 0;
};

TEST_P(HeavyStartTest, SetsItsKindsValuesInItsFirstUpdate)
{
    const HeavyStartCase& c = GetParam();
    HeavyProjectile* h = spawn(c.stage, c.kind, c.param, c.spawn_value);
    ASSERT_NE(h, nullptr);
    // what a spawner may have left: every kind sets these itself
    h->hp = 777;
    h->damage = 777;
    h->cull_margin = 777;
    h->view_margin = 777;
    h->anim_frame = 9;
    run_projectile_frames(1);
    // State 2 means the first update ran and kept the record.
    ASSERT_EQ(h->state, 2);
    // the lava ball's column is drawn at random (0-3); every other kind's is 0
    EXPECT_GE(h->anim_frame, 0);
    EXPECT_LE(h->anim_frame, std::string(c.name) == "lava ball" ? 3 : 0);
    EXPECT_EQ(h->hp, c.hp);
    for (size_t i = 0; i < c.circles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h->hit_radius[i], c.circles[i].radius);
        EXPECT_EQ(h->hit_x[i], c.circles[i].x);
        EXPECT_EQ(h->hit_y[i], c.circles[i].y);
    }
    // The -1 after the last circle ends the circle list.
    EXPECT_EQ(h->hit_radius[c.circles.size()], -1);
    EXPECT_EQ(h->damage, c.damage);
    EXPECT_EQ(h->cull_margin, c.cull_margin);
    EXPECT_EQ(h->view_margin, c.view_margin);
    if (c.speed != any) {
        EXPECT_NEAR(h->speed, c.speed, 1e-12);
    }
    if (c.sound >= 0) {
        EXPECT_EQ(se_request[c.sound], 1);
        EXPECT_EQ(requested_sounds(), 1);
    } else {
        EXPECT_EQ(requested_sounds(), 0);
    }
    // The only row with kind 5 on stage 17 is the aiming missile, which starts with pierce damage
    // 9999. Every other kind starts at 0.
    EXPECT_EQ(h->pierce_damage, c.kind == 5 && c.stage == 17 ? 9999 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeavyStartTest, ::testing::ValuesIn(heavy_start_cases));

// Spawned outside the view by more than its view margin, a member frees
// the record at once, without a sound.
TEST_F(HeavyStartTest, OneBornOutsideItsViewMarginIsFreedAtOnce)
{
    // Each pair straddles a view margin from the table: 320 for the homing missile, 256 for the
    // dropped bomb and 160 for the energy ball. At 300 the missile is kept and at 340 it is freed.
    // The falling bomb, margin -1, is kept even 600 beyond.
    const struct {
        short stage;
        int kind;
        double x;
        bool kept;
    } cases[] = {{1, 0, 448 + 300, true}, {1, 0, 448 + 340, false}, {1, 3, 448 + 240, true},
                 {1, 3, 448 + 270, false}, {13, 4, 448 + 150, true}, {13, 4, 448 + 170, false},
                 {1, 2, 448 + 600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.x);
        reset_stage_objects();
        // Clears a request left by the previous case before the next one starts.
        se_request[61] = 0;
        stage_id = c.stage;
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, c.x, 60, 0, 2.0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        EXPECT_EQ(h->state != 0, c.kept);
    }
}

// The homing and zig-zag missiles' work values: the final speed twice the
// start speed, the rate step m / 128, the phases at 0.
TEST_F(HeavyStartTest, MissilesKeepTheirFinalSpeedAndRateStep)
{
    // Worked example, homing missile on set 1: m = 6.4 x 1000 / 1400 ≈ 4.571, so the rate step is
    // m / 128 ≈ 0.0357. Its s0 is 1.92, so the final speed is 3.84.
    const struct {
        short stage;
        int kind;
        double m;
        double s0;
    } cases[] = {
        {1, 0, 6.4 * 1000 / 1400, k4_normal * 1.6 * 0.0015},
        {9, 4, 12.0 * 1000 / 1400, k4_normal * 1.6 * 0.0015},
        {1, 1, 7.2 * 1000 / 1400, k4_normal * 1.8 * 0.0015},
        {9, 1, 6.4 * 1000 / 1400, k4_normal * 1.6 * 0.0015},
        {17, 4, 8.0 * 1000 / 1400, k4_normal * 2.0 * 0.0015},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " kind " << c.kind);
        reset_stage_objects();
        HeavyProjectile* h = spawn(c.stage, c.kind, 0, 0, 100);
        ASSERT_NE(h, nullptr);
        // Pre-set to 7 so the checks below show the update zeroed these fields.
        h->spawn_value = 7;
        h->counter = 7;
        h->anim_frame = 7;
        run_projectile_frames(1);
        EXPECT_NEAR(h->work1, c.m / 128, 1e-12);
        EXPECT_NEAR(h->work2, 2 * c.s0, 1e-12);
        EXPECT_EQ(h->spawn_value, 0);
        EXPECT_EQ(h->anim_frame, 0);
        EXPECT_EQ(h->angle, 100);
        EXPECT_EQ(h->vx, 0);
        EXPECT_EQ(h->vy, 0);
        // The counter is checked only for the zig-zag kind and for the stage-17 row.
        if (c.kind == 1 || c.stage == 17) {
            EXPECT_EQ(h->counter, 0);
        }
    }
}

// The zig-zag missile's first waypoint from its pattern p, around the spawn
// heading a = 300.
TEST_F(HeavyStartTest, TheZigZagMissilesFirstWaypointFollowsItsPattern)
{
    // Each row is {pattern, first waypoint, param after}, around heading 300. Pattern 0 gives 300
    // + 128 = 428, 1 gives 300 - 64 = 236, 2 gives 300 - 128 = 172 and 3 gives 300 + 64 = 364.
    // Patterns 5 and 120 leave the waypoint at 0 and keep their param.
    const int cases[][3] = {{0, 428, 0}, {1, 236, 1}, {2, 172, 2}, {3, 364, 3}, {5, 0, 5}, {120, 0, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        reset_stage_objects();
        HeavyProjectile* h = spawn(1, 1, c[0], 0, 300);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        EXPECT_EQ(h->work_angle, c[1]);
        EXPECT_EQ(h->param, c[2]);
    }
    // p 4: a + 96 or a - 96 by the parity of rand, and param 90
    reset_stage_objects();
    HeavyProjectile* h = spawn(1, 1, 4, 0, 300);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(1);
    EXPECT_TRUE(h->work_angle == 396 || h->work_angle == 204) << h->work_angle;
    EXPECT_EQ(h->param, 90);
    // wrapped into 0-1023
    reset_stage_objects();
    // 1000 + 128 = 1128 wraps past 1024 to 104.
    h = spawn(1, 1, 0, 0, 1000);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(1);
    EXPECT_EQ(h->work_angle, 104);
}

// The aiming missile: braking step s0 / 32, final speed 2 s0, aiming time
// (p + 4) x 16.
TEST_F(HeavyStartTest, TheAimingMissileTakesItsAimingTimeFromItsParam)
{
    // s0 = 800 x 2.4 x 0.0015 = 2.88, so the braking step is 0.09 and the final speed 5.76. Param
    // 3 gives an aiming time of (3 + 4) x 16 = 112.
    const double s0 = k4_normal * 2.4 * 0.0015;
    for (int p : {0, 1, 3}) {
        SCOPED_TRACE(p);
        reset_stage_objects();
        HeavyProjectile* h = spawn(17, 5, p, 0);
        ASSERT_NE(h, nullptr);
        // Pre-set to 3 so the checks below show the update reset each field to 0.
        h->phase = 3;
        h->counter = 3;
        h->spawn_value = 3;
        run_projectile_frames(1);
        EXPECT_NEAR(h->work1, s0 / 32, 1e-12);
        EXPECT_NEAR(h->work2, 2 * s0, 1e-12);
        EXPECT_EQ(h->param, (p + 4) * 16);
        EXPECT_EQ(h->phase, 0);
        EXPECT_EQ(h->counter, 0);
        EXPECT_EQ(h->spawn_value, 0);
    }
}

// Floating mines: launched 720-816, the sway step 8 or -8 by the sign of
// the spawn value, then amplitude, base and drift 0.
TEST_F(HeavyStartTest, AFloatingMinesSwayStepFollowsItsSpawnValue)
{
    // A spawn value of 0 or above gives a sway step of 8, and a negative one gives -8. The -0.5
    // row shows that any value below 0 counts, not just whole numbers.
    const struct {
        short stage;
        int kind;
        double spawn_value;
        int step;
    } cases[] = {{29, 4, 0, 8}, {29, 4, 5, 8}, {29, 4, -1, -8}, {8, 7, -0.5, -8}, {8, 7, 0, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.spawn_value);
        reset_stage_objects();
        HeavyProjectile* h = spawn(c.stage, c.kind, 0, c.spawn_value);
        ASSERT_NE(h, nullptr);
        h->work1 = 7;
        h->work2 = 7;
        h->sprite_angle = 7;
        run_projectile_frames(1);
        EXPECT_EQ(h->work_angle, c.step);
        EXPECT_EQ(h->spawn_value, 0);
        EXPECT_EQ(h->work1, 0);
        EXPECT_EQ(h->work2, 0);
        EXPECT_EQ(h->sprite_angle, 0);
        // The launch angle must lie in 720-816 and the counter in 0-1023; only these bounds are
        // checked.
        EXPECT_GE(h->angle, 720);
        EXPECT_LE(h->angle, 816);
        EXPECT_GE(h->counter, 0);
        EXPECT_LT(h->counter, 1024);
    }
}

// The diving missile climbs at 704 with level-off 512 when spawned below
// 768, else at 832 with level-off 0.
TEST_F(HeavyStartTest, TheDivingMissileClimbsTowardItsSide)
{
    // Each row is {spawn angle, climb angle, level-off}. The 767 and 768 rows pin the boundary:
    // 767 still climbs at 704, while 768 switches to 832 with level-off 0.
    const int cases[][3] = {{0, 704, 512}, {767, 704, 512}, {768, 832, 0}, {500, 704, 512}, {900, 832, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        reset_stage_objects();
        HeavyProjectile* h = spawn(30, 7, 0, 0, c[0]);
        ASSERT_NE(h, nullptr);
        h->param = 7;
        h->work1 = 7;
        run_projectile_frames(1);
        EXPECT_EQ(h->angle, c[1]);
        EXPECT_EQ(h->work2, c[2]);
        EXPECT_EQ(h->param, 0);
        EXPECT_EQ(h->work1, 0);
        // Speed, counter and work angle are checked only as ranges, so any value inside the bounds
        // passes.
        EXPECT_GE(h->speed, 2.4);
        EXPECT_LT(h->speed, 4.0);
        EXPECT_GE(h->counter, -20);
        EXPECT_LE(h->counter, 80);
        EXPECT_GE(h->work_angle, -2);
        EXPECT_LE(h->work_angle, 8);
    }
}

}  // namespace
