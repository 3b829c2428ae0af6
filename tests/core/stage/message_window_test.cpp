// The message window's typewriter and the texts it loads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/settings/options.h"
#include "core/stage/message_window.h"
#include "core/world/scene_state.h"
#include "support/headless_kit.h"
#include "support/temp_folder.h"

namespace {

class MessageWindow : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        clear_message_window();
        message_cursor = 0;
    }
    void TearDown() override { clear_message_window(); }

    // "AB" on line 0, a three-byte character then "C" on line 1.
    static void put_two_lines()
    {
        std::strcpy(message_lines[0], "AB");
        std::strcpy(message_lines[1], "\xE3\x81\x82" "C");
        message_length = 2 * message_line_bytes;
        message_cursor = message_start_wait;
        message_wait = 0;
    }
};

}  // namespace

TEST_F(MessageWindow, ClearingEmptiesEveryLineAndRewindsTheTypewriter)
{
    for (auto& line : message_lines) std::strcpy(line, "X");
    message_length = 384;
    message_cursor = 77;
    message_wait = 1;
    clear_message_window();
    for (const auto& line : message_lines) EXPECT_EQ(line[0], '\0');
    EXPECT_EQ(message_length, 0);
    EXPECT_EQ(message_cursor, 0);
    EXPECT_EQ(message_wait, 0);
}

// One byte a frame; a column at the line's end still takes a frame, one
// past it jumps to the next line; the three-byte character waits until the
// second frame on it and then steps by all three bytes. The cursor starts 64
// before line 0 and ends 64 past the last line.
TEST_F(MessageWindow, TheTypewriterStepsByteCharacterAndLineAsTheTextSays)
{
    put_two_lines();
    for (int frame = 0; frame < 63; ++frame) advance_message_text();
    EXPECT_EQ(message_cursor, -1);
    EXPECT_EQ(message_wait, 0);
    struct Step {
        int cursor, wait;
    } steps[] = {
        {0, 0},     // the opening wait's last frame
        {1, 0},     // 'A'
        {2, 0},     // 'B'
        {3, 0},     // column 2, the line's end
        {128, 0},   // column 3, past it: the next line
        {128, 1},   // the wide character's first frame
        {131, 0},   // and its second
        {132, 0},   // 'C'
        {133, 0},   // the line's end
        {256, 0},   // past it: the end of the text
        {257, 0},   // the closing wait
    };
    for (const Step& s : steps) {
        advance_message_text();
        EXPECT_EQ(message_cursor, s.cursor);
        EXPECT_EQ(message_wait, s.wait) << s.cursor;
    }
    EXPECT_FALSE(message_typed_out());
    for (int frame = 0; frame < 62; ++frame) advance_message_text();
    EXPECT_EQ(message_cursor, 319);
    EXPECT_FALSE(message_typed_out());
    advance_message_text();
    EXPECT_EQ(message_cursor, 320);
    EXPECT_TRUE(message_typed_out());
    message_wait = 5;
    advance_message_text();   // nothing more once typed out
    EXPECT_EQ(message_cursor, 320);
    EXPECT_EQ(message_wait, 5);
}

// A wide character under a wait already at 1 steps on the next frame; at 0 it
// needs two.
TEST_F(MessageWindow, AWideCharacterStepsWhenItsWaitReachesTwo)
{
    put_two_lines();
    struct Case {
        int wait_before, cursor, wait;
    } cases[] = {{0, 128, 1}, {1, 131, 0}, {2, 131, 0}};
    for (const Case& c : cases) {
        message_cursor = 128;
        message_wait = c.wait_before;
        advance_message_text();
        EXPECT_EQ(message_cursor, c.cursor) << c.wait_before;
        EXPECT_EQ(message_wait, c.wait) << c.wait_before;
    }
}

