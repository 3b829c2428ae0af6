// The area-6 boss's first form on stage 24: its 50 parts in their roles,
// the rise from below the map and the eye opening, the brain's six patterns
// (the shutter patterns releasing escorts, the fixed and the sweeping beam),
// the nine turrets' beams, a leg's tip gun shot away and regrowing, the
// forms it counts, and the hand-over to the second form at its death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/effects/effect.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_event.h"
#include "core/world/enemy_bullet.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr short boss_stage = 24;
constexpr int director_id = 95;     // kind 31 in slots 160-479
constexpr int first_form_id = 96;   // kind 32 in slots 160-479
constexpr double robot_x = 1200, robot_y = 250;

class AreaSixFirstForm : public BossStageWorld {
protected:
    static void start_boss_stage(short level)
    {
        start_empty_stage(boss_stage, level);
        scroll_x = -(robot_x - 224);
        scroll_y = -(map_height * 16.0 - 224);
        put_robot(robot_x, robot_y);
    }

    static Enemy& bring_boss()
    {
        Enemy* e = spawn_enemy(first_form_id, 0, robot_x, 300, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        return *e;
    }

    static void run_frames(Enemy& e, int n, bool robot_down = false)
    {
        for (int k = 0; k < n; ++k) run_record(e, robot_down);
    }

    static EnemyPart& brain(const Enemy& b) { return *part_at(b, 2, 0); }
    static EnemyPart& eye(const Enemy& b) { return *part_at(b, 2, 1); }

    // Brought in, risen and with its eye fully open: the brain waits in step 0.
    static Enemy& fighting_boss()
    {
        Enemy& b = bring_boss();
        run_record(b, false);
        for (int k = 0; k < 400 && eye(b).phase != 0; ++k) run_record(b, false);
        EXPECT_EQ(brain(b).phase, 0);
        EXPECT_EQ(eye(b).frame, 7);
        return b;
    }

    // The brain's clock run out: the next pattern starts on the next frame.
    static void start_next_pattern(Enemy& b)
    {
        brain(b).countdown = brain(b).interval;
        run_record(b, false);
    }
};

int enemies_of_kind(int kind, int first_slot, int end_slot)
{
    int n = 0;
    for (int i = first_slot; i < end_slot; ++i)
        if (enemy_table[i].state != enemy_free && enemy_table[i].kind == kind) ++n;
    return n;
}

// One frame of the boss through the enemy driver, the robot up.
void step(Enemy& boss)
{
    player.destroyed_timer = 0;
    boss_gauge_count = 0;
    update_enemy(boss, 0);
}

bool a_turret_busy(const Enemy& boss)
{
    for (int i = 2; i <= 18; i += 2)
        if (part_at(boss, 2, i)->phase != 0) return true;
    return false;
}

std::vector<const EnemyBullet*> beams_of(const EnemyPart& source)
{
    std::vector<const EnemyBullet*> beams;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.source == &source) beams.push_back(&b);
    return beams;
}

