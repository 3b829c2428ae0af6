// The area-1 boss's part kinds: kind 32 carries every role but the missile
// pods, chosen by the part's first frame (the limbs, the plates, the pod
// mount, the hit zones, and the mounts and guns of their own file); kind 31
// is the missile pods on the pod mount. Each follows the boss's two forms:
// spread out to fight, folded up to charge.
#include "bosses/area01/boss_part_k32_guns.h"
#include "bosses/area01/boss_shared.h"
#include "bosses/boss_part_members.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/scene_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

using namespace boss1;

namespace {

constexpr double limb_rough_radius = 128;
constexpr double limb_turn_factor = 3.2;
constexpr double limb_fold_step = 16;
constexpr short long_piece_circle = 13;
constexpr double long_piece_blast = 48;    // how far along the long piece its second blast goes
constexpr double plate_step = 2, mount_step = 4, pod_tilt_step = 8;
constexpr double pod_tilt_out = 192;
constexpr int pod_frames = 7;
constexpr int pod_frame_every = 3;
constexpr int pod_ready = 8;               // frames open before the first missile
constexpr int pod_first_index = 7;
constexpr int salvo_numbers = 5;
constexpr short straight_up = 768;
constexpr short zone_radius = 8;
constexpr short cannon_zone[6] = {0, -24, -48, -72, -96, -110};
constexpr short sweep_zone[5] = {0, -20, -40, -60, -80};
constexpr short ram_radius = 7;
constexpr short ram_circles[6] = {-44, -33, -22, -11, 0, 11};
constexpr short ram_circle_y = 7;
constexpr int hidden_ram_plate = 14, shown_ram_plate = 15;

struct Offset {
    double x, y;
};

void step_offset(EnemyPart& p, Offset to, double step)
{
    p.offset_x = step_toward(p.offset_x, to.x, step);
    p.offset_y = step_toward(p.offset_y, to.y, step);
}

EnemyPart* swinging_flame(const Enemy& o) { return listed_part(o, 1, swinging_flame_index); }

void start_hittable(EnemyPart& p, double rough_radius)
{
    p.state = 2;
    p.rough_radius = rough_radius;
    p.collision_class = 2;
    p.damage_mode = 0;   // hits count against the boss
}

void limb_piece(EnemyPart& p, Enemy& o)
{
    if (p.state == 1) {
        start_hittable(p, limb_rough_radius);
        if (p.frame == 1)
            for (int c = 0; c < 5; ++c) {
                p.hit_radius[c] = long_piece_circle;
                p.hit_x[c] = 0;
                p.hit_y[c] = static_cast<short>(22 * c);
            }
    }
    if (!in_travel_form(o)) {
        if (p.brightness == 255)
            aim_part_in_cone(o, p, 384, 336, 256, 288, 200, 160, 256, 192, 128, static_cast<short>(p.frame), 3,
                             limb_turn_factor);
        else
            aim_part_in_cone(o, p, 450, 400, 300, 288, 172, 128, 244, 160, 96, static_cast<short>(p.frame), -1,
                             limb_turn_factor);
        if (p.frame == 0 && p.state == 2) {
            step_offset(p, {-11, 38}, mount_step);
            EnemyPart* flame = swinging_flame(o);
            if (flame) flame->angle = reduce_angle_double(p.angle + 256);
        }
    } else if (p.state == 2) {
        if (p.frame == 0) {
            step_offset(p, {-16, 19}, mount_step);
            place_part_on_owner(p);
            EnemyPart* flame = swinging_flame(o);
            if (flame) {
                place_part_on_parent(*flame);
                flame->angle = reduce_angle_double(p.angle + 256);
            }
        } else {
            place_part_on_parent(p);
        }
        p.angle = turn_toward_angle(faces_left(o.facing) ? 768 : 256, p.angle, limb_fold_step);
    }
    // kept on purpose: in the fighting form the cone routine has already
    // freed a destroyed piece, so only a folded limb bursts
    if (p.state == 3) {
        explode_medium(2, p.x, p.y, 1, 1);
        if (p.frame == 1)
            explode_small(2, rotated_offset_x(p.x, 0, long_piece_blast, p.angle),
                          rotated_offset_y(p.y, 0, long_piece_blast, p.angle));
        p.state = 0;
    }
}

void lower_plate(EnemyPart& p, const Enemy& o)
{
    if (p.state == 3) {
        explode_medium(1, p.x, p.y, 1, 1);
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 32;
    }
    if (p.state != 2) return;
    place_part_on_owner(p);
    p.angle = 0;
    step_offset(p, in_travel_form(o) ? Offset{-24, 14} : Offset{-16, 37}, plate_step);
}

void pod_mount(EnemyPart& p, const Enemy& o)
{
    if (p.state == 3) {
        explode_big(1, p.x, p.y, 1, 1);
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 96;
        p.work_d[0] = pod_tilt_out;
    }
    if (p.state != 2) return;
    place_part_on_owner(p);
    if (in_travel_form(o)) {
        step_offset(p, {21, -13}, mount_step);
        p.work_d[0] = step_toward(p.work_d[0], 0.0, pod_tilt_step);
    } else {
        step_offset(p, {9, -9}, mount_step);
        p.work_d[0] = step_toward(p.work_d[0], pod_tilt_out, pod_tilt_step);
    }
    double tilt = faces_left(o.facing) ? p.work_d[0] : 1024 - p.work_d[0];
    p.angle = reduce_angle_double(o.angle + tilt);
}

void set_zone_circles(EnemyPart& p, const short* xs, int count, bool along_the_gun)
{
    for (int c = 0; c < count; ++c) {
        p.hit_radius[c] = zone_radius;
        p.hit_x[c] = along_the_gun ? xs[c] : 0;
        p.hit_y[c] = 0;
    }
}

void hit_zone(EnemyPart& p, const Enemy& o)
{
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    bool cannon = p.frame == 10;
    const short* xs = cannon ? cannon_zone : sweep_zone;
    int count = cannon ? 6 : 5;
    if (p.state == 1) {
        start_hittable(p, 200);
        set_zone_circles(p, xs, count, true);
    }
    if (p.state != 2) return;
    place_part_on_parent(p);
    if (p.parent_part) p.angle = p.parent_part->angle;
    set_zone_circles(p, xs, count, o.phase <= starting_travel);
}

void ram_plate(EnemyPart& p, const Enemy& o)
{
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 1) start_hittable(p, 64);
    if (p.state != 2) return;
    place_part_on_owner(p);
    p.angle = 0;
    bool shown = o.phase == ramming || o.phase == arrived;
    p.frame = shown ? shown_ram_plate : hidden_ram_plate;
    for (int c = 0; c < 6; ++c) {
        p.hit_radius[c] = shown ? ram_radius : 0;
        p.hit_x[c] = ram_circles[c];
        p.hit_y[c] = ram_circle_y;
    }
}

}  // namespace

