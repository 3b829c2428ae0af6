// The area-5 boss of stage 20: its parts in their roles, its entry below
// the view and the side of the centre it keeps, the run to the robot's end
// of the map and back, the blade's attack clock and the order of its
// attacks, the cannon's beam, the pods' volleys, the funnel launch, the
// blade's own swing, a broken cannon, and the death that clears the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class AreaFiveBoss : public AreaFiveBossWorld {};

// List-2 part 4; list-1 part 3; list-1 part 4; list-2 part 7.
EnemyPart& blade(const Enemy& b) { return *part_at(b, 2, 4); }
EnemyPart& cannon(const Enemy& b) { return *part_at(b, 1, 3); }
EnemyPart& booster(const Enemy& b) { return *part_at(b, 1, 4); }
EnemyPart& lower_pod(const Enemy& b) { return *part_at(b, 2, 7); }

int effects_of_kind(int kind)
{
    int n = 0;
    for (const Effect& f : effect_table)
        if (f.state != 0 && f.kind == kind) ++n;
    return n;
}

TEST_F(AreaFiveBoss, ComesInBelowTheViewWithItsPartsInTheirRoles)
{
    start_boss_stage(2);
    put_robot(centre_x() - 100, 500);
    Enemy& boss = bring_boss();
    double spawn_y = boss.y;
    run_record(boss, true);

    EXPECT_EQ(boss.state, enemy_live);
    EXPECT_EQ(boss.kind, 32);
    EXPECT_EQ(boss.hp, 14400);
    EXPECT_EQ(boss.hp_max, 14400);
    EXPECT_EQ(boss.score_value, 4800 * 3);   // max(2, 4 x 120) x 3 x 10 at NORMAL
    EXPECT_EQ(boss.rough_radius, 192);
    EXPECT_EQ(boss.margin_x, -1);
    EXPECT_EQ(boss.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(boss.phase, -1);
    EXPECT_EQ(boss.heading, 512);
    EXPECT_EQ(boss.work_d4, 6.4);
    EXPECT_EQ(boss.draw_variant, 1);
    EXPECT_EQ(boss.homing_circle, 0);
    EXPECT_EQ(boss.y, spawn_y);
    // facing the robot on the left: 48 px right of the centre, anchored there
    EXPECT_EQ(boss.facing, 0);
    EXPECT_EQ(boss.x, centre_x() + 48);
    EXPECT_EQ(boss.anchor_x, boss.x);
    EXPECT_EQ(boss.anchor_y, spawn_y);
    EXPECT_EQ(boss.airborne, 1);
    EXPECT_EQ(boss.counter, 1);   // 0, then counted by the driver after the member
    EXPECT_EQ(boss.spawn_value, 0);
    EXPECT_EQ(boss.work_i0, 0);
    const short circles[3][3] = {{22, 9, -40}, {17, 1, -2}, {12, 0, -52}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boss.hit_radius[static_cast<size_t>(i)], circles[i][0]) << i;
        EXPECT_EQ(boss.hit_x[i], circles[i][1]) << i;
        EXPECT_EQ(boss.hit_y[i], circles[i][2]) << i;
    }
    EXPECT_EQ(boss.box_half_width, 16);
    EXPECT_EQ(boss.box_top, 72);
    EXPECT_EQ(boss.box_bottom, 72);
    EXPECT_EQ(respawn_hold, 14400 - 1);   // the driver counts it down after the member
    // the target marker (event 3) and the pointer (event 8, radius 64), on the body
    int marker = 0, pointer = 0;
    for (const StageEvent& ev : stage_events) {
        if (ev.state == 0 || ev.owner != &boss) continue;
        EXPECT_EQ(ev.owner_part, nullptr);
        if (ev.kind == 3) ++marker;
        if (ev.kind == 8) {
            ++pointer;
            EXPECT_EQ(ev.param1, 64);
        }
    }
    EXPECT_EQ(marker, 1);
    EXPECT_EQ(pointer, 1);
    EXPECT_EQ(boss.part_count_1, 9);
    EXPECT_EQ(boss.part_count_2, 9);
    EXPECT_EQ(boss_gauge_count, 1);
    EXPECT_EQ(boss_gauge_max[0], 14400);   // no part registers
    EXPECT_EQ(boss_gauge_value[0], 14400);

    struct Role {
        int list, index, kind, frame;
        double ox, oy;
        int brightness;   // behind the body, but lifted to 255 by the drawing where the part says so
        short collision_class, damage_mode;
        int circles;
        double rough_radius;
        int role;   // a pod's interval, -1 not a pod
        char behind;  // drawn behind the body while it faces left ('L') or right ('R'); '-' left to the order
    };
    const Role roles[] = {
        {1, 0, 32, 0, 0, 4, 192, 2, 0, 1, 64, -1, '-'},        // back leg
        {1, 1, 32, 1, 0, 20, 192, 2, 0, 2, 64, -1, '-'},
        {1, 2, 32, 2, 0, 44, 192, 2, 0, 1, 64, -1, '-'},
        {1, 3, 33, 0, 8, -39, 255, 3, 1, 6, 192, -1, 'L'},     // beam cannon
        {1, 4, 32, 10, 0, -42, 255, 0, 1, 0, 32, -1, '-'},     // booster
        // back copies of the pods: on the first frame they copy the front pods'
        // creation frames, since the front list runs after them
        {1, 5, 35, 9, 8, -39, 255, 0, 1, 0, 32, 1, 'L'},
        {1, 6, 35, 10, 8, -39, 255, 0, 1, 0, 32, 2, 'L'},
        {1, 7, 35, 8, 8, -39, 255, 0, 1, 0, 32, 0, 'L'},
        {1, 8, 35, 0, 8, -39, 255, 0, 1, 0, 32, -1, 'L'},      // back copy of the mount
        {2, 0, 32, 0, 0, 4, 255, 2, 0, 1, 64, -1, '-'},        // front leg
        {2, 1, 32, 1, 0, 20, 255, 2, 0, 2, 64, -1, '-'},
        {2, 2, 32, 2, 0, 44, 255, 2, 0, 1, 64, -1, '-'},
        {2, 3, 31, 0, 38, -34, 255, 0, 1, 0, 128, -1, '-'},    // thruster flame (its frame animates)
        {2, 4, 32, 4, 8, -39, 255, 0, 1, 1, 192, -1, 'R'},     // blade, second circle 0 until it swings
        {2, 5, 35, 8, 8, -39, 255, 0, 1, 0, 32, 1, 'R'},       // upper, middle, lower pod
        {2, 6, 35, 8, 8, -39, 255, 0, 1, 0, 32, 2, 'R'},
        {2, 7, 35, 8, 8, -39, 255, 0, 1, 0, 32, 0, 'R'},
        {2, 8, 35, 0, 8, -39, 255, 0, 1, 0, 32, -1, 'R'},      // mount
    };
    for (const Role& r : roles) {
        SCOPED_TRACE("list " + std::to_string(r.list) + " index " + std::to_string(r.index));
        EnemyPart* p = part_at(boss, r.list, r.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->state, 2);
        EXPECT_EQ(p->kind, r.kind);
        if (r.kind != 31) {
            EXPECT_EQ(p->frame, r.frame);
        }
        EXPECT_EQ(p->offset_x, r.ox);
        EXPECT_EQ(p->offset_y, r.oy);
        EXPECT_EQ(p->brightness, r.brightness);
        // the blade, the cannon, the booster, the pods and the mount are drawn at full brightness behind the body
        bool full_behind = r.kind == 33 || r.kind == 35 || (r.kind == 32 && r.frame >= 4);
        EXPECT_EQ(p->back_brightness, full_behind ? 255 : -1);
        EXPECT_EQ(p->collision_class, r.collision_class);
        EXPECT_EQ(p->damage_mode, r.damage_mode);
        EXPECT_EQ(circle_count(*p), r.circles);
        EXPECT_EQ(p->rough_radius, r.rough_radius);
        if (r.role >= 0) {
            EXPECT_EQ(p->interval, r.role);
        }
        if (r.behind != '-') {
            EXPECT_EQ(p->behind_when_left, r.behind == 'L' ? 1 : 0);
            EXPECT_EQ(p->behind_when_right, r.behind == 'R' ? 1 : 0);
        }
    }
    // the legs hang from their upper pieces
    EXPECT_EQ(part_at(boss, 1, 1)->parent_part, part_at(boss, 1, 0));
    EXPECT_EQ(part_at(boss, 2, 2)->parent_part, part_at(boss, 2, 1));
    EXPECT_EQ(cannon(boss).hp, 12000);
    EXPECT_EQ(cannon(boss).score_value, 4360 * 3);   // max(2, 4 x 109) x 3 x 10
    EXPECT_EQ(cannon(boss).burn_scale, 100);
    EXPECT_EQ(blade(boss).interval, scaled_interval(96, 2));
    EXPECT_EQ(blade(boss).counter, 1);   // so the first attack is the cannon
    EXPECT_EQ(blade(boss).hit_radius[1], 0);
}

