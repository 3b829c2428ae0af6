// The area-1 kinds spawned in front of the robot in stage 1's world: their
// parts, first frames, what they fire, their death and score, the hover
// pod's comeback and the swarm.
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int floor_row = 10;            // solid from y 160
constexpr double cell_centre_y = 9 * 16 + 8;

class Area1World : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        // more than two robots left: the intervals are not stretched
        run.robots_remaining = 3;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
    static void run_frames(Enemy& e, int n)
    {
        for (int i = 0; i < n; ++i) update_enemy(e, 0);
    }
    static int live_parts_of(const Enemy& e)
    {
        int n = 0;
        for (const EnemyPart& p : enemy_part_table)
            if (p.state != 0 && p.owner == &e) ++n;
        return n;
    }
    static int bullets_of_kind(int kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) ++n;
        return n;
    }
    static int live_bullets()
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table) n += b.state != 0;
        return n;
    }
    static const EnemyPart& part(const Enemy& e, int list, int position)
    {
        return enemy_part_table[list == 1 ? e.part_list_1[static_cast<size_t>(position)]
                                          : e.part_list_2[static_cast<size_t>(position)]];
    }
    static int events_of_kind(int kind, const StageEvent** last)
    {
        int n = 0;
        for (const StageEvent& s : stage_events)
            if (s.state != 0 && s.kind == kind) {
                ++n;
                *last = &s;
            }
        return n;
    }
};

// ---------------------------------------------------------------- hover pod

// Spawn id 149: kind 21 in the band from slot 480, placed at height 96
// straight above the robot (x 224).
Enemy& spawn_pod(double x, double height)
{
    return *spawn_enemy(149, 0, x, height, -1, -1, 0, 0, 0, 0, 0);
}

TEST_F(Area1World, HoverPodStartsAboveTheMapWithThreeGunPods)
{
    Enemy& e = spawn_pod(224, 96);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.slot, 480);
    EXPECT_EQ(e.hp, 250);
    // max(2, 15 x 4) x (1 + 1) x 10
    EXPECT_EQ(e.score_value, 1200);
    EXPECT_DOUBLE_EQ(e.y, -40);
    EXPECT_DOUBLE_EQ(e.work_d2, 96);
    EXPECT_EQ(e.phase, -1);
    EXPECT_EQ(e.part_count_2, 3);
    EXPECT_EQ(e.part_count_1, 0);
    // the gun pods hang 32 below the body: centre, left (mirrored -13) and right
    const double gun_x[3] = {224, 224 - 13, 224 + 13};
    const double gun_angle[3] = {256, 416, 96};
    for (int i = 0; i < 3; ++i) {
        const EnemyPart& g = part(e, 2, i);
        EXPECT_EQ(g.kind, 21) << i;
        EXPECT_EQ(g.state, 2) << i;
        EXPECT_DOUBLE_EQ(g.x, gun_x[i]) << i;
        EXPECT_DOUBLE_EQ(g.y, -8) << i;
        EXPECT_DOUBLE_EQ(g.angle, gun_angle[i]) << i;
        EXPECT_EQ(g.blend_value, 0) << i;  // dark until its volley is ordered
    }
}

TEST_F(Area1World, HoverPodSinksToItsHeightAndBobsThere)
{
    Enemy& e = spawn_pod(224, 96);
    update_enemy(e, 0);
    // 104 px at 0.8 take 130 frames; then the last 32 px shrink by 1/40 a
    // frame (about 82 frames to 4 px) and the last 4 px go at 0.1 (40 frames)
    run_frames(e, 200);
    EXPECT_EQ(e.phase, -1);
    run_frames(e, 100);
    EXPECT_EQ(e.phase, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, 96);
    EXPECT_DOUBLE_EQ(e.vy, 0);
    // the bob swings 16 either way about the height
    double low = 1e9, high = -1e9;
    for (int i = 0; i < 256; ++i) {
        update_enemy(e, 0);
        low = std::min(low, e.y);
        high = std::max(high, e.y);
    }
    EXPECT_NEAR(low, 80, 0.01);
    EXPECT_NEAR(high, 112, 0.01);
}

