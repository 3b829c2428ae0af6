// Kinds 1, 2 and 3 of the first set: heavy two-legged walkers that patrol
// the ground and fire from a body gun. Kind 3 is kind 2 with its own parts.
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/standard1/ground_target.h"
#include "enemies/standard1/walker_body.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int jet_part_kind = 14;
constexpr int back_leg_brightness = 192;
constexpr int gun_index = 3;          // in list 2
constexpr int leave_after = 256;      // frames a map-placed one stays before it may leave
constexpr int turn_dust_effect = 17;

struct HeavyWalker {
    WalkerBody body;
    double leg_y, foot_y;             // L and F
    double jet_x, jet_y;
    int jet_parameter;
    double gun_y;
    double target_distance;
    double walk_speed, acceleration, jump_speed, step_limit;
};

const HeavyWalker kind_1 = {{20, 52, 400, {{9, 0, -10}, {9, 0, 0}, {8, 0, 11}}, 6, 12, 20, true},
                            2, 16, 10, -2, 30, -9, 160, 2.0, 0.25, 3.6, 32};
const HeavyWalker kind_2 = {{32, 64, 900, {{10, 0, -16}, {10, 0, 0}, {11, 0, 18}}, 12, 12, 30, true},
                            6, 24, 20, -4, 50, -14, 208, 2.6, 0.3, 4.4, 48};

const HeavyWalker& walker_of(const Enemy& e) { return e.kind == 1 ? kind_1 : kind_2; }

void make_parts(Enemy& e, const HeavyWalker& w)
{
    int own = e.kind;
    // the back leg is made dim: its pieces read that to know they carry the body's bob
    EnemyPart* back[3] = {add_listed_part(e, 1, 0, own, 0, w.leg_y, 256, nullptr, 0),
                          add_listed_part(e, 1, 2, own, 0, 0, 256, listed_part(e, 0, 0), 3),
                          add_listed_part(e, 1, 1, own, 0, w.foot_y, 256, listed_part(e, 0, 2), 2)};
    for (EnemyPart* p : back)
        if (p) p->brightness = back_leg_brightness;
    add_listed_part(e, 1, 3, jet_part_kind, w.jet_x, w.jet_y, 192, nullptr, w.jet_parameter);
    add_listed_part(e, 2, 0, own, 0, w.leg_y, 768, nullptr, 0);
    add_listed_part(e, 2, 2, own, 0, 0, 768, listed_part(e, 1, 0), 3);
    add_listed_part(e, 2, 1, own, 0, w.foot_y, 768, listed_part(e, 1, 2), 2);
    add_listed_part(e, 2, gun_index, own, 0, w.gun_y, 0, nullptr, 4);
}

void spawn_walker(Enemy& e, const HeavyWalker& w)
{
    start_walker_body(e, w.body);
    make_parts(e, w);
}

void walk(Enemy& e, const HeavyWalker& w)
{
    e.walker_flags = 0;
    fade_enemy(e);
    if (e.spawn_flag == 1 && e.state_timer >= leave_after) e.leave_off_screen = 1;
    EnemyPart* gun = listed_part(e, 1, gun_index);
    bool firing = gun && gun->phase != 0;
    aim_at_ground_target(e, w.target_distance);
    bool was_settled = is_facing_settled(e.facing);
    turn_facing_toward_player(e, !firing && !e.airborne ? 1 : 0, 0, 1);

    double speed = e.appear_phase != 0 || firing ? 0 : w.walk_speed;
    move_ground_walker(e, -1, speed, w.acceleration, w.jump_speed, w.step_limit);
    if (was_settled && !is_facing_settled(e.facing))
        spawn_effect(turn_dust_effect, 0, e.x, e.y + e.box_bottom, 0, 0, 2, 1.0);
}

}  // namespace

// Kinds 2 and 3 share the member; the part kind is the enemy's own.
void update_enemy_k01_std1(Enemy& e)
{
    const HeavyWalker& w = walker_of(e);
    switch (e.state) {
    case enemy_spawned:
        fade_enemy(e);
        spawn_walker(e, w);
        break;
    case enemy_live: walk(e, w); break;
    case enemy_dying:
        if (e.kind == 1) explode_big(1, e.x, e.y, 1, 1);
        else explode_large(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}

void update_enemy_k02_std1(Enemy& e) { update_enemy_k01_std1(e); }
