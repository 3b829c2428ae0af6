#include "core/world/enemy.h"

#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_part.h"
#include "core/world/score.h"
#include "core/sound/sound_effects.h"
#include "core/geometry/terrain.h"
#include "core/sound/sound_ids.h"

Enemy enemy_table[enemy_capacity];
short enemy_band_high_water[enemy_band_count] = {0, 4, 160, 480, 800};
KindCount live_kind_counts[kind_count_entries];
short solid_enemy_list[solid_enemy_capacity] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
short solid_enemy_count;
short master_enemy_index = -1;

namespace {

constexpr int spawn_id_band_base[enemy_band_count] = {0, 0, 64, 128, 192};

}  // namespace

KindCount* kind_count_of(int kind)
{
    if (kind < 0 || kind >= kind_count_entries)
        return nullptr;
    return &live_kind_counts[kind];
}

Enemy* solid_enemy_at(int j)
{
    if (j < 0 || j >= solid_enemy_capacity)
        return nullptr;
    int slot = solid_enemy_list[j];
    if (slot < 0 || slot >= enemy_capacity)
        return nullptr;
    return &enemy_table[slot];
}

int band_of_spawn_id(int spawn_id, bool reserved_band)
{
    long long id = std::llabs(static_cast<long long>(spawn_id));
    if (id >= 192)
        return 4;
    if (id >= 128)
        return 3;
    if (id >= 64)
        return 2;
    return reserved_band ? 0 : 1;
}

void reset_enemy(Enemy& e, bool clear_slot)
{
    // the target point starts where the record stood
    double old_x = e.x;
    double old_y = e.y;
    e.parent = nullptr;
    e.depth = 1.0;
    e.prev_x = e.prev_y = 0;
    e.x = e.y = 0;
    e.anchor_x = e.anchor_y = 0;
    e.vx = e.vy = 0;
    e.speed = 0;
    e.homing_circle = -1;
    e.hit_y_offset = 0;
    e.airborne = 0;
    e.walker_word = 0;
    e.was_airborne = 0;
    e.landing_pause = 0;
    e.walker_flags = 0;
    e.riding_enemy = -1;
    for (int i = 0; i < enemy_circles; ++i) {
        e.hit_radius[i] = -1;
        e.hit_x[i] = 0;
        e.hit_y[i] = 0;
    }
    e.box_half_width = e.box_top = e.box_bottom = 0;
    e.solid = 0;
    e.state = enemy_free;
    e.state_timer = 0;
    e.counter = 0;
    e.hp = 0;
    e.hp_max = 0;
    e.cell_column = e.cell_row = -1;
    e.spawn_flag = 0;
    e.appear_phase = 0;
    e.score_value = 0;
    e.kind = -1;
    e.heading = 0;
    e.angle = 0;
    e.heading_copy = 0;
    e.frame = 0;
    e.facing = 0;
    e.facing_target = -1;
    e.draw_variant = 0;
    e.brightness = 255;
    e.work_d4 = 0;
    e.phase = 0;
    e.direction = 0;
    e.work_d5 = 0;
    e.walker_count = 0;
    e.spawn_value = 0;
    e.work_i0 = e.work_i1 = e.work_i2 = 0;
    e.work_d0 = e.work_d1 = e.work_d2 = e.work_d3 = 0;
    e.collision_class = 2;
    e.contact_damage = 0;
    e.rough_radius = 0;
    e.margin_x = e.margin_y = 0;
    e.awake = 1;
    e.leave_off_screen = 0;
    e.respawn_delay = default_respawn_delay();
    e.flash = 0;
    e.burn = 0;
    e.burn_glow = 0;
    e.shot_group_guard = 0;
    e.blend_mode = 0;
    e.blend_value = 255;
    e.scale = 100.0;
    e.target_x = old_x;
    e.target_y = old_y;
    e.counted_boss = 0;
    e.contact_cooldown = 0;
    e.knock_angle = 0;
    e.part_count_1 = e.part_count_2 = 0;
    for (short& p : e.part_list_1)
        p = -1;
    for (short& p : e.part_list_2)
        p = -1;
    if (clear_slot)
        e.slot = 0;
    e.solid_index = -1;
    e.wipe_flag = 1;
    e.liquid_damage = 0;
    e.far_parts = 0;
}

