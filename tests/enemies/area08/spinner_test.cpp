// The extra area's spinner (kind 21): its saw and six beam guns, the wind-up
// and the charge.
#include <gtest/gtest.h>

#include "core/world/score.h"
#include "area8_world.h"

namespace {

constexpr int spinner_id = 64 + 21;   // kind 21 in the band of slots 160-479

class ExtraSpinnerWorld : public Area8World {
protected:
    static Enemy& spawn_spinner(double x, double y, uint8_t placed = 0)
    {
        Enemy& e = *spawn_enemy(spinner_id, 0, x, y, 6, 3, 0, placed, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
};

// 360 hit points: score max(2, 18 x 4) x (NORMAL 1 + 1) x 10 = 1440. The saw
// (frame 0) and six beam guns (frame 1) at 0, 170, 342, 512, 682, 854, all
// in list 1 and all of kind 21; it hovers at speed 0 and heads for the robot
// on its right (heading 0), and its saw rests at half size.
TEST_F(ExtraSpinnerWorld, SpinnerStartsWithItsSawAndSixBeamGuns)
{
    Enemy& e = spawn_spinner(100, 60);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 360);
    EXPECT_EQ(e.score_value, 1440);
    EXPECT_EQ(e.hit_radius[0], 20);
    EXPECT_EQ(e.box_half_width, 16);
    EXPECT_DOUBLE_EQ(e.rough_radius, 32);
    EXPECT_DOUBLE_EQ(e.margin_x, 96);
    EXPECT_DOUBLE_EQ(e.work_d4, 0);
    EXPECT_DOUBLE_EQ(e.heading, 0);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_TRUE(e.work_i0 == 1 || e.work_i0 == -1);
    ASSERT_EQ(e.part_count_1, 7);
    EXPECT_EQ(list1(e, 0).kind, 21);
    EXPECT_EQ(list1(e, 0).frame, 0);
    EXPECT_DOUBLE_EQ(list1(e, 0).scale_percent, 50);
    const double angles[6] = {0, 170, 342, 512, 682, 854};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list1(e, i + 1).kind, 21) << i;
        EXPECT_EQ(list1(e, i + 1).frame, 1) << i;
        EXPECT_EQ(list1(e, i + 1).interval, 96) << i;
        // the spin is still 0 on the first frame
        EXPECT_DOUBLE_EQ(list1(e, i + 1).base_angle, angles[i]) << i;
    }
}

// The spin grows by 0.2 a frame toward 1.6 in the spin direction, and each
// gun turns by the spin of its frame: 512 + 0.2 + 0.4 + 0.6 after three.
TEST_F(ExtraSpinnerWorld, GunsTurnWithTheSpin)
{
    Enemy& e = spawn_spinner(100, 60);
    e.work_i0 = 1;
    run_frames(e, 1);
    EXPECT_DOUBLE_EQ(e.work_d2, 0.2);
    run_frames(e, 2);
    EXPECT_DOUBLE_EQ(e.work_d2, 0.6);
    EXPECT_NEAR(list1(e, 4).base_angle, 512 + 0.2 + 0.4 + 0.6, 1e-9);
}

// The six guns share the interval 96 and the first countdown 48, so they
// attack together: each pushes out 2.4 a frame to 24 (ten steps of 2.4 add
// up to 23.999999999999996 in doubles, so the 11th frame ends it at 24 and
// sets phase 480), then shows its warning line (kind 9, parameter -24) on
// the next frame and fires its beam (parameter 16) 100 frames after that.
TEST_F(ExtraSpinnerWorld, SixGunsShowTheirWarningLinesThenFireBeamsTogether)
{
    Enemy& e = spawn_spinner(100, 60);
    int frames = 0;
    while (list1(e, 1).phase == 0 && frames < 200) {
        update_enemy(e, 0);
        ++frames;
    }
    ASSERT_LT(frames, 200);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(list1(e, i).phase, 1) << i;
        EXPECT_DOUBLE_EQ(list1(e, i).offset_x, 2.4) << i;
    }
    run_frames(e, 9);
    EXPECT_EQ(list1(e, 1).offset_x, 23.999999999999996);
    EXPECT_EQ(list1(e, 1).phase, 1);
    run_frames(e, 1);
    EXPECT_EQ(list1(e, 1).offset_x, 24);
    EXPECT_EQ(list1(e, 1).phase, 480);
    EXPECT_EQ(bullets_of_kind(9), 0);
    run_frames(e, 1);
    EXPECT_EQ(list1(e, 1).phase, 479);
    ASSERT_EQ(bullets_of_kind(9), 6);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_EQ(b.param, -24);
        EXPECT_DOUBLE_EQ(b.beam_offset[0], 8.0);
        EXPECT_DOUBLE_EQ(b.beam_offset[1], 0.0);
    }
    run_frames(e, 99);
    EXPECT_EQ(live_in(enemy_bullet_table, [](const EnemyBullet& b) { return b.param == 16; }), 0);
    run_frames(e, 1);
    EXPECT_EQ(live_in(enemy_bullet_table, [](const EnemyBullet& b) { return b.param == 16; }), 6);
    EXPECT_EQ(list1(e, 1).phase, 179);
    EXPECT_EQ(list1(e, 0).phase, 0);
}