// Hovering it leans toward the robot by 2 a frame: facing left toward the
// robot's angle held in 480-512 and turned by 512 (992 to 0), facing right
// toward it held in 0-32.
TEST_F(AreaFiveBoss, HoveringItLeansTowardTheRobotByTwoAFrame)
{
    struct Case {
        const char* name;
        short facing;
        double dx, dy;   // the robot from the body
        short from, to;
    };
    const Case cases[] = {
        {"left, robot level", 0, -200, 0, 10, 8},
        {"left, robot well below", 0, -200, 100, 1000, 998},
        {"right, robot well below", 255, 200, 100, 40, 38},
        {"right, robot well above", 255, 200, -100, 1020, 1022},
        {"left, a step from 992", 0, -200, 100, 993, 992},
        {"right, a step from 32", 255, 200, 100, 33, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_boss_stage(2);
        put_robot(centre_x() - 100, 520);
        Enemy& boss = boss_hovering();
        boss.facing = c.facing;
        player.player_x += boss.x + c.dx - player_target_x();
        player.player_y += boss.y + c.dy - player_target_y();
        boss.angle = c.from;
        run_record(boss, true);
        EXPECT_EQ(boss.angle, c.to);
    }
}

TEST_F(AreaFiveBoss, KeepsFortyEightPixelsToTheSideOfTheCentreAwayFromTheRobot)
{
    struct Case {
        double robot_dx;
        short facing;
        double dx;   // from the map's centre
    };
    const Case cases[] = {{-100, 0, 48}, {100, 255, -48}};
    for (const Case& c : cases) {
        start_boss_stage(2);
        put_robot(centre_x() + c.robot_dx, 500);
        Enemy& boss = bring_boss();
        run_record(boss, true);
        EXPECT_EQ(boss.facing, c.facing);
        EXPECT_EQ(boss.x, centre_x() + c.dx);
        EXPECT_EQ(boss.anchor_x, boss.x);
    }
}

TEST_F(AreaFiveBoss, WaitsThirtyTwoFramesThenClimbsTowardTheRobot)
{
    start_boss_stage(2);
    put_robot(centre_x() - 100, 420);
    Enemy& boss = bring_boss();
    run_frames(boss, 32, true);
    double x = boss.x, y = boss.y;
    EXPECT_EQ(boss.phase, -1);
    run_record(boss, true);   // the counter reached 32
    EXPECT_EQ(boss.phase, 0);
    EXPECT_EQ(boss.x, x);
    EXPECT_EQ(boss.y, y);
    // far below its height (robot y + 39) it climbs, gaining 0.8 a frame up to 2.4
    const double vy[] = {-0.8, -1.6, -2.4, -2.4, -2.4};
    for (double v : vy) {
        run_record(boss, true);
        EXPECT_DOUBLE_EQ(boss.vy, v);
    }
    EXPECT_LT(boss.y, y - 9);
}

// Hovering, it keeps 48 px on the far side of the map's centre (right of it
// facing left). Its x speed goes by 0.8 a frame toward 1.2 on the goal's
// side; within 16 px toward d x 1.2 / 16 (at least 0.1), and toward 0 once
// it is under 1 px away.
TEST_F(AreaFiveBoss, HoveringItEasesTowardItsPlaceBesideTheCentre)
{
    struct Case {
        double dx;   // from its place
        double vx_before, vx_after;
    };
    const Case cases[] = {{0, 0, 0},         {-0.5, 0, 0},       {0.5, 0, 0},       {-1, 0, 0.1},
                          {8, 0, -0.6},      {-10, 0, 0.75},     {-16, 0, 0.8},     {20, 0, -0.8},
                          {-15, 1.0, 1.125}, {-16.5, 1.0, 1.2},  {12, -1.0, -0.9}};
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    ASSERT_EQ(boss.facing, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        boss.x = centre_x() + 48 + c.dx;
        boss.vx = c.vx_before;
        boss.counter = 0;
        run_record(boss, true);
        ASSERT_EQ(boss.phase, 0);
        EXPECT_DOUBLE_EQ(boss.vx, c.vx_after);
    }
}

// Hovering, it turns to face the robot 32 a frame, showing its turning
// picture (frame 1) only while it is between the two sides.
TEST_F(AreaFiveBoss, ShowsItsTurningPictureWhileItTurnsToTheRobot)
{
    start_boss_stage(2);
    put_robot(centre_x() - 100, 500);
    Enemy& boss = boss_hovering();
    ASSERT_EQ(boss.facing, 0);
    put_robot(centre_x() + 100, 500);
    int turning = 0;
    for (int k = 0; k < 12 && boss.phase == 0; ++k) {
        run_record(boss, true);
        bool between = boss.facing != 0 && boss.facing != 255;
        turning += between;
        EXPECT_EQ(boss.frame, between ? 1 : 0) << k;
    }
    EXPECT_EQ(boss.facing, 255);
    EXPECT_EQ(turning, 7);  // 32, 64, ... 224, then 255
}

// Its thruster flame (list 2 entry 3, part kind 31) sent to state 3 is
// freed at once.
TEST_F(AreaFiveBoss, ItsThrusterFlameInStateThreeIsFreed)
{
    start_boss_stage(2);
    put_robot(centre_x() - 100, 500);
    Enemy& boss = boss_hovering();
    EnemyPart* flame = part_at(boss, 2, 3);
    ASSERT_NE(flame, nullptr);
    ASSERT_EQ(flame->kind, 31);
    ASSERT_EQ(flame->state, 2);
    flame->state = 3;
    run_record(boss, true);
    EXPECT_EQ(flame->state, 0);
}

TEST_F(AreaFiveBoss, StandingFarAwayStartsARunToTheRobotsEndOfTheMapAndBack)
{
    struct Case {
        double robot_dx;
        int column;   // the run's target column, relative to the map's width when negative
    };
    // two columns in from either end of stage 20's 64-column arena: the boss
    // keeps 48 px beyond the centre on the far side, 528 px away (over 448)
    const Case cases[] = {{-480, 7}, {480, -7}};
    for (const Case& c : cases) {
        start_boss_stage(2);
        ASSERT_EQ(map_width, 64);
        put_robot(centre_x() + c.robot_dx, 520);
        Enemy& boss = boss_hovering();
        int column = c.column > 0 ? c.column : map_width + c.column;
        std::vector<short> phases{boss.phase};
        int flashes = 0;
        bool blade_raised_at_start = false;
        double x_at_goal = 0, heading_at_goal = -1;
        for (int k = 0; k < 3000 && !(phases.size() > 1 && boss.phase == 0); ++k) {
            int before = effects_of_kind(38);
            const short phase_before = boss.phase;
            const double angle_before = boss.angle;
            run_record(boss, true);
            flashes += effects_of_kind(38) - before;
            if (phase_before >= 100 && phase_before < 103 && boss.phase < 103) {
                // on the way out it leans into the run by 4 a frame (to 960
                // facing left, 64 facing right) only while it moves
                double lean = boss.facing <= 127 ? 960 : 64;
                double want = boss.work_d4 > 0 ? turn_toward_angle(lean, angle_before, 4) : angle_before;
                EXPECT_EQ(boss.angle, static_cast<short>(want)) << "phase " << phase_before << " frame " << k;
            }
            if (phase_before == 103) {
                // on the way back it leans back by 2 a frame, to 32 facing left or
                // 992 facing right, whether or not it moves
                double lean = boss.facing <= 127 ? 32 : 992;
                EXPECT_EQ(boss.angle, static_cast<short>(turn_toward_angle(lean, angle_before, 2)))
                    << "back, frame " << k;
            }
            if (boss.phase == 101) blade_raised_at_start = blade(boss).phase == 1;
            if (boss.phase == 103 && phases.back() != 103) {
                x_at_goal = boss.x;
                heading_at_goal = boss.heading;
            }
            if (boss.phase != phases.back()) phases.push_back(boss.phase);
        }
        short turn = c.robot_dx < 0 ? 2 : 3;
        EXPECT_EQ(phases, (std::vector<short>{0, 1, turn, 100, 101, 102, 103, 0}));
        EXPECT_EQ(boss_script_state, column);
        EXPECT_EQ(x_at_goal, column * 16.0);
        // it runs back without turning round: the heading turned by half a circle
        EXPECT_EQ(heading_at_goal, c.robot_dx < 0 ? 0 : 512);
        EXPECT_EQ(boss.x, centre_x());
        EXPECT_EQ(flashes, 3);
        EXPECT_TRUE(blade_raised_at_start);
        EXPECT_EQ(boss.facing, c.robot_dx < 0 ? 0 : 255);
    }
}

// The run's speed, frame by frame once its wait is over: toward the top
// speed by 0.2, the top speed falling to |x - goal| x top / 96 (at least
// 0.4) within 96 px of the goal, taken from x before the frame's move.
TEST_F(AreaFiveBoss, TheRunSlowsWithinNinetySixPixelsOfEachGoal)
{
    struct Leg {
        short phase;
        double top;
        int wait;   // frames before the speed starts to change
    };
    const Leg legs[] = {{102, 6.4, 96}, {103, 3.2, 32}};
    start_boss_stage(2);
    put_robot(centre_x() - 480, 520);
    Enemy& boss = boss_hovering();
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.phase);
        for (int k = 0; k < 3000 && boss.phase != leg.phase; ++k) run_record(boss, true);
        ASSERT_EQ(boss.phase, leg.phase);
        double goal = leg.phase == 102 ? 7 * 16.0 : centre_x();
        int near_frames = 0;
        while (boss.phase == leg.phase) {
            double x = boss.x, speed = boss.work_d4;
            run_record(boss, true);
            if (boss.phase != leg.phase || boss.counter <= leg.wait + 1) continue;
            double d = std::fabs(x - goal);
            double top = d < 96 ? std::max(0.4, d * leg.top / 96) : leg.top;
            double want = speed < top ? std::min(speed + 0.2, top) : std::max(speed - 0.2, top);
            EXPECT_NEAR(boss.work_d4, want, 1e-9) << "at " << d << " px from the goal";
            near_frames += d < 96;
        }
        EXPECT_GE(near_frames, 10);
    }
}

