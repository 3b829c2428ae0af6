// The area-2 jet walker chasing the robot in the air, one frame from its
// member: its chase point lies 1.5 x 72 = 108 px beyond the robot's aim point
// on its side, at the aim point's height; its heading turns by 4.8 toward it
// and its speed moves by 2.1 / 32 toward the wanted speed: 2.1 less the
// more the heading still differs from the aim, (516 - |d|) x 2.1 / 516; 0.8
// within 32 px; an eighth while its gun fires; half with a full tank (800).
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_members.h"
#include "support/area_world.h"

namespace {

constexpr double chase_x = 224 + 108, chase_y = 136;
constexpr double step = 2.1 / 32;

struct ChaseRow {
    const char* name;
    double y;
    double heading;
    double speed;
    int fuel;
    bool firing;
    double heading_then;
    double speed_then;
    int fuel_then;
};

const ChaseRow chase_rows[] = {
    {"OnTheAimSpeedsUpByAStep", 36, 255, 1.0, 0, false, 255, 1.0 + step, 1},
    {"OnTheAimReachesItsCruise", 36, 255, 2.05, 0, false, 255, 2.1, 1},
    {"OffTheAimByTheFalloff", 36, 355, 1.7, 0, false, 350.2, (516 - 95.2) * 2.1 / 516, 1},
    {"Within32PxWants0Point8", chase_y - 31, 255, 0.85, 0, false, 255, 0.8, 1},
    {"At32PxCruises", chase_y - 32, 255, 2.05, 0, false, 255, 2.1, 1},
    {"FiringWantsAnEighth", 36, 255, 0.3, 0, true, 255, 2.1 / 8, 1},
    {"AFullTankWantsHalf", 36, 255, 1.0, 800, false, 255, 1.05, 800},
    {"OneShortOfFullWantsAll", 36, 255, 1.0, 799, false, 255, 1.0 + step, 800},
    {"AnOverfullTankDrains", 36, 255, 1.0, 805, false, 255, 1.05, 804},
};

class JetWalkerChase : public Area2World, public ::testing::WithParamInterface<ChaseRow> {};

TEST_P(JetWalkerChase, TurnsAndSetsItsSpeedByTheRule)
{
    const ChaseRow& r = GetParam();
    Enemy& e = *spawn_enemy(64 + 26, 0, chase_x, r.y, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.phase, 2);
    EnemyPart& gun = enemy_part_table[e.part_list_2[0]];
    gun.countdown = -1000000;
    gun.phase = r.firing ? 1 : 0;
    e.x = chase_x;
    e.y = r.y;
    e.heading = r.heading;
    e.work_d4 = r.speed;
    e.spawn_value = r.fuel;
    e.counter = 0;
    update_enemy_k26_area2(e);
    EXPECT_EQ(e.phase, 2);
    EXPECT_NEAR(e.heading, r.heading_then, 1e-9);
    EXPECT_NEAR(e.work_d4, r.speed_then, 1e-9);
    EXPECT_DOUBLE_EQ(e.work_d2, 2.1);
    EXPECT_EQ(e.spawn_value, r.fuel_then);
}

INSTANTIATE_TEST_SUITE_P(Kind26, JetWalkerChase, ::testing::ValuesIn(chase_rows),
                         [](const ::testing::TestParamInfo<ChaseRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

class Area2JetWalkerDescent : public Area2World {
protected:
    // In the air over nothing, descending (phase 4) with its gun quiet.
    static Enemy& descending(double target_y, int frames, double vy)
    {
        Enemy& e = *spawn_enemy(64 + 26, 0, 328, 72, 20, 4, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        EnemyPart& gun = enemy_part_table[e.part_list_2[0]];
        gun.countdown = -1000000;
        gun.phase = 0;
        e.phase = 4;
        e.airborne = 1;
        e.work_i0 = frames;
        e.target_y = target_y;
        e.vy = vy;
        e.vx = 0;
        e.counter = 0;
        e.spawn_value = 100;
        return e;
    }
};

// Down at its landing height it rises again only once its descent has
// lasted more than 32 frames (the count goes up before the test).
TEST_F(Area2JetWalkerDescent, RisesAgainOnlyAfterMoreThan32Frames)
{
    struct Row {
        int frames_before;
        short phase_then;
    } const rows[] = {{31, 4}, {32, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frames_before);
        Enemy& e = descending(0, r.frames_before, 0);
        update_enemy_k26_area2(e);
        EXPECT_EQ(e.work_i0, r.frames_before + 1);
        EXPECT_EQ(e.phase, r.phase_then);
        remove_enemy(e);
    }
}

// Its fall is held to 0.7 a frame before gravity acts.
TEST_F(Area2JetWalkerDescent, ItsFallIsHeldTo0Point7)
{
    auto vy_after = [](double vy) {
        Enemy& e = descending(800, 0, vy);
        update_enemy_k26_area2(e);
        double v = e.vy;
        remove_enemy(e);
        return v;
    };
    const double held = vy_after(0.7);
    EXPECT_DOUBLE_EQ(vy_after(1.0), held);
    EXPECT_DOUBLE_EQ(vy_after(3.0), held);
    EXPECT_NEAR(held - vy_after(0.5), 0.2, 1e-12);
}

}  // namespace

namespace {

// Descending in the air its tank creeps toward full (800) by 1 a frame from
// either side and stays there once full.
TEST_F(Area2JetWalkerDescent, InTheAirItsTankCreepsTowardFull)
{
    struct Row {
        int fuel, fuel_then;
    } const rows[] = {{799, 800}, {800, 800}, {805, 804}, {100, 101}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fuel);
        Enemy& e = descending(800, 0, 0);
        e.spawn_value = r.fuel;
        update_enemy_k26_area2(e);
        ASSERT_EQ(e.airborne, 1);
        EXPECT_EQ(e.phase, 4);
        EXPECT_EQ(e.spawn_value, r.fuel_then);
        remove_enemy(e);
    }
}

}  // namespace
