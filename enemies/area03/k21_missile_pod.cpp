// Kind 21 of area 3: a pod that rises from below the map to its placed
// height and bobs there; while the robot is near it charges and bursts
// into a ring of homing missiles, and it comes back a while later.
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/heavy_projectile.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/rising_objects.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int pod_hp = 240;
constexpr double below_map = 32;
constexpr int contact_class = 3;
constexpr short rising = -1;
constexpr int idle = 0;
constexpr int still_before = 96;       // the stage's first frames: no charge, no rise, no bob
constexpr double reach = 224;
constexpr int charging_beat = 3, idle_beat = 6;
constexpr int frames_of_cycle = 8;
constexpr int missile_kind = 4;
// k = 16 repeats k = 0: two missiles leave along the pod's own angle
constexpr int missiles = 17;
constexpr int missile_step = 64;
constexpr double muzzle_distance = 8;

void spawn_pod(Enemy& e)
{
    e.rough_radius = 32;
    e.margin_x = 64;
    e.margin_y = 64;
    e.state = enemy_live;
    e.hp = pod_hp;
    e.hp_max = pod_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 15;
    e.hit_x[0] = 0;
    e.hit_y[0] = -5;
    e.box_half_width = 12;
    e.box_top = 16;
    e.box_bottom = 16;
    e.spawn_value = idle;
    e.work_i0 = 0;
    sink_below_map(e, below_map);
    // it bursts on the robot rather than staying to ram it
    e.contact_damage = -damage_of_class(contact_class);
    e.phase = rising;
}

bool is_robot_far(const Enemy& e)
{
    double dx = aim_point_x() - e.x, dy = aim_point_y() - e.y;
    return std::sqrt(dx * dx + dy * dy) > reach;
}

void burst(Enemy& e)
{
    e.state = enemy_dying;
    for (int k = 0; k < missiles; ++k) {
        int a = reduce_angle(e.angle + missile_step * k);
        spawn_heavy_projectile(missile_kind, 0, rotated_offset_x(e.x, muzzle_distance, 0, a),
                               rotated_offset_y(e.y, muzzle_distance, 0, a), a, 0);
    }
}

void run_pod(Enemy& e)
{
    int interval = scaled_interval(48, 2);
    if (e.phase == rising) rise_to_placed_height(e);
    // the count toward a burst stands still until the robot comes near a settled pod
    bool held = frame_counter < still_before || e.phase == rising || is_robot_far(e);
    int beat = e.spawn_value > idle ? charging_beat : idle_beat;
    if (e.state_timer % beat == 0) e.frame = static_cast<short>((e.frame + 1) % frames_of_cycle);
    // a charge holds the count at 0, so only an idle pod reaches the interval
    if (run_fire_clock(e.counter, interval, held)) e.spawn_value = 1;
    // order matters: the charge begins on the frame the count is full
    if (e.spawn_value > idle) {
        e.counter = 0;
        ++e.spawn_value;
        if (e.spawn_value >= 2 * interval) burst(e);
    }
    if (frame_counter >= still_before) bob_about_base(e);
}

}  // namespace

void update_enemy_k21_area3(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_pod(e); break;
    case enemy_live: run_pod(e); break;
    case enemy_dying:
        explode_medium_std2(1, e.x, e.y, 1);
        begin_respawn_wait(e);
        break;
    case enemy_waiting:
        wait_to_rise_again(e);
        break;
    default: break;
    }
}
