// The area-3 core's aim and charge, from a core placed well inside an empty
// 100 x 50 tile map (goals clamped to x 16-1584, y 16-768), so that its
// steps 2-4 run as they would anywhere away from the corner it is held in
// during the fight:
//   aim (2): once still, the goal is the robot's target point, clamped; the
//     leg is the distance less 16 x (4 + rand() % 2), 64 or 80 px short,
//     and a negative leg is turned round (its size, heading + 512); the
//     spin direction flips; travelled 0;
//   charge (3): speed toward 4.8 at 4.8 x 0.0625 = 0.3 a frame; the charge
//     ends once travelled reaches the leg or the robot is nearer than 96;
//   brake (4): toward 0 at 0.3 a frame; once still, settle (0), whose goal
//     is again the point it charged at;
//   steps 3 and 4 break tiles with a hit of 20000 and hold the releasers.
// The runtime's rand: state = state x 214013 + 2531011, the draw bits
// 16-30 of it. From state 0 the draw is 2531011 >> 16 = 38 (even: 64 short);
// from state 1, 2745024 >> 16 = 41 (odd: 80 short).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "area3_core_fixture.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_sys.h"

namespace {

constexpr double core_x = 800, core_y = 400;

enum : int { settling = 0, drifting = 1, aiming = 2, charging = 3, braking = 4 };

uint32_t next_rand_state(uint32_t state) { return state * 214013u + 2531011u; }

class AreaThreeCoreCharge : public AreaThreeCoreTest {
protected:
    void SetUp() override
    {
        AreaThreeCoreTest::SetUp();
        clear_terrain();
        stage_id = 12;
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
    }
    static void place_robot(double x, double y)
    {
        player.player_x = x;
        player.player_y = y;
    }
    // Live, faded in, still and unstunned, about to aim.
    static Enemy& core_about_to_aim()
    {
        Enemy* e = &live_core(core_x, core_y);
        e->x = core_x;
        e->y = core_y;
        e->spawn_value = aiming;
        e->work_d4 = 0;
        e->phase = 0;
        e->work_d2 = 50;   // left over from the drift
        return *e;
    }
    static EnemyPart& part(const Enemy& e, int list, int index)
    {
        int slot = list == 1 ? e.part_list_1[index] : e.part_list_2[index];
        return enemy_part_table[slot];
    }
};

// ---- the aim ---------------------------------------------------------------

struct AimCase {
    const char* name;
    double robot_x, robot_y;
    uint32_t rand_state;
    int spin_before;
    double goal_x, goal_y;   // the target point clamped into the map
    double heading;
    double leg;
};

// 64 or 80 short: 300 - 64 = 236, 300 - 80 = 220; at 70 px, 70 - 64 = 6 goes
// on, 70 - 80 = -10 turns round (512 + 512 = 0, a leg of 10); 50 px to the
// right, round again: 50 - 80 = -30, heading 0 + 512; exactly 64 away,
// a leg of 0 is not negative and is not turned. Clamped: x -100 -> 16, 2000
// -> 1584 (784 px either way); y 900 -> 768 with x 300 px left: heading
// trunc(atan(368 / -300) x 512 / pi) + 512 = -144 + 512 = 368, distance
// hypot(300, 368); y -100 -> 16: trunc(atan(-384 / -300) x 512 / pi) + 512
// = 147 + 512 = 659, distance hypot(300, 384).
const AimCase aim_cases[] = {
    {"FarLeftStops64Short", 500, 400, 0, 1, 500, 400, 512, 236},
    {"FarLeftStops80Short", 500, 400, 1, 1, 500, 400, 512, 220},
    {"SeventyAwayGoesOn64Short", 730, 400, 0, 1, 730, 400, 512, 6},
    {"SeventyAwayBacksAway80Short", 730, 400, 1, -1, 730, 400, 0, 10},
    {"FiftyAwayOnTheRightBacksAway", 850, 400, 1, 1, 850, 400, 512, 30},
    {"ExactlyStopDistanceAwayIsNoBackingAway", 736, 400, 0, 1, 736, 400, 512, 0},
    {"PastTheLeftEdgeClampedTo16", -100, 400, 0, -1, 16, 400, 512, 784 - 64},
    {"PastTheRightEdgeClampedToTheWidthLess16", 2000, 400, 1, 1, 1584, 400, 0, 784 - 80},
    {"BelowTheMapClampedToTheHeightLess32", 500, 900, 1, 1, 500, 768, 368, std::hypot(300.0, 368.0) - 80},
    {"AboveTheMapClampedTo16", 500, -100, 0, 1, 500, 16, 659, std::hypot(300.0, 384.0) - 64},
};

class AreaThreeCoreAim : public AreaThreeCoreCharge, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AreaThreeCoreAim, AimsShortOfTheRobotOrBacksAwayAndReversesItsSpin)
{
    const AimCase& c = GetParam();
    Enemy& e = core_about_to_aim();
    e.work_i1 = c.spin_before;
    place_robot(c.robot_x, c.robot_y);
    sys_set_rand_state(c.rand_state);
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, charging);
    EXPECT_EQ(e.work_d0, c.goal_x);
    EXPECT_EQ(e.work_d1, c.goal_y);
    EXPECT_EQ(e.heading, c.heading);
    EXPECT_DOUBLE_EQ(e.work_d3, c.leg);
    EXPECT_EQ(e.work_d2, 0) << "the charge counts from 0, whatever the drift left";
    EXPECT_EQ(e.work_i1, -c.spin_before) << "the spin turns the other way";
    EXPECT_EQ(sys_get_rand_state(), next_rand_state(c.rand_state)) << "one draw";
    EXPECT_EQ(e.x, core_x) << "still while aiming";
}

