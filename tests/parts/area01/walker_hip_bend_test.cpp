// The area walker's hip (part kind 23, frame 0) bends its knee without the
// bend flag: with bones 12 and 13 and its target point 20 away, the knee
// opening is k = acos((12 x 12 + 20 x 20 - 13 x 13) / (2 x 20 x 12)) in
// 1024ths; facing 0 the hip points t + k - 256 (t the angle to the
// target), facing 255 t - k + 512 + 256.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/geometry/angles.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/parts/area01/area1_guns_world.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;

struct HipCase {
    const char* name;
    short facing;
    double sign;     // of the knee opening
    double turn;     // added after it
};

const HipCase hip_cases[] = {
    {"FacingLeft", 0, 1, -256},
    {"FacingRight", 255, -1, 768},
};

class WalkerHipBend : public Area1Guns, public ::testing::WithParamInterface<HipCase> {};

TEST_P(WalkerHipBend, OpensTheKneeBySide)
{
    const HipCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = c.facing;
    EnemyPart& hip = add_part(owner, 2, 0, 23, 0, 0, 0);
    update_enemy_part(hip, 0);
    ASSERT_EQ(hip.interval, 12);
    ASSERT_EQ(hip.counter, 13);
    // the target 20 away: 12 across, 16 down
    hip.work_d[0] = hip.x + 12;
    hip.work_d[1] = hip.y + 16;
    update_enemy_part(hip, 0);
    double t = angle_to_point(owner_x, owner_y, owner_x + 12, owner_y + 16);
    double k = std::acos((12.0 * 12 + 20.0 * 20 - 13.0 * 13) / (2 * 20.0 * 12)) * 162.97466172610046;
    double want = std::fmod(t + c.sign * k + c.turn + 2048, 1024);
    EXPECT_NEAR(hip.angle, want, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Area1, WalkerHipBend, ::testing::ValuesIn(hip_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
