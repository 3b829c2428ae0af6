// What a second-set flyer's set-up writes over whatever its spawn brought:
// the picture starts at 0 whatever the spawn flags (which the spawn keeps in
// the picture), and the hold frames (spawn value) start at 0 whatever spawn
// value it was sent with (the finned flyer's spawn value is its step, which
// starts at 0, choosing its first point).
#include <gtest/gtest.h>

#include <string>

#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr short odd_flags = 3;
constexpr short odd_spawn_value = 7;

struct SetupCase {
    const char* name;
    int kind;
};

const SetupCase setup_cases[] = {
    {"SmallFlyer", 7},  {"RammingFlyer", 8},  {"SprayFlyer", 13},    {"FanFlyer", 16},
    {"RingFlyer", 17},  {"HatchCarrier", 18}, {"TurretCarrier", 19}, {"FinnedFlyer", 10},
};

class FlyerSetupOverrides : public SecondSetFlyerWorld, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(FlyerSetupOverrides, StartsAtPictureZeroWithNoHoldFrames)
{
    const SetupCase& c = GetParam();
    Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, spawn_x, player_target_y(), -1, -1, odd_flags, 0, 0,
                            odd_spawn_value, 0);
    ASSERT_EQ(e.frame, odd_flags);
    ASSERT_EQ(e.spawn_value, odd_spawn_value);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.spawn_value, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerSetupOverrides, ::testing::ValuesIn(setup_cases),
                         [](const ::testing::TestParamInfo<SetupCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

struct FacingCase {
    const char* name;
    int spawn_id;
    short facing_after;   // set up left of the robot, which is on its right
};

// Set up left of the robot, each flyer first faces it (255) and sets off
// toward it; all but the finned flyer and the ring flyer then put their
// facing back to 0.
const FacingCase facing_cases[] = {
    {"SmallFlyer", standard_id_base + 7, 0},   {"RammingFlyer", standard_id_base + 8, 0},
    {"Drone", drone_spawn_id, 0},              {"FinnedFlyer", standard_id_base + 10, 255},
    {"SprayFlyer", standard_id_base + 13, 0},  {"FanFlyer", standard_id_base + 16, 0},
    {"RingFlyer", standard_id_base + 17, 255}, {"HatchCarrier", standard_id_base + 18, 0},
    {"TurretCarrier", standard_id_base + 19, 0},
};

class FlyerSetupFacing : public SecondSetFlyerWorld, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FlyerSetupFacing, KeepsItsFacingOnlyWhereItsKindDoes)
{
    const FacingCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.spawn_id, 0, 100, player_target_y() - 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.facing, c.facing_after);
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerSetupFacing, ::testing::ValuesIn(facing_cases),
                         [](const ::testing::TestParamInfo<FacingCase>& i) { return std::string(i.param.name); });

}  // namespace
