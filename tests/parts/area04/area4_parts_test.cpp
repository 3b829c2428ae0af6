// The area-4 part kinds on a still owner in stage 13 (area 4, first stage)
// on NORMAL: the crawler hatches, the drone's bomb hatch, the gunship's pod
// launcher, the heavy gunship's bullet hatch and the escort's beam gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112); it faces left

class Area4Parts : public AreaPartsTest {
protected:
    Area4Parts() : AreaPartsTest(13) {}
    static EnemyPart& add_part(Enemy& owner, int list, short position, int kind, int frame)
    {
        return attach_part(owner, list, position, kind, frame);
    }
    static int heavies(int kind)
    {
        int n = 0;
        for (const HeavyProjectile& h : heavy_projectile_table) n += h.state != 0 && h.kind == kind;
        return n;
    }
};

// ---------------------------------------------------------------- crawler hatches

struct HatchCase {
    const char* name;
    int kind;
    short difficulty;
    int interval;      // scaled_interval(b, 1)
    int beat;          // (7 - difficulty) x m
    int heavy_kind;
    double speed;      // scaled_speed(2, v)
    int first_launch;  // the update it comes on, the hatch's first counted 1
};

// NORMAL: k1 1700, area 4 x 14 / 10; EASY: k1 2050, x 14 / 10; ULTRA: k1
// 1000, x 12 / 10. Speeds: k5 900 (NORMAL), 850 (EASY), 1000 (ULTRA) x v x 0.0015.
// The first delay D (stage 13 is its area's first) is I x 80 / 100 x 12 / 10;
// the countdown, D + 1 after the first update, meets I on update I - D + 1,
// which starts the attack. From that update on, each that finds the hatch's
// age (one less than its number) divisible by 3 opens a picture, the attack's
// own among them; the update after the seventh the phase climbs from 2, and
// the first launch comes on the first phase above 16 divisible by the beat:
//   LargeNormal: D 44 -> 52, attack 5; pictures on 7-25; phase 18 on 42
//   LargeEasy:   D 54 -> 64, attack 5; pictures on 7-25; phase 21 on 45
//   LargeUltra:  D 11 -> 13, attack 2; pictures on 4-22; phase 18 on 39
//   SmallNormal: D 60 -> 72, attack 4 (age 3); pictures on 4-22; phase 24 on 45
const HatchCase hatch_cases[] = {
    {"LargeNormal", 21, 1, 56, 18, 4, 2.16, 42},   // 24 x 1.7 = 40, x 1.4 = 56
    {"LargeEasy", 21, 0, 68, 21, 4, 2.04, 45},     // 24 x 2.05 = 49, x 1.4 = 68
    {"LargeUltra", 21, 4, 14, 9, 4, 2.4, 39},      // 12 x 1.0 = 12, x 1.2 = 14
    {"SmallNormal", 23, 1, 75, 24, 5, 1.62, 45},   // 32 x 1.7 = 54, x 1.4 = 75
};

class CrawlerHatch : public Area4Parts, public ::testing::WithParamInterface<HatchCase> {};

TEST_P(CrawlerHatch, OpensAndLaunchesSixAimedProjectilesOnItsBeat)
{
    const HatchCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 2, 0, c.kind, 0);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_DOUBLE_EQ(hatch.rough_radius, 16);
    EXPECT_EQ(hatch.interval, c.interval);
    std::vector<int> launch_frames;
    for (int update = 2; update < 800 && launch_frames.size() < 7; ++update) {
        int before = heavies(c.heavy_kind);
        update_enemy_part(hatch, 0);
        if (heavies(c.heavy_kind) > before) launch_frames.push_back(update);
        if (launch_frames.size() == 6 && hatch.phase == 0) break;
    }
    ASSERT_EQ(launch_frames.size(), 6u);
    EXPECT_EQ(launch_frames[0], c.first_launch);
    for (size_t i = 1; i < launch_frames.size(); ++i) EXPECT_EQ(launch_frames[i] - launch_frames[i - 1], c.beat) << i;
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(hatch.frame, 7);
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        EXPECT_NEAR(h.spawn_value, c.speed, 1e-12);
        EXPECT_DOUBLE_EQ(h.x, owner_x);
    }
    // it starts closing at once, a picture every third frame
    run_part(hatch, 3);
    EXPECT_EQ(hatch.frame, 6);
}

