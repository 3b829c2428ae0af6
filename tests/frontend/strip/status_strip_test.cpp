// The strip drawn for known values, read back from the screen surface.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/world/scene_state.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/message_window.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"
#include "support/drawn_requests.h"
#include "support/front_end_fixture.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << c.r << "," << c.g << "," << c.b; }

Rgb pixel(int x, int y)
{
    unsigned char rgba[4] = {};
    test_read_pixels(screen_surface, x, y, 1, 1, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

const Rgb cyan = {0, 255, 255}, green = {0, 255, 0}, red = {255, 0, 0}, outline = {63, 175, 161};

class StatusStrip : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        test_use_raster(1);   // reads the drawn pixels back
        open_program();
        stage_id = 1;
        frame_counter = 100;
        clear_timer = 0;
        hud_hidden = 0;
        run = RunState{};
        player = PlayerState{};
        run.party_size = 1;
        run.robots_remaining = 1;
        robot_max_hp[0] = 258;
        robot_max_energy[0] = 15000;
        gfx_set_draw_target(screen_surface);
        gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(0, 0, 0), 1);
    }
};

}  // namespace

// HP: outline 258 x 135 / 258 = 135 wide from x 106; fill hp x 133 / 258
// from x 107 (at least 1 pixel with any HP). Energy the same over 15000.
TEST_F(StatusStrip, BarsFillByTheRobotsValues)
{
    struct Case {
        int hp, energy;
        int hp_last_x, energy_last_x;   // last filled column; 106 = none
    };
    const Case cases[] = {
        {258, 15000, 239, 239},   // full: 133 -> at most 135 - 2 = 133 pixels, x 107-239
        {129, 7500, 172, 172},    // 66 pixels, x 107-172
        {1, 100, 107, 107},       // 1 x 133 / 258 = 0 and 100 x 133 / 15000 = 0: one pixel each
        {0, 0, 106, 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(0, 0, 0), 1);
        run.robot_hp[0] = c.hp;
        player.robot_energy[0] = c.energy;
        draw_status_bar();
        EXPECT_EQ(pixel(150, 229), outline);
        if (c.hp_last_x > 106) {
            EXPECT_EQ(pixel(c.hp_last_x, 231), cyan);
        }
        EXPECT_NE(pixel(c.hp_last_x + 1, 231), cyan);
        if (c.energy_last_x > 106) {
            EXPECT_EQ(pixel(c.energy_last_x, 237), green);
        }
        EXPECT_NE(pixel(c.energy_last_x + 1, 237), green);
    }
}

// The strip draws nothing on the stage's first frames, after the clear's 160
// frames, or while the staff roll hides it.
TEST_F(StatusStrip, IsAbsentWhenHidden)
{
    run.robot_hp[0] = 258;
    struct Case {
        int frame, clear, hidden;
        bool drawn;
    };
    const Case cases[] = {{100, 0, 0, true}, {2, 0, 0, false}, {100, 161, 0, false}, {100, 0, 1, false}};
    for (const Case& c : cases) {
        gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(0, 0, 0), 1);
        frame_counter = c.frame;
        clear_timer = c.clear;
        hud_hidden = static_cast<uint8_t>(c.hidden);
        draw_status_bar();
        EXPECT_EQ(pixel(200, 231) == cyan, c.drawn) << c.frame << " " << c.clear << " " << c.hidden;
    }
}

