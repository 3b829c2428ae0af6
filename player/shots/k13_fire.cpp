// Robot 2's main weapon: short-lived flames that spread a little, slow down,
// fade in strength and set what they touch burning.
#include "core/sound/sound_effects.h"
#include "platform/kit_sys.h"
#include "player/shots/shot_members.h"

namespace {

// The speed, damage and fade this handler uses are its own constants below, set after start_shot
// returns.
const ShotStart flame_start = {4.7, {{10, 0, 0}}, 28, 100, 128, 12, 1, -1};
constexpr int flame_sound = 21;
constexpr short flame_sound_cooldown = 16;   // the flame's sound waits twice the usual time
constexpr double base_speed = 4.7;
constexpr double damage_start = 28.0;
// Each fading step takes 28/30 of a point from the damage, so thirty steps would take the full 28
// to zero.
constexpr double damage_fade = 28.0 / 30;
constexpr double slowing = 0.05;
constexpr short burn_time = 360;
constexpr int picture_ticks = 4;
constexpr int last_frame = 12;
constexpr int slowing_from = 3;
constexpr int fading_from = 9;
constexpr int widest_frame = 7;
constexpr int slow_from = 8;

void request_flame_sound()
{
    // While the cooldown is running, the request is skipped entirely.
    if (se_cooldown[flame_sound] != 0) return;
    request_sound(flame_sound);
    // The cooldown is set only if request_sound left a pending request for this sound, so a
    // refused request does not block the next flame.
    if (se_request[flame_sound]) se_cooldown[flame_sound] = flame_sound_cooldown;
}

}  // namespace

void update_shot_k13_fire(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1: {
        start_shot(slot, flame_start);
        s.age[slot] = 100;
        s.frame[slot] = 0;
        // work_d holds the base speed, work_a a slowing factor that falls from 1 to 0, work_b the
        // damage as a fraction and work_c its fade per step.
        s.work_d[slot] = base_speed;
        s.work_a[slot] = 1.0;
        s.work_b[slot] = damage_start;
        s.work_c[slot] = damage_fade;
        // Velocity starts at zero, so the first flight update moves nothing; speed and direction
        // are set at the end of that update.
        s.vx[slot] = s.vy[slot] = 0;
        s.speed[slot] = 0;
        // order matters: replays draw the spread before the picture turn
        s.heading[slot] = static_cast<short>(reduce_angle(s.heading[slot] + sys_rand() % 17 - 8));
        // The picture turn is a random angle from 0 to 1023, unlike the heading spread of -8 to
        // +8.
        s.angle[slot] = static_cast<short>(sys_rand() % 1024);
        request_flame_sound();
        s.blend_mode[slot] = blend_additive;
        s.blend_value[slot] = 255;
        s.burn[slot] = burn_time;
        break;
    }
    case 2: {
        // The picture advances only when the counter is a multiple of four.
        if (s.counter[slot] % picture_ticks == 0) ++s.frame[slot];
        int f = s.frame[slot];
        // At frame 12 the flame is freed, and the break skips movement for that update.
        if (f >= last_frame) {
            free_shot(slot);
            break;
        }
        // From frame 3 the factor falls by 0.05 per update and reaches zero after twenty steps,
        // but the speed uses it only from frame 8.
        if (f >= slowing_from) s.work_a[slot] = step_toward(s.work_a[slot], 0, slowing);
        if (f >= fading_from) {
            s.work_b[slot] = step_toward(s.work_b[slot], 0, s.work_c[slot]);
            s.damage[slot] = static_cast<int>(s.work_b[slot]);
        }
        // the reach grows and shrinks with the picture
        int half = f <= widest_frame ? f + 2 : 16 - f;
        // Frame 0 gives 2, frame 7 gives the widest value of 9, frame 8 gives 8 and frame 11 gives
        // 5.
        s.terrain_half_width[slot] = s.terrain_half_height[slot] = half;
        // The flame moves by last update's velocity, so the speed and heading set below take
        // effect on the next update.
        move_by_velocity(slot);
        // Before frame 8 the flame keeps the full 4.7; after that, the speed is 4.7 times the
        // shrinking factor.
        s.speed[slot] = f >= slow_from ? s.work_a[slot] * s.work_d[slot] : s.work_d[slot];
        set_velocity_along(slot, s.heading[slot]);
        break;
    }
    case 3:
        if (!s.vanish_started[slot]) {
            s.vanish_started[slot] = 1;
            // Resetting the counter to 1 on the first vanish update makes the frame step on every
            // second count from here until frame 12 frees the slot.
            s.counter[slot] = 1;
        }
        if (s.counter[slot] % 2 == 0) ++s.frame[slot];
        if (s.frame[slot] >= last_frame) free_shot(slot);
        break;
    default: break;
    }
}
