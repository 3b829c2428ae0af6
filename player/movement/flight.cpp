// The terrain move, flight on boost energy, the movement sounds and the
// thrust flame.
#include "core/geometry/body_movement.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_slots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_snd.h"
#include "player/movement/movement_steps.h"
#include "player/robots/player_sounds.h"

namespace {

// This is added to vy each frame while a destroyed robot is in the falling state.
constexpr double wreck_gravity = 0.18000000715255737;   // kept bit for bit
constexpr double glide_speed = 0.32;
constexpr double flight_acceleration = 0.125;
constexpr int energy_full_flash_frames = 32;
constexpr short energy_empty_frames_cap = 256;
constexpr int jump_sound_air_time = 27;
constexpr int sound_clear_limit = 160;

double vertical_flight_target(const PlayerFrame& f)
{
    const PlayerState& p = player;
    // With analog control, stick_y is scaled by the speed. A non-negative result below 0.32 is
    // raised to 0.32, so a free stick sinks: stick 0.1 at speed 2 gives 0.2, which becomes 0.32.
    // At the bottom limit the downward target is 0.
    if (analog_control == 1) {
        double s = scripted_input == 0 && p.change_hold_counter == 0 ? stick_y : 0;
        double t = s * f.speed;
        if (t >= 0 && t < glide_speed) t = glide_speed;
        if (t > 0 && p.player_y >= f.bottom) t = 0;
        return t;
    }
    // Up wins over down. At the bottom the target is 0, and with no button held the robot glides
    // down at 0.32.
    if (f.up_held > 0) return -f.speed;
    if (p.player_y >= f.bottom) return 0;
    if (f.down_held > 0) return f.speed;
    return glide_speed;
}

// A handle of 0 or -1 counts as no sound loaded.
bool slot_loaded(int slot) { return se_handle[slot] != 0 && se_handle[slot] != -1; }

}  // namespace

void move_robot_body(PlayerFrame& f)
{
    PlayerState& p = player;
    p.boosting = 0;
    p.body_contact = 0;
    // move_body gets a copy of the in-air flag and may change it, and air_state is then worked out
    // from that copy.
    uint8_t in_air = p.air_state > 0 ? 1 : 0;
    f.vy_before_move = p.player_vy;
    // move_body answers 1 when the body was squeezed; that squeeze is the
    // contact that breaks platforms that crush the robot
    if (move_body(&p.player_x, &p.player_y, &in_air, p.body_half_width, p.body_top, p.body_bottom, &p.ride_slot,
                  &p.player_vx, &p.player_vy, f.target_x, f.target_y) == 1)
        p.body_contact = 1;
    if (robot_alive() && p.destroyed_timer == 0) {
        // Only a live robot that is not being destroyed is clamped to the vertical limits. Being
        // pressed onto the bottom while riding an enemy counts as airborne.
        if (p.player_y < f.top) {
            p.player_y = f.top;
            p.body_contact = 1;
        }
        if (p.player_y > f.bottom) {
            p.player_y = f.bottom;
            p.body_contact = 1;
            if (p.ride_slot >= 0) in_air = 1;
        }
    }
    // On touching down from the air, the wheel resets, the landing sound plays and
    // start_change_on_landing runs.
    if (in_air == 0) {
        if (p.air_state > 0) {
            p.wheel_angle = 0;
            request_sound(se_landing);
            start_change_on_landing();
        }
        p.air_state = air_ground;
        return;
    }
    if (p.air_state == air_ground) {
        // Leaving the ground starts a fall for a robot being destroyed, and flight otherwise.
        p.air_state = p.destroyed_timer > 0 ? air_falling : air_flying;
    } else if (p.air_state == air_falling) {
        if (robot_alive()) p.air_state = air_flying;
        else p.player_vy += wreck_gravity;
    }
    if (p.air_state != air_flying) return;
    p.boosting = 1;
    // vy approaches the flight target by speed / 8 per frame: at speed 2 it changes by 0.25.
    p.player_vy = move_toward(p.player_vy, vertical_flight_target(f), f.speed * flight_acceleration);
}

void update_boost_energy()
{
    PlayerState& p = player;
    int r = run.current_robot;
    int& energy = p.robot_energy[r];
    if (scripted_input == 0) {
        // Energy is spent only once air_time has reached 28 while boosting. It is regained only
        // when not boosting and alive, and reaching full lights the flash for 32 frames.
        if (p.boosting && p.air_time == air_time_full) {
            energy = step_toward(energy, 0, p.energy_use);
        } else if (!p.boosting && robot_alive()) {
            int full = robot_max_energy[r];
            int before = energy;
            energy = step_toward(energy, full, p.energy_regain);
            if (before < full && energy == full) p.energy_full_flash = energy_full_flash_frames;
        }
    }
    if (p.energy_full_flash > 0) p.energy_full_flash -= 1;
    // The count rises to a cap of 256 while energy is empty and no decoy is active, and drops back
    // to 0 otherwise.
    if (p.decoy_active <= 0 && energy <= 0) {
        if (p.energy_empty_frames < energy_empty_frames_cap) p.energy_empty_frames += 1;
    } else {
        p.energy_empty_frames = 0;
    }
}

void update_movement_sounds()
{
    const PlayerState& p = player;
    int sound_class = robot_sound_class[run.current_robot];
    int jump = se_jump_first + sound_class, thrust = se_thrust_first + sound_class;
    // The jump sound plays at exactly 27 frames. The thrust loop starts at 28 if no change is
    // under way, the volume is on, the jump sound has finished and the thrust sound is loaded but
    // not playing.
    if (p.air_time >= jump_sound_air_time && clear_timer < sound_clear_limit) {
        if (p.air_time == jump_sound_air_time) request_sound(jump);
        if (p.air_time == air_time_full && p.switching == 0 && se_volume != 0 &&
            !(slot_loaded(jump) && snd_is_playing(se_handle[jump]) == 1) && slot_loaded(thrust) &&
            snd_is_playing(se_handle[thrust]) != 1) {
            se_play_type[thrust] = SND_PLAY_LOOP;
            snd_play(se_handle[thrust], SND_PLAY_LOOP, 1);
        }
        return;
    }
    // Below 27 frames, or once clear_timer reaches 160, both sounds are stopped.
    stop_sound_slot(jump);
    stop_sound_slot(thrust);
}

void update_thrust_flame()
{
    PlayerState& p = player;
    if (scripted_input != 2 && p.boosting && p.air_time == air_time_full) {
        // Moving up, the flame swings between frames 3 and 5; otherwise between 0 and 2. It steps
        // every third frame and reverses at either bound.
        short lo = p.player_vy < 0 ? 3 : 0, hi = p.player_vy < 0 ? 5 : 2;
        if (frame_counter % 3 == 0) p.flame_frame = static_cast<short>(p.flame_frame + p.flame_step);
        short magnitude = static_cast<short>(p.flame_step < 0 ? -p.flame_step : p.flame_step);
        if (p.flame_frame >= hi) p.flame_step = static_cast<short>(-magnitude);
        else if (p.flame_frame <= lo) p.flame_step = magnitude;
        return;
    }
    // Without thrust, the flame shrinks every other frame to -1, and its step is reset to +1 for
    // the next burn.
    if (frame_counter % 2 == 0 && p.flame_frame >= 0) {
        p.flame_frame -= 1;
        if (p.flame_frame == -1) p.flame_step = 1;
    }
}
