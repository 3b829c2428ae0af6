// Where the area-6 first form's beams point. Each turret aims through a
// point 96 px behind its cover on the line from the robot, turned by its
// own aim offset; in the fixed-beam pattern the brain aims through the
// same kind of point behind the large turret, turned by its offset; in the
// sweeping pattern it aims straight at the robot. Every frame the drawn
// angle follows the aim. At rest they follow their aims from where the
// moving form puts them.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/area06/boss_first_form_roles.h"
#include "core/geometry/angles.h"
#include "core/world/enemy_bullet.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr short boss_stage = 24;
constexpr int first_form_id = 96;
constexpr double robot_x = 1200, robot_y = 250;

// The signed way round from a to b, -512 to 512.
double angle_gap(double a, double b)
{
    double d = b - a;
    while (d > 512) d -= 1024;
    while (d < -512) d += 1024;
    return d;
}

// The angle from the point 96 px behind `through` (away from the robot) to
// `from`, turned by `offset`.
double aim_behind(const EnemyPart& through, const EnemyPart& from, double offset)
{
    double a = angle_to_point(through.x, through.y, player_target_x(), player_target_y()) + 512;
    double px = rotated_offset_x(through.x, 96, 0, a);
    double py = rotated_offset_y(through.y, 96, 0, a);
    return reduce_angle_double(angle_to_point(px, py, from.x, from.y) + offset);
}