// Gauges: 80 pixels for one, 38 for two (42 apart), 24 for more (28 apart),
// from x 363 over y 5-7; value x length / maximum, at least 1 while above 0.
TEST_F(StatusStrip, BossGaugesScaleToTheirCount)
{
    struct Case {
        short count;
        int gauge, value, maximum;
        int first_x, last_x;
    };
    const Case cases[] = {
        {1, 0, 50, 100, 363, 402},      // 40 pixels
        {2, 1, 100, 100, 405, 442},     // 38 pixels from 363 + 42
        {3, 2, 1, 1000, 419, 419},      // 24 / 1000 -> at least 1, from 363 + 56
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(0, 0, 0), 1);
        boss_gauge_count = c.count;
        for (int g = 0; g < boss_gauge_slots; ++g) boss_gauge_max[g] = boss_gauge_value[g] = 0;
        boss_gauge_max[c.gauge] = c.maximum;
        boss_gauge_value[c.gauge] = c.value;
        draw_message_and_gauges();
        EXPECT_EQ(pixel(c.first_x, 6), red);
        EXPECT_EQ(pixel(c.last_x, 6), red);
        EXPECT_NE(pixel(c.last_x + 1, 6), red);
    }
    boss_gauge_count = 0;
}

// The score's units digit is centred at x 112 and the hi-score's at x 282;
// the line is absent in tutorial stages.
TEST_F(StatusStrip, ScoreDigitsStandWhereTheyBelong)
{
    auto lit = [](int x1, int x2) {
        for (int x = x1; x <= x2; ++x)
            for (int y = 2; y <= 12; ++y)
                if (!(pixel(x, y) == Rgb{0, 0, 0})) return true;
        return false;
    };
    run.score = 7;
    hi_scores[difficulty = 2] = 0;
    replay_mode = 0;
    draw_score(0);
    EXPECT_TRUE(lit(108, 116));    // "7"
    EXPECT_FALSE(lit(100, 106));   // no leading zeros
    EXPECT_TRUE(lit(278, 286));    // the live score passes the hi-score 0
    gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(0, 0, 0), 1);
    stage_id = 201;
    draw_score(0);
    EXPECT_FALSE(lit(0, 447));
}

// The pause menu darkens the whole picture with alpha 128.
TEST_F(StatusStrip, PauseMenuVeilsThePicture)
{
    gfx_draw_box(0, 0, screen_width, screen_height, gfx_make_color(255, 255, 255), 1);
    paused = 1;
    pause_cursor = 0;
    draw_pause_menu();
    paused = 0;
    Rgb veiled = pixel(440, 250);
    EXPECT_NEAR(veiled.r, 127, 1);
    EXPECT_NEAR(veiled.g, 127, 1);
}

namespace {

struct PauseRowLook {
    const char* label;
    int y;
};

}  // namespace