INSTANTIATE_TEST_SUITE_P(Area4, CrawlerHatch, ::testing::ValuesIn(hatch_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Area4Parts, CrawlerHatchOutsideTheViewHoldsItsFire)
{
    Enemy& owner = live_enemy(448 + 40, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 2, 0, 21, 0);
    run_part(hatch, 300);
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(heavies(4), 0);
}

// ---------------------------------------------------------------- bomb hatch

// Ordered to open, it opens a picture every third phase (open at phase 21,
// 20 frames on), counts 16 frames open and drops four bombs along the
// diagonals, and is done 16 frames later (update 52, its first counted 1).
// Shut, it closes a picture on each count of its idle frames divisible by
// 3: counted 1 on its first update, 2 on the 53rd, so 6 to 0 on the
// updates 54, 57, ... 72.
TEST_F(Area4Parts, BombHatchDropsFourBombsOnceInItsLife)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 2, 0, 22, 0);
    update_enemy_part(hatch, 0);
    hatch.phase = 1;
    run_part(hatch, 34);
    EXPECT_EQ(hatch.frame, 7);
    EXPECT_EQ(heavies(0), 0);
    update_enemy_part(hatch, 0);
    ASSERT_EQ(heavies(0), 4);
    struct Drop {
        double dx, dy;
        double angle;
    };
    const Drop drops[4] = {{7, 7, 128}, {-7, 7, 384}, {-7, -7, 640}, {7, -7, 896}};
    for (const Drop& d : drops) {
        int found = 0;
        for (const HeavyProjectile& h : heavy_projectile_table)
            found += h.state != 0 && h.x == owner_x + d.dx && h.y == owner_y + d.dy && h.angle == d.angle;
        EXPECT_EQ(found, 1) << d.angle;
    }
    // parameter 0, no gravity
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        EXPECT_EQ(h.param, 0);
        EXPECT_DOUBLE_EQ(h.spawn_value, 0);
    }
    run_part(hatch, 15);
    EXPECT_GT(hatch.phase, 0);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 0);
    for (int update = 53; update <= 82; ++update) {
        update_enemy_part(hatch, 0);
        EXPECT_EQ(hatch.frame, std::max(0, 7 - (update - 51) / 3)) << update;
    }
    // a second order opens it for good and drops nothing
    hatch.phase = 1;
    run_part(hatch, 200);
    EXPECT_EQ(hatch.frame, 7);
    EXPECT_GT(hatch.phase, 0);
    EXPECT_EQ(heavies(0), 4);
}

// ---------------------------------------------------------------- pod launcher

