#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/stage_state.h"
#include "core/stage/staff_roll_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/staff_roll.h"
#include "support/front_end_fixture.h"

namespace {

// The generated ending: 12 staff lines; setting.txt speed 100 (1 pixel a
// frame), 240 frames per picture, opacity 255 (fade target 0), 6 pictures.
class StaffRoll : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        open_program();
        replay_mode = 0;
        run = RunState{};
        stage_clear_state = 0;
        ending_seen = 0;
        extra_unlocked = 0;
        staff_roll_skipped = 0;
        hud_hidden = 0;
        boss_script_state = -1;
        roller = Enemy{};
        roller.slot = 7;
        roller.state = enemy_spawned;
    }
    // the roll takes the robot's input and hides the strip; a later test's
    // title must find both as a fresh program leaves them
    void TearDown() override
    {
        scripted_input = 0;
        hud_hidden = 0;
        staff_roll_enemy = -1;
        boss_script_state = -1;
        stage_clear_state = 0;
        staff_roll_skipped = 0;
        ending_seen = 0;
        extra_unlocked = 0;
        FrontEnd::TearDown();
    }
    Enemy roller;
};

}  // namespace

TEST_F(StaffRoll, StartsCoveredBelowTheScreen)
{
    staff_roll(roller);
    EXPECT_EQ(roller.state, enemy_live);
    EXPECT_EQ(roller.spawn_value, 12);
    EXPECT_STREQ(staff_roll_lines[0], "STAFF");
    EXPECT_STREQ(staff_roll_lines[11], "THANK YOU FOR PLAYING");
    EXPECT_DOUBLE_EQ(roller.work_d0, 284.0);
    EXPECT_DOUBLE_EQ(roller.work_d1, 1.0);
    EXPECT_DOUBLE_EQ(roller.work_d2, -224.0);   // -(12 x 16) - 32
    EXPECT_EQ(roller.work_i0, 240);
    EXPECT_EQ(roller.work_i1, 0);
    EXPECT_EQ(roller.work_i2, 6);
    EXPECT_EQ(roller.blend_value, 255);
    EXPECT_EQ(staff_roll_enemy, 7);
    EXPECT_EQ(boss_script_state, 0);
    EXPECT_EQ(hud_hidden, 1);
    EXPECT_EQ(scripted_input, 2);
}

// The frame composition writes each staff line in the bitmap font from
// x 32, a glyph every 8 pixels: a line keeps to 48 glyphs, so it ends 32
// before the screen's right edge as it starts 32 after its left. A blank
// line is a space (an empty one would end the list), and every line with
// letters says something about this game: no stand-in role.
TEST_F(StaffRoll, EveryStaffLineFitsTheScreen)
{
    staff_roll(roller);
    ASSERT_EQ(roller.spawn_value, 12);
    int worded = 0;
    for (int i = 0; i < roller.spawn_value; ++i) {
        std::string line = staff_roll_lines[i];
        ASSERT_FALSE(line.empty()) << i;
        EXPECT_LE(32 + 8 * static_cast<int>(line.size()), screen_width - 32) << line;
        std::string lower = line;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lower.find("placeholder"), std::string::npos) << line;
        if (line.find_first_not_of(' ') != std::string::npos) ++worded;
    }
    EXPECT_EQ(worded, 8);
}

// The extra area opens for 10,000,000 points in a live run only.
TEST_F(StaffRoll, UnlocksTheExtraAreaAtTenMillion)
{
    const struct {
        int score;
        short mode;
        uint8_t unlocked;
    } cases[] = {{10000000, 0, 1}, {9999999, 0, 0}, {10000000, 1, 0}, {10000000, 2, 0}, {10000000, 3, 0}};
    for (const auto& c : cases) {
        extra_unlocked = 0;
        run.score = c.score;
        replay_mode = c.mode;
        roller.state = enemy_spawned;
        staff_roll(roller);
        EXPECT_EQ(extra_unlocked, c.unlocked) << c.score << " mode " << c.mode;
    }
}

// One pixel a frame from 284: y reaches -224 after 508 updates, and the 509th
// ends the stage and marks the ending seen.
TEST_F(StaffRoll, ScrollsUntilTheLastLineHasLeft)
{
    staff_roll(roller);
    for (int k = 1; k <= 508; ++k) {
        staff_roll(roller);
        ASSERT_EQ(stage_clear_state, 0) << k;
    }
    EXPECT_DOUBLE_EQ(roller.work_d0, -224.0);
    EXPECT_EQ(ending_seen, 0);
    staff_roll(roller);
    EXPECT_EQ(stage_clear_state, 2);
    EXPECT_EQ(ending_seen, 1);
}