// The pause menu's rows by stage: the full six from stage 1 to 28 but 25,
// RESUME and RETURN TO TITLE for the ending (0 and 25), three rows with
// their own RESTART help in the extra area (29-32) and the tutorial (201
// and up); the row under the cursor bright, its help's four lines below;
// the difficulty label at x 395 (y 18 under a boss gauge, else 2) only with
// the full menu.
TEST_F(StatusStrip, PauseMenuRowsFollowTheStage)
{
    const std::vector<PauseRowLook> full = {{"RESUME", 64}, {"RESTART", 78}, {"AREA RESTART", 92},
                                            {"SAVE", 106},  {"LOAD", 120},   {"RETURN TO TITLE", 134}};
    const std::vector<PauseRowLook> ending = {{"RESUME", 64}, {"RETURN TO TITLE", 78}};
    const std::vector<PauseRowLook> short_menu = {{"RESUME", 64}, {"RESTART", 78}, {"RETURN TO TITLE", 92}};
    struct Case {
        short stage, cursor, gauges;
        const std::vector<PauseRowLook>* rows;
        int help;   // the help text under the cursor
        bool label;
    };
    const Case cases[] = {
        {1, 0, 0, &full, 0, true},       {1, 5, 0, &full, 5, true},       {24, 2, 1, &full, 2, true},
        {26, 3, 0, &full, 3, true},      {28, 4, 2, &full, 4, true},      {0, 0, 0, &ending, 0, false},
        {0, 1, 0, &ending, 5, false},    {25, 1, 0, &ending, 5, false},   {29, 1, 0, &short_menu, 7, false},
        {32, 1, 0, &short_menu, 7, false}, {32, 2, 0, &short_menu, 5, false}, {201, 1, 0, &short_menu, 6, false},
        {205, 0, 0, &short_menu, 0, false}, {33, 1, 0, &full, 1, true},
    };
    // help texts told apart whatever the language's files say
    for (int h = 0; h < pause_help_entries; ++h)
        for (int i = 0; i < pause_help_lines; ++i)
            std::snprintf(pause_help_text[h][i], pause_help_line_capacity, "help %d line %d", h, i);
    difficulty = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage << " cursor " << c.cursor);
        stage_id = c.stage;
        pause_cursor = c.cursor;
        boss_gauge_count = c.gauges;
        paused = 1;
        std::vector<std::string> frame = requests_of_call([] { draw_pause_menu(); });
        paused = 0;
        EXPECT_TRUE(shows(frame, text_requests(40, 36, "PAUSE", 1)));
        for (size_t r = 0; r < c.rows->size(); ++r) {
            const PauseRowLook& row = (*c.rows)[r];
            EXPECT_TRUE(shows(frame, text_requests(40, row.y, row.label, r == static_cast<size_t>(c.cursor) ? 1 : 0)))
                << row.label;
        }
        // no row below the menu's last
        int next_y = c.rows->back().y + 14;
        for (const char* label : {"RESTART", "AREA RESTART", "SAVE", "LOAD", "RETURN TO TITLE"}) {
            EXPECT_FALSE(shows(frame, text_requests(40, next_y, label, 0))) << label;
            EXPECT_FALSE(shows(frame, text_requests(40, next_y, label, 1))) << label;
        }
        for (int i = 0; i < pause_help_lines; ++i) {
            const char* line = pause_help_text[c.help][i];
            auto text = requests_of_call([&] { font_draw_text(40, 160 + i * pause_text_pitch, line, 0xffffff, 0); });
            EXPECT_TRUE(shows(frame, text)) << line;
        }
        auto label = text_requests(395, c.gauges > 0 ? 18 : 2, difficulty_labels[3], 1);
        EXPECT_EQ(shows(frame, label), c.label);
    }
    difficulty = 0;   // the first and last of the five
    stage_id = 1;
    pause_cursor = 0;
    boss_gauge_count = 0;
    paused = 1;
    std::vector<std::string> frame = requests_of_call([] { draw_pause_menu(); });
    EXPECT_TRUE(shows(frame, text_requests(395, 2, difficulty_labels[0], 1)));
    difficulty = 4;
    frame = requests_of_call([] { draw_pause_menu(); });
    EXPECT_TRUE(shows(frame, text_requests(395, 2, difficulty_labels[4], 1)));
    paused = 0;
    frame = requests_of_call([] { draw_pause_menu(); });
    EXPECT_TRUE(frame.empty());
    load_pause_menu_texts();
}

namespace {

std::string picture_line(int x, int y, int handle)
{
    std::vector<std::string> lines = requests_of_call([&] { gfx_draw_graphic(x, y, handle, 1); });
    return lines.empty() ? std::string() : lines[0];
}

std::string filled_box(int x1, int y1, int x2, int y2, const char* colour)
{
    char line[96];
    std::snprintf(line, sizeof line, "box %d,%d %d,%d colour %s filled 1", x1, y1, x2, y2, colour);
    return line;
}

bool has_line(const std::vector<std::string>& frame, const std::string& line)
{
    return std::find(frame.begin(), frame.end(), line) != frame.end();
}

int boxes_from(const std::vector<std::string>& frame, int x)
{
    int n = 0;
    std::string start = "box " + std::to_string(x) + ",";
    for (const std::string& l : frame)
        if (l.rfind(start, 0) == 0) ++n;
    return n;
}

}  // namespace

