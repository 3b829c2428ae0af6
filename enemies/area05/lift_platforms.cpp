// The lift platforms of area 5: they come in with a cargo on board, lock
// the terrain under them while the cargo lives (so walkers stand on solid
// tiles), leave, and come back with a new cargo once the old one is gone.
#include "enemies/area05/lift_platforms.h"

#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/stage_map.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/step_toward.h"

namespace {

constexpr short launching = 0, arriving = 1, locked = 2, leaving = 3;
constexpr short waiting_to_return = 5;
constexpr double view_height = 224;
constexpr double beyond_view = 224;    // how far off the view a platform starts
constexpr double lift_speed = 1.6;
constexpr double lift_step = 0.1;
constexpr short locked_word = 511;
constexpr int locked_strength = 100000; // durability and hit points: nothing breaks it
constexpr int wider_lock = 1;           // the variant that locks two more columns and the row under them

struct LiftSize {
    double rough_radius;
    int hp;
    short circle_radius, circle_x;   // three circles at -x, 0, +x
    short box_half_width, box_height;
    double stop_below_place;
};
const LiftSize small_lift = {24, 1000, 6, 16, 24, 8, 0};
const LiftSize large_lift = {40, 1500, 14, 24, 40, 16, 8};

bool is_cargo_aboard(const Enemy& platform)
{
    // a slot outside the table names no cargo
    if (platform.spawn_value < 0 || platform.spawn_value >= enemy_capacity) return false;
    const Enemy& cargo = enemy_table[platform.spawn_value];
    return cargo.state == enemy_live && cargo.parent == &platform;
}

void set_cell(int column, int row, short word, int strength)
{
    if (!is_tile_inside_map(column, row)) return;
    tile_collision[row][column] = word;
    tile_durability[row][column] = strength;
    tile_hp[row][column] = strength;
}

void set_lock(const Enemy& e, const LiftRules& rules, bool lock)
{
    short word = lock ? locked_word : 0;
    int strength = lock ? locked_strength : 0;
    int c = e.cell_column, r = e.cell_row;
    for (int i = -1; i <= 1; ++i) set_cell(c + i, r, word, strength);
    if (rules.small_platform || e.work_i1 != wider_lock) return;
    set_cell(c - 2, r, word, strength);
    set_cell(c + 2, r, word, strength);
    for (int i = -2; i <= 2; ++i) set_cell(c + i, r + 1, word, strength);
}

bool has_reached_stop(const Enemy& e, const LiftRules& rules)
{
    return rules.rises ? e.y <= e.work_d1 : e.y >= e.work_d1;
}

bool is_off_the_view(const Enemy& e, const LiftRules& rules)
{
    return rules.rises ? e.y >= view_height - scroll_y + e.rough_radius : e.y <= -scroll_y - e.rough_radius;
}

}  // namespace

bool cell_parameter(int column, int row, int* p)
{
    // beside the grid there is no cell to read; past a narrower map's edge
    // the grid's cell is read as it is
    if (!is_grid_cell(column, row)) return false;
    int value = map_spawn_param[row][column];
    if (value < 10) return false;
    *p = value / 10 % 100;
    return true;
}

double lift_start_y(const LiftRules& rules)
{
    return rules.rises ? 2 * view_height - scroll_y : -scroll_y - beyond_view;
}

