// The area-5 boss's beam cannon: its six hit circles along its barrel, its
// rest aim (640 facing left, 896 facing right, 3.2 a frame), its aim while
// it opens (8 a frame, kept in 384-768 or 768 through 0 to 128, and
// straight along the body's side with the robot behind it, from where the
// body stands this frame), and the angle it hangs at once broken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/effects/effect.h"
#include "core/geometry/angles.h"

#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class AreaFiveBossCannon : public AreaFiveBossWorld {
protected:
    // The robot's aim point put at (x, y).
    static void put_target(double x, double y)
    {
        player.player_x += x - player_target_x();
        player.player_y += y - player_target_y();
    }
};

TEST_F(AreaFiveBossCannon, CarriesSixCirclesAlongItsBarrel)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = bring_boss();
    run_record(boss, true);
    const EnemyPart& c = *part_at(boss, 1, 3);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.hit_radius[i], 10);
        EXPECT_EQ(c.hit_x[i], -150 + 25 * static_cast<int>(i));
        EXPECT_EQ(c.hit_y[i], -15);
    }
    EXPECT_EQ(c.countdown, 1) << "0 at its start, then counted";
}

struct AimCase {
    const char* name;
    short facing;
    short phase;
    double dx, dy;   // the robot's aim point from the cannon
    double from, aim;
};

const AimCase aim_cases[] = {
    {"resting left", 0, 0, -100, 0, 637.5, 640},
    {"resting right", 255, 0, 100, 0, 893, 896},
    {"below, left", 0, 1, -10, 300, 380, 384},
    {"behind, left", 0, 1, 60, 40, 636, 640},
    {"below, right", 255, 1, 10, 300, 124, 128},
    {"behind, right", 255, 1, -60, 40, 900, 896},
};

TEST_F(AreaFiveBossCannon, AimsInsideItsArcOrAlongTheBodyWithTheRobotBehind)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& c = *part_at(boss, 1, 3);
    for (const AimCase& k : aim_cases) {
        SCOPED_TRACE(k.name);
        boss.facing = k.facing;
        c.phase = 0;
        update_enemy_part(c, 0);   // placed for this facing
        put_target(c.x + k.dx, c.y + k.dy);
        c.phase = k.phase;
        c.base_angle = k.from;
        c.work_i[1] = 0;
        update_enemy_part(c, 0);
        EXPECT_EQ(c.base_angle, k.aim);
        EXPECT_EQ(c.angle, reduce_angle_double(k.aim + (k.facing <= 1 ? 512 : 0)));
        EXPECT_EQ(c.collision_class, k.phase <= 0 ? 3 : 2);
    }
}

// It aims from its muzzle, 12 px off its barrel on the upper side: with the
// barrel level (512 facing left, 0 facing right) that is 12 px above the
// cannon's hit point, whichever way the body faces. A robot 300 px ahead and
// 10 px below that point lies under 8 from the barrel, so one step reaches it.
TEST_F(AreaFiveBossCannon, AimsFromItsMuzzleAboveTheLevelBarrel)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& c = *part_at(boss, 1, 3);
    struct Case {
        short facing;
        double level, ahead;
    };
    const Case cases[] = {{0, 512, -300}, {255, 0, 300}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.facing);
        boss.facing = k.facing;
        c.phase = 0;
        update_enemy_part(c, 0);
        const double mx = c.x, my = c.y + c.hit_offset_y - 12;
        put_target(mx + k.ahead, my + 10);
        c.phase = 1;
        c.base_angle = k.level;
        c.work_i[1] = 0;
        update_enemy_part(c, 0);
        short aim = angle_to_point(mx, my, mx + k.ahead, my + 10);
        ASSERT_LE(std::abs(angle_difference(aim, static_cast<short>(k.level))), 8);
        EXPECT_EQ(c.base_angle, aim);
    }
}

