// Where each CONFIG menu's rows lead: the state and cursor the title shows
// once a plan of presses has been taken, and what the rows change.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "support/drawn_requests.h"
#include "support/front_end_fixture.h"

namespace {

constexpr int U = KEY_UP, D = KEY_DOWN, L = KEY_LEFT, R = KEY_RIGHT, OK = KEY_RETURN, ESC = KEY_ESCAPE;

std::vector<Press> keys_of(const std::vector<int>& keys)
{
    std::vector<Press> plan;
    for (int key : keys) plan.push_back({key});
    return plan;
}

std::vector<int> joined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// From the full main menu (cursor on NEW GAME) into CONFIG and its rows:
// KEY CONFIG, PAD CONFIG, SOUND, DISPLAY, LANGUAGE, STORY, DATA RESET, RETURN.
const std::vector<int> config = {U, U, OK};
const std::vector<int> key_config_menu = joined({config, {OK}});
const std::vector<int> pad_config_menu = joined({config, {D, OK}});
const std::vector<int> sound = joined({config, {D, D, OK}});
const std::vector<int> display = joined({config, {D, D, D, OK}});
const std::vector<int> language = joined({config, {D, D, D, D, OK}});
const std::vector<int> data_reset = joined({config, {D, D, D, D, D, D, OK}});

class ConfigWalks : public FrontEnd {
protected:
    // The title's state and cursor a few frames after the last press; the
    // title is then left as its own QUIT would leave it.
    TitleLook look_after(const std::vector<Press>& plan)
    {
        if (!window_open) open_program();
        tutorial_done = 1;
        fade_alpha = 0;
        std::vector<TitleLook> looks = {{frame_after(plan) + 2}};
        use_hands(plan);
        drawn_lines() = {};
        frame_lines.clear();
        test_set_draw_recorder(note_drawn_line);
        hands().observe = [this, &looks](int f) {
            if (f == looks[0].frame) {
                looks[0].state = title.state;
                looks[0].cursor = title.cursor;
                frame_lines = drawn_lines().presented;
                look_counter = frame_counter;
            }
            if (f > looks[0].frame) title.leave = 1;
        };
        close_after(frame_after(plan) + 100);   // a title that does not leave
        title_screen();
        hands().observe = nullptr;
        test_set_draw_recorder(nullptr);
        test_close_window_after_frames(0);
        return looks[0];
    }
    void TearDown() override
    {
        test_set_draw_recorder(nullptr);
        FrontEnd::TearDown();
    }
    std::vector<std::string> frame_lines;   // what the looked-at frame drew
    int look_counter = -1;                  // and the frame count it drew with
};

}  // namespace

