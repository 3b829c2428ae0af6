// The picture of the paused stage: every pass of the in-stage painter's
// order, drawing only, so nothing moves and no rand is drawn. The frame
// composition between the world and the overlays is the program flow's.
#include "core/assets/asset_tables.h"
#include "core/world/aux_object.h"
#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/drawing/frame.h"
#include "core/world/heavy_projectile.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_event.h"
#include "core/drawing/world_drawing.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_gfx.h"
#include "core/world/player_shots.h"

namespace {

// Past 160 frames of clear_timer neither the world nor the stage events are drawn, the same limit
// the strip's other files use.
constexpr int clear_freeze_frames = 160;

void draw_enemy_band(int band)
{
    // A band runs from its start to its high-water mark, bounded by the table's capacity, and only
    // entries with a non-zero state are drawn.
    for (int i = enemy_band_start[band]; i < enemy_band_high_water[band] && i < enemy_capacity; ++i)
        if (enemy_table[i].state != 0) draw_enemy(enemy_table[i]);
}

void draw_effect_layer(int layer)
{
    // Only effects in state 2 are drawn.
    for (int i = effect_layer_start[layer]; i < effect_layer_high_water[layer] && i < effect_capacity; ++i)
        if (effect_table[i].state == 2) draw_effect(i);
}

void draw_shot_band(int band)
{
    // Shot band 0 starts at slot 0 and band 1 at player_shot_band_1_start; each ends at its own
    // high-water mark.
    int first = band == 0 ? 0 : player_shot_band_1_start;
    for (int i = first; i < player_shot_high_water[band] && i < PLAYER_SHOT_CAPACITY; ++i)
        if (player_shots.state[i] > 0) draw_player_shot(i);
}

void draw_heavy_half(int half)
{
    // The two halves of the heavy projectile table split at heavy_projectile_half, as the bullet
    // halves split at enemy_bullet_half.
    int first = half == 0 ? 0 : heavy_projectile_half;
    for (int i = first; i < heavy_projectile_high_water[half] && i < heavy_projectile_capacity; ++i)
        if (heavy_projectile_table[i].state > 0) draw_heavy_projectile(heavy_projectile_table[i]);
}

void draw_bullet_half(int half)
{
    int first = half == 0 ? 0 : enemy_bullet_half;
    for (int i = first; i < enemy_bullet_high_water[half] && i < enemy_bullet_capacity; ++i)
        if (enemy_bullet_table[i].state > 0) draw_enemy_bullet(enemy_bullet_table[i]);
}

void draw_setpieces_at(int layer)
{
    // Enemy band 0 is drawn before the background layer that setpiece_layer names; a value of 3
    // puts it after all three.
    if (setpiece_layer == layer) draw_enemy_band(0);
}

}  // namespace

void draw_paused_world()
{
    if (clear_timer > clear_freeze_frames) return;
    // The world is drawn onto the play field surface, and playfield_drawn marks that surface as
    // drawn this frame.
    gfx_set_draw_target(playfield_surface);
    playfield_drawn = 1;
    gfx_set_clip_rect(0, 0, playfield_width, playfield_height);
    // Painter's order: each later call covers what came before it, so moving a call changes what
    // shows on top.
    for (int layer = 0; layer < 3; ++layer) {
        draw_setpieces_at(layer);
        draw_background_layer(layer);
    }
    draw_setpieces_at(3);
    draw_chip_layer(0);
    draw_enemy_band(1);
    draw_effect_layer(0);
    draw_effect_layer(1);
    draw_enemy_band(2);
    draw_shot_band(1);
    draw_player_robot();
    for (int i = 0; i < aux_object_count && i < aux_object_capacity; ++i)
        if (aux_objects[i].state > 0) draw_aux_object(i);
    draw_heavy_half(0);
    draw_enemy_band(3);
    draw_bullet_half(0);
    draw_shot_band(0);
    draw_chip_layer(1);
    draw_effect_layer(2);
    draw_enemy_band(4);
    draw_heavy_half(1);
    draw_bullet_half(1);
    draw_liquid_surface();
    draw_player_marker();
}

void draw_paused_overlays()
{
    // Only the stage events obey the freeze here; the score, strip and menu calls below apply
    // their own checks.
    if (clear_timer <= clear_freeze_frames) {
        for (int i = 0; i < stage_event_count && i < stage_event_capacity; ++i)
            if (stage_events[i].state != 0) draw_stage_event(i);
    }
    draw_score(0);
    draw_status_bar();
    draw_message_and_gauges();
    draw_pause_menu();
    // The banner comes last, so its black veil covers everything drawn before it.
    draw_area_banner();
}