class AreaSixFirstFormAim : public BossStageWorld {
protected:
    static Enemy& fighting_boss()
    {
        start_empty_stage(boss_stage, 2);
        scroll_x = -(robot_x - 224);
        scroll_y = -(map_height * 16.0 - 224);
        put_robot(robot_x, robot_y);
        Enemy* b = spawn_enemy(first_form_id, 0, robot_x, 300, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(b, nullptr);
        run_record(*b, false);
        for (int k = 0; k < 400 && part_at(*b, 2, 1)->phase != 0; ++k) run_record(*b, false);
        EXPECT_EQ(part_at(*b, 2, 0)->phase, 0);
        for (EnemyBullet& bullet : enemy_bullet_table) bullet.state = 0;
        return *b;
    }

    // Runs the brain's clock out with the eye one before `pattern`: the
    // pattern starts on this frame.
    static void start_pattern(Enemy& b, int pattern)
    {
        part_at(b, 2, 1)->interval = pattern - 1;
        part_at(b, 2, 0)->countdown = part_at(b, 2, 0)->interval;
        run_record(b, false);
        ASSERT_EQ(part_at(b, 2, 1)->interval, pattern);
        ASSERT_EQ(part_at(b, 2, 0)->phase, 1);
    }
};

// The brain turns 16 a frame for 33 frames in the fixed pattern and 8 in
// the sweep: by the end of the aim it points exactly at its aim.
TEST_F(AreaSixFirstFormAim, TheBrainEndsItsAimOnItsAimPoint)
{
    struct Case {
        int pattern;
        double offset;   // put in the brain's aim offset once drawn
    };
    const Case cases[] = {{2, 40}, {2, -40}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        SCOPED_TRACE(c.offset);
        Enemy& boss = fighting_boss();
        EnemyPart& brain = *part_at(boss, 2, 0);
        start_pattern(boss, c.pattern);
        if (c.pattern == 2) {
            EXPECT_GE(brain.work_d[0], -48);
            EXPECT_LT(brain.work_d[0], 48);
            brain.work_d[0] = c.offset;
        }
        for (int f = 2; f <= 33; ++f) {
            run_record(boss, false);
            EXPECT_EQ(brain.angle, brain.base_angle) << f;
        }
        EXPECT_EQ(brain.phase, 480);
        EXPECT_EQ(boss.work_d4, 0);   // the body has stopped for the attack
        const EnemyPart& large = *part_at(boss, 2, 2);
        double aim = c.pattern == 2 ? aim_behind(large, brain, c.offset)
                                    : angle_to_point(brain.x, brain.y, player_target_x(), player_target_y());
        EXPECT_NEAR(angle_gap(brain.base_angle, aim), 0, 0.5);
    }
}

// A turret in its aim turns 8 a frame for 33 frames toward the point behind
// its own cover, turned by its offset; the drawn angle follows every frame.
TEST_F(AreaSixFirstFormAim, EachTurretEndsItsAimOnThePointBehindItsCover)
{
    Enemy& boss = fighting_boss();
    start_pattern(boss, 2);
    const int turrets[] = {2, 4, 6, 8, 10, 12, 14, 16, 18};
    int aim_frames[19] = {};
    bool checked[19] = {};
    for (int f = 1; f < 200; ++f) {
        run_record(boss, false);
        for (int i : turrets) {
            EnemyPart& t = *part_at(boss, 2, i);
            EXPECT_EQ(t.angle, t.base_angle) << "turret " << i << " frame " << f;
            if (t.phase == 1) {
                // a fixed offset of its own, one way or the other
                if (aim_frames[i] == 0) t.work_d[0] = i % 4 == 0 ? 40 : -40;
                ++aim_frames[i];
            }
            if (t.phase == 480 && !checked[i]) {
                checked[i] = true;
                SCOPED_TRACE(i);
                EXPECT_EQ(aim_frames[i], 33);
                double aim = aim_behind(*part_at(boss, 2, i + 1), t, i % 4 == 0 ? 40 : -40);
                EXPECT_NEAR(angle_gap(t.base_angle, aim), 0, 0.5);
            }
        }
    }
    for (int i : turrets) EXPECT_TRUE(checked[i]) << i;
}

// On its first frame each turret turns 3.2 from the angle it was made at;
// a cover keeps the angle it was made at.
TEST_F(AreaSixFirstFormAim, TurretsStartFromTheirOwnAnglesAndCoversKeepTheirs)
{
    start_empty_stage(boss_stage, 2);
    scroll_x = -(robot_x - 224);
    scroll_y = -(map_height * 16.0 - 224);
    put_robot(robot_x, robot_y);
    Enemy* boss = spawn_enemy(first_form_id, 0, robot_x, 300, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    run_record(*boss, false);
    struct Pair {
        int index;
        double turret_angle, cover_angle;
    };
    const Pair pairs[] = {{2, 256, 0},    {4, 640, 960}, {6, 598, 896},  {8, 426, 768}, {10, 384, 128},
                          {12, 896, 64},  {14, 938, 128}, {16, 86, 256}, {18, 128, 896}};
    for (const Pair& pr : pairs) {
        SCOPED_TRACE(pr.index);
        const EnemyPart& t = *part_at(*boss, 2, pr.index);
        const EnemyPart& cover = *part_at(*boss, 2, pr.index + 1);
        // one frame of its rest turn, one way or the other (its cover was
        // not yet placed when it aimed)
        ASSERT_EQ(t.age, 1);
        EXPECT_NEAR(std::fabs(angle_gap(pr.turret_angle, t.base_angle)), 3.2, 1e-9);
        EXPECT_EQ(t.angle, t.base_angle);
        EXPECT_EQ(cover.angle, pr.cover_angle);
    }
}

}  // namespace

namespace {

// At rest the brain and the turrets follow their aims from where the form
// puts them this frame: as the form keeps its place beside the robot, each
// turns by up to 3.2 a frame toward its aim (the brain's, outside the fixed
// pattern, straight at the robot; a turret's through the point behind its
// cover, turned by its offset, the cover as it stood before this frame, for
// it is placed after the turret), and once within 3.2 points right at it,
// though from where it stood a frame before the aim is another.
TEST_F(AreaSixFirstFormAim, AtRestTheBrainAndTurretsFollowTheirAimsFromWhereTheFormPutsThem)
{
    Enemy& boss = fighting_boss();
    const EnemyPart& brain = *part_at(boss, 2, 0);
    const EnemyPart& eye = *part_at(boss, 2, 1);
    const int turrets[] = {2, 4, 6, 8, 10, 12, 14, 16, 18};
    int tracked = 0, told_apart = 0;
    for (int f = 0; f < 400; ++f) {
        const EnemyPart brain_before = brain;
        EnemyPart turret_before[19], cover_before[19];
        for (int i : turrets) {
            turret_before[i] = *part_at(boss, 2, i);
            cover_before[i] = *part_at(boss, 2, i + 1);
        }
        run_record(boss, false);
        SCOPED_TRACE(f);
        if (brain_before.phase == 0 && brain.phase == 0 && eye.interval != a6_fixed_beam_pattern &&
            brain.work_d[0] == 0) {
            const double aim = angle_to_point(brain.x, brain.y, player_target_x(), player_target_y());
            if (std::fabs(angle_gap(brain_before.base_angle, aim)) <= 3.2) {
                EXPECT_DOUBLE_EQ(brain.base_angle, aim) << "the brain";
                ++tracked;
                if (angle_to_point(brain_before.x, brain_before.y, player_target_x(), player_target_y()) != aim)
                    ++told_apart;
            }
        }
        for (int i : turrets) {
            const EnemyPart& t = *part_at(boss, 2, i);
            if (turret_before[i].phase != 0 || t.phase != 0) continue;
            const double aim = aim_behind(cover_before[i], t, t.work_d[0]);
            if (std::fabs(angle_gap(turret_before[i].base_angle, aim)) > 3.2) continue;
            EXPECT_NEAR(angle_gap(t.base_angle, aim), 0, 1e-9) << "turret " << i;
            ++tracked;
            if (std::fabs(angle_gap(aim_behind(cover_before[i], turret_before[i], t.work_d[0]), aim)) > 1e-9)
                ++told_apart;
        }
    }
    EXPECT_GT(tracked, 100);
    EXPECT_GT(told_apart, 20);
}

}  // namespace