// The party's panels: a party of three in play order from the robot in
// play sits at positions 1, 2, 0 (58 apart from x 266), of two at 1, 0;
// a living robot's panel and pair icon, a destroyed one's panel and icon
// 6 on; a living robot's three bars from x 288 + 58 p, 34 long at most:
// HP (229-237), energy (240-242) and omega charges (245-247), at least 1
// for any value, none for 0. Pips: one per omega charge the robot can hold
// from x 51, 8 apart at y 241, full for those it holds.
TEST_F(StatusStrip, PanelsAndPipsFollowTheParty)
{
    const int icon_of[robot_count] = {0, 4, 2, 5, 1, 2, 0, 5, 3, 3, 1, 4};
    struct Case {
        int size, slot;
        int party[3];
        int hp[3];   // by party entry
        int positions[3];   // by party entry
    };
    const Case cases[] = {
        {3, 0, {0, 5, 8}, {258, 258, 258}, {1, 2, 0}},
        {3, 1, {0, 5, 8}, {258, 129, 1}, {0, 1, 2}},
        {3, 2, {0, 5, 8}, {258, 0, 86}, {2, 0, 1}},
        {2, 0, {0, 5, -1}, {258, 258, 0}, {1, 0, -1}},
        {2, 1, {0, 5, -1}, {0, 258, 0}, {0, 1, -1}},
    };
    frame_counter = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "party of " << c.size << " from slot " << c.slot);
        run = RunState{};
        player = PlayerState{};
        run.party_size = c.size;
        run.robots_remaining = 1;
        run.party_slot = c.slot;
        run.current_robot = c.party[c.slot];
        for (int n = 0; n < c.size; ++n) {
            int r = c.party[n];
            run.party[n] = r;
            robot_max_hp[r] = 258;
            run.robot_hp[r] = c.hp[n];
            robot_max_energy[r] = 15000;
            player.robot_energy[r] = 7500;
            run.omega_charges[r][0] = 2;
            run.omega_charges[r][1] = 3;
        }
        std::vector<std::string> frame = requests_of_call([] { draw_status_bar(); });
        for (int n = 0; n < c.size; ++n) {
            int r = c.party[n], x = 58 * c.positions[n];
            bool living = c.hp[n] > 0;
            SCOPED_TRACE(::testing::Message() << "robot " << r);
            EXPECT_TRUE(has_line(frame, picture_line(266 + x, 228, status_frame_pictures[living ? 3 : 4])));
            EXPECT_TRUE(has_line(frame, picture_line(266 + x, 228, party_icon_pictures[icon_of[r] + (living ? 0 : 6)])));
            if (!living) {
                EXPECT_EQ(boxes_from(frame, 288 + x), 0);
                continue;
            }
            int hp_length = std::max(1, c.hp[n] * 34 / 258);
            EXPECT_TRUE(has_line(frame, filled_box(288 + x, 229, 288 + x + hp_length, 237, "00ffff")));
            EXPECT_TRUE(has_line(frame, filled_box(288 + x, 240, 288 + x + 17, 242, "00ff00")));
            EXPECT_TRUE(has_line(frame, filled_box(288 + x, 245, 288 + x + 22, 247, "ffd0a1")));
            EXPECT_EQ(boxes_from(frame, 288 + x), 3);
        }
        EXPECT_TRUE(has_line(frame, picture_line(51, 241, status_frame_pictures[1])));
        EXPECT_TRUE(has_line(frame, picture_line(59, 241, status_frame_pictures[1])));
        EXPECT_TRUE(has_line(frame, picture_line(67, 241, status_frame_pictures[2])));
        EXPECT_FALSE(has_line(frame, picture_line(75, 241, status_frame_pictures[2])));
        EXPECT_FALSE(has_line(frame, picture_line(43, 241, status_frame_pictures[1])));
    }
    // the bars' ends: a full omega store fills 34, an empty one and an
    // empty energy draw nothing
    run.party_size = 1;
    run.party_slot = 0;
    run.party[0] = 0;
    run.current_robot = 0;
    run.robot_hp[0] = 258;
    player.robot_energy[0] = 0;
    run.omega_charges[0][0] = 3;
    run.omega_charges[0][1] = 3;
    std::vector<std::string> frame = requests_of_call([] { draw_status_bar(); });
    EXPECT_TRUE(has_line(frame, filled_box(288 + 58, 245, 288 + 58 + 34, 247, "ffd0a1")));
    EXPECT_EQ(boxes_from(frame, 288 + 58), 2);
    EXPECT_TRUE(has_line(frame, picture_line(67, 241, status_frame_pictures[1])));
    // no panels, pips or pulse while the robot in play is being destroyed
    player.destroyed_timer = 5;
    frame = requests_of_call([] { draw_status_bar(); });
    EXPECT_EQ(boxes_from(frame, 288 + 58), 0);
    EXPECT_FALSE(has_line(frame, picture_line(51, 241, status_frame_pictures[1])));
    EXPECT_FALSE(has_line(frame, picture_line(324, 228, status_frame_pictures[5])));
}