// Whoever still holds a record that a fixed-slot spawn takes over loses its
// parts and its solid-list entry; otherwise those slots stay taken until the
// stage resets.
static void release_enemy_holdings(Enemy& e)
{
    free_enemy_parts(e);
    if (e.solid_index >= 0 && e.solid_index < solid_enemy_capacity && solid_enemy_list[e.solid_index] == e.slot)
        solid_enemy_list[e.solid_index] = -1;
}

Enemy* spawn_enemy(int spawn_id, short angle, double x, double y, int cell_column, int cell_row,
                   short slot_or_flags, uint8_t spawn_flag, short band_offset, short spawn_value,
                   uint8_t reserved_band)
{
    long long id = std::llabs(static_cast<long long>(spawn_id));
    int band = band_of_spawn_id(spawn_id, reserved_band != 0 && id < 64);
    int start = enemy_band_start[band] + band_offset;
    int end = enemy_band_end[band];
    // an offset below the table would index before it
    if (start < 0)
        start = 0;

    int slot = -1;
    short flags = 0;
    if (slot_or_flags < 0) {
        slot = start - slot_or_flags;
        if (slot >= end)
            return nullptr;
        Enemy& held = enemy_table[slot];
        if (held.kind >= 0)
            release_enemy_holdings(held);
    } else {
        for (int i = start; i < end; ++i) {
            if (enemy_table[i].state == enemy_free && enemy_table[i].kind < 0) {
                slot = i;
                break;
            }
        }
        if (slot < 0)
            return nullptr;
        flags = slot_or_flags;
    }

    Enemy& e = enemy_table[slot];
    e.slot = static_cast<short>(slot);
    reset_enemy(e, false);
    e.state = enemy_spawned;
    if (enemy_band_high_water[band] < slot + 1)
        enemy_band_high_water[band] = static_cast<short>(slot + 1);
    if (id < 64)
        e.collision_class = 0;

    e.kind = static_cast<int>(id - spawn_id_band_base[band]);
    e.x = x;
    e.y = y;
    e.angle = static_cast<short>(reduce_angle(angle));
    e.heading = e.angle;
    e.frame = flags;
    e.cell_column = cell_column;
    e.cell_row = cell_row;
    e.spawn_flag = spawn_flag;
    e.appear_phase = 0;
    e.rough_radius = 32.0;
    e.margin_x = 128.0;
    e.margin_y = 128.0;
    e.spawn_value = spawn_value;

    if (cell_column >= 0 && cell_column < map_width && cell_row >= 0 && cell_row < map_height &&
        is_tile_inside_map(cell_column, cell_row)) {
        if (map_respawn_timer[cell_row][cell_column] >= 0 && spawn_flag == 1)
            e.appear_phase = 2;
        map_respawn_timer[cell_row][cell_column] = map_respawn_delay[cell_row][cell_column];
    }
    return &e;
}

namespace {

// The table starts out free (kind -1) before the first stage reset, so that
// spawns work in tools and tests that never run a stage start.
struct EnemyTableStart {
    EnemyTableStart()
    {
        for (Enemy& e : enemy_table)
            reset_enemy(e, true);
    }
} enemy_table_start;

}  // namespace

void damage_enemy(Enemy& e, int damage)
{
    if (e.hp < 0 || damage <= 0)
        return;
    e.hp -= damage;
    request_sound(se_enemy_hit);
    if (e.hp > 0) {
        e.flash = 128;
        return;
    }
    e.state = enemy_dying;
    if (e.score_value >= 0)
        add_score(e.score_value);
}