// Each sub-menu's back-out and RETURN land on CONFIG's row of that menu;
// the rows of a menu wrap; DEFAULT and the value rows keep their menu.
TEST_F(ConfigWalks, EachMenuLeadsWhereItsRowsSay)
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        int state, cursor;
    };
    const Case cases[] = {
        {"config", config, TITLE_CONFIG, 0},
        {"config back", joined({config, {ESC}}), TITLE_MAIN, 5},
        {"config return", joined({config, {U, OK}}), TITLE_MAIN, 5},
        {"config wraps down", joined({config, {D, D, D, D, D, D, D, D}}), TITLE_CONFIG, 0},
        {"key config", key_config_menu, TITLE_KEY_CONFIG, 0},
        {"key config back", joined({key_config_menu, {ESC}}), TITLE_CONFIG, 0},
        {"key config return", joined({key_config_menu, {U, OK}}), TITLE_CONFIG, 0},
        {"key config default", joined({key_config_menu, {U, U, OK}}), TITLE_KEY_CONFIG, 14},
        {"key config wraps", joined({key_config_menu, std::vector<int>(16, D)}), TITLE_KEY_CONFIG, 0},
        {"pad config", pad_config_menu, TITLE_PAD_CONFIG, 0},
        {"pad config back", joined({pad_config_menu, {ESC}}), TITLE_CONFIG, 1},
        {"pad config return", joined({pad_config_menu, {U, OK}}), TITLE_CONFIG, 1},
        {"pad config default", joined({pad_config_menu, {U, U, OK}}), TITLE_PAD_CONFIG, 9},
        {"pad config wraps", joined({pad_config_menu, std::vector<int>(11, D)}), TITLE_PAD_CONFIG, 0},
        {"sound", sound, TITLE_SOUND, 0},
        {"sound back", joined({sound, {ESC}}), TITLE_CONFIG, 2},
        {"sound return", joined({sound, {D, D, OK}}), TITLE_CONFIG, 2},
        {"sound ok on music", joined({sound, {D, OK}}), TITLE_SOUND, 1},
        {"sound ok on se", joined({sound, {OK}}), TITLE_SOUND, 0},
        {"sound wraps up", joined({sound, {U}}), TITLE_SOUND, 2},
        {"display", display, TITLE_DISPLAY, 0},
        {"display back", joined({display, {ESC}}), TITLE_CONFIG, 3},
        {"display return", joined({display, {D, D, OK}}), TITLE_CONFIG, 3},
        {"display ok on scaling", joined({display, {D, OK}}), TITLE_DISPLAY, 1},
        {"display wraps", joined({display, {D, D, D}}), TITLE_DISPLAY, 0},
        {"language back", joined({language, {ESC}}), TITLE_CONFIG, 4},
        {"language ok", joined({language, {OK}}), TITLE_CONFIG, 4},
        {"data reset", data_reset, TITLE_DATA_RESET, 0},
        {"data reset back", joined({data_reset, {ESC}}), TITLE_CONFIG, 6},
        {"data reset no", joined({data_reset, {D, OK}}), TITLE_CONFIG, 6},
        {"data reset wraps", joined({data_reset, {D, D}}), TITLE_DATA_RESET, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitleLook look = look_after(keys_of(c.keys));
        EXPECT_EQ(look.state, c.state);
        EXPECT_EQ(look.cursor, c.cursor);
        EXPECT_EQ(tutorial_done, 1);   // nothing was reset
        EXPECT_EQ(restart_program, 0);
    }
}

// A held direction moves a menu's cursor on its first frame, then on every
// eighth frame after the sixteenth (24, 32, ...).
TEST_F(ConfigWalks, AHeldDirectionRepeatsAfterSixteenFrames)
{
    struct Case {
        int hold, cursor;
    };
    const Case cases[] = {{1, 1}, {16, 1}, {23, 1}, {24, 2}, {31, 2}, {32, 3}, {40, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "held " << c.hold);
        std::vector<Press> plan = keys_of(config);
        plan.push_back({D, c.hold});
        TitleLook look = look_after(plan);
        EXPECT_EQ(look.state, TITLE_CONFIG);
        EXPECT_EQ(look.cursor, c.cursor);
    }
}

// DISPLAY: LEFT or RIGHT on WINDOW MODE flips it; on SCALING they step the
// size through its four entries, wrapping, smoothing every size but the
// first. A change restarts the program, DISPLAY reopening on the row.
TEST_F(ConfigWalks, DisplayRowsChangeTheWindowAndRestart)
{
    struct Case {
        int row, key;
        uint8_t windowed_before;
        short size_before;
        uint8_t windowed_after;
        short size_after;
        uint8_t smooth_after;
    };
    const Case cases[] = {
        {0, R, 0, 0, 1, 0, 0}, {0, L, 0, 2, 1, 2, 1}, {0, R, 1, 0, 0, 0, 0},
        {1, R, 0, 0, 0, 1, 1}, {1, R, 0, 2, 0, 3, 1}, {1, R, 0, 3, 0, 0, 0},
        {1, L, 0, 0, 0, 3, 1}, {1, L, 0, 1, 0, 0, 0}, {1, L, 1, 3, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " key " << c.key << " size " << c.size_before);
        if (!window_open) open_program();
        windowed = c.windowed_before;
        screen_size_index = c.size_before;
        smooth_scaling = 9;
        restart_program = 0;
        title_resume_cursor = 0;
        std::vector<int> keys = display;
        for (int r = 0; r < c.row; ++r) keys.push_back(D);
        keys.push_back(c.key);
        look_after(keys_of(keys));
        EXPECT_EQ(windowed, c.windowed_after);
        EXPECT_EQ(screen_size_index, c.size_after);
        if (c.row == 1) EXPECT_EQ(smooth_scaling, c.smooth_after);
        else EXPECT_EQ(smooth_scaling, 9);
        EXPECT_EQ(restart_program, 1);
        EXPECT_EQ(title_resume_cursor, c.row);
        restart_program = 0;
        title_resume_cursor = 0;
    }
}