// The first five attacks of the clock, with the robot alive in front of
// the blade but out of its reach: the cannon after one wait of hovering,
// then the run, the pods, the funnel launch and the cannon again.
TEST_F(AreaFiveBoss, BladeClockStartsCannonRunPodsFunnelsInTurn)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    const int wait = scaled_interval(96, 2);
    // held at 0 while the robot was down; it reaches the wait after as many frames
    run_frames(boss, wait);
    EXPECT_EQ(cannon(boss).phase, 0);
    run_record(boss, false);
    EXPECT_EQ(cannon(boss).phase, 1);
    EXPECT_EQ(blade(boss).counter, 2);

    // the cannon is busy 192 frames; the clock restarts when it is done
    run_frames(boss, 191);
    EXPECT_EQ(cannon(boss).phase, 2);
    run_record(boss, false);
    EXPECT_EQ(cannon(boss).phase, 0);
    run_frames(boss, wait - 2);
    EXPECT_EQ(boss.phase, 0);
    run_record(boss, false);
    EXPECT_EQ(boss.phase, 1);
    EXPECT_EQ(blade(boss).counter, 3);

    std::vector<int> order;
    order.push_back(3);
    for (int k = 0; k < 6000 && order.size() < 4; ++k) {
        run_record(boss, false);
        int c = blade(boss).counter;
        if (order.empty() || order.back() != c) order.push_back(c);
    }
    EXPECT_EQ(order, (std::vector<int>{3, 0, 1, 2}));
}

