/*
 * Moves a body box for one frame against solid enemies, then against terrain, and reports whether
 * it was crushed. move_body runs the enemy pass first, and the terrain pass starts from the
 * position that pass produced; it then merges both: the higher floor wins, velocities into walls,
 * floors or ceilings are zeroed and the airborne flag is set. The ridden slot carries the enemy a
 * body stands on from one frame to the next. The passes read enemy_table, the solid-enemy list and
 * the tile map.
 */
#include <algorithm>
#include <cmath>

#include "core/geometry/body_movement.h"
#include "core/world/enemy.h"
#include "core/geometry/terrain.h"

namespace {

// A box in world pixels; "inside" tests are strict, as the push rules need.
struct Box {
    double left, right, top, bottom;
};

// The enemy's box grown by the body's extents, so that the body's centre
// can be tested against it.
Box grown_enemy_box(const Enemy& e, double box_x, double box_y, short w, short top, short bottom) {
    // Grown by the body's extents, the box holds the body's centre exactly when the two boxes
    // overlap: an enemy of half width 10 at x 100 and a body of half width 8 give 82 to 118.
    return {box_x - e.box_half_width - w, box_x + e.box_half_width + w, box_y - e.box_top - bottom,
            box_y + e.box_bottom + top};
}

bool strictly_inside_x(const Box& box, double x) {
    return box.left < x && x < box.right;
}

bool strictly_inside_y(const Box& box, double y) {
    return box.top < y && y < box.bottom;
}

// The new position counts on the box's edges too: a body put exactly on an
// enemy's top must still find it there, or it would drop off every frame.
bool inside_x(const Box& box, double x) {
    return box.left <= x && x <= box.right;
}

bool inside_y(const Box& box, double y) {
    return box.top <= y && y <= box.bottom;
}

}  // namespace

static bool is_enemy_slot(int slot) {
    return slot >= 0 && slot < enemy_capacity;
}

int move_body_on_solid_enemies(uint8_t airborne, short* side, double* carried_vx, uint8_t* squeezed,
                               short* ridden_slot, short half_width, short top, short bottom, double old_x,
                               double old_y, double* new_x, double* new_y) {
    int contact = 0;
    // A grounded body on an awake enemy is carried first: its y is set onto the enemy's top and
    // the enemy's vx added. The slot is then cleared, and only the landing test below sets it
    // again.
    if (!airborne && is_enemy_slot(*ridden_slot) && enemy_table[*ridden_slot].awake) {
        const Enemy& ridden = enemy_table[*ridden_slot];
        *new_y = ridden.y - ridden.box_top - bottom;
        *new_x += ridden.vx;
        *ridden_slot = -1;
    }

    int count = std::min<int>(solid_enemy_count, solid_enemy_capacity);
    for (int j = 0; j < count; j++) {
        const Enemy* solid = solid_enemy_at(j);
        if (!solid) {
            continue;
        }
        const Enemy& e = *solid;
        short slot = solid_enemy_list[j];
        if (e.solid != 2 || e.state != 2 || !e.awake || e.box_half_width == 0 || e.box_top == 0 ||
            e.box_bottom == 0) {
            continue;
        }
        // A cheap rejection: half width 8, top and bottom 16 and a rough radius of 20 give a reach
        // of 16 + 4 + 20 = 40 pixels.
        int reach = std::max({half_width, top, bottom}) + 4 + static_cast<int>(e.rough_radius);
        if (std::trunc(std::fabs(*new_x - e.x)) > reach || std::trunc(std::fabs(*new_y - e.y)) > reach) {
            continue;
        }
        // The box at the enemy's target_x and target_y is tested against the body's old position,
        // the box at its x and y against the new one.
        Box previous = grown_enemy_box(e, e.target_x, e.target_y, half_width, top, bottom);
        Box current = grown_enemy_box(e, e.x, e.y, half_width, top, bottom);

        if (!strictly_inside_x(previous, old_x) && !inside_x(current, *new_x)) {
            continue;
        }
        // A body deep inside both before and after is squeezed, and the pass returns at once,
        // leaving later enemies unchecked.
        if (strictly_inside_x(previous, old_x) && strictly_inside_y(previous, old_y) &&
            strictly_inside_x(current, *new_x) && strictly_inside_y(current, *new_y)) {
            *squeezed = 1;
            return contact;
        }
        if (!strictly_inside_y(previous, old_y) && !inside_y(current, *new_y)) {
            continue;
        }
        // A body that came from the left stops at the box's left side and is marked as pushed
        // left; one already pushed right by an earlier enemy is squeezed. The enemy's vx is kept
        // so move_body can tell whether the enemy moves with the body.
        if (old_x <= previous.left || *new_x <= previous.left) {
            if (*new_x > current.left) {
                *new_x = current.left;
            }
            if (*side == 1) {
                *squeezed = 1;
            }
            *side = -1;
            *carried_vx = e.vx;
            continue;
        }
        if (old_x >= previous.right || *new_x >= previous.right) {
            if (*new_x < current.right) {
                *new_x = current.right;
            }
            if (*side == -1) {
                *squeezed = 1;
            }
            *side = 1;
            *carried_vx = e.vx;
            continue;
        }
        // Landing: a body coming from above onto or below the top is put on it and the slot
        // recorded; an earlier bump from below means it is squeezed.
        if ((old_y <= previous.top || *new_y <= previous.top) && *new_y >= current.top) {
            *new_y = current.top;
            *ridden_slot = slot;
            if (contact == 1) {
                *squeezed = 1;
            }
            contact = -1;
        } else if ((old_y >= previous.bottom || *new_y >= previous.bottom) && *new_y <= current.bottom) {
            *new_y = current.bottom;
            // The underside counts as a bump only when the body was below it before or the enemy's
            // underside moved down.
            int bumped = (previous.bottom < old_y || previous.bottom < current.bottom) ? 1 : 0;
            if (bumped == 1 && contact == -1) {
                *squeezed = 1;
            }
            contact = bumped;
        }
    }
    return contact;
}