// Interval 96 x 1.7 = 163, x 1.4 = 228; first delay 228 x 0.6 = 136, x 1.2
// = 163: the attack starts on the 66th update, when the countdown reaches
// 228. The pod slides out by a net 0.4 a frame to -21, and is let go when
// its phase reaches scaled_interval(4, 2) + 8 = 7 + 8 = 15, 12 frames after
// it got there (phase 3). Let go, it is back in the hull at once: placed
// on the owner in the frame of the release, where the owner draws it.
TEST_F(Area4Parts, PodLauncherPushesOutAndReleasesARollerWithItsHitPoints)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& pod = add_part(owner, 1, 0, 25, 0);
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.hp, 140);
    EXPECT_DOUBLE_EQ(pod.rough_radius, 16);
    const int circles[2][3] = {{5, -5, 0}, {7, 6, 0}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pod.hit_radius[static_cast<size_t>(i)], circles[i][0]) << i;
        EXPECT_EQ(pod.hit_x[i], circles[i][1]) << i;
        EXPECT_EQ(pod.hit_y[i], circles[i][2]) << i;
    }
    EXPECT_EQ(pod.score_value, 880);
    EXPECT_EQ(pod.contact_damage, 45);
    EXPECT_EQ(pod.interval, 228);
    EXPECT_EQ(pod.collision_class, 0);
    run_part(pod, 64);
    EXPECT_EQ(pod.phase, 0);
    EXPECT_EQ(pod.collision_class, 0);
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.phase, 1);
    EXPECT_EQ(pod.collision_class, 2);
    EXPECT_NEAR(pod.offset_x, -0.4, 1e-12);
    damage_enemy_part(pod, 40);
    int f = 0;
    while (pod.phase == 1 && f < 100) {
        update_enemy_part(pod, 0);
        ++f;
    }
    EXPECT_EQ(pod.phase, 3);
    EXPECT_DOUBLE_EQ(pod.offset_x, -21);
    run_part(pod, 11);
    EXPECT_LT(enemy_table[800].kind, 0);
    int frame = pod.frame;
    double x = pod.x;
    update_enemy_part(pod, 0);
    const Enemy& roller = enemy_table[800];
    ASSERT_EQ(roller.kind, 25);
    EXPECT_EQ(roller.state, enemy_spawned);
    EXPECT_EQ(roller.spawn_value, 100);
    EXPECT_EQ(roller.cell_row, 0);
    EXPECT_EQ(roller.cell_column, -1);
    EXPECT_GE(roller.frame, 8);
    EXPECT_LE(roller.frame, 15);
    EXPECT_TRUE(roller.frame == frame + 8 || roller.frame == (frame + 1) % 8 + 8);
    EXPECT_DOUBLE_EQ(roller.x, x - 9);
    // back in the hull, whole and out of reach
    EXPECT_EQ(pod.state, 2);
    EXPECT_DOUBLE_EQ(pod.offset_x, 0);
    EXPECT_DOUBLE_EQ(pod.x, owner_x);
    EXPECT_DOUBLE_EQ(pod.y, owner_y);
    EXPECT_EQ(pod.hp, 140);
    EXPECT_EQ(pod.collision_class, 0);
    EXPECT_EQ(pod.phase, 0);
}

TEST_F(Area4Parts, ShotPodComesBackWholeWhileItsOwnerLivesAndGoesWithIt)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& pod = add_part(owner, 1, 0, 25, 0);
    run_part(pod, 66);
    ASSERT_EQ(pod.phase, 1);
    int before = run.score;
    damage_enemy_part(pod, 140);
    EXPECT_EQ(run.score - before, 880);
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.state, 2);
    EXPECT_EQ(pod.hp, 140);
    EXPECT_EQ(pod.collision_class, 0);
    EXPECT_DOUBLE_EQ(pod.offset_x, 0);
    EXPECT_DOUBLE_EQ(pod.x, owner_x);
    EXPECT_GT(live_in(effect_table, [](const Effect&) { return true; }), 0);
    owner.state = enemy_dying;
    update_enemy_part(pod, 0);
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.state, 0);
}

// ---------------------------------------------------------------- bullet hatch

TEST_F(Area4Parts, BulletHatchVolleysAreMirroredFromOneToTheNext)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 2, 5, 26, 0);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.interval, 151);   // 64 x 1.7 = 108, x 1.4 = 151
    const int magnitudes[12] = {104, 112, 120, 128, 204, 212, 220, 228, 304, 312, 320, 328};
    int signs[2] = {0, 0};
    for (int volley = 0; volley < 2; ++volley) {
        int f = 0;
        while (live_bullets_of_kind(19) == 0 && f < 600) {
            update_enemy_part(hatch, 0);
            ++f;
        }
        ASSERT_EQ(live_bullets_of_kind(19), 1) << volley;
        ASSERT_EQ(live_bullets_of_kind(20), 12) << volley;
        EXPECT_EQ(hatch.phase, 16);
        int found = 0;
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state == 0 || b.kind != 20) continue;
            int sign = b.param < 0 ? -1 : 1;
            if (signs[volley] == 0) signs[volley] = sign;
            EXPECT_EQ(sign, signs[volley]);
            for (int m : magnitudes) found += std::abs(b.param) == m;
        }
        EXPECT_EQ(found, 12);
        for (EnemyBullet& b : enemy_bullet_table) reset_enemy_bullet(b);
    }
    EXPECT_EQ(signs[0], -signs[1]);
}

