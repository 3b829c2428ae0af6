// The area-6 boss's second form on stage 24 and its sixteen pieces: the
// speed and attack length set by the pieces left, the ring and the fan, the
// lunge with the tentacle tip's steps, the pieces' orbits, shots and
// charges, the stuck form, and the deaths that clear the stage or bring the
// last form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/effects/effect.h"
#include "core/stage/balance_scaling.h"
#include "parts/driver/enemy_part_update.h"
#include "support/runtime_rand.h"
#include "tests/bosses/common/boss_stage_world.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

constexpr short boss_stage = 24;
constexpr int second_form_id = 98;   // kind 34
constexpr int piece_id = 99;         // kind 35
constexpr short normal = 1, ultra = 4;
constexpr short wreck_state = 4;   // the 96 frames of explosions

class AreaSixSecondForm : public BossStageWorld {
protected:
    // The view at the map's bottom right corner, the robot at the view's
    // left edge and the form brought in 240 px to its right (or, on the
    // robot's right side of the view, 240 px to its left).
    static Enemy& bring_form(short level, short pieces_left, bool left_of_robot = false)
    {
        start_empty_stage(boss_stage, level);
        robot_x = -scroll_x + (left_of_robot ? 384 : 64);
        robot_y = -scroll_y + 150;
        put_robot(robot_x, robot_y);
        // open air over the whole view
        int first_column = static_cast<int>(-scroll_x / 16), first_row = static_cast<int>(-scroll_y / 16);
        for (int row = first_row; row < first_row + 14 && row < map_height; ++row)
            for (int col = first_column; col < first_column + 28 && col < map_width; ++col) tile_collision[row][col] = 0;
        boss_script_state = pieces_left;
        Enemy* e = spawn_enemy(second_form_id, 0, robot_x + (left_of_robot ? -240 : 240), robot_y, -1, -1, 0, 0, 0,
                               0, 0);
        EXPECT_NE(e, nullptr);
        run_record(*e, false);
        return *e;
    }

    // Every record in slot order, one frame, as the enemy driver runs them.
    static void step_all()
    {
        player.destroyed_timer = 0;
        boss_gauge_count = 0;
        for (int i = 0; i < boss_gauge_slots; ++i) boss_gauge_value[i] = boss_gauge_max[i] = 0;
        for (int i = 0; i < enemy_capacity; ++i)
            if (enemy_table[i].state != enemy_free) update_enemy(enemy_table[i], 0);
    }

    // Where the form was brought in, as the first form's death brings them.
    static std::vector<Enemy*> bring_pieces(bool left_of_robot = false)
    {
        // the first form's order of spawn flags
        const short flags[] = {0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15};
        double x = robot_x + (left_of_robot ? -240 : 240);
        std::vector<Enemy*> pieces;
        for (short f : flags) pieces.push_back(spawn_enemy(piece_id, 0, x, robot_y, -1, -1, f, 0, 0, 0, 0));
        return pieces;
    }

    static EnemyPart& tip(const Enemy& form) { return *part_at(form, 1, 28); }

    static inline double robot_x = 0, robot_y = 0;
};

// Brought in left of the robot, the form and its pieces face the robot
// only long enough to take their heading from it, right (0); each then
// looks as its picture is stored (facing 0), as on the robot's other side,
// and nothing turns it.
TEST_F(AreaSixSecondForm, BroughtInLeftOfTheRobotItsBodiesHeadRightAndLookAsStored)
{
    Enemy& form = bring_form(normal, 16, true);
    std::vector<Enemy*> pieces = bring_pieces(true);
    for (Enemy* p : pieces) {
        ASSERT_NE(p, nullptr);
        run_record(*p, false);
    }
    EXPECT_EQ(form.heading, 0);
    EXPECT_EQ(form.facing, 0);
    for (const Enemy* p : pieces) {
        EXPECT_EQ(p->state, enemy_live);
        EXPECT_EQ(p->heading, 0);
        EXPECT_EQ(p->facing, 0);
    }
    for (int f = 0; f < 60; ++f) {
        step_all();
        ASSERT_EQ(form.facing, 0) << f;
        for (const Enemy* p : pieces) ASSERT_EQ(p->facing, 0) << f;
    }
}

// Every live bullet of the kind is kept within this margin of the view.
void expect_margins(int kind, double margin)
{
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == kind) {
            EXPECT_EQ(b.view_margin, margin) << "kind " << kind;
        }
}

int length(int pieces, int per_piece, int base)
{
    return scaled_interval(per_piece, 2) * pieces + scaled_interval(base, 2);
}

TEST_F(AreaSixSecondForm, AppearsWithItsTentacleAndCountsTheLastFormAtUltra)
{
    struct Case {
        short level;
        short forms;
    };
    for (const Case c : {Case{normal, 1}, Case{ultra, 2}}) {
        SCOPED_TRACE(c.level);
        Enemy& form = bring_form(c.level, 16);
        EXPECT_EQ(form.kind, 34);
        EXPECT_EQ(form.state, enemy_live);
        EXPECT_EQ(form.hp, 5000);
        EXPECT_EQ(form.score_value, (c.level + 1) * 2800);
        EXPECT_EQ(form.hit_radius[0], 18);
        EXPECT_EQ(form.box_half_width, 16);
        EXPECT_EQ(form.rough_radius, 48);
        EXPECT_EQ(form.counted_boss, 1);
        EXPECT_EQ(boss_count, c.forms);
        EXPECT_EQ(boss_script_value, form.slot);
        EXPECT_EQ(form.work_i1, -1);
        EXPECT_EQ(form.anchor_x, robot_x + 240);   // where it was brought in
        EXPECT_EQ(form.anchor_y, robot_y);
        // the robot is on its left: it faces left and heads left
        EXPECT_EQ(form.heading, 512);
        EXPECT_EQ(form.blend_mode, 2);
        EXPECT_EQ(form.blend_value, 255);
        EXPECT_EQ(form.part_count_1, 29);
        EXPECT_EQ(form.part_count_2, 1);
        for (int i = 0; i < 28; ++i) {
            const EnemyPart* s = part_at(form, 1, i);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->kind, 37);
            // the cycle takes its first step on the first frame, at age 0
            EXPECT_EQ(s->frame, (i + 1) % 4);
            EXPECT_EQ(s->scale_percent, 0);
            EXPECT_EQ(s->hit_radius[0], 11);
            EXPECT_EQ(s->hp, -1);
            EXPECT_EQ(s->hp_max, -1);
            EXPECT_EQ(s->rough_radius, 32);
            EXPECT_EQ(s->back_brightness, 255);
            EXPECT_EQ(s->damage_mode, 1);
        }
        EXPECT_EQ(tip(form).frame, 5);
        EXPECT_EQ(tip(form).hit_radius[0], 13);
        EXPECT_EQ(tip(form).rough_radius, 32);
        EXPECT_EQ(tip(form).back_brightness, 255);
        EXPECT_EQ(tip(form).damage_mode, 1);
        EXPECT_EQ(tip(form).hp, -1);
        EXPECT_EQ(tip(form).scale_percent, 0);
        EXPECT_EQ(tip(form).collision_class, 0);   // resting
        EXPECT_EQ(tip(form).phase, 0);
        const EnemyPart* overlay = part_at(form, 2, 0);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->frame, 9);
        EXPECT_EQ(overlay->damage_mode, 0);   // hits go to the body
        EXPECT_EQ(overlay->rough_radius, 48);
        EXPECT_EQ(overlay->back_brightness, 255);
        EXPECT_EQ(overlay->hit_radius[0], 18);
        EXPECT_EQ(overlay->collision_class, 2);
        EXPECT_EQ(overlay->blend_mode, 2);
        EXPECT_EQ(overlay->blend_value, 0);   // the body shows
        EXPECT_EQ(boss_gauge_max[0], 5000);
        EXPECT_EQ(boss_gauge_value[0], 5000);
    }
}

