// The stage reset puts every word of the stage's state back to its starting
// value, whatever the last stage left in it.
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

// Every word a stage leaves behind, set to a value no reset gives.
void leave_a_played_stage_behind()
{
    input_block = 9;
    pause_resume_block = 9;
    frame_counter = 9;
    fade_alpha = 9;
    stage_exit_reason = 9;
    scripted_input = 9;
    // Every element of scripted_actions is dirtied, not just the first, so the check at the end
    // covers the whole array.
    for (short& a : scripted_actions) a = 9;
    energy_alarm_level = 9;
    stage_clear_state = 9;
    screen_flash = 9;
    boss_count = 9;
    respawn_hold = 9;
    boss_gauge_count = 9;
    master_enemy_index = 9;
    boss_script_state = 9;
    boss_script_value = 9;
    tutorial_item_latch = 9;
    tutorial_counter = 9;
    tutorial_robot = 9;
    pilot_expression = 9;
    pilot_blink_timer = 9;
    pilot_expression_hold = 9;
    aux_object_count = 9;
    stage_event_count = 9;
    clear_timer = 9;
    view_anchor_x = 9;
    view_anchor_y = 9;
    staff_roll_running = 9;
    time_out_fade = 9;
    emp_active = 9;
    // One loop dirties both gauge arrays over the same boss_gauge_slots range that the checks walk
    // later.
    for (int g = 0; g < boss_gauge_slots; ++g) {
        boss_gauge_value[g] = 9;
        boss_gauge_max[g] = 9;
    }
    boss_k32_area1_work = 9;
    hud_hidden = 9;
    for (short& h : enemy_band_high_water) h = 9;
    // Both ends of each high-water pair are set to 9. The reset has to give back 0 for the low end
    // and a non-zero starting mark for the high end.
    heavy_projectile_high_water[0] = heavy_projectile_high_water[1] = 9;
    enemy_bullet_high_water[0] = enemy_bullet_high_water[1] = 9;
    for (short& h : effect_layer_high_water) h = 9;
    player_shot_high_water[0] = player_shot_high_water[1] = 9;
    // The chained assignment sets all three counts of each kind to 9. The checks then expect all
    // three back at 0.
    for (KindCount& k : live_kind_counts) k.live_now = k.live_last = k.live_left = 9;
    for (short& s : solid_enemy_list) s = 9;
    solid_enemy_count = 9;
    // All six fields of the shake are set to 9. The checks at the end read them one by one in the
    // order the initializer fills them.
    screen_shake = ScreenShake{9, 9, 9, 9, 9, 9};
    // Only four entries of each table are dirtied. Effects are taken 400 apart (0, 400, 800,
    // 1200), and stage events and aux objects 0 to 3. State 2 is a value the reset must bring back
    // to 0.
    for (int i = 0; i < 4; ++i) {
        effect_table[i * 400].state = 2;
        stage_events[i].state = 2;
        aux_objects[i].state = 2;
    }
}

