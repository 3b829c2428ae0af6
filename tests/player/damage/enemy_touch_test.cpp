// An enemy's body touching the robot: the robot is hurt only with no field
// around it (both field slots negative) and without no_robot_damage; it is
// thrown back 3.2 from the contact point either way, and the enemy waits.
#include <gtest/gtest.h>

#include "core/world/enemy.h"
#include "player/player_contact.h"
#include "support/shot_fixture.h"

TEST_F(ShotTest, ATouchHurtsTheRobotOnlyWithNoFieldAroundIt)
{
    const struct {
        short energy_field_slot;
        short arrival_field_slot;
        short no_robot_damage;
        bool hurt;
    } cases[] = {
        {-1, -1, 0, true}, {0, -1, 0, false}, {-1, 0, 0, false}, {7, -1, 0, false},
        {-1, 7, 0, false}, {-1, -1, 1, false}, {-2, -3, 0, true},
    };
    for (const auto& c : cases) {
        Enemy& e = place_target(robot_x + 20, robot_y, 16, 500);
        player.knockback_speed = 0;
        player.energy_field_slot = c.energy_field_slot;
        player.arrival_field_slot = c.arrival_field_slot;
        int hp_before = run.robot_hp[run.current_robot];
        enemy_touches_player(e, nullptr, robot_x + 20, c.no_robot_damage, robot_y);
        bool hurt = run.robot_hp[run.current_robot] < hp_before;
        EXPECT_EQ(hurt, c.hurt) << c.energy_field_slot << " " << c.arrival_field_slot << " " << c.no_robot_damage;
        EXPECT_EQ(e.hp, 500 - 75);
        EXPECT_DOUBLE_EQ(player.knockback_speed, 3.2);
        EXPECT_EQ(player.knockback_angle, 512);   // from a contact to the right, back to the left
        EXPECT_DOUBLE_EQ(e.contact_cooldown, 3.2);
        EXPECT_EQ(e.knock_angle, 0);
        e.state = 0;
        run.robot_hp[run.current_robot] = 100;
    }
    player.energy_field_slot = player.arrival_field_slot = -1;
}
