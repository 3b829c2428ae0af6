// The texts of the screens before a stage, on the generated data set as
// the screens read and draw them: each fits where its screen puts it, the
// mode select tells a player which box is which and that ANALOG walks only
// with a pad's stick, each sortie cell describes the robot it holds and
// each upgrade track says what it raises.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/options.h"
#include "frontend/sortie/screen_texts.h"
#include "frontend/sortie/sortie.h"
#include "platform/kit_font.h"
#include "platform/kit_gfx.h"
#include "support/front_end_fixture.h"
#include "support/picture_pixels.h"

namespace {

constexpr int language_count = 2;   // the generated set's English and Japanese

class SelectionTexts : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        test_use_raster(1);   // measures the screens' pictures
        open_program();
    }
    void TearDown() override
    {
        language_index = 0;
        load_language_font();
        FrontEnd::TearDown();
    }
    static void use_language(int language)
    {
        language_index = static_cast<short>(language);
        load_language_font();
    }
};

std::string block_text(int block)
{
    std::string text;
    for (int i = 0; i < screen_text_rows(); ++i) text += std::string(screen_texts.lines[block][i]) + "\n";
    return text;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The words of a text, split at blanks and the punctuation that follows
// figures in these texts.
std::vector<std::string> words_of(const std::string& text)
{
    std::string spaced = text;
    for (char& c : spaced)
        if (c == ',' || c == '(' || c == ')' || c == ':' || c == '\n') c = ' ';
    std::vector<std::string> words;
    std::istringstream in(spaced);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool holds_word(const std::string& text, const std::string& word)
{
    std::vector<std::string> words = words_of(text);
    return std::find(words.begin(), words.end(), word) != words.end();
}

struct Box {
    int left, top, right, bottom;   // inclusive
};

// Where a picture's pixels differ from `ground` (see-through pixels count
// as the ground), offset by where the screen draws it.
Box extent_of(const std::vector<Pixel>& pixels, int width, const Pixel& ground, int at_x, int at_y)
{
    Box box = {1 << 20, 1 << 20, -1, -1};
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Pixel& p = pixels[i];
        if (!p.opaque || same_colour(p, ground, 0)) continue;
        int x = static_cast<int>(i) % width + at_x, y = static_cast<int>(i) / width + at_y;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    return box;
}

}  // namespace

// Where the screens draw their blocks (font and pitch from the file):
// the sortie's cell text from (304, 48) inside the panel its backdrop
// draws at x 296-441, y 36-185, keeping 6 from the panel's right and
// bottom edges; the upgrade track's text from (272, 44), right of the level
// pips, keeping 8 from the screen's right and bottom edges. Every block
// opens with a line.
TEST_F(SelectionTexts, EveryBlockFitsItsPanel)
{
    struct Screen {
        const char* file;
        int blocks;
        int x, y, right, bottom;
    };
    const Screen screens[] = {
        {"introduction.txt", sortie_cells, 304, 48, 442 - 6, 186 - 6},
        {"upgrade.txt", 4, 272, 44, 448 - 8, 252 - 8},
    };
    for (int language = 0; language < language_count; ++language) {
        use_language(language);
        for (const Screen& s : screens) {
            SCOPED_TRACE(std::string(s.file) + ", language " + std::to_string(language));
            read_screen_texts(s.file, s.blocks, true);
            ASSERT_GT(screen_texts.font_size, 0);
            ASSERT_GT(screen_text_rows(), 0);
            EXPECT_LE(s.y + (screen_text_rows() - 1) * screen_texts.pitch + screen_texts.font_size, s.bottom);
            font_set_size(screen_texts.font_size);
            for (int b = 0; b < s.blocks; ++b) {
                EXPECT_GT(std::string(screen_texts.lines[b][0]).size(), 0u) << "block " << b;
                for (int i = 0; i < screen_text_rows(); ++i)
                    EXPECT_LE(s.x + font_get_text_width(screen_texts.lines[b][i]), s.right) << screen_texts.lines[b][i];
            }
            font_set_size(base_font_size);
        }
    }
}

// The mode select draws the heading's rows from (64, 8) and the framed
// box's text from (64, 184), pitch from the file: the heading must end
// above the boxes and their cursor frames (drawn at y 16), the box text
// start below them and end on the screen, and every row keep within the
// boxes' span.
TEST_F(SelectionTexts, TheModeSelectTextsKeepClearOfTheBoxes)
{
    std::vector<Pixel> backdrop = load_picture_pixels("data/jiki/modeselect/select.bmp", screen_width, screen_height);
    std::vector<Pixel> frames = load_picture_pixels("data/jiki/modeselect/cursor.bmp", 352, 192);
    ASSERT_FALSE(backdrop.empty());
    ASSERT_FALSE(frames.empty());
    const Pixel ground = backdrop[0];
    Box boxes = extent_of(backdrop, screen_width, ground, 0, 0);
    Box frame = extent_of(frames, 352, ground, 48, 16);
    ASSERT_GE(boxes.bottom, boxes.top);
    ASSERT_GE(frame.bottom, frame.top);
    const int top = std::min(boxes.top, frame.top), bottom = std::max(boxes.bottom, frame.bottom);
    for (int language = 0; language < language_count; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        use_language(language);
        read_screen_texts("modeSelect.txt", 3, false);
        const int rows = screen_text_rows(), pitch = screen_texts.pitch, size = screen_texts.font_size;
        ASSERT_GT(rows, 0);
        EXPECT_LE(8 + (rows - 1) * pitch + size, top);
        EXPECT_GT(184, bottom);
        EXPECT_LE(184 + (rows - 1) * pitch + size, screen_height);
        font_set_size(size);
        for (int b = 0; b < 3; ++b) {
            EXPECT_GT(std::string(screen_texts.lines[b][0]).size(), 0u) << "block " << b;
            for (int i = 0; i < rows; ++i)
                EXPECT_LE(64 + font_get_text_width(screen_texts.lines[b][i]), boxes.right + 1) << screen_texts.lines[b][i];
        }
        font_set_size(base_font_size);
    }
}

// RIGHT frames the left box, ANALOG, and LEFT the right box, DIGITAL: the
// heading names each box with its side and the key that frames it, and
// the two box texts say that under ANALOG only a game pad's stick walks
// the robot and that DIGITAL walks on the keys.
TEST_F(SelectionTexts, TheModeSelectTellsWhichBoxIsWhichAndWhatWalks)
{
    struct Words {
        const char* left_side;
        const char* right_side;
        const char* keys;
        const char* stick;
        const char* cannot_walk;
    };
    const Words words[language_count] = {
        {"Left", "Right", "keys", "stick", "cannot walk"},
        {"左", "右", "キー", "スティック", "歩けません"},
    };
    for (int language = 0; language < language_count; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        use_language(language);
        const Words& w = words[language];
        read_screen_texts("modeSelect.txt", 3, false);
        bool analog_named = false, digital_named = false;
        for (int i = 0; i < screen_text_rows(); ++i) {
            std::string line = screen_texts.lines[0][i];
            if (holds(line, "ANALOG")) {
                analog_named = true;
                EXPECT_TRUE(holds(line, w.left_side) && holds(line, "RIGHT")) << line;
            }
            if (holds(line, "DIGITAL")) {
                digital_named = true;
                EXPECT_TRUE(holds(line, w.right_side) && holds(line, "LEFT")) << line;
            }
        }
        EXPECT_TRUE(analog_named);
        EXPECT_TRUE(digital_named);
        const std::string digital = block_text(1), analog = block_text(2);
        EXPECT_TRUE(holds(digital, "DIGITAL") && holds(digital, w.keys)) << digital;
        EXPECT_TRUE(holds(analog, "ANALOG") && holds(analog, w.stick) && holds(analog, w.cannot_walk)) << analog;
        // the way out for a player without a pad
        EXPECT_TRUE(holds(analog, "LEFT") && holds(analog, "DIGITAL")) << analog;
    }
}

// Cell c's block describes the robot the grid puts there: its HP (the
// maximum hit points, named so: ARMOUR is the upgrade track that softens
// hits, and is not shown here), its speed (the base speed in pixels a frame to two places),
// its OMEGA WEAPON charges before upgrades, and in English its weight
// class; the pilot it names is the pair's (cells 2k and 2k + 1), and
// twelve cells name twelve robots. Figures from the robots' stat table.
TEST_F(SelectionTexts, EachCellDescribesItsRobot)
{
    struct Robot {
        int robot;
        const char* hit_points;
        const char* speed;
        const char* charges;
        const char* weight;
    };
    const Robot cells[sortie_cells] = {
        {0, "176", "2.08", "12", "medium"}, {6, "82", "2.06", "6", "light"},
        {4, "139", "1.89", "8", "medium"},  {10, "172", "1.89", "7", "medium"},
        {2, "139", "1.76", "5", "medium"},  {5, "113", "2.27", "1", "medium"},
        {8, "103", "2.22", "10", "light"},  {9, "258", "1.73", "3", "heavy"},
        {1, "161", "1.97", "5", "medium"},  {11, "150", "1.74", "6", "medium"},
        {3, "122", "1.64", "5", "medium"},  {7, "206", "1.68", "2", "heavy"},
    };
    for (int language = 0; language < language_count; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        use_language(language);
        read_screen_texts("introduction.txt", sortie_cells, true);
        std::vector<std::string> names, pilots;
        for (int c = 0; c < sortie_cells; ++c) {
            SCOPED_TRACE("cell " + std::to_string(c));
            ASSERT_EQ(sortie_cell_robot[c], cells[c].robot);
            const std::string text = block_text(c);
            std::vector<std::string> words = words_of(text);
            EXPECT_TRUE(holds(text, "HP ") && holds_word(text, cells[c].hit_points)) << text;
            EXPECT_FALSE(holds(text, "ARMOUR") || holds(text, "装甲")) << text;
            EXPECT_TRUE(holds_word(text, cells[c].speed)) << text;
            const std::string times = language == 0 ? "x" : "×";
            bool charges = holds(text, times + cells[c].charges + "\n");
            EXPECT_TRUE(charges) << text;
            if (language == 0) {
                EXPECT_TRUE(holds_word(text, cells[c].weight)) << text;
            }
            names.push_back(screen_texts.lines[c][0]);
            pilots.push_back(screen_texts.lines[c][1]);
        }
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "twelve robots";
        for (int pair = 0; pair < sortie_cells / 2; ++pair) {
            EXPECT_EQ(pilots[2 * pair], pilots[2 * pair + 1]) << "pair " << pair;
            if (pair > 0) {
                EXPECT_NE(pilots[2 * pair], pilots[2 * pair - 2]) << "pair " << pair;
            }
        }
    }
}

// Track t's block opens with the track's name as the screen's backdrop
// labels it, and gives what a level does: OMEGA adds 1 to 4 charges (by
// robot, the per-level column of the stat table), SPEED 16.7 %, ARMOUR
// softens a hit to 8/9, 7/9 and 6/9 (11, 22 and 33 % less), BOOST spends
// (6 - level) x 4 energy a frame, 24, 20, 16, 12, and regains level x 8 +
// 24, 24, 32, 40, 48.
TEST_F(SelectionTexts, EachUpgradeTrackSaysWhatItRaises)
{
    struct Track {
        const char* name;
        std::vector<const char*> figures[language_count];
    };
    const Track tracks[4] = {
        {"OMEGA", {{"1 to 4"}, {"1〜4"}}},
        {"SPEED", {{"16.7%"}, {"16.7%"}}},
        {"ARMOUR", {{"11%", "22%", "33%"}, {"11%", "22%", "33%"}}},
        {"BOOST", {{"24, 20, 16, 12", "24, 32, 40, 48"}, {"24・20・16・12", "24・32・40・48"}}},
    };
    for (int language = 0; language < language_count; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        use_language(language);
        read_screen_texts("upgrade.txt", 4, true);
        for (int t = 0; t < 4; ++t) {
            EXPECT_STREQ(screen_texts.lines[t][0], tracks[t].name);
            const std::string text = block_text(t);
            for (const char* figure : tracks[t].figures[language])
                EXPECT_TRUE(holds(text, figure)) << figure << " in " << text;
        }
    }
}
