// The asset loaders on the generated placeholder data set: every list of
// every scope loads without a failure, the scopes reload only on a change,
// the freers empty their rows, and missing or damaged files leave -1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/assets/asset_lists.h"
#include "core/assets/asset_loading.h"
#include "core/assets/asset_tables.h"
#include "core/settings/options.h"
#include "core/assets/assets.h"
#include "core/world/scene_state.h"
#include "core/sound/sound_slots.h"
#include "core/geometry/terrain.h"
#include "platform/kit_gfx.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"
#include "support/temp_folder.h"

namespace {

int* entry_of(PictureTable table, int row, int column)
{
    PictureTableView view = picture_table_view(table);
    return view.entries + row * view.columns + column;
}

// Every entry the list fills (pieces past a row's end are dropped) holds a
// live handle; returns how many failed, naming the first few.
int count_failed_entries(const PictureList& list)
{
    int failed = 0;
    for (int i = 0; i < list.count; ++i) {
        const PictureLoad& load = list.entries[i];
        PictureTableView view = picture_table_view(load.table);
        int pieces = load.count == 0 ? 1 : load.count;
        for (int p = 0; p < pieces && load.column + p < view.columns; ++p) {
            if (!is_loaded_handle(*entry_of(load.table, load.row, load.column + p))) {
                if (failed < 5)
                    ADD_FAILURE() << load.path << " piece " << p;
                ++failed;
            }
        }
    }
    return failed;
}

int count_failed_sounds(const SoundList& list)
{
    int failed = 0;
    for (int i = 0; i < list.count; ++i) {
        if (!is_loaded_handle(se_handle[list.entries[i].slot])) {
            ADD_FAILURE() << list.entries[i].path;
            ++failed;
        }
    }
    return failed;
}

int count_failed_stage(int stage)
{
    int failed = count_failed_entries(standard_set_picture_list(standard_set_of_stage(stage)));
    failed += count_failed_sounds(standard_set_sound_list(standard_set_of_stage(stage)));
    int area = stage >= 201 ? 201 : (stage - 1) / 4 + 1;
    PictureList area_parts[area_list_parts];
    area_picture_lists(area, difficulty == 4, area_parts);
    for (const PictureList& part : area_parts)
        failed += count_failed_entries(part);
    int folder = area >= 201 ? 4 : area;
    failed += count_failed_entries(area_tile_list(folder));
    failed += count_failed_sounds(area_sound_list(area));
    PictureList boss_parts[boss_list_parts];
    int boss_count = boss_picture_lists(stage, boss_parts);
    for (int i = 0; i < boss_count; ++i)
        failed += count_failed_entries(boss_parts[i]);
    failed += count_failed_sounds(boss_sound_list(stage));
    return failed;
}

void load_stage_scopes(int stage)
{
    stage_id = static_cast<short>(stage);
    load_standard_enemy_assets(stage);
    load_area_assets(stage);
    load_boss_assets(stage);
}

void free_every_scope()
{
    free_boss_assets();
    free_area_assets();
    free_standard_enemy_assets();
    free_common_graphics();
    free_se_slots(0, se_slot_count - 1);
}

std::vector<int> every_stage_id()
{
    std::vector<int> ids;
    for (int id = 1; id <= 32; ++id)
        ids.push_back(id);
    for (int id = 201; id <= 210; ++id)
        ids.push_back(id);
    return ids;
}

class AssetsTest : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(generated_data_folder());
        gfx_set_transparent_color(255, 0, 255);
        reset_asset_tables();
        difficulty = 1;
    }
    void TearDown() override
    {
        free_every_scope();
        std::filesystem::current_path(previous_);
    }
    std::string previous_;
};

TEST_F(AssetsTest, CommonAssetsLoadWithoutFailure)
{
    se_volume = 50;
    load_common_graphics();
    load_common_sounds();
    EXPECT_EQ(count_failed_entries(common_picture_list), 0);
    EXPECT_EQ(count_failed_sounds(common_sound_list), 0);
    EXPECT_EQ(se_handle[47], 0);
    EXPECT_EQ(se_handle[48], 0);
    EXPECT_EQ(se_slot_volume[0], 50);   // 100 percent of the option volume
}