// The bytes of a line the cursor has uncovered: none before the line's start,
// at most the line's text, none for a line past the text's length.
TEST_F(MessageWindow, ShownBytesFollowTheCursorUpToTheLinesText)
{
    put_two_lines();
    std::strcpy(message_lines[2], "XYZ");   // read from no file: past the length
    struct Case {
        int cursor, line, shown;
    } cases[] = {
        {-64, 0, 0}, {0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 2}, {100, 0, 2}, {3, 1, 0}, {128, 1, 0},
        {129, 1, 1}, {131, 1, 3}, {132, 1, 4}, {200, 1, 4}, {300, 2, 0}, {300, -1, 0}, {300, 0, 2},
    };
    for (const Case& c : cases) {
        message_cursor = c.cursor;
        EXPECT_EQ(message_shown_bytes(c.line), c.shown) << c.cursor << " line " << c.line;
    }
    message_length = 3 * message_line_bytes;
    message_cursor = 300;
    EXPECT_EQ(message_shown_bytes(2), 3);
}

// A negative number loads the area's boss text, the area being (stage - 1) / 4
// + 1 and 201 from stage 201 on; the lines stop at the first empty one or at
// 16, and the typewriter goes back to 64 before line 0.
TEST_F(MessageWindow, ABossTextComesFromTheStagesAreaFolder)
{
    TempWorkFolder folder;
    std::string lines17;
    for (int i = 0; i < 17; ++i) lines17 += "L" + std::to_string(i) + "\r\n";
    folder.write("data/txt/area01/boss.txt", "ONE\r\nTWO\r\n\r\nFOUR\r\n");
    folder.write("data/txt/area02/boss.txt", "AREA2\r\n");
    folder.write("data/txt/area50/boss.txt", lines17);
    folder.write("data/txt/area201/boss.txt", "TUTOR\r\nIAL\r\n");
    struct Case {
        int stage;
        int lines;
        const char* first;
        const char* last;
    } cases[] = {
        {1, 2, "ONE", "TWO"},       {4, 2, "ONE", "TWO"},    {5, 1, "AREA2", "AREA2"}, {8, 1, "AREA2", "AREA2"},
        {200, 16, "L0", "L15"},     {201, 2, "TUTOR", "IAL"}, {250, 2, "TUTOR", "IAL"},
        {9, 0, "", ""},             // area 3 has no text here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        clear_message_window();
        message_cursor = 5;
        message_wait = 3;
        stage_id = static_cast<short>(c.stage);
        load_message_text(-1);
        EXPECT_EQ(message_length, c.lines * message_line_bytes);
        EXPECT_EQ(message_cursor, -64);
        EXPECT_EQ(message_wait, 0);
        EXPECT_STREQ(message_lines[0], c.first);
        if (c.lines > 0) {
            EXPECT_STREQ(message_lines[c.lines - 1], c.last);
        }
        EXPECT_EQ(message_lines[c.lines < 16 ? c.lines : 15][0], c.lines < 16 ? '\0' : 'L');
    }
}

// Other numbers name the language's tutorial text, and only in the tutorial
// stages: anywhere else the window is left as it was.
TEST_F(MessageWindow, ATutorialTextLoadsOnlyInTheTutorialStages)
{
    TempWorkFolder folder;
    std::string path = std::string("data/txt_") + current_language().folder_suffix + "/tutorial/jp07.txt";
    folder.write(path, "PRESS\r\nFIRE\r\nNOW\r\n");
    struct Case {
        int stage;
        int length, cursor, wait;
    } cases[] = {{201, 3 * 128, -64, 0}, {202, 3 * 128, -64, 0}, {200, 128, 9, 4}, {1, 128, 9, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        clear_message_window();
        message_length = 128;
        message_cursor = 9;
        message_wait = 4;
        stage_id = static_cast<short>(c.stage);
        load_message_text(7);
        EXPECT_EQ(message_length, c.length);
        EXPECT_EQ(message_cursor, c.cursor);
        EXPECT_EQ(message_wait, c.wait);
        EXPECT_STREQ(message_lines[2], c.length > 128 ? "NOW" : "");
    }
}
