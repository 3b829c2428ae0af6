// Robot 7's omega weapon: a pulse over the whole view that hurts every enemy
// on every second frame and, while it lasts, wipes the enemies' bullets.
#include "core/effects/effect.h"
#include "core/sound/sound_effects.h"
#include "core/world/player_state.h"
#include "player/shots/shot_members.h"

namespace {

constexpr short emp_radius = 1024;
constexpr int emp_damage = 15;
constexpr int emp_sound = 44;
constexpr int emp_effect = 21;
constexpr int emp_last_frame = 12;
constexpr int emp_weapon = 15;

}  // namespace

void update_shot_k19_emp_bomb(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.state[slot] == 1) {
        s.view_margin[slot] = -1;
        s.rough_radius[slot] = 1600;
        s.counter[slot] = 0;
        s.scale[slot] = 100;
        s.ends_on_hit[slot] = 0;
        s.can_hit[slot] = 1;
        s.frame[slot] = 0;
        s.circle_radius[slot][0] = emp_radius;
        s.circle_offset_x[slot][0] = 0;
        s.circle_offset_y[slot][0] = 0;
        spawn_effect(emp_effect, 0, 0, 0, 0, 0, 2, 1.0);
        s.age[slot] = 100;
        s.angle[slot] = 0;
        request_sound(emp_sound);
        s.damage[slot] = emp_damage;
        s.blend_mode[slot] = blend_additive;
        s.blend_value[slot] = 0;
        emp_active = 1;
        s.state[slot] = 2;
        return;
    }
    if (s.state[slot] != 2) return;
    s.can_hit[slot] = 0;
    if (s.counter[slot] % 2 == 0) {
        ++s.frame[slot];
        s.can_hit[slot] = 1;
    }
    // a change to a robot without the bomb ends it at once
    if (s.frame[slot] >= emp_last_frame || player.weapon_type[1] != emp_weapon) {
        free_shot(slot);
        if (player.live_omega_count > 0) --player.live_omega_count;
        emp_active = 0;
    }
}
