// Kind 26 of area 5: an invisible trap over a run of floor tiles (spawn
// flags 0) that pushes a popper out of the tile a robot stands on, once per
// tile; the popper (other flags) hides under the floor, then rises out of it.
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_map.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/solid_tile.h"
#include "enemies/shared/step_toward.h"

namespace {

constexpr int own_kind = 26;
constexpr int all_columns = 65535;     // columns 0-15 armed
constexpr int last_armable = 15;
constexpr double foot_reach = 4;       // how near the robot's side and feet must be
constexpr double floor_below_cell = 8;
constexpr int popper_id = 154;         // kind 26 in the band of slots 480-799
constexpr short popper_flags = 1;
constexpr int popper_hp = 280;
constexpr int popper_contact_class = 5;
constexpr double top_below_spawn = 3;
constexpr double hidden_below = 19;
constexpr int hide_base = 20;
constexpr short hide_index = 2;
constexpr int hide_extra = 20;
constexpr double rise_speed = 1.6;
constexpr int picture_step = 3;
constexpr short first_rising_picture = 2, past_last_picture = 10;
constexpr double blast_above = 4;
constexpr short hidden = 0, rising = 1;

bool is_armed(const Enemy& e, int column)
{
    // a mask holds 16 columns; a wider trap never arms the rest
    return column <= last_armable && (e.work_i0 & (1 << column)) != 0;
}

void start_trap(Enemy& e)
{
    e.awake = 1;
    e.leave_off_screen = 0;
    e.state = enemy_live;
    e.rough_radius = 0;
    e.collision_class = 0;
    e.wipe_flag = 0;
    e.phase = 0;
    e.margin_x = -1;
    e.margin_y = -1;
    e.work_i0 = all_columns;
    int c = e.cell_column + 1, r = e.cell_row;
    // a trap at the grid's right edge has no cell to read: one column (past
    // a narrower map's edge the grid's cell is read, 0 unless a piece set it)
    int v = is_grid_cell(c, r) ? map_spawn_param[r][c] : 0;
    e.spawn_value = v / 10 % 100;
}

bool is_robot_on_column(const Enemy& e, int i)
{
    double column_x = e.x + 16.0 * i;
    if (std::fabs(robot_body_x() - column_x) > player.hit_radius + foot_reach) return false;
    if (player.air_state != 0) return false;
    return std::fabs(player.player_y + player.body_bottom - (e.y + floor_below_cell)) <= foot_reach;
}

void run_trap(Enemy& e)
{
    if (e.spawn_value < 0) {
        e.state = enemy_free;
        return;
    }
    bool any_left = false;
    for (int i = 0; i <= e.spawn_value; ++i) {
        if (!is_armed(e, i)) continue;
        int c = e.cell_column + i, r = e.cell_row + 1;
        if (is_tile_inside_map(c, r) && tile_collision[r][c] > 0) {
            if (is_robot_on_column(e, i)) {
                spawn_enemy(popper_id, 0, e.x + 16.0 * i, e.y, c, r, popper_flags, 0, 0, 0, 0);
                e.work_i0 &= ~(1 << i);
            }
        } else if (!is_solid_tile(c, r)) {
            // a tile below 0 neither springs its column nor disarms it
            e.work_i0 &= ~(1 << i);
        }
        any_left = any_left || is_armed(e, i);
    }
    if (!any_left) e.state = enemy_free;
}

void start_popper(Enemy& e)
{
    e.state = enemy_live;
    e.hp = popper_hp;
    e.hp_max = popper_hp;
    e.score_value = area_score_value(e.hp_max);
    e.collision_class = 0;
    e.hit_radius[0] = 3;
    e.hit_x[0] = 0;
    e.hit_y[0] = -10;
    e.hit_radius[1] = 4;
    e.hit_x[1] = 0;
    e.hit_y[1] = -4;
    e.box_half_width = 8;
    e.box_top = 8;
    e.box_bottom = 8;
    e.rough_radius = 16;
    e.margin_x = -1;
    e.margin_y = -1;
    // the row of its floor tile, drawn as the facing it makes
    e.facing = static_cast<short>(e.cell_row);
    e.work_d4 = 0;
    e.vy = 0;
    e.airborne = 0;
    e.contact_damage = damage_of_class(popper_contact_class);
    e.spawn_value = 0;
    e.work_i0 = 0;
    e.work_i1 = 0;
    e.work_d0 = e.y + top_below_spawn;
    e.work_d1 = 0;
    e.work_d2 = 0;
    e.frame = 1;
    e.y += hidden_below;
    add_area_part(e, {2, 0, 0, own_kind, 0, 0, 0, 0, 0, 0});
}

void run_popper(Enemy& e)
{
    if (e.phase == hidden && e.state_timer >= scaled_interval(hide_base, hide_index) + hide_extra) {
        e.collision_class = 2;
        e.phase = rising;
    }
    if (e.phase == rising) {
        e.y = step_toward(e.y, e.work_d0, rise_speed);
        if (e.frame <= 1) e.frame = first_rising_picture;
        else if (e.state_timer % picture_step == 0 && ++e.frame == past_last_picture) e.frame = first_rising_picture;
    }
    int c = e.cell_column, r = e.cell_row;
    if (!is_solid_tile(c, r)) e.state = enemy_dying;
}

void end_popper(Enemy& e)
{
    // a popper still hidden in the floor goes without a blast
    if (e.frame > 1) explode_medium(1, e.x, e.y - blast_above, 1, 1);
    e.state = enemy_free;
}

}  // namespace

void update_enemy_k26_area5(Enemy& e)
{
    // the popper's pictures are 1-9, so frame 0 is the trap's all its life
    bool trap = e.frame == 0;
    switch (e.state) {
    case enemy_spawned: trap ? start_trap(e) : start_popper(e); break;
    case enemy_live: trap ? run_trap(e) : run_popper(e); break;
    case enemy_dying: end_popper(e); break;
    default: break;
    }
}
