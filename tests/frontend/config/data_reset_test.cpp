#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "support/front_end_fixture.h"
#include "frontend/config/game_files.h"
#include "frontend/screens.h"

namespace {

namespace fs = std::filesystem;
constexpr int U = KEY_UP, D = KEY_DOWN, OK = KEY_RETURN;

// CONFIG, DATA RESET (row 6), YES.
const std::vector<Press> data_reset_yes = {{U}, {U}, {OK}, {D}, {D}, {D}, {D}, {D}, {D}, {OK}, {OK}};

// Every setting DATA RESET puts back, set away from its default first:
// the shot key to numeric pad 1 (0x4F) and the pad's shot to button 4, the
// window settings to 0, both volumes to 50, the first language, stories
// on, nothing unlocked or seen, the screenshot count at 1, every best score
// 0 and the difficulty the title had chosen.
struct ResetField {
    const char* name;
    std::function<void()> change;
    std::function<int()> read;
    int after;
};

const std::vector<ResetField>& reset_fields()
{
    static const std::vector<ResetField> fields = {
        {"shot key", [] { key_config[BIND_SHOT] = 0x2C; }, [] { return key_config[BIND_SHOT]; }, 0x4F},
        {"pad shot", [] { pad_config[BIND_SHOT] = 9; }, [] { return pad_config[BIND_SHOT]; }, 4},
        {"screen size", [] { screen_size_index = 2; }, [] { return int(screen_size_index); }, 0},
        {"windowed", [] { windowed = 1; }, [] { return int(windowed); }, 0},
        {"smooth scaling", [] { smooth_scaling = 1; }, [] { return int(smooth_scaling); }, 0},
        {"music volume", [] { music_volume = 20; }, [] { return int(music_volume); }, 50},
        {"language", [] { language_index = 1; }, [] { return int(language_index); }, 0},
        {"stories", [] { story_enabled = 0; }, [] { return int(story_enabled); }, 1},
        {"extra unlocked", [] { extra_unlocked = 1; }, [] { return int(extra_unlocked); }, 0},
        {"ultra unlocked", [] { ultra_unlocked = 1; }, [] { return int(ultra_unlocked); }, 0},
        {"ending seen", [] { ending_seen = 1; }, [] { return int(ending_seen); }, 0},
        {"screenshot number", [] { next_screenshot_number = 37; }, [] { return next_screenshot_number; }, 1},
        {"best score 0", [] { hi_scores[0] = 1000; }, [] { return hi_scores[0]; }, 0},
        {"best score 1", [] { hi_scores[1] = 1001; }, [] { return hi_scores[1]; }, 0},
        {"best score 2", [] { hi_scores[2] = 1002; }, [] { return hi_scores[2]; }, 0},
        {"best score 3", [] { hi_scores[3] = 1003; }, [] { return hi_scores[3]; }, 0},
        {"best score 4", [] { hi_scores[4] = 1004; }, [] { return hi_scores[4]; }, 0},
        {"best score extra", [] { hi_scores[5] = 1005; }, [] { return hi_scores[5]; }, 0},
        {"difficulty", [] { last_difficulty = 3; }, [] { return int(difficulty); }, 3},
    };
    return fields;
}

void set_changed_settings()
{
    for (const ResetField& f : reset_fields()) f.change();
}

void expect_reset_settings()
{
    for (const ResetField& f : reset_fields()) EXPECT_EQ(f.read(), f.after) << f.name;
}

}  // namespace

