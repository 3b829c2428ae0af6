// The area-2 jet walker: standing, taking off when restless, hovering near
// the robot, flying to a landing spot beyond it, its fuel tank, the liquid
// and its death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/area_world.h"

namespace {

constexpr int walker_id = 64 + 26;     // kind 26 in the band from slot 160
constexpr double on_floor = 152 - 15 + 8;   // the cell's centre - box bottom + 8

Enemy& spawn_walker(double x, double y, int column, int row)
{
    return *spawn_enemy(walker_id, 0, x, y, column, row, 0, 0, 0, 0, 0);
}

// Its gun never fires: the gun waits for its countdown to reach its interval.
void hold_gun(const Enemy& e)
{
    enemy_part_table[e.part_list_2[0]].countdown = -1000000;
    enemy_part_table[e.part_list_2[0]].phase = 0;
}

TEST_F(Area2World, WalkerStandsOnTheFloorWithItsBodyJetGunAndMirror)
{
    Enemy& e = spawn_walker(328, 152, 20, 9);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 220);
    EXPECT_EQ(e.score_value, 1120);   // max(2, 14 x 4) x 2 x 10
    EXPECT_DOUBLE_EQ(e.y, on_floor);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.facing_target, 0);
    EXPECT_EQ(e.liquid_damage, 1);
    EXPECT_EQ(e.hit_radius[0], 17);
    EXPECT_EQ(e.hit_y[0], -3);
    EXPECT_EQ(e.part_count_1, 2);
    EXPECT_EQ(e.part_count_2, 2);
    EXPECT_EQ(live_parts_of(e), 4);
    struct Role {
        int list, position, kind, frame;   // frame -1: not checked (the jet's own)
    };
    const Role roles[] = {{1, 0, 26, 0}, {1, 1, 14, -1}, {2, 0, 26, 1}, {2, 1, 26, 2}};
    for (const Role& r : roles) {
        const EnemyPart& p = part(e, r.list, r.position);
        EXPECT_EQ(p.kind, r.kind) << r.list << "," << r.position;
        EXPECT_EQ(p.list_index, r.position) << r.list << "," << r.position;
        if (r.frame >= 0) {
            EXPECT_EQ(p.frame, r.frame) << r.list << "," << r.position;
        }
    }
    EXPECT_EQ(part(e, 2, 1).parent_part, &part(e, 2, 0));
}

// Set up left of the robot it still looks as its picture is stored: the
// set-up puts its facing back to 0 after facing the robot, and it never
// turns, standing or in flight.
TEST_F(Area2World, WalkerSetUpLeftOfTheRobotLooksAsStored)
{
    Enemy& e = spawn_walker(104, 152, 6, 9);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.facing, 0);
    hold_gun(e);
    for (int f = 1; f <= 300; ++f) {
        update_enemy(e, 0);
        ASSERT_EQ(e.facing, 0) << f;
    }
    EXPECT_GT(e.phase, 0) << "it took off meanwhile";
}

TEST_F(Area2World, WalkerWithoutGroundUnderItsCellFliesAtOnce)
{
    Enemy& e = spawn_walker(328, 72, 20, 4);
    update_enemy(e, 0);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.phase, 2);
    EXPECT_DOUBLE_EQ(e.y, 72);
}

struct TankCase {
    int fuel;
    double first_rise_speed;   // 1.0 + wanted / 64
};

class WalkerTank : public Area2World, public ::testing::WithParamInterface<TankCase> {};

// Restless at 256 with its gun idle, it takes off straight up to 16 px
// above; a full tank wants 2.0 instead of 4.0 on the rise.
TEST_P(WalkerTank, TakesOffWhenRestlessAndRisesByItsTank)
{
    const TankCase& c = GetParam();
    Enemy& e = spawn_walker(328, 152, 20, 9);
    update_enemy(e, 0);
    hold_gun(e);
    e.counter = 255;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    e.spawn_value = c.fuel;
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 1);
    EXPECT_DOUBLE_EQ(e.heading, 768);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
    EXPECT_DOUBLE_EQ(e.target_y, on_floor - 16);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.spawn_value, c.fuel);   // no burn on the take-off frame
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d4, c.first_rise_speed);
    EXPECT_LT(e.y, on_floor);
}

