// The upper end of the area guns' front arc, exactly, for both facings: a
// lead aim that falls just past straight up is kept on 768, the end shared
// by the arcs 384-768 (facing left) and 768-1152 (facing right).
#include <gtest/gtest.h>

#include <string>

#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/parts/area01/area1_guns_world.h"

namespace {

constexpr double owner_y = 112;

struct UpperEndCase {
    const char* name;
    double owner_x;
    short facing;
    double robot_dx;     // from the gun, in front of it
    double walk;         // the robot's speed along x, away from its front
    double start_angle;
};

// The robot 10 in front of the gun and 100 above it walks across the
// gun's line at 1.5 a frame: a shot of 3.4 x 1.05 meets it on the gun's
// back side, just past straight up, which the arc keeps at 768. Bursting
// turns by 8 a frame, so 8 frames bring the start angle onto it.
const UpperEndCase upper_end_cases[] = {
    {"FacingLeft", 324, 0, -10, 1.5, 740},
    {"FacingRight", 124, 255, 10, -1.5, 796},
};

class FrontArcUpperEnd : public Area1Guns, public ::testing::WithParamInterface<UpperEndCase> {};

TEST_P(FrontArcUpperEnd, KeepsALeadAimPastStraightUpOnStraightUp)
{
    const UpperEndCase& c = GetParam();
    Enemy& owner = live_enemy(c.owner_x, owner_y, 100);
    owner.facing = c.facing;
    EnemyPart& gun = add_part(owner, 1, 0, 22, 4, 0, 0);
    update_enemy_part(gun, 0);   // the first burst starts at once
    ASSERT_EQ(gun.phase, 2);
    player.player_x = gun.x + c.robot_dx;
    player.player_y = gun.y - 100;
    player.last_player_x = player.player_x - c.walk;
    player.last_player_y = player.player_y;
    gun.base_angle = c.start_angle;
    run_part(gun, 8);
    EXPECT_DOUBLE_EQ(gun.base_angle, 768);
}

INSTANTIATE_TEST_SUITE_P(Area1, FrontArcUpperEnd, ::testing::ValuesIn(upper_end_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