TEST_F(AssetsTest, EveryStageLoadsEveryScopeWithoutFailure)
{
    for (int level : {1, 4}) {
        free_boss_assets();
        free_area_assets();
        free_standard_enemy_assets();
        difficulty = static_cast<short>(level);
        for (int stage : every_stage_id()) {
            load_stage_scopes(stage);
            EXPECT_EQ(count_failed_stage(stage), 0) << "stage " << stage << " difficulty " << level;
        }
    }
}

TEST_F(AssetsTest, StoryStagesLoadTheListedBackgrounds)
{
    load_stage_scopes(25);
    EXPECT_TRUE(is_loaded_handle(enemy_sprites[31][0]));
    for (int k = 0; k < story_background_limit; ++k)
        EXPECT_EQ(is_loaded_handle(enemy_sprites[32][k]), k < 6) << k;
    EXPECT_EQ(background_layer_shown[0] + background_layer_shown[1] + background_layer_shown[2], 0);
    EXPECT_EQ(chip_layer_shown[0] + chip_layer_shown[1], 0);
    EXPECT_EQ(chip_sprites[0][0], 0);
}

// Every picture entry and sound slot: a reload gives every entry it fills a
// handle number not seen before, so an unchanged entry was not reloaded.
std::vector<int> every_handle()
{
    std::vector<int> handles;
    for (int t = 0; t < picture_table_count; ++t) {
        PictureTableView view = picture_table_view(static_cast<PictureTable>(t));
        handles.insert(handles.end(), view.entries, view.entries + view.rows * view.columns);
    }
    handles.insert(handles.end(), se_handle, se_handle + se_slot_count);
    return handles;
}

int count_changed(const std::vector<int>& before, const std::vector<int>& after)
{
    int changed = 0;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) changed += before[i] != after[i];
    return changed;
}

TEST_F(AssetsTest, ScopesReloadOnlyOnAChange)
{
    load_stage_scopes(9);
    EXPECT_EQ(standard_set_loaded, 2);
    std::vector<int> first = every_handle();
    load_stage_scopes(9);   // a restart of the same stage loads nothing
    EXPECT_EQ(count_changed(first, every_handle()), 0);

    int enemy = enemy_sprites[0][0];
    int area_row = enemy_sprites[21][0];
    int boss_row = enemy_sprites[31][0];
    int boss_part = enemy_part_sprites[31][0];
    ASSERT_TRUE(is_loaded_handle(boss_row));
    load_stage_scopes(10);   // the next stage reloads the boss rows only
    EXPECT_EQ(enemy_sprites[0][0], enemy);
    EXPECT_EQ(enemy_sprites[21][0], area_row);
    EXPECT_EQ(boss_assets_loaded, 10);
    EXPECT_TRUE(is_loaded_handle(enemy_sprites[31][0]));
    EXPECT_NE(enemy_sprites[31][0], boss_row);   // the same mid-boss files, loaded anew
    EXPECT_NE(enemy_part_sprites[31][0], boss_part);
    EXPECT_EQ(event_pictures[12][0], 0);   // the banner came with the first stage only

    load_stage_scopes(13);   // a new area with the other sprite set reloads every stage scope
    EXPECT_EQ(standard_set_loaded, 1);
    EXPECT_NE(enemy_sprites[0][0], enemy);
    EXPECT_NE(enemy_sprites[21][0], area_row);
}

TEST(AssetScopes, SetsFollowTheArea)
{
    struct Case { int stage; int set; };
    const Case cases[] = {{1, 1}, {8, 1}, {9, 2}, {12, 2}, {13, 1}, {21, 2}, {24, 2}, {25, 1}, {29, 1},
                          {201, 1}, {210, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(standard_set_of_stage(c.stage), c.set) << c.stage;
}

// The settings come with the tiles whether or not the tile files load, so
// an empty folder serves and keeps the test quick.
class AreaSettingsTest : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        reset_asset_tables();
    }
    void TearDown() override { free_area_assets(); }
    TempWorkFolder empty_;
};