// Volumes stop at 0 and 100.
TEST_F(ConfigWalks, VolumesStayBetweenZeroAndAHundred)
{
    struct Case {
        int key;
        short before, after;
    };
    const Case cases[] = {{L, 0, 0}, {L, 1, 0}, {R, 99, 100}, {R, 100, 100}, {L, 100, 99}, {R, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.before);
        if (!window_open) open_program();
        se_volume = c.before;
        music_volume = c.before;
        std::vector<int> keys = sound;
        keys.push_back(c.key);   // SE VOLUME
        keys.push_back(D);
        keys.push_back(c.key);   // MUSIC VOLUME
        look_after(keys_of(keys));
        EXPECT_EQ(se_volume, c.after);
        EXPECT_EQ(music_volume, c.after);
    }
}

// DATA RESET asks YES or NO with the marker at x 48 beside the row under
// the cursor: YES at y 96, NO at y 108.
TEST_F(ConfigWalks, DataResetMarksTheRowUnderTheCursor)
{
    struct Case {
        std::vector<int> keys;
        int marked_y, unmarked_y;
    };
    const Case cases[] = {
        {data_reset, 96, 108},
        {joined({data_reset, {D}}), 108, 96},
        {joined({data_reset, {U}}), 108, 96},
        {joined({data_reset, {D, D}}), 96, 108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "marked at " << c.marked_y);
        TitleLook look = look_after(keys_of(c.keys));
        ASSERT_EQ(look.state, TITLE_DATA_RESET);
        EXPECT_TRUE(shows(frame_lines, text_requests(68, 96, "YES", 1)));
        EXPECT_TRUE(shows(frame_lines, text_requests(68, 108, "NO", 1)));
        EXPECT_TRUE(shows(frame_lines, text_requests(48, c.marked_y, ">", 1)));
        EXPECT_FALSE(shows(frame_lines, text_requests(48, c.unmarked_y, ">", 1)));
    }
}

namespace {

struct Shown {
    int x, y;
    std::string text;   // empty: the number
    int selected;
    int number = 0, count = 0, zeros = 0;
};

Shown number(int x, int y, int value, int count, int selected, int zeros)
{
    return {x, y, "", selected, value, count, zeros};
}

std::vector<std::string> requests_of(const Shown& s)
{
    auto selected = static_cast<uint8_t>(s.selected);
    if (!s.text.empty()) return text_requests(s.x, s.y, s.text.c_str(), selected);
    return number_requests(s.x, s.y, s.number, s.count, selected, static_cast<uint8_t>(s.zeros));
}

std::string arrow_at(int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y) + " transparent 1"; }

int pictures_ending(const std::vector<std::string>& frame, const std::string& end)
{
    int n = 0;
    for (const std::string& l : frame)
        if (l.compare(0, 5, "draw ") == 0 && l.size() >= end.size() && l.compare(l.size() - end.size(), end.size(), end) == 0)
            ++n;
    return n;
}

}  // namespace

