// What the beams, the barrier, the stand-ins and the fields set in their
// first update. The slot is spoiled with other values after its spawn, so
// every value the table names must come from the kind's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/effects/effect.h"
#include "support/shot_fixture.h"

namespace {

constexpr int any = -12345;

struct Circle {
    short radius;
    double along;
};

struct SpecialStartCase {
    const char* name;
    int kind;
    int robot;
    std::vector<Circle> circles;   // empty: the first radius is 0
    int damage;
    double view_margin;
    double rough_radius;
    int ends_on_hit;    // any: unchecked
    int can_hit;
    int blend_mode;     // any: unchecked
    int blend_value;    // any: unchecked
    int sound;          // -1: none
    int counter;        // after the walk
    int frame;
    int age;            // any: unchecked
    double scale;       // any: unchecked
    double muzzle_scale;  // any: unchecked
    int param_a;        // any: unchecked
    int param_c;        // any: unchecked
    int burn;           // any: unchecked
};

// The values are those after the first walk, which then counts the frame:
// counter 0 + 1, and age + 1 except for the laser (a beam).
// The laser starts with laser_timer 10: level 80, damage trunc(80 x 41 / 255) = 12.
const SpecialStartCase special_start_cases[] = {
    {"laser", 5, 5, {{16, 0}}, 12, -1, 64, any, 1, 1, 255, 22, 1, 4, 0, 0, 100, 0, 0, any},
    {"wide beam", 6, 5, {{40, -176}, {50, -144}, {60, -64}, {70, 0}, {80, 64}, {80, 128}, {80, 192}},
     180, 256, 448, 0, 0, 1, 192, -1, 1, 0, 101, any, any, 0, 1, any},
    {"barrier", 12, 2, {{192, 0}}, 0, -1, 192, 0, 1, 1, 0, 36, 1, 0, 101, 100, any, any, any, 360},
    {"decoy", 18, 6, {}, 0, -1, -1, 0, 0, any, any, 32, 1, 4, any, 0, 100, any, any, any},
    {"clone", 21, 8, {}, 0, -1, 24, 0, 0, any, any, 38, 1, 0, 1, any, any, 1, any, any},
    {"energy field", 34, 0, {{80, 0}}, 32, -1, 96, 0, 1, 1, 0, -1, 1, 0, 101, 100, any, 0, any, any},
    {"arrival field", 35, 0, {{80, 0}}, 10, -1, 96, 0, 1, 1, 0, -1, 1, 0, 101, 100, any, 0, any, any},
};

class SpecialStartTest : public ShotTest, public ::testing::WithParamInterface<SpecialStartCase> {};

TEST_P(SpecialStartTest, StartsWithItsKindsValues)
{
    const SpecialStartCase& c = GetParam();
    put_robot_in_play(c.robot);
    player.laser_timer = 10;
    const short slot = 40;
    spawn_player_shot(slot, c.kind, 0, 0, 0, 300, 60);
    PlayerShotTable& s = player_shots;
    // spoil what the start must set
    for (size_t i = 0; i < std::max<size_t>(1, c.circles.size()); ++i) {
        s.circle_radius[slot][i] = 7;
        s.circle_offset_x[slot][i] = 7;
        s.circle_offset_y[slot][i] = 7;
        s.circle_multiplier[slot][i] = 7;
    }
    s.damage[slot] = 7;
    s.view_margin[slot] = 7;
    s.rough_radius[slot] = 7;
    s.ends_on_hit[slot] = 7;
    s.can_hit[slot] = 7;
    s.blend_mode[slot] = 7;
    s.blend_value[slot] = 7;
    s.frame[slot] = 7;
    s.age[slot] = 7;
    s.scale[slot] = 7;
    s.muzzle_scale[slot] = 7;
    s.param_a[slot] = 7;
    s.param_c[slot] = 7;
    s.burn[slot] = 7;
    s.speed[slot] = 7;
    s.vx[slot] = s.vy[slot] = 7;
    update_player_shots(1);
    update_player_shots(0);
    ASSERT_EQ(s.state[slot], 2);
    for (size_t i = 0; i < c.circles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.circle_radius[slot][i], c.circles[i].radius);
        EXPECT_EQ(s.circle_offset_x[slot][i], c.circles[i].along);
        EXPECT_EQ(s.circle_offset_y[slot][i], 0);
    }
    EXPECT_LE(s.circle_radius[slot][c.circles.size()], 0);
    if (c.kind == 12) {
        EXPECT_EQ(s.circle_multiplier[slot][0], 0.0);
    }
    EXPECT_EQ(s.damage[slot], c.damage);
    EXPECT_EQ(s.view_margin[slot], c.view_margin);
    EXPECT_EQ(s.rough_radius[slot], c.rough_radius);
    if (c.ends_on_hit != any) {
        EXPECT_EQ(s.ends_on_hit[slot], c.ends_on_hit);
    }
    EXPECT_EQ(s.can_hit[slot], c.can_hit);
    if (c.blend_mode != any) {
        EXPECT_EQ(s.blend_mode[slot], c.blend_mode);
    }
    if (c.blend_value != any) {
        EXPECT_EQ(s.blend_value[slot], c.blend_value);
    }
    if (c.sound >= 0) {
        EXPECT_EQ(se_request[c.sound], 1);
    }
    EXPECT_EQ(s.counter[slot], c.counter);
    EXPECT_EQ(s.frame[slot], c.frame);
    if (c.age != any) {
        EXPECT_EQ(s.age[slot], c.age);
    }
    if (c.scale != any) {
        EXPECT_EQ(s.scale[slot], c.scale);
    }
    if (c.muzzle_scale != any) {
        EXPECT_EQ(s.muzzle_scale[slot], c.muzzle_scale);
    }
    if (c.param_a != any) {
        EXPECT_EQ(s.param_a[slot], c.param_a);
    }
    if (c.param_c != any) {
        EXPECT_EQ(s.param_c[slot], c.param_c);
    }
    if (c.burn != any) {
        EXPECT_EQ(s.burn[slot], c.burn);
    }
    if (c.kind != 6 && c.kind != 12) {
        EXPECT_EQ(s.speed[slot], 0);
        EXPECT_EQ(s.vx[slot], 0);
        EXPECT_EQ(s.vy[slot], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialStartTest, ::testing::ValuesIn(special_start_cases));

// The laser's start: a beam of width 24 whose ends start at its spawn point
// with no contact yet.
TEST_F(ShotTest, TheLaserStartsAsABeamWithNoContact)
{
    put_robot_in_play(5);
    player.laser_timer = 10;
    const short slot = 40;
    spawn_player_shot(slot, 5, 0, 0, 0, 300, 60);
    PlayerShotTable& s = player_shots;
    s.beam[slot] = 0;
    s.beam_width[slot] = 0;
    s.beam_length[slot][0] = 7;
    s.beam_length[slot][1] = 7;
    s.end_x[slot][0] = s.end_y[slot][0] = 7;
    update_player_shots(1);
    update_player_shots(0);
    EXPECT_EQ(s.beam[slot], 1);
    EXPECT_EQ(s.beam_width[slot], 24);
    EXPECT_EQ(s.beam_length[slot][0], 0);
    EXPECT_EQ(s.beam_length[slot][1], 9999.9);
    EXPECT_EQ(s.end_x[slot][0], 300);
    EXPECT_EQ(s.end_y[slot][0], 60);
}

// The laser's damage follows its level L = min(255, |timer| x 8):
// trunc(max(2, L x 41 / 255)).
TEST_F(ShotTest, TheLasersDamageFollowsItsLevel)
{
    const int cases[][2] = {{1, 2}, {2, 2}, {3, 3}, {10, 12}, {31, 39}, {32, 41}, {40, 41}, {-10, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        put_robot_in_play(5);
        player.laser_timer = static_cast<short>(c[0]);
        spawn_player_shot(40, 5, 0, 0, 0, 300, 60);
        update_player_shots(1);
        update_player_shots(0);
        EXPECT_EQ(player_shots.damage[40], c[1]);
        clear_player_shot(40);
    }
}

// The clone fires the way the robot faces: param_a 1 and direction 0 when
// the cosine of the facing is above 0, else -1 and 512.
TEST_F(ShotTest, TheCloneTakesTheRobotsSide)
{
    const struct {
        short facing;
        int side;
        double direction;
    } cases[] = {{0, 1, 0}, {200, 1, 0}, {256, -1, 512}, {512, -1, 512}, {900, 1, 0}, {768, -1, 512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        put_robot_in_play(8);
        player.facing_angle = c.facing;
        spawn_player_shot(40, 21, 0, 0, 0, 300, 60);
        player_shots.param_b[40] = 7;
        update_player_shots(1);
        update_player_shots(0);
        EXPECT_EQ(player_shots.param_a[40], c.side);
        EXPECT_EQ(player_shots.param_b[40], c.direction);
        clear_player_shot(40);
        player.decoy_active = 0;
        player.live_omega_count = 0;
    }
}

// The decoy mirrors its picture when the robot faces left.
TEST_F(ShotTest, TheDecoyMirrorsItsPictureWhenTheRobotFacesLeft)
{
    const int cases[][2] = {{0, 1}, {127, 1}, {128, 0}, {255, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        put_robot_in_play(6);
        player.body_facing = static_cast<uint8_t>(c[0]);
        spawn_player_shot(40, 18, 0, 0, 0, 300, 60);
        player_shots.mirror[40] = 7;
        player_shots.angle[40] = 7;
        update_player_shots(1);
        update_player_shots(0);
        EXPECT_EQ(player_shots.mirror[40], c[1]);
        EXPECT_EQ(player_shots.angle[40], 0);
        clear_player_shot(40);
        player.decoy_active = 0;
        player.live_omega_count = 0;
    }
}

// The fields name their slot for the robot's protection.
TEST_F(ShotTest, TheFieldsNameTheirSlots)
{
    spawn_player_shot(41, 34, 0, 0, 0, 300, 60);
    spawn_player_shot(42, 35, 0, 0, 0, 300, 60);
    player.energy_field_slot = -1;
    player.arrival_field_slot = -1;
    update_player_shots(1);
    update_player_shots(0);
    EXPECT_EQ(player.energy_field_slot, 41);
    EXPECT_EQ(player.arrival_field_slot, 42);
    clear_player_shot(41);
    clear_player_shot(42);
    player.energy_field_slot = -1;
    player.arrival_field_slot = -1;
}

}  // namespace

namespace {

// The EMP bomb: a circle of 1024 over the whole view dealing 15, its pulse
// picture (particle kind 21) at the view's corner (0, 0) in layer 2, and
// the enemy bullets' wipe switched on.
TEST_F(ShotTest, TheEmpBombStartsOverTheWholeView)
{
    put_robot_in_play(7);
    const short slot = 100;
    spawn_player_shot(slot, 19, 0, 0, 0, 300, 60);
    PlayerShotTable& s = player_shots;
    s.view_margin[slot] = 7;
    s.rough_radius[slot] = 7;
    s.scale[slot] = 7;
    s.ends_on_hit[slot] = 7;
    s.circle_radius[slot][0] = 7;
    s.circle_offset_x[slot][0] = 7;
    s.circle_offset_y[slot][0] = 7;
    s.age[slot] = 7;
    s.angle[slot] = 7;
    s.damage[slot] = 7;
    s.blend_mode[slot] = 7;
    s.blend_value[slot] = 7;
    emp_active = 0;
    update_player_shots(1);
    ASSERT_EQ(s.state[slot], 2);
    EXPECT_EQ(s.view_margin[slot], -1);
    EXPECT_EQ(s.rough_radius[slot], 1600);
    EXPECT_EQ(s.scale[slot], 100);
    EXPECT_EQ(s.ends_on_hit[slot], 0);
    EXPECT_EQ(s.can_hit[slot], 1);
    EXPECT_EQ(s.frame[slot], 0);
    EXPECT_EQ(s.circle_radius[slot][0], 1024);
    EXPECT_EQ(s.circle_offset_x[slot][0], 0);
    EXPECT_EQ(s.circle_offset_y[slot][0], 0);
    EXPECT_EQ(s.age[slot], 101);
    EXPECT_EQ(s.angle[slot], 0);
    EXPECT_EQ(s.damage[slot], 15);
    EXPECT_EQ(s.blend_mode[slot], 1);
    EXPECT_EQ(s.blend_value[slot], 0);
    EXPECT_EQ(se_request[44], 1);
    EXPECT_EQ(emp_active, 1);
    int pulses = 0;
    for (int i = effect_layer_start[2]; i < effect_layer_end[2]; ++i) {
        const Effect& e = effect_table[i];
        if (e.state != 0 && e.kind == 21) {
            ++pulses;
            EXPECT_EQ(e.x, 0);
            EXPECT_EQ(e.y, 0);
        }
    }
    EXPECT_EQ(pulses, 1);
    clear_player_shot(slot);
    emp_active = 0;
}

}  // namespace

namespace {

// The flame: one circle of 10, damage 28, view margin 128, rough radius 12,
// ended by a hit; its sound (21) waits 16 frames before it can sound again;
// additive at 255, burning 360, its base speed 4.7 at a factor of 1.0, its
// damage fading from 28 by 28 / 30.
TEST_F(ShotTest, TheFlameStartsWithItsValues)
{
    put_robot_in_play(2);
    const short slot = 40;
    spawn_player_shot(slot, 13, 0, 0, 0, 300, 60);
    PlayerShotTable& s = player_shots;
    s.blend_mode[slot] = 7;
    s.blend_value[slot] = 7;
    s.burn[slot] = 7;
    s.work_a[slot] = s.work_b[slot] = s.work_c[slot] = s.work_d[slot] = 7;
    s.frame[slot] = 7;
    update_player_shots(0);
    ASSERT_EQ(s.state[slot], 2);
    EXPECT_EQ(s.circle_radius[slot][0], 10);
    EXPECT_EQ(s.circle_offset_x[slot][0], 0);
    EXPECT_LE(s.circle_radius[slot][1], 0);
    EXPECT_EQ(s.damage[slot], 28);
    EXPECT_EQ(s.view_margin[slot], 128);
    EXPECT_EQ(s.rough_radius[slot], 12);
    EXPECT_EQ(s.ends_on_hit[slot], 1);
    EXPECT_EQ(s.muzzle_scale[slot], 100);
    EXPECT_EQ(se_request[21], 1);
    EXPECT_EQ(se_request[0], 0);
    EXPECT_EQ(se_cooldown[21], 16);
    EXPECT_EQ(s.blend_mode[slot], 1);
    EXPECT_EQ(s.blend_value[slot], 255);
    EXPECT_EQ(s.burn[slot], 360);
    EXPECT_EQ(s.frame[slot], 0);
    EXPECT_EQ(s.age[slot], 101);
    EXPECT_EQ(s.work_d[slot], 4.7);
    EXPECT_EQ(s.work_a[slot], 1.0);
    EXPECT_EQ(s.work_b[slot], 28.0);
    EXPECT_NEAR(s.work_c[slot], 28.0 / 30, 1e-15);
    EXPECT_EQ(s.speed[slot], 0);
    clear_player_shot(slot);
    // a second flame while the sound waits requests nothing
    se_request[21] = 0;
    spawn_player_shot(slot, 13, 0, 0, 0, 300, 60);
    update_player_shots(0);
    EXPECT_EQ(se_request[21], 0);
}

}  // namespace

namespace {

// The shining laser starts at the arm pivot plus its barrel of 22 along
// its angle, which follows the robot's facing; its working end starts
// there too.
TEST_F(ShotTest, TheLaserShinesFromTheMuzzleAlongItsAngle)
{
    for (short angle : {short{0}, short{128}, short{896}}) {
        SCOPED_TRACE(angle);
        put_robot_in_play(5);
        player.facing_angle = angle;
        player.laser_angle = angle;
        player.laser_timer = 20;
        const short slot = 40;
        spawn_player_shot(slot, 5, angle, 0, 0, 300, 60);
        run_shot_frames(2);
        const PlayerShotTable& s = player_shots;
        ASSERT_EQ(s.state[slot], 2);
        EXPECT_EQ(s.angle[slot], angle);
        EXPECT_EQ(s.heading[slot], angle);
        EXPECT_NEAR(s.spawn_x[slot], pivot_x + 22 * cos_table[angle], 1e-9);
        EXPECT_NEAR(s.spawn_y[slot], pivot_y + 22 * sin_table[angle], 1e-9);
        EXPECT_EQ(s.x[slot], s.spawn_x[slot]);
        EXPECT_EQ(s.y[slot], s.spawn_y[slot]);
        clear_player_shot(slot);
        player.laser_timer = 0;
    }
}

}  // namespace

namespace {

// The nearest contact the enemies reported (beam_length[1]) cuts the shown
// laser; it is then cleared to 9999.9 for the next frame's tests.
TEST_F(ShotTest, TheLaserIsCutAtTheReportedContactAndForgetsIt)
{
    put_robot_in_play(5);
    player.facing_angle = 0;
    player.laser_angle = 0;
    player.laser_timer = 20;
    const short slot = 40;
    spawn_player_shot(slot, 5, 0, 0, 0, 300, 60);
    run_shot_frames(2);
    PlayerShotTable& s = player_shots;
    ASSERT_GT(s.beam_length[slot][0], 50);
    s.beam_length[slot][1] = 50;
    run_shot_frames(1);
    EXPECT_EQ(s.beam_length[slot][0], 50);
    EXPECT_NEAR(s.end_x[slot][1], s.x[slot] + 50, 1e-6);
    EXPECT_EQ(s.beam_length[slot][1], 9999.9);
    clear_player_shot(slot);
    player.laser_timer = 0;
}

// The homing missile's trail (kind 8) stands still: direction 0, speed 0,
// in layer 1, 8 pixels behind it, on even counts.
TEST_F(ShotTest, TheHomingMissilesTrailStandsStill)
{
    put_robot_in_play(3);
    const short slot = 40;
    spawn_player_shot(slot, 7, 0, 0, 0, 100, 60);
    run_shot_frames(3);
    int found = 0;
    for (int i = effect_layer_start[1]; i < effect_layer_end[1]; ++i) {
        const Effect& e = effect_table[i];
        if (e.state == 0 || e.kind != 8)
            continue;
        ++found;
        EXPECT_EQ(e.speed, 0);
        EXPECT_EQ(e.direction, 0);
        EXPECT_EQ(e.scale, 1.0);
    }
    EXPECT_EQ(found, 1);
    clear_player_shot(slot);
}

}  // namespace