// The cover fades 4 a frame to the target; when the picture's time is up it
// darkens back to 255, then the next picture shows and the timer restarts.
TEST_F(StaffRoll, CrossFadesThePictures)
{
    staff_roll(roller);
    for (int k = 0; k < 10; ++k) staff_roll(roller);
    EXPECT_EQ(roller.blend_value, 215);
    roller.state_timer = 240;
    for (int k = 0; k < 9; ++k) staff_roll(roller);
    EXPECT_EQ(roller.blend_value, 251);
    EXPECT_EQ(boss_script_state, 0);
    staff_roll(roller);
    EXPECT_EQ(boss_script_state, 1);
    EXPECT_EQ(roller.state_timer, 0);
    // on the last picture the cover only fades in
    boss_script_state = 5;
    roller.state_timer = 240;
    staff_roll(roller);
    EXPECT_EQ(roller.blend_value, 251);
    EXPECT_EQ(boss_script_state, 5);
}

// CANCEL skips only once the ending has been seen, and only when pressed
// anew; playback always skips.
TEST_F(StaffRoll, SkipsOnlyAfterTheEndingWasSeen)
{
    const struct {
        uint8_t seen;
        short mode;
        uint8_t skipped;
    } cases[] = {{1, 0, 1}, {0, 0, 0}, {0, 1, 1}};
    for (const auto& c : cases) {
        staff_roll_skipped = 0;
        stage_clear_state = 0;
        ending_seen = c.seen;
        replay_mode = c.mode;
        roller.state = enemy_spawned;
        staff_roll(roller);
        staff_roll(roller);   // CANCEL up: the press below is a new one
        use_hands({});
        hands().extra = [](int, unsigned char* keys, int*) { keys[key_config[BIND_CANCEL]] = 1; };
        ASSERT_TRUE(present_frame());
        staff_roll(roller);
        EXPECT_EQ(staff_roll_skipped, c.skipped) << int(c.seen) << " " << c.mode;
        EXPECT_EQ(stage_clear_state, c.skipped ? 2 : 0);
        hands().extra = nullptr;
        ASSERT_TRUE(present_frame());
    }
}

namespace {

// The ending's files replaced by the test's own, beside the generated data.
void write_ending_files(const std::string& folder, const std::vector<std::string>& settings)
{
    std::filesystem::remove_all(folder + "/data");   // the link to the generated data, then our own
    std::filesystem::create_directories(folder + "/data/txt/area07");
    std::ofstream staff(folder + "/data/txt/area07/staff.txt");
    staff << "STAFF\r\nA\r\nB\r\n";   // the game's texts end their lines with CR LF
    std::ofstream setting(folder + "/data/txt/area07/setting.txt");
    for (const std::string& line : settings) setting << line << "\r\n";
}

}  // namespace

// The picture row holds 16 pictures: a longer list counts 16, and a list
// without its 9999 line ends at the end of the file.
TEST_F(StaffRoll, CountsPicturesUpToTheRowAndTheEndOfTheFile)
{
    const struct {
        int pictures;
        bool closed;
        int expected;
    } cases[] = {{3, true, 3},   {3, false, 3}, {16, true, 16}, {20, true, 16},
                 {20, false, 16}, {0, true, 0}, {1, false, 1}, {1, true, 1}};
    for (const auto& c : cases) {
        std::vector<std::string> lines = {"#", "250", "#", "60", "#", "200", "#"};
        for (int i = 0; i < c.pictures; ++i) lines.push_back(std::to_string(100 + i));
        if (c.closed) lines.push_back("9999");
        lines.push_back("7");   // after the end line: never a picture
        if (!c.closed) lines.pop_back();
        write_ending_files(folder.path(), lines);
        roller = Enemy{};
        roller.state = enemy_spawned;
        staff_roll(roller);
        EXPECT_EQ(roller.work_i2, c.expected) << c.pictures << (c.closed ? " closed" : " open");
        EXPECT_EQ(roller.spawn_value, 3);
        EXPECT_DOUBLE_EQ(roller.work_d1, 2.5);
        EXPECT_EQ(roller.work_i0, 60);
        EXPECT_EQ(roller.work_i1, 55);
        EXPECT_DOUBLE_EQ(roller.work_d2, -80.0);   // -(3 x 16) - 32
    }
}
