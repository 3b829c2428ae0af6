// What every window creation and every title visit put back: the program's
// tables, surfaces and sound slots, and the scene's frame state.
#include <gtest/gtest.h>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_slots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "support/headless_kit.h"

namespace {

using ProgramTables = HeadlessKit;

// Every global below is first given a value other than the one init_game should leave, so each
// expectation can pass only if init_game itself writes that field.
TEST_F(ProgramTables, InitGameStartsOnNormalWithNothingPlayingOrHeld)
{
    // difficulty and last_difficulty start apart, at 0 and 4 and neither at 2, so both
    // expectations of 2 depend on init_game setting them.
    difficulty = 0;
    last_difficulty = 4;
    replay_mode = 1;
    analog_control = 1;
    stage_id = 7;
    last_frame_time = 99;
    frame_open = 1;
    playfield_drawn = 1;
    resuming_run = 1;
    for (int s = 0; s < se_slot_count; ++s) {
        se_handle[s] = 5;
        se_paused[s] = 1;
        se_play_type[s] = 3;
    }
    music_set = 4;
    music_slot = 2;
    music_intro_playing = 1;
    for (int& h : music_handle) h = 9;
    for (int& c : key_held_frames) c = 3;
    for (int& c : action_held_frames) c = 3;
    // All three surfaces start at -1, so the later checks of >= 0 show that init_game creates each
    // of them.
    screen_surface = screenshot_surface = playfield_surface = -1;

    init_game();

    EXPECT_EQ(difficulty, 2);        // NORMAL
    EXPECT_EQ(last_difficulty, 2);
    EXPECT_EQ(replay_mode, 0);
    EXPECT_EQ(analog_control, 0);
    EXPECT_EQ(stage_id, 0);
    EXPECT_EQ(last_frame_time, 0);
    EXPECT_EQ(frame_open, 0);
    EXPECT_EQ(playfield_drawn, 0);
    EXPECT_EQ(resuming_run, 0);
    for (int s = 0; s < se_slot_count; ++s) {
        EXPECT_EQ(se_handle[s], 0) << "slot " << s;
        EXPECT_EQ(se_paused[s], 0) << "slot " << s;
        EXPECT_EQ(se_play_type[s], 0) << "slot " << s;
    }
    // The music set and slot use -1 where nothing is chosen, while the handles, counters and
    // sound-slot fields go back to 0.
    EXPECT_EQ(music_set, -1);
    EXPECT_EQ(music_slot, -1);
    EXPECT_EQ(music_intro_playing, 0);
    for (int h : music_handle) EXPECT_EQ(h, 0);
    for (int c : key_held_frames) EXPECT_EQ(c, 0);
    for (int c : action_held_frames) EXPECT_EQ(c, 0);
    // the screen, its screenshot copy and the play field, each its own
    EXPECT_GE(screen_surface, 0);
    EXPECT_GE(screenshot_surface, 0);
    EXPECT_GE(playfield_surface, 0);
    // These three comparisons cover every pair of the three surfaces, so no two of them share an
    // id.
    EXPECT_NE(screen_surface, screenshot_surface);
    EXPECT_NE(screen_surface, playfield_surface);
    EXPECT_NE(screenshot_surface, playfield_surface);
}

TEST_F(ProgramTables, EveryTitleVisitStartsTheSceneAnew)
{
    // As above, each scene field starts away from its reset value, including a frame period of 50
    // where 17 is expected.
    frame_counter = 500;
    fade_alpha = 200;
    energy_alarm_level = 2;
    fast_forward = 1;
    fast_forward_phase = 6;
    paused = 1;
    pause_cursor = 4;
    frame_period_ms = 50;
    reset_scene_state();
    EXPECT_EQ(frame_counter, 0);
    EXPECT_EQ(fade_alpha, 0);
    EXPECT_EQ(energy_alarm_level, 0);
    EXPECT_EQ(fast_forward, 0);
    EXPECT_EQ(fast_forward_phase, 0);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(pause_cursor, 0);
    // 17 ms is 1000 / 60 = 16.7, rounded to the nearest whole millisecond.
    EXPECT_EQ(frame_period_ms, 17);   // about 60 frames a second
}

}  // namespace