// Once started, the hatch opens one frame per three updates and holds its
// fire until it is fully open (frame 7, on the 21st update).
struct HatchOpeningStep {
    int updates;
    int frame, phase;
};

const HatchOpeningStep hatch_opening_steps[] = {
    {2, 0, 1}, {3, 1, 1}, {5, 1, 1}, {6, 2, 1}, {20, 6, 1}, {21, 7, 2},
};

TEST_F(Area4Parts, BulletHatchOpensOneFramePerThreeUpdates)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 2, 5, 26, 0);
    update_enemy_part(hatch, 0);
    hatch.phase = 1;
    int done = 0;
    for (const HatchOpeningStep& s : hatch_opening_steps) {
        run_part(hatch, s.updates - done);
        done = s.updates;
        EXPECT_EQ(hatch.frame, s.frame) << s.updates;
        EXPECT_EQ(hatch.phase, s.phase) << s.updates;
    }
}

// ---------------------------------------------------------------- beam gun

// Interval 48 x 2.0 = 96, x 1.4 = 134; first delay 134 x 0.8 = 107, x 1.2 =
// 128: the aim starts on the 7th update and lasts 33 frames; the warning
// line comes on the 40th, the beam 100 frames later and lasts 59 frames.
TEST_F(Area4Parts, BeamGunAimsWarnsThenFires)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 4, 27, 4);
    run_part(gun, 6);
    EXPECT_EQ(gun.phase, 0);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 1);
    run_part(gun, 32);
    EXPECT_EQ(gun.phase, 240);
    EXPECT_EQ(live_bullets_of_kind(9), 0);
    update_enemy_part(gun, 0);
    ASSERT_EQ(live_bullets_of_kind(9), 1);
    const EnemyBullet* line = nullptr;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 9) line = &b;
    EXPECT_EQ(line->param, -24);
    EXPECT_EQ(line->source, &gun);
    EXPECT_DOUBLE_EQ(line->beam_offset[0], 32);
    EXPECT_DOUBLE_EQ(line->beam_offset[1], -16);
    EXPECT_EQ(gun.work_i[1], 0);
    run_part(gun, 99);
    EXPECT_EQ(live_bullets_of_kind(9), 1);
    update_enemy_part(gun, 0);
    EXPECT_EQ(live_bullets_of_kind(9), 2);
    EXPECT_EQ(gun.work_i[1], 1);
    EXPECT_EQ(gun.phase, 59);
    EXPECT_GT(gun.recoil, 0);
    run_part(gun, 57);
    EXPECT_EQ(gun.phase, 2);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 0);
}

struct ArcCase {
    const char* name;
    double robot_x, robot_y;
    double angle;
};

// Facing left, the gun turns only within 384-640 while it fires, and
// straight left while the robot has passed to its right.
const ArcCase arc_cases[] = {
    {"RobotPassedRight", 400, 112, 512},
    {"RobotHighAbove", 310, -600, 640},
    {"RobotFarBelow", 310, 900, 384},
};

class BeamGunArc : public Area4Parts, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(BeamGunArc, KeepsItsAimInTheFrontArc)
{
    const ArcCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 4, 27, 4);
    run_part(gun, 7);
    ASSERT_EQ(gun.phase, 1);
    gun.base_angle = 512;
    player.player_x = c.robot_x;
    player.player_y = c.robot_y;
    run_part(gun, 20);
    EXPECT_DOUBLE_EQ(gun.base_angle, c.angle);
}

INSTANTIATE_TEST_SUITE_P(Area4, BeamGunArc, ::testing::ValuesIn(arc_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