// The pilot's face at (0, 212) for pilots 0-5 and faces 0-15 only.
TEST_F(StatusStrip, ThePilotsFaceShowsForKnownPilotsAndFaces)
{
    run.robot_hp[0] = 258;
    struct Case {
        short pilot, face;
        bool shown;
    };
    const Case cases[] = {{0, 0, true}, {5, 15, true}, {3, 4, true}, {6, 0, false}, {-1, 0, false}, {2, 16, false},
                          {2, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pilot " << c.pilot << " face " << c.face);
        player.pilot_index = c.pilot;
        pilot_expression = c.face;
        std::vector<std::string> frame = requests_of_call([] { draw_status_bar(); });
        const std::string place = " at 0,212 transparent 1";
        int faces = 0;
        for (const std::string& l : frame)
            if (l.size() > place.size() && l.compare(l.size() - place.size(), place.size(), place) == 0) ++faces;
        EXPECT_EQ(faces, c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_TRUE(has_line(frame, picture_line(0, 212, pilot_face_pictures[c.pilot][c.face])));
        }
    }
}

// Holding a robot change shows the indicator once another robot remains:
// the frame (two or three panels) with alpha 192, the cursor on the panel
// in play, and the side cursor toward the robot the change reaches (right
// of the panel in play for the next one in a party of three, else left).
TEST_F(StatusStrip, TheChangeIndicatorPointsAtTheNextLivingRobot)
{
    struct Case {
        int size, slot, counter;
        int dead_entry;   // -1 none
        bool right;
    };
    const Case cases[] = {
        {3, 0, 10, -1, true}, {3, 0, -10, -1, false}, {3, 2, 10, -1, true},  {3, 1, 10, -1, true},
        {3, 1, -10, -1, false}, {3, 0, 10, 1, false},  {2, 0, 10, -1, false}, {2, 1, -10, -1, false},
    };
    frame_counter = 100;   // piece (100 / 3) % 4 = 1
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << " slot " << c.slot << " counter " << c.counter);
        run = RunState{};
        player = PlayerState{};
        run.party_size = c.size;
        run.robots_remaining = c.size;
        run.party_slot = c.slot;
        const int robots[3] = {0, 5, 8};
        for (int n = 0; n < c.size; ++n) {
            run.party[n] = robots[n];
            run.robot_hp[robots[n]] = n == c.dead_entry ? 0 : 258;
        }
        run.current_robot = robots[c.slot];
        player.change_hold_counter = static_cast<short>(c.counter);
        std::vector<std::string> frame = requests_of_call([] { draw_status_bar(); });
        int frame_picture = change_indicator_pictures[c.size < 3 ? 13 : 12];
        EXPECT_TRUE(shows(frame, {"blend 1 192", picture_line(266, 228, frame_picture)}));
        int cursor = change_indicator_pictures[4 + 1];
        EXPECT_TRUE(has_line(frame, picture_line(324, 228, cursor)));
        EXPECT_TRUE(shows(frame, {"blend 1 120", picture_line(324, 228, cursor)}));   // 2 x 60, below 192
        EXPECT_EQ(has_line(frame, picture_line(382, 228, cursor)), c.right);
        EXPECT_EQ(has_line(frame, picture_line(266, 228, cursor)), !c.right);
        EXPECT_TRUE(has_line(frame, "blend 2 60"));   // 6 x 10
    }
    // with one robot left, or nothing held, no indicator
    run.robots_remaining = 1;
    std::vector<std::string> frame = requests_of_call([] { draw_status_bar(); });
    EXPECT_FALSE(has_line(frame, "blend 2 60"));
    run.robots_remaining = 2;
    player.change_hold_counter = 0;
    frame = requests_of_call([] { draw_status_bar(); });
    EXPECT_FALSE(has_line(frame, "blend 1 192"));
}