const TankCase tank_cases[] = {{0, 1.0625}, {800, 1.03125}};
INSTANTIATE_TEST_SUITE_P(Kind26, WalkerTank, ::testing::ValuesIn(tank_cases));

// Far from its chase point it cruises at 2.1; with a full tank at half that.
TEST_F(Area2World, AFullTankFliesAtHalfSpeed)
{
    const struct {
        int fuel;
        double lowest_peak, highest_peak;
    } cases[] = {{0, 1.9, 2.1}, {800, 0.9, 1.05}};
    for (const auto& c : cases) {
        SetUp();
        Enemy& e = spawn_walker(560, 40, -1, -1);
        update_enemy(e, 0);
        hold_gun(e);
        e.spawn_value = c.fuel;
        double peak = 0;
        for (int i = 0; i < 120; ++i) {
            update_enemy(e, 0);
            peak = std::max(peak, e.work_d4);
        }
        EXPECT_EQ(e.phase, 2) << c.fuel;
        EXPECT_GE(peak, c.lowest_peak) << c.fuel;
        EXPECT_LE(peak, c.highest_peak + 1e-9) << c.fuel;
    }
}

// Restless in flight it picks its landing: 128 px beyond the robot (x 352,
// tile column 22, whose floor lies at y 160) and turns toward it, 4.8 a
// frame from its heading 0; the floor it meets on the way down counts as a
// wall and sends it into the drop, so it comes down on the robot's far side
// of the spot, with a landing pause.
TEST_F(Area2World, WalkerFliesToALandingSpotBeyondTheRobotAndDrops)
{
    Enemy& e = spawn_walker(400, 72, -1, -1);
    update_enemy(e, 0);
    hold_gun(e);
    e.counter = 256;
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 3);
    EXPECT_DOUBLE_EQ(e.target_x, 22 * 16 + 8);
    EXPECT_DOUBLE_EQ(e.target_y, 160);
    bool descended = false, paused = false;
    for (int i = 0; i < 600 && !(e.phase == 0 && e.airborne == 0); ++i) {
        update_enemy(e, 0);
        descended = descended || e.phase == 4;
        paused = paused || e.landing_pause == 8;
    }
    EXPECT_TRUE(descended);
    EXPECT_TRUE(paused);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_DOUBLE_EQ(e.y, 160 - 15);
    EXPECT_GT(e.x, 360);
    EXPECT_LT(e.x, 448);
}

// Its feet (y + 15) below the surface: 10 damage a frame.
TEST_F(Area2World, WalkerBurnsInTheLiquid)
{
    Enemy& e = spawn_walker(328, 152, 20, 9);
    update_enemy(e, 0);
    hold_gun(e);
    still_surface(on_floor + 15 - 1);
    update_enemy(e, 0);
    EXPECT_EQ(e.hp, 210);
    still_surface(on_floor + 15);
    update_enemy(e, 0);
    EXPECT_EQ(e.hp, 210);
}

// Dying passes through state 6 for one frame before the explosion.
TEST_F(Area2World, WalkerExplodesAFrameAfterItsDeath)
{
    Enemy& e = spawn_walker(328, 152, 20, 9);
    update_enemy(e, 0);
    int score_before = run.score;
    damage_enemy(e, 220);
    EXPECT_EQ(run.score - score_before, 1120);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 6);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
}

// A map-placed walker is refused while three of its kind were live.
TEST_F(Area2World, AFourthMapPlacedWalkerIsRefused)
{
    const struct {
        int live_last;
        short state;
    } cases[] = {{2, enemy_live}, {3, enemy_free}};
    for (const auto& c : cases) {
        SetUp();
        live_kind_counts[26].live_last = c.live_last;
        Enemy& e = *spawn_enemy(walker_id, 0, 328, 152, 20, 9, 0, 1, 0, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, c.state) << c.live_last;
    }
}

