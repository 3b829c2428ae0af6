// The walker twins' guns one frame at a time on a stand-in twin in stage 8
// (the area-2 member): the start of a gun, and the steps of a burst for the
// spread gun (frame 4), the gatling (frames 5-8, spinning its barrels) and
// the shoulder gun (frame 9).
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "support/runtime_rand.h"
#include "tests/bosses/common/walker_gun_stand_in.h"

namespace {

class TwinGunSteps : public WalkerGunStandIn {
protected:
    TwinGunSteps() : WalkerGunStandIn(8, 1000) {}

    // A part of frame `frame` beside the gun, at `index` of the owner's first
    // list and the last of it, live; the gun's first update run with it there.
    static EnemyPart& beside_the_gun(EnemyPart& g, int index, short frame)
    {
        Enemy& o = *g.owner;
        int slot = spawn_enemy_part(static_cast<short>(index), 31, 0, 0, 0, &o, nullptr, frame);
        o.part_list_1[index] = static_cast<short>(slot);
        o.part_count_1 = static_cast<short>(index + 1);
        EnemyPart& part = enemy_part_table[slot];
        part.state = 2;
        update_boss_part_k31_area2(g);
        return part;
    }
};

// First update, on the record its spawn left: rough radius 64, interval
// scaled_interval(32, 2), burst counter 0; the shoulder gun turns its back
// to the robot on the left, the arm guns on the right.
TEST_F(TwinGunSteps, AGunStartsWithItsIntervalAndItsBackSide)
{
    const struct {
        int frame;
        short behind_left, behind_right;
    } cases[] = {{4, 0, 1}, {5, 0, 1}, {9, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        EnemyPart* last = nullptr;
        for (unsigned int seed : {1u, 2u, 12345u}) {
            SCOPED_TRACE(seed);
            EnemyPart& g = gun(c.frame);
            last = &g;
            RuntimeRand r{seed};
            const int step = r.next() % 2;
            sys_set_rand_state(seed);
            update_boss_part_k31_area2(g);
            // the cycle step is the frame's first draw; the countdown starts at
            // the first delay, and an arm gun holds it back by one at once
            // (the robot is down)
            EXPECT_EQ(g.work_i[0], step);
            const int first = scaled_first_delay(*g.owner, scaled_interval(32, 2), 0, 0);
            EXPECT_EQ(g.countdown, c.frame == 9 ? first : first - 1);
            EXPECT_EQ(g.state, 2);
            EXPECT_EQ(g.rough_radius, 64);
            EXPECT_EQ(g.interval, scaled_interval(32, 2));
            EXPECT_EQ(g.counter, 0);
            EXPECT_EQ(g.behind_when_left, c.behind_left);
            EXPECT_EQ(g.behind_when_right, c.behind_right);
        }
        last->state = 3;
        update_boss_part_k31_area2(*last);
        EXPECT_EQ(last->state, 0);
    }
}

// A burst: the phase rises each frame (countdown held at 0); phases 2-32
// turn the base toward the aim (about 512 here) by 8, 33-48 hold; above 48
// the counter rises on every beat (gatling 4, shoulder gun 5) and shoots
// on counters 1-16 (gatling) or 1 (shoulder), ending at 17 or 2. From
// phase 33 the gatling shows its next barrel frame (5, 6, 7, 8, 5 ...) on
// every fourth frame of its age. Each shot recoils 6 (10 the shoulder gun).
struct StepCase {
    const char* name;
    int frame;
    short phase, counter, age;
    double base;
    short to_phase, to_counter, to_frame;
    double to_base;
    int bullets3, bullets19;
    double recoil;
};

const StepCase step_cases[] = {
    {"GatlingTurn", 5, 1, 0, 4, 700, 2, 0, 5, 692, 0, 0, 0},
    {"GatlingLastTurn", 5, 31, 0, 4, 700, 32, 0, 5, 692, 0, 0, 0},
    {"GatlingFirstHold", 5, 32, 0, 4, 700, 33, 0, 6, 700, 0, 0, 0},
    {"GatlingHoldOffAge", 6, 40, 0, 5, 700, 41, 0, 6, 700, 0, 0, 0},
    {"GatlingSpinOnAge", 7, 40, 0, 8, 700, 41, 0, 8, 700, 0, 0, 0},
    {"GatlingSpinWraps", 8, 40, 0, 12, 700, 41, 0, 5, 700, 0, 0, 0},
    {"GatlingLastHold", 5, 47, 0, 1, 520, 48, 0, 5, 520, 0, 0, 0},
    {"GatlingFirstShot", 5, 51, 0, 1, 520, 52, 1, 5, 520, 1, 0, 6},
    {"GatlingOffBeat", 5, 52, 1, 1, 520, 53, 1, 5, 520, 0, 0, 0},
    {"GatlingSixteenthShot", 5, 111, 15, 1, 520, 112, 16, 5, 520, 1, 0, 6},
    {"GatlingEnd", 5, 115, 16, 1, 520, 0, 17, 5, 520, 0, 0, 0},
    {"ShoulderTurn", 9, 1, 0, 4, 300, 2, 0, 9, 308, 0, 0, 0},
    {"ShoulderLastHold", 9, 47, 0, 4, 520, 48, 0, 9, 520, 0, 0, 0},
    {"ShoulderOffBeat", 9, 48, 0, 4, 520, 49, 0, 9, 520, 0, 0, 0},
    {"ShoulderShot", 9, 49, 0, 4, 520, 50, 1, 9, 520, 0, 1, 10},
    {"ShoulderEnd", 9, 54, 1, 4, 520, 0, 2, 9, 520, 0, 0, 0},
};

class TwinGunStep : public TwinGunSteps, public ::testing::WithParamInterface<StepCase> {};

TEST_P(TwinGunStep, TakesOneStepOfItsBurst)
{
    const StepCase& c = GetParam();
    EnemyPart& g = gun(c.frame);
    update_boss_part_k31_area2(g);
    ASSERT_EQ(g.state, 2);
    g.phase = c.phase;
    g.counter = c.counter;
    g.age = c.age;
    g.base_angle = c.base;
    g.countdown = 3;
    g.recoil = 0;
    update_boss_part_k31_area2(g);
    // the end of a burst leaves the counter where it ended
    EXPECT_EQ(g.phase, c.to_phase);
    EXPECT_EQ(g.counter, c.to_counter);
    EXPECT_EQ(g.frame, c.to_frame);
    EXPECT_DOUBLE_EQ(g.base_angle, c.to_base);
    EXPECT_EQ(g.countdown, 0);
    EXPECT_EQ(live_bullets(3), c.bullets3);
    EXPECT_EQ(live_bullets(19), c.bullets19);
    EXPECT_DOUBLE_EQ(g.recoil, c.recoil);
}

INSTANTIATE_TEST_SUITE_P(Table, TwinGunStep, ::testing::ValuesIn(step_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The spread gun fires its ten bullets at once on the first phase above 48
// that is a multiple of the scaled beat (24, 2), and its burst ends on the
// next.
TEST_F(TwinGunSteps, TheSpreadGunFiresTenAtOnceOnItsBeat)
{
    const int beat = scaled_interval(24, 2);
    ASSERT_GT(beat, 1);
    const short first = static_cast<short>((48 / beat + 1) * beat);
    EnemyPart& g = gun(4);
    update_boss_part_k31_area2(g);
    g.base_angle = 520;
    g.phase = static_cast<short>(first - 2);
    g.counter = 0;
    g.recoil = 0;
    update_boss_part_k31_area2(g);
    EXPECT_EQ(g.counter, 0);
    EXPECT_EQ(live_bullets(3), 0);
    update_boss_part_k31_area2(g);
    EXPECT_EQ(g.phase, first);
    EXPECT_EQ(g.counter, 1);
    EXPECT_EQ(live_bullets(3), 10);
    EXPECT_DOUBLE_EQ(g.recoil, 6);
    // in this order, about the base 520: three at 3.6 (-80, +80, 0), four
    // at 3.0 (-120, +120, -40, +40), three at 2.4 (-80, +80, 0)
    const struct {
        short angle;
        double speed;
    } fan[10] = {{440, 3.6}, {600, 3.6}, {520, 3.6}, {400, 3.0}, {640, 3.0},
                 {480, 3.0}, {560, 3.0}, {440, 2.4}, {600, 2.4}, {520, 2.4}};
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != 3 || n >= 10) continue;
        SCOPED_TRACE(n);
        EXPECT_EQ(b.angle, fan[n].angle);
        EXPECT_DOUBLE_EQ(b.spawn_speed, fan[n].speed);
        ++n;
    }
    g.phase = static_cast<short>(first + beat - 1);
    update_boss_part_k31_area2(g);
    EXPECT_EQ(g.phase, 0);
    EXPECT_EQ(g.counter, 2);
    EXPECT_EQ(live_bullets(3), 10);
}

// The arm gun's decision at its interval, with the robot in front and in
// play and the twin on the ground: its own turn starts its burst afresh
// (phase 1, stepped to 2 at once, counter 0); countdown 0, a fresh
// interval, the next turn, and one more decision on the holder's count.
TEST_F(TwinGunSteps, TheArmGunsOwnTurnStartsAFreshBurst)
{
    player.destroyed_timer = 0;
    EnemyPart& g = gun(5);
    Enemy& o = *g.owner;
    EnemyPart& holder = beside_the_gun(g, 6, 10);
    holder.lift = 2;
    o.airborne = 0;
    g.work_i[0] = 0;
    g.counter = 17;   // where the last burst ended
    g.phase = 0;
    g.interval = 40;
    g.countdown = 40;
    update_boss_part_k31_area2(g);
    EXPECT_EQ(g.phase, 2);
    EXPECT_EQ(g.counter, 0);
    EXPECT_EQ(g.countdown, 0);
    EXPECT_EQ(g.interval, scaled_interval(32, 2));
    EXPECT_EQ(g.work_i[0], 1);
    EXPECT_EQ(holder.lift, 3);
}

// The same decision on the shoulder gun's turn starts the shoulder gun's
// burst afresh (phase 1, counter 0) whatever count its last burst ended
// on, and the arm gun's own burst stays idle.
TEST_F(TwinGunSteps, TheShoulderGunsTurnStartsAFreshShoulderBurst)
{
    player.destroyed_timer = 0;
    EnemyPart& g = gun(5);
    Enemy& o = *g.owner;
    EnemyPart& shoulder = beside_the_gun(g, 0, 9);
    o.airborne = 0;
    g.work_i[0] = 2;        // the shoulder gun's turn
    shoulder.counter = 2;   // where its last burst ended
    shoulder.phase = 0;
    g.phase = 0;
    g.interval = 40;
    g.countdown = 40;
    update_boss_part_k31_area2(g);
    EXPECT_EQ(shoulder.phase, 1);
    EXPECT_EQ(shoulder.counter, 0);
    EXPECT_EQ(g.phase, 0);
    EXPECT_EQ(g.work_i[0], 0);
}

}  // namespace