TEST_F(AreaSettingsTest, DrawingSettingsFollowTheTileFolder)
{
    struct Case { int area; short setpiece; int debris2; int debris7; uint8_t shown; };
    const Case cases[] = {{1, 0, 24, 22, 1}, {2, 2, 24, 22, 1}, {3, 3, 22, 22, 1}, {4, 1, 24, 22, 1},
                          {5, 2, 24, 24, 1}, {6, 2, 22, 22, 1}, {7, 0, 24, 22, 0}, {8, 1, 24, 22, 1},
                          {201, 1, 24, 22, 1}, {450, 2, 24, 22, 1}};
    for (const Case& c : cases) {
        load_area_tiles(c.area);
        EXPECT_EQ(setpiece_layer, c.setpiece) << c.area;
        EXPECT_EQ(debris_kinds[2], c.debris2) << c.area;
        EXPECT_EQ(debris_kinds[7], c.debris7) << c.area;
        EXPECT_EQ(background_layer_shown[2], c.shown) << c.area;
        EXPECT_EQ(chip_layer_shown[1], c.shown) << c.area;
        EXPECT_DOUBLE_EQ(parallax_divisor[0], 16.0);
        EXPECT_DOUBLE_EQ(parallax_divisor[2], 3.0);
        // a file that is not there leaves the failure value
        EXPECT_EQ(chip_sprites[0][0], c.shown ? -1 : 0) << c.area;
        clear_picture_rows(table_chip, 0, 1);
    }
}

TEST_F(AssetsTest, FreersWriteZeroEverywhereTheyEmpty)
{
    load_common_graphics();
    load_common_sounds();
    load_stage_scopes(4);
    EXPECT_TRUE(is_loaded_handle(se_handle[68]));
    free_boss_assets();
    EXPECT_EQ(boss_assets_loaded, -1);
    for (int row = 31; row <= 37; ++row)
        for (int column = 0; column < 16; ++column)
            ASSERT_EQ(enemy_part_sprites[row][column], 0);
    EXPECT_EQ(se_handle[68], 0);
    load_boss_assets(4);
    free_standard_enemy_assets();
    EXPECT_EQ(enemy_sprites[31][0], 0);   // the boss rows go with the set
    EXPECT_EQ(se_handle[53], 0);
    free_area_assets();
    EXPECT_EQ(chip_sprites[1][5], 0);
    EXPECT_EQ(se_handle[65], 0);
    free_common_graphics();
    EXPECT_EQ(robot_body_pictures[0][0], 0);
    EXPECT_EQ(effect_sprites[0][0], 0);
}

TEST_F(AssetsTest, UltraTakesTheVariantPicturesOfAreaTwo)
{
    // area 2's bullet 17 is cut 32 pixels wide from area02/b17.png, on ULTRA
    // 48 wide from area05/b17.png
    struct Case { short difficulty; int width; };
    const Case cases[] = {{4, 48}, {1, 32}, {4, 48}};
    for (const Case& c : cases) {
        free_area_assets();
        difficulty = c.difficulty;
        load_stage_scopes(5);
        int width = 0, height = 0;
        gfx_get_graphic_size(bullet_sprites[17][0], &width, &height);
        EXPECT_EQ(width, c.width) << "difficulty " << c.difficulty;
        EXPECT_TRUE(is_loaded_handle(enemy_sprites[22][2]));
    }
}

TEST_F(AssetsTest, ReplacedColumnsHoldThePiecesOfTheSmallerSheet)
{
    load_stage_scopes(1);
    int width = 0, height = 0;
    gfx_get_graphic_size(bullet_sprites[4][0], &width, &height);
    EXPECT_EQ(width, 96);   // a b11.png piece
    gfx_get_graphic_size(bullet_sprites[4][4], &width, &height);
    EXPECT_EQ(width, 64);   // a b4.bmp piece
    gfx_get_graphic_size(bullet_sprites[4][8], &width, &height);
    EXPECT_EQ(width, 96);
    load_stage_scopes(16);
    EXPECT_NE(bullet_sprites[22][0], bullet_sprites[23][0]);   // one file, two sets of handles
}

// A copy of the data set with files removed and damaged.
class DamagedAssetsTest : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        gfx_set_transparent_color(255, 0, 255);
        // the shared set linked file by file, which these tests damage: they
        // only remove files or put new ones in their place (TempWorkFolder
        // replaces a file it writes), so the shared set stays whole. A set
        // of their own cost each test the generator's run, a copy 90 MB;
        // only a temporary folder on another file system than the build's
        // (a /tmp in memory) leaves no choice but the copy.
        using std::filesystem::copy_options;
        std::error_code unlinked;
        std::filesystem::copy(generated_data_folder(), folder_.path(),
                              copy_options::recursive | copy_options::create_hard_links, unlinked);
        if (unlinked)
            std::filesystem::copy(generated_data_folder(), folder_.path(),
                                  copy_options::recursive | copy_options::overwrite_existing);
        reset_asset_tables();
        difficulty = 1;
    }
    void TearDown() override { free_every_scope(); }
    void damage(const std::string& path, const std::string& bytes) { folder_.write(path, bytes); }
    void remove(const std::string& path) { std::filesystem::remove(folder_.path() + "/" + path); }
    TempWorkFolder folder_;
};