// The pod opens to picture 1 on its 36th idle frame (idle count above 32
// and a multiple of 4) and fires its side guns when its firing count reaches
// the interval: 64 x 2000 / 1000 x 20 / 10 = 256 frames later. Each side
// gun then glows up by 8 a frame (32 frames) and fires 31 frames after it
// is full: its angle, and 96 either side.
TEST_F(Area1World, HoverPodSideGunsFireTheirSpreadsOnceThenThePodRests)
{
    Enemy& e = spawn_pod(224, 60);
    update_enemy(e, 0);
    run_frames(e, 36);
    EXPECT_EQ(e.frame, 1);
    EXPECT_EQ(e.spawn_value, 1);
    run_frames(e, 255);
    EXPECT_EQ(part(e, 2, 1).phase, 0);
    update_enemy(e, 0);   // the count reaches 256
    EXPECT_EQ(part(e, 2, 0).phase, 0);
    EXPECT_EQ(part(e, 2, 1).phase, 1);
    EXPECT_EQ(part(e, 2, 2).phase, 1);
    run_frames(e, 31 + 30);
    EXPECT_EQ(part(e, 2, 1).blend_value, 255);
    EXPECT_EQ(live_bullets(), 0);
    update_enemy(e, 0);
    EXPECT_EQ(bullets_of_kind(0), 6);
    const int expected_angles[6] = {0, 96, 192, 320, 416, 512};
    int found = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        for (int a : expected_angles) found += b.state != 0 && b.angle == a;
    EXPECT_EQ(found, 6);
    EXPECT_EQ(part(e, 2, 1).phase, 2);
    update_enemy(e, 0);   // the pod sees the volley out and rests
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.work_i0, 0);
    // the side guns never fire again on that order; the pod opens on to
    // picture 5 (idle count 48) and orders the centre gun 256 frames later,
    // which fires 62 frames after that: straight down and 96 either side
    run_frames(e, 365);
    EXPECT_EQ(bullets_of_kind(0), 6);
    EXPECT_EQ(e.frame, 5);
    update_enemy(e, 0);
    EXPECT_EQ(bullets_of_kind(0), 9);
    const int centre_angles[3] = {160, 256, 352};
    found = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        for (int a : centre_angles) found += b.state != 0 && b.angle == a;
    EXPECT_EQ(found, 3);
}

TEST_F(Area1World, HoverPodBelowTheRobotNeverCountsTowardItsVolley)
{
    // the robot stands at y 112; the pod hovers at 200, so the robot is
    // straight up, half a turn from straight down
    Enemy& e = spawn_pod(224, 200);
    update_enemy(e, 0);
    // it counts only while it sinks from above the map past the robot
    // (about 190 frames), well short of 256
    run_frames(e, 400);
    ASSERT_EQ(e.phase, 0);
    ASSERT_EQ(e.spawn_value, 1);
    int count = e.counter;
    EXPECT_LT(count, 256);
    run_frames(e, 600);
    EXPECT_EQ(e.counter, count);
    EXPECT_EQ(live_bullets(), 0);
}

struct RespawnCase {
    const char* name;
    short clear_state;
    short hold;
    bool comes_back;
};

class HoverPodRespawn : public Area1World, public ::testing::WithParamInterface<RespawnCase> {};

// Wait 660 - 60 x 1 = 600 frames: the alert 48 frames before, the successor
// once the wait is passed.
TEST_P(HoverPodRespawn, ComesBackAfterItsWaitUnlessHeldOrTheStageIsWon)
{
    const RespawnCase& c = GetParam();
    Enemy& e = spawn_pod(150, 96);
    update_enemy(e, 0);
    int score_before = run.score;
    damage_enemy(e, 250);
    EXPECT_EQ(run.score - score_before, 1200);
    stage_clear_state = c.clear_state;
    respawn_hold = c.hold;
    update_enemy(e, 0);   // the explosion
    if (c.clear_state > 0) {
        EXPECT_EQ(e.state, enemy_free);
        return;
    }
    ASSERT_EQ(e.state, enemy_waiting);
    EXPECT_EQ(e.frame, -1);
    EXPECT_EQ(e.state_timer, 1);
    const StageEvent* alert = nullptr;
    run_frames(e, 551);
    EXPECT_EQ(live_parts_of(e), 0);
    EXPECT_EQ(events_of_kind(9, &alert), 0);
    update_enemy(e, 0);
    if (!c.comes_back) {
        EXPECT_EQ(events_of_kind(9, &alert), 0);
        run_frames(e, 200);
        EXPECT_EQ(e.state, enemy_waiting);
        EXPECT_EQ(e.state_timer, 1);
        return;
    }
    ASSERT_EQ(events_of_kind(9, &alert), 1);
    EXPECT_DOUBLE_EQ(alert->x, 150);
    EXPECT_DOUBLE_EQ(alert->y, 0);
    EXPECT_EQ(alert->param1, 768);
    run_frames(e, 48);
    EXPECT_EQ(e.state, enemy_waiting);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    const Enemy& next = enemy_table[481];
    EXPECT_EQ(next.kind, 21);
    EXPECT_EQ(next.state, enemy_spawned);
    EXPECT_DOUBLE_EQ(next.x, 150);
    EXPECT_DOUBLE_EQ(next.y, 96);
}

const RespawnCase respawn_cases[] = {
    {"Free", 0, 0, true},
    {"BossHoldsTheRespawns", 0, 30000, false},
    {"BossDown", 1, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Kind21, HoverPodRespawn, ::testing::ValuesIn(respawn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
