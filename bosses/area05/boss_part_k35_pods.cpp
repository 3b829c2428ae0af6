// The area-5 boss's three gun pods and their mount (part kind 35), each
// with a back copy in the list behind the body that mirrors the front one.
// The lower pod starts a volley run and the other two join it: eleven
// volleys of three shots, the outer pods sweeping in toward the horizontal
// while the shots slow down.
#include "bosses/area05/boss_roles.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "parts/shared/part_routines.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"

namespace {

constexpr double rough_radius = 32;
constexpr int lower_role = 0;
constexpr int frame_every = 3;
constexpr int open_frame = 15;
constexpr short open_after = 32;
constexpr int last_volley = 10;
constexpr double muzzle = 26, first_speed = 4.8, slow_down = 0.4, recoil = 4;
constexpr short spread = 12;
constexpr double turn = 8;
constexpr double shot_margin = 512;
constexpr int sweep = 16;

// Aim for the body's facing 0 and 255 by role (lower, upper, middle); the
// outer pods sweep in by 16 a volley.
struct PodAim {
    short left, right;
    int sweep_left, sweep_right;
};
const PodAim pod_aims[] = {{320, 192, sweep, -sweep}, {704, 832, -sweep, sweep}, {512, 0, 0, 0}};

bool is_back_copy(const EnemyPart& p) { return !a5_in_front_list(p); }

void start_member(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = rough_radius;
    if (is_back_copy(p)) p.behind_when_left = 1;
    else p.behind_when_right = 1;
    p.back_brightness = 255;
    p.counter = 0;
    if (p.frame >= a5_pod_first_frame) {
        p.interval = p.frame - a5_pod_first_frame;
        p.frame = a5_pod_first_frame;
    } else {
        p.interval = 0;
        p.frame = 0;
    }
}

void run_mount(EnemyPart& p)
{
    if (const EnemyPart* middle = listed_part(*p.owner, 1, a5_middle_pod_index)) {
        p.facing = middle->facing;
        p.angle = middle->angle;
    }
    place_part_on_owner(p);
}

void fire_volley(EnemyPart& p)
{
    double x = rotated_offset_x(p.x, muzzle, 0, p.base_angle);
    double y = rotated_offset_y(p.y, muzzle, 0, p.base_angle);
    double speed = first_speed - slow_down * p.counter;
    // order matters: replays take bullet slots in this order
    for (short turn_by : {static_cast<short>(-spread), spread, static_cast<short>(0)})
        spawn_enemy_bullet(0, 1, 0, 2, 0, x, y, speed, p.base_angle + turn_by, shot_margin, 0);
    ++p.counter;
    p.recoil = recoil;
}

void run_front_pod(EnemyPart& p)
{
    const Enemy& boss = *p.owner;
    const PodAim& aim = pod_aims[p.interval];
    bool left = boss.facing == 0;
    double target = left ? aim.left + aim.sweep_left * p.counter : aim.right + aim.sweep_right * p.counter;
    if (p.facing >= 128 && p.base_angle >= 256 && p.base_angle <= 768)
        p.base_angle = reduce_angle_double(512 - p.base_angle);
    p.base_angle = turn_toward_angle(reduce_angle_double(target), p.base_angle, turn);
    p.angle = reduce_angle_double(p.base_angle + (p.facing == 0 ? 512 : 0));
    if (p.interval == lower_role && p.phase == 1) {
        for (int i : {a5_middle_pod_index, a5_upper_pod_index})
            if (EnemyPart* other = listed_part(boss, 1, i)) other->phase = 1;
    }
    if (p.phase > 0) {
        p.countdown = 0;
        ++p.phase;
        if (p.phase % frame_every == 0 && p.frame < open_frame) ++p.frame;
        int every = (8 - difficulty) * 2;
        if (p.phase > open_after && p.frame == open_frame && p.phase % every == 0 && p.counter <= last_volley) {
            fire_volley(p);
            if (p.counter > last_volley) {
                p.counter = 0;
                p.phase = 0;
            }
        }
    } else if (p.age % frame_every == 0 && p.frame > a5_pod_first_frame) {
        --p.frame;
    }
}

void run_pod(EnemyPart& p)
{
    p.facing = p.owner->facing;
    place_part_with_recoil(p);
    if (!is_back_copy(p)) {
        run_front_pod(p);
        return;
    }
    if (const EnemyPart* front = listed_part(*p.owner, 1, p.list_index)) {
        p.angle = front->angle;
        p.recoil = front->recoil;
        p.base_angle = front->base_angle;
        p.frame = front->frame;
    }
}

}  // namespace

void update_boss_part_k35_area5(EnemyPart& p)
{
    if (!p.owner) return;   // a part made without an owner has no body to follow
    switch (p.state) {
    case 1: start_member(p); [[fallthrough]];
    case 2:
        if (p.frame >= a5_pod_first_frame) run_pod(p);
        else run_mount(p);
        break;
    case 3: p.state = 0; break;
    default: break;
    }
}
