// Kind 25 of area 2: a fireball vent. It shoots up out of the lava, slows
// under its own weight and at the top of its throw bursts into three
// fireballs; it comes back a while later.
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/terrain.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/score.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/rising_objects.h"
#include "enemies/shared/step_toward.h"

namespace {

constexpr int vent_hp = 8;
constexpr double below_map = 32;
constexpr int contact_class = 4;
constexpr short pointing_up = 768;
// waiting is -1, so the test phase >= thrown excludes it even while vy is 0.
constexpr short waiting = -1, thrown = 0;
constexpr int bubble_effect = 29;
constexpr int bubbles_at = 24, throws_at = 32;
// A negative vy moves the vent upward.
constexpr double throw_speed = -2.56;
// Decaying from -2.56 by 0.015 per frame brings vy to 0 after about 171 frames.
constexpr double throw_fall_off = 0.014999999664723873;   // single-precision 0.015, added in double
constexpr int frame_beat = 4;
constexpr int frames_of_cycle = 8;
constexpr int fireball_kind = 22;
constexpr double fireball_speed = 2.8;
constexpr short fireball_speed_class = 2;
constexpr double fireball_margin = 320;
// Three fireballs are fired, one at each listed angle.
constexpr short fireball_angles[] = {688, 848, 768};
constexpr short alert_parameter = 256;
constexpr int successor_id = 153;      // kind 25 again, in the band of slots 480-799

void spawn_vent(Enemy& e)
{
    e.rough_radius = 16;
    e.margin_x = 80;
    e.margin_y = 80;
    e.state = enemy_live;
    e.hp = vent_hp;
    e.hp_max = vent_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 7;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = 6;
    e.box_top = 6;
    e.box_bottom = 6;
    // work_d0 keeps the placed y, and wait_to_respawn passes it on as the successor's y.
    e.work_d0 = e.y;
    // The vent starts 32 below the map's bottom edge.
    e.y = map_height * 16.0 + below_map;
    // it bursts on the robot rather than staying to burn it
    e.contact_damage = -damage_of_class(contact_class);
    e.angle = pointing_up;
    e.phase = waiting;
    spawn_effect(bubble_effect, 0, e.x, e.y, 0, 0, 2, 1.0);
}

void throw_up(Enemy& e)
{
    e.phase = thrown;
    // The timer is reset so that the throw has its own clock.
    e.state_timer = 0;
    e.vy = throw_speed;
    double surface;
    // The vent moves to just under the liquid surface when one exists; otherwise it throws from
    // below the map.
    if (find_liquid_surface(&surface)) e.y = surface + e.rough_radius;
    request_sound(se_area_vent);
}

void run_vent(Enemy& e)
{
    if (e.phase == waiting) {
        if (e.state_timer == bubbles_at) spawn_effect(bubble_effect, 0, e.x, e.y, 0, 0, 2, 1.0);
        if (e.state_timer == throws_at) throw_up(e);
    }
    if (e.state_timer % frame_beat == 0) e.frame = static_cast<short>((e.frame + 1) % frames_of_cycle);
    // vy is applied first and then decayed, so the top of the throw is the first frame on which vy
    // has reached 0.
    e.y += e.vy;
    e.vy = step_toward(e.vy, 0.0, throw_fall_off);
    // Bursting also sets dying, so the three fireballs fire only once.
    if (e.phase >= thrown && e.vy >= 0) {
        e.state = enemy_dying;
        for (short a : fireball_angles)
            spawn_enemy_bullet(fireball_kind, 1, 1, fireball_speed_class, 0, e.x, e.y, fireball_speed, a,
                               fireball_margin, 0);
    }
}

}  // namespace

void update_enemy_k25_area2(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_vent(e); break;
    case enemy_live: run_vent(e); break;
    case enemy_dying:
        explode_medium(1, e.x, e.y, 1, 1);
        begin_respawn_wait(e);
        break;
    case enemy_waiting:
        // The wait is 4/3 of the default delay in integer maths. For example, a default of 180
        // gives 240.
        wait_to_respawn(e, static_cast<short>(default_respawn_delay() * 4 / 3), alert_parameter, successor_id,
                        e.work_d0);
        break;
    default: break;
    }
}
