#pragma once
// Two walks through the front end as a player takes them, shared by the
// screenshots for a person to look at and by the record of what every frame
// draws: from the first logo through the title, its SOUND menu, a new game's
// story page, the mode select and the sortie into stage 1 and its pause
// menu; then the screens around a run one by one (the upgrade, the results,
// the game over, the save list with its overwrite question and the replay
// list). Each calls shot(name) on the frames worth a picture. The date and
// the time zone are fixed, so the saves and the replay list show the same
// days on any machine.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_inp.h"
#include "platform/testing/test_hooks.h"
#include "support/front_end_fixture.h"
#include "support/selection_hands.h"

class FrontEndWalks : public FrontEnd {
protected:
    static constexpr int64_t walk_date = 1765000000;   // 6 December 2025, 05:46:40 UTC

    void SetUp() override
    {
        FrontEnd::SetUp();
        test_fix_date_time(walk_date);
        // the lists show local days and hours: the same on every machine
        const char* zone = std::getenv("TZ");
        had_zone = zone != nullptr;
        if (zone) old_zone = zone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override
    {
        FrontEnd::TearDown();
        test_fix_date_time(0);
        if (had_zone) setenv("TZ", old_zone.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    // From the first logo into stage 1 and its pause menu, on the whole
    // program as it starts; the window closes after 2500 frames.
    void walk_into_a_stage()
    {
        folder.write("Option/tutorial.dat", "1\n");
        folder.write("Option/screen.dat", "10\n");   // a window of 896 x 504
        // a small state machine on what the game shows
        int phase = 0, mark = 0, selections_shot = 0;
        hands().extra = [&](int frame, unsigned char* keys, int*) {
            auto press_every_4 = [&](int key) {
                if (frame % 4 == 0) keys[key] = 1;
            };
            switch (phase) {
            case 0:   // the first logo, holding
                if (frame == 60) {
                    shot("01_logo.bmp");
                    phase = 1;
                }
                break;
            case 1:   // skip the logos, wait for the title's menu
                if (title.menu_active == 1 && title.frames_in_state >= 8 && stage_id == 0) {
                    mark = frame;
                    phase = 2;
                } else {
                    press_every_4(KEY_RETURN);
                }
                break;
            case 2:   // the title, then CONFIG and SOUND
                if (frame == mark + 30) shot("02_title.bmp");
                if (frame == mark + 40) keys[KEY_UP] = 1;
                if (frame == mark + 44) keys[KEY_UP] = 1;
                if (frame == mark + 48) keys[KEY_RETURN] = 1;
                if (frame == mark + 56) keys[KEY_DOWN] = 1;
                if (frame == mark + 60) keys[KEY_DOWN] = 1;
                if (frame == mark + 64) keys[KEY_RETURN] = 1;
                if (frame == mark + 80) shot("03_sound_menu.bmp");
                if (frame == mark + 84) keys[KEY_ESCAPE] = 1;
                if (frame == mark + 92) keys[KEY_ESCAPE] = 1;
                if (frame == mark + 100) keys[KEY_DOWN] = 1;   // back on CONFIG: QUIT, then NEW GAME
                if (frame == mark + 104) keys[KEY_DOWN] = 1;
                if (frame == mark + 112) keys[KEY_RETURN] = 1;   // NEW GAME
                if (frame == mark + 120) keys[KEY_RETURN] = 1;   // HARD
                if (stage_id == 1 && frame > mark + 120) {
                    mark = frame;
                    phase = 3;
                }
                break;
            case 3:   // the conversation before stage 1
                if (frame_counter == 120) {
                    shot("04_story.bmp");
                    phase = 4;
                }
                break;
            case 4:
                if (selection_screen_open != 0) {
                    // the mode select before its first press, the sortie after two picks
                    if (selections_shot == 0 && frame_counter == 1) {
                        shot("05_mode_select.bmp");
                        selections_shot = 1;
                    }
                    if (selections_shot == 1 && frame_counter == 24 && run.party_size == 2) {
                        shot("06_sortie.bmp");
                        selections_shot = 2;
                    }
                    press_through_selection(keys);
                    break;
                }
                if (stage_id == 1 && frame_counter < 200) keys[KEY_NUMPAD2] = frame % 2;   // CANCEL skips it
                if (frame_counter == 300 && clear_timer == 0 && fade_alpha == 0) {
                    shot("07_stage.bmp");
                    phase = 5;
                    mark = frame;
                }
                break;
            case 5:
                if (frame == mark + 4) keys[KEY_ESCAPE] = 1;
                if (frame == mark + 12) {
                    shot("08_pause.bmp");
                    phase = 6;
                }
                break;
            default: break;
            }
        };
        keep_running = 1;
        title = TitleScene{};   // no menu until the title opens
        use_hands({});
        test_close_window_after_frames(2500);
        EXPECT_EQ(game_main(), 0);
    }

    // The screens around a run, each opened by itself on a run set up for it.
    void walk_around_a_run()
    {
        folder.write("Option/screen.dat", "10\n");   // a window of 896 x 504
        open_program();
        replay_mode = 0;
        analog_control = 0;

        // the upgrade before area 3: tracks at levels 1, 0, 2, 0, one point to spend
        stage_id = 9;
        run = RunState{};
        run.upgrade_level[0] = 1;
        run.upgrade_level[2] = 2;
        shoot_screen({{0, 40}, {KEY_RETURN}}, {{30, "09_upgrade.bmp"}}, [] { return upgrade_screen(); });

        // area 1 cleared on NORMAL: robot 0 whole, robot 5 at half, robot 8 destroyed
        stage_id = 4;
        difficulty = 1;
        run = RunState{};
        run.score = 1234567;
        run.party_size = 3;
        run.party[0] = 0;
        run.party[1] = 5;
        run.party[2] = 8;
        run.robot_hp[0] = robot_max_hp[0];
        run.robot_hp[5] = robot_max_hp[5] / 2;
        run.robot_hp[8] = 0;
        shoot_screen({{0, 455}, {KEY_RETURN}}, {{450, "10_results.bmp"}}, [] { return area_clear_screen(4); });

        // a live run lost in stage 6 that can save its replay; 12 turns and no
        // omega weapon choose the second hint
        stage_id = 6;
        difficulty = 1;
        stage_exit_reason = -1;
        run = RunState{};
        run.score = 4321000;
        run.turn_count = 12;
        replay_stream = {1, 1, 5, 0, 0, 0};
        replay_cursor = 6;
        shoot_screen({{0, 45}, {KEY_DOWN}, {KEY_RETURN}}, {{40, "11_game_over.bmp"}},
                     [] { return game_over_screen(0, 0); });

        // the save list with four saves, then the overwrite question on slot 1
        write_slot(1, 1, 3, 120000);
        write_slot(2, 2, 6, 2345600);
        write_slot(4, 4, 14, 18765400);
        write_slot(10, 0, 29, 99999999);
        difficulty = 1;
        stage_id = 0;
        shoot_screen({{0, 30}, {KEY_RETURN}, {0, 10}, {KEY_ESCAPE}, {KEY_ESCAPE}},
                     {{30, "12_save_list.bmp"}, {48, "13_save_overwrite.bmp"}}, [] { return save_screen(); });

        // the replay list with eighteen files of different days, more than a page
        const char* names[] = {"EASY", "NORMAL", "HARD", "EXTRA"};
        auto now = std::chrono::file_clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{walk_date}});
        for (int i = 0; i < 18; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "replay/%s-%09dpts.rpy", names[i % 4], 150000 * (i + 1));
            folder.write(name, std::string{static_cast<char>(i % 3), 1, 7, 0, 0, 0});
            std::filesystem::last_write_time(name, now - std::chrono::hours(29 * i));
        }
        replay_mode = 1;   // the title's REPLAY entry sets it before the list
        stage_id = 0;
        uint8_t backed_out = 0;
        shoot_screen({{0, 30}, {KEY_ESCAPE}}, {{30, "14_replay_list.bmp"}},
                     [&] { return replay_list_screen(&backed_out); });
        replay_mode = 0;
        EXPECT_EQ(backed_out, 1);
    }

