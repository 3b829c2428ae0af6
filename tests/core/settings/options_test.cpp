/*
 * Tests the settings loaders and savers against files written into a temporary work folder:
 * options, hi scores, the balance table, the language list, the story list line, the language font
 * and the font settings. Each test writes files, calls a loader, then checks the globals it fills;
 * the save tests set globals, save, and read the files or reload. The loaders share globals such
 * as xinput_pad_layout, difficulty and language_list, so tests set these first and some put them
 * back afterwards. Stderr is captured around loads that report a failure, and
 * test_forget_load_failures is called first where the report must appear.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/settings/balance.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "platform/testing/test_hooks.h"
#include "support/temp_folder.h"

// The screen file is one number whose digits pack three settings. "211" gives size 2, windowed 1,
// smoothing 1; "10" reads as size 0, windowed 1, smoothing 0; "3" sets only smoothing.
TEST(Options, ScreenFileSplitsIntoSizeWindowAndSmoothing)
{
    struct Case {
        const char* file;
        short size;
        uint8_t windowed;
        uint8_t smoothing;
    } cases[] = {{"211", 2, 1, 1}, {"100", 1, 0, 0}, {"10", 0, 1, 0}, {"3", 0, 0, 1}};
    for (const Case& c : cases) {
        // A fresh folder for each case, so no file from an earlier case is still there.
        TempWorkFolder folder;
        folder.write("Option/screen.dat", std::string(c.file) + "\n");
        load_options();
        EXPECT_EQ(screen_size_index, c.size) << c.file;
        EXPECT_EQ(windowed, c.windowed) << c.file;
        EXPECT_EQ(smooth_scaling, c.smoothing) << c.file;
    }
}

// Key file numbers follow the order of the actions, not the key_config indexes: confKey1 fills
// key_config[2] and confKey2 fills key_config[1]. LEFT at index 0 has no file here, so it keeps
// 0x1E.
TEST(Options, KeyFilesFollowTheActionOrderNotTheTableOrder)
{
    TempWorkFolder folder;
    folder.write("Option/confKey1.dat", "77\n");
    folder.write("Option/confKey2.dat", "88\n");
    load_options();
    EXPECT_EQ(key_config[2], 77);   // RIGHT
    EXPECT_EQ(key_config[1], 88);   // UP
    EXPECT_EQ(key_config[0], 0x1E); // LEFT keeps its default
}

// A file whose text is no number ("loud") and a file of no bytes are both treated like a missing
// file.
TEST(Options, MissingOrUnreadableFilesKeepTheDefaults)
{
    TempWorkFolder folder;
    folder.write("Option/volumese.dat", "loud\n");
    folder.write("Option/confKey4.dat", "");
    load_options();
    EXPECT_EQ(se_volume, 50);
    EXPECT_EQ(music_volume, 50);
    EXPECT_EQ(key_config[4], 0x4F);
    EXPECT_EQ(story_enabled, 1);
    EXPECT_EQ(next_screenshot_number, 1);
}

// Saving must clear skip_option_save even when it was set. The screen values 3, 1, 0 pack to
// "310", and key_config[2] goes to confKey1.dat as the decimal 205.
TEST(Options, SaveCreatesTheFolderAndReadsBackTheSameValues)
{
    TempWorkFolder folder;
    load_options();
    se_volume = 30;
    screen_size_index = 3;
    windowed = 1;
    key_config[2] = 0xCD;
    pad_config[7] = 12;
    ending_seen = 1;
    next_screenshot_number = 42;
    skip_option_save = 1;
    save_options();
    EXPECT_EQ(skip_option_save, 0);
    EXPECT_EQ(folder.read("Option/screen.dat"), "310\n");
    EXPECT_EQ(folder.read("Option/confKey1.dat"), std::to_string(0xCD) + "\n");

    // Reloading from the saved files must give back every changed value, including pad bindings
    // and the screenshot counter.
    load_options();
    EXPECT_EQ(se_volume, 30);
    EXPECT_EQ(screen_size_index, 3);
    EXPECT_EQ(windowed, 1);
    EXPECT_EQ(key_config[2], 0xCD);
    EXPECT_EQ(pad_config[7], 12);
    EXPECT_EQ(ending_seen, 1);
    EXPECT_EQ(next_screenshot_number, 42);
}

// Pad defaults are chosen from xinput_pad_layout at load time, so the same empty folder gives 6
// and 10 under layout 0 but 5 and 20 under layout 1.
TEST(Options, PadDefaultsFollowTheDetectedLayout)
{
    TempWorkFolder folder;
    xinput_pad_layout = 0;
    load_options();
    EXPECT_EQ(pad_config[5], 6);    // OMEGA WEAPON
    EXPECT_EQ(pad_config[7], 10);   // CHANGE LEFT
    xinput_pad_layout = 1;
    load_options();
    EXPECT_EQ(pad_config[5], 5);
    EXPECT_EQ(pad_config[7], 20);   // the left trigger
    EXPECT_EQ(pad_config[0], 1);
    EXPECT_EQ(pad_config[3], 0);
}

// Hi scores live in one file per index, scoreN.dat; only score3 exists here, so hi_scores[0] stays
// 0.
TEST(Options, HiScoresReadAndWriteOneFileEach)
{
    TempWorkFolder folder;
    folder.write("Option/score3.dat", "123456\n");
    load_hi_scores();
    EXPECT_EQ(hi_scores[3], 123456);
    EXPECT_EQ(hi_scores[0], 0);
    difficulty = 1;
    hi_scores[1] = 999;
    hi_scores[5] = 777;
    save_hiscore(false);
    save_hiscore(true);
    // After both save calls with difficulty 1, score1.dat and score5.dat hold the values set
    // above.
    EXPECT_EQ(folder.read("Option/score1.dat"), "999\n");
    EXPECT_EQ(folder.read("Option/score5.dat"), "777\n");
    // difficulty is a shared global; it is set back to 2 so later tests do not depend on this one.
    difficulty = 2;
}

// Each block of the balance file is a header line, five values for the levels EASY to ULTRA, then
// "--". Block k0 fills column 0 for all five levels; block k1 stops after two values, so only
// [0][1] and [1][1] change and [2][1] keeps its default. Column 8 has no block, so [3][8] stays
// 60.
TEST(Balance, FileOverridesDefaultsAndAShortFileKeepsTheRest)
{
    TempWorkFolder folder;
    // block k0 complete, block k1 cut after NORMAL
    folder.write("data/balance.txt", "k0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n--\r\nk1\r\n11\r\n12\r\n");
    load_balance();
    EXPECT_EQ(balance_table[0][0], 1);
    EXPECT_EQ(balance_table[4][0], 5);
    EXPECT_EQ(balance_table[0][1], 11);
    EXPECT_EQ(balance_table[1][1], 12);
    EXPECT_EQ(balance_table[2][1], default_balance_table[2][1]);
    EXPECT_EQ(balance_table[3][8], 60);
}

TEST(Balance, MissingFileLeavesTheDefaults)
{
    TempWorkFolder folder;
    load_balance();
    EXPECT_EQ(std::memcmp(balance_table, default_balance_table, sizeof balance_table), 0);
    // interval factors k0-k2, speed factors k3-k5, delay reductions k6-k8
    const int defaults[balance_levels][balance_parameters] = {
        {2500, 2050, 1600, 550, 700, 850, 20, 40, 60},       // EASY
        {2000, 1700, 1400, 700, 800, 900, 20, 40, 60},       // NORMAL
        {2000, 1700, 1400, 700, 800, 900, 20, 40, 60},       // HARD
        {1500, 1350, 1200, 850, 900, 950, 20, 40, 60},       // INSANE
        {1000, 1000, 1000, 1000, 1000, 1000, 20, 40, 60},    // ULTRA
    };
    // The explicit table pins the default numbers themselves, which the memcmp against
    // default_balance_table alone would not.
    for (int level = 0; level < balance_levels; ++level)
        for (int k = 0; k < balance_parameters; ++k)
            EXPECT_EQ(balance_table[level][k], defaults[level][k]) << "level " << level << " k" << k;
}

// Each language is six lines: index, name, folder suffix, font file, font face and a last line. A
// "-" there goes on to the next group; an empty last line ends the list after its group, so #3 is
// never read and the size is 2.
TEST(LanguageList, GroupsOfSixLinesEndAtAnEmptySixthLine)
{
    TempWorkFolder folder;
    folder.write("data/txt/setting.txt",
                 "#1\r\nEnglish\r\nen\r\nDejaVuSans.ttf\r\nDejaVu Sans\r\n-\r\n"
                 "#2\r\nJapanese\r\njp\r\nipag.ttf\r\nIPAGothic\r\n\r\n"
                 "#3\r\nNever\r\nxx\r\nx.ttf\r\nX\r\n-\r\n");
    load_language_list();
    ASSERT_EQ(language_list.size(), 2u);
    EXPECT_STREQ(language_list[0].folder_suffix, "en");
    EXPECT_STREQ(language_list[1].font_face, "IPAGothic");
}

// Group #2 stops after its name and is dropped. An index of 7, past the one entry, makes
// current_language return entry 0 and sets language_index back to 0.
TEST(LanguageList, AGroupCutShortAndAnIndexBeyondTheListAreHarmless)
{
    TempWorkFolder folder;
    folder.write("data/txt/setting.txt", "#1\r\nEnglish\r\nen\r\nDejaVuSans.ttf\r\nDejaVu Sans\r\n-\r\n#2\r\nCut\r\n");
    load_language_list();
    ASSERT_EQ(language_list.size(), 1u);
    language_index = 7;
    EXPECT_STREQ(current_language().folder_suffix, "en");
    EXPECT_EQ(language_index, 0);
}

// The sixth line is taken from a longer file ("6 7 8", not "9"), and the last line from a shorter
// one ("b b" of two lines).
TEST(StoryListLine, KeepsTheSixthLineOrTheLastOfAShorterFile)
{
    struct Case {
        const char* file;
        const char* line;
    } cases[] = {{"1\r\n2\r\n3\r\n4\r\n5\r\n6 7 8\r\n9\r\n", "6 7 8"}, {"a\r\nb b\r\n", "b b"}};
    for (const Case& c : cases) {
        TempWorkFolder folder;
        folder.write("data/txt/kaiwa/demo_stage.txt", c.file);
        // The buffer is emptied first, so a value left by the earlier case cannot pass the check.
        story_list_line[0] = 0;
        load_story_list_line();
        EXPECT_STREQ(story_list_line, c.line);
    }
}

// Pad files are numbered apart from the pad_config indexes: confPad0 fills pad_config[4] and
// confPad3 fills pad_config[7]. Keys 300 and -4 fall back to their defaults, pad values 22 and -1
// are stored as read, and volumes 250 and -9 are clamped to 100 and 0.
TEST(Options, OutOfRangeKeysAndVolumesAreMendedPadBindingsKeptAsRead)
{
    struct Case {
        const char* file;
        const char* value;
    } cases[] = {{"Option/confKey0.dat", "300\n"}, {"Option/confKey5.dat", "-4\n"}, {"Option/confPad0.dat", "22\n"},
                 {"Option/confPad3.dat", "-1\n"}, {"Option/volumese.dat", "250\n"}, {"Option/volumemusic.dat", "-9\n"}};
    TempWorkFolder folder;
    for (const Case& c : cases) folder.write(c.file, c.value);
    xinput_pad_layout = 1;
    load_options();
    EXPECT_EQ(key_config[0], 0x1E);
    EXPECT_EQ(key_config[5], 0x50);
    // a pad binding of 22 or more is no pad button at all, not the default
    EXPECT_EQ(pad_config[4], 22);
    EXPECT_EQ(pad_config[7], -1);
    EXPECT_EQ(se_volume, 100);
    EXPECT_EQ(music_volume, 0);
}

// Nine blocks of five values each; the block for column 2 is all zero. Column 0 takes 7, while a
// zero in column 2 keeps the default at every level, shown here for [3][2].
TEST(Balance, ADivisorOfZeroOrLessKeepsItsDefault)
{
    TempWorkFolder folder;
    std::string text;
    for (int k = 0; k < 9; ++k) {
        text += "k\r\n";
        for (int d = 0; d < 5; ++d) text += (k == 2 ? "0" : "7") + std::string("\r\n");
        text += "--\r\n";
    }
    folder.write("data/balance.txt", text);
    load_balance();
    EXPECT_EQ(balance_table[0][0], 7);
    EXPECT_EQ(balance_table[3][2], default_balance_table[3][2]);
}

TEST(LanguageFont, AFontThatCannotBeRegisteredSaysSoAndTheGameGoesOn)
{
    TempWorkFolder folder;
    folder.write("data/txt/setting.txt", "#1\r\nEnglish\r\nen\r\nmissing.ttf\r\nNo Such Face\r\n\r\n");
    folder.write("data/txt_en/textSetting.txt", "#\r\n20 15\r\n#\r\n18 22\r\n");
    load_language_list();
    language_index = 0;
    test_forget_load_failures();
    testing::internal::CaptureStderr();
    load_language_font();
    std::string said = testing::internal::GetCapturedStderr();
    // The dialog text itself is checked only for being present in the captured output.
    EXPECT_NE(said.find("フォント読込失敗"), std::string::npos) << said;
    // the dialog names no file; the kit's line before it does
    EXPECT_NE(said.find("MARLINGROVE: font data/txt/missing.ttf could not be loaded: the file is missing\n"),
              std::string::npos)
        << said;
    EXPECT_STREQ(language_font_path, "data/txt/missing.ttf");
    // the text settings are still read
    EXPECT_EQ(base_font_size, 20);
    EXPECT_EQ(pause_text_pitch, 15);
    EXPECT_EQ(message_font_size, 18);
    EXPECT_EQ(message_text_pitch, 22);
}

// Overflow past int or short, trailing letters, an exponent, a decimal point, two numbers and a
// double sign are all rejected, so each setting keeps its default. The damaged screen file "110x"
// leaves size, window and smoothing at 0.
TEST(Options, MalformedNumbersTakeTheirDefault)
{
    // each file damaged in one way; the expected values are the defaults of
    // the settings table, whatever the damaged text would have given
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"Option/confKey0.dat", "4294967336\n"},   // wraps to 40 in an int
        {"Option/confKey4.dat", "30abc\n"},
        {"Option/confPad1.dat", "6;\n"},
        {"Option/volumese.dat", "70000\n"},         // wraps to 4464 in a short
        {"Option/screen.dat", "110x\n"},
        {"Option/lang.dat", "1e3\n"},
        {"Option/story.dat", "0.5\n"},
        {"Option/savess.dat", "12 34\n"},
        {"Option/extra.dat", "+-1\n"},
        {"Option/score2.dat", "99999999999\n"},
        {"Option/score4.dat", "5000000 points\n"},
    };
    TempWorkFolder folder;
    for (const auto& c : cases) folder.write(c.file, c.text);
    xinput_pad_layout = 1;
    load_options();
    load_hi_scores();
    EXPECT_EQ(key_config[0], 0x1E);   // LEFT: A
    EXPECT_EQ(key_config[4], 0x4F);   // SHOT: numeric pad 1
    EXPECT_EQ(pad_config[5], 5);      // OMEGA WEAPON
    EXPECT_EQ(se_volume, 50);
    EXPECT_EQ(screen_size_index, 0);
    EXPECT_EQ(windowed, 0);
    EXPECT_EQ(smooth_scaling, 0);
    EXPECT_EQ(language_index, 0);
    EXPECT_EQ(story_enabled, 1);
    EXPECT_EQ(next_screenshot_number, 1);
    EXPECT_EQ(extra_unlocked, 0);
    EXPECT_EQ(hi_scores[2], 0);
    EXPECT_EQ(hi_scores[4], 0);
}

// Tabs, spaces and CR around the number, a leading plus, no final newline, the int maximum
// 2147483647 and "-0" are all accepted.
TEST(Options, NumbersWithBlanksAroundThemAndASignAreWellFormed)
{
    TempWorkFolder folder;
    folder.write("Option/savess.dat", "\t 42 \r\n");
    folder.write("Option/confKey4.dat", "+57");
    folder.write("Option/score1.dat", "2147483647\n");
    folder.write("Option/volumemusic.dat", "-0\n");
    load_options();
    load_hi_scores();
    EXPECT_EQ(next_screenshot_number, 42);
    EXPECT_EQ(key_config[4], 57);
    EXPECT_EQ(hi_scores[1], 2147483647);
    EXPECT_EQ(music_volume, 0);
}

// A folder named score3.dat.tmp holds the path that the save writes first, so the save cannot
// complete and score3.dat keeps "4500".
TEST(Options, AFailedWriteKeepsTheOldHiScore)
{
    TempWorkFolder folder;
    folder.write("Option/score3.dat", "4500\n");
    // something stands where the new file would be written first
    folder.write("Option/score3.dat.tmp/blocker", "");
    difficulty = 3;
    hi_scores[3] = 9000;
    save_hiscore(false);
    EXPECT_EQ(folder.read("Option/score3.dat"), "4500\n");
    load_hi_scores();
    EXPECT_EQ(hi_scores[3], 4500);
    difficulty = 2;
}

// Without its text settings file a language keeps readable sizes: fonts 16,
// the pause text 14 apart and the message lines 18.
TEST(LanguageFont, WithoutTextSettingsTheSizesAreTheReadableDefaults)
{
    TempWorkFolder folder;
    folder.write("data/txt/setting.txt", "#1\r\nEnglish\r\nen\r\nmissing.ttf\r\nNo Such Face\r\n\r\n");
    load_language_list();
    language_index = 0;
    // All four are set to 3 first, so the checks below pass only if the load assigns the defaults
    // itself.
    base_font_size = pause_text_pitch = message_font_size = message_text_pitch = 3;
    testing::internal::CaptureStderr();
    load_language_font();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(base_font_size, 16);
    EXPECT_EQ(pause_text_pitch, 14);
    EXPECT_EQ(message_font_size, 16);
    EXPECT_EQ(message_text_pitch, 18);
}

// Every pad binding a fresh install takes, for both pad layouts: after the
// four directions, SHOT, OMEGA WEAPON, TURN, CHANGE LEFT, CHANGE RIGHT, OK,
// CANCEL, SCREEN SHOT, PAUSE.
TEST(Options, EveryPadDefaultOfBothLayouts)
{
    // Both tables follow the action order given above, for layout 1 and layout 0.
    const int xinput[13] = {1, 3, 2, 0, 4, 5, 9, 20, 21, 4, 5, 7, 11};
    const int other[13] = {1, 3, 2, 0, 4, 6, 9, 10, 11, 4, 6, 5, 12};
    TempWorkFolder folder;
    for (uint8_t layout : {uint8_t{1}, uint8_t{0}}) {
        xinput_pad_layout = layout;
        load_options();
        const int* want = layout == 1 ? xinput : other;
        for (int i = 0; i < 13; ++i) EXPECT_EQ(pad_config[i], want[i]) << "layout " << int(layout) << " entry " << i;
    }
    // Layout 1 is put back, as the other tests that change it also do.
    xinput_pad_layout = 1;
}

// The text settings' number lines are read even when a line before them is
// empty; an empty number line reads as nothing and keeps the defaults.
TEST(LanguageFont, EmptyLinesInTheTextSettingsAreLinesToo)
{
    TempWorkFolder folder;
    folder.write("data/txt/setting.txt", "#1\r\nEnglish\r\nen\r\nmissing.ttf\r\nNo Such Face\r\n\r\n");
    folder.write("data/txt_en/textSetting.txt", "\r\n20 15\r\n\r\n18 22\r\n");
    load_language_list();
    language_index = 0;
    testing::internal::CaptureStderr();
    load_language_font();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(base_font_size, 20);
    EXPECT_EQ(pause_text_pitch, 15);
    EXPECT_EQ(message_font_size, 18);
    EXPECT_EQ(message_text_pitch, 22);

    folder.write("data/txt_en/textSetting.txt", "#\r\n\r\n#\r\n18 22\r\n");
    testing::internal::CaptureStderr();
    load_language_font();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(base_font_size, 16);
    EXPECT_EQ(pause_text_pitch, 14);
    EXPECT_EQ(message_font_size, 18);
}

// The screen option packs the size (hundreds), the window flag (tens) and
// smooth scaling (ones).
TEST(Options, TheScreenOptionPacksSizeWindowAndSmoothing)
{
    TempWorkFolder folder;
    // A first load sets every option to its default before the save and reload round trips.
    load_options();
    const struct {
        short size;
        uint8_t windowed, smooth;
        const char* file;
    } cases[] = {{0, 0, 0, "0\n"}, {2, 0, 1, "201\n"}, {1, 1, 1, "111\n"}, {3, 1, 0, "310\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        screen_size_index = c.size;
        windowed = c.windowed;
        smooth_scaling = c.smooth;
        save_options();
        EXPECT_EQ(folder.read("Option/screen.dat"), c.file);
        // Values no case uses, so a reload that left them alone would fail the checks.
        screen_size_index = 9;
        windowed = smooth_scaling = 7;
        load_options();
        EXPECT_EQ(screen_size_index, c.size);
        EXPECT_EQ(windowed, c.windowed);
        EXPECT_EQ(smooth_scaling, c.smooth);
    }
}

namespace {

// A function-local static gives note_font_line, which receives only the line, a place to collect
// lines across calls.
std::vector<std::string>& font_lines()
{
    static std::vector<std::string> lines;
    return lines;
}

void note_font_line(const char* line)
{
    // Only lines that begin with "font " are kept; anything else the recorder passes is ignored.
    if (std::strncmp(line, "font ", 5) == 0) font_lines().push_back(line);
}

}  // namespace

// The font files: thickness 1 and no smoothing without them; otherwise the
// number of their first two characters, smoothing on for any number but 0.
// A file of no bytes opens but has no first line to read, so it leaves the
// default as a missing one does, where an empty first line reads as 0.
TEST(Options, FontThicknessAndSmoothingComeFromTheirFilesFirstTwoCharacters)
{
    // "456" gives thickness 45 because only the first two characters count. Smoothing "1" and
    // "123" both give render 2, and "0" or "00" give render 0.
    struct Case {
        const char* thickness_file;   // nullptr: no file
        const char* smoothing_file;
        std::vector<std::string> lines;
    } cases[] = {
        {nullptr, nullptr, {"font thickness 1", "font render 0"}},
        {"3\n", "1\n", {"font thickness 3", "font render 2"}},
        {"456\n", "0\n", {"font thickness 45", "font render 0"}},
        {nullptr, "123\n", {"font thickness 1", "font render 2"}},
        {"0\n", "00\n", {"font thickness 0", "font render 0"}},
        {"\r\n", nullptr, {"font thickness 0", "font render 0"}},   // an empty line reads as 0
        {"", nullptr, {"font thickness 1", "font render 0"}},         // no line at all: as if missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.thickness_file ? c.thickness_file : "-") << " "
                                        << (c.smoothing_file ? c.smoothing_file : "-"));
        TempWorkFolder folder;
        if (c.thickness_file) folder.write("data/font_th.txt", c.thickness_file);
        if (c.smoothing_file) folder.write("data/font_aa.txt", c.smoothing_file);
        font_lines().clear();
        // The recorder is set only around load_font_settings and cleared right after, so later
        // draws are not collected into this vector.
        test_set_draw_recorder(note_font_line);
        load_font_settings();
        test_set_draw_recorder(nullptr);
        EXPECT_EQ(font_lines(), c.lines);
    }
}