TEST_F(AreaFiveBoss, ClockWaitsWhileTheRobotIsDown)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    int held = blade(boss).countdown;
    run_frames(boss, 400, true);
    EXPECT_EQ(blade(boss).countdown, held);
    EXPECT_EQ(cannon(boss).phase, 0);
    EXPECT_EQ(boss.phase, 0);
}

TEST_F(AreaFiveBoss, CannonOpensWarnsAndFiresItsBeam)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& c = cannon(boss);
    c.phase = 1;   // as the blade's choice sets it
    // 33 frames of opening and aiming, the picture opening to 7
    run_frames(boss, 33);
    EXPECT_EQ(c.frame, 7);
    EXPECT_EQ(c.phase, 240);
    EXPECT_EQ(c.work_i[1], 0) << "the aim count back to 0: the warning line's muzzle glows";
    EXPECT_EQ(c.collision_class, 2);
    EXPECT_EQ(live_bullets(9), 0);
    run_record(boss, false);
    EXPECT_EQ(c.work_i[1], 0);
    ASSERT_EQ(live_bullets(9, -1), 1);
    const EnemyBullet* warning = nullptr;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 9) warning = &b;
    EXPECT_EQ(warning->param, -24);
    EXPECT_EQ(warning->source, &c);
    EXPECT_EQ(warning->beam_offset[0], 156.0);
    EXPECT_EQ(warning->beam_offset[1], 12.0);   // the cannon faces 0
    EXPECT_EQ(c.phase, 239);
    // the beam 100 frames after the warning line
    run_frames(boss, 99);
    EXPECT_EQ(live_bullets(9, +1), 0);
    run_record(boss, false);
    EXPECT_EQ(live_bullets(9, +1), 1);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != 9 || b.param <= 0) continue;
        EXPECT_EQ(b.param, 80) << "the beam's width";
        EXPECT_EQ(b.source, &c);
        EXPECT_EQ(b.beam_offset[0], 156.0);
        EXPECT_EQ(b.beam_offset[1], 12.0);
    }
    EXPECT_EQ(c.phase, 59);
    EXPECT_EQ(c.work_i[1], 1);
    EXPECT_EQ(c.recoil, 16 - 0.5);   // the part update eases it once
    run_frames(boss, 58);
    EXPECT_EQ(c.phase, 0);
    EXPECT_EQ(c.collision_class, 2);   // set before the phase ran out
    run_record(boss, false);
    EXPECT_EQ(c.collision_class, 3);
}

