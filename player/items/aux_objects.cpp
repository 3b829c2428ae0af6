// Items lying in the stage (omega charge, repair, energy, energy field): they
// fall, rest on tiles and solid enemies, and act when the robot touches them.
#include "player/items/aux_objects.h"

#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/drawing/frame.h"
#include "core/sound/sound_effects.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "player/player_update.h"
#include "player/robots/player_sounds.h"

namespace {

// The modulo keeps the counter in 0 to 65534.
constexpr int counter_wrap = 65535;
constexpr double item_gravity = 0.04500000178813934;   // the single-precision 0.045, kept bit for bit
constexpr int repair_amount = 43;
constexpr int energy_field_frames = 192;
constexpr int energy_field_shot_kind = 34;
constexpr short item_face = 9;
constexpr short face_hold = 64;

// These are copied into a record at setup. Carriers get wider view margins but a smaller pick-up
// radius than items.
struct AuxSetup {
    int margin_x, margin_y;
    short pickup_radius;
};
constexpr AuxSetup item_setup = {16, 16, 8};
constexpr AuxSetup carrier_setup = {32, 96, 4};

bool is_carrier(int kind) { return kind == AUX_CHANGE_LEFT || kind == AUX_CHANGE_RIGHT || kind == AUX_ARRIVAL; }

void free_aux_object(AuxObject& a)
{
    // State 0 is what spawn_aux_object looks for, so the slot can be reused at once.
    a.change_timer = 0;
    a.state = 0;
}

// The record's first update: it goes on as live in the same update.
void set_up_aux_object(AuxObject& a)
{
    const AuxSetup& s = is_carrier(a.kind) ? carrier_setup : item_setup;
    // State 2 is set here because update_aux_object checks for it right after this call, which
    // lets the record act in the same frame.
    a.state = 2;
    a.counter = 0;
    a.margin_x = s.margin_x;
    a.margin_y = s.margin_y;
    a.pickup_radius = s.pickup_radius;
    a.vy = 0;
    if (!is_carrier(a.kind)) return;
    a.overlay_mode = 1;
    a.overlay_frame = 0;
    a.overlay_strength = 0;
    // only the carriers: every item placed by the map would sound it too
    request_sound(se_change);
    // This stops the current robot's jump and thrust sound slots, so a change that starts in
    // mid-flight silences them.
    int sound_class = robot_sound_class[run.current_robot];
    stop_sound_slot(se_jump_first + sound_class);
    stop_sound_slot(se_thrust_first + sound_class);
}

bool axis_on_screen(double screen, int extent, int margin)
{
    // A negative margin turns off the test on that axis. Otherwise a margin of 16 accepts
    // positions from -16 to extent + 16.
    return margin < 0 || (screen >= -margin && screen <= extent + margin);
}

bool item_on_screen(const AuxObject& a)
{
    double sx = screen_coordinate(a.x, scroll_x, screen_shake.offset_x);
    double sy = screen_coordinate(a.y, scroll_y, screen_shake.offset_y);
    return axis_on_screen(sx, playfield_width, a.margin_x) && axis_on_screen(sy, playfield_height, a.margin_y);
}

void show_item_face()
{
    pilot_expression = item_face;
    pilot_blink_timer = 0;
    pilot_expression_hold = face_hold;
}

// Returns true when the item was used up.
bool use_item(const AuxObject& a)
{
    PlayerState& p = player;
    int r = run.current_robot;
    switch (a.kind) {
    case AUX_OMEGA_CHARGE: {
        int* charges = run.omega_charges[r];
        // With the charges already at their maximum, the item is refused and stays in place.
        // Otherwise the charges are capped: 3 of 4 plus 2 gives 4.
        if (charges[0] >= charges[1]) return false;
        charges[0] += omega_charges_per_level[r];
        if (charges[0] > charges[1]) charges[0] = charges[1];
        show_item_face();
        p.item_picked = 1;
        request_sound(se_omega_charge);
        return true;
    }
    case AUX_REPAIR: {
        int& hp = run.robot_hp[r];
        int full = robot_max_hp[r];
        // At exactly full hit points the item is refused. Below full it adds 43 up to the maximum,
        // so 80 of 100 becomes 100. Above full it takes 43 off, but not below the maximum.
        if (hp == full) return false;
        if (hp < full) hp = hp + repair_amount > full ? full : hp + repair_amount;
        else hp = hp - repair_amount < full ? full : hp - repair_amount;
        show_item_face();
        p.item_picked = 1;
        request_sound(se_repair);
        return true;
    }
    // Energy is always used up, even when the robot's energy is already full. It shows no face and
    // plays no sound.
    case AUX_ENERGY:
        p.robot_energy[r] = robot_max_energy[r];
        p.energy_full_flash = 0;
        return true;
    case AUX_ENERGY_FIELD: {
        // The field shot is only created when no field is running, so a second pick-up just
        // restarts the 192 frames. With no free band-0 slot, the timer still starts without a
        // shot.
        if (p.energy_field_timer == 0) {
            short slot = find_free_band0_shot_slot();
            // the field places itself on the robot
            if (slot >= 0) spawn_player_shot(slot, energy_field_shot_kind, p.facing_angle, 0, 0.0, 0.0, 0.0);
        }
        p.energy_field_timer = energy_field_frames;
        p.robot_energy[r] = robot_max_energy[r];
        p.energy_full_flash = 0;
        request_sound(se_energy_field);
        return true;
    }
    default: return false;
    }
}

void fall_item(AuxObject& a)
{
    // Once an item is more than margin_y pixels below the map's bottom, it is freed.
    if (a.y > map_height * tile_size + a.margin_y) {
        free_aux_object(a);
        return;
    }
    // Gravity is added first, but the target y uses the speed from before it. move_body may change
    // vy and falls through the pointers, and an answer of 1 frees the item.
    double vy_before = a.vy;
    a.vy += item_gravity;
    if (move_body(&a.x, &a.y, &a.falls, a.box_half_width, a.box_top, a.box_bottom, &a.ride_slot, nullptr, &a.vy, a.x,
                  a.y + vy_before) == 1)
        free_aux_object(a);
}

void rest_item(AuxObject& a)
{
    a.vy = 0;
    // The cell is worked out on the first resting frame only. It is the tile under the centre, one
    // pixel below the box bottom: x 40, y 100, box_bottom 8 and tile_size 16 give column 2, row 6.
    if (a.cell_column < 0) {
        a.cell_column = static_cast<short>(static_cast<int>(a.x / tile_size));
        a.cell_row = static_cast<short>(static_cast<int>((a.y + a.box_bottom + 1) / tile_size));
    }
    if (a.ride_slot < 0) {
        // On a missing or empty tile the item falls again. The cell is cleared so that it is
        // worked out afresh after the next landing.
        if (!is_tile_inside_map(a.cell_column, a.cell_row) || tile_collision[a.cell_row][a.cell_column] == 0) {
            a.falls = 1;
            a.cell_column = a.cell_row = -1;
        }
        return;
    }
    // a ridden slot from a damaged record must not index past the table
    const Enemy* e = a.ride_slot < enemy_capacity ? &enemy_table[a.ride_slot] : nullptr;
    // Only an awake enemy in state 2 carries an item. The item sits on the enemy's top and moves
    // with its vx; otherwise the item drops.
    if (e != nullptr && e->state == 2 && e->awake) {
        a.y = e->y - e->box_top - a.box_bottom;
        a.x += e->vx;
    } else {
        a.falls = 1;
        a.ride_slot = -1;
    }
}

void update_item(int slot)
{
    AuxObject& a = aux_objects[slot];
    // A freed item stops here. An item that move_body left with falls at 0 rests within this same
    // frame.
    if (a.falls == 1) {
        fall_item(a);
        if (a.state == 0) return;
    }
    if (a.falls == 0) rest_item(a);
    // No pick-up happens while the robot is destroyed or while the item is outside its view
    // margins.
    if (player.destroyed_timer != 0 || !item_on_screen(a)) return;
    // When use_item refuses an item, the item stays where it is.
    if (robot_touches_aux_object(slot) && use_item(a)) free_aux_object(a);
}

}  // namespace

