// Rules shared by the area enemies of every area.
#include "enemies/shared/area_rules.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"

namespace {

constexpr int alert_event = 9;
constexpr short alert_lead = 48;   // frames of warning before the successor comes
constexpr short alert_from_top = 768;
constexpr short alert_from_bottom = 256;

// One frame of the two state-4 waits; the driver advances the timer after the member. With wait
// 300 the alert fires only on the frame the timer is 252, and the successor comes on the first
// frame it passes 300. A wait under 48 puts the alert frame below 0, so it never fires, since the
// timer starts at 0.
void wait_with_alert(Enemy& e, short wait, short alert_angle, short alert_parameter, int spawn_id, double placed_y)
{
    // Stepping the timer back one cancels the driver's advance, so neither the alert nor the
    // successor can come while the hold or the stage clear lasts.
    if (respawn_hold > 0 || stage_clear_state > 0) {
        // the driver's advance after the member leaves the timer where it was
        --e.state_timer;
        return;
    }
    if (e.state_timer == wait - alert_lead)
        spawn_stage_event(alert_event, alert_angle, e.x, 0, nullptr, nullptr, alert_parameter, 0);
    if (e.state_timer > wait) {
        // The record frees itself in the same frame it spawns its successor, at its own x and cell
        // and at placed_y.
        e.state = enemy_free;
        spawn_enemy(spawn_id, 0, e.x, placed_y, e.cell_column, e.cell_row, 0, 0, 0, 0, 0);
    }
}

}  // namespace

// Example: hp_max 250 gives sqrt 15.81, truncated to 15, times 4 is 60, so 600 at difficulty 0. An
// hp_max of 0 still gives the floor of 2, so 20 per difficulty step.
int area_score_value(int hp_max)
{
    int root = static_cast<int>(std::sqrt(static_cast<double>(hp_max)));
    return std::max(2, root * 4) * (difficulty + 1) * 10;
}

void begin_respawn_wait(Enemy& e)
{
    // Once the stage is cleared the record is freed outright, so no successor follows.
    if (stage_clear_state > 0) {
        e.state = enemy_free;
        return;
    }
    e.state = enemy_waiting;
    e.state_timer = 0;
    e.frame = -1;
}

void wait_to_respawn(Enemy& e, short wait, short alert_parameter, int spawn_id, double placed_y)
{
    wait_with_alert(e, wait, 0, alert_parameter, spawn_id, placed_y);
}

void wait_to_respawn_from_top(Enemy& e, short wait, int spawn_id, double placed_y)
{
    wait_with_alert(e, wait, alert_from_top, 0, spawn_id, placed_y);
}

// Unlike the state-4 waits, a stage clear does not hold this timer, a boss's hold only does so
// when held_by_boss is set, and the alert frame is given directly rather than 48 before the end.
void wait_for_successor(Enemy& e, const SuccessorWait& w, double placed_y)
{
    if (w.held_by_boss && respawn_hold > 0) {
        // the driver's advance after the member leaves the timer where it was
        --e.state_timer;
        return;
    }
    if (e.state_timer == w.alert_at)
        spawn_stage_event(alert_event, w.alert_angle, e.x, 0, nullptr, nullptr, 0, 0);
    if (e.state_timer > w.wait) {
        e.state = enemy_free;
        spawn_enemy(w.spawn_id, 0, e.x, placed_y, e.cell_column, e.cell_row, 0, 0, 0, 0, 0);
    }
}

void raise_alert_from_bottom(double x)
{
    spawn_stage_event(alert_event, alert_from_bottom, x, 0, nullptr, nullptr, 0, 0);
}

// Columns outside the map are skipped through is_tile_inside_map, so a column at the map edge is
// safe to pass. A tile counts only with collision above 0 and durability 0 or less, and the first
// such tile ends the search.
unsigned char has_solid_column_near(int column)
{
    for (int c = column - 1; c <= column + 1; ++c)
        for (int r = 0; r < map_height; ++r)
            if (is_tile_inside_map(c, r) && tile_collision[r][c] > 0 && tile_durability[r][c] <= 0) return 1;
    return 0;
}

// live_last is last frame's count, so with limit 3 and three alive, a new one frees itself. A kind
// with no count record is never refused.
bool refuse_over_map_count(Enemy& e, int limit)
{
    const KindCount* count = kind_count_of(e.kind);
    if (e.spawn_flag != 1 || !count || count->live_last < limit) return false;
    e.state = enemy_free;
    return true;
}

// With limit 2: three left means leave; two left leaves only after 512 frames; one left stays. The
// flag is recomputed on every call, so it can drop back to 0.
void set_leave_by_map_count(Enemy& e, int limit)
{
    constexpr int long_stay = 512;
    const KindCount* count = kind_count_of(e.kind);
    if (e.spawn_flag != 1 || !count) return;
    int left = count->live_left;
    e.leave_off_screen = left > limit || (left >= limit && e.state_timer >= long_stay) ? 1 : 0;
}

// The bottom is the map height in pixels, and only motion outward counts, so a body at the edge
// moving back in is not at the edge.
bool is_at_map_edge(const Enemy& e)
{
    return (e.y <= 0 && e.vy < 0) || (e.y >= map_height * 16.0 && e.vy > 0);
}

// A parent entry that is negative or at or beyond enemy_part_capacity gives no parent. A failed
// spawn frees the owner and returns null. Any list value other than 1 goes to list 2, and each
// count only grows to the highest position filled plus one.
EnemyPart* add_area_part(Enemy& owner, const AreaPartSpec& s)
{
    EnemyPart* parent = nullptr;
    if (s.parent_list != 0) {
        size_t at = static_cast<size_t>(s.parent_position);
        int slot = s.parent_list == 1 ? owner.part_list_1[at] : owner.part_list_2[at];
        // a parent that failed to spawn leaves its entry empty
        if (slot >= 0 && slot < enemy_part_capacity) parent = &enemy_part_table[slot];
    }
    int slot = spawn_enemy_part(s.index, s.kind, s.offset_x, s.offset_y, s.angle, &owner, parent, s.frame);
    if (slot < 0) {
        owner.state = enemy_free;
        return nullptr;
    }
    if (s.list == 1) {
        owner.part_list_1[static_cast<size_t>(s.position)] = static_cast<short>(slot);
        if (owner.part_count_1 < s.position + 1) owner.part_count_1 = static_cast<short>(s.position + 1);
    } else {
        owner.part_list_2[static_cast<size_t>(s.position)] = static_cast<short>(slot);
        if (owner.part_count_2 < s.position + 1) owner.part_count_2 = static_cast<short>(s.position + 1);
    }
    return &enemy_part_table[slot];
}
