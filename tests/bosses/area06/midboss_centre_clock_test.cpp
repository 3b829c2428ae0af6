// The area-6 mid-boss's attack clock: the centre weapon's frame count, which
// the part update raises once a frame. It stands while the robot is down,
// the body charges, waits hidden (phase 1000 or more) or has not appeared,
// or the weapon is out of view, and it is kept at its start while the ring
// attacks; running, it hands the turn every interval, ring and centre in
// turn.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/world/player_state.h"
#include "midboss_world.h"
#include "support/respawned_enemy.h"

namespace {

using namespace area6_midboss;

// NORMAL with three robots: interval scaled_interval(48, 0), which in area 6
// takes the factor of index 1: 48 x 1700 / 1000 = 81.
constexpr int interval = 81;

class Area6MidbossClock : public Area6Midboss {
protected:
    void SetUp() override
    {
        Area6Midboss::SetUp();
        run.robots_remaining = 3;
    }
    static EnemyPart& centre(const Enemy& e) { return *part(e, 2, 6); }
    static EnemyPart& ring_part_5(const Enemy& e) { return *part(e, 2, 5); }
};

enum Hold { robot_down, charging, out_of_view, ring_attacks, ring_attacks_robot_down, hidden, phase_above_hidden };

struct HoldCase {
    const char* name;
    Hold hold;
    int count_after;   // the count at the end of every frame; -1: as it was
    int start = 30;    // the count before the first frame
};

const HoldCase holds[] = {
    {"robot down", robot_down, -1},
    {"body charging (mode 2)", charging, -1},
    {"weapon out of view", out_of_view, -1},
    // kept at 0 by the weapon, then raised by the part update
    {"ring part 5 attacking", ring_attacks, 1},
    {"ring part 5 attacking, robot down", ring_attacks_robot_down, 1},
    // waiting below the view in the area's first stage (phase 1000), the
    // body runs nothing, yet its parts run
    {"body hidden below the view (phase 1000)", hidden, -1},
    // a phase of 1000 or more holds the clock too, though the body runs
    // (its bounce cooldown counts 1010 down to 1005)
    {"body phase above 1000", phase_above_hidden, -1},
};

class Area6MidbossClockHold : public Area6MidbossClock, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(Area6MidbossClockHold, TheCountStandsWhileItIsHeld)
{
    const HoldCase& c = GetParam();
    hold_the_clock();
    Enemy& e = appear(6);   // beam, random guns
    player.destroyed_timer = 0;
    EnemyPart& w = centre(e);
    w.countdown = c.start;
    for (int f = 1; f <= 5; ++f) {
        SCOPED_TRACE(f);
        switch (c.hold) {
        case robot_down: player.destroyed_timer = 1; break;
        case charging:
            // mode 2 waits for the speed to reach 0 (0.15 a frame from 2.4)
            if (f == 1) {
                e.spawn_value = 2;
                e.work_d4 = 2.4;
            }
            break;
        case out_of_view: scroll_x = -2000; break;
        case hidden:
            if (f == 1) e.phase = 1000;
            break;
        case phase_above_hidden:
            if (f == 1) e.phase = 1010;
            break;
        case ring_attacks_robot_down: player.destroyed_timer = 1; [[fallthrough]];
        case ring_attacks:
            // the ring's random gun at its first steps, still opening
            if (f == 1)
                for (int i = 0; i < 6; ++i) part(e, 2, i)->phase = 1;
            break;
        }
        update_enemy(e, 0);
        EXPECT_EQ(w.countdown, c.count_after < 0 ? c.start : c.count_after);
        EXPECT_EQ(w.phase, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Holds, Area6MidbossClockHold, ::testing::ValuesIn(holds),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A respawning map cell whose wait has run out brings the body in with its
// respawn appearance, which nothing of this mid-boss ends. The part update
// raises the count only for a body that has appeared, and while it has not
// the clock is held: with the robot up in front of it, the count stands at
// its first delay, 81 x (100 - 20) / 100 = 64, frame after frame, and no
// turn comes.
TEST_F(Area6MidbossClock, ItsCountStandsWhileTheBodyWaitsToAppear)
{
    const int column = static_cast<int>(spawn_x) / 16, row = static_cast<int>(spawn_y) / 16;
    ASSERT_TRUE(is_tile_inside_map(column, row));
    sys_srand(1);
    for (int i = 0; i < 6; ++i) sys_rand();   // beam, random guns, as appear(6)
    Enemy* spawned = respawn_from_cell(midboss_id, column, row);
    ASSERT_NE(spawned, nullptr);
    Enemy& e = *spawned;
    ASSERT_EQ(e.appear_phase, 2);
    player.destroyed_timer = 0;
    update_enemy(e, 0);
    EnemyPart& w = centre(e);
    update_enemy(e, 0);
    ASSERT_EQ(w.interval, interval);
    ASSERT_FALSE(is_outside_view(w.x, w.y, 0, 1.0));
    for (int f = 1; f <= 100; ++f) {
        SCOPED_TRACE(f);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.appear_phase, 2);
        EXPECT_EQ(w.countdown, 64);
        EXPECT_EQ(w.phase, 0);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(part(e, 2, i)->phase, 0) << "ring part " << i;
    }
}

// Running from 0, the weapon sees 0, 1, 2, ... and hands the turn on the
// frame it sees the interval: the 82nd. The ring (turn flag 0) gets step 1;
// while ring part 5 attacks the count is 0 again every frame; from the frame
// ring part 5 closes the weapon sees 1, 2, ..., so the centre attacks
// interval - 1 frames later, and the body's spin sign flips.
TEST_F(Area6MidbossClock, RunningItHandsTheTurnEveryIntervalRingThenCentre)
{
    hold_the_clock();
    // flyer launcher, escort launchers: the body stands while its ring
    // attacks and does not go to charge then
    Enemy& e = appear(0);
    player.destroyed_timer = 0;
    EnemyPart& w = centre(e);
    EnemyPart& r5 = ring_part_5(e);
    ASSERT_EQ(w.interval, interval);
    w.countdown = 0;
    w.work_i[0] = 0;   // turn flag: the ring's turn next
    int ring_start = 0;
    for (int f = 1; f <= 200 && ring_start == 0; ++f) {
        update_enemy(e, 0);
        ASSERT_LT(e.spawn_value, 2) << "the body went to charge";
        if (r5.phase > 0) ring_start = f;
    }
    EXPECT_EQ(ring_start, interval + 1);
    // the weapon runs after the six ring parts in the list, so each is left
    // on the step 1 it was given
    for (int i = 0; i < 6; ++i) EXPECT_EQ(part(e, 2, i)->phase, 1) << "ring part " << i;
    EXPECT_EQ(w.work_i[0], 1) << "the centre's turn next";
    EXPECT_EQ(w.phase, 0);

    int sign = e.work_i1;
    int ring_end = 0;
    for (int f = 1; f <= 400 && ring_end == 0; ++f) {
        update_enemy(e, 0);
        ASSERT_LT(e.spawn_value, 2) << "the body went to charge";
        if (r5.phase > 0) {
            EXPECT_EQ(w.countdown, 1) << f;
        } else {
            ring_end = f;
        }
    }
    ASSERT_GT(ring_end, 0);
    // The body may go to charge now: those frames (mode 2 or more, or the
    // weapon out of view) do not count.
    int counted = 0;
    bool started_on_time = false;
    w.counter = 2;   // where the last attack leaves it
    for (int f = 1; f <= 600 && w.phase == 0; ++f) {
        update_enemy(e, 0);
        bool counts = e.spawn_value < 2 && !is_outside_view(w.x, w.y, 0, 1.0);
        if (counts) ++counted;
        if (w.phase > 0) started_on_time = counts && counted == interval - 1;
    }
    EXPECT_TRUE(started_on_time) << counted;
    // the turn sets step 1 and the counter 0; the launcher steps on in the same frame
    EXPECT_EQ(w.phase, 2);
    EXPECT_EQ(w.counter, 0);
    EXPECT_EQ(w.work_i[0], 0);
    EXPECT_EQ(e.work_i1, -sign);
    EXPECT_EQ(r5.phase, 0);
}

// The spread gun opens on every third count of its counter, which its turn
// sets to 0 and which moves only on the beats: so it opens a frame every
// frame (8 to 15 in 7 frames). At NORMAL the beats fall on the steps that
// are multiples of 16 above 32: the volley at step 48 (frame 47), the end
// at 64 (frame 63). The attack leaves the counter at 2; closing counts it
// on, a frame less on every third count (14 on frame 64, 8 on frame 82).
TEST_F(Area6MidbossClock, TheSpreadGunOpensAFrameEveryFrameAndClosesEveryThird)
{
    hold_the_clock();
    Enemy& e = appear(2);   // spread gun, triple guns
    EnemyPart& w = centre(e);
    ASSERT_EQ(w.frame, 8);
    w.phase = 1;
    w.counter = 0;
    for (int f = 1; f <= 90; ++f) {
        SCOPED_TRACE(f);
        update_enemy(e, 0);
        int shots = new_bullets(17);
        if (f <= 7) {
            EXPECT_EQ(w.frame, 8 + f);
        }
        EXPECT_EQ(shots, f == 47 ? 12 : 0);
        EXPECT_EQ(w.phase == 0, f >= 63);
        if (f == 63) {
            EXPECT_EQ(w.counter, 2) << "left where 2 % 3 would never let the frame fall";
        }
        if (f == 64) {
            EXPECT_EQ(w.frame, 14);
        }
        if (f == 81) {
            EXPECT_EQ(w.frame, 9);
        }
        if (f >= 82) {
            EXPECT_EQ(w.frame, 8);
        }
    }
}

// The core and the centre weapon stand on the body (offset (0, 0)) with no
// pull-back: a beam's kick of 16 leaves the weapon where it is placed.
TEST_F(Area6MidbossClock, TheCentreWeaponStandsOnTheBodyWhateverItsRecoil)
{
    hold_the_clock();
    Enemy& e = appear(6);
    EnemyPart& w = centre(e);
    EnemyPart& core = *part(e, 1, 0);
    w.recoil = 16;
    core.recoil = 16;
    update_enemy(e, 0);
    EXPECT_EQ(w.x, e.x);
    EXPECT_EQ(w.y, e.y);
    EXPECT_EQ(core.x, e.x);
    EXPECT_EQ(core.y, e.y);
}

}  // namespace
