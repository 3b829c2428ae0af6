// The walk of a shot band: each shot's kind, then what every shot shares.
#include <cmath>

#include "core/drawing/world_drawing.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "player/shots/shot_members.h"
#include "player/shots/shots.h"

namespace {

constexpr int counter_wrap = 268435455;
constexpr int young_age = 4;          // younger shots leaving the view still show their sparks
constexpr double terrain_step = 4.0;
constexpr int hard_tile = 100000;     // durability of tiles no shot can break
constexpr int tile_reach = 8;         // half a tile: how near a circle must come to a tile's centre
constexpr int wide_beam_columns = 14; // either side of the wide beam
constexpr int wide_beam_rows = 4;

void run_shot_member(short slot)
{
    switch (player_shots.kind[slot]) {
    case 0: update_shot_k00_main_shot(slot); break;
    case 1: update_shot_k01_napalm(slot); break;
    case 2: update_shot_k02_napalm_blast(slot); break;
    case 3: update_shot_k03_cluster_bomb(slot); break;
    case 4: update_shot_k04_main_shot(slot); break;
    case 5: update_shot_k05_laser(slot); break;
    case 6: update_shot_k06_wide_beam(slot); break;
    case 7: update_shot_k07_homing(slot); break;
    case 8:
    case 9: update_shot_k08_search(slot); break;
    case 10: update_shot_k10_cluster_gun(slot); break;
    case 11: update_shot_k11_hyper_homing(slot); break;
    case 12: update_shot_k12_barrier(slot); break;
    case 13: update_shot_k13_fire(slot); break;
    case 14: update_shot_k14_fan_shot(slot); break;
    case 15: update_shot_k15_cluster_blast(slot); break;
    case 16: update_shot_k16_cluster_pellet(slot); break;
    case 17: update_shot_k17_main_shot(slot); break;
    case 18: update_shot_k18_decoy(slot); break;
    case 19: update_shot_k19_emp_bomb(slot); break;
    case 20: update_shot_k20_main_shot(slot); break;
    case 21: update_shot_k21_clone(slot); break;
    case 22: update_shot_k22_drill(slot); break;
    case 23: update_shot_k23_drill_bomb(slot); break;
    case 24: update_shot_k24_triple_missile(slot); break;
    case 25: update_shot_k25_hyper_triple_missile(slot); break;
    case 26: update_shot_k26_rolling(slot); break;
    case 27: update_shot_k27_rolling_bomb(slot); break;
    case 28: update_shot_k28_main_shot(slot); break;
    case 29: update_shot_k29_lightning(slot); break;
    case 31: update_shot_k31_rocket(slot); break;
    case 32: update_shot_k32_laser_effect(slot); break;
    case 33: update_shot_k33_wide_beam_effect(slot); break;
    case 34: update_shot_k34_energy_field(slot); break;
    case 35: update_shot_k35_arrival_field(slot); break;
    default: break;
    }
}

// Puts the shot back where it was and moves it to where its kind put it,
// through the tiles and solid enemies it meets (damaging them); a stop ends
// it at its next update.
void move_shot_through_terrain(short slot, double old_x, double old_y)
{
    PlayerShotTable& s = player_shots;
    double target_x = s.x[slot], target_y = s.y[slot];
    s.x[slot] = old_x;
    s.y[slot] = old_y;
    bool twin = s.kind[slot] == shot_twin;
    short mode = twin ? circle_mode_slide : s.kill_through[slot] == 2 ? circle_mode_break : circle_mode_stop;
    short half_height = static_cast<short>(s.terrain_half_height[slot]);
    int wall = move_circle(&s.x[slot], &s.y[slot], static_cast<short>(s.terrain_half_width[slot]), half_height,
                           half_height, twin ? &s.heading[slot] : nullptr, 1, mode, s.damage[slot], 1, target_x,
                           target_y, terrain_step);
    if (wall == wall_stopped) s.pending_state[slot] = 3;
    // kept as the game has it: the twin shot's next update puts its angle
    // back to 0 and pushes on along its old velocity, so it stays at the wall
    else if (twin && wall >= 0) s.angle[slot] = s.heading[slot];
}

// Damages the breakable tiles under a shot that passes through enemies.
void break_tiles_under_shot(short slot)
{
    PlayerShotTable& s = player_shots;
    double x = s.x[slot], y = s.y[slot];
    int c = tile_index_of(x);
    int r = tile_index_of(y);
    int first_radius = s.circle_radius[slot][0];
    int cols = first_radius / 16 + 1;
    int rows = cols;
    if (s.kind[slot] == shot_wide_beam) {
        cols = wide_beam_columns;
        rows = wide_beam_rows;
    }
    double centre_x[player_shot_circles], centre_y[player_shot_circles];
    int circles = 0;
    for (int k = 0; k < player_shot_circles; ++k) {
        if (s.circle_radius[slot][k] <= 0 || s.circle_multiplier[slot][k] < 1.0) continue;
        centre_x[circles] = rotated_offset_x(x, s.circle_offset_x[slot][k], s.circle_offset_y[slot][k], s.angle[slot]);
        centre_y[circles] = rotated_offset_y(y, s.circle_offset_x[slot][k], s.circle_offset_y[slot][k], s.angle[slot]);
        ++circles;
    }
    if (circles == 0) return;
    double reach = first_radius + tile_reach;
    for (int col = c - cols; col <= c + cols; ++col) {
        for (int row = r - rows; row <= r + rows; ++row) {
            double tx = col * 16.0 + 8, ty = row * 16.0 + 8;
            bool selected = false;
            for (int k = 0; k < circles && !selected; ++k) {
                double dx = centre_x[k] - tx, dy = centre_y[k] - ty;
                selected = std::sqrt(dx * dx + dy * dy) < reach;
            }
            if (!selected || !is_tile_inside_map(col, row)) continue;
            if (tile_durability[row][col] < hard_tile)
                damage_tile(static_cast<short>(col), static_cast<short>(row), s.damage[slot]);
        }
    }
}

}  // namespace

