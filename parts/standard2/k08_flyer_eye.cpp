// Part kind 8 of the second set: the ramming flyer's eye. It fires
// nothing; on its beat it tells its owner to charge the robot.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr double rough_radius = 12;
constexpr int beat_base = 24;
constexpr short first_delay_step = 3;
constexpr double view_margin = 32;
constexpr short charge_signal = 100;   // the owner's phase from which it charges
constexpr double turn_step = 16.0;

bool is_eye_gated(const EnemyPart& eye)
{
    return player.destroyed_timer != 0 || eye.owner->appear_phase != 0 ||
           is_outside_view(eye.x, eye.y, view_margin, 1.0);
}

}  // namespace

void update_part_k08_std2(EnemyPart& eye)
{
    if (eye.state == 3) {
        eye.state = 0;
        return;
    }
    if (!eye.owner) return;
    Enemy& owner = *eye.owner;
    if (eye.state == 1) {
        eye.state = 2;
        eye.rough_radius = rough_radius;
        eye.interval = scaled_interval(beat_base, 0);
        eye.counter = 0;
        eye.countdown = scaled_first_delay(owner, eye.interval, 0, first_delay_step);
    }
    place_part_on_owner(eye);
    if (run_fire_clock(eye, is_eye_gated(eye))) {
        eye.interval = scaled_interval(beat_base, 0);
        owner.phase = charge_signal;
        request_sound(se_flyer_charge);
    }
    // the next beat runs from the end of the charge
    if (owner.phase >= charge_signal) eye.countdown = 0;
    double toward = angle_to_point(eye.x, eye.y, player_target_x(), player_target_y());
    eye.base_angle = turn_toward_angle(toward, eye.base_angle, turn_step);
    eye.angle = eye.base_angle;
}
