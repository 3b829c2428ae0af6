// The area walker's partner gun (part kind 23, frame 5) with the robot
// exactly above it: a target at the part's own x is not behind it, so the
// aim stays straight up (768) for both facings instead of dropping to the
// level shot a robot behind gets (512 facing left, 0 facing right). Straight
// up is what angle_to_point gives for a zero dx (taken as a hair to the
// right), kept in 512-768 facing left and in 768-1024 facing right.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/geometry/angles.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/parts/area01/area1_guns_world.h"

namespace {

constexpr double owner_y = 112;

struct StraightAboveCase {
    const char* name;
    double owner_x;
    short facing;
    double start_angle;   // near straight up, so 31 turns of 8 reach the aim
};

const StraightAboveCase straight_above_cases[] = {
    {"FacingLeft", 324, 0, 740},
    {"FacingRight", 124, 255, 796},
};

class PartnerStraightAbove : public Area1Guns, public ::testing::WithParamInterface<StraightAboveCase> {};

TEST_P(PartnerStraightAbove, AimsStraightUpAtARobotOnItsOwnX)
{
    const StraightAboveCase& c = GetParam();
    Enemy& owner = live_enemy(c.owner_x, owner_y, 100);
    owner.facing = c.facing;
    EnemyPart& gun = add_part(owner, 1, 0, 23, 4, 0, 0);
    EnemyPart& partner = add_part(owner, 2, 3, 23, 5, 0, 0, 0, &gun);
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    update_enemy_part(partner, 0);
    player.destroyed_timer = 0;
    player.player_x = partner.x;
    player.player_y = partner.y - 100;
    player.last_player_x = player.player_x;
    player.last_player_y = player.player_y;
    partner.base_angle = c.start_angle;
    partner.phase = 1;
    run_part(partner, 31);   // phases 2 to 32 turn
    EXPECT_EQ(partner.phase, 32);
    double up = angle_to_point(partner.x, partner.y, partner.x, partner.y - 100);
    ASSERT_GE(up, 768);
    ASSERT_LE(up, 770);
    EXPECT_DOUBLE_EQ(partner.base_angle, c.facing == 0 ? 768 : up);
    // the shot on phase 50 leaves 20 along the barrel, on its line
    run_part(partner, 18);
    ASSERT_EQ(partner.phase, 50);
    auto shots = bullets_of_kind(18);
    ASSERT_EQ(shots.size(), 1u);
    const double r = partner.base_angle * 2 * std::acos(-1.0) / 1024;
    EXPECT_NEAR(shots[0]->spawn_x, partner.x + 20 * std::cos(r), 1e-3);
    EXPECT_NEAR(shots[0]->spawn_y, partner.y + 20 * std::sin(r), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Area1, PartnerStraightAbove, ::testing::ValuesIn(straight_above_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
