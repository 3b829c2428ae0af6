// What the gun carrier's two weapons share: the picture that opens over a
// volley (frames 0-7, or 8-15 for a weapon's second picture) and closes
// after it, the firing window, and the aim kept in the front arc.
#include <gtest/gtest.h>

#include <string>

#include "bosses/area03/midboss_loadout.h"
#include "core/geometry/angles.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

using CarrierShared = OppositionTest;

// Open once the picture is 7 past its first frame; the firing window is
// the volley's steps above 32 while open.
TEST_F(CarrierShared, TheWeaponIsOpenSevenFramesOnAndFiresAfterStep32)
{
    EnemyPart w{};
    const struct {
        short frame;
        int first;
        bool open;
    } pictures[] = {{0, 0, false}, {6, 0, false}, {7, 0, true}, {8, 8, false}, {14, 8, false}, {15, 8, true}};
    for (const auto& c : pictures) {
        SCOPED_TRACE(c.frame);
        w.frame = c.frame;
        EXPECT_EQ(carrier_first_frame(w), c.first);
        EXPECT_EQ(is_carrier_weapon_open(w), c.open);
    }
    const struct {
        short frame, phase;
        bool window;
    } windows[] = {{7, 32, false}, {7, 33, true}, {6, 33, false}, {15, 40, true}, {14, 40, false}};
    for (const auto& c : windows) {
        SCOPED_TRACE(::testing::Message() << c.frame << " at " << c.phase);
        w.frame = c.frame;
        w.phase = c.phase;
        EXPECT_EQ(is_in_carrier_window(w), c.window);
    }
}

// The picture opens a frame on every third volley step until open, and
// closes a frame on every third frame of age down to its first.
TEST_F(CarrierShared, ThePictureOpensAndClosesEveryThirdFrame)
{
    EnemyPart w{};
    const struct {
        short phase, frame, to_frame;
    } opening[] = {{3, 2, 3}, {4, 2, 2}, {3, 7, 7}, {6, 14, 15}, {6, 15, 15}, {9, 8, 9}};
    for (const auto& c : opening) {
        SCOPED_TRACE(::testing::Message() << "open " << c.frame << " at " << c.phase);
        w.phase = c.phase;
        w.frame = c.frame;
        open_carrier_weapon(w);
        EXPECT_EQ(w.frame, c.to_frame);
    }
    const struct {
        short age, frame, to_frame;
    } closing[] = {{3, 5, 4}, {4, 5, 5}, {3, 0, 0}, {3, 8, 8}, {6, 9, 8}, {3, 1, 0}};
    for (const auto& c : closing) {
        SCOPED_TRACE(::testing::Message() << "close " << c.frame << " at " << c.age);
        w.age = c.age;
        w.frame = c.frame;
        close_carrier_weapon(w);
        EXPECT_EQ(w.frame, c.to_frame);
    }
}

// The aim: facing left, straight ahead (512) with the robot behind, else
// the angle to the robot kept within half_arc of 512; facing right the
// same about 0 (1024).
struct AimCase {
    const char* name;
    short facing;
    double robot_x, robot_y;
    double aim;
};

// from (300, 100): the robot at (100, 100) is at 512, at (100, 300) at 384
// (clamped to 512 - 32), at (500, 100) at 0, at (500, 300) at 128 (clamped
// to 32); straight above it (300, -100) is at 768, not behind either way,
// so clamped to the nearer end (544 facing left, 992 facing right); a
// facing mid-turn keeps the bare angle, before or behind
const AimCase aim_cases[] = {
    {"LeftLevel", 0, 100, 100, 512},     {"LeftBelow", 0, 100, 300, 480},   {"LeftAbove", 0, 100, -100, 544},
    {"LeftBehind", 0, 500, 100, 512},    {"RightLevel", 255, 500, 100, 0},  {"RightBelow", 255, 500, 300, 32},
    {"RightAbove", 255, 500, -100, 992}, {"RightBehind", 255, 100, 300, 0},
    {"LeftOverhead", 0, 300, -100, 544}, {"RightOverhead", 255, 300, -100, 992},
    {"MidTurnLeft", 100, 100, 100, 512}, {"MidTurnRight", 100, 500, 100, 0},
};

class CarrierAim : public CarrierShared, public ::testing::WithParamInterface<AimCase> {};

TEST_P(CarrierAim, KeepsItsAimInTheFrontArc)
{
    const AimCase& c = GetParam();
    player.decoy_active = 1;
    player.decoy_x = c.robot_x;
    player.decoy_y = c.robot_y;
    EnemyPart w{};
    w.x = 300;
    w.y = 100;
    w.facing = c.facing;
    EXPECT_DOUBLE_EQ(carrier_weapon_aim(w, 300, 100, 32), c.aim);
    player.decoy_active = 0;
}

INSTANTIATE_TEST_SUITE_P(Table, CarrierAim, ::testing::ValuesIn(aim_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