TEST_F(AreaSixFirstForm, ComesWithItsFiftyPartsInTheirRoles)
{
    start_boss_stage(2);
    put_robot(100, robot_y);   // near the map's left end: the body keeps 224 px in
    Enemy& boss = bring_boss();
    run_record(boss, false);

    EXPECT_EQ(boss.state, enemy_live);
    EXPECT_EQ(boss.kind, 32);
    EXPECT_EQ(boss.phase, -1);
    EXPECT_EQ(boss.hp, -1);
    EXPECT_EQ(boss.rough_radius, 128);
    EXPECT_EQ(boss.box_half_width, 68);
    EXPECT_EQ(boss.box_top, 100);
    EXPECT_EQ(boss.box_bottom, 60);
    EXPECT_EQ(boss.margin_x, -1);
    EXPECT_EQ(boss.counted_boss, 1);
    EXPECT_EQ(boss_count, 2);
    EXPECT_GE(respawn_hold, 14399);   // the driver may have spent this frame of it
    EXPECT_EQ(boss.x, 224);
    EXPECT_EQ(boss.y, map_height * 16.0 + 192);   // no move on the first frame
    EXPECT_EQ(boss.target_x, 224);
    EXPECT_EQ(boss.target_y, 192);
    EXPECT_EQ(boss.heading, 768);
    EXPECT_EQ(boss.work_d4, 3.2);
    EXPECT_EQ(boss.part_count_1, 29);
    EXPECT_EQ(boss.part_count_2, 21);
    // the eye fills the gauge alone
    EXPECT_EQ(boss_gauge_count, 1);
    EXPECT_EQ(boss_gauge_max[0], 12100);
    EXPECT_EQ(boss_gauge_value[0], 12100);

    enum Role { link, segment, tip, brain_role, eye_role, turret, cover, head };
    struct Row {
        int list, index, kind, frame, parent;   // parent: list-1 index, -1 none
        double ox, oy, angle;
        Role role;
    };
    const Row rows[] = {
        {1, 4, 31, 9, -1, 0, 16, 0, link},       {1, 3, 31, 10, 4, 0, 12, 0, link},
        {1, 2, 31, 11, 3, 0, 12, 0, link},       {1, 1, 31, 12, 2, 0, 12, 0, link},
        {1, 0, 31, 13, 1, 0, 12, 0, link},       {1, 5, 34, 0, -1, -41, -14, 512, segment},
        {1, 6, 34, 2, 5, 24, 0, 462, segment},   {1, 7, 34, 4, 6, 24, 0, 412, segment},
        {1, 8, 34, 8, 7, 24, 0, 362, tip},       {1, 9, 34, 0, -1, -39, -1, 412, segment},
        {1, 10, 34, 2, 9, 24, 0, 362, segment},  {1, 11, 34, 4, 10, 24, 0, 312, segment},
        {1, 12, 34, 8, 11, 24, 0, 262, tip},     {1, 13, 34, 0, -1, -31, 9, 312, segment},
        {1, 14, 34, 2, 13, 24, 0, 262, segment}, {1, 15, 34, 4, 14, 24, 0, 212, segment},
        {1, 16, 34, 8, 15, 24, 0, 162, tip},     {1, 17, 34, 1, -1, 41, -14, 0, segment},
        {1, 18, 34, 3, 17, 24, 0, 50, segment},  {1, 19, 34, 5, 18, 24, 0, 100, segment},
        {1, 20, 34, 8, 19, 24, 0, 150, tip},     {1, 21, 34, 1, -1, 39, -1, 100, segment},
        {1, 22, 34, 3, 21, 24, 0, 150, segment}, {1, 23, 34, 5, 22, 24, 0, 200, segment},
        {1, 24, 34, 8, 23, 24, 0, 250, tip},     {1, 25, 34, 1, -1, 31, 9, 200, segment},
        {1, 26, 34, 3, 25, 24, 0, 250, segment}, {1, 27, 34, 5, 26, 24, 0, 300, segment},
        {1, 28, 34, 8, 27, 24, 0, 350, tip},     {2, 0, 31, 8, -1, 0, 0, 0, brain_role},
        {2, 1, 31, 0, -1, 0, 0, 0, eye_role},    {2, 2, 33, 8, -1, 0, -48, 256, turret},
        {2, 3, 33, 0, -1, 0, -48, 0, cover},     {2, 4, 32, 8, -1, -47, -97, 640, turret},
        {2, 5, 32, 0, -1, -47, -97, 960, cover}, {2, 6, 32, 8, -1, -32, -80, 598, turret},
        {2, 7, 32, 0, -1, -32, -80, 896, cover}, {2, 8, 32, 8, -1, -51, -60, 426, turret},
        {2, 9, 32, 0, -1, -51, -60, 768, cover}, {2, 10, 32, 8, -1, -33, -34, 384, turret},
        {2, 11, 32, 0, -1, -33, -34, 128, cover}, {2, 12, 32, 8, -1, 47, -97, 896, turret},
        {2, 13, 32, 0, -1, 47, -97, 64, cover},  {2, 14, 32, 8, -1, 32, -80, 938, turret},
        {2, 15, 32, 0, -1, 32, -80, 128, cover}, {2, 16, 32, 8, -1, 51, -60, 86, turret},
        {2, 17, 32, 0, -1, 51, -60, 256, cover}, {2, 18, 32, 8, -1, 33, -34, 128, turret},
        {2, 19, 32, 0, -1, 33, -34, 896, cover}, {2, 20, 31, 15, -1, 0, -64, 0, head},
    };
    ASSERT_EQ(std::size(rows), 50u);
    std::set<const EnemyPart*> distinct;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "list " << r.list << " index " << r.index);
        EnemyPart* p = part_at(boss, r.list, r.index);
        ASSERT_NE(p, nullptr);
        distinct.insert(p);
        EXPECT_EQ(p->kind, r.kind);
        EXPECT_EQ(p->frame, r.frame);
        EXPECT_EQ(p->state, 2);
        // every part behind the body asks to be lifted from 192 to full brightness
        if (r.list == 1) {
            EXPECT_EQ(p->back_brightness, 255);
        }
        EXPECT_EQ(p->parent_part, r.parent < 0 ? nullptr : part_at(boss, 1, r.parent));
        EXPECT_EQ(p->offset_x, r.ox);
        EXPECT_EQ(p->offset_y, r.oy);
        switch (r.role) {
        case link:
            EXPECT_EQ(p->rough_radius, 32);
            EXPECT_EQ(circle_count(*p), r.frame >= 12 ? 1 : 0);
            if (r.frame >= 12) {
                EXPECT_EQ(p->hit_radius[0], 12);
                EXPECT_EQ(p->hit_x[0], 0);
                EXPECT_EQ(p->hit_y[0], 0);
            }
            EXPECT_EQ(p->damage_mode, 1);
            EXPECT_EQ(p->hp_max, -1);
            EXPECT_EQ(p->hp, -1);
            EXPECT_EQ(p->collision_class, 2);
            break;
        case segment:
            EXPECT_EQ(p->rough_radius, 64);
            EXPECT_EQ(p->work_d[0], r.angle);   // the base of its swing
            EXPECT_EQ(p->back_brightness, 255);
            break;
        case tip:
            EXPECT_EQ(p->hp, 700);
            EXPECT_EQ(p->score_value, 3 * 1040);
            EXPECT_EQ(circle_count(*p), 2);
            EXPECT_EQ(p->collision_class, 2);
            EXPECT_EQ(p->damage_mode, 1);
            EXPECT_EQ(p->seekable, 0);
            EXPECT_EQ(p->work_i[1], r.index <= 16 ? 1 : -1);
            EXPECT_EQ(p->interval, scaled_interval(60, 2));
            break;
        case brain_role:
            EXPECT_EQ(p->rough_radius, 32);
            EXPECT_EQ(p->phase, -1);
            EXPECT_EQ(p->blend_value, 255);
            EXPECT_EQ(p->interval, scaled_interval(156, 2));
            break;
        case eye_role: {
            EXPECT_EQ(p->hp, 12100);
            EXPECT_EQ(p->score_value, 3 * 4400);
            EXPECT_EQ(circle_count(*p), 4);
            const int eye_circles[4][3] = {{24, 0, 0}, {24, -27, -24}, {24, 24, -24}, {16, 0, 34}};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(p->hit_radius[static_cast<size_t>(i)], eye_circles[i][0]) << i;
                EXPECT_EQ(p->hit_x[i], eye_circles[i][1]) << i;
                EXPECT_EQ(p->hit_y[i], eye_circles[i][2]) << i;
            }
            EXPECT_EQ(p->damage_mode, 2);
            EXPECT_EQ(p->interval, -1);
            EXPECT_EQ(p->phase, -1);
            break;
        }
        case turret: {
            EXPECT_EQ(p->rough_radius, r.kind == 33 ? 24 : 16);
            // made at its angle, it has turned once at rest toward its aim,
            // which lies further off than the step
            double turned = reduce_angle_double(p->angle - r.angle + 512) - 512;
            EXPECT_NEAR(std::fabs(turned), 3.2, 1e-9) << "at " << p->angle;
            break;
        }
        case cover:
            EXPECT_EQ(p->rough_radius, r.kind == 33 ? 24 : 16);
            EXPECT_EQ(p->angle, r.angle) << "a cover keeps the angle it was made at";
            break;
        case head:
            EXPECT_EQ(p->rough_radius, 96);
            EXPECT_EQ(circle_count(*p), 5);
            {
                const int head_circles[5][3] = {{15, -45, -24}, {15, 45, -24}, {13, -64, 3}, {13, 64, 3}, {40, 0, 0}};
                for (int i = 0; i < 5; ++i) {
                    EXPECT_EQ(p->hit_radius[static_cast<size_t>(i)], head_circles[i][0]) << i;
                    EXPECT_EQ(p->hit_x[i], head_circles[i][1]) << i;
                    EXPECT_EQ(p->hit_y[i], head_circles[i][2]) << i;
                }
            }
            EXPECT_EQ(p->collision_class, 2);   // it touches the robot too
            EXPECT_EQ(p->hp, -1);
            EXPECT_EQ(p->damage_mode, 1);
            break;
        }
        if (r.role == turret) {
            EXPECT_GE(p->work_d[0], -48);
            EXPECT_LT(p->work_d[0], 48);
        }
    }
    EXPECT_EQ(distinct.size(), 50u);

    // shut, the eye takes no damage
    damage_enemy_part(eye(boss), 500);
    EXPECT_EQ(eye(boss).hp, 12100);
}