short spawn_aux_object(short kind, uint8_t falls, double x, double y)
{
    for (short slot = 0; slot < aux_object_capacity; ++slot) {
        AuxObject& a = aux_objects[slot];
        if (a.state != 0) continue;
        // aux_object_count is kept at one past the highest slot ever used; this code never lowers
        // it.
        if (aux_object_count < slot + 1) aux_object_count = static_cast<short>(slot + 1);
        // The record is cleared first. State 1 means it is set up on its next update.
        a = AuxObject{};
        a.state = 1;
        a.counter = 0;
        a.kind = kind;
        a.change_timer = 0;
        a.x = x;
        a.y = y;
        a.vy = 0;
        a.overlay_mode = -1;
        a.overlay_frame = -1;
        a.overlay_strength = 0;
        a.overlay_offset_y = 0;
        a.cell_column = a.cell_row = -1;
        a.box_half_width = 6;
        a.box_top = 8;
        a.box_bottom = 8;
        a.falls = falls;
        a.ride_slot = -1;
        a.pickup_radius = 0;
        a.margin_x = a.margin_y = 0;
        return slot;
    }
    return -1;
}

bool robot_touches_aux_object(int slot)
{
    const PlayerState& p = player;
    const AuxObject& a = aux_objects[slot];
    double body_x = p.player_x;
    // body_facing 0 adds the hit offset and 255 subtracts it. A body in the middle of a turn uses
    // plain player_x.
    if (p.body_facing == 0) body_x += p.hit_offset_x;
    else if (p.body_facing == 255) body_x -= p.hit_offset_x;
    double dx = body_x - a.x, dy = p.player_y + p.hit_offset_y - a.y;
    int reach = p.hit_radius + a.pickup_radius;
    // The test is strict and the square is taken in double: a hit radius of 12 plus a pick-up
    // radius of 8 touches only when the distance is under 20.
    return dx * dx + dy * dy < static_cast<double>(reach) * reach;
}

short find_free_band0_shot_slot()
{
    // Band 0 means the slots below player_shot_band_1_start.
    for (short s = 0; s < player_shot_band_1_start; ++s)
        if (player_shots.state[s] == 0) return s;
    return -1;
}

void update_aux_object(short slot)
{
    if (slot < 0 || slot >= aux_object_capacity) return;
    AuxObject& a = aux_objects[slot];
    // kinds a map may carry beyond 0-6 have no behaviour and no picture; left
    // alone they would index past the pictures or start a change that never ends
    if (a.kind < 0 || a.kind >= aux_kind_count) return;
    if (run.current_robot < 0 || run.current_robot >= robot_count) return;
    a.counter = (a.counter + 1) % counter_wrap;
    // A new record is set up and then updated in the same call.
    if (a.state == 1) set_up_aux_object(a);
    if (a.state != 2) return;
    if (is_carrier(a.kind)) update_carrier(slot);
    else update_item(slot);
}