// It aims from its muzzle where the body stands this frame: placed on the
// body before it takes its aim, after the body has come 3 px up it aims at
// the robot from the muzzle's new place, 12 px above its hit point.
TEST_F(AreaFiveBossCannon, AimsFromWhereTheBodyStandsThisFrame)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& c = *part_at(boss, 1, 3);
    boss.facing = 0;
    c.phase = 0;
    boss.y += 3;
    update_enemy_part(c, 0);   // placed 3 px lower
    boss.y -= 3;
    const double mx = c.x, my = c.y - 3 + c.hit_offset_y - 12;
    put_target(mx - 300, my + 10);
    c.phase = 1;
    c.base_angle = 512;
    c.work_i[1] = 0;
    update_enemy_part(c, 0);
    short aim = angle_to_point(mx, my, mx - 300, my + 10);
    ASSERT_LE(std::abs(angle_difference(aim, 512)), 8);
    EXPECT_EQ(c.base_angle, aim);
}

// Its picture: idle it closes one on every frame whose age is a multiple
// of 3, down to 0; aiming, its aim count rises and on every multiple of 3
// it opens one, up to 7.
TEST_F(AreaFiveBossCannon, OpensWhileAimingAndClosesIdleEveryThirdStep)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& c = *part_at(boss, 1, 3);
    struct Case {
        const char* name;
        short phase;
        int age, count;
        short frame, frame_after;
    };
    const Case cases[] = {
        {"idle, age 3 closes", 0, 3, 0, 4, 3}, {"idle, age 4 waits", 0, 4, 0, 4, 4},
        {"idle, shut stays", 0, 6, 0, 0, 0},   {"aiming, count to 3 opens", 1, 1, 2, 4, 5},
        {"aiming, count to 4 waits", 1, 1, 3, 4, 4}, {"aiming, open stays", 1, 1, 2, 7, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        boss.facing = 0;
        put_target(c.x - 200, c.y);
        c.phase = k.phase;
        c.age = k.age;
        c.work_i[1] = k.count;
        c.frame = k.frame;
        update_enemy_part(c, 0);
        EXPECT_EQ(c.frame, k.frame_after);
        if (k.phase == 1) {
            EXPECT_EQ(c.work_i[1], k.count + 1);
        }
    }
}

TEST_F(AreaFiveBossCannon, BrokenItHangsDownForward)
{
    const short facings[] = {0, 255};
    const double hang[] = {384, 128};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(facings[i]);
        start_boss_stage(2);
        put_robot(centre_x() - 250, 520);
        Enemy& boss = boss_hovering();
        EnemyPart& c = *part_at(boss, 1, 3);
        c.phase = 5;
        c.countdown = 7;
        c.work_i[1] = 9;
        c.state = 3;
        c.facing = facings[i];
        c.angle = 100;
        boss.facing = facings[i];
        std::vector<bool> live(effect_capacity);
        for (int s = 0; s < effect_capacity; ++s) live[s] = effect_table[s].state != 0;
        update_enemy_part(c, 0);
        // three medium blasts on the front layer at (-128, -16), (-96, -16)
        // and (-64, -16) from the cannon, x negated facing 255, turned by its
        // drawn angle: their cores (kind 2) stand on those points
        std::vector<std::pair<double, double>> cores;
        for (int s = effect_layer_start[1]; s < effect_layer_end[1]; ++s) {
            const Effect& f = effect_table[s];
            if (f.state != 0 && !live[s] && !f.decelerating && f.kind == 2) cores.emplace_back(f.x, f.y);
        }
        ASSERT_EQ(cores.size(), 3u);
        const double blast_x[3] = {-128, -96, -64};
        for (int k = 0; k < 3; ++k) {
            double ox = facings[i] == 255 ? -blast_x[k] : blast_x[k];
            EXPECT_NEAR(cores[k].first, c.x + ox * cos_table[100] - (-16) * sin_table[100], 1e-6) << k;
            EXPECT_NEAR(cores[k].second, c.y + ox * sin_table[100] + (-16) * cos_table[100], 1e-6) << k;
        }
        EXPECT_EQ(c.state, 4);
        EXPECT_EQ(c.phase, 0);
        EXPECT_EQ(c.collision_class, 0);
        EXPECT_EQ(c.work_i[1], 0);
        EXPECT_EQ(c.countdown, 1) << "0, then counted";
        boss.facing = facings[i];
        update_enemy_part(c, 0);
        EXPECT_EQ(c.base_angle, hang[i]);
        EXPECT_EQ(c.angle, reduce_angle_double(hang[i] + (facings[i] <= 1 ? 512 : 0)));
    }
}

}  // namespace
