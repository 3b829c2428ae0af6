// The heavy gunship's bullet hatch (part kind 26, stage 13, NORMAL) aims
// its volley at the robot kept in the half turn on its facing's side:
// 256-768 (down through left to up) while it faces 0, 768-1280 (up through
// right to down) while it faces 255. A robot on the other side gets the
// nearer end, exactly.
#include <gtest/gtest.h>

#include <string>

#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/parts/area04/area4_gunship_world.h"

namespace {

constexpr double owner_y = 112;

struct HatchArcCase {
    const char* name;
    double owner_x;
    short facing;
    double robot_dx, robot_dy;
    short angle;
};

const HatchArcCase hatch_arc_cases[] = {
    {"LeftFacingRobotDownRight", 324, 0, 100, 100, 256},
    {"LeftFacingRobotUpRight", 324, 0, 100, -100, 768},
    {"RightFacingRobotDownLeft", 124, 255, -100, 100, 256},
    {"RightFacingRobotUpLeft", 124, 255, -100, -100, 768},
};

class BulletHatchArc : public GunshipParts, public ::testing::WithParamInterface<HatchArcCase> {};

TEST_P(BulletHatchArc, KeepsItsVolleyOnItsSide)
{
    const HatchArcCase& c = GetParam();
    Enemy& owner = live_enemy(c.owner_x, owner_y, 100);
    owner.facing = c.facing;
    EnemyPart& hatch = add_part(owner, 5, 26, 0);
    player.destroyed_timer = 1;
    update_enemy_part(hatch, 0);
    player.destroyed_timer = 0;
    player.player_x = player.last_player_x = hatch.x + c.robot_dx;
    player.player_y = player.last_player_y = hatch.y + c.robot_dy;
    hatch.frame = 7;
    hatch.phase = 15;
    update_enemy_part(hatch, 0);
    ASSERT_EQ(hatch.phase, 16);
    auto lead = bullets_of_kind(19);
    ASSERT_EQ(lead.size(), 1u);
    EXPECT_EQ(lead[0]->angle, c.angle);
    for (const EnemyBullet* b : bullets_of_kind(20)) EXPECT_EQ(b->angle, c.angle);
}

INSTANTIATE_TEST_SUITE_P(Area4, BulletHatchArc, ::testing::ValuesIn(hatch_arc_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
