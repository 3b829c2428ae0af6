// The area-6 mid-boss frame by frame: the ring's spin and the body's
// flight speed per mode, the edges that end its legs, trips and charges,
// the charge's aim, one beat of each ring weapon and the centre weapons'
// volleys, and a free orbiting escort's drift.
//
// The spin moves toward 16 (random guns), 4 (triple guns) or 4 unscaled by
// the balance (escort launchers) by 0.2 a frame, toward 24 by 1.6 while it
// charges with no weapon attacking, signed by the spin sign; the speed
// moves toward its mode's target by a sixteenth of the mode's base, a
// quarter of it while the ring attacks, 0 while the launchers or the
// centre weapon attack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy_bullet.h"
#include "core/stage/balance_scaling.h"
#include "midboss_world.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/common/blast_watch.h"
#include "support/runtime_rand.h"
#include "core/stage/camera.h"

namespace {

using namespace area6_midboss;

enum Attacking { none, ring, centre };

struct SpinCase {
    const char* name;
    int skipped_draws;   // 6: random guns, 2: triple guns, 0: escort launchers
    int mode;            // 1 wander, 3 charge
    Attacking attacking;
    int sign;
    double spin_before, speed_before;
    double spin_target, spin_rate;
    double speed_target, speed_step;
};

// wander: speed toward 2.4 by 2.4 / 16; charge: toward 4.8 by 4.8 / 16
const SpinCase spin_cases[] = {
    {"random guns wandering", 6, 1, none, 1, 10, 1.0, 16, 0.2, 2.4, 0.15},
    {"random guns near their top", 6, 1, none, 1, 15.9, 1.0, 16, 0.2, 2.4, 0.15},
    {"triple guns wandering", 2, 1, none, 1, 10, 1.0, 4, 0.2, 2.4, 0.15},
    {"spin sign reversed", 2, 1, none, -1, 0, 1.0, -4, 0.2, 2.4, 0.15},
    {"charging", 6, 3, none, 1, 10, 1.0, 24, 1.6, 4.8, 0.3},
    {"charging near the top", 6, 3, none, -1, -23, 1.0, -24, 1.6, 4.8, 0.3},
    {"charging, ring attacking", 6, 3, ring, 1, 10, 1.0, 16, 0.2, 4.8 / 4, 0.3},
    {"wandering, ring attacking", 2, 1, ring, 1, 10, 1.0, 4, 0.2, 2.4 / 4, 0.15},
    {"wandering, centre attacking", 6, 1, centre, 1, 10, 1.0, 16, 0.2, 0, 0.15},
    {"launchers attacking", 0, 1, ring, 1, 0, 1.0, -1, 0.2, 0, 0.15},
};

TEST_F(Area6Midboss, TheRingSpinsAndTheBodyFliesTowardTheirModesTargets)
{
    for (const SpinCase& c : spin_cases) {
        SCOPED_TRACE(c.name);
        hold_the_clock();
        Enemy& e = appear(c.skipped_draws);
        EnemyPart* core = part(e, 1, 0);
        ASSERT_NE(core, nullptr);
        e.spawn_value = c.mode;
        e.work_i1 = c.sign;
        e.work_d4 = c.speed_before;
        e.work_d2 = 0;
        e.work_d3 = 1000;   // a long leg, and the robot 160 px away: the mode goes on
        core->work_d[0] = 100;
        core->work_d[1] = c.spin_before;
        if (c.attacking == ring) part(e, 2, 5)->phase = 1;
        if (c.attacking == centre) part(e, 2, 6)->phase = 1;
        update_enemy(e, 0);
        double target = c.spin_target == -1 ? c.sign * unscale_by_balance(4) : c.spin_target;
        double spin = c.spin_before < target ? std::min(c.spin_before + c.spin_rate, target)
                                             : std::max(c.spin_before - c.spin_rate, target);
        EXPECT_NEAR(core->work_d[1], spin, 1e-12);
        EXPECT_NEAR(core->work_d[0], 100 + spin, 1e-12);
        EXPECT_EQ(e.angle, static_cast<short>(100 + spin));
        double speed = c.speed_before < c.speed_target ? std::min(c.speed_before + c.speed_step, c.speed_target)
                                                       : std::max(c.speed_before - c.speed_step, c.speed_target);
        EXPECT_NEAR(e.work_d4, speed, 1e-12);
        EXPECT_EQ(e.spawn_value, c.mode);
        remove_enemy(e);
    }
}


struct ModeCase {
    const char* name;
    int skipped_draws;
    int mode;              // 1 wander, 2 aim a charge, 3 charge, 4 stop
    bool ring_attacking;
    int trips;
    double travelled, leg, speed;
    double robot_dx;       // the body's x from the robot's aim point, level with it
    int mode_after, trips_after;
};

// A leg ends once the distance flown (before this frame's speed step)
// reaches its length; the third trip turns to aiming a charge, except
// while the escort launchers are out; a charge ends at its length or
// within 96 px of the robot; a stop waits for the speed to reach 0.
const ModeCase mode_cases[] = {
    {"leg not yet flown", 6, 1, false, 1, 98.9, 100, 1.0, 160, 1, 1},
    {"leg flown: next point", 6, 1, false, 1, 99, 100, 1.0, 160, 0, 2},
    {"third trip: aim a charge", 6, 1, false, 2, 99, 100, 1.0, 160, 2, 0},
    {"third trip with the launchers out", 0, 1, true, 2, 99, 100, 1.0, 160, 0, 0},
    {"charge on", 6, 3, false, 0, 0, 100, 1.0, 160, 3, 0},
    {"charge flown", 6, 3, false, 0, 99, 100, 1.0, 160, 4, 0},
    {"charge 96 px from the robot", 6, 3, false, 0, 0, 100, 1.0, 96, 3, 0},
    {"charge within 96 px of the robot", 6, 3, false, 0, 0, 100, 1.0, 95.5, 4, 0},
    {"stop still moving", 6, 4, false, 0, 0, 0, 0.1, 160, 4, 0},
    {"stopped", 6, 4, false, 0, 0, 0, 0, 160, 0, 0},
};

TEST_F(Area6Midboss, ItsLegsTripsAndChargesEndOnTheirEdges)
{
    for (const ModeCase& c : mode_cases) {
        SCOPED_TRACE(c.name);
        hold_the_clock();
        Enemy& e = appear(c.skipped_draws);
        if (c.ring_attacking) part(e, 2, 5)->phase = 1;
        e.x = player_target_x() + c.robot_dx;
        e.y = player_target_y();
        e.spawn_value = c.mode;
        e.work_i0 = c.trips;
        e.work_d2 = c.travelled;
        e.work_d3 = c.leg;
        e.work_d4 = c.speed;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, c.mode_after);
        EXPECT_EQ(e.work_i0, c.trips_after);
        remove_enemy(e);
    }
}

