// The robot-change carriers: a change to the previous or next party robot,
// and the arrival of the next robot after a destruction. The carrier fades
// the robot out, swaps it at t = 16, fades the new one in and then itself.
#include "core/geometry/terrain.h"
#include "core/world/aux_object.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/items/aux_objects.h"
#include "player/player_update.h"
#include "player/robots.h"

namespace {

constexpr short swap_time = 16;
constexpr short fade_in_end = 32;
constexpr short fade_step = 16;
constexpr short fade_full = 255;
constexpr short overlay_fade_step = 4;
constexpr short overlay_frames = 4;
// a change under way is completed before the world stops at a stage clear
constexpr int clear_completion_time = 158;
constexpr int arrival_field_shot_kind = 35;
constexpr int arrival_field_frames = 32;
constexpr int break_damage = 9999;
constexpr int unbreakable_durability = 100000;

short move_toward(short v, short target, short step)
{
    if (v < target) return v + step > target ? target : static_cast<short>(v + step);
    if (v > target) return v - step < target ? target : static_cast<short>(v - step);
    return v;
}

// Steps through the party (backwards for a change to the left) to the next
// robot with hit points. False when none lives.
bool step_to_living_robot(int direction)
{
    if (run.party_size <= 0 || run.party_size > 6) return false;
    // a party with no living robot would walk forever; at most once round
    for (int tries = 0; tries < run.party_size; ++tries) {
        int slot = run.party_slot + direction;
        if (slot < 0) slot = run.party_size - 1;
        if (slot >= run.party_size) slot = 0;
        run.party_slot = slot;
        run.current_robot = run.party[slot];
        int r = run.current_robot;
        if (r >= 0 && r < robot_count && run.robot_hp[r] > 0) return true;
    }
    return false;
}

void keep_box_inside_map()
{
    PlayerState& p = player;
    double right = map_width * tile_size - 1, bottom = map_height * tile_size - 1;
    if (p.player_x - p.body_half_width < 1) p.player_x = p.body_half_width + 1;
    else if (p.player_x + p.body_half_width > right) p.player_x = right - p.body_half_width;
    if (p.player_y - p.body_top < 1) p.player_y = p.body_top + 1;
    else if (p.player_y + p.body_bottom > bottom) p.player_y = bottom - p.body_bottom;
}

// The new robot breaks the breakable tiles its box overlaps.
void break_tiles_under_robot()
{
    const PlayerState& p = player;
    double left = p.player_x - p.body_half_width, right = p.player_x + p.body_half_width;
    double top = p.player_y - p.body_top, bottom = p.player_y + p.body_bottom - 1;
    for (double x = left;; x += tile_size) {
        if (x > right) x = right;
        for (double y = top;; y += tile_size) {
            if (y > bottom) y = bottom;
            int column = static_cast<int>(x / tile_size), row = static_cast<int>(y / tile_size);
            if (x >= 0 && y >= 0 && is_tile_inside_map(column, row)) {
                int durability = tile_durability[row][column];
                if (durability >= 1 && durability < unbreakable_durability)
                    damage_tile(static_cast<short>(column), static_cast<short>(row), break_damage);
            }
            if (y >= bottom) break;
        }
        if (x >= right) break;
    }
}

void swap_robot(const AuxObject& a)
{
    PlayerState& p = player;
    int start_slot = run.party_slot, start_robot = run.current_robot;
    if (!step_to_living_robot(a.kind == AUX_CHANGE_LEFT ? -1 : 1)) {
        // nobody left to bring in: the run is over, as when no robot can replace a destroyed one
        run.party_slot = start_slot;
        run.current_robot = start_robot;
        leave_stage = 1;
        stage_exit_reason = 1;
        return;
    }
    short old_bottom = p.body_bottom;
    reset_robot_state();
    p.energy_full_flash = 0;
    if (a.kind == AUX_ARRIVAL) {
        if (p.arrival_field_timer == 0) {
            short slot = find_free_band0_shot_slot();
            if (slot >= 0) spawn_player_shot(slot, arrival_field_shot_kind, p.facing_angle, 0, 0.0, 0.0, 0.0);
        }
        p.arrival_field_timer = arrival_field_frames;
    }
    p.player_y += old_bottom - p.body_bottom;
    keep_box_inside_map();
    break_tiles_under_robot();
}

void start_change(AuxObject& a)
{
    player.switching = 1;
    a.overlay_frame = 0;
    a.change_timer = 1;
}

}  // namespace

void update_carrier(int slot)
{
    AuxObject& a = aux_objects[slot];
    PlayerState& p = player;
    if (a.counter % 3 == 0 && ++a.overlay_frame >= overlay_frames) a.overlay_frame = 0;

    if (a.change_timer == 0) {
        if (a.kind == AUX_ARRIVAL) {
            a.x = p.player_x;
            start_change(a);
        } else if (run.robots_remaining >= 2 && robot_touches_aux_object(slot)) {
            p.player_x = a.x;
            start_change(a);
        }
    }
    if (a.change_timer <= 0) return;

    a.change_timer = static_cast<short>(a.change_timer + 1);
    if (clear_timer == clear_completion_time && a.change_timer < swap_time) a.change_timer = swap_time;
    short t = a.change_timer;
    if (t <= swap_time) {
        p.switching = move_toward(p.switching, fade_full, fade_step);
        if (t == swap_time) swap_robot(a);
        a.overlay_strength = p.switching;
        if (t < swap_time) {
            a.x = p.player_x;
            a.y = p.player_y;
        }
        return;
    }
    if (t <= fade_in_end) p.switching = t == fade_in_end ? 0 : move_toward(p.switching, 0, fade_step);
    a.overlay_strength = static_cast<short>(a.overlay_strength - overlay_fade_step);
    if (a.overlay_strength <= 0) {
        a.overlay_strength = 0;
        a.change_timer = 0;
        a.state = 0;
    }
}
