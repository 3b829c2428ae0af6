// The drifting particles of area 6's opening set pieces (part kinds 36 and
// 37 of the area's first stage): each rises from its piece of the set piece,
// speeds up and slows down in bursts, turns a new way after every rest, and
// is gone once it has drifted out of the view. They never collide.
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "platform/kit_sys.h"

namespace {

enum Step : short { drift, rest };

struct Particle {
    double rough_radius;
    double burst_length;    // distance of one burst before it rests
};

// by kind: 36 the small sparks, 37 the larger one
constexpr Particle particles[2] = {{8, 240}, {12, 200}};
constexpr int spark_kind = 36;

constexpr int upward = 768, upward_spread = 241, upward_half_spread = 120;
constexpr int speed_draws = 10000;
constexpr double first_speed_span = 9.6, first_speed_floor = 1.6;
constexpr double scale_span = 20, scale_floor = 80;   // percent, small sparks only
constexpr double cruise_speed = 3.2, speed_rate = 0.1;
constexpr double tail_height = 160;
constexpr int frame_ticks = 4;
constexpr int frames_per_cycle = 8;

const Particle& particle_of(const EnemyPart& p) { return particles[p.kind == spark_kind ? 0 : 1]; }

double& distance(EnemyPart& p) { return p.work_d[2]; }

void start(EnemyPart& p)
{
    const Particle& k = particle_of(p);
    p.collidable = 1;
    p.state = 2;
    p.rough_radius = k.rough_radius;
    p.angle = 0;
    // order matters: replays draw the direction, the speed, then the scale
    p.base_angle = reduce_angle(upward + sys_rand() % upward_spread - upward_half_spread);
    p.phase = drift;
    p.counter = 0;
    p.interval = 0;
    p.reach = sys_rand() % speed_draws * first_speed_span / speed_draws + first_speed_floor;
    place_part_on_owner(p);
    p.work_d[0] = p.x;
    p.work_d[1] = p.y;
    distance(p) = 0;
    p.back_brightness = 255;
    p.work_d[3] = p.y - tail_height;
    if (p.kind == spark_kind) p.scale_percent = sys_rand() % speed_draws * scale_span / speed_draws + scale_floor;
}

void drift_on(EnemyPart& p)
{
    int a = truncated_angle(p.base_angle);
    p.offset_x = cos_table[a] * p.reach;
    p.offset_y = sin_table[a] * p.reach;
    p.x += p.offset_x;
    p.y += p.offset_y;
    if (p.phase == drift) {
        p.reach = step_toward(p.reach, cruise_speed, speed_rate);
        distance(p) += p.reach;
        if (distance(p) >= particle_of(p).burst_length) {
            distance(p) = 0;
            p.phase = rest;
        }
    } else {
        p.reach = step_toward(p.reach, 0.0, speed_rate);
        if (p.reach == 0) {
            p.phase = drift;
            p.base_angle = sys_rand() % 1024;
        }
    }
    if (p.age % frame_ticks == 0) {
        int first = p.frame >= frames_per_cycle ? frames_per_cycle : 0;
        p.frame = first + (p.frame - first + 1) % frames_per_cycle;
    }
    // the set piece draws it at its depth, so the view is tested at that depth too
    double depth = p.owner ? p.owner->depth : 1.0;
    if (is_outside_view(p.x, p.y + p.hit_offset_y, p.rough_radius, depth)) p.state = 0;
}

}  // namespace

void update_midboss_part_k36_area6(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.state == 1) start(p);
    // a particle of a set piece wiped by a boss's flash (state 3) stays
    // where it is, drawn, as its set piece does
    if (p.state == 2) drift_on(p);
}