INSTANTIATE_TEST_SUITE_P(Goals, AreaThreeCoreAim, ::testing::ValuesIn(aim_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A core that is still moving does not aim yet.
TEST_F(AreaThreeCoreCharge, AimsOnlyOnceItHasStopped)
{
    Enemy& e = core_about_to_aim();
    e.work_d4 = 2.4 * 0.0625;   // one frame's easing outside a charge
    place_robot(500, 400);
    sys_set_rand_state(1);
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, aiming);
    EXPECT_EQ(e.work_d4, 0);
    EXPECT_EQ(sys_get_rand_state(), 1u) << "no draw";
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, charging);
}

// ---- the charge, the brake and the next goal -------------------------------

// Charge frame k starts at speed s(k-1) = min(0.3 (k - 1), 4.8), adds it to
// the distance travelled, T(k) = 0.15 k (k - 1) up to k = 17 (40.8) and
// 40.8 + 4.8 (k - 17) after, and moves by it: the robot's distance, tested
// before the move, is D - T(k - 1). The brake starts at 4.8 (0.3 after a
// one-frame charge) and takes 0.3 a frame; in doubles 4.8 less sixteen steps
// of 4.8 x 0.0625 leaves 1.2e-15, so it stops on the 17th and sees it on the
// 18th (from 0.3: 1 and 1); it moves 4.8 + 4.5 + ... + 0.3 = 40.8.
struct ChargeCase {
    const char* name;
    double robot_x;          // the robot on the core's row
    uint32_t rand_state;
    double robot_x_after_aim;   // where the robot stands during the charge
    int charge_frames;
    int brake_frames;
    double end_x;            // where the core stops
};