// The score line: "HI-SCORE+" and the best score (units at 282), "SCORE+"
// and the score (units at 112); the best is the difficulty's, the extra
// area's (slot 5) in stages 29-32 or when asked, and a live run's higher
// score shows in its place. Nothing on the first two frames, while hidden
// or in the tutorial.
TEST_F(StatusStrip, TheScoreLineShowsTheBestAndTheScore)
{
    struct Case {
        int frame;
        uint8_t hidden;
        short stage;
        int extra;
        short mode;
        int score;
        int shown_best;   // -1 nothing drawn
    };
    // hi-scores by slot: 100, 200, 300, 400, 500 and 600 for the extra area
    const Case cases[] = {
        {100, 0, 1, 0, 0, 50, 300},    {1, 0, 1, 0, 0, 50, -1},       {2, 0, 1, 0, 0, 50, 300},
        {100, 1, 1, 0, 0, 50, -1},     {100, 0, 200, 0, 0, 50, 300},  {100, 0, 201, 0, 0, 50, -1},
        {100, 0, 28, 0, 0, 50, 300},   {100, 0, 29, 0, 0, 50, 600},   {100, 0, 32, 0, 0, 50, 600},
        {100, 0, 33, 0, 0, 50, 300},   {100, 0, 5, 1, 0, 50, 600},    {100, 0, 5, 0, 0, 301, 301},
        {100, 0, 5, 0, 0, 300, 300},   {100, 0, 5, 0, 3, 301, 300},   {100, 0, 5, 0, 1, 999, 300},
    };
    for (int slot = 0; slot < 6; ++slot) hi_scores[slot] = 100 * (slot + 1);
    difficulty = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage << " frame " << c.frame << " score " << c.score);
        frame_counter = c.frame;
        hud_hidden = c.hidden;
        stage_id = c.stage;
        replay_mode = c.mode;
        run.score = c.score;
        std::vector<std::string> frame = requests_of_call([&] { draw_score(c.extra); });
        if (c.shown_best < 0) {
            EXPECT_TRUE(frame.empty());
            continue;
        }
        EXPECT_TRUE(shows(frame, text_requests(150, 2, "HI-SCORE+", 1)));
        EXPECT_TRUE(shows(frame, number_requests(150, 2, c.shown_best, 16, 1, 0)));
        EXPECT_TRUE(shows(frame, text_requests(4, 2, "SCORE+", 1)));
        EXPECT_TRUE(shows(frame, number_requests(4, 2, c.score, 13, 1, 0)));
    }
    hud_hidden = 0;
    replay_mode = 0;
}