TEST_F(DamagedAssetsTest, MissingAndDamagedFilesLeaveFailureAndTheRestLoads)
{
    remove("data/enemy/standard1/teki00.bmp");
    damage("data/weapon/fire.png", "\x89PNG\r\n\x1a\n broken");
    damage("data/jiki/robo03/jiki.bmp", "BM");
    remove("data/se/menu/ok.wav");
    damage("data/se/stan01/hit.wav", "RIFF....WAVEjunk");
    remove("data/map/area01/chikei.bmp");
    load_common_graphics();
    load_common_sounds();
    load_stage_scopes(1);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(shot_pictures[13][i], -1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(robot_body_pictures[3][i], -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(enemy_sprites[0][i], -1);
    EXPECT_EQ(se_handle[1], -1);
    EXPECT_EQ(se_handle[53], -1);
    EXPECT_EQ(chip_sprites[1][0], -1);
    EXPECT_TRUE(is_loaded_handle(shot_pictures[12][0]));
    EXPECT_TRUE(is_loaded_handle(enemy_sprites[1][0]));
    EXPECT_TRUE(is_loaded_handle(chip_sprites[0][0]));
    EXPECT_TRUE(is_loaded_handle(se_handle[2]));
    // failures are freed like any other entry
    free_every_scope();
    EXPECT_EQ(enemy_sprites[0][0], 0);
    EXPECT_EQ(se_handle[1], 0);
}

TEST_F(DamagedAssetsTest, OnlyUltraReadsTheVariantFilesOfAreaOne)
{
    // area 1 cuts its variant pictures to the same sizes either way, so the
    // files themselves tell the lists apart: these two only ULTRA reads
    remove("data/enemy/area01/teki22_p01_a05.png");
    remove("data/bullet/area05/b17.png");
    difficulty = 4;
    load_stage_scopes(1);
    EXPECT_EQ(enemy_part_sprites[22][4], -1);
    EXPECT_EQ(bullet_sprites[17][0], -1);
    EXPECT_TRUE(is_loaded_handle(enemy_part_sprites[22][0]));

    free_area_assets();
    difficulty = 2;
    load_stage_scopes(1);
    EXPECT_TRUE(is_loaded_handle(enemy_part_sprites[22][4]));
    EXPECT_TRUE(is_loaded_handle(bullet_sprites[17][0]));
}

TEST_F(DamagedAssetsTest, StoryListStopsAtItsEndAndAtSixteenPictures)
{
    std::string lines;
    for (int i = 0; i < 7; ++i)
        lines += "#\r\n";
    for (int i = 0; i < 20; ++i)
        lines += "1\r\n";   // no closing 9999
    damage("data/txt/area07/setting.txt", lines);
    load_stage_scopes(25);
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(is_loaded_handle(enemy_sprites[32][k])) << k;

    damage("data/txt/area07/setting.txt", "#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n2\r\n");
    load_stage_scopes(26);
    EXPECT_TRUE(is_loaded_handle(enemy_sprites[32][0]));
    EXPECT_EQ(enemy_sprites[32][1], 0);

    remove("data/txt/area07/setting.txt");
    load_stage_scopes(27);
    EXPECT_TRUE(is_loaded_handle(enemy_sprites[31][0]));
    EXPECT_EQ(enemy_sprites[32][0], 0);
}

}   // namespace

namespace {

// The rows a scope's freer empties, table by table.
struct FreedRows {
    PictureTable table;
    int first, last;
};

struct FreerCase {
    const char* name;
    void (*mark_loaded)();
    void (*free_scope)();
    std::vector<FreedRows> rows;
    int first_sound, last_sound;   // -1: none
};

// Every picture entry and sound slot holds a failed load (-1), which the
// freers delete harmlessly and write 0 over.
void fill_with_failed_loads()
{
    for (int table = 0; table < picture_table_count; ++table) {
        PictureTableView view = picture_table_view(static_cast<PictureTable>(table));
        for (int i = 0; i < view.rows * view.columns; ++i)
            view.entries[i] = asset_none;
    }
    for (int& handle : se_handle)
        handle = asset_none;
}

const FreerCase freer_cases[] = {
    {"boss", [] { boss_assets_loaded = 4; }, free_boss_assets,
     {{table_enemy, 31, 37}, {table_enemy_part, 31, 37}, {table_flyer, 7, 9}, {table_bullet, 22, 25},
      {table_effect, 37, 41}, {table_event, 12, 13}},
     68, 70},
    {"area", [] { area_assets_loaded = 2; }, free_area_assets,
     {{table_chip, 0, 1}, {table_background_tile, 0, 2}, {table_enemy, 20, 30}, {table_enemy_part, 20, 30},
      {table_flyer, 4, 6}, {table_bullet, 17, 21}, {table_effect, 22, 36}, {table_event, 11, 11}},
     65, 67},
    {"standard set", [] { standard_set_loaded = 1; }, free_standard_enemy_assets,
     {{table_enemy, 0, 37}, {table_enemy_part, 0, 37}, {table_flyer, 0, 9}, {table_bullet, 0, 25},
      {table_beam, 0, 0}},
     53, 64},
    {"common", [] {}, free_common_graphics,
     {{table_robot_body, 0, 11}, {table_robot_wheel, 0, 11}, {table_robot_arm, 0, 0}, {table_jet, 0, 0},
      {table_pilot_face, 0, 5}, {table_save_select, 0, 0}, {table_font, 0, 0}, {table_font2, 0, 0},
      {table_mini_font, 0, 0}, {table_shot, 0, 35}, {table_glow, 0, 0}, {table_shot_glow, 0, 0},
      {table_item, 0, 0}, {table_carrier_overlay, 0, 0}, {table_change_indicator, 0, 0},
      {table_status_frame, 0, 0}, {table_party_icon, 0, 0}, {table_caution, 0, 0},
      {table_boss_gauge_frame, 0, 0}, {table_effect, 0, 41}, {table_event, 0, 13}},
     -1, -1},
};

}  // namespace

TEST_F(AssetsTest, EachFreerEmptiesItsOwnRowsAndSoundSlotsAndNothingElse)
{
    for (const FreerCase& c : freer_cases) {
        SCOPED_TRACE(c.name);
        for (bool loaded : {true, false}) {
            fill_with_failed_loads();
            standard_set_loaded = area_assets_loaded = boss_assets_loaded = -1;
            if (loaded)
                c.mark_loaded();
            c.free_scope();
            // a scope that holds nothing frees nothing, the common one excepted
            bool frees = loaded || c.first_sound < 0;
            for (int table = 0; table < picture_table_count; ++table) {
                PictureTableView view = picture_table_view(static_cast<PictureTable>(table));
                for (int row = 0; row < view.rows; ++row) {
                    bool freed = false;
                    for (const FreedRows& r : c.rows)
                        freed = freed || (r.table == table && row >= r.first && row <= r.last);
                    int want = frees && freed ? 0 : asset_none;
                    for (int column = 0; column < view.columns; ++column)
                        ASSERT_EQ(view.entries[row * view.columns + column], want)
                            << "table " << table << " row " << row << " column " << column << " loaded " << loaded;
                }
            }
            for (int slot = 0; slot < se_slot_count; ++slot) {
                bool freed = frees && slot >= c.first_sound && slot <= c.last_sound;
                EXPECT_EQ(se_handle[slot], freed ? 0 : asset_none) << "sound slot " << slot;
            }
            EXPECT_EQ(standard_set_loaded, -1);
            EXPECT_EQ(area_assets_loaded, -1);
            EXPECT_EQ(boss_assets_loaded, -1);
        }
    }
    for (int& handle : se_handle)
        handle = 0;
    reset_asset_tables();
}

// Each scope's sound loader sets its own slots' volume to 100 percent and
// scales them by the effects volume (here 50), leaving its neighbours' as they
// were; the common loader scales every slot.
TEST_F(AssetsTest, EachSoundLoaderSetsTheVolumeOfItsOwnSlots)
{
    struct Case {
        const char* name;
        void (*load)();
        int first, last;
        int others;
    } cases[] = {
        {"common", [] { load_common_sounds(); }, 0, 52, 37 * 50 / 100},
        {"standard set", [] { load_standard_enemy_sounds(2); }, 53, 64, 37},
        {"boss", [] { load_boss_sounds(4); }, 68, 70, 37},
    };
    short saved_volume = se_volume;
    se_volume = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (short& v : se_slot_volume)
            v = 37;
        c.load();
        for (int slot = 0; slot < se_slot_count; ++slot)
            EXPECT_EQ(se_slot_volume[slot], slot >= c.first && slot <= c.last ? 50 : c.others) << "slot " << slot;
        free_se_slots(0, se_slot_count - 1);
    }
    for (short& v : se_slot_volume)
        v = 37;
    load_area_assets(5);
    for (int slot = 0; slot < se_slot_count; ++slot)
        EXPECT_EQ(se_slot_volume[slot], slot >= 65 && slot <= 67 ? 50 : 37) << "area, slot " << slot;
    se_volume = saved_volume;
}

