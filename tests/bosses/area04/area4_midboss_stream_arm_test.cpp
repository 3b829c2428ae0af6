// The area-4 mid-boss's stream arm, one frame at a time: above phase 48,
// on every phase that is a multiple of 13 - 2 x difficulty, the shot count
// rises and (up to 15) one kind-0 shot leaves 32 px along the arm's angle,
// at the angle + direction x offset, speed 3.6 - 0.1 x count; the offset
// moves by its step, which turns at +-96; recoil 8. At 16 the turn ends:
// phase and count 0, the direction flipped.
#include <gtest/gtest.h>

#include <vector>

#include "core/geometry/angles.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area04/area4_midboss_fixture.h"

namespace {

// At its start, on the mid-boss's first frame, the stream arm sweeps one
// way (+1) from its line (offset 0) by steps of 48, with no shot counted.
TEST_F(AreaFourMidboss, TheStreamArmStartsOnItsLineSweepingOneWay)
{
    start_sky(2);
    Enemy& boss = bring_loadout(1, 0, true);
    const EnemyPart& arm = *part_at(boss, 2, 3);
    ASSERT_EQ(arm.frame, 2);
    EXPECT_EQ(arm.state, 2);
    EXPECT_EQ(arm.phase, 0);
    EXPECT_EQ(arm.work_i[0], 1);
    EXPECT_EQ(arm.work_d[0], 0);
    EXPECT_EQ(arm.work_d[1], 48);
    EXPECT_EQ(arm.counter, 0);
}

TEST_F(AreaFourMidboss, TheStreamArmSweepsItsShotsAcrossTheRobot)
{
    struct Row {
        const char* name;
        short level;
        short phase;   // before the frame
        int count, dir;
        double offset, step;
        bool fires;
        double offset_after, step_after;
    };
    // difficulty 2: a beat of 9, so phases 54, 63 ... fire; difficulty 3:
    // a beat of 7, so 49 is the first
    const Row rows[] = {
        {"first shot", 2, 53, 0, 1, 0, 48, true, 48, 48},
        {"reaching 96 turns the step", 2, 53, 1, -1, 48, 48, true, 96, -48},
        {"back to -96 turns it again", 2, 62, 14, 1, -48, -48, true, -96, 48},
        {"a beat at 45 is too early", 2, 44, 0, 1, 0, 48, false, 0, 48},
        {"off the beat", 2, 54, 3, 1, 0, 48, false, 0, 48},
        {"sixteenth count ends the turn", 2, 53, 15, 1, 0, 48, false, 0, 48},
        {"the first beat past 48", 3, 48, 0, 1, 0, 48, true, 48, 48},
        {"a beat at 42 is too early", 3, 41, 0, 1, 0, 48, false, 0, 48},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        start_sky(r.level);
        Enemy& boss = bring_loadout(1, 0, true);
        EnemyPart& arm = *part_at(boss, 2, 3);
        ASSERT_EQ(arm.frame, 2);
        boss.facing = 0;
        boss.angle = 0;
        arm.phase = 0;
        update_enemy_part(arm, 0);
        // the robot in front of it, to its left
        put_robot(arm.x - 100, arm.y);
        put_robot(2 * (arm.x - 100) - player_target_x(), 2 * arm.y - player_target_y());
        arm.phase = r.phase;
        arm.counter = r.count;
        arm.work_i[0] = r.dir;
        arm.work_d[0] = r.offset;
        arm.work_d[1] = r.step;
        arm.recoil = 0;
        std::vector<bool> seen(enemy_bullet_capacity, false);
        new_shots(seen);
        update_enemy_part(arm, 0);
        std::vector<Shot> shots = new_shots(seen);
        EXPECT_EQ(arm.work_d[0], r.offset_after);
        EXPECT_EQ(arm.work_d[1], r.step_after);
        if (r.count == 15) {
            EXPECT_TRUE(shots.empty());
            EXPECT_EQ(arm.phase, 0);
            EXPECT_EQ(arm.counter, 0);
            EXPECT_EQ(arm.work_i[0], -r.dir);
            continue;
        }
        EXPECT_EQ(arm.phase, r.phase + 1);
        EXPECT_EQ(arm.work_i[0], r.dir);
        if (!r.fires) {
            EXPECT_TRUE(shots.empty());
            EXPECT_EQ(arm.counter, r.count);
            EXPECT_EQ(arm.recoil, 0);
            continue;
        }
        const int count = r.count + 1;
        EXPECT_EQ(arm.counter, count);
        ASSERT_EQ(shots.size(), 1u);
        const double a = arm.base_angle;
        EXPECT_EQ(shots[0].kind, 0);
        EXPECT_EQ(shots[0].view_margin, 512);
        EXPECT_EQ(shots[0].spawn_value, 0);
        EXPECT_EQ(shots[0].x, rotated_offset_x(arm.x, 32, 0, a));
        EXPECT_EQ(shots[0].y, rotated_offset_y(arm.y, 32, 0, a));
        EXPECT_EQ(shots[0].angle, as_angle(a + r.dir * r.offset));
        EXPECT_DOUBLE_EQ(shots[0].spawn_speed, 3.6 - 0.1 * count);
        EXPECT_EQ(arm.recoil, 7.5) << "8, less the driver's fade";
    }
}

}  // namespace
