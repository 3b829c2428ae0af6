// An enemy's body touching the robot: the robot is hurt only with no field
// around it (both field slots negative) and without no_robot_damage; it is
// thrown back 3.2 from the contact point either way, and the enemy waits.
#include <gtest/gtest.h>

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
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

// The blow of 75 goes to the part touched when it takes damage itself
// (damage mode 1), else to the enemy; neither is hit without hit points.
// A robot still thrown back, or an enemy still waiting, touches nothing.
TEST_F(ShotTest, ATouchHitsThePartOrTheEnemyAndWaitsForTheLastThrow)
{
    const struct {
        const char* name;
        double knockback, cooldown;
        short part_mode;   // -1: no part
        int part_hp, enemy_hp;
        int part_hp_after, enemy_hp_after;
        bool thrown;
    } cases[] = {
        {"enemy", 0, 0, -1, 0, 500, 0, 425, true},
        {"enemy without hit points", 0, 0, -1, 0, 0, 0, 0, true},
        {"part taking its own damage", 0, 0, 1, 100, 500, 25, 500, true},
        {"part without hit points", 0, 0, 1, 0, 500, 0, 500, true},
        {"part passing it to its enemy", 0, 0, 0, 100, 500, 100, 425, true},
        {"robot still thrown back", 0.5, 0, -1, 0, 500, 0, 500, false},
        {"enemy still waiting", 0, 0.5, -1, 0, 500, 0, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& e = place_target(robot_x, robot_y + 20, 16, 500);
        e.hp = c.enemy_hp;
        e.contact_cooldown = c.cooldown;
        EnemyPart part{};
        part.damage_mode = c.part_mode < 0 ? 0 : c.part_mode;
        part.hp = c.part_hp;
        player.knockback_speed = c.knockback;
        player.energy_field_slot = player.arrival_field_slot = -1;
        int hp_before = run.robot_hp[run.current_robot];
        enemy_touches_player(e, c.part_mode < 0 ? nullptr : &part, robot_x, 0, robot_y + 20);
        EXPECT_EQ(e.hp, c.enemy_hp_after);
        EXPECT_EQ(part.hp, c.part_hp_after);
        EXPECT_EQ(run.robot_hp[run.current_robot] < hp_before, c.thrown);
        if (c.thrown) {
            EXPECT_DOUBLE_EQ(player.knockback_speed, 3.2);
            // straight up: dx 0 counts as 0.0001, so trunc(atan(-200000) x
            // 162.97...) = -255, + 1024 = 769; the enemy the opposite way
            EXPECT_EQ(player.knockback_angle, 769);
            EXPECT_EQ(e.knock_angle, 257);
        } else {
            EXPECT_EQ(player.knockback_speed, c.knockback);
            EXPECT_EQ(e.contact_cooldown, c.cooldown);
        }
        e.state = 0;
        run.robot_hp[run.current_robot] = 100;
    }
    player.knockback_speed = 0;
}
