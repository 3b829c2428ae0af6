#pragma once

#include <cstdint>

// The player's shots, one array per field, indexed by the shot slot.
// Slots 0-99 are band 0 (main weapons and what they spawn, the beam beads
// and the two fields), 100-255 band 1 (omega weapons and the lightning shot).

constexpr int PLAYER_SHOT_CAPACITY = 256;
constexpr int player_shot_band_1_start = 100;
constexpr int player_shot_circles = 14;

struct PlayerShotTable {
    int state[PLAYER_SHOT_CAPACITY];           // 0 free, 1 new, 2 live, 3 ending, 4 ending after its burst
    int pending_state[PLAYER_SHOT_CAPACITY];   // 3: end at the next update
    int kind[PLAYER_SHOT_CAPACITY];            // ShotKind 0-35
    double x[PLAYER_SHOT_CAPACITY];
    double y[PLAYER_SHOT_CAPACITY];
    short heading[PLAYER_SHOT_CAPACITY];
    short angle[PLAYER_SHOT_CAPACITY];         // turns the picture and the hit circles
    int damage[PLAYER_SHOT_CAPACITY];
    double speed[PLAYER_SHOT_CAPACITY];
    double vx[PLAYER_SHOT_CAPACITY];
    double vy[PLAYER_SHOT_CAPACITY];
    short circle_radius[PLAYER_SHOT_CAPACITY][player_shot_circles];       // ends at 0 or below
    double circle_offset_x[PLAYER_SHOT_CAPACITY][player_shot_circles];    // along angle
    short circle_offset_y[PLAYER_SHOT_CAPACITY][player_shot_circles];     // across it
    int terrain_half_width[PLAYER_SHOT_CAPACITY];
    int terrain_half_height[PLAYER_SHOT_CAPACITY];
    double circle_multiplier[PLAYER_SHOT_CAPACITY][player_shot_circles];  // below 1.0 breaks no tiles
    double view_margin[PLAYER_SHOT_CAPACITY];  // also the enemies' margin_extra (64 when negative)
    double rough_radius[PLAYER_SHOT_CAPACITY];
    int counter[PLAYER_SHOT_CAPACITY];
    int frame[PLAYER_SHOT_CAPACITY];
    short blend_mode[PLAYER_SHOT_CAPACITY];
    short blend_value[PLAYER_SHOT_CAPACITY];
    double scale[PLAYER_SHOT_CAPACITY];
    double muzzle_scale[PLAYER_SHOT_CAPACITY];
    short param_a[PLAYER_SHOT_CAPACITY];
    short param_c[PLAYER_SHOT_CAPACITY];
    double param_b[PLAYER_SHOT_CAPACITY];
    double work_a[PLAYER_SHOT_CAPACITY];
    double work_b[PLAYER_SHOT_CAPACITY];
    double work_c[PLAYER_SHOT_CAPACITY];
    double work_d[PLAYER_SHOT_CAPACITY];
    short ends_on_hit[PLAYER_SHOT_CAPACITY];   // 1, 0 or -1
    uint8_t can_hit[PLAYER_SHOT_CAPACITY];
    double spawn_x[PLAYER_SHOT_CAPACITY];
    double spawn_y[PLAYER_SHOT_CAPACITY];
    short spawn_angle[PLAYER_SHOT_CAPACITY];
    short age[PLAYER_SHOT_CAPACITY];
    uint8_t vanish_started[PLAYER_SHOT_CAPACITY];
    short beam_width[PLAYER_SHOT_CAPACITY];
    uint8_t beam[PLAYER_SHOT_CAPACITY];
    double beam_length[PLAYER_SHOT_CAPACITY][2];  // [0] shown, [1] shortest contact since last look
    double end_x[PLAYER_SHOT_CAPACITY][2];        // [0] shown end, [1] working end
    double end_y[PLAYER_SHOT_CAPACITY][2];
    short seek_mode[PLAYER_SHOT_CAPACITY];
    double seek_x[PLAYER_SHOT_CAPACITY];
    double seek_y[PLAYER_SHOT_CAPACITY];
    short kill_through[PLAYER_SHOT_CAPACITY];
    short block_hp[PLAYER_SHOT_CAPACITY];
    short glow[PLAYER_SHOT_CAPACITY];
    short block_radius[PLAYER_SHOT_CAPACITY];
    short block_offset_x[PLAYER_SHOT_CAPACITY][2];
    uint8_t mirror[PLAYER_SHOT_CAPACITY];
    short burn[PLAYER_SHOT_CAPACITY];
    uint8_t group[PLAYER_SHOT_CAPACITY];       // enemies whose shot_group_guard equals it take no damage
};

extern PlayerShotTable player_shots;
extern short player_shot_high_water[2];     // one past the highest slot in use, per band
extern uint8_t emp_active;                  // 1 while the EMP bomb wipes harmful bullets

// Gives every field of one slot its reset value.
void clear_player_shot(short slot);

// The flying shots (state 2) of slots first..end-1 whose position lies
// closer than reach + their rough radius to (x, y) on both axes, in slot
// order, written to slots; returns how many. It is a superset of the shots
// that pass the hit tests' quick reject (which truncates the summed radii),
// so callers still run their own test on each; it only spares them the far ones.
int find_shots_near(double x, double y, double reach, int first, int end, short* slots);

// A target point offered to a seeking shot by an enemy, part or projectile
// that the shot did not hit; the shot's seek mode decides whether it keeps it.
void record_shot_hit_point(short slot, double x, double y);
