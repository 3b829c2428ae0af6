// Kind 21 of area 5: a hover pod that sinks in from above the map to its
// placed height, bobs there with a turret under it, fires its side guns and
// its centre gun in turns at a robot below it, and comes back a while after
// its death.
#include <cstdlib>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int pod_hp = 250;
constexpr double above_map = -48;
constexpr double sink_speed = 0.8;
constexpr double slow_down_distance = 32;
constexpr double least_sink_speed = 0.1;
constexpr short sinking = -1, hovering = 0;
constexpr int idle = 0, armed = 1;
constexpr int own_kind = 21;
constexpr int gun_count = 3;
constexpr short straight_down = 256;
constexpr int quarter_turn = 256;
constexpr int closed_wait = 32;        // idle frames before the pod starts opening
constexpr int open_step = 4;           // frames per picture of its cycle
constexpr int frames_of_cycle = 8;
constexpr short side_guns_open = 1, centre_gun_open = 5;
constexpr short volley_ordered = 1, volley_out = 2;
constexpr int bob_step = 4;
constexpr double bob_height = 16;
constexpr int successor_id = 149;      // kind 21 again, in the band of slots 480-799

// list, position, index, kind, offset, angle, no parent, parameter: the
// turret (parameter 1) behind the body, then the centre, left and right guns
const AreaPartSpec pod_parts[1 + gun_count] = {
    {1, 0, 0, own_kind, 0, 32, 256, 0, 0, 1},
    {2, 0, 0, own_kind, 0, 24, 256, 0, 0, 0},
    {2, 1, 1, own_kind, -13, 24, 416, 0, 0, 0},
    {2, 2, 2, own_kind, 13, 24, 96, 0, 0, 0},
};

void spawn_pod(Enemy& e)
{
    e.rough_radius = 48;
    e.margin_x = 80;
    e.margin_y = 80;
    e.state = enemy_live;
    e.hp = pod_hp;
    e.hp_max = pod_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 22;
    e.hit_x[0] = 0;
    e.hit_y[0] = -16;
    e.hit_radius[1] = 16;
    e.hit_x[1] = 0;
    e.hit_y[1] = 16;
    e.box_half_width = 16;
    e.box_top = 32;
    e.box_bottom = 32;
    e.work_d2 = e.y;
    e.y = above_map;
    e.work_d0 = above_map;
    e.spawn_value = idle;
    e.work_i0 = 0;
    e.work_d1 = 0;
    e.vy = sink_speed;
    e.phase = sinking;
    for (const AreaPartSpec& spec : pod_parts) add_area_part(e, spec);
}

void set_fire_flags(const Enemy& e, int first, int last, short flag)
{
    for (int i = first; i <= last; ++i)
        if (EnemyPart* gun = listed_part(e, 2, i)) gun->phase = flag;
}

bool is_volley_out(const Enemy& e)
{
    for (int i = 0; i < gun_count; ++i) {
        EnemyPart* gun = listed_part(e, 2, i);
        if (gun && gun->phase == volley_out) return true;
    }
    return false;
}

void sink(Enemy& e)
{
    double left = std::abs(e.work_d2 - e.work_d0);
    if (left < slow_down_distance) {
        double v = left * sink_speed / slow_down_distance;
        e.vy = v > least_sink_speed ? v : least_sink_speed;
    }
    if (e.work_d0 >= e.work_d2) {
        e.work_d0 = e.work_d2;
        e.phase = hovering;
        e.vy = 0;
    }
}

void run_pod(Enemy& e)
{
    int interval = scaled_interval(64, 0);
    if (e.phase == sinking) sink(e);
    short to_player = angle_to_point(e.x, e.y, aim_point_x(), aim_point_y());
    // a robot above the pod's horizon does not bring the next volley nearer
    if (std::abs(angle_difference(to_player, straight_down)) > quarter_turn) --e.counter;

    if (e.spawn_value == idle) {
        ++e.work_i0;
        e.counter = 0;
        if (e.work_i0 > closed_wait && e.work_i0 % open_step == 0) {
            e.frame = static_cast<short>((e.frame + 1) % frames_of_cycle);
            if (e.frame == side_guns_open || e.frame == centre_gun_open) {
                e.spawn_value = armed;
                set_fire_flags(e, 0, gun_count - 1, 0);
            }
        }
    }
    if (e.spawn_value == armed) {
        if (e.counter == interval) {
            if (e.frame == centre_gun_open) set_fire_flags(e, 0, 0, volley_ordered);
            else set_fire_flags(e, 1, 2, volley_ordered);
        }
        if (is_volley_out(e)) {
            e.spawn_value = idle;
            e.work_i0 = 0;
        }
    }

    e.work_d0 += e.vy;
    e.work_d1 = reduce_angle_double(e.work_d1 + bob_step);
    e.y = rotated_offset_x(e.work_d0, bob_height, 0, e.work_d1);
}

}  // namespace

void update_enemy_k21_area5(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_pod(e); break;
    case enemy_live: run_pod(e); break;
    case enemy_dying:
        explode_big(1, e.x, e.y, 1, 1);
        begin_respawn_wait(e);
        break;
    case enemy_waiting:
        wait_to_respawn_from_top(e, static_cast<short>(default_respawn_delay() * 2 / 3), successor_id, e.work_d2);
        break;
    default: break;
    }
}
