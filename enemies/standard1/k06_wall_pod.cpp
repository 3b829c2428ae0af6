// Kind 6 of the first set: a gun pod fixed to a floor, ceiling or wall tile
// (or riding a solid enemy) that drops when its tile is broken.
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/standard_score.h"
#include "enemies/shared/torn_off_fall.h"
#include "enemies/shared/wall_mount.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int pod_part_kind = 6;
constexpr int quarter_turn = 256;

void burst_pod(double x, double y) { explode_medium(2, x, y, 1, 1); }
// it falls 1 wide whatever its size
constexpr TornOffFall pod_fall = {2, 0, burst_pod};

struct PodVariant {
    short frame;                 // the picture column and the variant value
    int hp;
    signed char circle[3];       // radius, x, y
    short box;                   // half width, above and below alike
    double rough_radius;
    double ride_offset;          // from a carrier it rides, up on a floor mount
    int gun_count;
    signed char gun_y[2];
    int gun_parameter;
};

const PodVariant variants[3] = {
    {0, 20, {6, 0, 0}, 8, 16, 16, 1, {0, 0}, 0},
    {2, 60, {10, 0, 0}, 12, 20, 20, 1, {0, 0}, 1},
    {4, 120, {11, -5, 0}, 16, 24, 24, 2, {-6, 6}, 2},
};
constexpr int large = 2;
constexpr int pod_gun_brightness = 192;

// The spawn flags pick the variant: 0 small, 1 medium, anything else large.
// The pod's own reading decides, and its guns get their parameter from it, so flags 2 make two large guns.
int variant_of_flags(short flags)
{
    if (flags == 0) return 0;
    if (flags == 1) return 1;
    return large;
}

// The variant a live pod is by its picture column (a falling one is one past it).
const PodVariant& variant_of_frame(short frame)
{
    if (frame >= variants[large].frame) return variants[large];
    if (frame >= variants[1].frame) return variants[1];
    return variants[0];
}

void spawn_pod(Enemy& e)
{
    const PodVariant& v = variants[variant_of_flags(e.frame)];
    e.frame = v.frame;
    e.hp = v.hp;
    e.hp_max = v.hp;
    e.score_value = standard_score_value(v.hp);
    e.hit_radius[0] = v.circle[0];
    e.hit_x[0] = v.circle[1];
    e.hit_y[0] = v.circle[2];
    e.box_half_width = v.box;
    e.box_top = v.box;
    e.box_bottom = v.box;
    e.rough_radius = v.rough_radius;
    e.state = enemy_live;
    if (e.riding_enemy == -1) mount_on_wall(e, {v.rough_radius - 16, 0});
    for (int i = 0; i < v.gun_count; ++i) {
        EnemyPart* gun = add_listed_part(e, 1, static_cast<short>(i), pod_part_kind, 0, v.gun_y[i], e.angle, nullptr,
                                         v.gun_parameter);
        if (gun) gun->brightness = pod_gun_brightness;
    }
    e.margin_x = 2 * v.rough_radius;
    e.margin_y = 2 * v.rough_radius;
}

Enemy* ridden_enemy(const Enemy& e)
{
    // a rider index from a stale or corrupt record would read past the table
    if (e.riding_enemy < 0 || e.riding_enemy >= enemy_capacity) return nullptr;
    return &enemy_table[e.riding_enemy];
}

void ride_carrier(Enemy& e, const PodVariant& v)
{
    e.margin_x = -1;
    e.margin_y = -1;
    Enemy* carrier = ridden_enemy(e);
    if (!carrier) return;
    if (carrier->state >= enemy_dying) {
        e.state = torn_off_state;
        return;
    }
    if (carrier->vy == 0) {
        e.margin_x = 2 * v.rough_radius;
        e.margin_y = 2 * v.rough_radius;
    }
    e.x = carrier->x;
    e.y = e.angle == floor_mount ? carrier->y - v.ride_offset : carrier->y + v.ride_offset;
}

bool is_aim_off(const Enemy& e)
{
    short to_aim = angle_to_point(e.x, e.y, aim_point_x(), aim_point_y());
    int off = angle_difference(to_aim, static_cast<short>(reduce_angle(e.angle)));
    return off > quarter_turn || off < -quarter_turn;
}

// The large pod asks its pair of guns for a shot (spawn_value 1 on that frame
// alone); the counter holds while it may not fire.
void control_large_pod_fire(Enemy& e)
{
    bool held = player.destroyed_timer != 0 || is_outside_view(e.x, e.y, 0, 1.0) || is_aim_off(e);
    e.spawn_value = run_fire_clock(e.counter, scaled_interval(difficulty > 0 ? 24 : 40, 0), held) ? 1 : 0;
}

void run_live(Enemy& e)
{
    const PodVariant& v = variant_of_frame(e.frame);
    EnemyPart* first = listed_part(e, 0, 0);
    if (!first || first->phase == 0) deactivate_enemy_off_screen(e);
    if (e.riding_enemy == -1) {
        if (!is_wall_mount_held(e, 0, 0)) {
            e.state = torn_off_state;
            add_score(e.score_value);
        }
    } else {
        ride_carrier(e, v);
    }
    if (&v == &variants[large]) control_large_pod_fire(e);
}

}  // namespace

void update_enemy_k06_std1(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_pod(e); break;
    case enemy_live: run_live(e); break;
    // the falling picture is the one after the pod's own
    case torn_off_state: start_torn_off_fall(e, pod_fall, static_cast<short>(e.frame + 1)); break;
    case torn_off_falling_state: fall_torn_off(e, pod_fall); break;
    case enemy_dying:
        // a small pod that has started falling is worth the bigger blast too
        if (e.frame != 0) explode_big(2, e.x, e.y, 1, 1);
        else explode_medium(2, e.x, e.y, 1, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}
