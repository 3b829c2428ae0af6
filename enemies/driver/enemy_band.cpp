// The band walk of the enemy driver and the body contact with the robot.
#include "core/geometry/angles.h"
#include "core/geometry/hit_tests.h"
#include "core/settings/input.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/hit_circle.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "player/player_contact.h"
#include "player/player_damage.h"

namespace {

bool robot_is_invincible() { return player.energy_field_slot >= 0 || player.arrival_field_slot >= 0; }

bool current_robot_lives()
{
    int r = run.current_robot;
    // a broken robot number reads as a robot without hit points
    return r >= 0 && r < robot_count && run.robot_hp[r] > 0;
}

void touch_robot(Enemy& e)
{
    if (player.destroyed_timer != 0 || scripted_input != 0 || player.switching != 0) return;
    if (!e.awake || e.state != enemy_live || e.solid != 0) return;
    short part_slot = -1;
    double contact_x = 0, contact_y = 0;
    int result = hit_test_enemy(player.hit_radius, e, &part_slot, 0, &contact_x, &contact_y, nullptr, 1, 0,
                                robot_body_x(), robot_body_y());
    if (result < 0) return;
    EnemyPart* part = part_slot >= 0 && part_slot < enemy_part_capacity ? &enemy_part_table[part_slot] : nullptr;
    // a result of 0 lets the touch deal its own damage to the robot
    enemy_touches_player(e, part, contact_x, static_cast<short>(result), contact_y);
    if (result <= 0) return;
    // a part hurts the robot once
    if (part) part->contact_damage = 0;
    if (!current_robot_lives()) return;
    if (!robot_is_invincible()) damage_player(result, 0);
    if (e.contact_damage < 0) e.state = enemy_dying;
}

}  // namespace

double aim_point_x() { return player_target_x(); }
double aim_point_y() { return player_target_y(); }

double robot_body_x()
{
    if (player.body_facing == 0) return player.player_x + player.hit_offset_x;
    if (player.body_facing == 255) return player.player_x - player.hit_offset_x;
    return player.player_x;
}

double robot_body_y() { return player.player_y + player.hit_offset_y; }

void update_enemy_band(int band_start, short& high_water)
{
    short level_on_entry = high_water;
    if (band_start >= high_water) {
        high_water = static_cast<short>(band_start);
        return;
    }
    int new_high = band_start;
    for (int i = band_start; i < high_water && i < enemy_capacity; ++i) {
        Enemy& e = enemy_table[i];
        // tested before the update: an enemy dying in it still holds the level this frame
        if (e.kind >= 0 && e.state > 0) new_high = i + 1;
        update_enemy(e, 0);
        touch_robot(e);
    }
    // a spawn that raised the level during the walk keeps it
    if (high_water == level_on_entry) high_water = static_cast<short>(new_high);
}
