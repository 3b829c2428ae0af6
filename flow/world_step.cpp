// One step of the in-stage world: every family updated and drawn once, so
// the call order is also the painter's order on the play field.
#include "bullets/projectile_updates.h"
#include "core/assets/asset_tables.h"
#include "core/world/aux_object.h"
#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "flow/stage_steps.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_state.h"
#include "core/drawing/world_drawing.h"
#include "enemies/driver/enemy_update.h"
#include "frontend/strip/status_strip.h"
#include "player/player_damage.h"
#include "core/world/player_state.h"
#include "player/robots.h"
#include "player/player_update.h"

namespace {

// The screen flash moves toward zero by this much each frame from either sign: 20 goes to 12, 4,
// then 0.
constexpr int flash_step = 8;

void clear_boss_gauges()
{
    // Only the first boss_gauge_count slots are zeroed, never more than boss_gauge_slots.
    int count = boss_gauge_count < boss_gauge_slots ? boss_gauge_count : boss_gauge_slots;
    for (int g = 0; g < count; ++g) {
        boss_gauge_value[g] = 0;
        boss_gauge_max[g] = 0;
    }
}

void roll_kind_counts()
{
    for (KindCount& k : live_kind_counts) {
        // The count of the frame just ended becomes both live_last and live_left, and live_now
        // starts again from 0.
        k.live_last = k.live_left = k.live_now;
        k.live_now = 0;
    }
}

void step_screen_flash()
{
    // Each step is clamped at 0, so the flash never crosses sign: -10 goes to -2, then 0.
    if (screen_flash > 0) screen_flash = static_cast<short>(screen_flash > flash_step ? screen_flash - flash_step : 0);
    else if (screen_flash < 0)
        screen_flash = static_cast<short>(screen_flash < -flash_step ? screen_flash + flash_step : 0);
}

void update_setpiece_band_at(int layer)
{
    // Band 0 runs only at the layer equal to setpiece_layer, so its enemies fall between that
    // layer's neighbours. It runs at most once a frame, and never if setpiece_layer is outside 0
    // to 3.
    if (setpiece_layer == layer) update_enemy_band(enemy_band_start[0], enemy_band_high_water[0]);
}

// The backgrounds, with the set pieces at the area's place among them.
void draw_backgrounds()
{
    update_setpiece_band_at(0);
    draw_background_layer(0);
    update_setpiece_band_at(1);
    step_screen_flash();
    draw_background_layer(1);
    update_setpiece_band_at(2);
    draw_background_layer(2);
    update_setpiece_band_at(3);
}

void regain_benched_energy()
{
    // Zero regain leaves every robot as it is; the sign is dropped and only the size is used as
    // the step.
    if (player.energy_regain == 0) return;
    int step = player.energy_regain < 0 ? -player.energy_regain : player.energy_regain;
    // At most six party slots are walked. The active slot and robot ids outside the table are
    // skipped.
    int slots = run.party_size < 6 ? run.party_size : 6;
    for (int slot = 0; slot < slots; ++slot) {
        if (slot == run.party_slot) continue;
        int r = run.party[slot];
        if (r < 0 || r >= robot_count) continue;
        int& energy = player.robot_energy[r];
        int full = robot_max_energy[r];
        // Energy moves toward robot_max_energy from either side and stops there: with full 100 and
        // step 10, 95 becomes 100 and 130 becomes 120.
        if (energy < full) energy = energy + step > full ? full : energy + step;
        else if (energy > full) energy = energy - step < full ? full : energy - step;
    }
}

void update_aux_pass()
{
    // The count is kept so that a pass in which some update changed aux_object_count does not
    // shrink it.
    short start_count = aux_object_count;
    int new_count = 0;
    for (int i = 0; i < aux_object_count && i < aux_object_capacity; ++i) {
        if (aux_objects[i].state <= 0) continue;
        // counted before its update, as the effect and enemy walks do: an item
        // picked up in this update still holds the count until the next pass
        if (aux_objects[i].kind >= 0) new_count = i + 1;
        update_aux_object(static_cast<short>(i));
        draw_aux_object(i);
    }
    // Shrinks the count to one past the last live object of kind 0 or more: live objects at 0 and
    // 3 turn a count of 7 into 4.
    if (aux_object_count == start_count) aux_object_count = static_cast<short>(new_count);
}

void damage_below_liquid_line()
{
    // No damage while either field slot is in use.
    if (player.energy_field_slot >= 0 || player.arrival_field_slot >= 0) return;
    if (master_enemy_index < 0 || master_enemy_index >= enemy_capacity) return;
    // The master enemy's y is the liquid line: a player whose bottom lies below it takes 1 damage
    // on every such frame.
    if (player.player_y + player.body_bottom > enemy_table[master_enemy_index].y) damage_player(1, 0);
}

void update_solid_enemies_late()
{
    for (int j = 0; j < solid_enemy_count && j < solid_enemy_capacity; ++j) {
        Enemy* e = solid_enemy_at(j);
        // Solid enemies get this second update after the liquid surface is drawn, so they are
        // painted over it.
        if (e != nullptr) update_enemy(*e, 1);
    }
}

}  // namespace

void step_stage_frame()
{
    // Gauges and kind counts are reset before any enemy band is updated this frame.
    clear_boss_gauges();
    roll_kind_counts();
    draw_backgrounds();
    draw_chip_layer(0);
    update_enemy_band(enemy_band_start[1], enemy_band_high_water[1]);
    update_effect_layer(0);
    update_effect_layer(1);
    update_enemy_band(enemy_band_start[2], enemy_band_high_water[2]);
    regain_benched_energy();
    update_player();
    // drill_active_last keeps what update_player left. drill_active restarts at 0, so the later
    // steps of the frame can set it anew.
    player.drill_active_last = player.drill_active;
    player.drill_active = 0;
    update_player_shots(1);
    draw_player_robot();
    update_aux_pass();
    update_heavy_projectiles(0, heavy_projectile_high_water[0]);
    update_enemy_band(enemy_band_start[3], enemy_band_high_water[3]);
    update_enemy_bullets(0, enemy_bullet_high_water[0]);
    update_player_shots(0);
    draw_chip_layer(1);
    update_effect_layer(2);
    update_enemy_band(enemy_band_start[4], enemy_band_high_water[4]);
    damage_below_liquid_line();
    // The second halves of the heavy projectile and enemy bullet tables start at their half
    // indices and end at high-water mark 1. They are updated after the liquid-line damage and
    // before the liquid surface is drawn.
    update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
    update_enemy_bullets(enemy_bullet_half, enemy_bullet_high_water[1]);
    draw_liquid_surface();
    update_solid_enemies_late();
    draw_player_marker();
}
