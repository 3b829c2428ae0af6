// The area-3 missile pod: it rises from below the map, charges only while
// the robot is within 224 px and bursts into a ring of 17 homing missiles.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit_sys.h"
#include "support/area_world.h"

namespace {

constexpr int pod_id = 149;            // kind 21 in the band from slot 480
constexpr double below_map = 50 * 16 + 32;
constexpr int missile_kind = 4;
// 48 x 1400 / 1000 = 67, x 16 / 10 (area 3, NORMAL) = 107
constexpr int charge_interval = 107;

Enemy& spawn_pod(double x, double height)
{
    return *spawn_enemy(pod_id, 0, x, height, -1, -1, 0, 0, 0, 0, 0);
}

// Runs frames until the pod has settled at its height.
void settle(Enemy& e)
{
    for (int i = 0; i < 800 && e.phase != 0; ++i) update_enemy(e, 0);
}

TEST_F(Area3World, PodWaitsBelowTheMapUntilFrame96)
{
    Enemy& e = spawn_pod(224, 100);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 240);
    EXPECT_EQ(e.score_value, 1200);   // max(2, 15 x 4) x 2 x 10
    EXPECT_DOUBLE_EQ(e.y, below_map);
    EXPECT_DOUBLE_EQ(e.work_d0, below_map);
    EXPECT_DOUBLE_EQ(e.work_d2, 100);
    EXPECT_DOUBLE_EQ(e.vy, -1.6);
    EXPECT_EQ(e.contact_damage, -34);
    EXPECT_EQ(e.phase, -1);
    EXPECT_EQ(e.hit_radius[0], 15);
    EXPECT_EQ(e.hit_y[0], -5);
    EXPECT_EQ(e.box_half_width, 12);
    EXPECT_EQ(e.part_count_1 + e.part_count_2, 0);
    int count = e.counter;
    run_frames(e, 90);
    EXPECT_DOUBLE_EQ(e.y, below_map);
    EXPECT_EQ(e.counter, count);
}

// Settled 36 px above the robot, it charges once its count reaches the
// interval and bursts 2 x 107 - 2 frames later: 17 missiles 64 apart from
// its own angle 0, the last one along it again, 8 px out from its centre.
TEST_F(Area3World, PodNearTheRobotChargesAndBurstsIntoAMissileRing)
{
    frame_counter = 200;
    Enemy& e = spawn_pod(224, 100);
    update_enemy(e, 0);
    settle(e);
    ASSERT_EQ(e.phase, 0);
    int settled_count = e.counter;
    ASSERT_LE(settled_count, charge_interval);
    // the member sees the count settled_count + j - 1 on the j-th frame
    int charge_frame = charge_interval - settled_count + 1;
    run_frames(e, charge_frame - 1);
    EXPECT_EQ(e.spawn_value, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, 2);
    run_frames(e, 2 * charge_interval - 2 - 1);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(live_heavy_of_kind(missile_kind), 0);
    // the ring leaves from where the pod stood when the frame began (it bobs on after)
    const double x = e.x, y = e.y;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    ASSERT_EQ(live_heavy_of_kind(missile_kind), 17);
    int along_own_angle = 0;
    int by_angle[16] = {};
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        int a = static_cast<int>(h.angle);
        ASSERT_EQ(a % 64, 0);
        ++by_angle[a / 64];
        along_own_angle += a == 0;
        EXPECT_NEAR(h.x, x + 8 * std::cos(2 * 3.14159265358979323846 * a / 1024), 1e-9);
        EXPECT_NEAR(h.y, y + 8 * std::sin(2 * 3.14159265358979323846 * a / 1024), 1e-9);
        EXPECT_EQ(h.param, 0);
        EXPECT_DOUBLE_EQ(h.spawn_value, 0);
    }
    EXPECT_EQ(along_own_angle, 2);
    for (int k = 1; k < 16; ++k) EXPECT_EQ(by_angle[k], 1) << k;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_waiting);
}

// 300 px from the robot its count stands still and it never charges.
TEST_F(Area3World, PodFarFromTheRobotNeverCharges)
{
    frame_counter = 200;
    Enemy& e = spawn_pod(524, 100);
    update_enemy(e, 0);
    settle(e);
    ASSERT_EQ(e.phase, 0);
    int count = e.counter;
    run_frames(e, 600);
    EXPECT_EQ(e.counter, count);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(live_heavy_of_kind(missile_kind), 0);
}

// Its charge and its ring of 17 missiles draw nothing: after srand(1) the
// next draw after the burst is still the first of the sequence (41).
TEST_F(Area3World, PodChargesAndBurstsWithoutADraw)
{
    frame_counter = 200;
    Enemy& e = spawn_pod(224, 100);
    update_enemy(e, 0);
    settle(e);
    ASSERT_EQ(e.phase, 0);
    sys_srand(1);
    for (int i = 0; i < 1000 && e.state == enemy_live; ++i) update_enemy(e, 0);
    EXPECT_EQ(live_heavy_of_kind(missile_kind), 17);
    EXPECT_EQ(sys_rand(), 41);
}

}  // namespace

namespace {

// The robot counts as near at 224 px or less, measured as a distance (the
// aim point set through the decoy): the count runs, else it stands still.
TEST_F(Area3World, PodCountRunsOnlyWithTheRobotWithin224)
{
    struct Case {
        double dx, dy;
        int counter_after;
    };
    const Case cases[] = {
        {224, 0, 1}, {225, 0, 0}, {0, -224, 1}, {0, -225, 0},
        {134, 179, 1},   // 223.6
        {135, 180, 0},   // 225
    };
    frame_counter = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Enemy& e = spawn_pod(224, 100);
        update_enemy(e, 0);
        settle(e);
        ASSERT_EQ(e.phase, 0);
        player.decoy_active = 1;
        player.decoy_x = e.x + c.dx;
        player.decoy_y = e.y + c.dy;
        e.counter = 0;
        update_enemy(e, 0);
        EXPECT_EQ(e.counter, c.counter_after);
        EXPECT_EQ(e.spawn_value, 0);
        player.decoy_active = 0;
        remove_enemy(e);
    }
}

}  // namespace