// Only the game's own files go: saves, replays, screenshots and option
// files by their names; a stranger beside them, a sub-folder, a linked file
// and what a link points at stay.
TEST_F(FrontEnd, DataResetDeletesTheGamesFilesAndOnlyThem)
{
    const char* own[] = {"Option/sav/save00.dat", "Option/sav/save17.dat", "replay/NORMAL-000001000pts.rpy",
                         "replay/EXTRA-000000000pts.rpy", "ScreenShots/SS0001.bmp", "Option/volumese.dat",
                         "Option/confKey3.dat", "Option/tutorial.dat"};
    const char* strangers[] = {"Option/sav/notes.txt", "replay/mine.txt", "ScreenShots/holiday.png",
                               "Option/settings.ini", "Option/keep/volumese.dat"};
    for (const char* f : own) folder.write(f, "1\n");
    for (const char* f : strangers) folder.write(f, "mine\n");
    TempWorkFolder outside_holder{TempWorkFolder::no_cd};
    std::string outside = outside_holder.write("precious.bmp", "keep");
    fs::create_symlink(outside, folder.path() + "/ScreenShots/SS0002.bmp");

    open_program();
    EXPECT_EQ(tutorial_done, 1);   // read from Option/tutorial.dat
    se_volume = 80;
    set_changed_settings();
    fade_alpha = 0;
    use_hands(data_reset_yes);
    close_after(400);
    EXPECT_EQ(title_screen(), 0);

    for (const char* f : own) EXPECT_FALSE(fs::exists(folder.path() + "/" + f)) << f;
    for (const char* f : strangers) EXPECT_TRUE(fs::exists(folder.path() + "/" + f)) << f;
    EXPECT_TRUE(fs::is_symlink(folder.path() + "/ScreenShots/SS0002.bmp"));
    EXPECT_TRUE(fs::exists(outside));
    // the hi-score files were written with 0 and deleted with the rest
    EXPECT_FALSE(fs::exists(folder.path() + "/Option/score0.dat"));
    EXPECT_EQ(se_volume, 50);
    EXPECT_EQ(tutorial_done, 0);
    expect_reset_settings();
    EXPECT_EQ(restart_program, 1);
    EXPECT_EQ(data_reset_done, 1);
    EXPECT_EQ(skip_option_save, 1);
}

// A game folder that is itself a link leads out of the game's folder: it is not entered.
TEST_F(FrontEnd, DataResetDoesNotFollowALinkedFolder)
{
    TempWorkFolder elsewhere{TempWorkFolder::no_cd};
    elsewhere.write("SS0001.bmp", "not the game's");
    fs::create_directory_symlink(elsewhere.path(), folder.path() + "/ScreenShots");
    folder.write("Option/tutorial.dat", "1\n");

    open_program();
    fade_alpha = 0;
    use_hands(data_reset_yes);
    close_after(400);
    EXPECT_EQ(title_screen(), 0);
    EXPECT_TRUE(fs::exists(elsewhere.path() + "/SS0001.bmp"));
    EXPECT_FALSE(fs::exists(folder.path() + "/Option/tutorial.dat"));
}

// One game folder at a time: its own files go, every other folder's files,
// a stranger and a sub-folder stay. Option/sav lies inside Option, yet
// clearing Option leaves the saves.
TEST(GameFiles, DeletingOneFolderTakesOnlyItsOwnFiles)
{
    struct Case {
        GameFolder folder;
        std::vector<const char*> gone;
        int deleted;
    };
    const Case cases[] = {
        {folder_saves, {"Option/sav/save00.dat", "Option/sav/save60.dat"}, 2},
        {folder_replays, {"replay/HARD-000000500pts.rpy"}, 1},
        {folder_screenshots, {"ScreenShots/SS0001.bmp", "ScreenShots/SS12345.bmp"}, 2},
        {folder_options, {"Option/volumese.dat", "Option/score5.dat"}, 2},
    };
    const char* all_own[] = {"Option/sav/save00.dat", "Option/sav/save60.dat", "replay/HARD-000000500pts.rpy",
                             "ScreenShots/SS0001.bmp", "ScreenShots/SS12345.bmp", "Option/volumese.dat",
                             "Option/score5.dat"};
    const char* strangers[] = {"Option/sav/save61.dat", "replay/HARD-500pts.rpy", "ScreenShots/SS01.bmp",
                               "Option/score6.dat", "Option/sav/keep.txt"};
    for (const Case& c : cases) {
        SCOPED_TRACE(game_folder_names[c.folder]);
        TempWorkFolder work;
        for (const char* f : all_own) work.write(f, "1\n");
        for (const char* f : strangers) work.write(f, "mine\n");
        EXPECT_EQ(delete_files_in_folder(c.folder), c.deleted);
        for (const char* f : all_own) {
            bool gone = false;
            for (const char* g : c.gone) gone = gone || std::string(g) == f;
            EXPECT_EQ(fs::exists(work.path() + "/" + f), !gone) << f;
        }
        for (const char* f : strangers) EXPECT_TRUE(fs::exists(work.path() + "/" + f)) << f;
        EXPECT_TRUE(fs::is_directory(work.path() + "/" + game_folder_names[c.folder]));
    }
    EXPECT_EQ(delete_files_in_folder(game_folder_count), 0);
}