void start_lift(Enemy& e, const LiftRules& rules, int variant)
{
    e.spawn_flag = 1;
    e.state = enemy_live;
    e.collision_class = 3;
    e.leave_off_screen = 1;
    e.airborne = 1;
    register_solid_enemy(e);
    e.angle = 0;
    e.spawn_value = 0;
    const LiftSize& size = variant == 0 ? small_lift : large_lift;
    e.rough_radius = size.rough_radius;
    e.hp = size.hp;
    e.hp_max = size.hp;
    e.score_value = area_score_value(e.hp_max);
    for (int i = 0; i < 3; ++i) {
        e.hit_radius[static_cast<size_t>(i)] = size.circle_radius;
        e.hit_x[i] = static_cast<short>((i - 1) * size.circle_x);
        e.hit_y[i] = 0;
    }
    e.box_half_width = size.box_half_width;
    e.box_top = size.box_height;
    e.box_bottom = size.box_height;
    e.work_d1 = e.y + size.stop_below_place;
    e.work_d0 = e.x;
    e.margin_x = -1;
    e.margin_y = -1;
    e.phase = launching;
    e.y = lift_start_y(rules);
    e.target_x = e.x;
    e.target_y = e.y;
    e.anchor_x = e.x;
    e.anchor_y = e.y;
}

void board_cargo(Enemy& e, Enemy* cargo)
{
    if (!cargo) return;
    e.spawn_value = cargo->slot;
    cargo->riding_enemy = e.slot;
    cargo->parent = &e;
}

void run_lift(Enemy& e, const LiftRules& rules, void (*launch)(Enemy&))
{
    if (check_player_breaks_enemy(e)) return;
    e.target_x = e.x;
    e.target_y = e.y;
    e.x += e.vx;
    e.y += e.vy;
    // order matters: a platform launched this frame starts arriving in the same frame
    if (e.phase == launching) {
        launch(e);
        e.phase = arriving;
    }
    if (e.phase == arriving) {
        e.vy = step_toward(e.vy, rules.rises ? -lift_speed : lift_speed, lift_step);
        if (has_reached_stop(e, rules)) {
            e.y = e.work_d1;
            set_lock(e, rules, true);
            e.vy = 0;
            e.solid = 1;
            e.phase = locked;
        }
    }
    if (e.phase == locked && !is_cargo_aboard(e)) {
        set_lock(e, rules, false);
        e.solid = 2;
        e.phase = leaving;
    }
    if (e.phase == leaving) {
        e.vy = step_toward(e.vy, rules.rises ? lift_speed : -lift_speed, lift_step);
        if (is_off_the_view(e, rules)) {
            e.state = enemy_waiting;
            e.phase = launching;
        }
    }
    e.anchor_x = e.x;
    e.anchor_y = e.y;
}

void end_lift(Enemy& e, const LiftRules& rules)
{
    if (e.state == enemy_dying || e.state == enemy_waiting) {
        // a platform shot down before it locked clears its cells all the same
        set_lock(e, rules, false);
        if (stage_clear_state > 0) {
            e.state = enemy_free;
            return;
        }
        if (e.state == enemy_dying) {
            if (rules.small_platform || e.work_i1 == 0) explode_big(1, e.x, e.y, 1, 1);
            else explode_large(1, e.x, e.y);
        }
        e.state = waiting_to_return;
        e.frame = -1;
        e.state_timer = 0;
        return;
    }
    if (e.state != waiting_to_return) return;
    if (stage_clear_state > 0) {
        e.state = enemy_free;
        return;
    }
    if (is_cargo_aboard(e)) {
        e.state_timer = 0;
        return;
    }
    int wait = default_respawn_delay() * 3 / 5;
    if (!rules.small_platform && e.work_i1 == wider_lock) wait *= 2;
    if (e.state_timer < wait) return;
    e.phase = launching;
    e.solid = 2;
    e.y = lift_start_y(rules);
    e.target_y = e.y;
    e.hp = e.hp_max;
    e.state = enemy_live;
    e.frame = static_cast<short>(rules.small_platform ? 0 : e.work_i1);
}

uint8_t check_player_breaks_enemy(Enemy& e)
{
    if (!player.body_contact) return 0;
    bool across = std::abs(player.player_x - e.x) <= e.box_half_width + player.body_half_width;
    bool along = e.y - e.box_top - player.body_bottom <= player.player_y &&
                 player.player_y <= e.y + e.box_bottom + player.body_top;
    if (!across || !along) return 0;
    e.state = enemy_dying;
    return 1;
}
