// Kinds 18 and 19 of the second set: slow flyers that carry one part, the
// drone hatch (18) or the ring turret (19), and slow down or stop while it
// works. They fire nothing themselves.
#include "core/effects/explosions.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/standard_score.h"
#include "enemies/standard2/flyer_cruise.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int map_limit = 2;
constexpr short exploding = 4;   // a frame between the explosion and the freeing

struct Carrier {
    double appear_factor_spawned;
    int hp;
    signed char circles[2][3];   // radius, x, y; radius 0 ends
    short box;                   // half width, top and bottom alike
    double speed_step, speed_base;
    double busy_factor;          // on the wanted speed while the part works
    CruiseRule cruise;
};

const Carrier hatch_carrier = {3.0, 660, {{22, 0, -6}, {5, 0, 17}}, 20, 0.5, 2.0, 0.125,
                               {80, 80, 4.8, true, true, true, false}};
const Carrier turret_carrier = {2.5, 400, {{14, 0, 0}, {0, 0, 0}}, 13, 0.4, 1.6, 0.0,
                                {112, 64, 4.8, true, true, true, false}};

void spawn_carrier(Enemy& e, const Carrier& c)
{
    e.hp = c.hp;
    e.hp_max = c.hp;
    e.state = enemy_live;
    e.score_value = standard_score_value(e.hp_max);
    for (int i = 0; i < 2 && c.circles[i][0] > 0; ++i) {
        e.hit_radius[i] = c.circles[i][0];
        e.hit_x[i] = c.circles[i][1];
        e.hit_y[i] = c.circles[i][2];
    }
    e.rough_radius = 32;
    e.margin_x = 64;
    e.margin_y = 64;
    e.box_half_width = c.box;
    e.box_top = c.box;
    e.box_bottom = c.box;
    e.work_d4 = 1.9;
    start_cruise(e, false, c.speed_step, c.speed_base);
    add_listed_part(e, 2, 0, e.kind, 0, 0, 0, nullptr, 0);
}

void run_live(Enemy& e, const Carrier& c)
{
    step_flyer_frame(e);
    if (update_enemy_appearance(e, 0, 0, 1.5) == 1) return;
    leave_over_map_limit(e, map_limit);
    set_flight_velocity(e);
    double wanted = cruise_wanted_speed(e, c.cruise);
    EnemyPart* part = listed_part(e, 1, 0);
    if (part && part->phase > 0) wanted *= c.busy_factor;
    ease_cruise_speed(e, wanted);
    fly_and_bounce(e);
}

void update_carrier(Enemy& e, const Carrier& c)
{
    switch (e.state) {
    case enemy_spawned:
        if (is_over_map_limit(e, map_limit)) return;
        if (update_enemy_appearance(e, 1, 1, c.appear_factor_spawned) == 1) return;
        spawn_carrier(e, c);
        break;
    case enemy_live: run_live(e, c); break;
    case enemy_dying:
        explode_big_std2(e.x, e.y, 1);
        e.state = exploding;
        break;
    case exploding: e.state = enemy_free; break;
    default: break;
    }
}

}  // namespace

void update_enemy_k18_std2(Enemy& e) { update_carrier(e, hatch_carrier); }
void update_enemy_k19_std2(Enemy& e) { update_carrier(e, turret_carrier); }
