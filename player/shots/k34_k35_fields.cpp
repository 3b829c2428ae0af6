// The two fields around the robot: the energy field of the item keeps its
// boost energy full and shields it; the arrival field shields a robot that
// has just arrived. Both hurt what they touch on every frame.
#include "core/world/player_state.h"
#include "player/shots/shot_members.h"

namespace {

constexpr short field_radius = 80;
constexpr int energy_field_damage = 32;
constexpr int arrival_field_damage = 10;
constexpr int fading_frames = 32;
constexpr int brightening = 16;
constexpr double below_robot = 8;

// Unlike the start_shot handlers, this sets every hit and drawing value itself and moves the slot
// straight to state 2.
void start_field(short slot, int damage)
{
    PlayerShotTable& s = player_shots;
    s.circle_radius[slot][0] = field_radius;
    s.circle_offset_x[slot][0] = 0;
    s.circle_offset_y[slot][0] = 0;
    s.damage[slot] = damage;
    s.view_margin[slot] = -1;
    s.rough_radius[slot] = 96;
    s.ends_on_hit[slot] = 0;
    s.can_hit[slot] = 1;
    s.blend_mode[slot] = blend_additive;
    s.blend_value[slot] = 0;
    s.speed[slot] = 0;
    s.vx[slot] = s.vy[slot] = 0;
    s.counter[slot] = 0;
    s.scale[slot] = 100;
    s.frame[slot] = 0;
    s.age[slot] = 100;
    s.param_a[slot] = 0;
    s.state[slot] = 2;
}

// The timer and owner slot are the player's own fields, passed by reference so that one routine
// can run either field.
void run_field(short slot, int& timer, short& field_slot)
{
    PlayerShotTable& s = player_shots;
    // can_hit is set again on each update, so the field can hurt on every frame.
    s.can_hit[slot] = 1;
    // The picture cycles through 0 to 3, stepping on every second count.
    if (s.counter[slot] % 2 == 0) s.frame[slot] = (s.frame[slot] + 1) % 4;
    --timer;
    // When the timer runs out, the owner's slot is set to -1 and the shot is freed.
    if (timer < 1) {
        timer = 0;
        field_slot = -1;
        free_shot(slot);
    }
    // During the last 32 timer values the brightness is timer times 8, for example 31 gives 248.
    // Before that it rises 16 per update, so from 0 it reaches 255 in sixteen updates.
    if (timer < fading_frames) s.blend_value[slot] = static_cast<short>(timer * 8);
    else s.blend_value[slot] = static_cast<short>(step_toward_int(s.blend_value[slot], 255, brightening));
    s.x[slot] = player.player_x;
    // The field sits 8 below the robot's position.
    s.y[slot] = player.player_y + below_robot;
}

}  // namespace

void update_shot_k34_energy_field(short slot)
{
    if (player_shots.state[slot] == 1) {
        start_field(slot, energy_field_damage);
        // The slot is recorded so the player state can find this field.
        player.energy_field_slot = slot;
        return;
    }
    if (player_shots.state[slot] != 2) return;
    run_field(slot, player.energy_field_timer, player.energy_field_slot);
    int r = run.current_robot;
    // The robot index is checked against robot_count before the refill, which keeps its energy at
    // the maximum for as long as the field runs.
    if (r >= 0 && r < robot_count) player.robot_energy[r] = robot_max_energy[r];
    player.energy_full_flash = 0;
}

void update_shot_k35_arrival_field(short slot)
{
    if (player_shots.state[slot] == 1) {
        start_field(slot, arrival_field_damage);
        player.arrival_field_slot = slot;
        return;
    }
    // The arrival field only shields and hurts; unlike the energy field, it refills nothing.
    if (player_shots.state[slot] == 2) run_field(slot, player.arrival_field_timer, player.arrival_field_slot);
}