// What each menu shows on its rows: labels bright on the cursor's row, the
// values beside them where the menu puts them.
TEST_F(ConfigWalks, EachMenuShowsItsRowsAndValues)
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        uint8_t story, windowed_value;
        short size;
        std::vector<Shown> shown, not_shown;
        std::vector<int> arrow_rows;   // rows flanked by the arrows (y); x pairs by menu
        int arrow_left_x, arrow_right_x;
    };
    const std::string on = "          ON", off = "          OFF";
    const Case cases[] = {
        {"config", config, 1, 0, 0,
         {{48, 42, "CONFIG", 1}, {48, 96, "KEY CONFIG", 1}, {48, 108, "PAD CONFIG", 0}, {48, 120, "SOUND", 0},
          {48, 132, "DISPLAY", 0}, {48, 144, "LANGUAGE", 0}, {48, 156, "STORY", 0}, {48, 156, on, 0},
          {48, 168, "DATA RESET", 0}, {48, 180, "RETURN", 0}},
         {{48, 96, "KEY CONFIG", 0}, {48, 156, off, 0}}, {}, 0, 0},
        {"config on story, stories off", joined({config, {D, D, D, D, D}}), 0, 0, 0,
         {{48, 156, "STORY", 1}, {48, 156, off, 1}, {48, 96, "KEY CONFIG", 0}},
         {{48, 156, on, 1}}, {}, 0, 0},
        {"config on return", joined({config, {U}}), 1, 0, 0, {{48, 180, "RETURN", 1}, {48, 156, on, 0}}, {}, {}, 0, 0},
        {"sound", sound, 1, 0, 0,
         {{48, 42, "SOUND", 1}, {48, 96, "SE VOLUME", 1}, {48, 108, "MUSIC VOLUME", 0}, {48, 120, "RETURN", 0},
          number(118, 96, 37, 10, 1, 0), number(118, 108, 64, 10, 0, 0)},
         {}, {96, 108}, 160, 200},
        {"sound on music", joined({sound, {D}}), 1, 0, 0,
         {{48, 96, "SE VOLUME", 0}, {48, 108, "MUSIC VOLUME", 1}, number(118, 96, 37, 10, 0, 0),
          number(118, 108, 64, 10, 1, 0)},
         {}, {96, 108}, 160, 200},
        {"display", display, 1, 1, 2,
         {{48, 42, "DISPLAY", 1}, {48, 96, "WINDOW MODE", 1}, {176, 96, "ON", 1}, {48, 108, "SCALING", 0},
          {176, 108, "16:10(BILINEAR)", 0}, {48, 120, "RETURN", 0}},
         {{176, 96, "OFF", 1}}, {96, 108}, 150, 290},
        {"display on scaling", joined({display, {D}}), 1, 0, 0,
         {{48, 96, "WINDOW MODE", 0}, {176, 96, "OFF", 0}, {48, 108, "SCALING", 1}, {176, 108, "16:9(DOT-BY-DOT)", 1}},
         {}, {96, 108}, 150, 290},
        {"display size 1", display, 1, 0, 1, {{176, 108, "4:3((BILINEAR)", 0}}, {}, {96, 108}, 150, 290},
        {"display size 3", display, 1, 0, 3, {{176, 108, "16:9(BILINEAR)", 0}}, {}, {96, 108}, 150, 290},
        {"display size out of range", display, 1, 0, 4, {{176, 108, "16:9(BILINEAR)", 0}}, {}, {96, 108}, 150, 290},
        {"display size below range", display, 1, 0, -1, {{176, 108, "16:9(BILINEAR)", 0}}, {}, {96, 108}, 150, 290},
        {"key config", key_config_menu, 1, 0, 0,
         {{48, 42, "KEY CONFIG", 1},
          {48, 96, "LEFT", 1}, {230, 96, "A", 1}, {230, 96, "            AND LEFT", 1},
          {48, 105, "RIGHT", 0}, {230, 105, "D", 0}, {230, 105, "            AND RIGHT", 0},
          {48, 114, "UP", 0}, {230, 114, "W", 0}, {230, 114, "            AND UP", 0},
          {48, 123, "DOWN", 0}, {230, 123, "S", 0}, {230, 123, "            AND DOWN", 0},
          {48, 132, "SHOT", 0}, {230, 132, "Z", 0}, {48, 141, "OMEGA WEAPON", 0}, {230, 141, "X", 0},
          {48, 150, "TURN", 0}, {230, 150, "C", 0}, {48, 159, "CHANGE LEFT", 0}, {230, 159, "Q", 0},
          {48, 168, "CHANGE RIGHT", 0}, {230, 168, "E", 0}, {48, 177, "OK", 0}, {230, 177, "SPACE", 0},
          {48, 186, "CANCEL", 0}, {230, 186, "BACK", 0}, {48, 195, "SCREEN SHOT", 0}, {230, 195, "HOME", 0},
          {48, 204, "PAUSE", 0}, {230, 204, "TAB", 0}, {48, 213, "RESET", 0}, {230, 213, "DELETE", 0},
          {48, 222, "DEFAULT", 0}, {48, 231, "RETURN", 0}},
         {{230, 132, "            AND LEFT", 0}}, {}, 0, 0},
        {"key config on reset", joined({key_config_menu, {U, U, U}}), 1, 0, 0,
         {{48, 213, "RESET", 1}, {230, 213, "DELETE", 1}, {48, 96, "LEFT", 0}, {230, 96, "A", 0}}, {}, {}, 0, 0},
        {"pad config", pad_config_menu, 1, 0, 0,
         {{48, 42, "PAD CONFIG", 1}, {48, 96, "SHOT", 1}, {230, 96, "L TRIGGER", 1}, {48, 108, "OMEGA WEAPON", 0},
          {230, 108, "R TRIGGER", 0}, {48, 120, "TURN", 0}, number(230, 120, 4, 1, 0, 1), {48, 132, "CHANGE LEFT", 0},
          number(230, 132, 1, 1, 0, 1), {48, 144, "CHANGE RIGHT", 0}, number(230, 144, 16, 1, 0, 1),
          {48, 156, "OK", 0}, {48, 168, "CANCEL", 0}, {48, 180, "SCREEN SHOT", 0}, {48, 192, "PAUSE", 0},
          {48, 204, "DEFAULT", 0}, {48, 216, "RETURN", 0}},
         {}, {}, 0, 0},
    };
    const int keys_by_binding[14] = {30, 17, 32, 31, 44, 45, 46, 16, 18, 57, 14, 199, 15, 211};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_open) open_program();
        story_enabled = c.story;
        windowed = c.windowed_value;
        screen_size_index = c.size;
        se_volume = 37;
        music_volume = 64;
        for (int b = 0; b < 14; ++b) key_config[b] = keys_by_binding[b];
        pad_config[BIND_SHOT] = 20;
        pad_config[BIND_OMEGA_WEAPON] = 21;
        pad_config[BIND_TURN] = 7;
        pad_config[BIND_CHANGE_LEFT] = 4;
        pad_config[BIND_CHANGE_RIGHT] = 19;
        TitleLook look = look_after(keys_of(c.keys));
        ASSERT_GE(look.state, TITLE_CONFIG);
        for (const Shown& s : c.shown)
            EXPECT_TRUE(shows(frame_lines, requests_of(s))) << "missing " << s.text << " at " << s.x << "," << s.y;
        for (const Shown& s : c.not_shown)
            EXPECT_FALSE(shows(frame_lines, requests_of(s))) << "unwanted " << s.text << " at " << s.x << "," << s.y;
        for (int y : c.arrow_rows) {
            EXPECT_EQ(pictures_ending(frame_lines, arrow_at(c.arrow_left_x, y - 12)), 1) << "row " << y;
            EXPECT_EQ(pictures_ending(frame_lines, arrow_at(c.arrow_right_x, y - 12)), 1) << "row " << y;
        }
    }
}

