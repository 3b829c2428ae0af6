// Kind 26 of area 4: a heavy gunship that keeps to a chase point near the
// robot and slows while its main gun (the bullet hatch) fires.
#include "core/effects/explosions.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/flyer_steering.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int map_count_limit = 2;
constexpr int heavy_hp = 888;
constexpr double start_speed = 1.5;
constexpr double bounce_slowdown = 0.25;
constexpr double firing_slowdown = 0.25;
constexpr double speed_steps = 32;       // of the speed cap per frame
constexpr int own = 26, jet = 14;
constexpr int main_gun_position = 5;     // in list 2

// The entry at position 5 of list 2 is the main gun that run_heavy reads.
const AreaPartSpec heavy_parts[] = {
    {1, 0, 0, jet, 7, -9, 192, 0, 0, -40},
    {2, 0, 0, own, 0, 8, 0, 0, 0, 8},
    {2, 1, 1, own, 0, 10, 0, 2, 0, 9},
    {2, 3, 3, own, 0, 16, 0, 2, 1, 10},
    {2, 2, 2, jet, -1, 7, 0, 2, 3, -10020},
    {2, 4, 4, own, 0, 0, 0, 0, 0, 12},
    {2, 5, 5, own, -2, -9, 0, 0, 0, 0},
};

void start_heavy(Enemy& e)
{
    if (refuse_over_map_count(e, map_count_limit)) return;
    if (update_enemy_appearance(e, 0, 0, 1.5) == 1) return;
    e.hp = heavy_hp;
    e.hp_max = heavy_hp;
    e.score_value = area_score_value(e.hp_max);
    e.state = enemy_live;
    e.hit_radius[0] = 16;
    e.hit_x[0] = 0;
    e.hit_y[0] = -9;
    e.hit_radius[1] = 9;
    e.hit_x[1] = 0;
    e.hit_y[1] = 18;
    e.box_half_width = 16;
    e.box_top = 16;
    e.box_bottom = 16;
    for (const AreaPartSpec& s : heavy_parts) add_area_part(e, s);
    e.rough_radius = 32;
    e.margin_x = 64;
    e.margin_y = 64;
    e.frame = 0;
    e.work_d4 = start_speed;
    e.airborne = 1;
    face_enemy_toward_player(e);
    e.spawn_value = 0;
    e.heading = e.facing == 0 ? 512 : 0;
    // order matters: replays draw x first
    e.work_d0 = (sys_rand() % 5 - 2) * 16;
    e.work_d1 = (sys_rand() % 5 - 2) * 8;
    // Speed cap by slot: slot 7 gives (2 − 2) × 0.4 + 1.6 = 1.6, and the five slot classes span
    // 0.8 to 2.4; the offsets drawn above span ±32 across and ±16 up and down.
    e.work_d2 = (e.slot % 5 - 2) * 0.4 + 1.6;
    e.work_d3 = 0;
}

void run_heavy(Enemy& e)
{
    if (update_enemy_appearance(e, 1, 1, 1.8) == 1) return;
    set_leave_by_map_count(e, map_count_limit);
    set_flight_velocity(e);
    EnemyPart* gun = listed_part(e, 2, main_gun_position);
    short gun_phase = gun ? gun->phase : 0;
    turn_facing_toward_player(e, gun_phase == 0 ? 1 : 0, 0, 1);
    double wanted;
    if (e.phase < 1) {
        // The chase distances are 120 plus the offsets drawn at start, and the cap is the slot's
        // speed cap.
        ChaseStep step = {4.8, e.work_d0 + 120, e.work_d1 + 120, e.work_d2, false, -e.margin_y - 16, true};
        wanted = chase_step(e, step);
    } else {
        // While phase is positive it counts down and the ship crawls at a quarter of its cap.
        --e.phase;
        wanted = e.work_d2 * bounce_slowdown;
    }
    if (gun_phase > 0) wanted *= firing_slowdown;
    // Speed moves toward the wanted value by a 32nd of the cap each frame: with a cap of 1.6 that
    // is 0.05, so 32 frames from standstill to full.
    e.work_d4 = step_toward(e.work_d4, wanted, e.work_d2 / speed_steps);
    short turned = 0;
    int result = fly_flyer(e, 0, &turned);
    // Unlike kind 25, a bounce here leaves the chase unchanged; its result is not used.
    bounce_flyer(e, result, turned);
}

}  // namespace

void update_enemy_k26_area4(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_heavy(e); break;
    case enemy_live: run_heavy(e); break;
    case enemy_dying:
        explode_big(1, e.x, e.y, 1, 1);
        // Freed on the explosion frame itself, with no respawn.
        e.state = enemy_free;
        break;
    default: break;
    }
}