// The energy marker over the robot: a red box 20 x 4 centred on the robot's
// x, 12 above its body top (lifted by a third of the landing bob), a black
// outline, and a green fill of energy x 18 / maximum from one pixel in (at
// least 1 for any energy). Shown while the robot boosts, or while its
// energy is not full; never while it is destroyed or the input is scripted.
TEST_F(StatusStrip, TheEnergyMarkerShowsTheReserveOverTheRobot)
{
    struct Case {
        int energy;
        uint8_t boosting;
        short destroyed;
        uint8_t scripted;
        int fill;   // -1 no marker, 0 no fill
    };
    const Case cases[] = {
        {7500, 0, 0, 0, 9},  {15000, 0, 0, 0, -1}, {15000, 1, 0, 0, 18}, {1, 0, 0, 0, 1}, {0, 0, 0, 0, 0},
        {14999, 0, 0, 0, 17}, {7500, 1, 3, 0, -1},  {7500, 1, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "energy " << c.energy << " boosting " << int(c.boosting));
        player = PlayerState{};
        run.current_robot = 0;
        robot_max_energy[0] = 15000;
        player.robot_energy[0] = c.energy;
        player.boosting = c.boosting;
        player.destroyed_timer = c.destroyed;
        scripted_input = c.scripted;
        player.player_x = 100;
        player.player_y = 150;
        player.landing_bob = 6;
        player.body_top = 20;
        std::vector<std::string> frame = requests_of_call([] { draw_player_marker(); });
        scripted_input = 0;
        if (c.fill < 0) {
            EXPECT_TRUE(frame.empty());
            continue;
        }
        // left 100 - 10, top 150 + 6 / 3 - 2 - 20 - 12
        std::vector<std::string> want = {"box 90,118 110,122 colour ff0000 filled 1",
                                         "box 90,118 110,122 colour 000000 filled 0"};
        if (c.fill > 0) want.push_back("box 91,119 " + std::to_string(91 + c.fill) + ",121 colour 00ff00 filled 1");
        EXPECT_EQ(frame, want);
    }
}

// The message types out: each line up to the cursor's column on the line
// it has reached, earlier lines whole, none after it or past the message;
// lines message_text_pitch apart from (message_x, message_y), in white, or
// in the bitmap font when message_y is 128. Nothing once the clear's 160
// frames have passed.
TEST_F(StatusStrip, TheMessageTypesUpToItsCursor)
{
    const int B = message_line_bytes;
    struct Case {
        int cursor, length, y;
        std::vector<std::string> lines;   // as drawn, in order
    };
    const Case cases[] = {
        {5, 3 * B, 60, {"HELLO"}},
        {B - 1, 3 * B, 60, {"HELLO THERE"}},
        {B, 3 * B, 60, {"HELLO THERE", ""}},
        {B + 3, 3 * B, 60, {"HELLO THERE", "SEC"}},
        {3 * B, 3 * B, 60, {"HELLO THERE", "SECOND LINE", "THIRD"}},
        {5 * B, 2 * B, 60, {"HELLO THERE", "SECOND LINE"}},
        {B + 3, 3 * B, 128, {"HELLO THERE", "SEC"}},
        {0, 3 * B, 60, {}},
        {5, 0, 60, {}},
    };
    std::snprintf(message_lines[0], sizeof message_lines[0], "HELLO THERE");
    std::snprintf(message_lines[1], sizeof message_lines[1], "SECOND LINE");
    std::snprintf(message_lines[2], sizeof message_lines[2], "THIRD");
    std::snprintf(message_lines[3], sizeof message_lines[3], "FOURTH");
    boss_gauge_count = 0;
    message_x = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cursor " << c.cursor << " length " << c.length << " y " << c.y);
        message_cursor = c.cursor;
        message_length = c.length;
        message_y = c.y;
        std::vector<std::string> frame = requests_of_call([] { draw_message_and_gauges(); });
        std::vector<std::string> want;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            int y = static_cast<int>(i) * message_text_pitch + c.y;
            const char* text = c.lines[i].c_str();
            std::vector<std::string> line =
                c.y == 128 ? text_requests(40, y, text, 1)
                           : requests_of_call([&] { font_draw_text(40, y, text, 0xffffff, 0); });
            for (const std::string& l : line)
                if (l.rfind("text ", 0) == 0 || l.rfind("turn ", 0) == 0) want.push_back(l);
        }
        std::vector<std::string> texts;
        for (const std::string& l : frame)
            if (l.rfind("text ", 0) == 0 || l.rfind("turn ", 0) == 0) texts.push_back(l);
        EXPECT_EQ(texts, want);
        // before its first character, or with no message, nothing is asked of the kit at all
        if (c.lines.empty()) {
            EXPECT_EQ(frame, std::vector<std::string>{});
        }
    }
    message_cursor = 3 * B;
    message_length = 3 * B;
    message_y = 60;
    clear_timer = 161;
    EXPECT_TRUE(requests_of_call([] { draw_message_and_gauges(); }).empty());
    clear_timer = 160;
    EXPECT_FALSE(requests_of_call([] { draw_message_and_gauges(); }).empty());
    clear_timer = 0;
    message_cursor = 0;
    message_length = 0;
}

