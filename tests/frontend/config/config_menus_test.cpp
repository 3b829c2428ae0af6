#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "support/front_end_fixture.h"
#include "frontend/screens.h"
#include "frontend/strip/status_strip.h"
#include "frontend/config/game_files.h"
#include "frontend/title/title_scene.h"

namespace {

constexpr int U = KEY_UP, D = KEY_DOWN, L = KEY_LEFT, R = KEY_RIGHT, OK = KEY_RETURN, ESC = KEY_ESCAPE;

// From the full main menu (cursor on NEW GAME): UP twice reaches CONFIG.
const std::vector<Press> to_config = {{U}, {U}, {OK}};
// And back out to the main menu and QUIT (CONFIG's exit lands on CONFIG, QUIT is one below).
const std::vector<Press> config_to_quit = {{ESC}, {D}, {OK}};

std::vector<Press> joined(std::initializer_list<std::vector<Press>> parts)
{
    std::vector<Press> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class Config : public FrontEnd {
protected:
    void run_title(const std::vector<Press>& plan)
    {
        open_program();
        tutorial_done = 1;
        fade_alpha = 0;
        use_hands(plan);
        close_after(2000);
        result = title_screen();
    }
    int result = -1;
};

}  // namespace

// KEY CONFIG rows: LEFT RIGHT UP DOWN SHOT ... (SHOT is row 4, OK row 9).
// A listed key pressed twice on a row binds it; within a group the row that
// held the key takes the row's old one; OK and CANCEL form their own group.
TEST_F(Config, KeyCaptureSwapsWithinItsGroupOnly)
{
    std::vector<Press> keys = joined({to_config,
                                      {{OK}, {D}, {D}, {D}, {D}},         // KEY CONFIG, row 4 SHOT
                                      {{KEY_Q}, {KEY_Q}},                // SHOT := Q (CHANGE LEFT's key)
                                      {{D}, {D}, {D}, {D}, {D}},         // row 9 OK
                                      {{KEY_A}, {KEY_A}},                // OK := A (LEFT's key, other group)
                                      {{KEY_NUMPAD2}},                   // the CANCEL key starts a capture
                                      {{ESC}},                           // Escape leaves anyway
                                      config_to_quit});
    run_title(keys);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(key_config[BIND_SHOT], KEY_Q);
    EXPECT_EQ(key_config[BIND_CHANGE_LEFT], KEY_NUMPAD1);
    EXPECT_EQ(key_config[BIND_OK], KEY_A);
    EXPECT_EQ(key_config[BIND_LEFT], KEY_A);
    EXPECT_EQ(key_config[BIND_CANCEL], KEY_NUMPAD2);
    EXPECT_EQ(title.capturing, 1);   // stays set until the next OK in CONFIG
}

// PAD CONFIG rows: SHOT, OMEGA WEAPON, TURN, ...; button 3 is pad input 7,
// which the XInput layout gives SCREEN SHOT.
TEST_F(Config, PadCaptureSwapsWithinItsGroup)
{
    Press button3 = {0, 1, 3};
    std::vector<Press> keys = joined({to_config, {{D}, {OK}}, {button3, button3}, {{ESC}}, config_to_quit});
    open_program();
    ASSERT_EQ(xinput_pad_layout, 1);
    tutorial_done = 1;
    fade_alpha = 0;
    use_hands(keys);
    close_after(2000);
    EXPECT_EQ(title_screen(), 0);
    EXPECT_EQ(pad_config[BIND_SHOT], 7);
    EXPECT_EQ(pad_config[BIND_SCREEN_SHOT], 4);
    EXPECT_EQ(pad_config[BIND_OK], 4);   // the other group keeps the button
}

// A held RIGHT on SE VOLUME (from 50): once on its first frame, then every
// frame from its 17th; never above 100. LEFT the same way down. MUSIC VOLUME,
// the row below, steps the same way, each row its own volume only.
TEST_F(Config, HeldDirectionsStepTheVolume)
{
    struct Case {
        int row, key, hold, se, music;
    };
    const Case cases[] = {
        {0, R, 1, 51, 50},  {0, R, 16, 51, 50}, {0, R, 17, 52, 50}, {0, R, 20, 55, 50},
        {0, R, 80, 100, 50}, {0, L, 20, 45, 50}, {1, R, 1, 50, 51},  {1, L, 20, 50, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " hold " << c.hold);
        if (!window_open) open_program();
        se_volume = 50;
        music_volume = 50;
        tutorial_done = 1;
        fade_alpha = 0;
        std::vector<Press> to_row;
        for (int r = 0; r < c.row; ++r) to_row.push_back({D});
        use_hands(joined({to_config, {{D}, {D}, {OK}}, to_row, {{c.key, c.hold}}, {{ESC}}, config_to_quit}));
        close_after(2000);
        EXPECT_EQ(title_screen(), 0);
        EXPECT_EQ(se_volume, c.se);
        EXPECT_EQ(music_volume, c.music);
    }
}

TEST_F(Config, StoryTogglesInPlace)
{
    run_title(joined({to_config, {{D}, {D}, {D}, {D}, {D}, {OK}, {ESC}, {D}, {OK}}}));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(story_enabled, 0);
}

// LANGUAGE: DOWN picks the second language, OK switches the texts at once.
TEST_F(Config, LanguageSwitchesTheTextsLive)
{
    open_program();
    ASSERT_EQ(language_list.size(), 2u);
    EXPECT_STREQ(pause_help_text[0][0], "Go back to the stage.");
    tutorial_done = 1;
    fade_alpha = 0;
    use_hands(joined({to_config, {{D}, {D}, {D}, {D}, {OK}}, {{D}, {OK}}, config_to_quit}));
    close_after(2000);
    EXPECT_EQ(title_screen(), 0);
    EXPECT_EQ(language_index, 1);
    EXPECT_STREQ(pause_help_text[0][0], "ステージに戻ります。");
    EXPECT_STREQ(title.notice_lines[0], "チュートリアルを始めますか？");
    EXPECT_STREQ(title.notice_lines[3], "EXTRA はまだ選べません。");   // the extra notice keeps its fourth line
}

TEST_F(Config, LanguageCancelRestoresTheLanguage)
{
    run_title(joined({to_config, {{D}, {D}, {D}, {D}, {OK}}, {{D}, {ESC}}, config_to_quit}));
    EXPECT_EQ(language_index, 0);
    EXPECT_STREQ(pause_help_text[0][0], "Go back to the stage.");
}

// The game's own files by their patterns, and strangers beside them.
TEST(GameFiles, AreKnownByTheirNames)
{
    struct Case {
        GameFolder folder;
        const char* name;
        bool own;
    };
    const Case cases[] = {
        {folder_saves, "save00.dat", true},          {folder_saves, "save60.dat", true},
        {folder_saves, "save61.dat", false},         {folder_saves, "save1.dat", false},
        {folder_saves, "notes.txt", false},          {folder_replays, "NORMAL-001234560pts.rpy", true},
        {folder_replays, "EXTRA-000000000pts.rpy", true}, {folder_replays, "mine.rpy", false},
        {folder_replays, "NORMAL-1234pts.rpy", false}, {folder_screenshots, "SS0001.bmp", true},
        {folder_screenshots, "SS12345.bmp", true},   {folder_screenshots, "holiday.bmp", false},
        {folder_options, "volumese.dat", true},      {folder_options, "confKey13.dat", true},
        {folder_options, "confKey14.dat", false},    {folder_options, "confPad8.dat", true},
        {folder_options, "score5.dat", true},        {folder_options, "score6.dat", false},
        {folder_options, "savess.dat", true},        {folder_options, "settings.ini", false},
        // letters' case is ignored; digit counts are held at both ends
        {folder_saves, "SAVE07.DAT", true},          {folder_saves, "save007.dat", false},
        {folder_saves, "saveAB.dat", false},         {folder_saves, "save12.dat.bak", false},
        {folder_replays, "easy-000000001pts.rpy", true}, {folder_replays, "HARD-999999999pts.rpy", true},
        {folder_replays, "INSANE-000000000pts.rpy", true}, {folder_replays, "ULTRA-123456789pts.rpy", true},
        {folder_replays, "HARD-12345678pts.rpy", false}, {folder_replays, "HARD-1234567890pts.rpy", false},
        {folder_replays, "LUNATIC-000000000pts.rpy", false}, {folder_screenshots, "SS123.bmp", false},
        {folder_screenshots, "ss9999.BMP", true},    {folder_screenshots, "SS1234567890.bmp", true},
        {folder_screenshots, "SS12345678901.bmp", false}, {folder_screenshots, "SS12a4.bmp", false},
        {folder_options, "confKey0.dat", true},      {folder_options, "confKey013.dat", false},
        {folder_options, "confPad10.dat", false},    {folder_options, "score0.dat", true},
        {folder_options, "score10.dat", false},      {folder_options, "VOLUMEMUSIC.DAT", true},
        {folder_options, "lang.da", false},          {folder_options, "lang.dat2", false},
        {folder_options, "screen.dat", true},        {folder_options, "story.dat", true},
        {folder_options, "extra.dat", true},         {folder_options, "ultra.dat", true},
        {folder_options, "tutorial.dat", true},      {folder_options, "ed.dat", true},
    };
    for (const Case& c : cases) EXPECT_EQ(is_game_file(c.folder, c.name), c.own) << c.name;
}

// After the restart a display change asks for, DISPLAY opens again on the
// row that was changed; from there the cursor moves as ever (DOWN from
// RETURN wraps to WINDOW MODE, then SCALING) and is not held on that row.
TEST_F(Config, DisplayReopensOnItsRowAfterARestartThenMovesFreely)
{
    open_program();
    tutorial_done = 1;
    fade_alpha = 0;
    title_resume_cursor = 2;
    restart_program = 2;   // the program has started again for the change
    // each look as its frame begins: before the first DOWN, after it, after the second
    std::vector<TitleLook> looks = {{frame_after({})}, {frame_after({{D}})}, {frame_after({{D}, {D}})}};
    run_title_looking({{D}, {D}, {ESC}, {ESC}, {D}, {OK}}, looks);
    const int cursors[] = {2, 0, 1};
    for (size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(looks[i].frame);
        EXPECT_EQ(looks[i].state, TITLE_DISPLAY);
        EXPECT_EQ(looks[i].cursor, cursors[i]);
    }
    EXPECT_EQ(title_resume_cursor, 0);
}