// Aiming a charge, once still and with no weapon attacking: the goal is the
// robot's aim point, the leg its distance less (rand() % 2 + 4) tiles; a
// leg below 0 is flown backward (heading turned by 512).
TEST_F(Area6Midboss, ItAimsItsChargeShortOfTheRobot)
{
    struct Case {
        double robot_dx;
        int tiles;   // the draw's outcome
    };
    // a leg of exactly 0 keeps its heading
    const Case cases[] = {{160, 4}, {160, 5}, {40, 4}, {72, 5}, {64, 4}, {80, 5}, {65, 4}, {79, 5}};
    player.hit_offset_y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.robot_dx << " less " << c.tiles << " tiles");
        unsigned int seed = 1;
        for (;; ++seed) {
            sys_srand(seed);
            if (sys_rand() % 2 + 4 == c.tiles) break;
        }
        hold_the_clock();
        Enemy& e = appear(6);
        double tx = player_target_x(), ty = player_target_y();
        e.x = tx + c.robot_dx;
        e.y = ty;
        e.spawn_value = 2;
        e.work_d4 = 0;
        e.work_d2 = 77;   // left from the last leg
        sys_srand(seed);
        double bx = e.x, by = e.y;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, 3);
        EXPECT_EQ(e.work_d2, 0) << "a fresh leg";
        EXPECT_EQ(e.target_x, tx);
        EXPECT_EQ(e.target_y, ty);
        double leg = c.robot_dx - c.tiles * 16;
        EXPECT_DOUBLE_EQ(e.work_d3, leg < 0 ? -leg : leg);
        short toward = angle_to_point(bx, by, tx, ty);
        EXPECT_EQ(e.heading, leg < 0 ? reduce_angle_double(toward + 512) : toward);
        remove_enemy(e);
    }
}


