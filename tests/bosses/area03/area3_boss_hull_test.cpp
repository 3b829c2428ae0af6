// The area-3 boss's part kind 32 one frame at a time under a stand-in
// body: the hull and the two pods lagging behind the body's sway, the pods
// circling at its sides, the covers on the pods, and the guns' release
// cycle that lets out a gunner.
#include <gtest/gtest.h>

#include <string>

#include "area3_released_gunner.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/stand_in_sounds.h"

namespace {

constexpr short attacking = 0;
constexpr short sinking = 1;

class AreaThreeBossHull : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 12;
    }
    static Enemy& body()
    {
        Enemy& o = live_enemy(320, 100, 1000);
        o.phase = attacking;
        o.facing = 0;
        o.angle = 0;
        return o;
    }
    static EnemyPart& piece(Enemy& o, short index, int frame, double ox, double oy, EnemyPart* parent = nullptr)
    {
        int slot = spawn_enemy_part(index, 32, ox, oy, 0, &o, parent, frame);
        o.part_list_2[index] = static_cast<short>(slot);
        if (o.part_count_2 < index + 1) o.part_count_2 = static_cast<short>(index + 1);
        return enemy_part_table[slot];
    }
    // One frame of a piece through the part update, which runs its member.
    static void part_frame(EnemyPart& p) { update_enemy_part(p, static_cast<int>(&p - enemy_part_table)); }
    // The gunners out: every record in play but the body.
    static int gunners_out(const Enemy& o)
    {
        int n = 0;
        for (const Enemy& e : enemy_table)
            if (e.state != enemy_free && &e != &o) ++n;
        return n;
    }
};

// The hull's first update, on the record its spawn left: body hit points
// (-1), collision class 2 with the hits passed on (damage mode 1), one
// circle of radius 75 at (0, 70), rough radius 96.
TEST_F(AreaThreeBossHull, TheHullStartsAsTheBodysShield)
{
    Enemy& o = body();
    EnemyPart& hull = piece(o, 0, 3, 0, 16);
    update_boss_part_k32_area3(hull);
    EXPECT_EQ(hull.state, 2);
    EXPECT_EQ(hull.hp, -1);
    EXPECT_EQ(hull.hp_max, -1);
    EXPECT_EQ(hull.collision_class, 2);
    EXPECT_EQ(hull.damage_mode, 1);
    EXPECT_EQ(hull.hit_radius[0], 75);
    EXPECT_EQ(hull.hit_x[0], 0);
    EXPECT_EQ(hull.hit_y[0], 70);
    EXPECT_EQ(hull.rough_radius, 96);
    EXPECT_DOUBLE_EQ(hull.x, 320);
    EXPECT_DOUBLE_EQ(hull.y, 116);
    EXPECT_DOUBLE_EQ(hull.offset_x, 0);   // the hull does not circle
    EXPECT_DOUBLE_EQ(hull.offset_y, 16);
}

// For its first two frames of age a piece sits on the body; from the third
// it moves a quarter of the way from where it was to its place on the body.
struct LagCase {
    const char* name;
    int frame;
    short age;
    double from_x, from_y;
    double x, y;
};

const LagCase lag_cases[] = {
    {"HullNew", 3, 0, 0, 0, 320, 116},        {"HullSecondFrame", 3, 1, 0, 0, 320, 116},
    {"HullLagging", 3, 2, 300, 80, 305, 89},  {"HullLaggingLater", 3, 50, 340, 124, 335, 122},
    {"LeftPodLagging", 4, 2, 300, 80, 305, 89},
};

class AreaThreeBossHullLag : public AreaThreeBossHull, public ::testing::WithParamInterface<LagCase> {};

