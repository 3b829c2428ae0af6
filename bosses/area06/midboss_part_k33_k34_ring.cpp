// The area-6 mid-boss's ring of six (part kinds 33 and 34): random guns,
// triple guns or escort launchers, turned about the body by the ring angle
// and fired together when the centre weapon hands them the turn.
#include "bosses/area06/midboss_roles.h"
#include "bosses/boss_part_members.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "parts/shared/part_mounts.h"
#include "platform/kit_sys.h"

namespace {

constexpr double rough_radius = 32;
constexpr int open_every = 3;
constexpr int open_after = 32;
constexpr double orbit_factor = 1.0;
constexpr double shot_margin = 64;

constexpr int random_kind = 6;
constexpr double random_muzzle = 22;
constexpr int random_spread = 97, random_half_spread = 48;
constexpr double random_speed_span = 2.4, random_speed_floor = 1.2;
constexpr int random_shots = 21;
constexpr double random_recoil = 6;

constexpr int triple_kind = 1;
constexpr double triple_muzzle = 20;
constexpr double triple_speed = 2.0, triple_speed_split = 0.5;
constexpr int triple_fan = 24;
constexpr int triple_volleys = 5;
constexpr double triple_recoil = 9;

constexpr double launch_reach = 28;
constexpr int launch_until = 128;       // steps, after the first launch
constexpr double launch_recoil = 12;

int first_frame(const EnemyPart& p) { return p.frame >= 8 ? 8 : 0; }

void fire_random(EnemyPart& p)
{
    int a = truncated_angle(p.base_angle);
    double x = p.x + random_muzzle * cos_table[a], y = p.y + random_muzzle * sin_table[a];
    // order matters: replays draw the angle before the speed
    double angle = reduce_angle_double(p.base_angle + (sys_rand() % random_spread - random_half_spread));
    double speed = sys_rand() % 10000 * random_speed_span / 10000 + random_speed_floor;
    spawn_enemy_bullet(random_kind, 1, 0, 0, 0, x, y, speed, angle, shot_margin, 0);
    p.recoil = random_recoil;
}

void fire_triple(EnemyPart& p)
{
    int a = truncated_angle(p.base_angle);
    double x = p.x + triple_muzzle * cos_table[a], y = p.y + triple_muzzle * sin_table[a];
    double s = p.owner->work_i1;
    double speeds[3] = {triple_speed + s * triple_speed_split, triple_speed, triple_speed - s * triple_speed_split};
    for (int i = 0; i < 3; ++i)
        spawn_enemy_bullet(triple_kind, 1, 0, 0, 0, x, y, speeds[i],
                           reduce_angle_double(p.base_angle + (i - 1) * triple_fan), shot_margin, 0);
    p.recoil = triple_recoil;
}

void launch_orbiter(EnemyPart& p)
{
    int a = truncated_angle(p.base_angle);
    Enemy* e = spawn_enemy(a6_orbiter_spawn_id, static_cast<short>(a), p.x + launch_reach * cos_table[a],
                           p.y + launch_reach * sin_table[a], -1, -1, p.list_index, 0, 0, 0, 0);
    if (e) e->parent = p.owner;
    p.recoil = launch_recoil;
}

// One beat of the attack; true when it ends the attack.
bool fire_beat(EnemyPart& p)
{
    ++p.counter;
    if (p.kind == 34) {
        launch_orbiter(p);
        return false;
    }
    if (first_frame(p) == 8) {
        if (p.counter > triple_volleys) return true;
        fire_triple(p);
        return false;
    }
    if (p.counter > random_shots) return true;
    fire_random(p);
    return false;
}

int beat_of(const EnemyPart& p)
{
    if (p.kind == 34) return (9 - difficulty) * 2;
    if (first_frame(p) == 8) return (9 - difficulty) * 3;
    return 7 - difficulty;
}

void attack(EnemyPart& p)
{
    int bottom = first_frame(p);
    if (p.phase <= 0) {
        p.counter = 0;
        p.work_i[0] = p.work_i[1] = 0;
        p.work_d[0] = p.work_d[1] = p.work_d[2] = p.work_d[3] = 0;
        if (p.age % open_every == 0 && p.frame > bottom) --p.frame;
        return;
    }
    ++p.phase;
    if (p.phase % open_every == 0 && p.frame < bottom + 7) ++p.frame;
    if (p.frame < bottom + 7 || p.phase <= open_after) return;
    // the launcher ends only after it has launched once
    if (p.kind == 34 && p.counter > 0 && p.phase > launch_until) {
        p.phase = 0;
        return;
    }
    if (p.phase % beat_of(p) != 0) return;
    if (fire_beat(p)) p.phase = 0;
}

}  // namespace

void update_midboss_part_k33_area6(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.state == 3) {
        explode_small_std2(1, p.x, p.y);
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = rough_radius;
        p.counter = 0;
        p.countdown = 0;
        p.base_angle = p.angle;
        p.work_i[1] = sys_rand() % 2 == 0 ? -1 : 1;
    }
    // not the bobbing mount: the part keeps the facing it was made with,
    // and its aim is its place on the ring
    place_bobbing_part(p, false, orbit_factor);
    const Enemy& o = *p.owner;
    p.base_angle = angle_to_point(o.x, o.y, p.x, p.y);
    attack(p);
}
