// The picture lists against the game's own listing: how each picture file is
// cut (pieces, columns x rows, piece size) and the row and first column of
// the handle table it fills, scope by scope; and which boss-scope lists a
// stage loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets/asset_lists.h"

namespace {

// A scope: the program-wide list, a standard enemy set, an area's list or
// the boss scope of a stage.
struct Scope {
    // number is the set, area or stage number; the common scope does not read it.
    enum Kind { common, standard_set, area, boss_stage } kind;
    int number;
};

// Returns the lists a scope loads: the one list of common or a set, every part of an area's plain
// (not ultra) lists, or the first n boss parts a stage fills.
std::vector<PictureList> lists_of(Scope scope)
{
    std::vector<PictureList> lists;
    switch (scope.kind) {
    case Scope::common:
        lists.push_back(common_picture_list);
        break;
    case Scope::standard_set:
        lists.push_back(standard_set_picture_list(scope.number));
        break;
    case Scope::area: {
        PictureList parts[area_list_parts];
        area_picture_lists(scope.number, false, parts);
        // All area_list_parts parts are kept, empty ones too; those add no entries to search.
        lists.assign(parts, parts + area_list_parts);
        break;
    }
    case Scope::boss_stage: {
        PictureList parts[boss_list_parts];
        int n = boss_picture_lists(scope.number, parts);
        // Only the n filled parts; a stage with no boss lists gives an empty vector, so found
        // stays 0.
        lists.assign(parts, parts + n);
        break;
    }
    }
    return lists;
}

bool ends_with(const std::string& text, const std::string& tail)
{
    // Example: "data/standard1/b0.png" ends with "/standard1/b0.png"; the size check keeps the
    // start offset from wrapping when tail is the longer string.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// One expected entry, found by scope, path tail, table, row and first column, with the cut it must
// have.
struct CutCase {
    Scope scope;
    const char* file;   // the path's tail
    short count, columns, rows, width, height;   // count 0: the file whole, size unchecked
    PictureTable table;
    short row, column;
};

// Named scopes for the cases below; the common scope's number is not read.
constexpr Scope common_scope{Scope::common, 0};
constexpr Scope set_1{Scope::standard_set, 1};
constexpr Scope set_2{Scope::standard_set, 2};
constexpr Scope area_4{Scope::area, 4};
constexpr Scope area_3{Scope::area, 3};
constexpr Scope area_5{Scope::area, 5};
constexpr Scope area_6{Scope::area, 6};

const CutCase cut_cases[] = {
    // the robots' bodies: 48 x 32, the small robots 6 and 8 32 x 24, the big
    // ones 7 and 9 64 x 48
    {common_scope, "robo00/jiki.bmp", 4, 1, 4, 48, 32, table_robot_body, 0, 0},
    {common_scope, "robo05/jiki.bmp", 4, 1, 4, 48, 32, table_robot_body, 5, 0},
    {common_scope, "robo06/jiki.bmp", 4, 1, 4, 32, 24, table_robot_body, 6, 0},
    {common_scope, "robo07/jiki.bmp", 4, 1, 4, 64, 48, table_robot_body, 7, 0},
    {common_scope, "robo08/jiki.bmp", 4, 1, 4, 32, 24, table_robot_body, 8, 0},
    {common_scope, "robo09/jiki.bmp", 4, 1, 4, 64, 48, table_robot_body, 9, 0},
    {common_scope, "robo11/jiki.bmp", 4, 1, 4, 48, 32, table_robot_body, 11, 0},
    {common_scope, "robo03/jiki_wheel.bmp", 2, 2, 1, 16, 16, table_robot_wheel, 3, 0},
    // shot rows 22-28
    {common_scope, "weapon/drilleff3_2.bmp", 2, 2, 1, 128, 128, table_shot, 23, 0},
    {common_scope, "weapon/drillbom.bmp", 4, 2, 2, 80, 80, table_shot, 23, 4},
    {common_scope, "weapon/drilleff3.bmp", 4, 2, 2, 128, 128, table_shot, 23, 8},
    {common_scope, "weapon/triple_missile.bmp", 12, 4, 3, 24, 24, table_shot, 24, 0},
    {common_scope, "weapon/triple_missile_hyper.bmp", 12, 4, 3, 40, 40, table_shot, 25, 0},
    {common_scope, "weapon/rolling.bmp", 12, 4, 3, 32, 32, table_shot, 26, 0},
    {common_scope, "weapon/rolling_bomb.bmp", 12, 4, 3, 64, 64, table_shot, 27, 0},
    {common_scope, "weapon/mainShot28.bmp", 8, 4, 2, 32, 48, table_shot, 28, 0},
    // the first standard set's enemies
    {set_1, "standard1/teki00.bmp", 3, 1, 3, 32, 24, table_enemy, 0, 0},
    {set_1, "standard1/teki01.bmp", 2, 2, 1, 32, 40, table_enemy, 1, 0},
    {set_1, "standard1/teki02.bmp", 2, 2, 1, 48, 60, table_enemy, 2, 0},
    {set_1, "standard1/teki03.bmp", 2, 2, 1, 48, 60, table_enemy, 3, 0},
    {set_1, "standard1/teki04.bmp", 3, 1, 3, 48, 32, table_enemy, 4, 0},
    {set_1, "standard1/teki05.bmp", 3, 1, 3, 64, 48, table_enemy, 5, 0},
    {set_1, "standard1/teki06_00.bmp", 2, 2, 1, 32, 32, table_enemy, 6, 0},
    {set_1, "standard1/teki06_01.bmp", 2, 2, 1, 40, 40, table_enemy, 6, 2},
    {set_1, "standard1/teki06_02.bmp", 2, 2, 1, 48, 48, table_enemy, 6, 4},
    {set_1, "standard1/teki07.bmp", 2, 2, 1, 32, 32, table_enemy, 7, 0},
    {set_1, "standard1/teki08.bmp", 2, 2, 1, 32, 32, table_enemy, 8, 0},
    {set_1, "standard1/teki09.bmp", 2, 1, 2, 64, 32, table_enemy, 9, 0},
    {set_1, "standard1/teki10.bmp", 2, 1, 2, 80, 48, table_enemy, 10, 0},
    {set_1, "standard1/teki11.bmp", 3, 3, 1, 80, 80, table_enemy, 11, 0},
    {set_1, "standard1/teki12.bmp", 8, 4, 2, 48, 48, table_enemy, 12, 0},
    {set_1, "standard1/teki12_zako.bmp", 8, 4, 2, 32, 32, table_enemy, 12, 8},
    {set_1, "standard1/teki13.bmp", 2, 2, 1, 64, 64, table_enemy, 13, 0},
    {set_1, "standard1/teki16.bmp", 2, 2, 1, 64, 64, table_enemy, 16, 0},
    {set_1, "standard1/teki17.bmp", 2, 2, 1, 128, 128, table_enemy, 17, 0},
    {set_1, "standard1/teki18.bmp", 2, 2, 1, 128, 128, table_enemy, 18, 0},
    {set_1, "standard1/teki19.bmp", 8, 2, 4, 48, 32, table_enemy, 19, 0},
    // ... its bullets
    {set_1, "standard1/b0.png", 12, 4, 3, 16, 16, table_bullet, 0, 0},
    {set_1, "standard1/b1.png", 12, 4, 3, 16, 16, table_bullet, 1, 0},
    {set_1, "standard1/exp02.png", 8, 4, 2, 96, 96, table_bullet, 2, 0},
    {set_1, "standard1/b3.png", 12, 4, 3, 32, 32, table_bullet, 3, 0},
    {set_1, "standard1/b4.bmp", 4, 2, 2, 64, 64, table_bullet, 4, 4},
    {set_1, "standard1/b5.bmp", 4, 2, 2, 96, 96, table_bullet, 5, 4},
    {set_1, "standard1/b6.bmp", 4, 2, 2, 16, 16, table_bullet, 6, 4},
    {set_1, "standard1/b7.bmp", 4, 2, 2, 32, 32, table_bullet, 7, 4},
    {set_1, "standard1/b8.bmp", 4, 2, 2, 16, 16, table_bullet, 8, 4},
    {set_1, "standard1/laser01maz.bmp", 4, 2, 2, 128, 64, table_bullet, 9, 0},
    {set_1, "standard1/laser01hit.bmp", 4, 1, 4, 256, 96, table_bullet, 9, 8},
    {set_1, "standard1/b10.png", 12, 4, 3, 64, 64, table_bullet, 10, 0},
    {set_1, "standard1/b13.png", 12, 4, 3, 96, 96, table_bullet, 13, 0},
    {set_1, "standard1/laser01.bmp", 4, 2, 2, 128, 96, table_bullet, 16, 0},
    {set_1, "standard1/laser01tame.bmp", 4, 2, 2, 128, 64, table_bullet, 16, 8},
    // the second set takes the first set's kind-4 enemy
    {set_2, "standard1/teki04.bmp", 3, 1, 3, 48, 32, table_enemy, 4, 0},
    // area 4 and area 5
    {area_4, "area04/teki27_a04.png", 2, 2, 1, 96, 128, table_enemy, 27, 0},
    {area_4, "area04/teki26.bmp", 2, 2, 1, 96, 96, table_enemy, 26, 0},
    {area_4, "area04/teki25.bmp", 2, 2, 1, 64, 64, table_enemy, 25, 0},
    {area_4, "area04/teki25_p00.bmp", 8, 4, 2, 32, 32, table_enemy, 25, 8},
    {area_4, "area04/thunder.png", 4, 1, 4, 960, 256, table_bullet, 17, 0},
    {area_4, "area04/b18.bmp", 12, 4, 3, 32, 32, table_bullet, 18, 0},
    {area_4, "area04/b19.bmp", 12, 4, 3, 16, 16, table_bullet, 19, 0},
    {area_4, "area04/b20.bmp", 12, 4, 3, 16, 16, table_bullet, 20, 0},
    {area_4, "area04/b20.bmp", 12, 4, 3, 16, 16, table_bullet, 21, 0},
    {area_4, "area04/teki27_p00.png", 4, 2, 2, 64, 64, table_enemy_part, 27, 0},
    {area_4, "area04/teki27_p01_a04.png", 0, 0, 0, 0, 0, table_enemy_part, 27, 4},
    {area_3, "standard02/bak28.PNG", 6, 3, 2, 40, 40, table_effect, 28, 0},
    {area_6, "standard02/bak28.PNG", 6, 3, 2, 40, 40, table_effect, 28, 0},
    {area_6, "area06/teki25.bmp", 8, 4, 2, 64, 64, table_enemy, 25, 0},
    {area_6, "area06/teki26.bmp", 8, 4, 2, 96, 96, table_enemy, 26, 0},
    {area_6, "area06/teki27.bmp", 8, 4, 2, 48, 48, table_enemy, 27, 0},
    {area_5, "area04/teki27_a04.png", 2, 2, 1, 96, 128, table_enemy, 27, 0},
    {area_5, "area04/teki27_p00.png", 4, 2, 2, 64, 64, table_enemy_part, 27, 0},
    {area_5, "area04/teki27_p01_a04.png", 0, 0, 0, 0, 0, table_enemy_part, 27, 4},
    {area_5, "area05/teki21.bmp", 8, 4, 2, 64, 96, table_enemy, 21, 0},
    {area_5, "area05/b17.png", 12, 4, 3, 48, 48, table_bullet, 17, 0},
    {area_5, "area05/b21.png", 12, 4, 3, 96, 96, table_bullet, 21, 0},
    // the bosses of area 2 (stage 8), the mid-boss of area 4 (stage 13)
    // and the boss of area 5 (stage 20)
    {{Scope::boss_stage, 8}, "area02/boss/boss03_01_furimuki.bmp", 2, 2, 1, 128, 128, table_enemy, 31, 1},
    {{Scope::boss_stage, 8}, "area02/boss/boss03_02.bmp", 0, 0, 0, 0, 0, table_enemy, 31, 3},
    {{Scope::boss_stage, 8}, "area02/boss/boss03_02_furimuki.bmp", 2, 2, 1, 128, 128, table_enemy, 31, 4},
    {{Scope::boss_stage, 8}, "area02/boss/boss03_01_p00.bmp", 4, 2, 2, 64, 64, table_enemy_part, 31, 0},
    {{Scope::boss_stage, 8}, "area02/boss/boss03_01_p03.bmp", 8, 4, 2, 64, 128, table_enemy_part, 32, 0},
    {{Scope::boss_stage, 8}, "area02/boss/boss03_01_p04.bmp", 8, 4, 2, 64, 64, table_enemy_part, 32, 8},
    {{Scope::boss_stage, 13}, "area04/chuboss/chuboss01_part00.bmp", 8, 4, 2, 64, 64, table_enemy_part, 31, 0},
    {{Scope::boss_stage, 13}, "area04/chuboss/chuboss01_part02.bmp", 8, 4, 2, 64, 64, table_enemy_part, 32, 0},
    {{Scope::boss_stage, 13}, "area04/chuboss/chuboss01_part07.bmp", 8, 4, 2, 48, 48, table_enemy_part, 34, 0},
    {{Scope::boss_stage, 13}, "area04/chuboss/chuboss01_part08.bmp", 2, 2, 1, 128, 128, table_enemy_part, 35, 0},
    {{Scope::boss_stage, 24}, "area06/boss/boss06_2_p00.bmp", 8, 4, 2, 64, 64, table_enemy_part, 37, 0},
    {{Scope::boss_stage, 24}, "area06/boss/boss06_2_p01.bmp", 8, 4, 2, 96, 96, table_enemy_part, 37, 8},
    {{Scope::boss_stage, 20}, "area05/boss/boss05_p03.bmp", 8, 2, 4, 256, 64, table_enemy_part, 31, 0},
    {{Scope::boss_stage, 20}, "area05/boss/boss05_p00.bmp", 4, 2, 2, 128, 128, table_enemy_part, 32, 0},
    {{Scope::boss_stage, 20}, "area05/boss/boss05_p01.png", 6, 2, 3, 384, 256, table_enemy_part, 32, 4},
    {{Scope::boss_stage, 20}, "area05/boss/boss05_p02.bmp", 10, 2, 5, 384, 128, table_enemy_part, 33, 0},
    {{Scope::boss_stage, 20}, "area05/boss/zenza01_p00.bmp", 4, 2, 2, 16, 32, table_enemy_part, 34, 0},
    {{Scope::boss_stage, 20}, "area05/boss/zenza01_p01.bmp", 2, 1, 2, 32, 16, table_enemy_part, 34, 4},
    {{Scope::boss_stage, 20}, "area05/boss/zenza02_p00.bmp", 4, 2, 2, 16, 32, table_enemy_part, 34, 8},
    {{Scope::boss_stage, 20}, "area05/boss/zenza02_p01.bmp", 2, 1, 2, 32, 16, table_enemy_part, 34, 12},
    {{Scope::boss_stage, 20}, "area05/boss/boss05_p06.bmp", 8, 4, 2, 64, 64, table_enemy_part, 35, 8},
    {{Scope::boss_stage, 20}, "area05/boss/zenza01_p02.png", 4, 2, 2, 64, 64, table_enemy_part, 36, 0},
    {{Scope::boss_stage, 20}, "area05/boss/zenza03_p00.bmp", 4, 2, 2, 16, 32, table_enemy_part, 37, 0},
    {{Scope::boss_stage, 20}, "area05/boss/zenza03_p01.bmp", 2, 1, 2, 32, 16, table_enemy_part, 37, 4},
};

// Runs the test below once for each cut case.
class PictureCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(PictureCut, EachPictureIsCutAndPlacedAsListed)
{
    const CutCase& c = GetParam();
    // Counts the matching entries; exactly one must match, so a missing entry or a duplicate at
    // the same slot fails.
    int found = 0;
    for (const PictureList& list : lists_of(c.scope)) {
        for (int i = 0; i < list.count; ++i) {
            const PictureLoad& load = list.entries[i];
            // The "/" in front makes the tail match whole folder names, so "standard1/b0.png" does
            // not match a path ending "xstandard1/b0.png"; entries of the same file at other slots
            // are skipped.
            if (!ends_with(load.path, std::string("/") + c.file) || load.table != c.table || load.row != c.row ||
                load.column != c.column)
                continue;
            ++found;
            // The count is always checked, so a case with count 0 fails if the file is cut into
            // pieces.
            EXPECT_EQ(load.count, c.count);
            // A whole picture: grid and piece size are not checked.
            if (c.count == 0)
                continue;
            EXPECT_EQ(load.columns, c.columns);
            EXPECT_EQ(load.rows, c.rows);
            EXPECT_EQ(load.width, c.width);
            EXPECT_EQ(load.height, c.height);
        }
    }
    EXPECT_EQ(found, 1) << c.file << " at row " << c.row << " column " << c.column;
}

// Each cut case becomes one test of the Lists instance.
INSTANTIATE_TEST_SUITE_P(Lists, PictureCut, ::testing::ValuesIn(cut_cases));

// Stages 1-24: the first stage of an area also loads the area banner (the
// planets), stages 1-3 of an area its mid-boss and stage 4 its boss, and
// stage 21 the area-6 mid-boss's extra parts; the extra area's two stages
// load their mid-boss and boss; tutorial stage 206 area 1's mid-boss; no
// other stage loads a boss-scope list (area 7 loads its story backgrounds
// apart).
struct BossScopeCase {
    int stage;
    // How many lists boss_picture_lists must return for the stage.
    int parts;
    const char* folder;   // of the stage's own mid-boss or boss list; nullptr: none
};

// Stages 0, 25, 28, 31 and 201 expect no lists; 29 and 30 expect one list whose contents are not
// checked.
const BossScopeCase boss_scope_cases[] = {
    {1, 2, "area01/chuboss/"}, {3, 1, "area01/chuboss/"}, {4, 1, "area01/boss/"},
    {5, 2, "area02/chuboss/"}, {8, 1, "area02/boss/"},    {12, 1, "area03/boss/"},
    {13, 2, "area04/chuboss/"}, {16, 1, "area04/boss/"},  {20, 1, "area05/boss/"},
    {21, 3, "area06/chuboss/"}, {22, 1, "area06/chuboss/"}, {24, 1, "area06/boss/"},
    {25, 0, nullptr},          {28, 0, nullptr},          {29, 1, nullptr},
    {30, 1, nullptr},          {31, 0, nullptr},          {201, 0, nullptr},
    {206, 1, "area01/chuboss/"}, {0, 0, nullptr},
};

// Runs the test below once for each stage case.
class BossScope : public ::testing::TestWithParam<BossScopeCase> {};

TEST_P(BossScope, AStageLoadsItsMidBossOrBossList)
{
    const BossScopeCase& c = GetParam();
    PictureList parts[boss_list_parts];
    int n = boss_picture_lists(c.stage, parts);
    // ASSERT, so parts are indexed only when the count matched.
    ASSERT_EQ(n, c.parts);
    if (c.folder == nullptr)
        return;
    // the banner, when loaded, comes first
    const PictureList& own = parts[c.parts > 1 ? 1 : 0];
    int in_folder = 0;
    for (int i = 0; i < own.count; ++i)
        in_folder += std::string(own.entries[i].path).find(c.folder) != std::string::npos;
    EXPECT_GT(in_folder, 0) << c.folder;
}

// Each stage case becomes one test.
INSTANTIATE_TEST_SUITE_P(Stages, BossScope, ::testing::ValuesIn(boss_scope_cases));

}  // namespace

// The list of every picture list, for the tools: the common list, the two
// standard sets, the eight tile folders, each area's lists (1-8 and the
// tutorial) plain and then for ultra, and the boss lists of stages 1-210,
// leaving out the empty ones; the count is the whole number even past the
// room given, and nothing is written past that room.
TEST(AllPictureLists, EveryScopesListsInTheirOrder)
{
    // The expected order, built from the same calls each scope's lists come from.
    std::vector<PictureList> want;
    auto add = [&](const PictureList& l) {
        // Lists with count 0 are left out, which is how stages without boss lists and any empty
        // tile folder drop out.
        if (l.count != 0) want.push_back(l);
    };
    add(common_picture_list);
    for (int set : {1, 2}) add(standard_set_picture_list(set));
    // All eight folders here; empty ones are dropped by add.
    for (int folder = 1; folder <= 8; ++folder) add(area_tile_list(folder));
    for (int area : {1, 2, 3, 4, 5, 6, 7, 8, 201}) {
        for (bool ultra : {false, true}) {
            PictureList parts[area_list_parts];
            area_picture_lists(area, ultra, parts);
            for (const PictureList& p : parts) add(p);
        }
    }
    for (int stage = 1; stage <= 210; ++stage) {
        PictureList parts[boss_list_parts];
        int n = boss_picture_lists(stage, parts);
        for (int i = 0; i < n; ++i) add(parts[i]);
    }
    // One slot more than the room given, holding a sentinel.
    std::vector<PictureList> got(want.size() + 1);
    got.back().count = -7;
    // With room for exactly the whole number of lists, the return must equal that number.
    ASSERT_EQ(all_picture_lists(got.data(), static_cast<int>(want.size())), static_cast<int>(want.size()));
    // The sentinel past the room must keep -7, so nothing was written past it.
    EXPECT_EQ(got.back().count, -7);
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        // Compares the entries pointers, so each result must point at the same array as the
        // expected list, not at another array with equal contents.
        EXPECT_EQ(got[i].entries, want[i].entries);
        EXPECT_EQ(got[i].count, want[i].count);
    }
    // Room for only 3 lists; the fourth slot holds the sentinel.
    PictureList few[4] = {};
    few[3].count = -7;
    // The return is still the whole number of lists, not the 3 that fit.
    EXPECT_EQ(all_picture_lists(few, 3), static_cast<int>(want.size()));
    EXPECT_EQ(few[3].count, -7);
    // The first slot holds the first non-empty list in the expected order.
    EXPECT_EQ(few[0].entries, want[0].entries);
}