TEST_F(AreaSixSecondForm, TopSpeedAndAttackLengthFollowThePiecesLeft)
{
    // top speed V = 3.2 - 0.1 a piece; in a bounce the speed climbs toward
    // V / 4 by V / 32 a frame, and a piece flies at 0.9 V
    struct Case {
        short pieces;
        double top;
    };
    const Case cases[] = {{16, 1.6}, {12, 2.0}, {8, 2.4}, {1, 3.1}, {0, 3.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        Enemy& form = bring_form(normal, c.pieces);
        form.phase = 10;
        form.work_d4 = 0;
        run_record(form, false);
        EXPECT_NEAR(form.work_d4, c.top / 32, 1e-12);
        EXPECT_EQ(form.work_i0, length(c.pieces, 4, 8));

        Enemy* piece = spawn_enemy(piece_id, 0, form.x, form.y, -1, -1, 3, 0, 0, 0, 0);
        ASSERT_NE(piece, nullptr);
        run_record(*piece, false);
        EXPECT_EQ(piece->work_i0, length(c.pieces, 12, 24));
        piece->phase = 10;
        piece->work_d4 = 0;
        run_record(*piece, false);
        EXPECT_NEAR(piece->work_d4, c.top * 0.9 / 32, 1e-12);
    }
}

// Every 192 frames of its state timer it pauses: the pause count becomes 48
// and falls by 1 a frame.
TEST_F(AreaSixSecondForm, PausesEvery192Frames)
{
    Enemy& form = bring_form(normal, 16);
    int set_at_192 = 0;
    for (int f = 0; f < 420 && form.state == enemy_live; ++f) {
        int timer = form.state_timer, before = form.spawn_value;
        run_record(form, false);
        if (timer % 192 == 0) {
            EXPECT_EQ(form.spawn_value, 48) << "state timer " << timer;
            if (timer > 0) ++set_at_192;
        } else if (before > 0) {
            EXPECT_EQ(form.spawn_value, before - 1) << "state timer " << timer;
        }
    }
    EXPECT_EQ(set_at_192, 2);
}

// Chasing, it makes for the point 144 px beside the robot's aim point on its
// own side, level with it; within 32 px of that point its speed moves toward
// 0.8, else toward its top speed (1.6 with all 16 pieces), by a 32nd of the
// top speed a frame.
TEST_F(AreaSixSecondForm, ItMakesForAPointBesideTheRobotAndSlowsNearIt)
{
    struct Case {
        double from_goal;   // the body right (+) or left (-) of its goal, level with it
        double speed_after;
    };
    // right of the robot (its left side lies out of the view here)
    const Case cases[] = {{32.5, 1.05}, {31.5, 0.95}, {-32.5, 1.05}, {-31.5, 0.95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from_goal);
        Enemy& form = bring_form(normal, 16);
        player.destroyed_timer = 1;   // its attack clock holds
        player.hit_offset_x = player.hit_offset_y = 0;
        double tx = player_target_x(), ty = player_target_y();
        double goal_x = tx + 144;
        ASSERT_LT(goal_x, 448 - scroll_x - 32);
        ASSERT_GT(goal_x, 32 - scroll_x);
        form.x = goal_x + c.from_goal;
        form.y = ty;
        form.heading = c.from_goal > 0 ? 512 : 0;
        form.work_d4 = 1.0;
        form.phase = 0;         // no bounce
        form.spawn_value = 0;   // no pause
        form.work_i2 = 0;       // no attack
        form.state_timer = 100;
        run_record(form, false);
        EXPECT_NEAR(form.work_d4, c.speed_after, 1e-12);
        player.destroyed_timer = 0;
        for (Enemy& x : enemy_table)
            if (x.state != 0) reset_enemy(x, true);
    }
}

TEST_F(AreaSixSecondForm, FiresAFanThenARingOnItsFirstTwoAttacks)
{
    Enemy& form = bring_form(normal, 16);
    std::vector<bool> seen(enemy_bullet_capacity, false);
    new_shots(seen);

    struct Expected {
        double speed;
        int turn;
    };
    const Expected fan[] = {{3.6, 0},   {3.6, -100}, {3.6, 100}, {2.4, -50},  {2.4, 50},   {2.4, -150},
                            {2.4, 150}, {1.2, 0},    {1.2, -100}, {1.2, 100}, {1.2, -200}, {1.2, 200}};
    // the clock run out: the attack's step runs 2, 3, ... and fires at 8
    form.counter = length(16, 4, 8);
    for (int k = 0; k < 6; ++k) run_record(form, false);
    EXPECT_EQ(form.work_i1, 0);
    EXPECT_TRUE(new_shots(seen).empty());
    run_record(form, false);
    std::vector<Shot> shots = new_shots(seen);
    ASSERT_EQ(shots.size(), 12u);
    expect_margins(6, 192);
    short a = angle_to_point(form.prev_x, form.prev_y, player_target_x(), player_target_y());
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shots[i].kind, 6);
        EXPECT_EQ(shots[i].spawn_speed, fan[i].speed);
        EXPECT_EQ(shots[i].speed, scaled_speed(2, fan[i].speed)) << "speed class 2";
        EXPECT_EQ(shots[i].angle, reduce_angle(a + fan[i].turn));
        EXPECT_EQ(shots[i].x, form.prev_x);
        EXPECT_EQ(shots[i].y, form.prev_y);
    }
    // the step passes 15 and the attack ends; the counter stays 0 meanwhile
    // (the driver's count after the member reads 1)
    for (int k = 0; k < 8; ++k) {
        run_record(form, false);
        EXPECT_EQ(form.counter, 1) << "frame " << k;
    }
    EXPECT_EQ(form.work_i2, 0);
    run_record(form, false);
    EXPECT_EQ(form.counter, 2) << "the clock runs again";

    form.counter = length(16, 4, 8);
    for (int k = 0; k < 7; ++k) run_record(form, false);
    EXPECT_EQ(form.work_i1, 1);
    shots = new_shots(seen);
    ASSERT_EQ(shots.size(), 8u);
    expect_margins(12, 192);
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        short angle = static_cast<short>(64 + 128 * i);
        EXPECT_EQ(shots[i].kind, 12);
        EXPECT_EQ(shots[i].spawn_speed, 1.2);
        EXPECT_EQ(shots[i].speed, scaled_speed(2, 1.2)) << "speed class 2";
        EXPECT_EQ(shots[i].angle, angle);
        EXPECT_NEAR(shots[i].x, form.prev_x + 8 * std::cos(angle * 2 * M_PI / 1024), 1e-9);
        EXPECT_NEAR(shots[i].y, form.prev_y + 8 * std::sin(angle * 2 * M_PI / 1024), 1e-9);
    }
}

