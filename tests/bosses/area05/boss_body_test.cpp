// The area-5 boss's body as it comes in: its three hit circles, its body
// box, and the target marker and pointer (radius 64) that follow it.
#include <gtest/gtest.h>

#include "core/stage/stage_event.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class AreaFiveBossBody : public AreaFiveBossWorld {};

TEST_F(AreaFiveBossBody, ComesInWithItsThreeCirclesAndItsBox)
{
    start_boss_stage(1);
    put_robot(centre_x() - 100, 500);
    Enemy& boss = bring_boss();
    run_record(boss, true);
    struct Circle {
        short radius, x, y;
    };
    const Circle circles[] = {{22, 9, -40}, {17, 1, -2}, {12, 0, -52}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boss.hit_radius[i], circles[i].radius);
        EXPECT_EQ(boss.hit_x[i], circles[i].x);
        EXPECT_EQ(boss.hit_y[i], circles[i].y);
    }
    EXPECT_LT(boss.hit_radius[3], 0) << "three circles only";
    EXPECT_EQ(boss.box_half_width, 16);
    EXPECT_EQ(boss.box_top, 72);
    EXPECT_EQ(boss.box_bottom, 72);
    EXPECT_EQ(boss.airborne, 1);

    constexpr int target_marker_event = 3, pointer_event = 8;
    int markers = 0, pointers = 0;
    for (const StageEvent& ev : stage_events) {
        if (ev.state == 0 || ev.owner != &boss) continue;
        if (ev.kind == target_marker_event) ++markers;
        if (ev.kind == pointer_event) {
            ++pointers;
            EXPECT_EQ(ev.owner_part, nullptr);
            EXPECT_EQ(ev.param1, 64) << "the pointer's radius";
        }
    }
    EXPECT_EQ(markers, 1);
    EXPECT_EQ(pointers, 1);
}

// The boss starts a run once its counter is above 128 with the robot more
// than 448 px off and no part busy: counter 0 (then the frame's tick), phase 1.
TEST_F(AreaFiveBossBody, ARunStartsOnceTheCounterIsAbove128)
{
    struct Case {
        int counter_before;
        short phase_after;
        int counter_after;
    };
    const Case cases[] = {{128, 0, 129}, {129, 1, 1}, {200, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter_before);
        start_boss_stage(2);
        put_robot(centre_x() - 480, 520);
        Enemy& boss = boss_hovering();
        boss.counter = c.counter_before;
        run_record(boss, true);
        EXPECT_EQ(boss.phase, c.phase_after);
        EXPECT_EQ(boss.counter, c.counter_after);
        reset_enemy(boss, true);
    }
}

}  // namespace