TEST_F(AreaSixFirstForm, CountsItsFormsAndScoresItsGunsAsOnDifficultyThreeAtUltra)
{
    struct Case {
        short level;
        short forms;
        int tip_score, eye_score;
    };
    const Case cases[] = {{0, 2, 1040, 4400}, {2, 2, 3 * 1040, 3 * 4400}, {3, 2, 4 * 1040, 4 * 4400},
                          {4, 3, 4 * 1040, 5 * 4400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        start_boss_stage(c.level);
        Enemy& boss = bring_boss();
        run_record(boss, false);
        EXPECT_EQ(boss_count, c.forms);
        EXPECT_EQ(part_at(boss, 1, 8)->score_value, c.tip_score);
        EXPECT_EQ(eye(boss).score_value, c.eye_score);
        EXPECT_EQ(difficulty, c.level);   // restored after each gun's frame
    }
}

// Rising, its speed is 3.2, or d x 3.2 / 64 (at least 0.1) within 64 px of
// its goal; once within 1 px, or no longer below the goal, it stops and
// fights (phase 0).
TEST_F(AreaSixFirstForm, ItsRiseSlowsWithinSixtyFourAndEndsLevelWithItsGoal)
{
    struct Case {
        const char* name;
        double dx, dy;   // the body from its goal
        bool ends;
        double speed;
    };
    const Case cases[] = {
        {"100 below", 0, 100, false, 3.2},
        {"64 below", 0, 64, false, 3.2},
        {"63 below", 0, 63, false, 3.15},
        {"1.5 below", 0, 1.5, false, 0.1},
        {"1 below", 0, 1, true, 0},
        {"beside, half a pixel below", 5, 0.5, false, std::hypot(5, 0.5) * 3.2 / 64},
        {"beside, level", 5, 0, true, 0},
        {"beside, half a pixel above", 5, -0.5, true, 0},
    };
    start_boss_stage(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& boss = bring_boss();
        run_record(boss, false);
        ASSERT_EQ(boss.phase, -1);
        boss.x = boss.target_x + c.dx;
        boss.y = boss.target_y + c.dy;
        run_record(boss, false);
        EXPECT_EQ(boss.phase, c.ends ? 0 : -1);
        EXPECT_NEAR(boss.work_d4, c.speed, 1e-12);
        for (Enemy& x : enemy_table)
            if (x.state != 0) reset_enemy(x, true);
    }
}

TEST_F(AreaSixFirstForm, RisesFromBelowTheMapThenOpensItsEyeAndMarksTheBrain)
{
    start_boss_stage(2);
    Enemy& boss = bring_boss();
    run_record(boss, false);
    double y0 = boss.y;
    run_record(boss, false);
    EXPECT_EQ(boss.x, player_target_x());
    EXPECT_DOUBLE_EQ(boss.y, y0 - 3.2);   // straight up at 3.2

    int frames = 1;
    while (boss.phase < 0 && frames < 400) {
        EXPECT_EQ(eye(boss).frame, 0);
        run_record(boss, false);
        ++frames;
    }
    ASSERT_EQ(boss.phase, 0);
    EXPECT_NEAR(boss.y, 192, 1.0);
    // 384 px: 100 frames at 3.2, then slowing to 0.1 within the last 64
    EXPECT_GT(frames, 120);
    EXPECT_EQ(eye(boss).damage_mode, 2);
    EXPECT_EQ(brain(boss).phase, -1);

    // the eye opens a frame every fourth frame of its age: 7 within 28; the
    // brain marks itself as soon as the eye is open at all
    int opening = 0;
    bool seen_open = false;
    while (eye(boss).phase != 0 && opening < 40) {
        run_record(boss, false);
        ++opening;
        if (eye(boss).frame == 1 && !seen_open) {
            seen_open = true;
            EXPECT_EQ(brain(boss).phase, -1);   // the brain ran before the eye opened this frame
        }
        if (eye(boss).frame == 2) {
            EXPECT_EQ(brain(boss).phase, 0);
        }
    }
    EXPECT_LE(opening, 28);
    EXPECT_EQ(eye(boss).frame, 7);
    EXPECT_EQ(eye(boss).damage_mode, 1);
    int marks = 0;
    for (const StageEvent& ev : stage_events)
        if (ev.state != 0 && (ev.kind == 3 || ev.kind == 8) && ev.owner == &boss && ev.owner_part == &brain(boss)) {
            ++marks;
            if (ev.kind == 8) {
                EXPECT_EQ(ev.param1, 64);
            }
        }
    EXPECT_EQ(marks, 2);
    damage_enemy_part(eye(boss), 100);
    EXPECT_EQ(eye(boss).hp, 12000);
}

// The shutter patterns (0, 1, 3, 4), frame by frame from the pattern's
// first: the eye shuts by one frame every second frame (7 to 0 by frame
// 14), the brain hides, the eye opens on nothing (frame 28), 24 frames of
// wait with the escorts leaving on the 12th (frame 40), it shuts (66), the
// brain shows and the eye reopens (80).
void check_shutter_pattern(Enemy& boss, EnemyPart& brain, EnemyPart& eye)
{
    int escorts_before = enemies_of_kind(33, 800, 960);
    std::set<int> old_escorts;
    for (int i = 800; i < 960; ++i)
        if (enemy_table[i].state != enemy_free) old_escorts.insert(i);
    for (int f = 1; f <= 80; ++f) {
        SCOPED_TRACE(f);
        if (f > 1) step(boss);
        bool shut = f >= 15 && f <= 68;
        EXPECT_EQ(eye.damage_mode, shut ? 2 : 1);
        bool hidden = f >= 14 && f < 66;
        EXPECT_EQ(brain.blend_value, hidden ? 0 : 255);
        EXPECT_EQ(brain.blend_mode, hidden ? 2 : 0);
        int expected_phase = f < 14 ? 1 : f < 28 ? 2 : f < 52 ? 3 : f < 66 ? 4 : f < 80 ? 5 : 0;
        EXPECT_EQ(brain.phase, expected_phase);
        EXPECT_EQ(enemies_of_kind(33, 800, 960) - escorts_before, f < 40 ? 0 : 5);
        if (f == 40) {
            short a = angle_to_point(brain.x, brain.y, player_target_x(), player_target_y());
            const short turns[] = {0, -48, 48, 96, 96};
            int k = 0;
            for (int i = 800; i < 960 && k < 5; ++i) {
                const Enemy& e = enemy_table[i];
                if (e.state != enemy_spawned || e.kind != 33 || old_escorts.count(i)) continue;
                EXPECT_EQ(e.angle, reduce_angle(a + turns[k]));
                EXPECT_EQ(e.frame, 2);   // spawn flags 2
                EXPECT_EQ(e.x, brain.x);
                EXPECT_EQ(e.y, brain.y);
                // not map-placed, and no mode handed down
                EXPECT_EQ(e.cell_column, -1);
                EXPECT_EQ(e.cell_row, -1);
                EXPECT_EQ(e.spawn_flag, 0);
                EXPECT_EQ(e.spawn_value, 0);
                ++k;
            }
            EXPECT_EQ(k, 5);
        }
        if (f >= 10) {   // the body stands while the brain attacks
            EXPECT_EQ(boss.work_d4, 0);
        }
    }
    EXPECT_EQ(eye.frame, 7);
    EXPECT_TRUE(beams_of(brain).empty());
}

// The beam patterns: 33 frames of aim, the warning line on frame 34, the
// beam 100 frames later (134); the pattern ends on frame 212 (fixed) or
// 332 (sweeping). The rest is counted from the end of the aim, so the clock
// starts the next pattern on frame 33 + the pattern length, over the beam
// if that comes first.
void check_beam_pattern(Enemy& boss, EnemyPart& brain, bool fixed)
{
    int next_start = 33 + brain.interval;
    int full = fixed ? 212 : 332;
    bool cut = next_start <= full;
    int last = cut ? next_start : full;
    int pattern = part_at(boss, 2, 1)->interval;
    double last_base = 0;
    for (int f = 1; f <= last; ++f) {
        SCOPED_TRACE(f);
        if (f > 1) step(boss);
        std::vector<const EnemyBullet*> beams = beams_of(brain);
        EXPECT_EQ(beams.size(), f < 34 ? 0u : f < 134 ? 1u : 2u);
        if (f == 1 && fixed) {
            EXPECT_GE(brain.work_d[0], -48);
            EXPECT_LT(brain.work_d[0], 48);
        }
        if (f == 33) {
            EXPECT_EQ(brain.phase, 480);
        }
        if (f == 34 || f == 134) {
            const EnemyBullet& b = *beams.back();
            EXPECT_EQ(b.kind, 9);
            EXPECT_EQ(b.param, f == 34 ? -24 : 48);
            EXPECT_EQ(b.beam_offset[0], 18.0);
            EXPECT_EQ(b.beam_offset[1], 0.0);
            EXPECT_EQ(brain.work_i[1], f == 34 ? 0 : 1);
        }
        if (f == 134) {
            EXPECT_EQ(brain.phase, fixed ? 79 : 199);
            EXPECT_EQ(brain.recoil, 15.5);   // 16, less the driver's half a pixel
        }
        if (!fixed && f > 34 && f < 134) {   // no sweep while it charges
            EXPECT_EQ(brain.work_d[0], 0);
        }
        if (!fixed && f == 153) {
            EXPECT_EQ(std::fabs(brain.work_d[2]), 1.92);
            EXPECT_EQ(brain.work_d[0], brain.work_d[2]);   // 0.1 a frame from the beam's frame
        }
        if (!fixed && f == 154) {
            double moved = brain.base_angle - last_base;
            if (moved > 512) moved -= 1024;
            if (moved < -512) moved += 1024;
            EXPECT_NEAR(moved, brain.work_d[2], 1e-9);
        }
        last_base = brain.base_angle;
        EXPECT_EQ(brain.blend_value, 255);
        if (cut && f == last) {
            EXPECT_EQ(brain.phase, 1) << "the next pattern has started";
            EXPECT_EQ(part_at(boss, 2, 1)->interval, (pattern + 1) % 6);
            return;
        }
        EXPECT_EQ(brain.phase == 0, f == last);
        EXPECT_EQ(part_at(boss, 2, 1)->damage_mode, 1);   // the eye stays open and damageable
    }
    if (fixed) {
        EXPECT_EQ(brain.work_d[0], 0);
    }
    // the sweep runs down by 0.1 a frame once the beam is over
    if (!fixed) {
        for (int k = 0; k < 20; ++k) step(boss);
        EXPECT_EQ(brain.work_d[0], 0);
        EXPECT_EQ(brain.work_i[1], 0);
    }
}

TEST_F(AreaSixFirstForm, BrainRunsItsSixPatternsInTurn)
{
    start_boss_stage(2);
    Enemy& boss = fighting_boss();
    EnemyPart& b = brain(boss);
    EnemyPart& e = eye(boss);
    for (int pattern = 0; pattern < 6; ++pattern) {
        SCOPED_TRACE(pattern);
        ASSERT_EQ(b.phase, 0);
        for (EnemyBullet& bullet : enemy_bullet_table) bullet.state = 0;
        start_next_pattern(boss);
        ASSERT_EQ(e.interval, pattern);
        ASSERT_EQ(b.phase, 1);
        EXPECT_EQ(b.interval, scaled_interval(156, 2));
        if (pattern == 2 || pattern == 5) check_beam_pattern(boss, b, pattern == 2);
        else check_shutter_pattern(boss, b, e);
        if (pattern == 2) {
            // the turrets fire on their own clocks; let them finish with the
            // brain's clock held
            for (int k = 0; k < 200 && a_turret_busy(boss); ++k) run_record(boss, true);
            EXPECT_FALSE(a_turret_busy(boss));
        }
    }
}

// The brain's rest between patterns. Its clock is the frame count, which
// the part update raises every frame; the pattern length L is
// scaled_interval(156, 2): 156 x k2 / 1000 (EASY 1600 -> 249, NORMAL and
// HARD 1400 -> 218, ULTRA 1000 -> 156), x 8 / 6 with one robot left. The
// shutter patterns hold the count at 0 through their steps (the last on
// frame 80), so the next starts on frame 80 + L. The beam patterns reset it
// only when their aim ends (frame 33), so the next starts on frame 33 + L,
// over a beam that still runs (the fixed beam ends on frame 212, the sweep
// on 332): the cut beam's step drops to 1 and it fades.
struct RestCase {
    short level;
    int robots;
    int length;
    int pattern;
    int ends_on;   // 0: cut by the next pattern
    int next_on;
};

const RestCase rests[] = {
    {1, 1, 290, 0, 80, 370},    // 218 x 8 / 6
    {1, 1, 290, 2, 212, 323},   // 111 frames after the fixed beam
    {1, 1, 290, 5, 0, 323},     // the sweep cut 9 frames short
    {0, 1, 332, 5, 332, 365},   // 249 x 8 / 6: the sweep runs in full
    {2, 3, 218, 5, 0, 251},
    {4, 3, 156, 2, 0, 189},     // at ULTRA even the fixed beam is cut
    {4, 3, 156, 3, 80, 236},
};

class AreaSixBrainRest : public AreaSixFirstForm, public ::testing::WithParamInterface<RestCase> {};

TEST_P(AreaSixBrainRest, TheNextPatternStartsWhenTheRestRunsOut)
{
    const RestCase& c = GetParam();
    start_boss_stage(c.level);
    run.robots_remaining = c.robots;
    Enemy& boss = fighting_boss();
    EnemyPart& b = brain(boss);
    EnemyPart& e = eye(boss);
    ASSERT_EQ(b.interval, c.length);
    e.interval = (c.pattern + 5) % 6;
    start_next_pattern(boss);
    ASSERT_EQ(e.interval, c.pattern);
    ASSERT_EQ(b.phase, 1);
    int ended = 0, next = 0;
    for (int f = 2; f <= 600 && next == 0; ++f) {
        step(boss);
        if (e.interval != c.pattern) next = f;
        else if (b.phase == 0 && ended == 0) ended = f;
    }
    EXPECT_EQ(ended, c.ends_on);
    EXPECT_EQ(next, c.next_on);
    EXPECT_EQ(e.interval, (c.pattern + 1) % 6);
    EXPECT_EQ(b.phase, 1);
    EXPECT_EQ(b.countdown, 1) << "0 at the start, then the part update's rise";
    if (c.ends_on == 0) {
        // the beam still bound to the brain fades from a step of 16 or less
        EXPECT_FALSE(beams_of(b).empty());
        EXPECT_LE(b.phase, 16);
    }
}

INSTANTIATE_TEST_SUITE_P(Rests, AreaSixBrainRest, ::testing::ValuesIn(rests));

// How each part of the first form is placed: on its owner or on its parent
// part, and none of them drawn back by its recoil (a beam's kick of 16 or a
// tip's volley's 8 leaves the part where it is placed). With a recoil of 8
// set before the frame, each part stands exactly where the plain placement
// puts it after the frame.
struct PlacementRow {
    const char* part;
    int list;   // 1 or 2
    int index;
    bool on_parent;
};

const PlacementRow placements[] = {
    {"brain", 2, 0, false},
    {"eye", 2, 1, false},
    {"large turret", 2, 2, false},
    {"large cover", 2, 3, false},
    {"small turret", 2, 4, false},
    {"head", 2, 20, false},
    {"leg root", 1, 5, false},
    {"leg segment", 1, 6, true},
    {"leg tip", 1, 8, true},
};

TEST_F(AreaSixFirstForm, ItsPartsStandWherePlacedWithNoPullBack)
{
    start_boss_stage(2);
    Enemy& boss = fighting_boss();
    for (const PlacementRow& r : placements) {
        SCOPED_TRACE(r.part);
        EnemyPart& p = *part_at(boss, r.list, r.index);
        ASSERT_EQ(p.state, 2);
        p.recoil = 8;
        run_record(boss, true);
        EnemyPart placed = p;
        if (r.on_parent) place_part_on_parent(placed);
        else place_part_on_owner(placed);
        EXPECT_DOUBLE_EQ(p.x, placed.x);
        EXPECT_DOUBLE_EQ(p.y, placed.y);
        EXPECT_EQ(p.recoil, 7.5) << "the recoil itself still runs down";
    }
}

// At the start of the fixed-beam pattern every idle turret starts: after
// its random delay (8-47 frames) its cover opens (a frame every second
// frame), and only with the cover at 7 does it aim (33 frames), draw its
// warning line and, 100 frames later, fire its beam; then its cover closes.
TEST_F(AreaSixFirstForm, TurretsFireTheirOwnBeamsInTheFixedBeamPattern)
{
    start_boss_stage(2);
    Enemy& boss = fighting_boss();
    eye(boss).interval = 1;   // the next pattern is the fixed beam
    for (EnemyBullet& bullet : enemy_bullet_table) bullet.state = 0;
    start_next_pattern(boss);
    ASSERT_EQ(eye(boss).interval, 2);

    struct Turret {
        int index;
        double muzzle;
        int width;
    };
    const Turret turrets[] = {{2, 8, 24},  {4, 4, 16},  {6, 4, 16},  {8, 4, 16}, {10, 4, 16},
                              {12, 4, 16}, {14, 4, 16}, {16, 4, 16}, {18, 4, 16}};
    int aimed_at[19] = {};
    int started_at[19] = {};
    for (int f = 1; f < 400; ++f) {
        if (f > 1) step(boss);
        for (const Turret& t : turrets) {
            EnemyPart& p = *part_at(boss, 2, t.index);
            EnemyPart& cover = *part_at(boss, 2, t.index + 1);
            if (f == 1) {
                EXPECT_EQ(p.phase, -2);
                EXPECT_GE(p.interval, 8);
                EXPECT_LE(p.interval, 47);
                started_at[t.index] = p.interval;
            }
            if (p.phase == 1 && aimed_at[t.index] == 0) {
                aimed_at[t.index] = f;
                EXPECT_EQ(cover.frame, 7);
            }
            if (p.phase > 0) {
                EXPECT_EQ(cover.frame, 7);
            }
        }
        if (f > 8 && a_turret_busy(boss) && f > 220) {
            EXPECT_EQ(boss.work_d4, 0);
        }
    }
    for (const Turret& t : turrets) {
        SCOPED_TRACE(t.index);
        EnemyPart& p = *part_at(boss, 2, t.index);
        // delay, then 14 frames of the cover opening
        EXPECT_GE(aimed_at[t.index], started_at[t.index] + 14);
        EXPECT_LE(aimed_at[t.index], started_at[t.index] + 16);
        std::vector<const EnemyBullet*> beams = beams_of(p);
        ASSERT_EQ(beams.size(), 2u);
        std::vector<int> params = {beams[0]->param, beams[1]->param};
        std::sort(params.begin(), params.end());
        EXPECT_EQ(params[0], -24);
        EXPECT_EQ(params[1], t.width);
        for (const EnemyBullet* b : beams) {
            EXPECT_EQ(b->kind, 9);
            EXPECT_EQ(b->beam_offset[0], t.muzzle);
        }
        EXPECT_EQ(p.phase, 0);
        EXPECT_EQ(part_at(boss, 2, t.index + 1)->phase, 0);
        EXPECT_EQ(part_at(boss, 2, t.index + 1)->frame, 0);   // closed again
    }
}

// Left leg A's gun shot away: the leg folds onto its root, every segment
// lying along the root's angle at creation (512); after 600 frames,
// and only while the large turret is idle, it regrows with a gun drawn at
// random, its segments creeping back 1 px a frame.
TEST_F(AreaSixFirstForm, ATipGunShotAwayRegrowsAfterSixHundredFrames)
{
    start_boss_stage(2);
    Enemy& boss = fighting_boss();
    EnemyPart& tip = *part_at(boss, 1, 8);
    EnemyPart* leg[3] = {part_at(boss, 1, 5), part_at(boss, 1, 6), part_at(boss, 1, 7)};
    const double home_x[3] = {-41, 24, 24}, home_y[3] = {-14, 0, 0};
    const double folded_y[3] = {-24, 0, 0};
    run_frames(boss, 20, true);
    EXPECT_EQ(tip.offset_x, 24);

    damage_enemy_part(tip, 700);
    ASSERT_EQ(tip.state, 3);
    run_record(boss, true);   // shot away
    EXPECT_EQ(tip.state, 4);
    EXPECT_EQ(tip.collision_class, 0);
    EXPECT_EQ(tip.offset_x, 0);
    bool first_gun = tip.kind == 34 && tip.frame == 8;
    bool triple = tip.kind == 35 && tip.frame == 0;
    bool curving = tip.kind == 35 && tip.frame == 8;
    EXPECT_TRUE(first_gun || triple || curving);
    EXPECT_EQ(tip.interval, scaled_interval(360, 2));
    for (EnemyPart* s : leg) EXPECT_EQ(s->phase, -10);
    run_record(boss, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(leg[i]->offset_x, 0);
        EXPECT_EQ(leg[i]->offset_y, folded_y[i]);
        // folded, the whole leg is drawn along its root's angle at creation
        EXPECT_EQ(leg[i]->angle, 512) << i;
    }

    // frame 602 after the shot would bring it back, but the large turret is busy
    run_frames(boss, 590, true);
    EnemyPart& large = *part_at(boss, 2, 2);
    large.phase = 2000;   // counting down far from its warning line
    run_frames(boss, 20, true);
    EXPECT_EQ(tip.state, 4);
    large.phase = 0;
    run_record(boss, true);
    EXPECT_EQ(tip.state, 2);
    EXPECT_EQ(tip.hp, 700);
    EXPECT_EQ(tip.collision_class, 2);
    for (EnemyPart* s : leg) EXPECT_EQ(s->phase, -1);

    // the root has 41 px to go across, the middle segments 24
    run_frames(boss, 40, true);
    EXPECT_EQ(leg[0]->phase, -1);
    EXPECT_EQ(leg[1]->phase, 0);
    EXPECT_EQ(tip.offset_x, 24);
    run_record(boss, true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(leg[i]->phase, 0);
        EXPECT_EQ(leg[i]->offset_x, home_x[i]);
        EXPECT_EQ(leg[i]->offset_y, home_y[i]);
    }
}

// A tip waiting to regrow goes with the body: once the body is dying it is
// freed, long before its 600 frames are up.
TEST_F(AreaSixFirstForm, AWaitingTipIsFreedOnceTheBodyIsDying)
{
    start_boss_stage(2);
    Enemy& boss = fighting_boss();
    EnemyPart& tip = *part_at(boss, 1, 8);
    run_frames(boss, 20, true);
    damage_enemy_part(tip, 700);
    run_frames(boss, 2, true);
    ASSERT_EQ(tip.state, 4);
    damage_enemy_part(eye(boss), 12100);
    int frames = 0;
    while (boss.state < 4 && frames < 3) {
        run_record(boss, false);
        ++frames;
    }
    ASSERT_EQ(boss.state, 4);
    // the frame after the one that left the body dying has run the tip's
    // member with the body at state 3 or more
    EXPECT_EQ(tip.state, 0);
}

// The eye destroyed: the body blows apart for 96 frames, counts itself off,
// and hands over to the second form and its sixteen pieces.
TEST_F(AreaSixFirstForm, HandsOverToTheSecondFormWhenTheEyeIsDestroyed)
{
    struct Case {
        short level;
        short forms_left;
    };
    const Case cases[] = {{2, 1}, {4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        start_boss_stage(c.level);
        Enemy& boss = fighting_boss();
        EnemyPart& e = eye(boss);
        damage_enemy_part(e, 12100);
        ASSERT_EQ(e.state, 3);
        run_record(boss, false);
        EXPECT_EQ(boss.state, enemy_dying);
        EXPECT_EQ(e.state, 4);
        run_record(boss, false);
        EXPECT_EQ(boss.state, 4);
        EXPECT_EQ(e.state, 0) << "the eye is freed the frame after";
        EXPECT_EQ(boss.frame, 1);
        EXPECT_EQ(screen_flash, 271);
        int frames = 0;
        while (boss.state == 4 && frames < 200) {
            EXPECT_EQ(boss_count, c.forms_left + 1);
            run_record(boss, false);
            ++frames;
        }
        EXPECT_EQ(frames, 96);
        ASSERT_EQ(boss.state, enemy_finished);
        EXPECT_EQ(boss_count, c.forms_left);
        EXPECT_EQ(boss.work_d4, 0);   // it slowed to a stop as it blew apart
        double x = boss.x, y = boss.y;
        run_record(boss, false);

        EXPECT_EQ(boss_script_state, 16);
        EXPECT_EQ(enemies_of_kind(34, 160, 480), 1);
        EXPECT_EQ(enemies_of_kind(35, 160, 480), 16);
        std::multiset<int> flags;
        for (int i = 160; i < 480; ++i) {
            const Enemy& r = enemy_table[i];
            if (r.state != enemy_spawned || (r.kind != 34 && r.kind != 35)) continue;
            EXPECT_EQ(r.x, x);
            EXPECT_EQ(r.y, y - 32);
            if (r.kind == 35) flags.insert(r.frame);
        }
        std::multiset<int> all;
        for (int f = 0; f < 16; ++f) all.insert(f);
        EXPECT_EQ(flags, all);
        EXPECT_EQ(enemies_of_kind(32, 160, 480), 0);
    }
}

// The generated map of stage 24 holds the boss director's cell near its end;
// the director brings the first form after its warning.
TEST_F(AreaSixFirstForm, StageMapBringsTheBossThroughItsDirector)
{
    ASSERT_TRUE(start_generated_stage(boss_stage, 2, 7));
    int cells = 0, column = -1, row = -1;
    for (int r = 0; r < map_height; ++r)
        for (int c = 0; c < map_width; ++c)
            if (map_enemy_id[r][c] == director_id) {
                ++cells;
                column = c;
                row = r;
            }
    ASSERT_EQ(cells, 1);
    EXPECT_GE(column, map_width - 32);
    empty_the_map();
    Enemy* director = spawn_enemy(director_id, 0, column * 16.0 + 8, row * 16.0 + 8, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(director, nullptr);
    for (int k = 0; k < 400 && director->state != enemy_free; ++k) run_record(*director, false);
    EXPECT_EQ(director->state, enemy_free);
    Enemy* boss = find_enemy(32);
    ASSERT_NE(boss, nullptr);
    run_record(*boss, false);
    EXPECT_EQ(boss->part_count_1, 29);
    EXPECT_EQ(boss->part_count_2, 21);
    EXPECT_EQ(boss_count, 2);
}

// Each gun at the tip of a leg, from its clock running out on frame 1 (step
// 2 by the frame's end): it opens a frame every third step (7 frames, open
// on frame 20, where the step goes back to 1), and fires once on its step
// 18 (frame 37), then closes on step 24 (frame 43).
TEST_F(AreaSixFirstForm, EachTipGunFiresItsOwnVolley)
{
    struct Case {
        int kind, frame;
        int bullet_kind;
        std::vector<int> turns;   // about the aim at the robot
        short speed_class;
        double speed;
        std::vector<int> params;   // with the left legs' side word +1
    };
    const Case cases[] = {
        {34, 8, 7, {0}, 0, 2.0, {0}},
        {35, 0, 6, {64, -64, 0}, 0, 1.2, {0, 0, 0}},
        {35, 8, 17, {0, 0, 0, 0}, 2, 0.9, {2, 4, 6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bullet_kind);
        start_boss_stage(2);
        Enemy& boss = fighting_boss();
        EnemyPart& tip = *part_at(boss, 1, 12);   // left leg B
        tip.kind = c.kind;
        tip.frame = c.frame;
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        tip.countdown = tip.interval;
        int fired_at = 0;
        std::vector<const EnemyBullet*> volley;
        for (int f = 1; f <= 45; ++f) {
            SCOPED_TRACE(f);
            step(boss);
            for (const EnemyBullet& b : enemy_bullet_table)
                if (b.state != 0 && b.kind == c.bullet_kind && b.spawn_x == tip.x && b.spawn_y == tip.y) {
                    if (fired_at == 0) fired_at = f;
                    if (fired_at == f) volley.push_back(&b);
                }
            if (f == 19) {
                EXPECT_EQ(tip.frame, c.frame + 6);
            }
            if (f == 20) {
                EXPECT_EQ(tip.frame, c.frame + 7);
            }
            if (f == 42) {
                EXPECT_GT(tip.phase, 0);
            }
        }
        EXPECT_EQ(fired_at, 37);
        EXPECT_EQ(tip.phase, 0);
        ASSERT_EQ(volley.size(), c.turns.size());
        short a = angle_to_point(volley[0]->spawn_x, volley[0]->spawn_y, player_target_x(), player_target_y());
        for (size_t i = 0; i < volley.size(); ++i) {
            EXPECT_EQ(volley[i]->angle, reduce_angle(a + c.turns[i]));
            EXPECT_EQ(volley[i]->spawn_speed, c.speed);
            EXPECT_EQ(volley[i]->speed, scaled_speed(c.speed_class, c.speed)) << "speed class " << c.speed_class;
            EXPECT_EQ(volley[i]->view_margin, 192);
            EXPECT_EQ(volley[i]->param, c.params[i]);
        }
        if (c.bullet_kind == 17) {
            EXPECT_EQ(tip.work_i[1], -1);   // the next volley curves the other way
        }
    }
}

// With the robot in play down the brain's clock holds and the body heads
// for the map's centre.
TEST_F(AreaSixFirstForm, WaitsWhileTheRobotIsDown)
{
    start_boss_stage(2);
    Enemy& boss = fighting_boss();
    EnemyPart& b = brain(boss);
    int count = b.countdown;
    double centre = map_width * 16.0 / 2;
    double before = boss.x;
    ASSERT_LT(before, centre - 60);   // with the robot up it would keep 160 px left of the robot
    run_frames(boss, 100, true);
    EXPECT_EQ(b.countdown, count);
    EXPECT_EQ(b.phase, 0);
    EXPECT_GT(boss.x, before + 20);   // turning and speeding up to 0.8 a frame
}


// While it fights it makes for a goal 160 px beside the robot on its own
// side and 32 px above or below it on its own side, kept 224 px inside the
// map's sides and 128 px inside its top and bottom (the map is 2560 x 384);
// within 32 px of the goal its speed moves toward 0.4, else toward 0.8
// (heading straight at the goal), by 0.1 a frame.
TEST_F(AreaSixFirstForm, ItMakesForAPointBesideTheRobotAndSlowsNearIt)
{
    struct Case {
        const char* name;
        double robot_x, robot_y;
        double body_x, body_y;
        double goal_x, goal_y;
        double speed_after;
    };
    const Case cases[] = {
        {"below right, 32.5 under the goal", 1200, 192, 1360, 256.5, 1360, 224, 0.7},
        {"below right, 31.5 under the goal", 1200, 192, 1360, 255.5, 1360, 224, 0.5},
        {"above left, 32.5 short of the goal", 1200, 192, 1007.5, 160, 1040, 160, 0.7},
        {"above left, 31.5 short of the goal", 1200, 192, 1008.5, 160, 1040, 160, 0.5},
        {"by the left side, 32.5 past the goal", 300, 192, 256.5, 160, 224, 160, 0.7},
        {"by the left side, 31.5 past the goal", 300, 192, 255.5, 160, 224, 160, 0.5},
        {"by the right side, 32.5 past the goal", 2300, 192, 2368.5, 224, 2336, 224, 0.7},
        {"by the right side, 31.5 past the goal", 2300, 192, 2367.5, 224, 2336, 224, 0.5},
        {"by the top, 32.5 above the goal", 1200, 100, 1360, 95.5, 1360, 128, 0.7},
        {"by the top, 31.5 above the goal", 1200, 100, 1360, 96.5, 1360, 128, 0.5},
        {"by the bottom, 32.5 below the goal", 1200, 270, 1360, 288.5, 1360, 256, 0.7},
        {"by the bottom, 31.5 below the goal", 1200, 270, 1360, 287.5, 1360, 256, 0.5},
    };
    start_boss_stage(2);
    Enemy& boss = fighting_boss();
    ASSERT_EQ(map_width * 16, 2560);
    ASSERT_EQ(map_height * 16, 384);
    player.hit_offset_x = player.hit_offset_y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_robot(c.robot_x, c.robot_y);
        boss.x = c.body_x;
        boss.y = c.body_y;
        boss.heading = angle_to_point(boss.x, boss.y, c.goal_x, c.goal_y);
        boss.work_d4 = 0.6;
        boss.phase = 0;
        brain(boss).phase = 0;
        brain(boss).countdown = 0;
        for (int i = 2; i <= 18; i += 2) part_at(boss, 2, i)->phase = 0;
        step(boss);
        EXPECT_NEAR(boss.work_d4, c.speed_after, 1e-12);
    }
}

// At or above the map's top moving up, or at or below its bottom (384)
// moving down, it turns toward its goal by a further 32 after its 4.8 and
// its target speed is 0 (else nearly 0.8, its heading 35.2 off the goal's).
TEST_F(AreaSixFirstForm, AtTheMapsTopOrBottomMovingOutItTurnsBackAndStops)
{
    struct Case {
        const char* name;
        double body_y, vy;
        bool at_edge;
    };
    const Case cases[] = {
        {"at the top moving up", 0, -0.5, true},
        {"above the top moving up", -3, -0.5, true},
        {"just below the top moving up", 0.5, -0.5, false},
        {"at the top standing", 0, 0, false},
        {"at the top moving down", 0, 0.5, false},
        {"at the bottom moving down", 384, 0.5, true},
        {"below the bottom moving down", 390, 0.5, true},
        {"just above the bottom moving down", 383.5, 0.5, false},
        {"at the bottom moving up", 384, -0.5, false},
    };
    start_boss_stage(2);
    Enemy& boss = fighting_boss();
    ASSERT_EQ(map_height * 16, 384);
    player.hit_offset_x = player.hit_offset_y = 0;
    put_robot(1200, 192);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boss.x = 1360;
        boss.y = c.body_y;
        boss.vy = c.vy;
        // goal (1360, 160) straight below, or (1360, 224) straight above
        double goal_y = c.body_y < 192 ? 160 : 224;
        short a = angle_to_point(boss.x, boss.y, 1360, goal_y);
        boss.heading = a + 40;
        boss.work_d4 = 0.6;
        boss.phase = 0;
        brain(boss).phase = 0;
        brain(boss).countdown = 0;
        for (int i = 2; i <= 18; i += 2) part_at(boss, 2, i)->phase = 0;
        step(boss);
        EXPECT_NEAR(boss.heading, a + (c.at_edge ? 3.2 : 35.2), 1e-9);
        EXPECT_NEAR(boss.work_d4, c.at_edge ? 0.5 : 0.7, 1e-12);
    }
}

// Each leg segment swings about the angle it was made at: target swing 32
// (root), 64 and 96 (middle segments), reached by target / 64 a frame;
// the swing phase starts at s x 0, 192 or 384 plus 0 (left legs, s = -1)
// or 512 (right legs, s = 1) and moves by s x 6.4 a frame; the angle turns
// by at most 3.2 toward base + swing x cos(phase).
TEST_F(AreaSixFirstForm, ItsLegSegmentsSwingOutToTheirTargetsInSixtyFourFrames)
{
    struct Segment {
        int index, side, position;
        double ox, oy, base;
    };
    const Segment segments[] = {
        {5, -1, 0, -41, -14, 512}, {6, -1, 1, 24, 0, 462},  {7, -1, 2, 24, 0, 412},
        {13, -1, 0, -31, 9, 312},  {15, -1, 2, 24, 0, 212}, {17, 1, 0, 41, -14, 0},
        {18, 1, 1, 24, 0, 50},     {19, 1, 2, 24, 0, 100},  {22, 1, 1, 24, 0, 150},
    };
    const double targets[3] = {32, 64, 96};
    const double leads[3] = {0, 192, 384};
    start_boss_stage(2);
    Enemy& boss = bring_boss();
    run_record(boss, false);
    for (const Segment& g : segments) {
        SCOPED_TRACE(testing::Message() << "list-1 part " << g.index);
        const EnemyPart& p = *part_at(boss, 1, g.index);
        double target = targets[g.position];
        double phase = reduce_angle_double(g.side * leads[g.position] + (g.side < 0 ? 0 : 512) + g.side * 6.4);
        EXPECT_EQ(p.work_d[3], target);
        EXPECT_NEAR(p.work_d[1], phase, 1e-9);
        EXPECT_EQ(p.work_d[2], target / 64);
        EXPECT_EQ(p.work_i[0], g.ox);
        EXPECT_EQ(p.work_i[1], g.oy);
        EXPECT_EQ(p.counter, 0);
        // a first swing of at most 1.5 is within one turn
        EXPECT_NEAR(p.angle, reduce_angle_double(g.base + target / 64 * cos_table[truncated_angle(phase)]), 1e-9);
    }
    for (int frame = 2; frame <= 65; ++frame) {
        run_record(boss, false);
        for (const Segment& g : segments) {
            const EnemyPart& p = *part_at(boss, 1, g.index);
            double target = targets[g.position];
            ASSERT_EQ(p.work_d[2], frame < 64 ? frame * target / 64 : target)
                << "list-1 part " << g.index << " frame " << frame;
        }
    }
    for (const Segment& g : segments) {
        const EnemyPart& p = *part_at(boss, 1, g.index);
        double phase = g.side * leads[g.position] + (g.side < 0 ? 0 : 512) + g.side * 6.4 * 65;
        EXPECT_NEAR(p.work_d[1], reduce_angle_double(phase), 1e-6) << "list-1 part " << g.index;
    }
}


// The chain's links after the first (frames 10-13) trail: from their age
// of 2 on each moves only 1 / (frame - 7) of the way from where it stood
// to where its parent puts it; younger, all the way.
TEST_F(AreaSixFirstForm, ItsChainLinksTrailByAThirdToASixth)
{
    start_boss_stage(2);
    Enemy& boss = bring_boss();
    run_record(boss, false);
    struct Link {
        int index, frame;
    };
    const Link links[] = {{3, 10}, {2, 11}, {1, 12}, {0, 13}};
    for (const Link& l : links) {
        SCOPED_TRACE(l.frame);
        EnemyPart& p = *part_at(boss, 1, l.index);
        ASSERT_EQ(p.frame, l.frame);
        const double ox = p.x - 40, oy = p.y + 30;
        p.age = 0;
        p.x = ox;
        p.y = oy;
        update_enemy_part(p, 0);
        const double px = p.x, py = p.y;   // the placed point
        for (int age : {1, 2, 9}) {
            p.age = age;
            p.x = ox;
            p.y = oy;
            update_enemy_part(p, 0);
            double share = age < 2 ? 1 : l.frame - 7;
            EXPECT_NEAR(p.x, ox + (px - ox) / share, 1e-9) << "age " << age;
            EXPECT_NEAR(p.y, oy + (py - oy) / share, 1e-9) << "age " << age;
        }
    }
}


// The frame a tip gun is shot away: a medium explosion with debris on the
// front layer (1): a ring of 3 with a spark each, a ring of 2 and a core (9
// particles) and three debris bullets marked 151; none on the back layer
// (2); a spark on the bottom layer (0) over each of its three segments.
TEST_F(AreaSixFirstForm, ATipGunShotAwayBurstsOnTheFrontLayerWithDebris)
{
    start_boss_stage(2);
    Enemy& boss = fighting_boss();
    EnemyPart& tip = *part_at(boss, 1, 8);
    run_frames(boss, 20, true);
    auto live_in = [](int layer) {
        int n = 0;
        for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) n += effect_table[s].state != 0;
        return n;
    };
    auto debris = [](int param) {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table) n += b.state != 0 && b.kind == 15 && b.param == param;
        return n;
    };
    int before[3];
    for (int l = 0; l < 3; ++l) before[l] = live_in(l);
    const int debris_before = debris(151);
    tip.state = 3;
    update_enemy_part(tip, 0);
    EXPECT_EQ(tip.state, 4);
    EXPECT_EQ(tip.age, 1) << "0, and the frame's tick after the member";
    const int gained[3] = {3, 9, 0};
    for (int l = 0; l < 3; ++l) EXPECT_EQ(live_in(l) - before[l], gained[l]) << "layer " << l;
    EXPECT_EQ(debris(151) - debris_before, 3);
}

}  // namespace