// At the map's top moving up, or at its bottom moving down, the flight turns
// its 4.8 toward the chase point and then up to 32 more, and wants speed 0
// (the speed falls by the cruise / 32 = 2.1 / 32). The chase point lies
// below left of a walker at x 560 near the top (aim about 430) and above
// left of one at the bottom (aim about 700), so both turns run in full.
struct EdgeCase {
    const char* name;
    double y;
    double heading_in;
    double heading_out;
    double speed_out;
};

const EdgeCase edge_cases[] = {
    {"TopMovingUp", 0, 700, 700 - 4.8 - 32, 2.0 - 2.1 / 32},
    {"AboveTheTopMovingUp", -1, 700, 700 - 4.8 - 32, 2.0 - 2.1 / 32},
    {"BottomMovingDown", 50 * 16, 300, 300 + 4.8 + 32, 2.0 - 2.1 / 32},
    {"InsideTheMap", 40, 700, 700 - 4.8, -1},   // no edge: only the 4.8 turn
};

class WalkerAtTheEdge : public Area2World, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(WalkerAtTheEdge, TurnsItsStepAndThenTheEdgeStep)
{
    const EdgeCase& c = GetParam();
    Enemy& e = spawn_walker(560, 40, -1, -1);
    update_enemy(e, 0);
    hold_gun(e);
    ASSERT_EQ(e.phase, 2);
    e.y = c.y;
    e.heading = c.heading_in;
    e.work_d4 = 2.0;
    update_enemy(e, 0);
    EXPECT_NEAR(e.heading, c.heading_out, 1e-9);
    if (c.speed_out >= 0) {
        EXPECT_NEAR(e.work_d4, c.speed_out, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Kind26, WalkerAtTheEdge, ::testing::ValuesIn(edge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Its tank: on the ground it burns 8 a frame down to 0; in flight it fills
// by 1 a frame toward 800, and from above 800 falls by 1 to it.
TEST_F(Area2World, WalkerTankBurnsOnTheGroundAndFillsInFlight)
{
    struct Case {
        bool flying;
        int fuel, after;
    };
    const Case cases[] = {
        {false, 20, 12}, {false, 8, 0}, {false, 5, 0},
        {true, 500, 501}, {true, 799, 800}, {true, 800, 800}, {true, 805, 804},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.flying ? "flying " : "standing ") << c.fuel);
        Enemy& e = c.flying ? spawn_walker(328, 72, 20, 4) : spawn_walker(328, 152, 20, 9);
        update_enemy(e, 0);
        hold_gun(e);
        ASSERT_EQ(e.phase, c.flying ? 2 : 0);
        e.counter = 10;
        e.spawn_value = c.fuel;
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, c.flying ? 2 : 0);
        EXPECT_EQ(e.spawn_value, c.after);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Descending (phase 4), past 32 frames and down at its landing height: in
// the air it rises again at once (straight up at 1.0, its count started
// over, 16 px to climb), filling its tank; on the ground it stands (phase
// 0, heading 0, stopped, its count started over) and burns 8.
TEST_F(Area2World, DescentEndsInARiseInTheAirOrAStandOnTheGround)
{
    struct Case {
        bool in_air;
        short phase;
        double heading, speed;
        int fuel_after;
    };
    const Case cases[] = {{true, 1, 768, 1.0, 101}, {false, 0, 0, 0, 92}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in_air ? "in the air" : "on the ground");
        Enemy& e = c.in_air ? spawn_walker(328, 72, 20, 4) : spawn_walker(328, 152, 20, 9);
        update_enemy(e, 0);
        hold_gun(e);
        e.phase = 4;
        e.work_i0 = 40;
        e.target_y = e.y - 10;
        e.counter = 50;
        e.spawn_value = 100;
        e.heading = 300;
        e.work_d4 = 0.5;
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, c.phase);
        EXPECT_DOUBLE_EQ(e.heading, c.heading);
        EXPECT_DOUBLE_EQ(e.work_d4, c.speed);
        EXPECT_EQ(e.counter, 1);   // 0, then the driver's step
        EXPECT_EQ(e.spawn_value, c.fuel_after);
        remove_enemy(e);
    }
}

}  // namespace