    std::function<void(const char* name)> shot = [](const char*) {};

private:
    bool had_zone = false;
    std::string old_zone;

    // Runs one screen with the plan's presses, saving the frames named in shots
    // (frame relative to the plan's start, file name).
    void shoot_screen(std::vector<Press> plan, std::vector<std::pair<int, const char*>> shots,
                      const std::function<int()>& screen)
    {
        hands() = Hands{};
        hands().plan = std::move(plan);
        hands().start = test_get_frame_count();
        hands().extra = [this, shots](int frame, unsigned char*, int*) {
            for (const auto& [at, name] : shots)
                if (frame == at) shot(name);
        };
        test_set_input_script(play_hands);
        // a screen that never ends fails instead of hanging
        test_close_window_after_frames(test_get_frame_count() + 3000);
        EXPECT_EQ(screen(), 1);
        test_close_window_after_frames(0);
    }

    // A save of the given stage and score, on the given difficulty.
    void write_slot(short slot, short difficulty_index, short stage, int score)
    {
        RunState r = {};
        r.score = score;
        r.party_size = 3;
        r.robots_remaining = 3;
        r.party[0] = 0;
        r.party[1] = 5;
        r.party[2] = 8;
        difficulty = difficulty_index;
        checkpoints[0] = {static_cast<short>(stage - 1), r};
        checkpoints[1] = {stage, r};
        ASSERT_TRUE(write_save_slot(slot));
    }
};