TEST_F(AreaSixSecondForm, LungesAfterItsTentacleTip)
{
    Enemy& form = bring_form(normal, 16);
    // the fourth attack is the lunge
    form.work_i1 = 2;
    form.counter = length(16, 4, 8);
    run_record(form, false);
    EXPECT_EQ(form.work_i1, 3);
    EXPECT_EQ(form.walker_count, 1);   // waiting for the tentacle
    EXPECT_EQ(tip(form).phase, 1);

    // the body brakes and turns into its tentacle form (frames 8 to 15, then
    // it vanishes); only then does the tip go out
    int frames = 0;
    while (tip(form).phase == 1 && frames < 200) {
        run_record(form, false);
        ++frames;
        if (tip(form).phase == 1) {
            EXPECT_EQ(tip(form).scale_percent, 0);
        }
    }
    ASSERT_EQ(tip(form).phase, 2);
    EXPECT_EQ(form.work_d4, 0);
    EXPECT_EQ(form.blend_value, 0);
    EXPECT_EQ(form.frame, 15);
    EXPECT_EQ(part_at(form, 2, 0)->blend_value, 255);   // the overlay shows
    EXPECT_EQ(tip(form).scale_percent, 100);
    EXPECT_EQ(tip(form).collision_class, 2);
    double tx = player_target_x(), ty = player_target_y();
    double sx = tip(form).x, sy = tip(form).y;
    EXPECT_EQ(sx, form.x);
    EXPECT_EQ(tip(form).angle, angle_to_point(sx, sy, tx, ty));
    EXPECT_EQ(tip(form).work_d[2], std::sqrt((tx - sx) * (tx - sx) + (ty - sy) * (ty - sy)));

    // difficulty 1: 0.8 + 4.8 a frame
    run_record(form, false);
    EXPECT_NEAR(tip(form).work_d[1], 5.6, 1e-12);
    int a = truncated_angle(tip(form).angle);
    EXPECT_NEAR(tip(form).x, sx + 5.6 * cos_table[a], 1e-9);
    EXPECT_NEAR(tip(form).y, sy + 5.6 * sin_table[a], 1e-9);
    // the segments hang evenly on the line from the body to the tip
    const EnemyPart* mid = part_at(form, 1, 13);
    EXPECT_NEAR(mid->x, form.x + (tip(form).x - form.x) * 14 / 29, 1e-9);
    EXPECT_NEAR(mid->y, form.y + (tip(form).y - form.y) * 14 / 29, 1e-9);
    EXPECT_EQ(mid->scale_percent, 100);
    EXPECT_EQ(mid->collision_class, 2);

    // over the last 32 px each step is remaining x 5.6 / 32, at least 0.1;
    // the step that finds nothing left still goes a full 5.6
    frames = 0;
    bool slowed = false;
    while (tip(form).phase == 2 && frames < 400) {
        double remaining = tip(form).work_d[2] - tip(form).work_d[1];
        run_record(form, false);
        ++frames;
        double want = 5.6;
        if (remaining > 0 && remaining < 32) {
            want = std::max(0.1, remaining * 5.6 / 32);
            slowed = true;
        }
        EXPECT_NEAR(tip(form).work_d[0], want, 1e-12) << "remaining " << remaining;
    }
    EXPECT_TRUE(slowed);
    ASSERT_EQ(tip(form).phase, 3);
    // it holds out there for 17 frames
    frames = 0;
    while (tip(form).phase == 3 && frames < 100) {
        run_record(form, false);
        ++frames;
    }
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(tip(form).phase, 4);

    // the body dashes after it through the terrain at the tip's speed
    double bx = form.x, by = form.y;
    double gx = tip(form).x, gy = tip(form).y;
    double dash = std::sqrt((gx - bx) * (gx - bx) + (gy - by) * (gy - by));
    ASSERT_GT(dash, 32);
    run_record(form, false);
    EXPECT_EQ(form.walker_count, 2);
    EXPECT_EQ(form.target_x, gx);
    EXPECT_EQ(form.target_y, gy);
    EXPECT_EQ(form.work_d2, dash);
    EXPECT_EQ(form.work_d0, angle_to_point(bx, by, gx, gy));
    EXPECT_NEAR(form.work_d4, 5.6, 1e-12);
    int h = truncated_angle(form.work_d0);
    EXPECT_NEAR(form.x, bx + 5.6 * cos_table[h], 1e-9);
    EXPECT_NEAR(form.y, by + 5.6 * sin_table[h], 1e-9);

    frames = 0;
    while (form.walker_count == 2 && frames < 400) {
        run_record(form, false);
        ++frames;
    }
    EXPECT_EQ(form.walker_count, 0);
    EXPECT_EQ(form.work_i2, 0);
    // stopped at the goal, it speeds up again at once by a 32nd of 1.6
    EXPECT_LE(form.work_d4, 1.6 / 32);
    EXPECT_EQ(tip(form).phase, 0);
    EXPECT_NEAR(form.x, gx, 6);
    EXPECT_NEAR(form.y, gy, 6);
    // back at rest the tip hides and stops colliding again, back on the body,
    // and the segments it hangs take the same
    run_record(form, false);
    EXPECT_EQ(tip(form).phase, 0);
    EXPECT_EQ(tip(form).scale_percent, 0);
    EXPECT_EQ(tip(form).collision_class, 0);
    EXPECT_EQ(tip(form).x, form.x);
    EXPECT_EQ(tip(form).y, form.y);
    EXPECT_EQ(mid->scale_percent, 0);
    EXPECT_EQ(mid->collision_class, 0);
}