short push_body_out_of_wall(short pad_top, short pad_bottom, short half_width, short top, short bottom,
                            double old_edge_ceiling_y, double old_edge_ground_y, double old_x, double old_y,
                            double* new_x, short side) {
    // The edge is the side facing the wall, the left edge for side 1; its ceiling and ground
    // become limits for the centre's y.
    double edge = *new_x - side * half_width;
    double probe_top = old_y - top - pad_top;
    double probe_bottom = old_y + bottom + pad_bottom;
    double ceiling = find_ceiling_above(edge, probe_top, nullptr, nullptr, nullptr, nullptr) + top;
    double ground = find_ground_below(edge, probe_bottom, nullptr, nullptr, nullptr, nullptr) - bottom;
    int column = tile_index_of(edge);
    int old_column = tile_index_of(old_x - side * half_width);

    // A push needs the edge to have entered a new column whose ceiling or ground limit passes both
    // the body's old y and the old edge's values; failing that, any solid tile in the rows
    // strictly between the probe ends pushes too.
    bool push = column != old_column && ((ceiling > old_y && ceiling > old_edge_ceiling_y) ||
                                         (ground < old_y && ground < old_edge_ground_y));
    if (!push) {
        int first_row = tile_index_of(probe_top);
        int last_row = tile_index_of(probe_bottom);
        for (int row = first_row + 1; row < last_row && !push; row++) {
            push = is_tile_inside_map(column, row) && tile_collision[row][column] > 0;
        }
    }
    if (!push) {
        return 0;
    }
    // Column 5 with half width 8: pushed right, the centre goes to 104, the left edge on the
    // column's right side; pushed left, to 71.99, so the right edge stays out of column 5.
    if (side == 1) {
        *new_x = tile_size * column + tile_size + half_width;
    } else {
        *new_x = tile_size * column - half_width - 0.01;
    }
    return side;
}

