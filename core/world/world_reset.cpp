/*
 * Puts every world table and per-stage word back to its start value in one call: frame, input and
 * fade words, boss and tutorial markers set to -1, the pilot face, each band's high-water mark,
 * the solid-enemy list, then every record of each table through its own reset or a
 * default-constructed value.
 */
#include "core/world/world_reset.h"

#include "core/world/aux_object.h"
#include "core/stage/camera.h"
#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/settings/input.h"
#include "core/world/scene_state.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"

void reset_stage_objects()
{
    input_block = 0;
    // pause_resume_block is cleared with input_block so no key lockout carries into the new stage.
    pause_resume_block = 0;
    frame_counter = 0;
    fade_alpha = 0;
    stage_exit_reason = 0;
    scripted_input = 0;
    for (short& a : scripted_actions)
        a = 0;
    energy_alarm_level = 0;

    stage_clear_state = 0;
    screen_flash = 0;
    boss_count = 0;
    respawn_hold = 0;
    boss_gauge_count = 0;
    master_enemy_index = -1;
    boss_script_state = -1;
    boss_script_value = -1;
    tutorial_item_latch = -1;
    tutorial_counter = -1;
    tutorial_robot = -1;
    pilot_expression = 0;
    // 204 is the same start value the blink timer gets at program start.
    pilot_blink_timer = 204;
    pilot_expression_hold = 0;

    aux_object_count = 0;
    stage_event_count = 0;
    clear_timer = 0;
    view_anchor_x = 0;
    view_anchor_y = 0;
    staff_roll_running = 0;
    time_out_fade = 0;
    emp_active = 0;
    for (int g = 0; g < boss_gauge_slots; ++g) {
        boss_gauge_value[g] = 0;
        boss_gauge_max[g] = 0;
    }
    boss_k32_area1_work = 0;
    hud_hidden = 0;

    // Each high-water mark returns to its band's first slot (64 for the heavy projectiles' upper
    // half, 100 for player-shot band 1), so band scans start empty.
    for (int b = 0; b < enemy_band_count; ++b)
        enemy_band_high_water[b] = static_cast<short>(enemy_band_start[b]);
    heavy_projectile_high_water[0] = 0;
    heavy_projectile_high_water[1] = heavy_projectile_half;
    enemy_bullet_high_water[0] = 0;
    enemy_bullet_high_water[1] = enemy_bullet_half;
    for (int l = 0; l < effect_layer_count; ++l)
        effect_layer_high_water[l] = static_cast<short>(effect_layer_start[l]);
    player_shot_high_water[0] = 0;
    player_shot_high_water[1] = player_shot_band_1_start;

    for (KindCount& k : live_kind_counts)
        k = KindCount{};

    // Every solid-list entry becomes -1 and the count 0.
    for (short& s : solid_enemy_list)
        s = -1;
    solid_enemy_count = 0;

    for (Enemy& e : enemy_table)
        reset_enemy(e, true);
    for (HeavyProjectile& h : heavy_projectile_table)
        reset_heavy_projectile(h);
    for (EnemyPart& p : enemy_part_table)
        reset_enemy_part(p);
    for (EnemyBullet& b : enemy_bullet_table)
        reset_enemy_bullet(b);

    // The index is short to match clear_player_shot's parameter.
    for (short slot = 0; slot < PLAYER_SHOT_CAPACITY; ++slot)
        clear_player_shot(slot);

    for (Effect& p : effect_table)
        p = Effect{};
    for (StageEvent& v : stage_events)
        v = StageEvent{};
    for (AuxObject& a : aux_objects)
        a = AuxObject{};

    screen_shake = ScreenShake{};
}