// DEFAULT gives every binding its fresh-install key or pad input (the pad's
// by its layout) and keeps the menu open on DEFAULT.
TEST_F(ConfigWalks, DefaultRowsRestoreTheFreshBindings)
{
    // LEFT, UP, RIGHT, DOWN, SHOT, OMEGA WEAPON, TURN, CHANGE LEFT, CHANGE RIGHT, OK, CANCEL, SCREEN SHOT, PAUSE, RESET
    const int default_keys[14] = {30, 17, 32, 31, 79, 80, 81, 16, 18, 79, 80, 75, 82, 50};
    // SHOT .. PAUSE by layout: 1 (XInput), otherwise
    const int default_pads[2][9] = {{4, 5, 9, 20, 21, 4, 5, 7, 11}, {4, 6, 9, 10, 11, 4, 6, 5, 12}};
    if (!window_open) open_program();
    for (int b = 0; b < 14; ++b) key_config[b] = 44;
    TitleLook look = look_after(keys_of(joined({key_config_menu, {U, U, OK}})));
    EXPECT_EQ(look.state, TITLE_KEY_CONFIG);
    EXPECT_EQ(look.cursor, 14);
    for (int b = 0; b < 14; ++b) EXPECT_EQ(key_config[b], default_keys[b]) << b;

    uint8_t layout_before = xinput_pad_layout;
    for (uint8_t layout : {1, 0}) {
        SCOPED_TRACE(::testing::Message() << "layout " << int(layout));
        xinput_pad_layout = layout;
        for (int b = BIND_SHOT; b <= BIND_PAUSE; ++b) pad_config[b] = 19;
        look = look_after(keys_of(joined({pad_config_menu, {U, U, OK}})));
        EXPECT_EQ(look.state, TITLE_PAD_CONFIG);
        EXPECT_EQ(look.cursor, 9);
        for (int b = BIND_SHOT; b <= BIND_PAUSE; ++b)
            EXPECT_EQ(pad_config[b], default_pads[layout == 1 ? 0 : 1][b - BIND_SHOT]) << b;
    }
    xinput_pad_layout = layout_before;
}

