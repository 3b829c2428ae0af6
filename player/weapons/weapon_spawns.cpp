// What one firing of each weapon spawns: how many shots of which kind, in
// which slots, at which angles.
#include "core/sound/sound_effects.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "platform/kit_sys.h"
#include "player/shots/shots.h"
#include "player/weapons/weapons.h"

namespace {

// Main weapons spawn in band 0, which runs below band_1_start. Omega weapons spawn in band 1,
// which runs up to the capacity.
constexpr int band_0 = 0;
constexpr int band_1 = player_shot_band_1_start;
constexpr int band_1_end = PLAYER_SHOT_CAPACITY;

// Group searches: the first slot of the last group each may take.
constexpr int last_triple_start = 96;   // 0-2, 3-5, ..., 96-98
constexpr int last_pair_start = 96;     // 0-1, 2-3, ..., 96-97
constexpr int last_five_start = 90;     // 0-4, 5-9, ..., 90-94
// 100-106, 107-113, ..., 240-246: the fan's groups of seven end where the
// game's own bound does (no group starts beyond 242)
constexpr int last_fan_start = 240;

constexpr int wide_beam_sound = 37;
// The omega button stays locked this many frames after the storm, because fire_player_weapon
// starts an activation only when the lock is 0.
constexpr short missile_storm_lock = 64;
constexpr int missile_storm_count = 64;
// 64 missiles spaced 16 apart span the whole 1024-unit angle range, and so do 16 rolling bombs
// spaced 64 apart.
constexpr short missile_storm_spacing = 16;
constexpr int rolling_bomb_count = 16;
constexpr short rolling_bomb_spacing = 64;
// Volleys fire on activation frames 1, 7, 13, and so on up to 43, which makes eight in all.
constexpr int fan_frames_apart = 6;
constexpr int fan_last_frame = 48;
// The pair spawns 8 px above and 8 px below the muzzle.
constexpr short search_apart = 8;

short facing() { return player.facing_angle; }

// One shot in the first free slot of the band; returns 1 when it found one.
int spawn_single(int first, int end, int kind, int angle, double x, double y, short param_a = 0, double param_b = 0)
{
    // Returns 0 without spawning when the range has no free slot.
    short slot = first_free_shot_slot(first, end);
    if (slot < 0) return 0;
    spawn_player_shot(slot, kind, static_cast<short>(angle), param_a, param_b, x, y);
    return 1;
}

// An omega object that counts toward the robot's limit of live ones.
void spawn_counted_omega(int kind, int angle, double x, double y, double param_b = 0)
{
    // The live count rises only when a slot was found.
    if (spawn_single(band_1, band_1_end, kind, angle, x, y, 0, param_b)) ++player.live_omega_count;
}

int fire_spread(double mx, double my)
{
    short g = first_free_shot_group(band_0, last_triple_start, 3);
    if (g < 0) return 0;
    // The straight shot takes the third slot of the group, and the turned shots take the first
    // two.
    const short turns[3] = {-96, 96, 0};
    for (int i = 0; i < 3; ++i)
        spawn_player_shot(static_cast<short>(g + i), shot_main_spread, static_cast<short>(facing() + turns[i]), 0, 0,
                          mx, my);
    return 1;
}

void fire_fan(double mx, double my)
{
    short active = player.omega_active;
    if (active == 1) {
        // The first activation frame resets the widening.
        player.fan_spread = 0;
        player.fan_spread_step = 4;
    }
    if (active % fan_frames_apart != 1 || active >= fan_last_frame) return;
    // In the first volley u is 16, so the shots sit at -48, 48, -32, 32, -16, 16 and 0 from
    // facing. The next volley has u of 20.
    int u = static_cast<int>(player.fan_spread) + 16;
    short g = first_free_shot_group(band_1, last_fan_start, 7);
    if (g >= 0) {
        const int turns[7] = {-3 * u, 3 * u, -2 * u, 2 * u, -u, u, 0};
        for (int i = 0; i < 7; ++i)
            spawn_player_shot(static_cast<short>(g + i), shot_fan, static_cast<short>(facing() + turns[i]), 0, 0, mx,
                              my);
    }
    // The spread grows even when no group was free, so a skipped volley still widens the one after
    // it.
    player.fan_spread += player.fan_spread_step;
}

int fire_search_pair(double mx, double my)
{
    short g = first_free_shot_group(band_0, last_pair_start, 2);
    if (g < 0) return 0;
    // the upper shot of the pair always looks up
    if (facing() == 0) {
        spawn_player_shot(g, shot_search_a, 0, 0, 0, mx, my - search_apart);
        spawn_player_shot(static_cast<short>(g + 1), shot_search_b, 0, 0, 0, mx, my + search_apart);
    } else {
        spawn_player_shot(g, shot_search_b, facing(), 0, 0, mx, my - search_apart);
        spawn_player_shot(static_cast<short>(g + 1), shot_search_a, facing(), 0, 0, mx, my + search_apart);
    }
    return 1;
}

int fire_twin_pair(double mx, double my)
{
    short g = first_free_shot_group(band_0, last_pair_start, 2);
    if (g < 0) return 0;
    // The two shots turn 32 either side of facing from the same muzzle point.
    spawn_player_shot(g, shot_twin, static_cast<short>(facing() - 32), 0, 0, mx, my);
    spawn_player_shot(static_cast<short>(g + 1), shot_twin, static_cast<short>(facing() + 32), 0, 0, mx, my);
    return 1;
}

int fire_triple_missiles(double mx, double my)
{
    short g = first_free_shot_group(band_0, last_five_start, 5);
    if (g < 0) return 0;
    // Each shot's row goes in param_a, and the centre row 0 takes the fifth slot of the group.
    const short rows[5] = {-2, 2, -1, 1, 0};
    for (int i = 0; i < 5; ++i)
        spawn_player_shot(static_cast<short>(g + i), shot_triple_missile, facing(), rows[i], 0, mx, my);
    return 1;
}

void fire_missile_storm()
{
    player.omega_lock = missile_storm_lock;
    int n = 0;
    // The loop takes free slots of band 1 one by one, not as a group, and stops at 64 missiles or
    // at the band's end. In a crowded band fewer spawn, and the lock is set either way.
    for (int slot = band_1; slot < band_1_end && n < missile_storm_count; ++slot) {
        if (player_shots.state[slot] != 0) continue;
        spawn_player_shot(static_cast<short>(slot), shot_hyper_homing,
                          static_cast<short>(facing() + missile_storm_spacing * n), 0, 0, player.player_x,
                          player.player_y);
        ++n;
    }
}

void fire_hyper_triple_missiles()
{
    // 35 rows from -17 to 17, fast on the odd rows, then 16 slow ones between
    for (short n = -17; n <= 17; ++n)
        if (!spawn_single(band_1, band_1_end, shot_hyper_triple_missile, facing(), player.player_x, player.player_y, n,
                          n % 2 != 0 ? 12.0 : 9.0))
            return;
    // These rows all take param_b 6.0.
    for (short n = -15; n <= 15; n = static_cast<short>(n + 2))
        if (!spawn_single(band_1, band_1_end, shot_hyper_triple_missile, facing(), player.player_x, player.player_y, n,
                          6.0))
            return;
}

void fire_rolling_bombs()
{
    // The bombs spawn at the player's position, not the muzzle, and the first failed spawn stops
    // the rest.
    for (int n = 0; n < rolling_bomb_count; ++n)
        if (!spawn_single(band_1, band_1_end, shot_rolling_bomb, facing() + rolling_bomb_spacing * n, player.player_x,
                          player.player_y))
            return;
}

}  // namespace

