// The area-1 flyer cruising, one frame from its member: its heading turns
// toward its chase point by 4.8 a frame (32 at the map top or bottom) and its
// speed moves by cruise / 32 toward the wanted speed: the cruise less the
// more the heading still differs from the aim, (516 - |d|) x cruise / 516;
// a sixteenth of that while a hold runs on; 0.8 within 32 px of the chase
// point; 0 at the map top or bottom; a quarter of the cruise in the slow
// frames after a wall; a quarter of the wish while a gun fires.
#include <gtest/gtest.h>

#include "enemies/enemy_members.h"
#include "support/area_world.h"

namespace {

class Area1FlyerSpeed : public AreaWorld {
protected:
    Area1FlyerSpeed() : AreaWorld(1) {}
};

// With the robot at x 150, chase offsets -32 and -16 put the chase point
// 1.5 x 128 = 192 px right of the aim point (150, 136) and 96 / 3 = 32 px
// above it: (342, 104). The flyer stands straight above it, so the aim is 255 (a zero
// x distance counts as 0.0001).
constexpr double chase_x = 342, chase_y = 104;
constexpr double cruise = 3.2;   // a speed step of 0.1

struct SpeedRow {
    const char* name;
    double y;
    double heading;
    double speed;
    short hold;         // spawn_value
    short slow_frames;  // phase
    int firing_gun;     // 0 none, 1 the list-1 gun, 2 the list-2 gun
    double heading_then;
    double speed_then;
    short hold_then;
    double x_off = 0;   // the flyer's x less the chase point's
};

const SpeedRow speed_rows[] = {
    {"OnTheAimSpeedsUpByAStep", 4, 255, 2.0, 0, 0, 0, 255, 2.1, 0},
    {"OffTheAimByTheFalloff", 4, 355, 2.6, 0, 0, 0, 350.2, (516 - 95.2) * cruise / 516, 0},
    {"AHoldWantsASixteenth", 4, 255, 0.25, 10, 0, 0, 255, 0.2, 9},
    {"TheHoldsLastFrameCruises", 4, 255, 2.0, 1, 0, 0, 255, 2.1, 0},
    // holding, it aims straight down its own x, wherever the chase point lies
    {"AHoldAimsStraightDown", 4, 255, 0.25, 10, 0, 0, 255, 0.2, 9, 50},
    {"Within32PxWants0Point8", chase_y - 31, 255, 0.85, 0, 0, 0, 255, 0.8, 0},
    {"At32PxCruises", chase_y - 32, 255, 0.85, 0, 0, 0, 255, 0.95, 0},
    {"SlowFramesWantAQuarterOfTheCruise", 4, 255, 0.85, 0, 10, 0, 255, 0.8, 0},
    {"TheListOneGunFiringQuartersTheWish", 4, 255, 0.85, 0, 0, 1, 255, 0.8, 0},
    {"TheListTwoGunFiringQuartersTheWish", 4, 255, 0.85, 0, 0, 2, 255, 0.8, 0},
    {"AtTheMapTopTurnsBy32AndStops", 0, 700, 0.5, 0, 0, 0, 668, 0.4, 0},
};

class Area1FlyerSpeedRows : public Area1FlyerSpeed, public ::testing::WithParamInterface<SpeedRow> {};

TEST_P(Area1FlyerSpeedRows, TurnsAndSetsItsSpeedByTheRule)
{
    const SpeedRow& r = GetParam();
    player.player_x = 150;
    Enemy& e = *spawn_enemy(86, 0, chase_x, r.y, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.phase, 0);
    ASSERT_EQ(e.leave_off_screen, 0);
    for (EnemyPart& p : enemy_part_table)
        if (p.owner == &e) p.phase = 0;
    if (r.firing_gun == 1) enemy_part_table[e.part_list_1[1]].phase = 1;
    if (r.firing_gun == 2) enemy_part_table[e.part_list_2[4]].phase = 1;
    e.x = chase_x + r.x_off;
    e.y = r.y;
    e.work_d0 = -32;
    e.work_d1 = -16;
    e.work_d2 = cruise;
    e.work_d4 = r.speed;
    e.heading = r.heading;
    e.spawn_value = r.hold;
    e.phase = r.slow_frames;
    e.state_timer = 5;
    update_enemy_k22_area1(e);
    EXPECT_NEAR(e.heading, r.heading_then, 1e-9);
    EXPECT_NEAR(e.work_d4, r.speed_then, 1e-9);
    EXPECT_EQ(e.spawn_value, r.hold_then);
    EXPECT_EQ(e.phase, r.slow_frames > 0 ? r.slow_frames - 1 : 0);
    player.player_x = 224;
}

INSTANTIATE_TEST_SUITE_P(Kind22, Area1FlyerSpeedRows, ::testing::ValuesIn(speed_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Its tilt aims at (|t| - 256) x speed / cruise x 0.25 - 32 facing left
// (+ 32 facing right), t the heading's lean off level; it turns by 1.6 a
// frame. Flying level (heading 512) at a quarter of its cruise in its slow
// frames after a wall: -48 (976) facing left, +16 facing right.
TEST_F(Area1FlyerSpeed, ItsTiltAimsByItsLeanSpeedAndFacing)
{
    struct Row {
        double x;
        short facing;
        double tilt, tilt_then;
        short angle_then;
    } const rows[] = {{330, 0, 977, 976, 976}, {330, 0, 980, 978.4, 978}, {100, 255, 17, 16, 16}, {100, 255, 10, 11.6, 11}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.facing << " " << r.tilt);
        Enemy& e = *spawn_enemy(86, 0, r.x, 60, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        for (EnemyPart& p : enemy_part_table)
            if (p.owner == &e) p.phase = 0;
        e.facing = r.facing;
        e.facing_target = r.facing;
        e.phase = 10;          // slow frames: it wants a quarter of its cruise
        e.work_d2 = cruise;
        e.work_d4 = cruise * 0.25;
        e.heading = 512;
        e.work_d3 = r.tilt;
        e.state_timer = 5;
        update_enemy_k22_area1(e);
        EXPECT_EQ(e.facing, r.facing);
        EXPECT_NEAR(e.work_d3, r.tilt_then, 1e-9);
        EXPECT_EQ(e.angle, r.angle_then);
        remove_enemy(e);
    }
}

}  // namespace
