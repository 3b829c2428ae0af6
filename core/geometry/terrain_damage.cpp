/*
 * Wears down and breaks terrain tiles. damage_tile moves a tile's hit points toward zero. When
 * they reach zero it throws dust and rubble, clears the tile and the nearby front-layer chips, and
 * clears the edge bits of the tiles around it. The less full effect layer 1 is, the more debris is
 * thrown, and the random draws always come in a fixed order.
 */
#include <cstdint>
#include <cstdlib>

#include "core/effects/effect.h"
#include "core/sound/sound_effects.h"
#include "core/geometry/terrain.h"
#include "platform/kit_sys.h"
#include "core/sound/sound_ids.h"

namespace {

constexpr int puff_effect_kind = 16;
constexpr int dust_effect_kind = 13;
constexpr int debris_layer = 1;
constexpr int puff_layer = 2;

struct NeighbourBit {
    int dc, dr;
    short bit;
};
constexpr NeighbourBit neighbour_bits[8] = {
    {-1, -1, edge_bit_up_left}, {0, -1, edge_bit_up},     {1, -1, edge_bit_up_right},
    {-1, 0, edge_bit_left},     {1, 0, edge_bit_right},   {-1, 1, edge_bit_down_left},
    {0, 1, edge_bit_down},      {1, 1, edge_bit_down_right},
};

// How much a broken tile throws, by how full effect layer 1 already is.
struct DebrisAmount {
    int high_water_above;
    int dust;
    bool first_dust_rises;   // the first dust goes 640..895, the others 512..1023
    int big_rubble;
    int small_rubble;
};
// The first row whose high_water_above lies below the layer's high water is used. At 700 the
// search passes 1280 and 960 and stops at 640, giving 2 dust and 3 big rubble. Above 1280 nothing
// is thrown.
constexpr DebrisAmount debris_amounts[] = {
    {1280, 0, false, 0, 0},
    {960, 1, true, 1, 0},
    {640, 2, false, 3, 0},
    {320, 3, true, 4, 0},
    {-1, 3, true, 4, 2},
};

int debris_kind_of_chip(int chip) {
    // Integer division truncates, so the no-chip value -1 gives group 0 and chip 150 gives group
    // 2.
    int group = chip / 64;
    // chip numbers from a map beyond 0-511 would index past the table
    if (group < 0 || group >= debris_group_count) {
        group = 0;
    }
    return debris_kinds[group];
}

void set_effect_frame(int slot, short frame) {
    if (slot >= 0) {
        effect_table[slot].frame = frame;
    }
}

// order matters: replays draw speed, parameter, direction, x jitter, y jitter
void spawn_tile_particle(int kind, double centre_x, double centre_y, double speed_range, double speed_half,
                         double speed_base, int direction_base, int direction_range, short frame) {
    // Speed is uniform from base - half up to base - half + range. Dust, with 4.0, 2.0 and 2.4,
    // gets 0.4 to 4.4.
    double speed = (sys_rand() % 10000) * speed_range / 10000 - speed_half + speed_base;
    short parameter = static_cast<short>(sys_rand() % 1024);
    short direction = static_cast<short>(direction_base + sys_rand() % direction_range);
    double x = centre_x + (sys_rand() % 15 - 7);
    double y = centre_y + (sys_rand() % 15 - 7);
    set_effect_frame(spawn_effect(kind, parameter, x, y, direction, speed, debris_layer, 1.0), frame);
}

void throw_tile_debris(short column, short row) {
    double centre_x = tile_size * column + 8;
    double centre_y = tile_size * row + 8;

    // order matters: replays draw the sound's rand even when effects are off
    request_sound(se_tile_crumble_first + sys_rand() % 3);
    short puff_parameter = static_cast<short>(sys_rand() % 1024);
    set_effect_frame(spawn_effect(puff_effect_kind, puff_parameter, centre_x, centre_y, 0, 0.0, puff_layer, 1.0), 0);

    int high_water = effect_layer_high_water[debris_layer];
    const DebrisAmount* amount = debris_amounts;
    while (high_water <= amount->high_water_above) {
        amount++;
    }
    for (int i = 0; i < amount->dust; i++) {
        bool rising = i == 0 && amount->first_dust_rises;
        spawn_tile_particle(dust_effect_kind, centre_x, centre_y, 4.0, 2.0, 2.4, rising ? 640 : 512,
                            rising ? 256 : 512, 0);
    }
    int rubble_kind = debris_kind_of_chip(chip_map[1][row][column]);
    for (int i = 0; i < amount->big_rubble; i++) {
        spawn_tile_particle(rubble_kind, centre_x, centre_y, 3.2, 1.6, 2.0, 512, 512, i == 0 ? 15 : 6);
    }
    for (int i = 0; i < amount->small_rubble; i++) {
        spawn_tile_particle(rubble_kind, centre_x, centre_y, 3.2, 1.6, 2.0, 512, 512, 0);
    }
}

}  // namespace

