// The robot's trigger for one frame: cooldowns, the 12-frame auto-fire of a
// tap, the start and run of an omega activation, and firing from the muzzle.
#include "core/geometry/angles.h"
#include "core/settings/input.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/weapons/weapons.h"

namespace {

constexpr int laser_weapon = 10;
constexpr int fan_weapon = 3;
constexpr short fan_activation_frames = 54;   // nine times its cooldown
constexpr short laser_fade_step = 3;
constexpr short laser_cut_above = 30;
constexpr short laser_cut_to = -30;
constexpr double recoil_return = 0.5;
constexpr short tap_fire_frames = 12;         // a tap keeps the main weapon firing this long
constexpr short omega_face = 14;
constexpr short omega_face_hold = 64;
constexpr short usage_count_cap = 100;

// Recoil of each main weapon (weapon / 2).
constexpr double recoils[12] = {4, 4, 4, 4, 4, 6, 2, 6, 2, 8, 4, 4};

// The muzzle is the barrel length rotated about the arm pivot by the facing angle. Entry 0 is the
// main weapon and entry 1 is the omega weapon.
void fire(int entry)
{
    int w = player.weapon_type[entry];
    player.barrel_length = weapon_barrel_length(w);
    double mx = rotated_offset_x(player.arm_pivot_x, player.barrel_length, 0, player.facing_angle);
    double my = rotated_offset_y(player.arm_pivot_y, player.barrel_length, 0, player.facing_angle);
    if (entry == 0) {
        if (fire_main_weapon(w, mx, my)) {
            // The table is indexed by weapon / 2, so weapon 10 gets recoils[5], which is 6. A
            // weapon outside 0-23 gets no recoil.
            player.recoil = w >= 0 && w < 24 ? recoils[w / 2] : 0;
            player.fire_cooldown[0] = weapon_cooldown(w);
        }
        return;
    }
    fire_omega_weapon(w, mx, my);
    // The activation ends on the frame its counter equals the weapon's cooldown, or 54 for the
    // fan. The counter starts at 1 and rises once a frame before each fire(1).
    short last = w == fan_weapon ? fan_activation_frames : weapon_cooldown(w);
    if (player.omega_active == last) player.omega_active = 0;
}

void try_main_weapon()
{
    // Any press refills the hold timer. The main weapon fires only while that timer is above 0 and
    // its cooldown is 0.
    if (query_action(ACTION_SHOT) > 0) player.shot_hold_timer = tap_fire_frames;
    if (player.shot_hold_timer <= 0 || player.fire_cooldown[0] > 0) return;
    fire(0);
}

bool changing_robot() { return player.switching != 0 || player.change_hold_counter != 0; }

bool has_omega_charge()
{
    int r = run.current_robot;
    return r >= 0 && r < robot_count && run.omega_charges[r][0] > 0;
}

void start_omega_activation()
{
    // The index is not checked here. The only caller runs has_omega_charge first.
    --run.omega_charges[run.current_robot][0];
    pilot_expression = omega_face;
    pilot_blink_timer = 0;
    pilot_expression_hold = omega_face_hold;
    // omega_active is set to 1 before fire(1), so fire_omega_weapon sees the first frame of the
    // activation.
    player.fire_cooldown[1] = 0;
    player.omega_active = 1;
    if (run.omega_use_count < usage_count_cap) ++run.omega_use_count;
    fire(1);
}

}  // namespace

void fire_player_weapon()
{
    // During an activation, entry 1's cooldown counts down instead of entry 0's.
    int selected = player.omega_active > 0 ? 1 : 0;
    // the laser's cooldown waits until its timer has run back to 0
    if (!(player.weapon_type[selected] == laser_weapon && player.laser_timer != 0) && player.fire_cooldown[selected] > 0)
        --player.fire_cooldown[selected];
    if (player.omega_lock > 0) --player.omega_lock;
    // The timer fades toward 0 by 3 a frame from either side, for example 5, 2, 0 or -4, -1, 0.
    if (player.laser_timer > 0)
        player.laser_timer = static_cast<short>(player.laser_timer > laser_fade_step ? player.laser_timer - laser_fade_step : 0);
    else if (player.laser_timer < 0)
        player.laser_timer = static_cast<short>(player.laser_timer < -laser_fade_step ? player.laser_timer + laser_fade_step : 0);
    if (player.recoil > 0) player.recoil -= recoil_return;
    if (player.shot_hold_timer > 0) --player.shot_hold_timer;

    // The timers above have already run. This cancels tap-fire, and a laser timer above 30 is set
    // to -30.
    if (player.destroyed_timer != 0 || input_block > 0) {
        if (player.laser_timer > laser_cut_above) player.laser_timer = laser_cut_to;
        player.shot_hold_timer = 0;
        return;
    }
    // A running activation takes the whole frame, and the main weapon does not fire.
    if (player.omega_active != 0) {
        ++player.omega_active;
        fire(1);
        return;
    }
    // The omega button counts only when query_action returns exactly 1 and the lock has run out.
    if (player.omega_lock == 0 && query_action(ACTION_OMEGA_WEAPON) == 1) {
        // pressed during a change: nothing at all fires this frame
        if (changing_robot()) return;
        // The activation needs no counted omega objects live, or fewer than omega_limit, plus a
        // charge. Otherwise the press falls through to the main weapon.
        if ((player.live_omega_count == 0 || player.live_omega_count < player.omega_limit) && has_omega_charge()) {
            start_omega_activation();
            return;
        }
        try_main_weapon();
        return;
    }
    if (changing_robot()) return;
    try_main_weapon();
}
