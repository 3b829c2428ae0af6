#pragma once

#include <cstdint>

// The player's shots, one array per field, indexed by the shot slot.
// Slots 0-99 are band 0 (main weapons and what they spawn, the beam beads
// and the two fields), 100-255 band 1 (omega weapons and the lightning shot).
//
// The enemy-side code also knows several fields by a second name:
// hit_radius, hit_along, hit_side, hit_damage_factor = circle_radius,
// circle_offset_x, circle_offset_y, circle_multiplier; consumed_on_hit =
// ends_on_hit; deals_damage = can_hit; pierces_kills and block_class =
// kill_through (2 = a drill that stops bullets); hp = block_hp; work_word =
// param_a of a drill (set to 1 when a bullet strikes its block); no_rough_test
// = group; beam_end_x, beam_end_y = end_x[1], end_y[1] (the working end).
// energy_field_shots[2] are player.energy_field_slot and
// player.arrival_field_slot; drill_seen is player.drill_active_last.

constexpr int PLAYER_SHOT_CAPACITY = 256;
constexpr int player_shot_band_1_start = 100;
constexpr int player_shot_circles = 14;
constexpr int player_shot_band_count = 2;

// The shot kinds. Each selects its member in update_player_shots and its row
// of shot_pictures; kind 30 is never spawned, and a kind outside 0-35 runs
// nothing but is still counted, aged, culled and drawn (without a picture).
enum ShotKind : int {
    shot_main = 0,               // robot 0
    shot_napalm = 1,
    shot_napalm_blast = 2,
    shot_cluster_bomb = 3,
    shot_main_spread = 4,        // robot 1
    shot_laser = 5,
    shot_wide_beam = 6,
    shot_homing = 7,
    shot_search_a = 8,
    shot_search_b = 9,
    shot_cluster_gun = 10,
    shot_hyper_homing = 11,
    shot_barrier = 12,
    shot_flame = 13,
    shot_fan = 14,
    shot_cluster_blast = 15,     // a fragment until it bursts, then the blast
    shot_cluster_pellet = 16,
    shot_wave = 17,              // robot 6's main shot
    shot_decoy = 18,
    shot_emp_bomb = 19,
    shot_twin = 20,              // robot 8's main shot, also fired by the clone
    shot_clone = 21,
    shot_drill = 22,
    shot_drill_bomb = 23,
    shot_triple_missile = 24,
    shot_hyper_triple_missile = 25,
    shot_rolling = 26,
    shot_rolling_bomb = 27,
    shot_drill_bomb_shot = 28,
    shot_lightning = 29,         // started by an enemy bullet, hurts enemies
    shot_rocket = 31,
    shot_laser_bead = 32,
    shot_wide_beam_bead = 33,
    shot_energy_field = 34,
    shot_arrival_field = 35,
};
constexpr int shot_kind_count = 36;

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
