// The area-5 boss's thruster flame (list 2 entry 3, part kind 31): kept on
// the side behind the body, turned by at most 8 toward the body's heading
// held in its arc, sized by the body's speed and heading, and animated
// every third frame of its age between the lowest and highest frames.
#include <gtest/gtest.h>

#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class AreaFiveBossFlame : public AreaFiveBossWorld {};

struct FlameCase {
    const char* name;
    short facing;
    double vx, move_speed;
    double angle, base;        // before the frame
    int age, frame, step;      // before the frame
    double base_after;
    int low, high, frame_after, step_after;
    double vy = 0;
};

// Heading h = 0 (vx > 0). Facing 0 holds the target in 0-192 (192 while
// |vx| is 2.0 or less), facing 255 in 320-512 (320 standing). Range 3-5
// above speed 2.0 up to 3.0, 5-7 above 3.0, when the angle lies within 256
// of h; else 1-3.
const FlameCase flame_cases[] = {
    {"running", 0, 3, 2.5, 100, 100, 0, 4, 1, 92, 3, 5, 5, -1},
    {"speed three still runs", 0, 3, 3.0, 100, 100, 0, 3, -1, 92, 3, 5, 2, 1},
    {"faster rushes", 0, 3, 3.5, 100, 100, 0, 6, 1, 92, 5, 7, 7, -1},
    {"speed two idles", 0, 3, 2.0, 100, 100, 0, 2, 1, 92, 1, 3, 3, -1},
    {"vx of two is standing", 0, 2.0, 2.5, 100, 100, 0, 1, -1, 108, 3, 5, 0, 1},
    {"angle 256 from h", 255, 3, 2.5, 256, 330, 0, 3, 1, 322, 3, 5, 4, 1},
    {"angle 257 from h", 255, 3, 2.5, 257, 330, 0, 3, 1, 322, 1, 3, 4, -1},
    {"mirrored behind a left-facing body", 0, 3, 2.5, 300, 300, 0, 2, 1, 204, 3, 5, 3, 1},
    {"off the third frame", 0, 3, 2.5, 100, 100, 1, 2, 1, 92, 3, 5, 2, 1},
    // mid-turn, standing: up to 127 the body counts as facing left (100
    // stays), from 128 as facing right (100 is mirrored to 412); either turns
    // toward the standing target of 320
    {"mid-turn at 127 is still left", 127, 0, 0, 100, 100, 0, 2, 1, 108, 1, 3, 3, -1},
    {"mid-turn at 128 is right", 128, 0, 0, 100, 100, 0, 2, 1, 404, 1, 3, 3, -1},
    // the ends of the arcs, met within one turn step (off the third frame,
    // so the picture stays): standing, facing 255 settles on 320 and facing
    // 0 on 192; a heading of 640 (up-left) holds at 512, 512 (left) at 192
    // and 896 (up-right) at 0
    {"standing right-facing settles on 320", 255, 0, 0, 324, 324, 1, 2, 1, 320, 1, 3, 2, 1},
    {"standing left-facing settles on 192", 0, 0, 0, 196, 196, 1, 2, 1, 192, 1, 3, 2, 1},
    {"up-left heading holds at 512", 255, -3, 0, 508, 508, 1, 2, 1, 512, 1, 3, 2, 1, -3},
    {"left heading holds at 192", 0, -3, 0, 188, 188, 1, 2, 1, 192, 1, 3, 2, 1},
    {"up-right heading holds at 0", 0, 3, 0, 4, 4, 1, 2, 1, 0, 1, 3, 2, 1, -3},
    // the side behind the body at its ends, standing: facing right, below
    // 256 or above 768 is mirrored to 512 - a; facing left, strictly
    // between 256 and 768; then the 8 step toward 320 or 192
    {"right-facing mirrors 255", 255, 0, 0, 255, 255, 1, 2, 1, 265, 1, 3, 2, 1},
    {"right-facing keeps 256", 255, 0, 0, 256, 256, 1, 2, 1, 264, 1, 3, 2, 1},
    {"right-facing keeps 768", 255, 0, 0, 768, 768, 1, 2, 1, 760, 1, 3, 2, 1},
    {"right-facing mirrors 769", 255, 0, 0, 769, 769, 1, 2, 1, 759, 1, 3, 2, 1},
    {"left-facing keeps 256", 0, 0, 0, 256, 256, 1, 2, 1, 248, 1, 3, 2, 1},
    {"left-facing mirrors 257", 0, 0, 0, 257, 257, 1, 2, 1, 247, 1, 3, 2, 1},
    {"left-facing mirrors 767", 0, 0, 0, 767, 767, 1, 2, 1, 777, 1, 3, 2, 1},
    {"left-facing keeps 768", 0, 0, 0, 768, 768, 1, 2, 1, 776, 1, 3, 2, 1},
};

TEST_F(AreaFiveBossFlame, FollowsTheBodysHeadingAndSpeed)
{
    start_boss_stage(2);
    put_robot(centre_x() - 100, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& flame = *part_at(boss, 2, 3);
    ASSERT_EQ(flame.kind, 31);
    for (const FlameCase& c : flame_cases) {
        SCOPED_TRACE(c.name);
        boss.facing = c.facing;
        boss.vx = c.vx;
        boss.vy = c.vy;
        boss.work_d4 = c.move_speed;
        flame.angle = c.angle;
        flame.base_angle = c.base;
        flame.age = c.age;
        flame.frame = static_cast<short>(c.frame);
        flame.counter = c.step;
        update_enemy_part(flame, 0);
        EXPECT_EQ(flame.base_angle, c.base_after);
        EXPECT_EQ(flame.angle, reduce_angle_double(c.base_after + (c.facing == 0 ? 0 : 512)));
        EXPECT_EQ(flame.interval, c.low);
        EXPECT_EQ(flame.work_i[0], c.high);
        EXPECT_EQ(flame.frame, c.frame_after);
        EXPECT_EQ(flame.counter, c.step_after);
    }
}

// The first update: radius 128, step 1; the same frame sizes it by the
// body's start speed of 6.4 at rest (heading 0, the flame's angle 0): 5-7.
TEST_F(AreaFiveBossFlame, StartsSmallStepping)
{
    start_boss_stage(2);
    put_robot(centre_x() - 100, 520);
    Enemy& boss = bring_boss();
    run_record(boss, true);
    const EnemyPart& flame = *part_at(boss, 2, 3);
    EXPECT_EQ(flame.state, 2);
    EXPECT_EQ(flame.rough_radius, 128);
    EXPECT_EQ(flame.interval, 5);
    EXPECT_EQ(flame.work_i[0], 7);
    // age 0: the frame took its first step up from 0
    EXPECT_EQ(flame.frame, 1);
    EXPECT_EQ(flame.counter, 1);
}

}  // namespace