// Each lunge's dash counts its travel afresh: after a first lunge whose
// dash ran its whole way, the second dash also starts from nothing
// travelled (its first step the full 0.8 + 4.8) and runs on to its goal.
TEST_F(AreaSixSecondForm, EveryLungeDashesItsWholeWay)
{
    Enemy& form = bring_form(normal, 16);
    for (int lunge = 1; lunge <= 2; ++lunge) {
        SCOPED_TRACE(::testing::Message() << "lunge " << lunge);
        // the first dash took the body to the robot: the robot then steps
        // 200 px away, still in view, so the second dash has its full steps
        if (lunge == 2) put_robot(form.x + 200, form.y);
        form.work_i1 = 2;   // the next attack is the lunge
        form.counter = length(16, 4, 8);
        run_record(form, false);
        ASSERT_EQ(form.work_i1, 3);
        for (int k = 0; k < 600 && form.walker_count != 2; ++k) run_record(form, false);
        ASSERT_EQ(form.walker_count, 2) << "dashing";
        ASSERT_GT(form.work_d2, 32);
        EXPECT_NEAR(form.work_d1, 5.6, 1e-12);
        for (int k = 0; k < 600 && form.walker_count == 2; ++k) run_record(form, false);
        EXPECT_EQ(form.walker_count, 0);
        EXPECT_NEAR(form.x, form.target_x, 6);
        EXPECT_NEAR(form.y, form.target_y, 6);
        for (int k = 0; k < 600 && tip(form).phase != 0; ++k) run_record(form, false);
    }
}

TEST_F(AreaSixSecondForm, PiecesOrbitShootChargeAndDieWithTheirLeader)
{
    Enemy& form = bring_form(normal, 16);
    std::vector<Enemy*> pieces = bring_pieces();
    step_all();
    const short flags[] = {0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15};
    int length_now = length(16, 12, 24);
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        Enemy& p = *pieces[i];
        EXPECT_EQ(p.kind, 35);
        EXPECT_EQ(p.hp, 1000);
        EXPECT_EQ(p.score_value, 2 * 1240);
        EXPECT_EQ(p.hit_radius[0], 4);
        EXPECT_EQ(p.hit_x[0], 0);
        EXPECT_EQ(p.hit_y[0], 0);
        EXPECT_EQ(p.rough_radius, 16);
        EXPECT_EQ(p.margin_x, -1);
        EXPECT_EQ(p.margin_y, -1);
        EXPECT_EQ(p.box_half_width, 5);
        EXPECT_EQ(p.box_top, 5);
        EXPECT_EQ(p.box_bottom, 5);
        EXPECT_EQ(p.airborne, 1);
        EXPECT_EQ(p.facing, 0);
        EXPECT_EQ(p.work_i1, -1) << "no attack yet";
        EXPECT_EQ(p.work_i2, 0);
        EXPECT_EQ(p.walker_count, 0);
        EXPECT_EQ(p.anchor_x, robot_x + 240);
        EXPECT_EQ(p.anchor_y, robot_y);
        EXPECT_EQ(p.counted_boss, 0);
        EXPECT_EQ(p.spawn_value, flags[i]);
        EXPECT_EQ(p.work_d0, flags[i] % 2 == 0 ? 48 : 96);
        EXPECT_EQ(p.work_d1, flags[i] * 64);
        EXPECT_EQ(p.work_i0, length_now);
        EXPECT_GE(p.counter, 0);
        EXPECT_LE(p.counter, length_now);
        EXPECT_LT(p.frame, 8);
    }

    // every 64 frames each piece takes a new place in a tighter ring
    for (int k = 0; k < 70; ++k) step_all();
    for (Enemy* p : pieces) {
        ASSERT_EQ(p->state, enemy_live);
        EXPECT_EQ(p->work_d0, p->spawn_value % 2 == 0 ? 20 : 40);
        EXPECT_EQ(p->work_d1, p->spawn_value * 64);
    }

    // a shooting attack: one aimed shot of kind 0 at its 17th step
    Enemy& shooter = *pieces[0];
    std::vector<bool> seen(enemy_bullet_capacity, false);
    new_shots(seen);
    shooter.work_i1 = -1;
    shooter.work_i2 = 0;
    shooter.counter = shooter.work_i0;
    for (auto* p : pieces)
        if (p != &shooter) p->counter = 0;
    form.counter = 0;
    for (int k = 0; k < 15; ++k) run_record(shooter, false);
    EXPECT_EQ(shooter.work_i1, 0);
    EXPECT_TRUE(new_shots(seen).empty());
    run_record(shooter, false);
    std::vector<Shot> shots = new_shots(seen);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].kind, 0);
    expect_margins(0, 192);
    EXPECT_EQ(shots[0].spawn_speed, 3.0);
    EXPECT_EQ(shots[0].speed, scaled_speed(2, 3.0)) << "speed class 2";
    EXPECT_EQ(shots[0].angle, angle_to_point(shooter.prev_x, shooter.prev_y, player_target_x(), player_target_y()));

    // the third attack charges at where the robot was
    Enemy& charger = *pieces[1];
    charger.work_i1 = 1;
    charger.counter = charger.work_i0;
    charger.phase = 0;
    run_record(charger, false);
    EXPECT_EQ(charger.work_i1, 2);
    EXPECT_EQ(charger.work_i2, 1);
    EXPECT_EQ(charger.walker_count, 1);
    EXPECT_EQ(charger.target_x, player_target_x());
    EXPECT_EQ(charger.target_y, player_target_y());

    // the leader dying takes every piece with it
    form.state = wreck_state;
    step_all();
    step_all();
    for (Enemy* p : pieces) EXPECT_EQ(p->state, enemy_free);
    EXPECT_EQ(boss_script_state, 0);
}