// The gauge frame by the number of gauges (1, 2, 3; four share the first)
// at (323, 0), and each gauge's bar: 80, 38 or 24 long, 42 apart for two,
// else 28, from x 363.
TEST_F(StatusStrip, BossGaugeFramesAndBarsByTheirCount)
{
    struct Case {
        short count;
        int frame_picture;
        int length, pitch;
    };
    const Case cases[] = {{1, 0, 80, 28}, {2, 1, 38, 42}, {3, 2, 24, 28}, {4, 0, 24, 28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        boss_gauge_count = c.count;
        for (int g = 0; g < boss_gauge_slots; ++g) {
            boss_gauge_max[g] = 100;
            boss_gauge_value[g] = 100;
        }
        std::vector<std::string> frame = requests_of_call([] { draw_message_and_gauges(); });
        std::vector<std::string> want = {picture_line(323, 0, boss_gauge_frame_pictures[c.frame_picture])};
        for (int i = 0; i < c.count; ++i)
            want.push_back(filled_box(363 + c.pitch * i, 5, 363 + c.pitch * i + c.length, 8, "ff0000"));
        EXPECT_EQ(frame, want);
    }
    // an empty or unset gauge draws no bar
    boss_gauge_count = 2;
    boss_gauge_value[0] = 0;
    boss_gauge_max[1] = 0;
    std::vector<std::string> frame = requests_of_call([] { draw_message_and_gauges(); });
    EXPECT_EQ(frame, std::vector<std::string>{picture_line(323, 0, boss_gauge_frame_pictures[1])});
    boss_gauge_count = 0;
}

// The area banner: the planets picture with the event's alpha, the planet
// cursor (one of four pieces, each shown for 6 frames) centred on the
// event's param2 and angle, the area's name at (104, 31), then the black
// veil of param1; nothing without a banner event.
TEST_F(StatusStrip, TheAreaBannerDrawsItsEventsPictureCursorAndVeil)
{
    struct Case {
        int frame, piece;
    };
    const Case cases[] = {{0, 1}, {5, 1}, {6, 2}, {17, 3}, {18, 4}, {23, 4}, {24, 1}};
    std::snprintf(message_lines[0], sizeof message_lines[0], "AREA 2");
    StageEvent& v = stage_events[7];
    v.overlay_alpha = 200;
    v.param1 = 40;
    v.param2 = 150;
    v.angle = 90;
    banner_event = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        frame_counter = c.frame;
        std::vector<std::string> frame = requests_of_call([] { draw_area_banner(); });
        std::vector<std::string> want = {"blend 1 200", picture_line(0, 0, event_pictures[12][0]), "blend 0 0",
                                         picture_line(134, 74, event_pictures[12][c.piece])};
        std::vector<std::string> name = text_requests(104, 31, "AREA 2", 1);
        want.insert(want.end(), name.begin(), name.end());
        want.insert(want.end(), {"blend 1 40", "box 0,0 448,252 colour 000000 filled 1", "blend 0 0"});
        EXPECT_EQ(frame, want);
    }
    for (int slot : {-1, stage_event_capacity}) {
        banner_event = slot;
        EXPECT_TRUE(requests_of_call([] { draw_area_banner(); }).empty());
    }
    banner_event = -1;
    stage_events[7] = StageEvent{};
}