// One beat of a ring part, its picture open and its step on the beat (past
// 32): a triple gun fires three kind-1 bullets from 20 px out along its
// angle, 24 either side and straight, at 2.0 + 0.5 s, 2.0 and 2.0 - 0.5 s
// (s the body's spin sign), recoil 9; a random gun one kind-6 bullet from
// 22 px out, its angle drawn first (a + rand() % 97 - 48), then its speed
// (rand() % 10000 x 2.4 / 10000 + 1.2), recoil 6; an escort launcher one
// escort from 28 px out, recoil 12. The part update then eases the recoil
// by 0.5. The guns' bullets, parameter 0, take the upper half of the table
// first and their speeds are scaled by speed class 0.
TEST_F(Area6Midboss, ARingPartsBeatFiresItsWeaponsShots)
{
    hold_the_clock();
    {
        SCOPED_TRACE("triple gun");
        Enemy& e = appear(2);
        EnemyPart& p = *part(e, 2, 0);
        ASSERT_EQ(p.frame >= 8, true);
        for (int sign : {1, -1}) {
            e.work_i1 = sign;
            p.frame = 15;
            p.phase = 47;
            p.counter = 0;
            update_enemy_part(p, 0);
            ASSERT_EQ(p.counter, 1);
            double a = p.base_angle;
            int at = truncated_angle(a);
            const double speeds[3] = {2.0 + 0.5 * sign, 2.0, 2.0 - 0.5 * sign};
            int n = 0;
            for (int s = 0; s < enemy_bullet_capacity; ++s) {
                const EnemyBullet& b = enemy_bullet_table[s];
                if (b.state == 0 || b.kind != 1 || seen_bullet[s]) continue;
                seen_bullet[s] = true;
                EXPECT_EQ(b.spawn_speed, speeds[n]) << n;
                EXPECT_DOUBLE_EQ(b.speed, scaled_speed(0, speeds[n])) << "scaled by class 0, " << n;
                EXPECT_GE(s, enemy_bullet_half) << "the upper half first, " << n;
                EXPECT_EQ(b.param, 0) << n;
                EXPECT_EQ(b.view_margin, 64) << n;
                EXPECT_EQ(b.angle, static_cast<short>(reduce_angle_double(a + (n - 1) * 24))) << n;
                EXPECT_DOUBLE_EQ(b.spawn_x, p.x + 20 * cos_table[at]) << n;
                EXPECT_DOUBLE_EQ(b.spawn_y, p.y + 20 * sin_table[at]) << n;
                ++n;
            }
            EXPECT_EQ(n, 3);
            EXPECT_EQ(p.recoil, 9 - 0.5);
        }
        remove_enemy(e);
    }
    {
        SCOPED_TRACE("random gun");
        Enemy& e = appear(6);
        EnemyPart& p = *part(e, 2, 0);
        ASSERT_LT(p.frame, 8);
        p.frame = 7;
        p.phase = 35;
        p.counter = 0;
        sys_srand(7);
        RuntimeRand want{7};
        update_enemy_part(p, 0);
        double a = p.base_angle;
        int at = truncated_angle(a);
        double angle = reduce_angle_double(a + (want.next() % 97 - 48));
        double speed = want.next() % 10000 * 2.4 / 10000 + 1.2;
        int n = 0;
        for (int s = 0; s < enemy_bullet_capacity; ++s) {
            const EnemyBullet& b = enemy_bullet_table[s];
            if (b.state == 0 || b.kind != 6 || seen_bullet[s]) continue;
            seen_bullet[s] = true;
            EXPECT_EQ(b.angle, static_cast<short>(angle));
            EXPECT_DOUBLE_EQ(b.spawn_speed, speed);
            EXPECT_DOUBLE_EQ(b.speed, scaled_speed(0, speed)) << "scaled by class 0";
            EXPECT_GE(s, enemy_bullet_half) << "the upper half first";
            EXPECT_EQ(b.param, 0);
            EXPECT_EQ(b.view_margin, 64);
            EXPECT_DOUBLE_EQ(b.spawn_x, p.x + 22 * cos_table[at]);
            EXPECT_DOUBLE_EQ(b.spawn_y, p.y + 22 * sin_table[at]);
            ++n;
        }
        EXPECT_EQ(n, 1);
        EXPECT_EQ(p.recoil, 6 - 0.5);
        remove_enemy(e);
    }
    {
        SCOPED_TRACE("escort launcher");
        Enemy& e = appear(0);
        EnemyPart& p = *part(e, 2, 3);
        ASSERT_EQ(p.kind, 34);
        p.frame = 7;
        p.phase = 47;
        p.counter = 0;
        int before = enemies_of_kind(33);
        update_enemy_part(p, 0);
        ASSERT_EQ(enemies_of_kind(33), before + 1);
        int at = truncated_angle(p.base_angle);
        const Enemy* orbiter = nullptr;
        for (const Enemy& o : enemy_table)
            if (o.state != enemy_free && o.kind == 33) orbiter = &o;
        ASSERT_NE(orbiter, nullptr);
        EXPECT_DOUBLE_EQ(orbiter->x, p.x + 28 * cos_table[at]);
        EXPECT_DOUBLE_EQ(orbiter->y, p.y + 28 * sin_table[at]);
        EXPECT_EQ(orbiter->parent, &e);
        EXPECT_EQ(p.recoil, 12 - 0.5);
        remove_enemy(e);
    }
}