TEST_F(AreaFiveBoss, PodsFireElevenVolleysOfThreeSlowingDown)
{
    struct Case {
        short level;
        int frames;   // until the lower pod's last volley: its first volley phase + 10 periods - 1
    };
    // the period is (8 - difficulty) x 2; the first volley comes on the first
    // multiple past phase 32 (the pods open by phase 21)
    const Case cases[] = {{0, 48 + 160 - 1}, {2, 36 + 120 - 1}, {4, 40 + 80 - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        start_boss_stage(c.level);
        put_robot(centre_x() - 250, 520);
        Enemy& boss = boss_hovering();
        lower_pod(boss).phase = 1;
        run_frames(boss, c.frames - 1, true);
        EXPECT_NE(lower_pod(boss).phase, 0);
        run_record(boss, true);
        EXPECT_EQ(lower_pod(boss).phase, 0);
        EXPECT_EQ(lower_pod(boss).counter, 0);
        run_record(boss, true);   // the other two pods started a frame later
        std::map<double, int> speeds;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == 0) ++speeds[b.spawn_speed];
        ASSERT_EQ(speeds.size(), 11u);
        for (int v = 0; v <= 10; ++v) EXPECT_EQ(speeds[4.8 - 0.4 * v], 9) << v;
    }
}

TEST_F(AreaFiveBoss, BoosterLaunchesSixFunnelBitsSixFramesApart)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    booster(boss).phase = 1;
    std::vector<short> flags;
    for (int k = 1; k <= 36; ++k) {
        run_record(boss, true);
        std::vector<Enemy*> bits;
        for (Enemy& e : enemy_table)
            if (e.state != 0 && e.kind == 33) bits.push_back(&e);
        ASSERT_EQ(static_cast<int>(bits.size()), std::min(6, (k + 1) / 6)) << k;
        if ((k + 1) % 6 == 0 && k < 36) {
            Enemy* newest = bits.back();
            flags.push_back(newest->frame);
            EXPECT_EQ(newest->angle, 896);   // up and away from the robot on the left
            EXPECT_EQ(newest->x, boss.x + 15);
            EXPECT_EQ(newest->y, boss.y - 38);
        }
    }
    EXPECT_EQ(flags, (std::vector<short>{8, 0, 8, 0, 8, 0}));
    EXPECT_EQ(booster(boss).phase, 0);
    EXPECT_EQ(booster(boss).interval, 0);
}