const ChargeCase charge_cases[] = {
    // D 304: T(k - 1) > 208 first at T(52) = 208.8, frame 53 (the leg of 224
    // would end it at frame 56); 800 - 213.6 - 40.8
    {"NearerThan96EndsItD304", 496, 1, 496, 53, 18, 545.6},
    // D 305: T(k - 1) > 209 first at T(53) = 213.6, frame 54; 800 - 218.4 - 40.8
    {"NearerThan96EndsItD305", 495, 1, 495, 54, 18, 540.8},
    // the robot gone far right: the leg ends it, 224 at T(56) = 228 (T(55)
    // 223.2), 240 at T(59) = 242.4 (T(58) 237.6)
    {"LegOf224EndsIt", 496, 1, 1500, 56, 18, 800 - 228 - 40.8},
    {"LegOf240EndsIt", 496, 0, 1500, 59, 18, 800 - 242.4 - 40.8},
    // backing away from 50 px: nearer than 96 on its first frame, still at
    // speed 0; it brakes from 0.3, moving 0.3 on the brake's first frame
    {"BackingAwayEndsAtOnce", 750, 1, 750, 1, 2, 800.3},
};

class AreaThreeCoreChargeRun : public AreaThreeCoreCharge, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(AreaThreeCoreChargeRun, ChargesBrakesAndHeadsBackForThePointItChargedAt)
{
    const ChargeCase& c = GetParam();
    Enemy& e = core_about_to_aim();
    place_robot(c.robot_x, core_y);
    sys_set_rand_state(c.rand_state);
    update_enemy(e, 0);
    ASSERT_EQ(e.spawn_value, charging);
    double goal_x = e.work_d0;
    place_robot(c.robot_x_after_aim, core_y);
    int charge_frames = 0;
    while (e.spawn_value == charging && charge_frames < 200) {
        update_enemy(e, 0);
        ++charge_frames;
    }
    EXPECT_EQ(charge_frames, c.charge_frames);
    ASSERT_EQ(e.spawn_value, braking);
    int brake_frames = 0;
    while (e.spawn_value == braking && brake_frames < 200) {
        update_enemy(e, 0);
        ++brake_frames;
    }
    EXPECT_EQ(brake_frames, c.brake_frames);
    EXPECT_EQ(e.spawn_value, settling);
    EXPECT_EQ(e.work_d4, 0);
    EXPECT_NEAR(e.x, c.end_x, 1e-9);
    EXPECT_EQ(e.y, core_y);
    // settled and still: the next leg heads for the point it charged at
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, drifting);
    EXPECT_EQ(e.work_d0, goal_x);
    EXPECT_EQ(e.work_d1, core_y);
    EXPECT_EQ(e.heading, goal_x < e.x ? 512 : 0);
    EXPECT_NEAR(e.work_d3, std::fabs(e.x - goal_x), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Charges, AreaThreeCoreChargeRun, ::testing::ValuesIn(charge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what each step does to tiles and releasers ----------------------------

// The core at x 193 moving left at 2.4 on a long leg, the robot far off,
// a column of unbreakable tiles (durability 0, 10 million hit points) at column 9
// (x 144-159) from the map's top to its bottom: the move takes its leading
// probes (x 161) to 158.6, into the column. Only a hit of 20000 or more
// breaks into an unbreakable tile, so a charging or braking core passes
// (each probe in the column takes 20000 off its tile) and moves on to 190.6;
// in steps 0-2 the column is a wall: no damage, the core put back, stunned.
struct StepCase {
    const char* name;
    int step;
    bool smashes;
};

const StepCase step_cases[] = {
    {"Settling", settling, false}, {"Drifting", drifting, false}, {"Aiming", aiming, false},
    {"Charging", charging, true},  {"Braking", braking, true},
};

class AreaThreeCoreSteps : public AreaThreeCoreCharge, public ::testing::WithParamInterface<StepCase> {
protected:
    static constexpr int wall_column = 9;
    static constexpr int tile_hit_points = 10000000;
    static Enemy& core_moving_left_in(int step)
    {
        Enemy& e = core_about_to_aim();
        place_robot(1500, 200);
        e.x = 193;
        e.y = 200;
        e.spawn_value = step;
        e.heading = 512;
        e.work_d4 = 2.4;
        e.work_d2 = 0;
        e.work_d3 = 1000;
        e.blend_value = 255;
        return e;
    }
    static long long damage_to_the_wall()
    {
        long long lost = 0;
        for (int r = 0; r < map_height; ++r) lost += tile_hit_points - tile_hp[r][wall_column];
        return lost;
    }
};

TEST_P(AreaThreeCoreSteps, ChargingAndBrakingSmashThroughTilesWithAHitOf20000)
{
    const StepCase& c = GetParam();
    for (int r = 0; r < map_height; ++r) {
        tile_collision[r][wall_column] = edge_bits_all;
        tile_durability[r][wall_column] = durability_unbreakable;
        tile_hp[r][wall_column] = tile_hit_points;
    }
    Enemy& e = core_moving_left_in(c.step);
    update_enemy(e, 0);
    ASSERT_EQ(e.spawn_value, c.step) << "the step holds for the frame";
    long long lost = damage_to_the_wall();
    if (c.smashes) {
        EXPECT_GT(lost, 0);
        EXPECT_EQ(lost % 20000, 0) << lost << ": every hit takes 20000";
        EXPECT_EQ(e.phase, 0) << "no bounce";
        EXPECT_DOUBLE_EQ(e.x, 193 - 2.4);
    } else {
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(e.phase, 64) << "bounced off the column";
        EXPECT_EQ(e.x, 193);
    }
}

// With the core faded in and the robot up, releaser 0 counts toward its wait
// (its countdown from 0 to 1) and the centre part, whose wait is 0, starts a
// release at once; while the core charges or brakes both stand still.
TEST_P(AreaThreeCoreSteps, TheReleasersStandStillWhileTheCoreChargesOrBrakes)
{
    const StepCase& c = GetParam();
    Enemy& e = core_moving_left_in(c.step);
    EnemyPart& releaser = part(e, 1, 0);
    EnemyPart& centre = part(e, 2, 1);
    ASSERT_EQ(centre.interval, 0);
    for (EnemyPart* p : {&releaser, &centre}) {
        p->countdown = 0;
        p->phase = 0;
        p->counter = 0;
    }
    ASSERT_GT(releaser.interval, 1);
    update_enemy(e, 0);
    ASSERT_EQ(e.spawn_value, c.step);
    EXPECT_EQ(releaser.countdown, c.smashes ? 0 : 1);
    EXPECT_EQ(releaser.phase, 0);
    EXPECT_EQ(centre.phase > 0, !c.smashes);
}

INSTANTIATE_TEST_SUITE_P(Steps, AreaThreeCoreSteps, ::testing::ValuesIn(step_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A releaser's release sends a gunner (spawn id 97, kind 33) from the
// core's centre, where the core stands after its move, into the first free
// slot of the band from slot 160, with no offset into the band: slot 160
// itself when it is free.
TEST_F(AreaThreeCoreCharge, AReleasedGunnerTakesTheFirstFreeSlotOfItsBand)
{
    constexpr int band_start = 160, band_end = 480;
    Enemy& e = core_about_to_aim();
    place_robot(1500, 200);
    e.spawn_value = settling;
    e.blend_value = 255;
    // the band's second slot taken: a start one slot in would give 162
    enemy_table[band_start + 1].kind = 5;
    enemy_table[band_start + 1].state = enemy_live;
    EnemyPart& releaser = part(e, 1, 0);
    ASSERT_GT(releaser.interval, 0);
    releaser.countdown = releaser.interval;   // its wait over: the release starts
    int gunner = -1;
    for (int frame = 0; frame < 60 && gunner < 0; ++frame) {
        update_enemy(e, 0);
        for (int slot = band_start; slot < band_end; ++slot)
            if (enemy_table[slot].kind == 33 && enemy_table[slot].state != enemy_free) gunner = slot;
    }
    ASSERT_EQ(gunner, band_start);
    EXPECT_DOUBLE_EQ(enemy_table[gunner].x, e.x);
    EXPECT_DOUBLE_EQ(enemy_table[gunner].y, e.y);
}

}  // namespace