int move_body_through_terrain(short* side, short half_width, short top, short bottom, double old_x, double old_y,
                              double* new_x, double* new_y) {
    // direction is the side a wall would push the body to: moving left gives 1, moving right -1,
    // so the probed edge is the leading one.
    short direction = *new_x < old_x ? 1 : (*new_x > old_x ? -1 : 0);
    // a body no taller than a tile probes a tile further out, so that it
    // still finds the ceiling and ground of its row
    short pad = tile_index_of(old_y - top) == tile_index_of(old_y + bottom) ? tile_size : 0;

    *side = 0;
    if (direction != 0) {
        double edge = old_x - direction * half_width;
        double ceiling = find_ceiling_above(edge, old_y - top - pad, nullptr, nullptr, nullptr, nullptr);
        double ground = find_ground_below(edge, old_y + bottom + pad, nullptr, nullptr, nullptr, nullptr);
        *side = push_body_out_of_wall(pad, pad, half_width, top, bottom, ceiling, ground, old_x, old_y, new_x,
                                      direction);
    }

    // probes every 16 px across the body, the last exactly on its right edge
    for (int offset = -half_width;; offset += tile_size) {
        // Half width 20 probes offsets -20, -4, 12 and then 20; half width 0 probes once.
        if (offset > half_width) {
            offset = half_width;
        }
        double probe_x = *new_x + offset;
        double ceiling = find_ceiling_above(probe_x, old_y - top - pad, nullptr, nullptr, nullptr, nullptr) + top;
        // At each probe a ceiling wins over ground, and the first probe finding either ends the
        // scan.
        if (ceiling > *new_y) {
            *new_y = ceiling;
            return 1;
        }
        double ground = find_ground_below(probe_x, old_y + bottom + pad, nullptr, nullptr, nullptr, nullptr) - bottom;
        if (*new_y >= ground) {
            *new_y = ground;
            return -1;
        }
        if (offset >= half_width) {
            return 0;
        }
    }
}

int move_body(double* x, double* y, uint8_t* airborne, short half_width, short top, short bottom,
              short* ridden_slot, double* vx, double* vy, double new_x, double new_y) {
    double old_x = *x;
    double old_y = *y;
    // a ridden slot from a stale or corrupt record must not index past the table
    if (!is_enemy_slot(*ridden_slot)) {
        *ridden_slot = -1;
    }
    // A body riding anything at the start is grounded after the enemy pass, even when the ridden
    // enemy was asleep and did not carry it.
    bool rode_before = *ridden_slot != -1;
    short enemy_side = 0;
    double carried_vx = 0.0;
    uint8_t squeezed = 0;
    int enemy_contact = move_body_on_solid_enemies(*airborne, &enemy_side, &carried_vx, &squeezed, ridden_slot,
                                                   half_width, top, bottom, old_x, old_y, &new_x, &new_y);
    if (rode_before) {
        *airborne = 0;
    }

    double enemy_y = new_y;
    short terrain_side = 0;
    int terrain_contact =
        move_body_through_terrain(&terrain_side, half_width, top, bottom, old_x, old_y, &new_x, &new_y);

    // Crushed when the enemy pass saw a squeeze, when one pass landed the body while the other
    // bumped it from below, or when the two pushed it to opposite sides.
    int crushed = (squeezed || enemy_contact * terrain_contact < 0 || enemy_side * terrain_side < 0) ? 1 : 0;

    if (vx) {
        if (*vx > 0) {
            // A rightward vx stops at a wall, or at an enemy pushing left unless that enemy itself
            // moves right; leftward is the mirror case.
            if ((enemy_side == -1 && carried_vx <= 0) || terrain_side == -1) {
                *vx = 0;
            }
        } else if (*vx < 0) {
            if ((enemy_side == 1 && carried_vx >= 0) || terrain_side == 1) {
                *vx = 0;
            }
        }
    }

    if (enemy_contact == -1) {
        // y grows downward, so the smaller y is the higher surface; at equal heights the terrain
        // wins and the body rides nothing.
        if (terrain_contact == -1 && new_y <= enemy_y) {
            // the higher surface wins; on the terrain the body rides nothing
            *ridden_slot = -1;
        } else {
            new_y = enemy_y;
        }
        if (vy && *vy > 0) {
            *vy = 0;
        }
        *airborne = 0;
    } else if (terrain_contact == -1) {
        if (vy && *vy > 0) {
            *vy = 0;
        }
        *airborne = 0;
    } else {
        // A ceiling or an enemy's underside stops only upward (negative) vy, and the body stays
        // airborne.
        if ((enemy_contact == 1 || terrain_contact == 1) && vy && *vy < 0) {
            *vy = 0;
        }
        *airborne = 1;
    }

    *x = new_x;
    *y = new_y;
    return crushed;
}