TEST_F(AreaFiveBoss, RobotWithinReachDrawsASwingThenSixtyFourFramesOfRest)
{
    start_boss_stage(2);
    put_robot(centre_x() - 20, 520);
    Enemy& boss = boss_hovering();
    run_frames(boss, 200, true);   // settles at the robot's height
    EnemyPart& b = blade(boss);
    ASSERT_LE(std::fabs(b.y - 520), 50);
    ASSERT_LE(std::fabs(b.x - (centre_x() - 20)), 100);
    run_record(boss, false);
    EXPECT_EQ(b.phase, 1);
    // the raise from the rest angle 384 to 768 at 16 a frame, this frame included
    run_frames(boss, 22);
    EXPECT_EQ(b.phase, 1);
    run_record(boss, false);
    EXPECT_EQ(b.phase, 2);
    EXPECT_EQ(b.base_angle, 768);
    EXPECT_EQ(b.work_i[0], 64);
    // wind-up 2, 5 ... 20, then 21
    run_frames(boss, 7);
    EXPECT_EQ(b.phase, 21);
    // the swing: frame 5 at phase 24, harmful from frame 6, open at 36
    run_frames(boss, 3);
    EXPECT_EQ(b.frame, 5);
    EXPECT_EQ(b.collision_class, 0);
    run_frames(boss, 3);
    EXPECT_EQ(b.frame, 6);
    EXPECT_EQ(b.collision_class, 1);
    EXPECT_EQ(b.hit_radius[1], 32);
    run_frames(boss, 13);
    EXPECT_EQ(b.phase, 40);
    EXPECT_EQ(b.frame, 9);
    EXPECT_EQ(b.base_angle, 384);
    run_record(boss, false);
    EXPECT_EQ(b.phase, 1000);
    EXPECT_EQ(b.collision_class, 0);
    EXPECT_EQ(b.hit_radius[1], 0);
    // folds back to frame 4 by phase 1014
    run_frames(boss, 14);
    EXPECT_EQ(b.phase, 0);
    EXPECT_EQ(b.frame, 4);
    run_frames(boss, 64);
    EXPECT_EQ(b.phase, 0);
    run_record(boss, false);
    EXPECT_EQ(b.phase, 1);
}

TEST_F(AreaFiveBoss, BrokenCannonHangsAndTurnsItsAttackIntoARun)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    int score = run.score;
    damage_enemy_part(cannon(boss), 12000);
    EXPECT_EQ(run.score, score + 4360 * 3);
    run_record(boss, false);
    EXPECT_EQ(cannon(boss).state, 4);
    EXPECT_EQ(cannon(boss).frame, 8);
    EXPECT_EQ(cannon(boss).collision_class, 0);
    run_record(boss, false);
    EXPECT_EQ(cannon(boss).base_angle, 384);   // hanging down on the body facing 0
    const int wait = scaled_interval(96, 2);
    run_frames(boss, wait - 2);
    EXPECT_EQ(boss.phase, 0);
    run_record(boss, false);
    EXPECT_EQ(blade(boss).counter, 3);
    EXPECT_EQ(boss.phase, 1);
    EXPECT_EQ(cannon(boss).phase, 0);
}

