// The hover pod shared by areas 1 and 5: it sinks in from above the map to
// its placed height, bobs there and opens to fire its centre gun and its side
// guns in turn at a robot below it.
#include "enemies/shared/hover_pod.h"

#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int pod_hp = 250;
constexpr double sink_speed = 0.8;
constexpr double slow_down_distance = 32;
constexpr double least_sink_speed = 0.1;
constexpr short sinking = -1, hovering = 0;
constexpr int idle = 0, armed = 1;
constexpr int gun_count = 3;
constexpr int centre_gun = 0, first_side_gun = 1, last_side_gun = 2;
constexpr short straight_down = 256;
constexpr int quarter_turn = 256;
constexpr int closed_wait = 32;        // idle frames before the pod starts opening
constexpr int open_step = 4;           // frames per picture of its cycle
constexpr int frames_of_cycle = 8;
constexpr short side_guns_open = 1, centre_gun_open = 5;
constexpr short volley_ordered = 1, volley_out = 2;
constexpr double bob_step = 4;
constexpr double bob_height = 16;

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

}  // namespace

void spawn_hover_pod(Enemy& e, const HoverPodLook& look)
{
    e.rough_radius = look.rough_radius;
    e.margin_x = look.margin;
    e.margin_y = look.margin;
    e.state = enemy_live;
    e.hp = pod_hp;
    e.hp_max = pod_hp;
    e.score_value = area_score_value(e.hp_max);
    e.hit_radius[0] = 22;
    e.hit_x[0] = 0;
    e.hit_y[0] = look.upper_hit_y;
    e.hit_radius[1] = 16;
    e.hit_x[1] = 0;
    e.hit_y[1] = look.lower_hit_y;
    e.box_half_width = 16;
    e.box_top = 32;
    e.box_bottom = 32;
    e.work_d2 = e.y;
    e.y = look.above_map;
    e.work_d0 = look.above_map;
    e.vy = sink_speed;
    e.spawn_value = idle;
    e.work_i0 = 0;
    e.work_d1 = 0;
    e.phase = sinking;
    for (int i = 0; i < look.part_count; ++i) add_area_part(e, look.parts[i]);
}

void run_hover_pod(Enemy& e)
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
        // not run_fire_clock: the count does not start over at the interval,
        // so an opening fires one volley, and the idle wait zeroes the count
        if (e.counter == interval) {
            if (e.frame == centre_gun_open) set_fire_flags(e, centre_gun, centre_gun, volley_ordered);
            if (e.frame == side_guns_open) set_fire_flags(e, first_side_gun, last_side_gun, volley_ordered);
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