void update_tile_edges(short column, short row) {
    for (int c = column - 1; c <= column + 1; c++) {
        for (int r = row - 1; r <= row + 1; r++) {
            // Only solid tiles below durability_keeps_edges in the 3 x 3 block change. Bits are
            // only cleared here, never set, and a neighbour off the map never clears one.
            if (!is_tile_inside_map(c, r) || tile_collision[r][c] <= 0 ||
                tile_durability[r][c] >= durability_keeps_edges) {
                continue;
            }
            for (const NeighbourBit& n : neighbour_bits) {
                int nc = c + n.dc;
                int nr = r + n.dr;
                if (is_tile_inside_map(nc, nr) &&
                    (tile_collision[nr][nc] == 0 || tile_durability[nr][nc] >= durability_keeps_edges)) {
                    tile_collision[r][c] = static_cast<short>(tile_collision[r][c] & ~n.bit);
                }
            }
        }
    }
}

void clear_tile(short column, short row) {
    if (is_tile_inside_map(column, row)) {
        tile_collision[row][column] = 0;
        tile_durability[row][column] = 0;
        tile_hp[row][column] = 0;
    }
    // the edge decoration around the hole goes with it
    const int cells[6][2] = {{column - 1, row}, {column, row},     {column + 1, row},
                             {column, row - 1}, {column, row},     {column, row + 1}};
    for (const auto& cell : cells) {
        if (is_tile_inside_map(cell[0], cell[1]) && tile_collision[cell[1]][cell[0]] == 0) {
            chip_map[1][cell[1]][cell[0]] = -1;
        }
    }
}

int damage_tile(short column, short row, int damage) {
    if (!is_tile_inside_map(column, row) || tile_collision[row][column] <= 0) {
        return 0;
    }
    if (tile_durability[row][column] <= 0 && damage < damage_breaks_unbreakable) {
        return 0;
    }
    // 64 bits: the change of a hit near the int limits must not overflow
    int64_t hp = tile_hp[row][column];
    if (damage != 0) {
        int64_t size = std::llabs(static_cast<int64_t>(damage));
        // Hit points move toward 0 by the size of the hit, whatever its sign. Example: hp 128 with
        // damage 50 gives 78 and returns 1, while damage 200 gives -72, which is clamped to 0. At
        // hp 0 the signed damage is added and then clamped straight back to 0, so an unbreakable
        // tile with hp 0 breaks to a hit of 20000.
        int64_t change = hp > 0 ? -size : (hp < 0 ? size : damage);
        hp += change;
        // the hit points move toward 0 and stop there from either side
        if ((change < 0 && hp < 0) || (change > 0 && hp > 0)) {
            hp = 0;
        }
    }
    // A zero damage leaves nonzero hit points as they were and still returns 1.
    if (hp != 0) {
        tile_hp[row][column] = static_cast<int>(hp);
        return 1;
    }
    // The debris comes first because it reads the front chip that clear_tile erases. The edges are
    // updated last so that the cleared tile reads as empty.
    throw_tile_debris(column, row);
    clear_tile(column, row);
    update_tile_edges(column, row);
    return 2;
}
