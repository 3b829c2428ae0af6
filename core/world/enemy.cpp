/*
 * Holds the enemy table, the per-band high-water marks, the per-kind live counts and the list of
 * solid enemies, and creates, resets and damages enemy records. A spawn id picks a band and a
 * kind, and spawn_enemy then finds a free slot in that band or takes a fixed slot. Before the
 * record is refilled, whoever held a fixed slot gives up its parts and its solid entry. A spawn
 * from a map cell also restarts that cell's respawn timer. A static initializer frees every record
 * before any stage starts.
 */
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
// Each mark starts at its band's first slot, so an empty band reports its own start.
short enemy_band_high_water[enemy_band_count] = {0, 4, 160, 480, 800};
KindCount live_kind_counts[kind_count_entries];
// Every entry starts empty.
short solid_enemy_list[solid_enemy_capacity] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
short solid_enemy_count;
short master_enemy_index = -1;

namespace {

// The kind is the id minus its band's base: for example, id 130 falls in band 3 and gives kind 2.
constexpr int spawn_id_band_base[enemy_band_count] = {0, 0, 64, 128, 192};

}  // namespace

KindCount* kind_count_of(int kind)
{
    // Kinds outside 0-37 have no counter, so callers must handle a null result.
    if (kind < 0 || kind >= kind_count_entries)
        return nullptr;
    return &live_kind_counts[kind];
}

Enemy* solid_enemy_at(int j)
{
    // Both the entry index and the slot stored in the entry are range-checked.
    if (j < 0 || j >= solid_enemy_capacity)
        return nullptr;
    int slot = solid_enemy_list[j];
    if (slot < 0 || slot >= enemy_capacity)
        return nullptr;
    return &enemy_table[slot];
}

int band_of_spawn_id(int spawn_id, bool reserved_band)
{
    // Widening to long long before dropping the sign keeps the smallest int from overflowing; for
    // example, -70 becomes 70 and lands in band 2.
    long long id = std::llabs(static_cast<long long>(spawn_id));
    if (id >= 192)
        return 4;
    if (id >= 128)
        return 3;
    if (id >= 64)
        return 2;
    // reserved_band only matters for ids below 64.
    return reserved_band ? 0 : 1;
}

void reset_enemy(Enemy& e, bool clear_slot)
{
    // the target point starts where the record stood
    double old_x = e.x;
    double old_y = e.y;
    // a spawn writes the slot number before it resets the record
    short old_slot = e.slot;
    // The record is now free: kind -1, state 0 and the default field values.
    e = Enemy{};
    e.slot = clear_slot ? 0 : old_slot;
    e.respawn_delay = default_respawn_delay();
    e.target_x = old_x;
    e.target_y = old_y;
}

// Whoever still holds a record that a fixed-slot spawn takes over loses its
// parts and its solid-list entry; otherwise those slots stay taken until the
// stage resets.
static void release_enemy_holdings(Enemy& e)
{
    free_enemy_parts(e);
    // The entry is cleared only while it still names this slot, so an entry since taken by another
    // enemy is left alone.
    if (e.solid_index >= 0 && e.solid_index < solid_enemy_capacity && solid_enemy_list[e.solid_index] == e.slot)
        solid_enemy_list[e.solid_index] = -1;
}

Enemy* spawn_enemy(int spawn_id, short angle, double x, double y, int cell_column, int cell_row,
                   short slot_or_flags, uint8_t spawn_flag, short band_offset, short spawn_value,
                   uint8_t reserved_band)
{
    long long id = std::llabs(static_cast<long long>(spawn_id));
    int band = band_of_spawn_id(spawn_id, reserved_band != 0 && id < 64);
    // band_offset moves the search start inside the band: with band 1 and an offset of 10, the
    // search starts at slot 14.
    int start = enemy_band_start[band] + band_offset;
    int end = enemy_band_end[band];
    // an offset below the table would index before it
    if (start < 0)
        start = 0;

    int slot = -1;
    short flags = 0;
    if (slot_or_flags < 0) {
        // A fixed slot counts from the start: a start of 4 with slot_or_flags -3 gives slot 7.
        // Slots at or past the band end are refused, and this path leaves the flags at 0.
        slot = start - slot_or_flags;
        if (slot >= end)
            return nullptr;
        Enemy& held = enemy_table[slot];
        if (held.kind >= 0)
            release_enemy_holdings(held);
    } else {
        for (int i = start; i < end; ++i) {
            // A slot counts as free only when its state is free and it also holds no kind.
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
    // The slot is written first because the reset below keeps it.
    e.slot = static_cast<short>(slot);
    reset_enemy(e, false);
    e.state = enemy_spawned;
    // The band's high-water mark grows to one past the slot.
    if (enemy_band_high_water[band] < slot + 1)
        enemy_band_high_water[band] = static_cast<short>(slot + 1);
    // Ids below 64 get no collisions; all other ids keep the default class 2.
    if (id < 64)
        e.collision_class = 0;

    e.kind = static_cast<int>(id - spawn_id_band_base[band]);
    e.x = x;
    e.y = y;
    e.angle = static_cast<short>(reduce_angle(angle));
    e.heading = e.angle;
    // Until the first update, frame carries the spawn flags.
    e.frame = flags;
    e.cell_column = cell_column;
    e.cell_row = cell_row;
    e.spawn_flag = spawn_flag;
    e.appear_phase = 0;
    e.rough_radius = 32.0;
    e.margin_x = 128.0;
    e.margin_y = 128.0;
    e.spawn_value = spawn_value;

    // A cell whose timer is still non-negative, spawned with spawn_flag 1, gives the enemy the
    // respawn appearance. The timer is then restarted from the cell's delay.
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
    // This runs during static initialization, after enemy_table because it is defined later in the
    // same file. It gives every record kind -1, slot 0 and the respawn delay in force at that
    // time.
    EnemyTableStart()
    {
        for (Enemy& e : enemy_table)
            reset_enemy(e, true);
    }
} enemy_table_start;

}  // namespace

void damage_enemy(Enemy& e, int damage)
{
    // Enemies with negative hit points take no damage, and non-positive damage is ignored.
    if (e.hp < 0 || damage <= 0)
        return;
    e.hp -= damage;
    request_sound(se_enemy_hit);
    // A hit that leaves hit points above 0 only flashes the enemy. For example, 10 damage against
    // 10 hit points reaches 0, so the enemy becomes dying and is scored.
    if (e.hp > 0) {
        e.flash = 128;
        return;
    }
    e.state = enemy_dying;
    if (e.score_value >= 0)
        add_score(e.score_value);
}
