// The first form's own parts (kind 31): the head and the chain that trails
// behind the body, and the eye that carries the form's life; the brain
// behind the eye has its own file.
#include "bosses/area06/boss_first_form_roles.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"

namespace {

// Runs the first form's own kind-31 parts, chosen by frame: the brain frame goes to the brain's
// update, the head frame to the head, the link frames to the chain, and any other frame to the
// eye. The head and links stop shots but have no hit points. The first link sits on the body, and
// each later link chases the spot its parent gives it. The eye opens one frame at a time, and the
// brain reads the eye's frame and uses its interval as the pattern number. Destroying the eye
// kills the whole body.
constexpr double head_rough_radius = 96;
struct Circle {
    short radius, x, y;
};
const Circle head_circles[] = {{15, -45, -24}, {15, 45, -24}, {13, -64, 3}, {13, 64, 3}, {40, 0, 0}};
const Circle eye_circles[] = {{24, 0, 0}, {24, -27, -24}, {24, 24, -24}, {16, 0, 34}};
constexpr double link_rough_radius = 32;
constexpr int first_solid_link = 12;
constexpr short link_circle = 12;
constexpr int link_lag_base = 7;   // link frame f trails by 1 / (f - 7)
constexpr int link_lag_from_age = 2;

constexpr double eye_rough_radius = 48;
constexpr int eye_hp = 12100;
constexpr int eye_score_step = 4400;
constexpr int eye_opens_after = 64, eye_open_every = 4;
constexpr short immune = 2;

template <int n>
void set_circles(EnemyPart& p, const Circle (&c)[n])
{
    for (int i = 0; i < n; ++i) {
        p.hit_radius[static_cast<size_t>(i)] = c[i].radius;
        p.hit_x[i] = c[i].x;
        p.hit_y[i] = c[i].y;
    }
}

void update_head(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = head_rough_radius;
        set_circles(p, head_circles);
        p.collision_class = 2;
        p.damage_mode = 1;
        // it touches and stops shots but takes no damage
        p.hp = p.hp_max = -1;
    }
    if (p.state >= 3) {
        p.state = 0;
        return;
    }
    place_part_on_owner(p);
}

void update_link(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = link_rough_radius;
        if (p.frame >= first_solid_link) {
            p.hit_radius[0] = link_circle;
            p.hit_x[0] = p.hit_y[0] = 0;
        }
        p.collision_class = 2;
        p.damage_mode = 1;
        p.hp = p.hp_max = -1;
        p.x = p.owner->x;
        p.y = p.owner->y;
        p.back_brightness = 255;
    }
    if (p.state >= 3) {
        p.state = 0;
        return;
    }
    if (p.frame == a6_first_link_frame) {
        place_part_on_owner(p);
        return;
    }
    double ox = p.x, oy = p.y;
    place_part_on_parent(p);
    // For its first two frames of age a link is placed outright with no lag, so the chain starts
    // gathered on its parents.
    if (p.age < link_lag_from_age) return;
    // the tail trails: each link lags more than the one before
    double share = p.frame - link_lag_base;
    // Each frame a link closes only part of the gap to the spot its parent gives it: frame 9 gives
    // a share of 2, so it moves half the way, and frame 12 moves a fifth.
    p.x = ox + (p.x - ox) / share;
    p.y = oy + (p.y - oy) / share;
}

void update_eye(EnemyPart& p)
{
    Enemy& body = *p.owner;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = eye_rough_radius;
        p.phase = -1;
        p.interval = a6_no_pattern;
        p.counter = 0;
        p.hp = p.hp_max = eye_hp;
        // Score grows with difficulty: difficulty 0 gives 4400 and difficulty 2 gives 13200.
        p.score_value = (difficulty + 1) * eye_score_step;
        set_circles(p, eye_circles);
        p.collision_class = 2;
        p.damage_mode = immune;
    }
    if (p.state == 2) {
        place_part_on_owner(p);
        // The eye opens only while the body is at phase 0 and the eye's age is past 64, one frame
        // every fourth frame of age. Reaching the open frame sets phase 0, which ends the opening
        // for good.
        if (p.phase == -1 && p.frame < a6_eye_open_frame && body.phase == 0 && p.age > eye_opens_after &&
            p.age % eye_open_every == 0) {
            ++p.frame;
            if (p.frame == a6_eye_open_frame) p.phase = 0;
        }
    } else if (p.state == 3) {
        // the preset has its own layer
        explode_big_std2(p.x, p.y, 0);
        body.state = enemy_dying;
        p.state = 4;
    } else if (p.state == 4) {
        p.state = 0;
    }
    // The gauge is registered on every frame, in states 3 and 4 as well, but it is shown only in
    // state 2 with hit points at or above zero.
    register_boss_gauge(0, p.hp_max, p.hp, body.awake != 0, p.state == 2 && p.hp >= 0);
}

}  // namespace

void update_boss_part_k31_area6(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame == a6_brain_frame) update_a6_brain(p);
    else if (p.frame == a6_head_frame) update_head(p);
    else if (p.frame >= a6_first_link_frame && p.frame <= a6_last_link_frame) update_link(p);
    else update_eye(p);
}