// The saw started: the spinner winds up (phase 100) and stands; its 16th
// stopped frame starts the charge at the aim point, the charge length the
// distance less 32, the spin reversed. The speed rises 1 a frame to 4 and the
// touch hurts with class 4 (45); past the length the charge ends and stops
// the saw.
TEST_F(ExtraSpinnerWorld, SawStartsTheWindUpAndTheCharge)
{
    player.player_x = 400;
    Enemy& e = spawn_spinner(60, 136);
    short spin = static_cast<short>(e.work_i0);
    list1(e, 0).phase = 1;
    run_frames(e, 15);
    EXPECT_EQ(e.phase, 100);
    EXPECT_EQ(e.spawn_value, 15);
    EXPECT_EQ(e.contact_damage, 1);
    double heading = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
    double length = distance_to_aim(e) - 32;
    run_frames(e, 1);
    ASSERT_EQ(e.phase, 101);
    EXPECT_EQ(e.work_i0, -spin);
    EXPECT_DOUBLE_EQ(e.heading, heading);
    EXPECT_DOUBLE_EQ(e.work_d1, length);
    const double speeds[] = {1, 2, 3, 4, 4};
    double run = 0;
    for (double v : speeds) {
        run_frames(e, 1);
        run += v;
        EXPECT_DOUBLE_EQ(e.work_d4, v);
        EXPECT_DOUBLE_EQ(e.work_d0, run);
        EXPECT_EQ(e.contact_damage, 45);
    }
    int more = 0;
    while (e.phase == 101 && more < 200) {
        run_frames(e, 1);
        ++more;
        run += 4;
    }
    EXPECT_EQ(e.phase, 0);
    EXPECT_GT(run, length);
    EXPECT_LE(run - 4, length);
    EXPECT_EQ(list1(e, 0).phase, 0);
}

// Each wind-up and charge counts afresh: every time its saw starts, the
// spinner stands 16 stopped frames (the 16th starts the charge) and its
// charge runs from nothing travelled, 1 after its first frame.
TEST_F(ExtraSpinnerWorld, EveryWindUpAndChargeCountsAfresh)
{
    player.player_x = 400;
    Enemy& e = spawn_spinner(60, 136);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        list1(e, 0).phase = 1;
        int stopped = 0;
        for (int f = 0; f < 400 && e.phase != 101; ++f) {
            run_frames(e, 1);
            if ((e.phase == 100 && e.work_d4 == 0) || e.phase == 101) ++stopped;
        }
        ASSERT_EQ(e.phase, 101);
        EXPECT_EQ(stopped, 16);
        run_frames(e, 1);
        EXPECT_DOUBLE_EQ(e.work_d0, 1);
        for (int f = 0; f < 400 && e.phase == 101; ++f) run_frames(e, 1);
        ASSERT_EQ(e.phase, 0) << "the charge ran its length";
    }
}

// A touch of the robot (contact_cooldown above 0) ends the charge at once.
TEST_F(ExtraSpinnerWorld, TouchingTheRobotEndsTheCharge)
{
    Enemy& e = spawn_spinner(60, 136);
    list1(e, 0).phase = 1;
    run_frames(e, 18);
    ASSERT_EQ(e.phase, 101);
    e.contact_cooldown = 10;
    run_frames(e, 1);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(list1(e, 0).phase, 0);
}

// Two map-placed spinners alive last frame keep a third from coming.
TEST_F(ExtraSpinnerWorld, SpinnerMapCountLimitIsTwo)
{
    const int alive[] = {1, 2};
    const short state[] = {enemy_live, enemy_free};
    for (int k = 0; k < 2; ++k) {
        live_kind_counts[21].live_last = alive[k];
        Enemy& e = spawn_spinner(100, 60, 1);
        EXPECT_EQ(e.state, state[k]) << alive[k];
        e.state = enemy_free;
        update_enemy(e, 0);
        live_kind_counts[21].live_last = 0;
    }
}

// Destroyed: 1440 to the score, the large explosion, then freed with its
// parts; it does not come back.
TEST_F(ExtraSpinnerWorld, SpinnerDiesAndStaysDead)
{
    Enemy& e = spawn_spinner(100, 60);
    int before = run.score;
    damage_enemy(e, 360);
    EXPECT_EQ(run.score - before, 1440);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_GT(live_in(effect_table, [](const Effect&) { return true; }), 0);
    update_enemy(e, 0);
    EXPECT_EQ(live_in(enemy_table, [](const Enemy& r) { return r.kind == 21; }), 0);
}

}  // namespace