// The spread gun's volley (difficulty 1: beats every 16 steps past 32):
// for each of the parameters 2, 4, 6, 8 (times its side), three kind-17
// bullets of speed class 2: from (8, -12) turned by its angle at 0.9 and
// 96 to one side, from (8, 12) at 1.2 and 96 to the other, from (15, 0) at
// 0.9 straight. The flyer launcher's volley: four flyers at 128, 384, 640
// and 896 off the angle to the robot, spawn flags 1.
TEST_F(Area6Midboss, TheCentreWeaponsVolleys)
{
    hold_the_clock();
    {
        SCOPED_TRACE("spread gun");
        Enemy& e = appear(2);
        EnemyPart& w = *part(e, 2, 6);
        ASSERT_EQ(w.frame, 8);
        for (int side : {1, -1}) {
            w.work_i[1] = side;
            w.frame = 15;
            w.phase = 47;
            w.counter = 0;
            update_enemy_part(w, 0);
            ASSERT_EQ(w.counter, 1);
            const double a = w.base_angle;
            const int at = truncated_angle(a);
            const double c = cos_table[at], sn = sin_table[at];
            const double shots[3][4] = {{8, -12, 0.9, -96}, {8, 12, 1.2, 96}, {15, 0, 0.9, 0}};
            int n = 0;
            for (int sl = 0; sl < enemy_bullet_capacity; ++sl) {
                const EnemyBullet& b = enemy_bullet_table[sl];
                if (b.state == 0 || b.kind != 17 || seen_bullet[sl]) continue;
                seen_bullet[sl] = true;
                ASSERT_LT(n, 12);
                const double* shot = shots[n % 3];
                SCOPED_TRACE(n);
                EXPECT_EQ(b.param, side * 2 * (n / 3 + 1));
                EXPECT_DOUBLE_EQ(b.spawn_speed, shot[2]);
                EXPECT_DOUBLE_EQ(b.speed, scaled_speed(2, shot[2])) << "scaled by class 2";
                EXPECT_EQ(b.view_margin, 64);
                EXPECT_EQ(b.angle, static_cast<short>(reduce_angle_double(a + shot[3])));
                EXPECT_DOUBLE_EQ(b.spawn_x, w.x + shot[0] * c - shot[1] * sn);
                EXPECT_DOUBLE_EQ(b.spawn_y, w.y + shot[0] * sn + shot[1] * c);
                ++n;
            }
            EXPECT_EQ(n, 12);
        }
        remove_enemy(e);
    }
    {
        SCOPED_TRACE("flyer launcher");
        Enemy& e = appear(0);
        EnemyPart& w = *part(e, 2, 6);
        ASSERT_EQ(w.kind, 32);
        w.frame = 7;
        w.phase = 47;
        w.counter = 0;
        int before = enemies_of_kind(32);
        update_enemy_part(w, 0);
        ASSERT_EQ(enemies_of_kind(32), before + 4);
        short a = angle_to_point(w.x, w.y, player_target_x(), player_target_y());
        std::vector<short> headings;
        for (const Enemy& f : enemy_table)
            if (f.state != enemy_free && f.kind == 32 && &f != &e) {
                EXPECT_EQ(f.x, w.x);
                EXPECT_EQ(f.y, w.y);
                headings.push_back(static_cast<short>(f.heading));
            }
        ASSERT_EQ(headings.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(headings[static_cast<size_t>(i)], reduce_angle(a + 128 + 256 * i)) << i;
        remove_enemy(e);
    }
}


// A free orbiting escort: its velocity is its heading times its speed
// before the frame's step; the speed moves toward the class-1 speed of 1.6
// by that of 0.1; its centre moves by the velocity, its orbit angle by its
// spin, its radius by its radial speed (which brakes by 0.14 beyond 112);
// it flies to the centre plus the radius along the orbit angle. Every third
// frame its picture steps on, from 7 back to 4.
TEST_F(Area6Midboss, AFreeOrbiterDriftsAndSpinsAboutItsCentre)
{
    hold_the_clock();
    Enemy& e = appear(0);   // escort launchers
    Enemy* found = release_free_orbiter(e);
    ASSERT_NE(found, nullptr);
    Enemy& o = *found;
    struct Case {
        double radius, speed;
        int timer;
        short frame, frame_after;
        double radial_after;
    };
    const Case cases[] = {{100, 0, 3, 5, 6, 1.4}, {111, 1.0, 4, 5, 5, 1.4 - 0.14}, {50, 1.58, 6, 7, 4, 1.4}};
    const double top = std::min(16.0, scaled_speed(1, 1.6)), rate = std::min(16.0, scaled_speed(1, 0.1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        o.state = enemy_live;
        o.work_i0 = 1;
        o.target_x = e.x - 100;
        o.target_y = e.y;
        o.work_d4 = c.speed;
        o.heading = 128;
        o.work_d0 = c.radius;
        o.work_d1 = 1.4;
        o.work_d2 = 100;
        o.work_d3 = 5;
        o.state_timer = c.timer;
        o.frame = c.frame;
        update_enemy(o, 0);
        double speed = std::min(c.speed + rate, top);
        EXPECT_NEAR(o.work_d4, speed, 1e-12);
        double cx = e.x - 100 + cos_table[128] * c.speed, cy = e.y + sin_table[128] * c.speed;
        EXPECT_NEAR(o.target_x, cx, 1e-9);
        EXPECT_NEAR(o.target_y, cy, 1e-9);
        EXPECT_NEAR(o.work_d2, 105, 1e-12);
        EXPECT_NEAR(o.work_d0, c.radius + 1.4, 1e-12);
        EXPECT_NEAR(o.work_d1, c.radial_after, 1e-12);
        EXPECT_NEAR(o.x, cx + (c.radius + 1.4) * cos_table[105], 1e-6);
        EXPECT_NEAR(o.y, cy + (c.radius + 1.4) * sin_table[105], 1e-6);
        EXPECT_EQ(o.frame, c.frame_after);
    }
    remove_enemy(e);
}

// A free escort whose next point puts its 8-px box on a solid tile (one
// that cannot break) dies there without moving; a breakable tile does not
// stop it.
TEST_F(Area6Midboss, AFreeOrbiterWhoseNextPointIsSolidDies)
{
    hold_the_clock();
    Enemy& e = appear(0);   // escort launchers
    Enemy* found = release_free_orbiter(e);
    ASSERT_NE(found, nullptr);
    Enemy& o = *found;
    struct Case {
        short durability;
        bool dies;
    };
    for (const Case c : {Case{0, true}, Case{5, false}}) {
        SCOPED_TRACE(c.durability);
        std::memset(tile_collision, 0, sizeof tile_collision);
        o.state = enemy_live;
        o.work_i0 = 1;
        o.target_x = e.x - 100;
        o.target_y = e.y;
        o.work_d4 = 0;
        o.heading = 128;
        o.work_d0 = 60;
        o.work_d1 = 1.4;
        o.work_d2 = 100;
        o.work_d3 = 5;
        // the next point: the centre (still) plus 61.4 along 105
        double px = e.x - 100 + 61.4 * cos_table[105], py = e.y + 61.4 * sin_table[105];
        int column = static_cast<int>(px / 16), row = static_cast<int>(py / 16);
        tile_collision[row][column] = 0x3FF;
        tile_durability[row][column] = c.durability;
        tile_hp[row][column] = 1;
        double x = o.x, y = o.y;
        update_enemy(o, 0);
        if (c.dies) {
            EXPECT_EQ(o.state, enemy_dying);
            EXPECT_EQ(o.x, x);
            EXPECT_EQ(o.y, y);
        } else {
            EXPECT_EQ(o.state, enemy_live);
            EXPECT_NE(o.x, x);
        }
        tile_collision[row][column] = 0;
        tile_durability[row][column] = 0;
    }
    remove_enemy(e);
}

// A free escort is let go (freed without a blast) once its x on the screen
// lies more than its margin of 144 (its rough radius 16 + 128) beyond either
// side of the 448-px view; at 144 it still flies.
TEST_F(Area6Midboss, AFreeOrbiterIsFreedBeyondItsMarginOfTheView)
{
    hold_the_clock();
    Enemy& e = appear(0);   // escort launchers
    Enemy* found = release_free_orbiter(e);
    ASSERT_NE(found, nullptr);
    Enemy& o = *found;
    remove_enemy(e);
    struct Case {
        double screen_x;
        bool kept;
    };
    const Case cases[] = {{-144, true}, {-145, false}, {300, true}, {448 + 144, true}, {448 + 145, false}};
    scroll_x = -400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen_x);
        o.state = enemy_live;
        o.work_i0 = 1;
        o.margin_x = o.margin_y = 144;
        o.work_d4 = 0;
        o.work_d0 = 0;   // no radius: it flies to the centre itself
        o.work_d1 = 0;
        o.work_d3 = 0;
        o.x = o.target_x = c.screen_x - scroll_x;
        o.y = o.target_y = spawn_y;
        BlastWatch watch;
        update_enemy(o, 0);
        EXPECT_DOUBLE_EQ(o.x, c.screen_x - scroll_x);
        EXPECT_EQ(o.state, c.kept ? enemy_live : enemy_free);
        EXPECT_EQ(watch.seen().particles[1], 0) << "let go without a blast";
    }
    scroll_x = 0;
}

