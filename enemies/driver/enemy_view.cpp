// Activation and removal of enemies by the view, their removal with their
// parts, and the list of solid enemies.
#include "core/drawing/frame.h"
#include "core/geometry/view_test.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"

namespace {

// Outside on one axis: the screen coordinate beyond the play field by more
// than the margin; a negative margin never is.
bool outside_axis(double v, double depth, double centre, double scroll, int shake, double size, double margin)
{
    // A negative margin switches the axis off, which is how make_director's margins of -1 keep a
    // director from ever counting as outside.
    if (margin < 0) return false;
    // Depth pulls the coordinate toward the centre before projection: with centre 100, v 300 and
    // depth 2, v becomes 200.
    if (depth != 1.0) v = (v - centre) / depth + centre;
    double s = screen_coordinate(v, scroll, shake);
    return s < -margin || s > size + margin;
}

bool part_is_visible(const EnemyPart& p)
{
    // A part that is ownerless, freed, hidden by a negative frame or fully faded never keeps its
    // enemy in play.
    return p.owner && p.state != 0 && p.frame >= 0 && p.blend_value > 0;
}

bool any_visible_part_in_view(const Enemy& e, const short* list, int count, int size)
{
    // The count is clamped to the list's size, and slots outside the part table are skipped.
    if (count > size) count = size;
    for (int i = 0; i < count; ++i) {
        int slot = list[i];
        if (slot < 0 || slot >= enemy_part_capacity) continue;
        const EnemyPart& p = enemy_part_table[slot];
        if (!part_is_visible(p)) continue;
        double margin = p.rough_radius > 0 ? p.rough_radius : 0;
        if (!is_outside_view(p.x, p.y, margin, e.depth)) return true;
    }
    return false;
}

}  // namespace

bool is_enemy_outside_margins(const Enemy& e)
{
    // The centre passed is the view's centre in world coordinates, so depth scaling pivots about
    // the middle of the screen.
    return outside_axis(e.x, e.depth, playfield_width / 2.0 - scroll_x, scroll_x, screen_shake.offset_x, playfield_width,
                        e.margin_x) ||
           outside_axis(e.y, e.depth, playfield_height / 2.0 - scroll_y, scroll_y, screen_shake.offset_y, playfield_height,
                        e.margin_y);
}

void update_enemy_activation(Enemy& e)
{
    if (e.awake) {
        // Only an enemy with leave_off_screen set to 1 goes back to sleep, while a sleeping one
        // wakes as soon as it is inside its margins.
        if (e.leave_off_screen == 1 && is_enemy_outside_margins(e)) e.awake = 0;
    } else if (!is_enemy_outside_margins(e)) {
        e.awake = 1;
    }
}

void deactivate_enemy_off_screen(Enemy& e)
{
    if (e.awake && is_enemy_outside_margins(e)) e.awake = 0;
}

int remove_enemy_off_screen(Enemy& e)
{
    // A negative rough radius counts as no margin.
    double margin = e.rough_radius > 0 ? e.rough_radius : 0;
    if (!is_outside_view(e.x, e.y, margin, e.depth)) return 0;
    if (any_visible_part_in_view(e, e.part_list_1.data(), e.part_count_1, enemy_part_list_1_size)) return 0;
    if (any_visible_part_in_view(e, e.part_list_2.data(), e.part_count_2, enemy_part_list_2_size)) return 0;
    // Only the state changes here; parts and any solid list entry are not touched.
    e.state = enemy_free;
    return 1;
}

void remove_enemy(Enemy& e)
{
    // An index outside the list's range leaves the list alone.
    if (e.solid_index >= 0 && e.solid_index < solid_enemy_capacity) solid_enemy_list[e.solid_index] = -1;
    free_enemy_parts(e);
    reset_enemy(e, true);
}

void register_solid_enemy(Enemy& e)
{
    for (int j = 0; j < solid_enemy_capacity; ++j) {
        if (solid_enemy_list[j] != -1) continue;
        solid_enemy_list[j] = e.slot;
        e.solid = 2;
        e.solid_index = static_cast<short>(j);
        // The count stays one past the highest entry ever taken: taking entry 4 raises a count of
        // 3 to 5, and nothing here lowers it.
        if (solid_enemy_count < j + 1) solid_enemy_count = static_cast<short>(j + 1);
        return;
    }
    // the list is full: refused, and freed at its next update
    e.state = enemy_free;
}