TEST_P(AreaThreeBossHullLag, EasesTowardItsPlaceOnTheBody)
{
    const LagCase& c = GetParam();
    Enemy& o = body();
    EnemyPart& p = piece(o, 0, c.frame, 0, 16);
    p.state = 2;
    p.age = c.age;
    p.x = c.from_x;
    p.y = c.from_y;
    update_boss_part_k32_area3(p);
    EXPECT_DOUBLE_EQ(p.x, c.x);
    EXPECT_DOUBLE_EQ(p.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeBossHullLag, ::testing::ValuesIn(lag_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pods circle: the left pod (frame 4) takes the offset (-120 - 8 cos a,
// 8 + 8 sin a) for the next frame and a += 8; the right pod (frame 5)
// (120 + 8 cos a, 8 + 8 sin a) and a -= 8, a kept in [0, 1024).
struct PodCase {
    const char* name;
    int frame;
    double a;
    double to_a;
};

const PodCase pod_cases[] = {
    {"LeftAtZero", 4, 0, 8},       {"LeftQuarter", 4, 256, 264},  {"LeftWrapping", 4, 1020, 4},
    {"RightAtZero", 5, 0, 1016},   {"RightHalf", 5, 512, 504},    {"RightNearZero", 5, 4, 1020},
};

class AreaThreeBossPodCircle : public AreaThreeBossHull, public ::testing::WithParamInterface<PodCase> {};

TEST_P(AreaThreeBossPodCircle, SetsItsNextOffsetOnTheCircle)
{
    const PodCase& c = GetParam();
    Enemy& o = body();
    EnemyPart& p = piece(o, 0, c.frame, 5, 6);
    p.work_d[0] = c.a;
    update_boss_part_k32_area3(p);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.rough_radius, 96);
    // placed with the offset it had
    EXPECT_DOUBLE_EQ(p.x, 325);
    EXPECT_DOUBLE_EQ(p.y, 106);
    int a = static_cast<int>(c.a);
    double side = c.frame == 4 ? -120 - 8 * cos_table[a] : 120 + 8 * cos_table[a];
    EXPECT_NEAR(p.offset_x, side, 1e-12);
    EXPECT_NEAR(p.offset_y, 8 + 8 * sin_table[a], 1e-12);
    EXPECT_DOUBLE_EQ(p.work_d[0], c.to_a);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeBossPodCircle, ::testing::ValuesIn(pod_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A cover takes rough radius 96 and sits on its pod.
TEST_F(AreaThreeBossHull, ACoverSitsOnItsPod)
{
    Enemy& o = body();
    EnemyPart& pod = piece(o, 0, 4, 0, 0);
    pod.state = 2;
    pod.x = 200;
    pod.y = 90;
    EnemyPart& cover = piece(o, 4, 1, 3, -2, &pod);
    update_boss_part_k32_area3(cover);
    EXPECT_EQ(cover.state, 2);
    EXPECT_EQ(cover.rough_radius, 96);
    EXPECT_DOUBLE_EQ(cover.x, 203);
    EXPECT_DOUBLE_EQ(cover.y, 88);
    pod.x = 210;
    update_boss_part_k32_area3(cover);
    EXPECT_DOUBLE_EQ(cover.x, 213);
}

// A gun's first update: rough radius 32, interval scaled_interval(96, 2),
// and the three guns of a pod start a third of the interval apart: list
// places 1, 2, 3 (6, 7, 8 on the right) at 0, I/3 and 2I/3.
TEST_F(AreaThreeBossHull, TheThreeGunsOfAPodStartAThirdApart)
{
    const int interval = scaled_interval(96, 2);
    ASSERT_GT(interval, 3);
    struct Gun {
        short index;
        int countdown;
    };
    const Gun guns[] = {{1, 0}, {2, interval / 3}, {3, interval * 2 / 3},
                        {6, 0}, {7, interval / 3}, {8, interval * 2 / 3}};
    Enemy& o = body();
    o.phase = sinking;   // the countdown stands still outside the attack
    for (const Gun& g : guns) {
        SCOPED_TRACE(g.index);
        EnemyPart& gun = piece(o, g.index, 0, 0, 0);
        update_boss_part_k32_area3(gun);
        EXPECT_EQ(gun.state, 2);
        EXPECT_EQ(gun.rough_radius, 32);
        EXPECT_EQ(gun.interval, interval);
        // the member takes back the frame the driver adds outside the attack
        EXPECT_EQ(gun.countdown, g.countdown - 1);
    }
}

// The countdown: while the body attacks and the robot is in play, a gun
// whose countdown has reached its interval starts its release cycle
// (phase 1, countdown 0, a fresh interval), whose gunner comes out on step
// 18; outside the attack or with the robot down the member takes one back
// each frame. The gun comes from its spawn and the part update: its first
// release with two robots left lets its gunner out and ends six steps
// later, on step 24, a robot is lost (the fresh interval takes 8 / 6 of the
// base where it took 7 / 6), and the count climbs again to the frame of the
// row.
struct CountdownCase {
    const char* name;
    short body_phase;
    short destroyed;
    int below_interval;   // the count the member sees: interval - this
    bool starts;
};

const CountdownCase countdown_cases[] = {
    {"Reached", attacking, 0, 0, true},
    {"OneShort", attacking, 0, 1, false},
    {"BodySinking", sinking, 0, 0, false},
    {"RobotDown", attacking, 1, 0, false},
};

class AreaThreeBossGunCountdown : public AreaThreeBossHull, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(AreaThreeBossGunCountdown, StartsTheReleaseAtTheInterval)
{
    const CountdownCase& c = GetParam();
    run.robots_remaining = 2;
    const int first_interval = scaled_interval(96, 2);
    Enemy& o = body();
    player.destroyed_timer = 0;
    EnemyPart& gun = piece(o, 1, 0, 0, 0);
    auto frame = [&gun] { part_frame(gun); };
    auto gunners = [&o] { return gunners_out(o); };
    frame();
    ASSERT_EQ(gun.interval, first_interval);
    int frames = 0;
    while (gunners() == 0 && frames < 1000) {
        frame();
        ++frames;
    }
    ASSERT_EQ(gunners(), 1) << "the first release let its gunner out";
    for (int step = 19; step <= 24; ++step) frame();
    ASSERT_EQ(gun.phase, 0) << "the first release ended";
    ASSERT_EQ(gun.countdown, 1);
    // a robot lost: the count stands while it is down
    --run.robots_remaining;
    const int interval = scaled_interval(96, 2);
    ASSERT_NE(interval, first_interval);
    player.destroyed_timer = 1;
    for (int f = 0; f < 5; ++f) frame();
    ASSERT_EQ(gun.countdown, 1);
    player.destroyed_timer = 0;
    while (gun.countdown < first_interval - c.below_interval) frame();
    o.phase = c.body_phase;
    player.destroyed_timer = c.destroyed;
    update_boss_part_k32_area3(gun);
    EXPECT_EQ(gunners(), 1);
    if (c.starts) {
        // the cycle's first step follows in the same frame: phase 2
        EXPECT_EQ(gun.phase, 2);
        EXPECT_EQ(gun.countdown, 0);
        EXPECT_EQ(gun.interval, interval);
        // and its gunner comes out on step 18, 16 frames on
        for (int step = 3; step <= 18; ++step) {
            SCOPED_TRACE(step);
            frame();
            EXPECT_EQ(gunners(), step < 18 ? 1 : 2);
        }
    } else {
        EXPECT_EQ(gun.phase, 0);
        EXPECT_EQ(gun.countdown, first_interval - 1);
        EXPECT_EQ(gun.interval, first_interval);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeBossGunCountdown, ::testing::ValuesIn(countdown_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The release cycle, on a gun come from its spawn and the part update under
// an attacking body: the first gun of a pod starts its count at 0, and when
// it reaches the interval the cycle starts. Each frame then the step rises
// and the countdown is held at 0 (the part update's rise leaves 1); the
// gunner comes out on step 18 (above 16 and a multiple of 6), 12 px ahead
// of the gun (its angle 0: to its right), which recoils 16 (the part update
// takes 0.5 of it in the same frame), with sound 69. Step 24 is a multiple
// of 6 above 16 too, but one gunner per cycle: none comes, and the cycle
// ends; on the next frame the gun waits, its count running again.
struct ReleaseCase {
    const char* name;
    short phase;   // the step the frame starts at; 0: the frame after the cycle
    short to_phase;
    int gunners;
    int countdown;
};

const ReleaseCase release_cases[] = {
    {"Step12", 11, 12, 0, 1}, {"Step17", 16, 17, 0, 1}, {"Step18", 17, 18, 1, 1},
    // a gunner out before step 18 is no state a cycle reaches (only step 18
    // lets one out); that one comes out per cycle is step 24's row
    {"Step23", 22, 23, 0, 1}, {"Step24", 23, 0, 0, 1},  {"Idle", 0, 0, 0, 2},
};

class AreaThreeBossGunRelease : public AreaThreeBossHull, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(AreaThreeBossGunRelease, LetsOutOneGunnerOnStepEighteen)
{
    const ReleaseCase& c = GetParam();
    player.destroyed_timer = 0;
    Enemy& o = body();
    EnemyPart& gun = piece(o, 1, 0, 0, 0);
    auto frame = [&gun] { part_frame(gun); };
    auto gunners = [&o] { return gunners_out(o); };
    int frames = 0;
    while (gun.phase == 0 && frames < 1000) {
        frame();
        ++frames;
    }
    ASSERT_EQ(gun.phase, 2) << "the cycle started, and took its first step in the same frame";
    if (c.phase == 0) {
        while (gun.phase != 0 && frames < 1000) {
            frame();
            ++frames;
        }
    } else {
        while (gun.phase < c.phase && frames < 1000) {
            frame();
            ++frames;
        }
    }
    ASSERT_EQ(gun.phase, c.phase);
    ASSERT_EQ(gun.base_angle, 0);
    const int out = gunners();
    EXPECT_EQ(out, c.phase > 17 || c.phase == 0 ? 1 : 0) << "gunners out before the frame";
    const double recoil = gun.recoil;
    const int slot = first_free_enemy_slot(480, 800);   // the band of spawn id 161
    StandInSounds sounds;
    frame();
    sounds.expect_only(c.gunners ? 69 : -1);
    EXPECT_EQ(gun.phase, c.to_phase);
    EXPECT_EQ(gun.countdown, c.countdown);
    EXPECT_EQ(gunners(), out + c.gunners);
    if (c.gunners) {
        const Enemy& g = enemy_table[static_cast<size_t>(slot)];
        EXPECT_NEAR(g.x, gun.x + 12, 1e-9);
        EXPECT_NEAR(g.y, gun.y, 1e-9);
        expect_released_gunner(g, slot, 0);
        EXPECT_DOUBLE_EQ(gun.recoil, 16 - 0.5);
    } else {
        EXPECT_LE(gun.recoil, recoil) << "no recoil of its own";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeBossGunRelease, ::testing::ValuesIn(release_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A gun's recoil draws it back along its base angle from its place on the
// pod: pointing down (256) with a recoil of 16, 16 px above it.
TEST_F(AreaThreeBossHull, TheRecoilDrawsAGunBack)
{
    Enemy& o = body();
    o.phase = 1;
    EnemyPart& pod = piece(o, 0, 4, 0, 0);
    pod.state = 2;
    pod.x = 200;
    pod.y = 90;
    EnemyPart& gun = piece(o, 1, 0, 0, 0, &pod);
    update_boss_part_k32_area3(gun);
    const struct {
        double base, dx, dy;
    } cases[] = {{256, 0, -16}, {512, 16, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        gun.base_angle = c.base;
        gun.recoil = 16;
        update_boss_part_k32_area3(gun);
        EXPECT_NEAR(gun.x, 200 + c.dx, 1e-9);
        EXPECT_NEAR(gun.y, 90 + c.dy, 1e-9);
    }
}

}  // namespace
