// Kind 19 of the first set: a bomber that carries its bomb to a point above
// the robot, brakes over it, opens the bay, lets go and flies off the top.
#include <algorithm>
#include <cmath>

#include "core/effects/explosions.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/standard_score.h"
#include "enemies/standard1/drone_flight.h"
#include "enemies/standard1/steered_flight.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// The wreck is put in this state after exploding; the default case frees it once is_bomb_gone
// holds.
constexpr short waiting_for_bomb = 4;
constexpr int limit = 4;
constexpr double appear_factor_spawned = 1.1, appear_factor_live = 0.8;
constexpr int bomber_hp = 20;
constexpr int bomb_part_kind = 19;
constexpr double bomb_hang = 10;
constexpr double start_speed = 1.6;
constexpr int speed_class = 2;
constexpr double above_robot = 96;
constexpr double leave_y = -256;
// Phases kept in spawn_value: seeking moves to braking, or straight to dropping if the bomb is
// already gone; braking moves to dropping.
constexpr int seeking = 0, braking = 1, dropping = 2;
// A bomb part whose state is at most 2 still hangs on the bomber.
constexpr short carried = 2;
constexpr double over_target = 8;
constexpr double over_speed = 0.8;
constexpr double release_window = 1.600000023841858;  // single-precision 1.6
// Braking holds the wanted speed at 0 until work_d4 has fallen to 0.8 or below.
constexpr double braked = 0.8;
// The bay picture advances one step every 3 frames from 0 to 7, so it opens in about 21 frames.
constexpr int bay_beat = 3;
constexpr short bay_open = 7;
constexpr short release_request = 1;

EnemyPart* bomb_of(const Enemy& e) { return listed_part(e, 1, 0); }

// A bomber whose bomb part never came into being has nothing to wait for.
bool is_bomb_gone(const Enemy& e)
{
    const EnemyPart* bomb = bomb_of(e);
    // A missing bomb part counts as gone.
    return !bomb || bomb->state > carried;
}

void spawn_bomber(Enemy& e)
{
    e.state = enemy_live;
    e.hp = bomber_hp;
    e.hp_max = bomber_hp;
    e.score_value = standard_score_value(bomber_hp);
    e.hit_radius[0] = 10;
    e.hit_x[0] = 0;
    e.hit_y[0] = -3;
    e.box_half_width = 12;
    e.box_top = 12;
    e.box_bottom = 12;
    e.rough_radius = 16;
    e.margin_x = 48;
    e.margin_y = 48;
    e.frame = 0;
    e.work_d4 = start_speed;
    e.airborne = 1;
    add_listed_part(e, 2, 0, bomb_part_kind, 0, bomb_hang, 0, nullptr, 0);
    e.spawn_value = seeking;
    // The initial heading is 0 when the aim point lies to the right, and 512 otherwise.
    e.heading = aim_point_x() > e.x ? 0 : 512;
    // order matters: the first draw (a sideways offset) is never used, but replays make it
    e.work_d0 = (sys_rand() % 5 - 2) * 16;
    e.work_d1 = (sys_rand() % 5 - 2) * 8;
    // The slot-based cruise speed, from 1 to 3, is passed through scaled_speed with class 2.
    e.work_d2 = scaled_speed(speed_class, (e.slot % 5 - 2) * 0.5 + 2);
    e.work_d3 = 0;
    if (stage_id >= 5 && stage_id <= 8) e.liquid_damage = 1;
}

double control_drop(Enemy& e, double wanted)
{
    double px = aim_point_x(), py = aim_point_y();
    switch (e.spawn_value) {
    case seeking:
        // Within 8 of the aim point horizontally, the wanted speed is set to 0.8.
        if (std::fabs(e.x - px) < over_target) wanted = over_speed;
        if (is_bomb_gone(e)) {
            e.spawn_value = dropping;
        } else if (py > e.y &&
                   ((e.x + e.vx - px) * (e.x - px) <= 0 || std::fabs(e.x - px) <= release_window)) {
            e.spawn_value = braking;
        }
        break;
    case braking:
        wanted = 0;
        if (e.work_d4 <= braked) e.spawn_value = dropping;
        break;
    case dropping:
        wanted = 0;
        if (e.state_timer % bay_beat == 0 && e.frame < bay_open) {
            ++e.frame;
            EnemyPart* bomb = bomb_of(e);
            // The release is requested only once, on the first bay step, and only if the bomb is
            // still carried.
            if (e.frame == 1 && bomb && bomb->state == carried) bomb->phase = release_request;
        }
        // Once the bay is fully open, the bomber flies at its cruise speed and heads off the top.
        if (e.frame == bay_open) {
            wanted = e.work_d2;
            e.leave_off_screen = 1;
        }
        break;
    default: break;
    }
    return wanted;
}

void run_live(Enemy& e)
{
    if (update_enemy_appearance(e, 1, 1, appear_factor_live) == 1) {
        // Keeps the bay picture closed while the bomber appears.
        e.frame = 0;
        return;
    }
    apply_placed_leave_rule(e, limit);
    set_flight_velocity(e);
    double wanted;
    if (e.phase > 0) {
        wanted = drone_recoil_speed(e);
    } else {
        // It aims 96 above the aim point plus its y offset, never above the map top at y = 0.
        double ay = e.leave_off_screen ? leave_y : std::max(0.0, aim_point_y() - above_robot + e.work_d1);
        wanted = steer_flight(e, aim_point_x(), ay, drone_turn_rate, e.work_d2);
    }
    // Applied after recoil too, so braking and dropping hold the speed at 0 even while recoiling.
    wanted = control_drop(e, wanted);
    // A leaving bomber for which move_steered_drone returns true dies, so it explodes through the
    // enemy_dying case.
    if (move_steered_drone(e, wanted) && e.state == enemy_live && e.leave_off_screen) e.state = enemy_dying;
}

}  // namespace

void update_enemy_k19_std1(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned:
        if (is_over_placed_limit(e, limit)) {
            e.state = enemy_free;
            return;
        }
        if (update_enemy_appearance(e, 1, 1, appear_factor_spawned) == 1) return;
        spawn_bomber(e);
        break;
    case enemy_live: run_live(e); break;
    case enemy_dying:
        explode_medium(1, e.x, e.y, 1, 1);
        // Frame -1 is set for the wreck while it waits for its bomb.
        e.frame = -1;
        e.state = waiting_for_bomb;
        break;
    default:
        // the wreck stays, unseen, while its bomb still hangs on it
        if (is_bomb_gone(e)) e.state = enemy_free;
        break;
    }
}
