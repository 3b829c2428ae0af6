/*
 * Moves a body with extents a, b and c toward a target point, testing each stride first against
 * solid enemies and then against the tile grid, and reports wall_free, wall_horizontal,
 * wall_vertical or wall_stopped. move_circle cuts a long move into sub-steps along one fixed
 * direction. It hands each sub-step to collide_step_touching, which feeds the target as adjusted
 * by circle_vs_solid_enemies into circle_vs_tiles and reflects the heading when exactly one of
 * them blocks. Both tests compare the target with the body's previous point and can put the body
 * back there. Contacts may damage tiles and enemies, and tile damage spawns dust that draws from
 * sys_rand. ray_to_wall walks a small body along a ray through the same path.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/stage/camera.h"
#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/geometry/terrain.h"
#include "platform/kit_sys.h"

namespace {

constexpr int dust_effect_kind = 13;
constexpr int dust_layer = 1;
constexpr double strict_reach = 10.0;   // px from a hard tile's centre that still counts

// An enemy's collision box already widened by the body's extents, so testing only the body's
// centre point against it covers the whole body.
struct Box {
    double left, right, top, bottom;
};

// Edges count as inside, so a body that exactly touches the enemy's current box is still in
// contact.
bool inside_closed(const Box& box, double x, double y) {
    return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
}

// Edges count as outside, so a previous point that merely touched the old box leads to a slide
// rather than a stop.
bool inside_open(const Box& box, double x, double y) {
    return box.left < x && x < box.right && box.top < y && y < box.bottom;
}

// order matters: replays draw the parity first, then the speed, then the direction
void spawn_impact_dust(double x, double y) {
    bool rising = sys_rand() % 2 == 0;
    // The draw 0..9999 scales to 0..3.9996, then -2 + 2.4 shifts it, so the speed spans 0.4 to
    // just under 4.4.
    double speed = (sys_rand() % 10000) * 4.0 / 10000 - 2.0 + 2.4;
    // Only the chosen branch calls sys_rand, so each dust makes exactly three draws: 640..895 when
    // rising, 512..1023 otherwise.
    short direction = static_cast<short>(rising ? 640 + sys_rand() % 256 : 512 + sys_rand() % 512);
    int slot = spawn_effect(dust_effect_kind, 0, x, y, direction, speed, dust_layer, 1.0);
    // A negative slot means no effect was made, so only a real slot gets its frame reset.
    if (slot >= 0) {
        effect_table[slot].frame = 0;
    }
}

// Probe points on one axis run from `from` toward `to` in steps of 16, the
// last one clamped onto `to`.
int probe_count(int from, int to) {
    // For a walk from -10 to 10: span 20 gives 20/16 = 1, plus 1, plus 1 for the remainder 4, so
    // three probes at -10, 6 and 10. A zero span gives one probe at from.
    int span = std::abs(to - from);
    return span / tile_size + 1 + (span % tile_size != 0 ? 1 : 0);
}

int probe_offset(int from, int to, int i) {
    return to >= from ? std::min(from + tile_size * i, to) : std::max(from - tile_size * i, to);
}

}  // namespace

int circle_vs_tiles(double* x, double* y, short a, short b, short c, short mode, int damage, uint8_t strict,
                    double previous_x, double previous_y) {
    if (*x == previous_x && *y == previous_y) {
        return wall_free;
    }
    // s is the sign of the horizontal move, and a purely vertical move counts as -1.
    int s = *x > previous_x ? 1 : -1;
    // the trailing side first
    int columns = probe_count(-s * a, s * a);
    int rows = probe_count(-b, c);

    // result carries across probes, so a later probe can keep it, replace it or reset it to
    // wall_free.
    int result = wall_free;
    bool stop = false;
    for (int i = 0; i < columns && !stop; i++) {
        for (int j = 0; j < rows && !stop; j++) {
            int offset_x = probe_offset(-s * a, s * a, i);
            int offset_y = probe_offset(-b, c, j);
            double qx = *x + offset_x;
            double qy = *y + offset_y;
            short ceiling_column = 0;
            short ceiling_row = 0;
            short ground_column = 0;
            short ground_row = 0;
            double ceiling = find_ceiling_above(qx, qy, nullptr, &ceiling_column, &ceiling_row, nullptr);
            double ground = find_ground_below(qx, qy, nullptr, &ground_column, &ground_row, nullptr);
            // A probe lies in a wall when the ceiling found above it is at or past it, or the
            // ground below is at or before it. All other probes are skipped.
            if (!(ceiling >= qy || qy >= ground)) {
                continue;
            }

            // The struck tile defaults to the ceiling's column and the row of the body's centre. A
            // surface within one tile of the probe replaces it, with the ceiling taking
            // precedence.
            int column = ceiling_column;
            int row = tile_index_of(*y);
            if (std::fabs(ceiling - qy) <= tile_size) {
                row = ceiling_row;
            } else if (std::fabs(ground - qy) <= tile_size) {
                column = ground_column;
                row = ground_row;
            }

            double before_x = previous_x + offset_x;
            double before_y = previous_y + offset_y;
            // Stop mode always gives wall_stopped. Otherwise a previous probe y beyond the ceiling
            // or short of the ground gives wall_horizontal. Failing that, and only while no
            // earlier probe set a result, the previous probe's column decides: another column than
            // the struck tile gives wall_vertical, the same one gives wall_stopped.
            if (mode == circle_mode_stop) {
                result = wall_stopped;
            } else if (before_y > ceiling || before_y < ground) {
                result = wall_horizontal;
            } else if (result == wall_free) {
                result = tile_index_of(before_x) != column ? wall_vertical : wall_stopped;
            }

            // Outside the map the durability reads as 0, so the strict test below treats such a
            // point like a breakable tile.
            bool inside = is_tile_inside_map(column, row);
            int durability = inside ? tile_durability[row][column] : 0;
            // Such tiles let the body through and reset result, dropping whatever earlier probes
            // recorded.
            if (durability >= durability_ignored_by_circles) {
                result = wall_free;
                continue;
            }
            // In strict mode a tile with durability of 0 or less counts only when the probe's x
            // and the body's centre y both lie within strict_reach of the tile centre.
            if (strict && durability <= 0) {
                double centre_x = tile_size * column + 8;
                double centre_y = tile_size * row + 8;
                if (!(std::fabs(qx - centre_x) <= strict_reach && std::fabs(*y - centre_y) <= strict_reach)) {
                    result = wall_free;
                    continue;
                }
            }
            // The dust appears at the previous position, and every touching probe with damage
            // spawns another.
            if (damage > 0) {
                spawn_impact_dust(previous_x, previous_y);
                // a row far outside the map must not wrap into the grid as a short
                int outcome = inside ? damage_tile(static_cast<short>(column), static_cast<short>(row), damage) : 0;
                // In break mode, a tile that damage_tile answers with 0 and that still collides
                // ends the scan as a block. Any other outcome counts as broken through, so result
                // clears and the scan goes on.
                if (mode == circle_mode_break) {
                    if (outcome == 0 && inside && tile_collision[row][column] > 0) {
                        mode = circle_mode_slide;
                        stop = true;
                    } else {
                        result = wall_free;
                    }
                } else {
                    stop = true;
                }
            } else if (mode != circle_mode_break) {
                stop = true;
            }
        }
    }
    // Any non-negative result puts the body back at the previous point, while other results leave
    // it at the target.
    if (result >= 0) {
        *x = previous_x;
        *y = previous_y;
    }
    return result;
}

// Pushes accumulate over the enemies, so each later enemy is tested against the position already
// adjusted by earlier ones.
int circle_vs_solid_enemies(double* x, double* y, uint8_t skip_hittable, short a, short b, short c, short mode,
                            int damage, double previous_x, double previous_y) {
    int result = wall_free;
    bool pushed_left = false, pushed_right = false, pushed_up = false, pushed_down = false;
    // solid_enemy_count is clamped to the capacity before indexing.
    int count = std::min<int>(solid_enemy_count, solid_enemy_capacity);
    for (int j = 0; j < count; j++) {
        Enemy* solid = solid_enemy_at(j);
        if (!solid) {
            continue;
        }
        Enemy& e = *solid;
        if (e.solid <= 0 || e.state != 2 || !e.awake || e.box_half_width == 0 || e.box_top == 0 ||
            e.box_bottom == 0) {
            continue;
        }
        if (skip_hittable && e.collision_class > 0) {
            continue;
        }
        // A cheap per-axis reject comes first, using truncated distances. For example a=6, b=4,
        // c=8 and rough_radius 20.5 give reach 8 + 4 + 20 = 32.
        int reach = std::max({a, b, c}) + 4 + static_cast<int>(e.rough_radius);
        if (std::trunc(std::fabs(*x - e.x)) > reach || std::trunc(std::fabs(*y - e.y)) > reach) {
            continue;
        }
        // The previous point is tested against the box at target_x and target_y, and the target
        // against the box at the enemy's current x and y.
        Box before = {e.target_x - e.box_half_width - a, e.target_x + e.box_half_width + a,
                      e.target_y - e.box_top - c, e.target_y + e.box_bottom + b};
        Box now = {e.x - e.box_half_width - a, e.x + e.box_half_width + a, e.y - e.box_top - c,
                   e.y + e.box_bottom + b};
        if (!inside_closed(now, *x, *y)) {
            continue;
        }
        // Outside slide mode, or when the body was already strictly inside the old box, it goes
        // back and is blocked, and an enemy with hp above 0 takes the damage.
        if (mode != circle_mode_slide || inside_open(before, previous_x, previous_y)) {
            *x = previous_x;
            *y = previous_y;
            if (e.hp > 0) {
                damage_enemy(e, damage);
            }
            return wall_stopped;
        }
        // The body moves to the current box's edge on the side it came from. x sides are tried
        // before y sides, so an approach from a corner is pushed sideways as wall_vertical.
        if (previous_x <= before.left) {
            *x = now.left;
            pushed_left = true;
            result = wall_vertical;
        } else if (previous_x >= before.right) {
            *x = now.right;
            pushed_right = true;
            result = wall_vertical;
        } else if (previous_y <= before.top) {
            *y = now.top;
            pushed_up = true;
            result = wall_horizontal;
        } else if (previous_y >= before.bottom) {
            *y = now.bottom;
            pushed_down = true;
            result = wall_horizontal;
        } else {
            return wall_stopped;
        }
        // Pushed both left and right, or both up and down, by different enemies means the body is
        // squeezed, so it stops.
        if ((pushed_left && pushed_right) || (pushed_up && pushed_down)) {
            return wall_stopped;
        }
        if (e.hp > 0) {
            damage_enemy(e, damage);
        }
    }
    return result;
}

static int collide_step_touching(double* x, double* y, short a, short b, short c, short* heading,
                                 uint8_t skip_hittable, short mode, int damage, uint8_t strict, double target_x,
                                 double target_y, uint8_t* touched_enemy) {
    // target_x and target_y are local copies, and the enemy test may push them before the tile
    // test sees them.
    int enemy_angle =
        circle_vs_solid_enemies(&target_x, &target_y, skip_hittable, a, b, c, mode, damage, *x, *y);
    // Any enemy contact sets the flag, including one that only pushed the body.
    if (touched_enemy) {
        *touched_enemy = enemy_angle != wall_free ? 1 : 0;
    }
    // An enemy stop returns before the tile test and leaves x and y unchanged.
    if (enemy_angle == wall_stopped) {
        return wall_stopped;
    }
    int tile_angle = circle_vs_tiles(&target_x, &target_y, a, b, c, mode, damage, strict, *x, *y);
    *x = target_x;
    *y = target_y;
    if (tile_angle == wall_stopped) {
        return wall_stopped;
    }
    if (enemy_angle == wall_free && tile_angle == wall_free) {
        return wall_free;
    }
    // When an enemy and a tile both block, the result is a stop and the heading is not reflected.
    if (enemy_angle != wall_free && tile_angle != wall_free) {
        return wall_stopped;
    }
    int angle = enemy_angle != wall_free ? enemy_angle : tile_angle;
    if (heading) {
        *heading = reflect_angle(*heading, static_cast<short>(angle));
    }
    return angle;
}

int collide_step(double* x, double* y, short a, short b, short c, short* heading, uint8_t skip_hittable,
                 short mode, int damage, uint8_t strict, double target_x, double target_y) {
    return collide_step_touching(x, y, a, b, c, heading, skip_hittable, mode, damage, strict, target_x, target_y,
                                 nullptr);
}

int collide_step_flagged(double* x, double* y, short a, short b, short c, short* heading, double target_x,
                         double target_y, uint8_t* touched_enemy) {
    // Slide mode with no damage, strict off and every enemy included, so this variant only moves
    // and reports contact.
    return collide_step_touching(x, y, a, b, c, heading, 0, circle_mode_slide, 0, 0, target_x, target_y,
                                 touched_enemy);
}

static int move_circle_touching(double* x, double* y, short a, short b, short c, short* heading,
                                uint8_t skip_hittable, short mode, int damage, uint8_t strict, double target_x,
                                double target_y, double step, uint8_t* touched_enemy) {
    // a step of 0 (or not a number) would march forever; take the move in one
    if (step > tile_size || !(step > 0)) {
        return collide_step_touching(x, y, a, b, c, heading, skip_hittable, mode, damage, strict, target_x,
                                     target_y, touched_enemy);
    }
    // A non-negative heading sets the direction of travel even when it does not point at the
    // target. Otherwise the direction to the target is computed and stored into heading.
    int direction;
    if (heading && *heading >= 0) {
        direction = *heading;
    } else {
        direction = angle_to_point(*x, *y, target_x, target_y);
        if (heading) {
            *heading = static_cast<short>(direction);
        }
    }
    double dx = target_x - *x;
    double dy = target_y - *y;
    double distance = std::sqrt(dx * dx + dy * dy);
    // A target within one step, or a distance that is not a number, takes a single collide step.
    if (!(distance > step)) {
        return collide_step_touching(x, y, a, b, c, heading, skip_hittable, mode, damage, strict, target_x,
                                     target_y, touched_enemy);
    }
    direction = reduce_angle(direction);
    double start_x = *x;
    double start_y = *y;
    // Each sub-step target is measured from the start along the fixed direction, so an enemy push
    // does not bend later sub-steps. For example step 4 and distance 10 probe at 4, 8 and then 10.
    for (double along = step;; along += step) {
        bool last = along >= distance;
        if (last) {
            along = distance;
        }
        // touched_enemy is rewritten by every sub-step, so it reports the last one made.
        int angle = collide_step_touching(x, y, a, b, c, heading, skip_hittable, mode, damage, strict,
                                          start_x + cos_table[direction] * along,
                                          start_y + sin_table[direction] * along, touched_enemy);
        if (angle != wall_free) {
            return angle;
        }
        if (last) {
            return wall_free;
        }
    }
}

int move_circle(double* x, double* y, short a, short b, short c, short* heading, uint8_t skip_hittable, short mode,
                int damage, uint8_t strict, double target_x, double target_y, double step) {
    return move_circle_touching(x, y, a, b, c, heading, skip_hittable, mode, damage, strict, target_x, target_y,
                                step, nullptr);
}

int move_circle_flagged(double* x, double* y, short a, short b, short c, short* heading, double target_x,
                        double target_y, double step, uint8_t* touched_enemy) {
    return move_circle_touching(x, y, a, b, c, heading, 0, circle_mode_slide, 0, 0, target_x, target_y, step,
                                touched_enemy);
}

void ray_to_wall(double* x, double* y, uint8_t skip_hittable, double* distance, int damage, double angle,
                 double step) {
    // a ray that does not move would never leave the view
    if (step == 0 || !std::isfinite(step)) {
        *distance = 0;
        return;
    }
    int direction = truncated_angle(angle);
    double dx = step * cos_table[direction];
    double dy = step * sin_table[direction];
    *x -= dx;
    *y -= dy;
    *distance = -step;
    constexpr double beyond = 64.0;
    // The start was backed up one step with distance -step, so the first pass lands on the start
    // at distance 0 and each later pass adds one step.
    for (;;) {
        *distance += step;
        double next_x = *x + dx;
        double next_y = *y + dy;
        // With damage the ray is a body of extents 2 in stop mode, so the first wall or enemy ends
        // it. Without damage it passes through everything.
        if (damage > 0) {
            if (move_circle(x, y, 2, 2, 2, nullptr, skip_hittable, circle_mode_stop, damage, 0, next_x, next_y,
                            step) == wall_stopped) {
                return;
            }
        } else {
            *x = next_x;
            *y = next_y;
        }
        // The walk ends once the ray is more than beyond outside -scroll_x..448 - scroll_x or
        // -scroll_y..224 - scroll_y, checked only on the side it is heading.
        if ((dx < 0 && *x < -scroll_x - beyond) || (dx > 0 && *x > 448 - scroll_x + beyond) ||
            (dy < 0 && *y < -scroll_y - beyond) || (dy > 0 && *y > 224 - scroll_y + beyond)) {
            return;
        }
    }
}
