// The area-5 boss's gun pods: where each front pod aims by its role and
// the body's facing, sweeping in by 16 a volley, and the volley of three
// shots (12 either side of its angle, then along it) from 26 px ahead.
#include <gtest/gtest.h>

#include <vector>

#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area05/a5_boss_fixture.h"
#include "tests/bosses/area05/a5_bullet_spawn.h"

namespace {

class AreaFiveBossPods : public AreaFiveBossWorld {};

struct AimCase {
    int index;       // list 2: 5 upper, 6 middle, 7 lower
    short facing;
    int volleys;     // the pod's volley count
    double from;     // its angle before the frame
    double aim;
};

// Facing 0: lower 320 + 16 n, upper 704 - 16 n, middle 512; facing 255:
// lower 192 - 16 n, upper 832 + 16 n, middle 0. Facing 255, an angle in
// 256-768 is first mirrored (512 - a): 300 becomes 212 and turns by 8
// toward 832 the short way, down to 204 (at facing 127, unmirrored, 292).
// Farther than 8 it turns by 8.
const AimCase aim_cases[] = {
    {7, 0, 0, 316, 320},   {7, 0, 3, 372, 368},   {5, 0, 0, 708, 704},  {5, 0, 2, 668, 672},
    {6, 0, 5, 516, 512},   {7, 255, 0, 196, 192}, {7, 255, 4, 124, 128}, {5, 255, 1, 852, 848},
    {6, 255, 2, 1020, 0},  {5, 255, 0, 300, 204},  {7, 0, 0, 300, 308},   {6, 255, 1, 20, 12},
    // mid-turn the aims are facing 255's; the mirror starts at facing 128
    {5, 128, 0, 300, 204}, {5, 127, 0, 300, 292},
};

TEST_F(AreaFiveBossPods, EachPodAimsByItsRoleAndSweepsInByItsVolleys)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    for (const AimCase& c : aim_cases) {
        SCOPED_TRACE(testing::Message() << "pod " << c.index << " facing " << c.facing << " volleys " << c.volleys);
        EnemyPart& pod = *part_at(boss, 2, c.index);
        boss.facing = c.facing;
        pod.phase = 0;
        pod.counter = c.volleys;
        pod.base_angle = c.from;
        update_enemy_part(pod, 0);
        EXPECT_EQ(pod.base_angle, c.aim);
        EXPECT_EQ(pod.angle, reduce_angle_double(c.aim + (c.facing == 0 ? 512 : 0)));
    }
}

// At difficulty 2 a volley comes on every (8 - 2) x 2 = 12th phase past 32 once the pod is open
// (frame 15): three bullets of kind 0 at 4.8 - 0.4 n, angles a - 12, a + 12
// and a, from 26 px ahead along a; recoil 4 (faded by 0.5 after the frame).
TEST_F(AreaFiveBossPods, AVolleyIsThreeShotsTwelveEitherSideAndAhead)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& pod = *part_at(boss, 2, 7);
    boss.facing = 0;
    pod.base_angle = 320 + 16 * 4;   // its aim after four volleys
    pod.frame = 15;
    pod.counter = 4;
    pod.phase = 3 * 12 - 1;
    std::vector<bool> seen(enemy_bullet_capacity, false);
    new_shots(seen);
    update_enemy_part(pod, 0);
    std::vector<Shot> shots = new_shots(seen);
    ASSERT_EQ(shots.size(), 3u);
    const short turns[3] = {-12, 12, 0};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shots[i].kind, 0);
        EXPECT_EQ(shots[i].angle, 384 + turns[i]);
        EXPECT_DOUBLE_EQ(shots[i].spawn_speed, 4.8 - 0.4 * 4);
        EXPECT_NEAR(shots[i].x, pod.x + 26 * cos_table[384], 1e-9);
        EXPECT_NEAR(shots[i].y, pod.y + 26 * sin_table[384], 1e-9);
    }
    // each kept until 512 px off the view
    int from_muzzle = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.spawn_x != shots[0].x || b.spawn_y != shots[0].y) continue;
        ++from_muzzle;
        EXPECT_EQ(b.view_margin, 512.0);
        expect_area5_bullet_spawn(b, 2, 512);
        EXPECT_EQ(b.param, 0);
    }
    EXPECT_EQ(from_muzzle, 3);
    EXPECT_EQ(pod.counter, 5);
    EXPECT_EQ(pod.phase, 36);
    EXPECT_DOUBLE_EQ(pod.recoil, 4 - 0.5);
    // the phase off the beat fires nothing
    update_enemy_part(pod, 0);
    EXPECT_TRUE(new_shots(seen).empty());
}

}  // namespace