namespace {

int held_scan_code = 0;

void hold_one_key(int, unsigned char keys[256], int*)
{
    if (held_scan_code > 0) keys[held_scan_code] = 1;
}

}  // namespace

// A capture takes only the listed keys: no arrows, Escape, function keys,
// Caps Lock or Alt. Each listed key alone is captured as itself.
TEST_F(ConfigWalks, CaptureTakesOnlyTheListedKeys)
{
    const int listed[] = {14, 15, 28, 42, 54, 29, 157, 199, 207, 211, 209, 201, 57, 210, 12, 125, 144,
                          52, 53, 70, 39, 146, 26, 27, 145, 43, 51, 183, 197, 82, 79, 80, 81, 75,
                          76, 77, 71, 72, 73, 55, 78, 74, 83, 181, 156, 30, 48, 46, 32, 18, 33,
                          34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17,
                          45, 21, 44, 11, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(sizeof listed / sizeof listed[0], 81u);
    open_program();
    test_set_input_script(hold_one_key);
    for (int code = 1; code < 256; ++code) {
        held_scan_code = code;
        gfx_present();
        bool is_listed = std::find(std::begin(listed), std::end(listed), code) != std::end(listed);
        EXPECT_EQ(capture_config_key(), is_listed ? code : 0) << "scan code " << code;
    }
    held_scan_code = 0;
    gfx_present();
    EXPECT_EQ(capture_config_key(), 0);
    test_set_input_script(nullptr);
}

// While a capture runs, the binding on the cursor's row blinks: drawn while
// frame_counter / 8 is even, left out while it is odd; the other rows keep
// theirs. KEY CONFIG and PAD CONFIG alike.
TEST_F(ConfigWalks, TheCapturedRowBlinksEveryEightFrames)
{
    Press button3 = {0, 1, 3};
    struct Case {
        const char* name;
        std::vector<Press> start;   // opens the menu and starts a capture on row 0
        std::vector<std::string> row0, row1;
    };
    std::vector<Press> key_start = keys_of(key_config_menu);
    key_start.push_back({KEY_Q});
    std::vector<Press> pad_start = keys_of(pad_config_menu);
    pad_start.push_back(button3);
    if (!window_open) open_program();
    for (const Case& c : {Case{"keys", key_start, text_requests(230, 96, "A", 1), text_requests(230, 105, "D", 0)},
                          Case{"pad", pad_start, text_requests(230, 96, "L TRIGGER", 1),
                               text_requests(230, 108, "R TRIGGER", 0)}}) {
        int drawn = 0, left_out = 0;
        for (int wait = 0; wait < 16; ++wait) {
            SCOPED_TRACE(::testing::Message() << c.name << " wait " << wait);
            key_config[BIND_LEFT] = KEY_A;
            key_config[BIND_RIGHT] = KEY_D;
            pad_config[BIND_SHOT] = 20;
            pad_config[BIND_OMEGA_WEAPON] = 21;
            std::vector<Press> plan = c.start;
            if (wait > 0) plan.push_back({0, wait});
            TitleLook look = look_after(plan);
            ASSERT_EQ(title.capturing, 1);
            ASSERT_GE(look_counter, 0);
            bool on = (look_counter / 8) % 2 == 0;
            EXPECT_EQ(shows(frame_lines, c.row0), on) << "counter " << look_counter;
            EXPECT_TRUE(shows(frame_lines, c.row1));
            (on ? drawn : left_out) += 1;
        }
        EXPECT_GT(drawn, 0);
        EXPECT_GT(left_out, 0);
    }
}

// The title's own menus as drawn: the main menu's seven entries at y 140 +
// 12 i; the difficulty list (five names and RETURN) with the hi-score of the
// difficulty under the cursor at (208, its row); the EXTRA and ULTRA notices
// as their three lines at (80, 88 + 24 i) over the notice window at (64, 64).
TEST_F(ConfigWalks, TheTitleMenusShowTheirEntriesScoresAndNotices)
{
    if (!window_open) open_program();
    extra_unlocked = 0;
    ultra_unlocked = 0;
    last_difficulty = 2;
    for (int d = 0; d < 6; ++d) hi_scores[d] = 11111 * (d + 1);
    const char* main_entries[7] = {"NEW GAME", "EXTRA", "TUTORIAL", "LOAD", "REPLAY", "CONFIG", "QUIT"};

    TitleLook look = look_after(keys_of({D}));
    ASSERT_EQ(look.state, TITLE_MAIN);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(shows(frame_lines, text_requests(48, 140 + 12 * i, main_entries[i], i == 1 ? 1 : 0))) << i;

    struct Case {
        std::vector<int> keys;
        int cursor;
    };
    for (const Case& c : {Case{{OK}, 2}, Case{{OK, U, U}, 0}, Case{{OK, D, D}, 4}, Case{{OK, D, D, D}, 5}}) {
        SCOPED_TRACE(::testing::Message() << "difficulty cursor " << c.cursor);
        last_difficulty = 2;
        look = look_after(keys_of(c.keys));
        ASSERT_EQ(look.state, TITLE_DIFFICULTY);
        ASSERT_EQ(look.cursor, c.cursor);
        for (int i = 0; i < 6; ++i) {
            const char* name = i < 5 ? difficulty_names[i] : "RETURN";
            EXPECT_TRUE(shows(frame_lines, text_requests(48, 140 + 12 * i, name, i == c.cursor ? 1 : 0))) << i;
        }
        int scores = 0;
        for (int i = 0; i < 6; ++i)
            for (int d = 0; d < 5; ++d) {
                char line[32];
                std::snprintf(line, sizeof line, "  HIGH SCORE %8d", hi_scores[d]);
                if (shows(frame_lines, text_requests(208, 140 + 12 * i, line, 1))) {
                    ++scores;
                    EXPECT_EQ(i, c.cursor);
                    EXPECT_EQ(d, c.cursor);
                }
            }
        EXPECT_EQ(scores, c.cursor < 5 ? 1 : 0);
    }

    struct Notice {
        std::vector<int> keys;
        int state, first_line;
    };
    for (const Notice& n : {Notice{{D, OK}, TITLE_EXTRA_NOTICE, 3}, Notice{{OK, D, D, OK}, TITLE_ULTRA_NOTICE, 6}}) {
        SCOPED_TRACE(n.state);
        last_difficulty = 2;
        look = look_after(keys_of(n.keys));
        ASSERT_EQ(look.state, n.state);
        EXPECT_TRUE(shows(frame_lines, {"blend 1 96", "box 0,0 448,252 colour 000000 filled 1", "blend 0 0"}));
        int windows = 0;
        const std::string place = " at 64,64 transparent 1";
        for (const std::string& l : frame_lines)
            if (l.rfind("draw ", 0) == 0 && l.size() > place.size() &&
                l.compare(l.size() - place.size(), place.size(), place) == 0)
                ++windows;
        EXPECT_EQ(windows, 1);
        for (int i = 0; i < 3; ++i) {
            const char* text = title.notice_lines[n.first_line + i];
            auto line = requests_of_call([&] { font_draw_text(80, 88 + 24 * i, text, 0xffffff, 0); });
            ASSERT_FALSE(line.empty());
            EXPECT_TRUE(std::find(frame_lines.begin(), frame_lines.end(), line[0]) != frame_lines.end()) << text;
        }
    }
}

// The SCREEN SHOT key (numeric pad 4 by default) takes a shot in every
// title menu but KEY CONFIG and PAD CONFIG, where it may be the key being
// bound: there the shot count stays and no file is written.
TEST_F(ConfigWalks, NoScreenshotIsTakenInTheKeyAndPadConfigMenus)
{
    struct Case {
        const char* name;
        std::vector<int> menu;
        int state;
        bool shot;
    };
    const Case cases[] = {
        {"config", config, TITLE_CONFIG, true},
        {"key config", key_config_menu, TITLE_KEY_CONFIG, false},
        {"pad config", pad_config_menu, TITLE_PAD_CONFIG, false},
        {"sound", sound, TITLE_SOUND, true},
        {"display", display, TITLE_DISPLAY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path() + "/ScreenShots");
        if (!window_open) open_program();
        ASSERT_EQ(key_config[BIND_SCREEN_SHOT], 0x4B);
        next_screenshot_number = 5;
        TitleLook look = look_after(keys_of(joined({c.menu, {0x4B}})));
        EXPECT_EQ(look.state, c.state);
        EXPECT_EQ(next_screenshot_number, c.shot ? 6 : 5);
        EXPECT_EQ(std::filesystem::exists(folder.path() + "/ScreenShots/SS0005.bmp"), c.shot);
    }
}

// A pad button is a capture only on a binding row: on DEFAULT (row 9) the
// pad's OK button restores the fresh bindings like the OK key does, and no
// capture starts there.
TEST_F(ConfigWalks, ThePadsOkButtonOnDefaultRestoresRatherThanCaptures)
{
    const int default_pads[9] = {4, 5, 9, 20, 21, 4, 5, 7, 11};   // SHOT .. PAUSE, the XInput layout
    if (!window_open) open_program();
    uint8_t layout_before = xinput_pad_layout;
    xinput_pad_layout = 1;
    for (int b = BIND_SHOT; b <= BIND_PAUSE; ++b) pad_config[b] = 19;   // OK on button 15 too
    std::vector<Press> plan = keys_of(joined({pad_config_menu, {U, U}}));
    plan.push_back({0, 1, 15});
    TitleLook look = look_after(plan);
    EXPECT_EQ(look.state, TITLE_PAD_CONFIG);
    EXPECT_EQ(look.cursor, 9);
    EXPECT_EQ(title.capturing, 0);
    for (int b = BIND_SHOT; b <= BIND_PAUSE; ++b) EXPECT_EQ(pad_config[b], default_pads[b - BIND_SHOT]) << b;
    xinput_pad_layout = layout_before;
}
