// Robot 9's weapons: the drill and the drill bomb bore through breakable
// tiles, stop the enemies' bullets with their blocks, and end where the
// terrain holds them. The bomb fires pairs of shots up and down as it goes.
#include "core/effects/effect.h"
#include "core/world/player_state.h"
#include "platform/kit_sys.h"
#include "player/shots/shot_members.h"
#include "player/shots/shots.h"

namespace {

const ShotStart drill_start = {9.0, {{18, 0, 0}}, 450, 100, 64, 32, 1, 24};
const ShotStart bomb_start = {0, {{36, 0, 0}}, 1200, 100, 64, 40, 1, 39};

struct DrillShape {
    short block_hp;
    short block_radius;
    short block_front, block_back;   // block offsets, mirrored by the flight direction
    int terrain_half_size;
    int end_effect;
};
constexpr DrillShape drill_shape = {90, 8, 15, -7, 16, 2};
constexpr DrillShape bomb_shape = {9999, 14, 24, -12, 32, 1};

constexpr double not_moved_yet = -9999.0;
constexpr int glow_full = 255;
constexpr int glow_rise = 64;
constexpr int glow_fall = 16;
constexpr int bomb_glow_fall = 8;   // the bomb's glow fades faster
constexpr double drill_slow_speed = 3.0;
constexpr double drill_fast_speed = 9.0;
constexpr int drill_slow_frames = 160;
constexpr double drill_acceleration = 0.6;
constexpr double bomb_speed = 4.8;
constexpr double bomb_acceleration = 0.3;
constexpr int bomb_shot_interval = 3;
constexpr double bomb_shot_behind = 14;
constexpr double bomb_shot_apart = 10;
constexpr int last_pair_start = 252;

void start_drill(short slot, const ShotStart& start, const DrillShape& shape)
{
    PlayerShotTable& s = player_shots;
    start_shot(slot, start);
    // the drill's vx (9 cos) and the bomb's heading agree on the side
    int direction = cos_table[reduce_angle(s.heading[slot])] > 0 ? 1 : -1;
    s.kill_through[slot] = 2;
    s.block_hp[slot] = shape.block_hp;
    s.age[slot] = 100;
    s.vx[slot] = s.speed[slot] * cos_table[reduce_angle(s.heading[slot])];
    s.vy[slot] = 0;
    s.angle[slot] = s.heading[slot];
    s.terrain_half_width[slot] = s.terrain_half_height[slot] = shape.terrain_half_size;
    s.param_b[slot] = not_moved_yet;
    s.param_a[slot] = 0;
    s.block_radius[slot] = shape.block_radius;
    s.block_offset_x[slot][0] = static_cast<short>(shape.block_front * direction);
    s.block_offset_x[slot][1] = static_cast<short>(shape.block_back * direction);
}

// The glow of a bullet striking the block (param_a set by the bullet).
void step_glow(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.param_a[slot] == 1) {
        s.glow[slot] = static_cast<short>(step_toward_int(s.glow[slot], glow_full, glow_rise));
        if (s.glow[slot] == glow_full) s.param_a[slot] = 0;
    } else {
        s.glow[slot] = static_cast<short>(step_toward_int(s.glow[slot], 0, glow_fall));
    }
}

// Returns 1 when the terrain held the drill where it was last frame.
int step_drill(short slot, bool bomb)
{
    PlayerShotTable& s = player_shots;
    if (s.x[slot] == s.param_b[slot]) {
        s.state[slot] = 3;
        return 1;
    }
    step_glow(slot);
    if (bomb) {
        s.glow[slot] = static_cast<short>(step_toward_int(s.glow[slot], 0, bomb_glow_fall));
        s.speed[slot] = step_toward(s.speed[slot], bomb_speed, bomb_acceleration);
    } else {
        double goal = s.counter[slot] <= drill_slow_frames ? drill_slow_speed : drill_fast_speed;
        s.speed[slot] = step_toward(s.speed[slot], goal, drill_acceleration);
    }
    s.vx[slot] = cos_table[reduce_angle(s.angle[slot])] * s.speed[slot];
    if (s.counter[slot] % 4 == 0) {
        ++s.frame[slot];
        if (s.frame[slot] >= 8) s.frame[slot] = 4;
    }
    s.param_b[slot] = s.x[slot];
    player.drill_active = 1;
    s.x[slot] += s.vx[slot];
    return 0;
}

void fire_bomb_shots(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.counter[slot] % bomb_shot_interval != 0) return;
    short pair = first_free_shot_group(player_shot_band_1_start, last_pair_start, 2);
    if (pair < 0) return;
    int d = s.vx[slot] > 0 ? 1 : -1;
    double x = s.x[slot] - bomb_shot_behind * d;
    spawn_player_shot(pair, shot_drill_bomb_shot, 768, 0, 0, x, s.y[slot] - bomb_shot_apart);
    spawn_player_shot(static_cast<short>(pair + 1), shot_drill_bomb_shot, 256, 0, 0, x, s.y[slot] + bomb_shot_apart);
}

void end_drill(short slot, const DrillShape& shape)
{
    PlayerShotTable& s = player_shots;
    if (!s.vanish_started[slot]) {
        s.vanish_started[slot] = 1;
        s.counter[slot] = 1;
        // order matters: replays draw the spark's turn before the drill's
        short turn = static_cast<short>(sys_rand() % 1024);
        spawn_effect(shape.end_effect, turn, s.x[slot], s.y[slot], 0, 0, 2, 1.0);
        s.angle[slot] = static_cast<short>(sys_rand() % 1024);
    }
    if (s.frame[slot] >= 4 && s.frame[slot] <= 7) s.frame[slot] = 8;
    if (s.counter[slot] % 4 == 0) ++s.frame[slot];
    // the sparks 8-11, then the last two pictures of the row's start
    if (s.frame[slot] > 11) s.frame[slot] = 0;
    if (s.frame[slot] == 2) free_shot(slot);
}

}  // namespace

void update_shot_k22_drill(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1: start_drill(slot, drill_start, drill_shape); break;
    case 2: step_drill(slot, false); break;
    case 3: end_drill(slot, drill_shape); break;
    default: break;
    }
}

void update_shot_k23_drill_bomb(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1: start_drill(slot, bomb_start, bomb_shape); break;
    case 2:
        if (!step_drill(slot, true)) fire_bomb_shots(slot);
        player.drill_active = 1;
        break;
    case 3: end_drill(slot, bomb_shape); break;
    default: break;
    }
}