void update_player_shots(short band)
{
    if (band != 0 && band != 1) return;
    PlayerShotTable& s = player_shots;
    int first = band == 0 ? 0 : player_shot_band_1_start;
    int band_end = band == 0 ? player_shot_band_1_start : PLAYER_SHOT_CAPACITY;
    short high_water_at_start = player_shot_high_water[band];
    int new_high_water = first;
    // the bound is read again on every step: a shot spawned above this one
    // is run in the same walk
    for (int i = first; i < player_shot_high_water[band] && i < band_end; ++i) {
        short slot = static_cast<short>(i);
        if (s.state[slot] == 0) continue;
        if (s.kind[slot] >= 0) new_high_water = i + 1;
        if (s.state[slot] == 2 && s.pending_state[slot] == 3) s.state[slot] = 3;
        double old_x = s.x[slot], old_y = s.y[slot];
        run_shot_member(slot);
        s.counter[slot] = (s.counter[slot] + 1) % counter_wrap;
        if (s.beam_width[slot] > 0) {
            draw_player_shot(slot);
            continue;
        }
        if (s.ends_on_hit[slot] != 0 && is_outside_view(s.x[slot], s.y[slot], s.view_margin[slot], 1.0)) {
            s.state[slot] = 3;
            if (s.age[slot] >= young_age) {
                free_shot(slot);
                continue;
            }
        }
        if (s.state[slot] == 2) {
            if (s.ends_on_hit[slot] == 1) {
                move_shot_through_terrain(slot, old_x, old_y);
            } else if (s.ends_on_hit[slot] == 0) {
                int kind = s.kind[slot];
                if (kind != shot_emp_bomb && kind != shot_arrival_field && s.can_hit[slot] == 1 && s.damage[slot] > 0)
                    break_tiles_under_shot(slot);
            }
        }
        draw_player_shot(slot);
        if (s.muzzle_scale[slot] > 0 && s.counter[slot] > 2)
            s.scale[slot] = step_toward(s.scale[slot], s.muzzle_scale[slot], s.muzzle_scale[slot]);
        ++s.age[slot];
    }
    if (player_shot_high_water[band] == high_water_at_start) player_shot_high_water[band] = static_cast<short>(new_high_water);
}