// A charging piece turns toward its goal as an orbiting one does: by up to
// 4.8 a frame, once. While the turn left is 32 or more it wants no speed.
TEST_F(AreaSixSecondForm, AChargingPieceTurnsByUpTo4Point8AFrame)
{
    struct Case {
        const char* goal;
        double dx, dy;
        double heading_after;
    };
    const Case cases[] = {
        {"straight below", 0, 100, 4.8},
        {"straight above", 0, -100, 1019.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        Enemy& form = bring_form(normal, 16);
        Enemy* piece = spawn_enemy(piece_id, 0, form.x - 100, form.y, -1, -1, 2, 0, 0, 0, 0);
        ASSERT_NE(piece, nullptr);
        run_record(*piece, false);
        piece->work_i1 = 2;        // charge
        piece->work_i2 = 1;        // under way
        piece->walker_count = 1;   // its goal already taken
        piece->counter = 0;
        piece->phase = 0;
        piece->heading = 0;
        piece->work_d4 = 1;
        piece->state_timer = 1;    // no new place in the ring this frame
        piece->target_x = piece->x + c.dx;
        piece->target_y = piece->y + c.dy;
        run_record(*piece, false);
        EXPECT_DOUBLE_EQ(piece->heading, c.heading_after);
        EXPECT_EQ(piece->work_i1, 2) << "still charging";
        EXPECT_EQ(piece->work_i2, 1) << "the charge runs on";
        // no speed wanted while the turn left is 32 or more: 1 falls by
        // V / 32 with V = (3.2 - 16 x 0.1) x 0.9 = 1.44
        EXPECT_DOUBLE_EQ(piece->work_d4, 1 - 1.44 / 32);
    }
}

// Not charging, a piece steers for its place in the ring: its orbit radius
// out from the leader along its orbit angle, whatever goal it last charged
// at. Radius 100 at 768 puts the place 100 px above the leader, at 0 100 px
// right of it. Each piece starts within one turn (4.8) of the angle to its
// place, so the turn reaches that angle.
TEST_F(AreaSixSecondForm, AnOrbitingPieceSteersForItsPlaceAroundTheLeader)
{
    struct Case {
        const char* name;
        double orbit_angle;
        double dx, dy;   // the piece from the leader
        double heading_before;
    };
    const Case cases[] = {
        {"above, seen from the left", 768, -100, 0, 898},
        {"above, seen from below", 768, 0, -50, 770},
        {"right, seen from its left", 0, 50, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& form = bring_form(normal, 16);
        Enemy* piece = spawn_enemy(piece_id, 0, form.x + c.dx, form.y + c.dy, -1, -1, 2, 0, 0, 0, 0);
        ASSERT_NE(piece, nullptr);
        run_record(*piece, false);
        piece->work_i1 = 0;        // shooting, not charging
        piece->work_i2 = 0;        // no attack under way
        piece->phase = 0;
        piece->heading = c.heading_before;
        piece->state_timer = 1;    // no new place in the ring this frame
        piece->work_d0 = 100;
        piece->work_d1 = c.orbit_angle;
        piece->target_x = piece->x + 1000;   // an old charge's goal, far off
        piece->target_y = piece->y + 1000;
        const double px = piece->x, py = piece->y;
        const double gx = rotated_offset_x(form.x, 100, 0, c.orbit_angle);
        const double gy = rotated_offset_y(form.y, 100, 0, c.orbit_angle);
        run_record(*piece, false);
        EXPECT_EQ(piece->work_i2, 0) << "no attack began";
        EXPECT_DOUBLE_EQ(piece->heading, angle_to_point(px, py, gx, gy));
    }
}

// The attack clock fires once the counter is at or past L. L shrinks as
// pieces fall, and a counter already past the new L would otherwise count
// on to its wrap at 268435455 frames before the next attack: a form that
// never attacks again.
TEST_F(AreaSixSecondForm, ItsAttackStartsWhenAFallenPieceBringsLBelowTheCounter)
{
    Enemy& form = bring_form(normal, 16);
    int old_length = length(16, 4, 8);
    int new_length = length(15, 4, 8);
    ASSERT_LT(new_length, old_length);
    form.work_d4 = 0;
    form.work_i2 = 0;
    form.counter = new_length + 1;   // past the new L, short of the old
    boss_script_state = 15;
    run_record(form, false);
    EXPECT_EQ(form.work_i2 > 0, true) << "the attack started";
    EXPECT_EQ(form.counter, 1) << "0, then the update's rise";
}

TEST_F(AreaSixSecondForm, APieceFollowsOnlyASecondFormStillFighting)
{
    struct Case {
        const char* leader;
        int kind;
        short state;
        bool piece_lives;
    };
    const Case cases[] = {
        {"second form fighting", 34, enemy_live, true},
        {"second form dying", 34, enemy_dying, false},
        {"second form blowing apart", 34, wreck_state, false},
        {"the last form in the slot", 36, enemy_live, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leader);
        Enemy& form = bring_form(normal, 16);
        Enemy* piece = spawn_enemy(piece_id, 0, form.x, form.y, -1, -1, 2, 0, 0, 0, 0);
        ASSERT_NE(piece, nullptr);
        run_record(*piece, false);
        form.kind = c.kind;
        form.state = c.state;
        run_record(*piece, false);
        EXPECT_EQ(piece->state, c.piece_lives ? enemy_live : enemy_dying);
    }
}

TEST_F(AreaSixSecondForm, ItsAttackClockHoldsWhileTheRobotIsDownOrItIsOutOfView)
{
    struct Case {
        const char* when;
        bool robot_down;
        double view_offset_x;   // from the view's left edge
        int counted;
    };
    const Case cases[] = {
        {"in view, robot up", false, 304, 1},
        {"robot down", true, 304, 0},
        {"30 px beyond the right edge", false, 448 + 30, 1},
        {"40 px beyond the right edge", false, 448 + 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Enemy& form = bring_form(normal, 16);
        form.x = -scroll_x + c.view_offset_x;
        form.work_d4 = 0;
        form.counter = 5;
        run_record(form, c.robot_down);
        EXPECT_EQ(form.counter, 5 + c.counted);
    }
}

TEST_F(AreaSixSecondForm, AShotDownPieceLeavesOneFewer)
{
    Enemy& form = bring_form(normal, 16);
    Enemy* piece = spawn_enemy(piece_id, 0, form.x, form.y, -1, -1, 5, 0, 0, 0, 0);
    ASSERT_NE(piece, nullptr);
    run_record(*piece, false);
    damage_enemy(*piece, 1000);
    EXPECT_EQ(piece->state, enemy_dying);
    BlastWatch watch;
    run_record(*piece, false);
    EXPECT_EQ(piece->state, enemy_free);
    expect_one_blast(watch, 1, small_std2_blast);
    EXPECT_EQ(boss_script_state, 15);
    EXPECT_EQ(form.state, enemy_live);
}

TEST_F(AreaSixSecondForm, AFormStuckInTheTerrainDies)
{
    Enemy& form = bring_form(normal, 16);
    int c = static_cast<int>(form.x / 16), r = static_cast<int>(form.y / 16);
    for (int row = r - 3; row <= r + 3; ++row)
        for (int col = c - 3; col <= c + 3; ++col) {
            tile_collision[row][col] = edge_bits_all;
            tile_durability[row][col] = tile_hp[row][col] = 99999;
        }
    form.work_d4 = 2;
    // the first step in bounces off; the next finds no way out. Stuck is
    // not a wall: the form keeps its heading, cooldown and speed.
    double heading_copy = form.heading_copy;
    short cooldown = form.phase;
    for (int k = 0; k < 4 && form.state == enemy_live; ++k) {
        heading_copy = form.heading_copy;
        cooldown = form.phase;
        run_record(form, false);
    }
    EXPECT_EQ(form.state, enemy_dying);
    EXPECT_EQ(form.heading_copy, heading_copy);
    EXPECT_EQ(form.phase, cooldown > 0 ? cooldown - 1 : 0);
}

TEST_F(AreaSixSecondForm, ItsDeathClearsTheStageBelowUltraAndBringsTheLastFormAtUltra)
{
    struct Case {
        short level;
        short clear_at_death;
        short count_after;
        bool last_form;
    };
    const Case cases[] = {{normal, 1, 0, false}, {ultra, 0, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Enemy& form = bring_form(c.level, 16);
        stage_clear_state = 0;
        damage_enemy(form, 5000);
        ASSERT_EQ(form.state, enemy_dying);
        run_record(form, false);
        EXPECT_EQ(form.state, wreck_state);
        EXPECT_EQ(stage_clear_state, c.clear_at_death);
        EXPECT_EQ(screen_flash, 271);
        int frames = 0;
        while (form.state != enemy_free && frames < 300) {
            run_record(form, false);
            ++frames;
        }
        EXPECT_EQ(form.state, enemy_free);
        EXPECT_GE(frames, 96);
        EXPECT_EQ(boss_count, c.count_after);
        if (c.last_form) {
            EXPECT_EQ(stage_clear_state, 0);
        } else {
            EXPECT_GE(stage_clear_state, 1);
        }
        EXPECT_EQ(find_enemy(36) != nullptr, c.last_form);
        if (const Enemy* last = find_enemy(36)) {
            // brought where the form was, with no map cell
            EXPECT_EQ(last->cell_column, -1);
            EXPECT_EQ(last->cell_row, -1);
        }
    }
}

// The tentacle tip takes no damage, so only the body's death puts it in
// state 3 (the parts follow a dying owner), and its state-3 rule sets the
// body's state 3 again. Left in state 3, as its rule alone would leave it,
// it would restart the body's death on every frame and the body would
// never be freed; the tip frees itself after its explosion instead.
TEST_F(AreaSixSecondForm, ItsDeathEndsThoughTheTentacleTipRestartsItOnce)
{
    struct Case {
        const char* tip;
        bool kept_in_state_3;   // the tip's rule read alone
        bool freed;
    };
    const Case cases[] = {{"freed after its explosion", false, true}, {"left in state 3", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        Enemy& form = bring_form(normal, 16);
        EnemyPart& t = tip(form);
        damage_enemy(form, 5000);
        ASSERT_EQ(form.state, enemy_dying);
        for (int k = 0; k < 400 && form.state != enemy_free; ++k) {
            run_record(form, false);
            if (c.kept_in_state_3 && t.state == 0) t.state = enemy_dying;
        }
        EXPECT_EQ(form.state == enemy_free, c.freed);
    }
}

// A piece reads its leader from boss_leader_slot. Without a second form
// (the slot -1, or a slot outside the table) it would read outside the
// enemy table; it counts its leader as gone and dies.
TEST_F(AreaSixSecondForm, APieceWithNoLeaderSlotDies)
{
    for (int slot : {-1, enemy_capacity}) {
        SCOPED_TRACE(slot);
        bring_form(normal, 16);
        Enemy* piece = spawn_enemy(piece_id, 0, robot_x + 100, robot_y, -1, -1, 2, 0, 0, 0, 0);
        ASSERT_NE(piece, nullptr);
        run_record(*piece, false);
        boss_script_value = slot;
        run_record(*piece, false);
        EXPECT_EQ(piece->state, enemy_dying);
    }
}

// The wreck drifts on along its heading, its speed falling by 0.1 a frame
// to 0: it moves by this frame's velocity, the new speed along the heading.
TEST_F(AreaSixSecondForm, ItsWreckDriftsOnAlongItsHeadingSlowingDown)
{
    struct Case {
        short heading;
        double speed_before, speed_after;
    };
    const Case cases[] = {{100, 2.0, 1.9}, {700, 1.0, 0.9}, {300, 0.05, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Enemy& form = bring_form(normal, 16);
        form.state = enemy_dying;
        for (int k = 0; k < 4; ++k) run_record(form, false);
        ASSERT_EQ(form.state, wreck_state);
        form.state_timer = 17;   // no blast this frame
        form.heading = c.heading;
        form.work_d4 = c.speed_before;
        const double x = form.x, y = form.y;
        update_enemy(form, 0);
        EXPECT_DOUBLE_EQ(form.work_d4, c.speed_after);
        EXPECT_DOUBLE_EQ(form.x, x + cos_table[c.heading] * c.speed_after);
        EXPECT_DOUBLE_EQ(form.y, y + sin_table[c.heading] * c.speed_after);
        EXPECT_EQ(form.state, wreck_state);
        remove_enemy(form);
    }
}

// Blowing apart, on every 8th frame of its wreck the form sets off a
// medium blast within 20 px of where it was: the y offset drawn first, then
// the x offset, each rand() % 41 - 20 (its core, kind 12 standing still,
// marks the point).
TEST_F(AreaSixSecondForm, ItsWreckBlastsWithinTwentyPixelsYDrawnFirst)
{
    const unsigned int seeds[] = {1, 7, 31, 59};
    for (unsigned int seed : seeds) {
        SCOPED_TRACE(seed);
        Enemy& form = bring_form(normal, 16);
        form.state = enemy_dying;
        // the death reaches the tentacle, whose tip blows up and starts it once more
        for (int k = 0; k < 4; ++k) run_record(form, false);
        ASSERT_EQ(form.state, wreck_state);
        ASSERT_EQ(tip(form).state, 0) << "the tip is gone";
        for (int timer : {16, 17}) {
            form.state_timer = timer;
            bool taken[effect_capacity];
            for (int i = 0; i < effect_capacity; ++i) taken[i] = effect_table[i].state != 0;
            double x = form.x, y = form.y;
            sys_srand(seed);
            RuntimeRand want{seed};
            update_enemy(form, 0);
            double dy = want.next() % 41 - 20;
            double dx = want.next() % 41 - 20;
            int cores = 0;
            for (int i = 0; i < effect_capacity; ++i) {
                const Effect& f = effect_table[i];
                if (taken[i] || f.state == 0 || f.kind != 12 || f.speed != 0) continue;
                ++cores;
                EXPECT_EQ(f.x, x + dx);
                EXPECT_EQ(f.y, y + dy);
            }
            EXPECT_EQ(cores, timer % 8 == 0 ? 1 : 0) << "state timer " << timer;
        }
        remove_enemy(form);
    }
}


// The tip out: each frame it moves by the dash step for what remains
// (distance - travelled, before the move); only a frame that starts with
// nothing left (0 or less) ends the throw and starts the hold, which lasts
// until its count passes 16.
TEST_F(AreaSixSecondForm, TheTipsThrowEndsOnlyWithNothingLeft)
{
    struct Case {
        short phase;
        double distance, travelled;
        int count;
        short phase_after;
    };
    const Case cases[] = {
        {2, 100, 99.5, 0, 2}, {2, 100, 99, 0, 2}, {2, 100, 100, 0, 3}, {2, 100, 100.5, 0, 3},
        {3, 0, 0, 15, 3},     {3, 0, 0, 16, 4},
    };
    Enemy& form = bring_form(normal, 16);
    EnemyPart& t = tip(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " travelled " << c.travelled << " count " << c.count);
        t.phase = c.phase;
        t.work_d[2] = c.distance;
        t.work_d[1] = c.travelled;
        t.interval = c.count;
        update_enemy_part(t, 0);
        EXPECT_EQ(t.phase, c.phase_after);
        if (c.phase == 3) {
            EXPECT_EQ(t.interval, c.count + 1);
        }
    }
}


// The tentacle's pieces step their pictures on every third frame of their
// age: segments through 0-3, the tip through 4-7, the overlay through 8-15,
// each back to its first after its last.
TEST_F(AreaSixSecondForm, TheTentaclesPiecesCycleTheirPictures)
{
    struct Case {
        int list, index;
        int age;
        short frame, frame_after;
    };
    const Case cases[] = {
        {1, 5, 3, 2, 3},  {1, 5, 6, 3, 0},  {1, 5, 7, 1, 1},    {1, 28, 9, 6, 7},  {1, 28, 3, 7, 4},
        {1, 28, 4, 5, 5}, {2, 0, 3, 14, 15}, {2, 0, 6, 15, 8}, {2, 0, 5, 9, 9},
    };
    Enemy& form = bring_form(normal, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << c.list << " part " << c.index << " age " << c.age);
        EnemyPart& p = *part_at(form, c.list, c.index);
        p.age = c.age;
        p.frame = c.frame;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.frame, c.frame_after);
    }
}


// A tentacle piece reached by the form's death (state 3) bursts on the front
// layer (1), none on the back (2), and is freed: a segment in a small
// explosion (a ring of 3, a ring of 2 with a spark each, a core: 8), the tip
// in a medium one without debris (3 with a spark each, 2, a core: 9), and
// the tip starts the form's death once more.
TEST_F(AreaSixSecondForm, ATentaclePieceReachedByDeathBurstsOnTheFrontLayer)
{
    struct Case {
        int index;
        int front_particles;
        bool form_dying;
    };
    const Case cases[] = {{5, 8, false}, {0, 8, false}, {28, 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Enemy& form = bring_form(normal, 16);
        EnemyPart& p = *part_at(form, 1, c.index);
        auto live_in = [](int layer) {
            int n = 0;
            for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) n += effect_table[s].state != 0;
            return n;
        };
        const int front = live_in(1), back = live_in(2);
        p.state = 3;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.state, 0);
        EXPECT_EQ(live_in(1) - front, c.front_particles);
        EXPECT_EQ(live_in(2) - back, 0);
        EXPECT_EQ(form.state == enemy_dying, c.form_dying);
        form.state = enemy_free;
    }
}

}  // namespace

// The tentacle's 28 segments and tip are made on the body with no offset,
// the overlay in
// front; each segment hangs on the line from the body to the tip,
// k / 29 of the way.
TEST_F(AreaSixSecondForm, ItsTentaclePiecesStartOnTheBodyAndHangOnTheLineToTheTip)
{
    Enemy& form = bring_form(normal, 16);
    struct Piece {
        int list, index;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i <= 28; ++i) pieces.push_back({1, i});
    pieces.push_back({2, 0});
    for (const Piece& pc : pieces) {
        SCOPED_TRACE(testing::Message() << "list " << pc.list << " index " << pc.index);
        const EnemyPart* p = part_at(form, pc.list, pc.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->offset_x, 0);
        EXPECT_EQ(p->offset_y, 0);
        EXPECT_EQ(p->parent_part, nullptr);
        EXPECT_EQ(p->hit_x[0], 0);
        EXPECT_EQ(p->hit_y[0], 0);
        EXPECT_EQ(p->angle, 0);
    }
    // the tip pulled away from the body: the segments follow it, not the body
    EnemyPart& t = tip(form);
    for (int f = 0; f < 3; ++f) step_all();
    t.phase = 3;   // holding where it flew to
    t.interval = 0;
    t.x = form.x - 290;
    t.y = form.y + 58;
    double tx = t.x, ty = t.y;
    step_all();
    EXPECT_EQ(t.x, tx);   // a holding tip stays put
    EXPECT_EQ(t.y, ty);
    for (int k = 1; k <= 28; ++k) {
        SCOPED_TRACE(k);
        const EnemyPart& s = *part_at(form, 1, k - 1);
        EXPECT_NEAR(s.x, form.x + (tx - form.x) * k / 29, 1e-9);
        EXPECT_NEAR(s.y, form.y + (ty - form.y) * k / 29, 1e-9);
    }
}

// A piece that has bounced flies on at a quarter of its top speed for as
// many frames as its cooldown, which falls by one a frame down to 0.
TEST_F(AreaSixSecondForm, APiecesBounceCooldownRunsDownToNothing)
{
    struct Case {
        short before, after;
    };
    const Case cases[] = {{3, 2}, {2, 1}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        bring_form(normal, 16);
        std::vector<Enemy*> pieces = bring_pieces();
        for (int f = 0; f < 3; ++f) step_all();
        Enemy& p = *pieces[0];
        ASSERT_EQ(p.state, enemy_live);
        p.phase = c.before;
        step_all();
        EXPECT_EQ(p.phase, c.after);
    }
}

// The form shows its first picture whatever flags it was brought in with.
TEST_F(AreaSixSecondForm, ItAppearsOnItsFirstPictureWhateverItsFlags)
{
    for (short flags : {0, 1, 5}) {
        SCOPED_TRACE(flags);
        start_empty_stage(boss_stage, normal);
        boss_script_state = 16;
        Enemy* e = spawn_enemy(second_form_id, 0, -scroll_x + 300, -scroll_y + 150, -1, -1, flags, 0, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        run_record(*e, false);
        EXPECT_EQ(e->state, enemy_live);
        EXPECT_EQ(e->frame, 0);
    }
}

// Not lunging, the form's own picture steps on every 4th frame of its state
// timer: on through its 8 flying pictures (wrapping), or back down one at
// a time from the tentacle form's pictures, showing the body again.
TEST_F(AreaSixSecondForm, ItsFlyingPictureStepsEveryFourthFrame)
{
    struct Case {
        int timer;
        short frame, frame_after;
        short blend_after;
    };
    const Case cases[] = {
        {8, 3, 4, 255}, {9, 3, 3, 100}, {10, 3, 3, 100}, {11, 3, 3, 100}, {12, 7, 0, 255},
        {16, 0, 1, 255}, {20, 10, 9, 255}, {20, 8, 7, 255}, {21, 10, 10, 100},
    };
    Enemy& form = bring_form(normal, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.timer << " picture " << c.frame);
        form.state_timer = c.timer;
        form.frame = c.frame;
        form.blend_value = 100;
        form.walker_count = 0;   // no lunge
        run_record(form, false);
        EXPECT_EQ(form.frame, c.frame_after);
        EXPECT_EQ(form.blend_value, c.blend_after);
    }
}

// A piece's shooting attack (modes 0 and 1) steps once a frame from the
// step 1 its wait sets: step 2 at the end of that frame, its shot at 17, and
// from step 33 on the step is 0, so the attack's 32nd frame ends it. While it
// runs its wait stays at 0 (1 after the frame's tick), so the next wait
// counts from the attack's end.
TEST_F(AreaSixSecondForm, APiecesShootingAttackEndsAsItsStepReaches33)
{
    Enemy& form = bring_form(normal, 16);
    Enemy* piece = spawn_enemy(piece_id, 0, form.x - 100, form.y, -1, -1, 2, 0, 0, 0, 0);
    ASSERT_NE(piece, nullptr);
    run_record(*piece, false);
    piece->work_i1 = -1;                 // no attack yet: the next is mode 0
    piece->counter = piece->work_i0;     // its wait runs out on the next frame
    form.counter = 0;
    run_record(*piece, false);
    ASSERT_EQ(piece->work_i1, 0);
    ASSERT_EQ(piece->work_i2, 2);
    for (int step = 3; step <= 32; ++step) {
        run_record(*piece, false);
        ASSERT_EQ(piece->work_i2, step);
        ASSERT_EQ(piece->counter, 1);
    }
    run_record(*piece, false);
    EXPECT_EQ(piece->work_i2, 0);
    EXPECT_EQ(piece->counter, 1);
}

// Each charge counts its frames afresh and takes its goal anew: a piece
// whose last charge ended at its goal after 40 frames charges at where the
// robot is now, its count 1 after the charge's first frame.
TEST_F(AreaSixSecondForm, EachChargeTakesItsGoalAnewAndCountsFromOne)
{
    Enemy& form = bring_form(normal, 16);
    Enemy* piece = spawn_enemy(piece_id, 0, form.x - 100, form.y, -1, -1, 2, 0, 0, 0, 0);
    ASSERT_NE(piece, nullptr);
    run_record(*piece, false);
    // as the last charge left it: ended at its goal, the old robot place
    piece->work_i1 = 2;
    piece->work_i2 = 0;
    piece->walker_count = 40;
    piece->target_x = player_target_x() + 60;
    piece->target_y = player_target_y() - 30;
    // two attacks on, the next charge
    for (short mode : {0, 1}) {
        piece->counter = piece->work_i0;
        form.counter = 0;
        run_record(*piece, false);
        ASSERT_EQ(piece->work_i1, mode);
        for (int k = 0; k < 100 && piece->work_i2 != 0; ++k) run_record(*piece, false);
        ASSERT_EQ(piece->work_i2, 0);
    }
    piece->counter = piece->work_i0;
    form.counter = 0;
    run_record(*piece, false);
    ASSERT_EQ(piece->work_i1, 2);
    EXPECT_EQ(piece->walker_count, 1);
    EXPECT_EQ(piece->target_x, player_target_x());
    EXPECT_EQ(piece->target_y, player_target_y());
}
