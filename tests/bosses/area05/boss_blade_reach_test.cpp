// The area-5 boss's blade draws a swing only with the robot's aim point in
// front of it and within 100 px across and 50 px up or down of it; the
// swing's steps one frame at a time.
#include <gtest/gtest.h>

#include "core/world/score.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class AreaFiveBossBlade : public AreaFiveBossWorld {
protected:
    static void put_target(double x, double y)
    {
        player.player_x += x - player_target_x();
        player.player_y += y - player_target_y();
    }
};

struct ReachCase {
    short facing;
    double dx, dy;   // the robot's aim point from the blade
    bool swings;
};

const ReachCase reach_cases[] = {
    {0, -100, 0, true},    {0, -100.5, 0, false}, {0, -50, 50, true},  {0, -50, -50, true},
    {0, -50, 50.5, false}, {0, -50, -50.5, false}, {255, 100, 0, true}, {255, 100.5, 0, false},
    {255, 30, -50, true},  {255, -30, 0, false},
};

TEST_F(AreaFiveBossBlade, SwingsOnlyAtARobotWithinReachInFront)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& blade = *part_at(boss, 2, 4);
    for (const ReachCase& c : reach_cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " at (" << c.dx << ", " << c.dy << ")");
        boss.facing = c.facing;
        boss.phase = 0;
        blade.phase = 0;
        blade.work_i[0] = 0;
        blade.countdown = 0;
        put_target(blade.x + (c.facing == 0 ? -300 : 300), blade.y);
        update_enemy_part(blade, 0);   // placed for this facing, the robot out of reach
        ASSERT_EQ(blade.phase, 0);
        blade.countdown = 0;
        put_target(blade.x + c.dx, blade.y + c.dy);
        update_enemy_part(blade, 0);
        EXPECT_EQ(blade.phase, c.swings ? 1 : 0);
    }
}

struct SwingCase {
    const char* name;
    short phase, frame;
    double base;
    int cooldown;
    bool harmful;
    short phase_after, frame_after;
    double base_after;
    int cooldown_after;
    bool harmful_after;
};

// Facing left (rest 384, raised 768). Idle (0): the cool-down counts down
// and the blade turns toward rest by 8. Raising (1): once the cool-down is
// out it turns toward 768 by 16 and, there, takes a cool-down of 64 and
// step 2. Wind-up: +3 a frame, held at 21. Swing (21-999): +1 a frame, a
// picture more on every third step up to 9, harmful (class 1, its second
// circle 32) from picture 6, turning toward rest by 24; at rest, open and
// past step 40 it folds (1000) and is harmless. Folding: a picture less on
// every third step down to 4, which ends the swing (0).
const SwingCase swing_cases[] = {
    {"idle", 0, 4, 400, 5, false, 0, 4, 392, 4, false},
    {"raising waits out its cool-down", 1, 4, 700, 3, false, 1, 4, 700, 2, false},
    {"raising", 1, 4, 700, 1, false, 1, 4, 716, 0, false},
    {"raised", 1, 4, 760, 0, false, 2, 4, 768, 64, false},
    {"winding up", 2, 4, 768, 64, false, 5, 4, 768, 64, false},
    {"wound up to 21", 18, 4, 768, 64, false, 21, 4, 768, 64, false},
    {"wind-up held at 21", 20, 4, 768, 64, false, 21, 4, 768, 64, false},
    {"swinging", 21, 4, 768, 64, false, 22, 4, 744, 64, false},
    {"a picture on the third step", 23, 4, 768, 64, false, 24, 5, 744, 64, false},
    {"harmful from picture 6", 23, 5, 768, 64, false, 24, 6, 744, 64, true},
    {"open holds at 9", 26, 9, 500, 64, true, 27, 9, 476, 64, true},
    {"at rest by step 40 swings on", 39, 9, 390, 64, true, 40, 9, 384, 64, true},
    {"at rest past 40 folds", 40, 9, 390, 64, true, 1000, 9, 384, 64, false},
    {"folding off the third step", 1000, 9, 384, 64, false, 1001, 9, 384, 64, false},
    {"folding a picture", 1001, 9, 384, 64, false, 1002, 8, 384, 64, false},
    {"folded", 1001, 5, 384, 64, false, 0, 4, 384, 64, false},
};

TEST_F(AreaFiveBossBlade, ItsSwingStepsFrameByFrame)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& blade = *part_at(boss, 2, 4);
    // its first update: a circle of 32 at the tip (-146, -20), none yet at
    // the root (-97, -61)
    EXPECT_EQ(blade.hit_radius[0], 32);
    EXPECT_EQ(blade.hit_x[0], -146);
    EXPECT_EQ(blade.hit_y[0], -20);
    EXPECT_EQ(blade.hit_radius[1], 0);
    EXPECT_EQ(blade.hit_x[1], -97);
    EXPECT_EQ(blade.hit_y[1], -61);
    boss.facing = 0;
    for (const SwingCase& c : swing_cases) {
        SCOPED_TRACE(c.name);
        boss.phase = 0;
        blade.phase = c.phase;
        blade.frame = c.frame;
        blade.base_angle = c.base;
        blade.work_i[0] = c.cooldown;
        blade.collision_class = c.harmful ? 1 : 0;
        blade.hit_radius[1] = c.harmful ? 32 : 0;
        blade.contact_damage = 0;
        player.destroyed_timer = 1;   // the attack clock holds
        update_enemy_part(blade, 0);
        player.destroyed_timer = 0;
        EXPECT_EQ(blade.phase, c.phase_after);
        EXPECT_EQ(blade.frame, c.frame_after);
        EXPECT_DOUBLE_EQ(blade.base_angle, c.base_after);
        EXPECT_DOUBLE_EQ(blade.angle, reduce_angle_double(c.base_after + 512));
        EXPECT_EQ(blade.work_i[0], c.cooldown_after);
        EXPECT_EQ(blade.collision_class, c.harmful_after ? 1 : 0);
        EXPECT_EQ(blade.hit_radius[1], c.harmful_after ? 32 : 0);
        EXPECT_EQ(blade.hit_x[1], -97);
        EXPECT_EQ(blade.hit_y[1], -61);
        if (c.harmful_after && !c.harmful) {
            EXPECT_EQ(blade.contact_damage, damage_of_class(8));
        }
    }
}

}  // namespace
