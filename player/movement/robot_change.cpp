// Holding CHANGE LEFT or CHANGE RIGHT on the ground for 48 frames calls a
// carrier that changes the robot (the carrier does the change itself).
#include "core/settings/input.h"
#include "core/sound/sound_effects.h"
#include "core/world/player_state.h"
#include "platform/kit_sys.h"
#include "player/items/aux_objects.h"
#include "player/movement/movement_steps.h"
#include "player/robots.h"
#include "player/robots/player_sounds.h"

namespace {

// The counter starts at plus or minus 1 and steps once in that same call, so it reads 2 on the
// press frame and n+1 on the n-th held frame; 49 is reached on frame 48.
constexpr short change_count = 49;
// From a count of 32 either way the shake widens from -1..1 to -4..4.
constexpr short strong_jitter_count = 32;

// The charge sound is left alone here; callers that end a charge stop it themselves.
void cancel_change()
{
    PlayerState& p = player;
    p.change_hold_counter = 0;
    p.shake_offset_x = p.shake_offset_y = 0;
}

void call_carrier(int kind)
{
    PlayerState& p = player;
    // with every record in use no carrier comes; switching without one
    // would freeze the robot for good, so the hold is dropped instead
    if (spawn_aux_object(static_cast<short>(kind), 1, p.player_x, p.player_y) < 0) {
        cancel_change();
        stop_sound_slot(se_charge);
        return;
    }
    // The hold is cleared before switching is set; while switching is nonzero, each update drops
    // any hold.
    cancel_change();
    p.switching = 1;
    // The change count stops at 100 (see count_up_to_cap).
    count_up_to_cap(run.switch_count);
}

}  // namespace

// A hold starts only when no change is running, no hold exists, two or more robots remain and the
// robot is on the ground. Starting needs query_action to return exactly 1, while keeping the hold
// needs any positive value. The sign of the counter records the side: negative for left, positive
// for right.
void update_robot_change()
{
    PlayerState& p = player;
    bool in_air = p.air_state != air_ground;
    if (p.switching == 0 && p.change_hold_counter == 0 && run.robots_remaining >= 2) {
        if (in_air) {
            cancel_change();
        } else if (query_action(ACTION_CHANGE_LEFT) == 1) {
            p.change_hold_counter = -1;
            request_sound(se_charge);
        } else if (query_action(ACTION_CHANGE_RIGHT) == 1) {
            p.change_hold_counter = 1;
            request_sound(se_charge);
        }
    } else if (in_air || p.switching != 0) {
        cancel_change();
    }
    if (run.robots_remaining < 2 || p.change_hold_counter == 0) return;

    // Only the button that started the hold keeps it going; letting go ends it and silences the
    // charge.
    if (p.change_hold_counter < 0 && query_action(ACTION_CHANGE_LEFT) > 0) {
        p.change_hold_counter -= 1;
    } else if (p.change_hold_counter > 0 && query_action(ACTION_CHANGE_RIGHT) > 0) {
        p.change_hold_counter += 1;
    } else {
        cancel_change();
        stop_sound_slot(se_charge);
        return;
    }
    // order matters: replays draw x before y
    if (p.change_hold_counter >= strong_jitter_count || p.change_hold_counter <= -strong_jitter_count) {
        p.shake_offset_x = static_cast<short>(sys_rand() % 9 - 4);
        p.shake_offset_y = static_cast<short>(sys_rand() % 9 - 4);
    } else {
        p.shake_offset_x = static_cast<short>(sys_rand() % 3 - 1);
        p.shake_offset_y = static_cast<short>(sys_rand() % 3 - 1);
    }
    // Exact equality fires the carrier once, and call_carrier zeroes the counter at once.
    if (p.change_hold_counter == -change_count) call_carrier(AUX_CHANGE_LEFT);
    else if (p.change_hold_counter == change_count) call_carrier(AUX_CHANGE_RIGHT);
}

// Unlike update_robot_change, this takes any positive button value, so a button already held on
// touchdown starts a charge. It only sets plus or minus 1 without stepping, so the next update
// continues from there.
void start_change_on_landing()
{
    PlayerState& p = player;
    if (p.switching != 0 || p.change_hold_counter != 0 || run.robots_remaining < 2) return;
    if (query_action(ACTION_CHANGE_LEFT) > 0) {
        p.change_hold_counter = -1;
        request_sound(se_charge);
    } else if (query_action(ACTION_CHANGE_RIGHT) > 0) {
        p.change_hold_counter = 1;
        request_sound(se_charge);
    }
}