int fire_main_weapon(int weapon, double mx, double my)
{
    // Only even weapon numbers fire here, and any other value returns 0. A result of 1 tells
    // fire() to apply recoil and cooldown.
    switch (weapon) {
    case 0: {
        short slot = first_free_shot_slot(band_0, band_1);
        // When no slot is free this returns before any rand draw.
        if (slot < 0) return 0;
        // one rand draw per shot fired
        short angle = static_cast<short>(facing() + sys_rand() % 33 - 16);
        spawn_player_shot(slot, shot_main, angle, 0, 0, mx, my);
        return 1;
    }
    case 2: return fire_spread(mx, my);
    case 4: return spawn_single(band_0, band_1, shot_flame, facing(), mx, my);
    case 6: return spawn_single(band_0, band_1, shot_homing, facing(), mx, my);
    case 8: return spawn_single(band_0, band_1, shot_cluster_gun, facing(), mx, my);
    case 10:
        // The laser spawns only while laser_timer is 0, and its aim is kept in laser_angle.
        if (player.laser_timer != 0 || !spawn_single(band_0, band_1, shot_laser, facing(), mx, my)) return 0;
        player.laser_timer = 0;
        player.laser_angle = facing();
        return 1;
    case 12: return spawn_single(band_0, band_1, shot_wave, facing(), mx, my);
    case 14: return fire_search_pair(mx, my);
    case 16: return fire_twin_pair(mx, my);
    case 18: return spawn_single(band_0, band_1, shot_drill, facing(), mx, my);
    case 20: return fire_triple_missiles(mx, my);
    case 22: return spawn_single(band_0, band_1, shot_rocket, facing(), mx, my);
    default: return 0;
    }
}

void fire_omega_weapon(int weapon, double mx, double my)
{
    // the fan fires on several frames of its activation, the others once
    if (weapon == 3) {
        fire_fan(mx, my);
        return;
    }
    // Every other omega weapon spawns only on the first frame of its activation.
    if (player.omega_active != 1) return;
    switch (weapon) {
    case 1: spawn_single(band_1, band_1_end, shot_napalm, facing(), mx, my); break;
    // The barrier and the clone spawn at (0, 0), not at the muzzle.
    case 5: spawn_counted_omega(shot_barrier, facing(), 0, 0); break;
    case 7: fire_missile_storm(); break;
    case 9: spawn_single(band_1, band_1_end, shot_cluster_bomb, facing(), mx, my); break;
    case 11:
        // The sound is requested even when no slot is free.
        request_sound(wide_beam_sound);
        spawn_counted_omega(shot_wide_beam, facing(), mx, my);
        break;
    case 13: spawn_counted_omega(shot_decoy, facing(), mx, my); break;
    // The EMP bomb spawns at angle 0 from the player's position with param_b 1.0.
    case 15: spawn_counted_omega(shot_emp_bomb, 0, player.player_x, player.player_y, 1.0); break;
    case 17: spawn_counted_omega(shot_clone, facing(), 0, 0); break;
    case 19: spawn_single(band_1, band_1_end, shot_drill_bomb, facing(), mx, my); break;
    case 21: fire_hyper_triple_missiles(); break;
    case 23: fire_rolling_bombs(); break;
    default: break;
    }
}