void update_boss_part_k32_area1(EnemyPart& p)
{
    // every part is made by the boss; one without an owner has nothing to follow
    if (!p.owner) return;
    Enemy& o = *p.owner;
    p.facing = o.facing;
    switch (p.frame) {
    case 0:
    case 1:
    case 2: limb_piece(p, o); break;
    case 4: run_gun_mount(p, o); break;
    case 5:
    case 6: run_cannon(p, o); break;
    case 7: run_sweep_gun(p, o); break;
    case 8: lower_plate(p, o); break;
    case 9: pod_mount(p, o); break;
    case 10:
    case 11: hit_zone(p, o); break;
    case hidden_ram_plate:
    case shown_ram_plate: ram_plate(p, o); break;
    default:
        // a first frame that names no role: the part only goes with its owner
        if (p.state == 1) p.state = 2;
        if (p.state == 3) p.state = 0;
        break;
    }
}

void update_boss_part_k31_area1(EnemyPart& p)
{
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 8;
        p.work_i[0] = p.list_index % salvo_numbers;
    }
    if (p.state != 2) return;
    place_part_on_parent(p);
    const EnemyPart* mount = p.parent_part;
    if (mount) p.angle = mount->angle;
    bool closed = !mount || mount->work_d[0] != 0 || boss_script_value != 0;
    if (closed) {
        if (p.age % pod_frame_every == 0 && p.frame > 0) --p.frame;
        p.interval = 0;
        p.countdown = 0;
    } else {
        if (p.age % pod_frame_every == 0 && p.frame < pod_frames) ++p.frame;
        // the open time only matters until it reaches the wait, so it stops there
        if (p.frame == pod_frames && p.interval < pod_ready) ++p.interval;
        if (p.interval < pod_ready) p.countdown = 0;
    }
    // a difficulty of 9 from a damaged save or replay would divide by 0 below
    int n = 3 * (9 - difficulty);
    if (p.countdown > 0 && n > 0 && p.countdown % (3 * n) == (p.list_index - pod_first_index) * n) {
        spawn_heavy_projectile(0, p.work_i[0], p.x, p.y, straight_up, 0);
        p.work_i[0] = (p.work_i[0] + 1) % salvo_numbers;
    }
}
