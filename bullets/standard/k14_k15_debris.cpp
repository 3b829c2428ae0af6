// Kind 15, the debris the explosion presets throw, and kind 14, the particle
// emitter: invisible, harmless bodies that fall, bounce off the terrain
// losing speed and leave a trail of particles. The spawner's param is
// 10 x the particle kind + the particle layer.
#include <cmath>
#include <cstdlib>

#include "bullets/bullet_kinds.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/view_test.h"
#include "platform/kit_sys.h"

namespace {

// One row per particle kind; rule_of returns the first row whose kind matches, or the last row for
// any other kind.
struct TrailRule {
    int kind;             // -1: every other kind
    int threshold;        // distance flown before the trail starts (debris)
    int interval;
    int first_particle;   // debris: the first particle; emitter: every particle
};

struct DebrisMember {
    double gravity;       // single-precision values
    int lifetime;
    bool debris;          // the emitter keeps its speed between bounces and trails at once
    const TrailRule* rules;
    int rule_count;
    // Factor the speed is multiplied by on each terrain hit, chosen by particle kind.
    double (*bounce)(int k);
};

constexpr TrailRule std1_rules[] = {
    {1, 45, 10, 0}, {2, 30, 8, 1}, {18, 45, 10, 18}, {19, 30, 8, 18}, {3, 15, 6, 2}, {-1, 15, 6, 19}};
constexpr TrailRule std2_rules[] = {{11, 45, 10, 10}, {12, 30, 8, 11}, {-1, 15, 6, 12}};
constexpr TrailRule emitter_rules[] = {{10, 0, 10, 10}, {11, 0, 8, 11}, {-1, 0, 6, 12}};

// Debris of kind 1 keeps an eighth of its speed on a bounce, kind 2 a quarter, any other kind
// three eighths; the emitter keeps a quarter, a half or three quarters for kind 10, 11 or any
// other.
double debris_bounce(int k) { return k == 1 ? 0.125 : k == 2 ? 0.25 : 0.375; }
double emitter_bounce(int k) { return k == 10 ? 0.25 : k == 11 ? 0.5 : 0.75; }

constexpr DebrisMember debris_std1 = {0.09000000357627869, 160, true, std1_rules, 6, debris_bounce};
constexpr DebrisMember debris_std2 = {0.06000000238418579, 120, true, std2_rules, 3, debris_bounce};
constexpr DebrisMember emitter = {0.18000000715255737, 160, false, emitter_rules, 3, emitter_bounce};

constexpr double spawn_view_margin = 128;
constexpr double slowest = 1.6;
constexpr double step_length = 16;
constexpr double first_particle_scale = 1.2;
constexpr short first_particle_frame = 1;

const TrailRule& rule_of(const DebrisMember& m, int k)
{
    // The loop stops before the last row, so that row is the fallback whatever its kind field
    // holds.
    for (int i = 0; i < m.rule_count - 1; ++i)
        if (m.rules[i].kind == k)
            return m.rules[i];
    return m.rules[m.rule_count - 1];
}

void start(EnemyBullet& b, const DebrisMember& m)
{
    b.state = bullet_flying;
    b.hit_radius[0] = 4;
    b.blend_mode = 0;
    b.age = bullet_age_no_muzzle;
    b.harmful = 0;
    b.terrain_mode = 0;
    // A body that is_outside_view finds beyond the 128 margin is freed before it ever flies.
    if (is_outside_view(b.x, b.y, spawn_view_margin, 1.0)) {
        b.state = bullet_free;
        return;
    }
    // Splits the packed param, e.g. 123 gives particle kind 12 on layer 3.
    int p = b.param;
    b.param = p / 10;
    b.sub_param = p % 10;
    const TrailRule& rule = rule_of(m, b.param);
    b.anim_interval = rule.interval;
    // spawn_angle is reused to hold the particle kind of the first trail puff.
    b.spawn_angle = static_cast<short>(rule.first_particle);
    set_velocity_from_heading(b);
    if (m.debris) {
        // For debris, spawn_value becomes the distance flown and work2 the flag that the first
        // particle is out.
        b.speed = std::fabs(b.speed);
        b.spawn_speed = std::fabs(b.spawn_speed);
        b.spawn_value = 0;
        b.work2 = 0;
    }
}

void trail(EnemyBullet& b, const DebrisMember& m)
{
    if (b.frame_counter % b.anim_interval != 0)
        return;
    short layer = static_cast<short>(b.sub_param);
    if (!m.debris) {
        spawn_effect(b.spawn_angle, static_cast<short>(sys_rand() % 1024), b.x, b.y, 0, 0, layer, 1.0);
        return;
    }
    // Debris trails only once it has flown the rule's threshold, e.g. first-set kind 2 after 30
    // units, then every 8 frames.
    if (b.spawn_value < rule_of(m, b.param).threshold)
        return;
    // The first particle uses the rule's kind at 1.2 scale from frame 1; later ones use the body's
    // own param kind.
    if (b.work2 == 0) {
        short slot = spawn_effect(b.spawn_angle, static_cast<short>(sys_rand() % 1024), b.x, b.y, 0, 0, layer,
                                  first_particle_scale);
        if (slot >= 0)
            effect_table[slot].frame = first_particle_frame;
        b.work2 = 1;
    } else {
        spawn_effect(b.param, static_cast<short>(sys_rand() % 1024), b.x, b.y, 0, 0, layer, 1.0);
    }
}

void update_debris(EnemyBullet& b, const DebrisMember& m)
{
    b.cull_margin = 0;
    b.anim_frame = -1;
    if (b.state == bullet_new) {
        start(b, m);
        if (b.state == bullet_free)
            return;
    }
    if (b.state != bullet_flying && b.state != bullet_vanishing)
        return;
    // The move target comes from the velocity before gravity is added, so gravity shows in the
    // position one frame later.
    double target_x = b.x + b.vx;
    double target_y = b.y + b.vy;
    b.vy += m.gravity;
    if (m.debris) {
        // Debris speed is recomputed from the velocity each frame; the emitter's speed changes
        // only on a bounce.
        b.speed = std::sqrt(b.vx * b.vx + b.vy * b.vy);
        b.spawn_value += b.speed;
    }
    short h = angle_to_point(0, 0, b.vx, b.vy);
    // move_circle may rewrite h; a wall index of 0 or more means a hit, and the velocity is then
    // rebuilt along the new heading at the reduced speed.
    int wall = move_circle(&b.x, &b.y, 0, 0, 0, &h, 1, circle_mode_slide, 0, 0, target_x, target_y, step_length);
    if (wall == wall_stopped) {
        b.state = bullet_free;
        return;
    }
    if (wall >= 0) {
        b.speed *= m.bounce(b.param);
        b.vx = cos_table[reduce_angle(h)] * b.speed;
        b.vy = sin_table[reduce_angle(h)] * b.speed;
    }
    // Freed after lifetime frames or when slower than 1.6, e.g. emitter kind 11 flying at 4 drops
    // to 2 on one bounce and to 1 on the next.
    if (b.frame_counter > m.lifetime || b.speed < slowest) {
        b.state = bullet_free;
        return;
    }
    trail(b, m);
}

}  // namespace

// The two debris sets differ only in gravity, lifetime and trail rules.
void update_bullet_k15_std1(EnemyBullet& b) { update_debris(b, debris_std1); }
void update_bullet_k15_std2(EnemyBullet& b) { update_debris(b, debris_std2); }
void update_bullet_k14(EnemyBullet& b) { update_debris(b, emitter); }