namespace {

// Opening, a pod's frame rises by 1 on every phase that is a multiple of 3,
// up to 15 (the phase grows before the test).
TEST_F(AreaFiveBossPods, OpeningTheFrameRisesOnEveryThirdPhaseUpTo15)
{
    struct Case {
        short phase_before, frame_before, frame_after;
    };
    const Case cases[] = {{2, 8, 9}, {3, 8, 8}, {4, 9, 9}, {5, 9, 10}, {14, 14, 15}, {17, 15, 15}};
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& pod = *part_at(boss, 2, 5);   // the upper pod
    boss.facing = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase_before);
        pod.phase = c.phase_before;
        pod.frame = c.frame_before;
        pod.counter = 0;
        update_enemy_part(pod, 0);
        EXPECT_EQ(pod.phase, c.phase_before + 1);
        EXPECT_EQ(pod.frame, c.frame_after);
    }
}

}  // namespace

namespace {

// At rest (phase 0) an open pod closes: its frame drops by 1 on every frame
// whose age (before the step) is a multiple of 3, while above 8; its
// countdown runs on (+1 a frame), where a firing pod holds it at 0.
TEST_F(AreaFiveBossPods, AtRestThePodClosesOnEveryThirdFrameOfAgeDownTo8)
{
    struct Case {
        short age, frame_before, frame_after;
    };
    const Case cases[] = {{3, 12, 11}, {4, 12, 12}, {5, 12, 12}, {6, 9, 8}, {9, 8, 8}, {0, 15, 14}, {7, 15, 15}};
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& pod = *part_at(boss, 2, 6);   // the middle pod
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        pod.phase = 0;
        pod.age = c.age;
        pod.frame = c.frame_before;
        pod.countdown = 7;
        update_enemy_part(pod, 0);
        EXPECT_EQ(pod.frame, c.frame_after);
        EXPECT_EQ(pod.phase, 0);
        EXPECT_EQ(pod.countdown, 8);
        EXPECT_EQ(pod.state, 2);
    }
    // firing, the countdown is held at 0 before the frame's +1
    pod.phase = 4;
    pod.frame = 15;
    pod.countdown = 7;
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.countdown, 1);
}

// A pod sits on the body at (8, -39), mirrored with the body's facing,
// pulled back along its base angle by its recoil; the back copy in list 1
// then takes the front pod's drawn angle, recoil, base angle and frame and
// aims nothing of its own; the mount takes the middle pod's facing and
// drawn angle and sits at the same place without recoil.
TEST_F(AreaFiveBossPods, BackCopiesFollowTheirFrontPodAndTheMountTheMiddlePod)
{
    struct Case {
        short facing;
        double sign;   // the offset's mirror
    };
    const Case cases[] = {{0, 1}, {255, -1}};
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        boss.facing = c.facing;
        boss.angle = 0;
        double s = boss.scale * boss.depth / 100;
        EnemyPart& front = *part_at(boss, 2, 7);
        EnemyPart& back = *part_at(boss, 1, 7);
        front.angle = 100;
        front.base_angle = 256;   // straight down: recoil lifts the pod
        front.recoil = 3;
        front.frame = 12;
        back.angle = 900;
        back.base_angle = 600;
        back.recoil = 0;
        back.frame = 9;
        back.phase = 0;
        update_enemy_part(back, 0);
        EXPECT_EQ(back.facing, c.facing);
        EXPECT_EQ(back.angle, 100);
        EXPECT_EQ(back.base_angle, 256);
        EXPECT_EQ(back.frame, 12);
        EXPECT_DOUBLE_EQ(back.recoil, 3 - 0.5);   // copied, then faded by the frame's tail
        // placed before the copy: no recoil of its own, base angle 600 pulled nothing
        EXPECT_DOUBLE_EQ(back.x, boss.x + c.sign * 8 * s);
        EXPECT_DOUBLE_EQ(back.y, boss.y - 39 * s);

        EnemyPart& middle = *part_at(boss, 2, 6);
        middle.facing = 77;
        middle.angle = 300;
        for (int list : {1, 2}) {
            SCOPED_TRACE(list);
            EnemyPart& mount = *part_at(boss, list, 8);
            mount.facing = 0;
            mount.angle = 0;
            mount.recoil = 0;
            update_enemy_part(mount, 0);
            EXPECT_EQ(mount.facing, 77);
            EXPECT_EQ(mount.angle, 300);
            EXPECT_EQ(mount.frame, 0);
            EXPECT_DOUBLE_EQ(mount.x, boss.x + c.sign * 8 * s);
            EXPECT_DOUBLE_EQ(mount.y, boss.y - 39 * s);
        }
        // the front pod itself is pulled back by its recoil along its base angle
        front.phase = 0;
        front.age = 1;
        update_enemy_part(front, 0);
        EXPECT_NEAR(front.y, boss.y - 39 * s - 3 * s, 1e-9);
        EXPECT_NEAR(front.x, boss.x + c.sign * 8 * s, 1e-9);
    }
}

// State 3 (the body dying) frees a pod and the mount.
TEST_F(AreaFiveBossPods, StateThreeFreesAPodAndTheMount)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    for (int index : {5, 6, 7, 8}) {
        SCOPED_TRACE(index);
        EnemyPart& p = *part_at(boss, 2, index);
        p.state = 3;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.state, 0);
    }
}

}  // namespace