// Falling from high up, the wreck shows its wreck picture (5) on every
// frame of the fall, from the one after the blast that began it (which
// showed 0).
TEST_F(AreaFiveBoss, AFallingWreckShowsItsWreckPicture)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    boss.y = map_height * 16.0;   // 192 px above where a wreck counts as landed
    damage_enemy(boss, 14400);
    run_record(boss, false);
    ASSERT_EQ(boss.state, 4);
    EXPECT_EQ(boss.frame, 0);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        run_record(boss, false);
        ASSERT_EQ(boss.state, 4) << "still falling";
        EXPECT_EQ(boss.frame, 5);
    }
}

TEST_F(AreaFiveBoss, DestroyedBodyFallsAsAWreckAndClearsTheStage)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    int score = run.score;
    damage_enemy(boss, 14400);
    EXPECT_EQ(boss.state, enemy_dying);
    EXPECT_EQ(run.score, score + 4800 * 3);
    run_record(boss, false);
    EXPECT_EQ(boss.state, 4);
    EXPECT_EQ(stage_clear_state, 1);
    EXPECT_EQ(screen_flash, 271);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(cannon(boss).state, 3);   // the body's death reaches its parts after its member
    run_record(boss, false);
    EXPECT_EQ(cannon(boss).state, 4);   // broken off with the body
    EXPECT_EQ(blade(boss).state, 0);
    int frames = 0;
    while (boss.state == 4 && frames < 2000) {
        run_record(boss, false);
        ++frames;
        if (boss.state == 4) {
            EXPECT_EQ(boss.frame, 5);
        }
    }
    EXPECT_EQ(boss.state, 6);
    EXPECT_GE(boss.y + 0.0, std::min(map_height * 16.0 + 192, 224 - scroll_y + 192) - 16);
    run_record(boss, false);
    EXPECT_EQ(boss.state, enemy_free);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(boss.counted_boss, 0);
    EXPECT_EQ(stage_clear_state, 2);
}


// With the cannon broken off the turning picture is frame 3, not 1.
TEST_F(AreaFiveBoss, WithItsCannonBrokenOffItShowsPictureThreeWhileTurning)
{
    start_boss_stage(2);
    put_robot(centre_x() - 100, 500);
    Enemy& boss = boss_hovering();
    ASSERT_EQ(boss.facing, 0);
    damage_enemy_part(cannon(boss), 12000);
    run_record(boss, true);
    run_record(boss, true);
    ASSERT_EQ(cannon(boss).state, 4);
    put_robot(centre_x() + 100, 500);
    int turning = 0;
    for (int k = 0; k < 12 && boss.phase == 0; ++k) {
        run_record(boss, true);
        bool between = boss.facing != 0 && boss.facing != 255;
        turning += between;
        EXPECT_EQ(boss.frame, between ? 3 : 0) << k;
    }
    EXPECT_EQ(boss.facing, 255);
    EXPECT_EQ(turning, 7);
}


// Stopped for a run (step 1, no velocity, no sway left) it heads for the
// robot's end of the map: left (step 2, heading 512) only with the robot's
// aim point strictly left of it; level with it, it runs right (3, 0).
TEST_F(AreaFiveBoss, StoppedForARunItHeadsLeftOnlyWithTheRobotStrictlyLeft)
{
    struct Case {
        double robot_dx;   // from the boss
        short phase;
        short heading;
    };
    const Case cases[] = {{-1, 2, 512}, {-0.5, 2, 512}, {0, 3, 0}, {1, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.robot_dx);
        start_boss_stage(2);
        put_robot(centre_x() - 100, 520);
        Enemy& boss = boss_hovering();
        boss.phase = 1;
        boss.vx = boss.vy = 0;
        boss.work_d0 = 0;   // no sway
        boss.counter = 5;
        put_robot(boss.x + c.robot_dx, 520);
        // the aim point sits a little off the robot's x: put it where it is wanted
        put_robot(2 * (boss.x + c.robot_dx) - player_target_x(), 520);
        ASSERT_EQ(player_target_x(), boss.x + c.robot_dx);
        run_record(boss, true);
        EXPECT_EQ(boss.phase, c.phase);
        EXPECT_EQ(boss.heading, c.heading);
        EXPECT_EQ(boss.counter, 1) << "0, and the frame's tick";
        EXPECT_EQ(boss.work_d4, 0);
    }
}

