// The question before the tutorial, as a newcomer meets it in either
// language: its first entry says the tutorial starts now and starts it, its
// second says the keys and the pad are set up first and opens their set-up.
#include <algorithm>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/settings/options.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_font.h"
#include "support/front_end_fixture.h"
#include "support/picture_pixels.h"

namespace {

constexpr int D = KEY_DOWN, OK = KEY_RETURN, ESC = KEY_ESCAPE;

// Words each entry carries, and words it must not, by language (0 English,
// 1 Japanese). Entry 0 starts the tutorial; entry 1 sets up keys and pad.
struct EntryWords {
    int language;
    int entry;
    std::vector<std::string> says;
    std::vector<std::string> never_says;
};

const EntryWords entry_words[] = {
    {0, 0, {"start", "now"}, {"key", "pad"}},
    {0, 1, {"key", "pad", "first"}, {"start"}},
    {1, 0, {"始め"}, {"キー", "パッド", "設定"}},
    {1, 1, {"キー", "パッド", "設定"}, {"始め"}},
};

bool contains(const std::string& text, const std::string& word)
{
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find(word) != std::string::npos;
}

// The question's window: line 0 the question from (80, 88), entry 0 from
// (112, 120), entry 1 from (112, 136), in the base font (16); the entry
// under the cursor in white, the other in grey (48, 48, 48).
constexpr int entry_x = 112, first_entry_y = 120, entry_pitch = 16;
const Pixel white = {255, 255, 255, true};
const Pixel grey = {48, 48, 48, true};

// What one entry's line shows: how many pixels of each colour lie in the
// middle rows of its letters (clear of the lines above and below), and the
// last column any of its white pixels reaches (-1 none).
struct LineInk {
    int white = 0, grey = 0, white_right = -1;
};

LineInk ink_of_entry(const std::vector<Pixel>& screen, int entry)
{
    LineInk ink;
    int top = first_entry_y + entry * entry_pitch;
    for (int y = top + 4; y < top + 11; ++y) {
        for (int x = entry_x - 2; x < 380; ++x) {
            const Pixel& p = screen[static_cast<size_t>(y) * screen_width + x];
            if (same_colour(p, white, 8)) {
                ++ink.white;
                ink.white_right = std::max(ink.white_right, x);
            }
            if (same_colour(p, grey, 8)) ++ink.grey;
        }
    }
    return ink;
}

class TutorialQuestion : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        test_use_raster(1);   // reads the question back from the screen
    }
    void TearDown() override
    {
        language_index = 0;
        if (window_open) load_language_font();
        FrontEnd::TearDown();
    }
};

// The states the title passed through, each once per visit.
std::vector<int> visited;

}  // namespace

TEST_F(TutorialQuestion, TheFirstEntryStartsTheTutorialAndTheSecondSetsUpKeysAndPadFirst)
{
    open_program();
    for (int language = 0; language < 2; ++language) {
        for (int entry = 0; entry < 2; ++entry) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", entry " << entry);
            language_index = static_cast<short>(language);
            load_language_font();
            font_set_size(base_font_size);
            tutorial_done = 0;   // the menu: TUTORIAL, CONFIG, QUIT
            fade_alpha = 0;
            replay_mode = -1;
            stage_id = 0;

            // TUTORIAL opens the question on its first entry
            std::vector<Press> to_entry = {{OK}};
            if (entry == 1) to_entry.push_back({D});
            const int look_frame = frame_after(to_entry) + 4;
            std::vector<Press> plan = to_entry;
            plan.push_back({0, 8});
            plan.push_back({OK});
            // the set-up: KEY CONFIG, back, PAD CONFIG, back, RETURN starts the tutorial
            if (entry == 1) plan.insert(plan.end(), {{OK}, {ESC}, {D}, {OK}, {ESC}, {D}, {OK}});

            std::vector<Pixel> screen;
            int state_seen = -1, cursor_seen = -1;
            std::string lines[3];
            visited.clear();
            title.state = TITLE_MAIN;
            use_hands(plan);
            hands().observe = [&](int f) {
                if (visited.empty() || visited.back() != title.state) visited.push_back(title.state);
                if (f != look_frame) return;
                screen = read_surface_pixels(screen_surface, 0, 0, screen_width, screen_height);
                state_seen = title.state;
                cursor_seen = title.cursor;
                for (int i = 0; i < 3; ++i) lines[i] = title.notice_lines[i];
            };
            close_after(600);
            EXPECT_EQ(title_screen(), 1);
            hands().observe = nullptr;

            // what the entry does
            EXPECT_EQ(stage_id, 201);
            EXPECT_EQ(difficulty, 1);
            EXPECT_EQ(replay_mode, 3);
            // the scene ends on the frame of the choice, the reduced CONFIG already set as the next state
            const std::vector<int> states_of_start = {TITLE_MAIN, TITLE_TUTORIAL_NOTICE, TITLE_CONFIG};
            const std::vector<int> states_of_set_up = {TITLE_MAIN,   TITLE_TUTORIAL_NOTICE, TITLE_CONFIG,
                                                       TITLE_KEY_CONFIG, TITLE_CONFIG,       TITLE_PAD_CONFIG,
                                                       TITLE_CONFIG, TITLE_MAIN};
            EXPECT_EQ(visited, entry == 0 ? states_of_start : states_of_set_up);

            // what the entry says, as the title read it from the language's texts
            ASSERT_EQ(state_seen, TITLE_TUTORIAL_NOTICE);
            ASSERT_EQ(cursor_seen, entry);
            for (const EntryWords& w : entry_words) {
                if (w.language != language) continue;
                const std::string& line = lines[1 + w.entry];
                for (const std::string& word : w.says) EXPECT_TRUE(contains(line, word)) << line << ": " << word;
                for (const std::string& word : w.never_says) EXPECT_FALSE(contains(line, word)) << line << ": " << word;
            }

            // and where it says it: the line under the cursor is white and
            // ends where that entry's text ends; the other is grey
            ASSERT_EQ(screen.size(), static_cast<size_t>(screen_width) * screen_height);
            LineInk chosen = ink_of_entry(screen, entry), other = ink_of_entry(screen, 1 - entry);
            EXPECT_GT(chosen.white, 0);
            EXPECT_EQ(other.white, 0);
            EXPECT_GT(other.grey, 0);
            int text_right = entry_x + font_get_text_width(lines[1 + entry].c_str());
            EXPECT_LE(chosen.white_right, text_right);
            EXPECT_GE(chosen.white_right, text_right - 6);   // the last letter's own margin
        }
    }
}