// Shot down, the escort goes in a medium blast with its debris in layer 1.
TEST_F(Area6Midboss, AShotDownOrbiterBurstsWithDebrisInLayerOne)
{
    hold_the_clock();
    Enemy& e = appear(0);
    Enemy* found = release_free_orbiter(e);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->state, enemy_live);
    found->state = enemy_dying;
    BlastWatch watch;
    update_enemy(*found, 0);
    EXPECT_EQ(found->state, enemy_free);
    expect_one_blast(watch, 1, medium_std2_debris_blast);
}

// A charge's goal is kept a tile inside the map's sides and top and two
// tiles above its bottom.
TEST_F(Area6Midboss, ItsChargeGoalKeepsInsideTheMap)
{
    const double w = map_width * 16.0, h = map_height * 16.0;
    struct Case {
        double robot_x, robot_y;
        double goal_x, goal_y;
    };
    const Case cases[] = {
        {-50, 100, 16, 100},     {15, 100, 16, 100},        {17, 100, 17, 100},
        {w + 50, 100, w - 16, 100}, {w - 15, 100, w - 16, 100}, {w - 17, 100, w - 17, 100},
        {300, -50, 300, 16},     {300, 15, 300, 16},        {300, 17, 300, 17},
        {300, h + 50, 300, h - 32}, {300, h - 31, 300, h - 32}, {300, h - 33, 300, h - 33},
    };
    player.hit_offset_y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "robot at " << c.robot_x << ", " << c.robot_y);
        hold_the_clock();
        Enemy& e = appear(6);
        player.player_x = c.robot_x;
        player.player_y = c.robot_y;
        e.spawn_value = 2;
        e.work_d4 = 0;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, 3);
        EXPECT_EQ(e.target_x, c.goal_x);
        EXPECT_EQ(e.target_y, c.goal_y);
        remove_enemy(e);
    }
}

}  // namespace