// Clearing rows past either end of a table clears the rows it has.
TEST_F(AssetsTest, ClearingRowsPastATablesEndsClearsTheRowsItHas)
{
    fill_with_failed_loads();
    clear_picture_rows(table_enemy, 36, 40);
    for (int row = 0; row < 38; ++row)
        for (int column = 0; column < 16; ++column)
            ASSERT_EQ(enemy_sprites[row][column], row >= 36 ? 0 : asset_none) << row << " " << column;
    clear_picture_rows(table_flyer, -2, 0);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(flyer_sprites[row][15], row == 0 ? 0 : asset_none) << row;
    clear_picture_rows(table_glow, -1, 1);
    for (int g : glow_pictures) EXPECT_EQ(g, 0);
    reset_asset_tables();
    for (int& handle : se_handle) handle = 0;
}

namespace {

class StoryListTest : public DamagedAssetsTest {};

}  // namespace

// An empty line in the story list is a number like any other (0) and the
// list goes on after it.
TEST_F(StoryListTest, AnEmptyLineDoesNotEndTheStoryList)
{
    damage("data/txt/area07/setting.txt", "#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n#\r\n1\r\n\r\n2\r\n9999\r\n3\r\n");
    load_stage_scopes(25);
    EXPECT_TRUE(is_loaded_handle(enemy_sprites[32][0]));
    EXPECT_NE(enemy_sprites[32][1], 0);   // bg00: loaded or failed, but taken
    EXPECT_TRUE(is_loaded_handle(enemy_sprites[32][2]));
    EXPECT_EQ(enemy_sprites[32][3], 0);   // the list ended at 9999
}