// Hovering it turns toward the robot (32 a facing step) only while none of
// its parts is busy; a busy part (here the mount, whose phase nothing else
// reads) holds its facing where it is, neither toward the robot nor along
// its own motion.
TEST_F(AreaFiveBoss, ABusyPartHoldsItsFacing)
{
    struct Case {
        const char* name;
        bool busy;
        double vx;
        double robot_dx;   // from the centre
        short facing;
    };
    const Case cases[] = {
        {"idle, robot to the right", false, 0, 250, 32},
        {"busy, robot to the right", true, 0, 250, 0},
        {"busy, moving right", true, 1, -250, 0},
        {"idle, moving right, robot to the left", false, 1, -250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_boss_stage(2);
        put_robot(centre_x() - 250, 520);
        Enemy& boss = boss_hovering();
        ASSERT_EQ(boss.facing, 0);
        part_at(boss, 2, 8)->phase = c.busy ? 1 : 0;
        boss.vx = c.vx;
        put_robot(centre_x() + c.robot_dx, 520);
        run_record(boss, true);
        EXPECT_EQ(boss.facing, c.facing);
    }
}

// Hovering, it keeps 39 px below the robot's aim point. Its y speed goes by
// 0.8 a frame toward 2.4 on the goal's side; within 32 px toward d x 2.4 /
// 32 (at least 0.1), and toward 0 once under 1.2 px away. A busy part takes
// a quarter off that; a busy cannon holds it at 0. Its sway grows by 0.3 a
// frame toward 0.6, or toward 0.2 while the cannon is busy.
TEST_F(AreaFiveBoss, HoveringItKeepsThirtyNinePixelsBelowTheRobot)
{
    struct Case {
        const char* name;
        double dy;   // from its height
        int busy;    // 0 none, 1 the mount, 2 the cannon
        double vy_before, vy_after;
        double sway_before, sway_after;
    };
    const Case cases[] = {
        {"on its height", 0, 0, 0, 0, 0, 0.3},
        {"1.1 below", 1.1, 0, 0, 0, 0, 0.3},
        {"1.2 below", 1.2, 0, 0, -0.1, 0, 0.3},
        {"1.2 above", -1.2, 0, 0, 0.1, 0.5, 0.6},
        {"20 below", 20, 0, -1.0, -1.5, 0, 0.3},
        {"20 below, from rest", 20, 0, 0, -0.8, 0, 0.3},
        {"31 below", 31, 0, -2.0, -2.325, 0, 0.3},
        {"32 below", 32, 0, -2.0, -2.4, 0, 0.3},
        {"20 below, a part busy", 20, 1, -1.0, -1.125, 0, 0.3},
        {"20 below, the cannon busy", 20, 2, -0.5, 0, 0, 0.2},
        {"the cannon busy, swaying wide", 20, 2, -0.5, 0, 0.5, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_boss_stage(2);
        put_robot(centre_x() - 250, 520);
        Enemy& boss = boss_hovering();
        part_at(boss, 2, 8)->phase = c.busy == 1 ? 1 : 0;
        cannon(boss).phase = c.busy == 2 ? 1 : 0;
        boss.y = player_target_y() + 39 + c.dy;
        boss.vy = c.vy_before;
        boss.work_d0 = c.sway_before;
        boss.counter = 0;
        run_record(boss, true);
        ASSERT_EQ(boss.phase, 0);
        EXPECT_NEAR(boss.vy, c.vy_after, 1e-12);
        EXPECT_NEAR(boss.work_d0, c.sway_after, 1e-12);
    }
}

// Turning for its run (step 2 toward facing 0, step 3 toward 255) it steps
// its facing by 32 a frame and shows the turning picture (1) only between
// the two sides; facing its way it shows 0, sets the run's goal column (7
// from the map's left or right end) and starts the run (step 100).
TEST_F(AreaFiveBoss, TurningForItsRunShowsItsTurningPictureOnlyBetweenTheSides)
{
    struct Case {
        short phase, facing_before, facing_after, frame, phase_after;
    };
    const Case cases[] = {{2, 32, 0, 0, 100}, {3, 224, 255, 0, 100}, {2, 255, 223, 1, 2}, {3, 0, 32, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.phase << " from facing " << c.facing_before);
        start_boss_stage(2);
        put_robot(centre_x() - 250, 520);
        Enemy& boss = boss_hovering();
        boss_script_state = -1;
        boss.phase = c.phase;
        boss.facing = c.facing_before;
        boss.counter = 5;
        run_record(boss, true);
        EXPECT_EQ(boss.facing, c.facing_after);
        EXPECT_EQ(boss.frame, c.frame);
        EXPECT_EQ(boss.phase, c.phase_after);
        if (c.phase_after == 100) {
            EXPECT_EQ(boss_script_state, c.phase == 2 ? 7 : map_width - 7);
            EXPECT_EQ(boss.counter, 1) << "0, then the driver's count";
        }
    }
}

}  // namespace
