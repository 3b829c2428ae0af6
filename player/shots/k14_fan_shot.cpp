// Robot 1's omega weapon: the fans of seven shots (run in place by the band
// walk; the fans themselves are fired by the weapon).
#include "core/sound/sound_effects.h"
#include "player/shots/shot_members.h"

namespace {

constexpr double fan_shot_speed = 8.0;
constexpr short fan_shot_radius = 15;
constexpr int fan_shot_damage = 66;
constexpr int fan_shot_sound = 41;

}  // namespace

void update_shot_k14_fan_shot(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        s.view_margin[slot] = 64;
        s.rough_radius[slot] = 16;
        s.ends_on_hit[slot] = 1;
        s.can_hit[slot] = 1;
        s.speed[slot] = fan_shot_speed;
        s.circle_radius[slot][0] = fan_shot_radius;
        s.circle_offset_x[slot][0] = 0;
        s.circle_offset_y[slot][0] = 0;
        s.damage[slot] = fan_shot_damage;
        s.muzzle_scale[slot] = 70;
        s.scale[slot] = 0;
        set_velocity_along(slot, s.heading[slot]);
        s.frame[slot] = 4;
        request_sound(fan_shot_sound);
        s.state[slot] = 2;
        break;
    case 2:
        step_flight_frame(slot, 4, 8);
        move_by_velocity(slot);
        break;
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
}