// A load aimed outside its table (a row before the first or past the last, a
// column before the first or past the last) is dropped, and the pieces of a
// sheet past its row's end are dropped rather than spilling into the next
// row: only the cells inside the table change.
TEST_F(AssetsTest, LoadsOutsideATableAreDropped)
{
    fill_with_failed_loads();
    const PictureLoad loads[] = {
        {"data/weapon/bunshin.bmp", 0, 1, 1, 48, 21, table_enemy_part, -1, 0},
        {"data/weapon/bunshin.bmp", 0, 1, 1, 48, 21, table_enemy_part, 38, 0},
        {"data/weapon/bunshin.bmp", 0, 1, 1, 48, 21, table_enemy_part, 3, -1},
        {"data/weapon/bunshin.bmp", 0, 1, 1, 48, 21, table_enemy_part, 3, 16},
        {"data/weapon/bunshin.bmp", 0, 1, 1, 48, 21, table_enemy_part, 3, 2},
        {"data/enemy/mine.png", 4, 2, 2, 64, 64, table_enemy_part, 5, 14},
    };
    load_picture_list({loads, 6});
    for (int table = 0; table < picture_table_count; ++table) {
        PictureTableView view = picture_table_view(static_cast<PictureTable>(table));
        for (int row = 0; row < view.rows; ++row) {
            for (int column = 0; column < view.columns; ++column) {
                bool loaded = table == table_enemy_part &&
                              ((row == 3 && column == 2) || (row == 5 && (column == 14 || column == 15)));
                EXPECT_EQ(is_loaded_handle(view.entries[row * view.columns + column]), loaded)
                    << "table " << table << " row " << row << " column " << column;
            }
        }
    }
    for (int* handle : {&enemy_part_sprites[3][2], &enemy_part_sprites[5][14], &enemy_part_sprites[5][15]})
        gfx_delete_graphic(*handle);
    reset_asset_tables();
    for (int& handle : se_handle) handle = 0;
}
