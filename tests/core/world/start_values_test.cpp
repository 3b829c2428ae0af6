// The values the program's state holds before anything has run: read while
// the program starts (every one of them is set before any code runs), so
// tools and tests that never load a stage see the same world a fresh game
// does.
#include <gtest/gtest.h>

#include <vector>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/stage/staff_roll_state.h"
#include "core/stage/stage_map.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"

namespace {

// Holds a noted value next to its expected value as doubles. This lets flags, handles, shorts and
// doubles share one comparison loop.
struct Word {
    const char* name;
    double value;
    double want;
};

// Filled by read_at_start before main runs. It is defined above read_at_start in the same file, so
// it is built before that object's constructor appends to it.
std::vector<Word> words_at_start;

void note(const char* name, double value, double want) { words_at_start.push_back({name, value, want}); }

// Runs while the program starts, before main.
struct ReadAtStart {
    // Runs during the dynamic initialization of read_at_start, before main and before any test. It
    // reads each global at that point, so the values it sees are the ones set before any code
    // runs.
    ReadAtStart()
    {
        note("standard_set_loaded", standard_set_loaded, -1);
        note("area_assets_loaded", area_assets_loaded, -1);
        note("boss_assets_loaded", boss_assets_loaded, -1);
        for (int i = 0; i < 3; ++i) note("background_layer_shown", background_layer_shown[i], 1);
        for (int i = 0; i < 2; ++i) note("chip_layer_shown", chip_layer_shown[i], 1);
        note("parallax_divisor[0]", parallax_divisor[0], 16.0);
        note("parallax_divisor[1]", parallax_divisor[1], 6.0);
        note("parallax_divisor[2]", parallax_divisor[2], 3.0);
        note("screen_surface", screen_surface, -1);
        note("playfield_surface", playfield_surface, -1);
        note("screenshot_surface", screenshot_surface, -1);
        // These are the same layer marks the stage reset gives back, so start and reset agree.
        const double layer_marks[] = {0, 256, 1300};
        for (int i = 0; i < effect_layer_count; ++i)
            note("effect_layer_high_water", effect_layer_high_water[i], layer_marks[i]);
        note("map_width", map_width, 0);
        note("map_height", map_height, 0);
        // debris is indexed by i, so debris_group_count must not exceed its eight entries.
        const double debris[] = {22, 22, 24, 24, 24, 24, 22, 22};
        for (int i = 0; i < debris_group_count; ++i) note("debris_kinds", debris_kinds[i], debris[i]);
        note("xinput_pad_layout", xinput_pad_layout, 1);
        // Each music slot contributes three notes: its play type, its intro slot and its fade
        // level.
        for (int i = 0; i < music_slot_count; ++i) {
            note("music_play_type", music_play_type[i], -1);
            note("music_intro_slot", music_intro_slot[i], -1);
            note("music_fade_level", music_fade_level[i], 255);
        }
        note("music_slot", music_slot, -1);
        note("music_fading_slot", music_fading_slot, -1);
        note("music_set", music_set, -1);
        note("staff_roll_enemy", staff_roll_enemy, -1);
        note("background_wrap_x", background_wrap_x, 1);
        note("background_wrap_y", background_wrap_y, 1);
        note("stage_start_x", stage_start_x, -1.0);
        note("stage_start_y", stage_start_y, -1.0);
        note("boss_script_state", boss_script_state, -1);
        note("boss_script_value", boss_script_value, -1);
        note("tutorial_item_latch", tutorial_item_latch, -1);
        note("tutorial_counter", tutorial_counter, -1);
        note("tutorial_robot", tutorial_robot, -1);
        const double bands[] = {0, 4, 160, 480, 800};
        for (int i = 0; i < enemy_band_count; ++i) note("enemy_band_high_water", enemy_band_high_water[i], bands[i]);
        for (int i = 0; i < solid_enemy_capacity; ++i) note("solid_enemy_list", solid_enemy_list[i], -1);
        note("master_enemy_index", master_enemy_index, -1);
        note("enemy_bullet_high_water[0]", enemy_bullet_high_water[0], 0);
        note("enemy_bullet_high_water[1]", enemy_bullet_high_water[1], 128);
        note("heavy_projectile_high_water[0]", heavy_projectile_high_water[0], 0);
        note("heavy_projectile_high_water[1]", heavy_projectile_high_water[1], 64);
        note("player_shot_high_water[0]", player_shot_high_water[0], 0);
        note("player_shot_high_water[1]", player_shot_high_water[1], 100);
        note("pilot_blink_timer", pilot_blink_timer, 204);
        // Each robot must start with energy 1000 and hp 100.
        for (int i = 0; i < robot_count; ++i) {
            note("robot_max_energy", robot_max_energy[i], 1000);
            note("robot_max_hp", robot_max_hp[i], 100);
        }
        note("keep_running", keep_running, 1);
        note("difficulty", difficulty, 2);
    }
} read_at_start;

}  // namespace

TEST(StartValues, TheProgramStartsFromTheFreshGamesState)
{
    // Guards against the constructor never having run. With an empty list the loop below would
    // pass without checking anything.
    ASSERT_FALSE(words_at_start.empty());
    // Compares every start value noted before main. A failure names the word.
    for (const Word& w : words_at_start) EXPECT_EQ(w.value, w.want) << w.name;
}