TEST(StageReset, EveryWordOfTheStageReturnsToItsStartingValue)
{
    // Dirtying before resetting is what gives the test its force: on untouched state every
    // starting value would already hold, and the checks below would pass without the reset doing
    // anything.
    leave_a_played_stage_behind();
    reset_stage_objects();

    // Each value is widened to double, so shorts, ints and the double words (view_anchor_x,
    // boss_k32_area1_work) go through one loop. A failure prints the word's name.
    struct Word {
        const char* name;
        double value;
        double want;
    } words[] = {
        {"input_block", static_cast<double>(input_block), 0},
        {"pause_resume_block", static_cast<double>(pause_resume_block), 0},
        {"frame_counter", static_cast<double>(frame_counter), 0},
        {"fade_alpha", static_cast<double>(fade_alpha), 0},
        {"stage_exit_reason", static_cast<double>(stage_exit_reason), 0},
        {"scripted_input", static_cast<double>(scripted_input), 0},
        {"energy_alarm_level", static_cast<double>(energy_alarm_level), 0},
        {"stage_clear_state", static_cast<double>(stage_clear_state), 0},
        {"screen_flash", static_cast<double>(screen_flash), 0},
        {"boss_count", static_cast<double>(boss_count), 0},
        {"respawn_hold", static_cast<double>(respawn_hold), 0},
        {"boss_gauge_count", static_cast<double>(boss_gauge_count), 0},
        {"master_enemy_index", static_cast<double>(master_enemy_index), -1},
        {"boss_script_state", static_cast<double>(boss_script_state), -1},
        {"boss_script_value", static_cast<double>(boss_script_value), -1},
        {"tutorial_item_latch", static_cast<double>(tutorial_item_latch), -1},
        {"tutorial_counter", static_cast<double>(tutorial_counter), -1},
        {"tutorial_robot", static_cast<double>(tutorial_robot), -1},
        {"pilot_expression", static_cast<double>(pilot_expression), 0},
        {"pilot_blink_timer", static_cast<double>(pilot_blink_timer), 204},
        {"pilot_expression_hold", static_cast<double>(pilot_expression_hold), 0},
        {"aux_object_count", static_cast<double>(aux_object_count), 0},
        {"stage_event_count", static_cast<double>(stage_event_count), 0},
        {"clear_timer", static_cast<double>(clear_timer), 0},
        {"view_anchor_x", view_anchor_x, 0},
        {"view_anchor_y", view_anchor_y, 0},
        {"staff_roll_running", static_cast<double>(staff_roll_running), 0},
        {"time_out_fade", static_cast<double>(time_out_fade), 0},
        {"emp_active", static_cast<double>(emp_active), 0},
        {"boss_k32_area1_work", boss_k32_area1_work, 0},
        {"hud_hidden", static_cast<double>(hud_hidden), 0},
        {"heavy_projectile_high_water[0]", static_cast<double>(heavy_projectile_high_water[0]), 0},
        {"heavy_projectile_high_water[1]", static_cast<double>(heavy_projectile_high_water[1]), 64},
        {"enemy_bullet_high_water[0]", static_cast<double>(enemy_bullet_high_water[0]), 0},
        {"enemy_bullet_high_water[1]", static_cast<double>(enemy_bullet_high_water[1]), 128},
        {"player_shot_high_water[0]", static_cast<double>(player_shot_high_water[0]), 0},
        {"player_shot_high_water[1]", static_cast<double>(player_shot_high_water[1]), 100},
        {"solid_enemy_count", static_cast<double>(solid_enemy_count), 0},
    };
    // Checks every scalar word against its starting value. The words that start at -1 or at a
    // non-zero mark show that the reset does more than zero memory.
    for (const Word& w : words) EXPECT_EQ(w.value, w.want) << w.name;

    for (short a : scripted_actions) EXPECT_EQ(a, 0);
    for (int g = 0; g < boss_gauge_slots; ++g) {
        EXPECT_EQ(boss_gauge_value[g], 0);
        EXPECT_EQ(boss_gauge_max[g], 0);
    }
    // band_marks is indexed by b, so enemy_band_count must not exceed its five entries.
    const short band_marks[] = {0, 4, 160, 480, 800};
    for (int b = 0; b < enemy_band_count; ++b) EXPECT_EQ(enemy_band_high_water[b], band_marks[b]) << "band " << b;
    // layer_marks is indexed by l, so effect_layer_count must not exceed its three entries.
    const short layer_marks[] = {0, 256, 1300};
    for (int l = 0; l < effect_layer_count; ++l) EXPECT_EQ(effect_layer_high_water[l], layer_marks[l]) << l;
    for (const KindCount& k : live_kind_counts) {
        EXPECT_EQ(k.live_now, 0);
        EXPECT_EQ(k.live_last, 0);
        EXPECT_EQ(k.live_left, 0);
    }
    // Every solid-list entry must read -1 after the reset, not 0, even though the setup wrote 9
    // into each.
    for (short s : solid_enemy_list) EXPECT_EQ(s, -1);
    EXPECT_EQ(screen_shake.active, 0);
    EXPECT_EQ(screen_shake.elapsed, 0);
    EXPECT_EQ(screen_shake.duration, 0);
    EXPECT_EQ(screen_shake.amplitude, 0);
    EXPECT_EQ(screen_shake.offset_x, 0);
    EXPECT_EQ(screen_shake.offset_y, 0);
    // Only the four sampled entries of each table are checked, matching the ones the setup
    // dirtied.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(effect_table[i * 400].state, 0);
        EXPECT_EQ(stage_events[i].state, 0);
        EXPECT_EQ(aux_objects[i].state, 0);
    }
}

}  // namespace
