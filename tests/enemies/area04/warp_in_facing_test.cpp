// A respawned enemy waits 128 frames unseen, then warps in: the flyers told
// to face the robot then look one turn step from it (the robot on their
// left: facing 1), the others look straight (0). One table over the kinds'
// live appearance calls.
#include <gtest/gtest.h>

#include <string>

#include "support/area_world.h"
#include "support/respawned_enemy.h"

namespace {

struct WarpCase {
    const char* name;
    short stage;
    int id;
    short facing;   // after the warp-in frame
};

const WarpCase warp_cases[] = {
    {"SmallFlyer2", 9, 64 + 7, 0},     {"RammingFlyer2", 9, 64 + 8, 0},   {"FinnedFlyer2", 9, 64 + 10, 1},
    {"SprayFlyer2", 9, 64 + 13, 0},    {"RingFlyer2", 9, 64 + 17, 1},     {"HatchCarrier2", 9, 64 + 18, 0},
    {"TurretCarrier2", 9, 64 + 19, 0}, {"Area1Flyer", 1, 64 + 22, 1},     {"Gunship", 13, 64 + 25, 1},
    {"HeavyGunship", 13, 64 + 26, 1},  {"Escort", 13, 64 + 27, 1},        {"Area6Spinner", 21, 64 + 21, 0},
    {"ExtraGunship", 29, 128 + 26, 1}, {"ExtraSpinner", 29, 64 + 21, 0},   {"SmallCharger", 29, 64 + 22, 0},
    {"LargeCharger", 29, 64 + 24, 0},
};

class WarpIn : public AreaWorld, public ::testing::WithParamInterface<WarpCase> {
protected:
    WarpIn() : AreaWorld(1) {}
};

// Spawned by a respawning cell that spawned before, at (328, 56): through
// the 128 frames of its wait, its spawn frame the first, it faces 0, as its
// reset left it; the next frame warps it in.
TEST_P(WarpIn, FacesAsItsKindSaysWhenItWarpsIn)
{
    const WarpCase& c = GetParam();
    stage_id = c.stage;
    Enemy* spawned = respawn_from_cell(c.id, 20, 3);
    ASSERT_NE(spawned, nullptr);
    Enemy& e = *spawned;
    for (int f = 0; f < 128; ++f) {
        SCOPED_TRACE(f);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.appear_phase, 2);   // still waiting
        ASSERT_EQ(e.facing, 0);
    }
    update_enemy(e, 0);
    EXPECT_EQ(e.appear_phase, 1);
    EXPECT_EQ(e.facing, c.facing);
    EXPECT_EQ(e.blend_value, 0);
    EXPECT_DOUBLE_EQ(e.work_d4, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WarpIn, ::testing::ValuesIn(warp_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct SideCase {
    const char* name;
    short stage;
    int id;
};

const SideCase side_cases[] = {
    {"RammingFlyer2", 9, 64 + 8},   {"FinnedFlyer2", 9, 64 + 10},   {"SprayFlyer2", 9, 64 + 13},
    {"FanFlyer2", 9, 64 + 16},      {"RingFlyer2", 9, 64 + 17},     {"HatchCarrier2", 9, 64 + 18},
    {"TurretCarrier2", 9, 64 + 19}, {"Area1Flyer", 1, 64 + 22},     {"Gunship", 13, 64 + 25},
    {"HeavyGunship", 13, 64 + 26},  {"Escort", 13, 64 + 27},        {"SmallCharger", 29, 64 + 22},
    {"LargeCharger", 29, 64 + 24},  {"ExtraGunship", 29, 128 + 26},
};

class SetsOff : public AreaWorld, public ::testing::WithParamInterface<SideCase> {
protected:
    SetsOff() : AreaWorld(1) {}
};

// Set up, a flyer heads level toward the robot's side: 512 with the robot
// on its left, 0 on its right.
TEST_P(SetsOff, HeadsLevelTowardTheRobotsSide)
{
    const SideCase& c = GetParam();
    stage_id = c.stage;
    struct Case {
        double x;
        double heading;
    };
    const Case cases[] = {{330, 512}, {120, 0}};
    for (const Case& s : cases) {
        SCOPED_TRACE(s.x);
        Enemy& e = *spawn_enemy(c.id, 0, s.x, 60, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.heading, s.heading);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SetsOff, ::testing::ValuesIn(side_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct TiltCase {
    const char* name;
    short stage;
    int id;
};

const TiltCase tilt_cases[] = {
    {"Area1Flyer", 1, 64 + 22}, {"Escort", 13, 64 + 27}, {"ExtraGunship", 29, 128 + 26},
};

class Tilt : public AreaWorld, public ::testing::WithParamInterface<TiltCase> {
protected:
    Tilt() : AreaWorld(1) {}
};

// Settled on either side, the tilt turns by 1.6 a frame toward its lean,
// 32 or more off level: nose down looking left (facing 0: 1024 - 1.6, drawn
// 1022), nose up looking right (facing 255: 1.6, drawn 1).
TEST_P(Tilt, TurnsByOnePointSixOnEitherSide)
{
    const TiltCase& c = GetParam();
    stage_id = c.stage;
    struct Side {
        double x;
        short facing;
        double tilt;
        short angle;
    };
    const Side sides[] = {{330, 0, 1024 - 1.6, 1022}, {120, 255, 1.6, 1}};
    for (const Side& s : sides) {
        SCOPED_TRACE(s.x);
        player.player_x = 224;
        Enemy& e = *spawn_enemy(c.id, 0, s.x, 60, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.facing = s.facing;
        e.facing_target = s.facing;
        e.work_d3 = 0;
        e.phase = 0;
        update_enemy(e, 0);
        ASSERT_EQ(e.facing, s.facing);
        EXPECT_DOUBLE_EQ(e.work_d3, s.tilt);
        EXPECT_EQ(e.angle, s.angle);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Tilt, ::testing::ValuesIn(tilt_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
