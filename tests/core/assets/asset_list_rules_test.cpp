// Rules every entry of every picture list obeys, checked over all the lists
// a scope can load rather than entry by entry: how a sheet is cut, the frame
// sizes the artwork is drawn to, the handle rows each scope owns, the row a
// sheet named after a kind fills, and how the pieces of one row follow each
// other. The irregular entries (borrowed sheets, odd sizes, pieces placed
// past a hole) are named in small tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/assets/asset_lists.h"

namespace {

// Keys the owned_rows table: the kind of a scope, not its number, decides which rows of each
// handle table its entries may fill.
enum class ScopeKind { common, standard_set, tiles, area, boss };

// One set of lists flattened into a single vector, so the overlap and hole tests see every part of
// an area or boss scope together; entries of different parts of one scope can clash, while
// different scopes are never compared with each other.
struct LoadedScope {
    ScopeKind kind;
    std::string name;
    std::vector<PictureLoad> entries;   // in loading order
};

// Copies list.count entries from the list's raw array onto the end; a list with count 0 adds
// nothing, so empty parts of an area or boss scope do no harm.
void append(LoadedScope& scope, const PictureList& list)
{
    scope.entries.insert(scope.entries.end(), list.entries, list.entries + list.count);
}

// Every set of lists that is loaded together.
std::vector<LoadedScope> every_scope()
{
    std::vector<LoadedScope> scopes;
    LoadedScope common{ScopeKind::common, "common", {}};
    append(common, common_picture_list);
    scopes.push_back(common);
    for (int set = 1; set <= 2; ++set) {
        LoadedScope scope{ScopeKind::standard_set, "set " + std::to_string(set), {}};
        append(scope, standard_set_picture_list(set));
        scopes.push_back(scope);
    }
    // Folder 7 is not walked here, while AllPictureLists takes folders 1 to 8 and drops the empty
    // lists.
    for (int folder : {1, 2, 3, 4, 5, 6, 8}) {
        LoadedScope scope{ScopeKind::tiles, "tiles " + std::to_string(folder), {}};
        append(scope, area_tile_list(folder));
        scopes.push_back(scope);
    }
    for (int area : {1, 2, 3, 4, 5, 6, 7, 8, 201}) {
        // The plain and ultra lists of one area become two separate scopes, so their entries are
        // never checked for overlap against each other.
        for (bool ultra : {false, true}) {
            LoadedScope scope{ScopeKind::area, "area " + std::to_string(area) + (ultra ? " ultra" : ""), {}};
            // Every one of the area_list_parts parts is appended, including any left with count 0.
            PictureList parts[area_list_parts];
            area_picture_lists(area, ultra, parts);
            for (const PictureList& part : parts)
                append(scope, part);
            scopes.push_back(scope);
        }
    }
    for (int stage = 1; stage <= 210; ++stage) {
        PictureList parts[boss_list_parts];
        // n is how many parts the stage filled; a stage that returns 0 gets no scope at all.
        int n = boss_picture_lists(stage, parts);
        if (n == 0)
            continue;
        LoadedScope scope{ScopeKind::boss, "boss of stage " + std::to_string(stage), {}};
        for (int i = 0; i < n; ++i)
            append(scope, parts[i]);
        scopes.push_back(scope);
    }
    return scopes;
}

// Built on the first call as a function-local static and then shared by every test in this file,
// so the list calls are made once per run.
const std::vector<LoadedScope>& scopes()
{
    static const std::vector<LoadedScope> all = every_scope();
    return all;
}

// The last two parts of a path: "standard1/b12.png".
std::string tail_of(const char* path)
{
    // Example: "data/standard1/b12.png" has its last slash before "b12.png" and the one before
    // that before "standard1", giving "standard1/b12.png"; a path with a single slash comes back
    // whole.
    std::string text(path);
    size_t last = text.rfind('/');
    // A slash at index 0 returns the text whole, because last - 1 would wrap round to npos and
    // rfind would find that same slash again.
    if (last == std::string::npos || last == 0)
        return text;
    size_t before = text.rfind('/', last - 1);
    return before == std::string::npos ? text : text.substr(before + 1);
}

// Builds the failure text in the order path, then count, columns x rows, piece width x height,
// then table, row and first column.
std::string describe(const PictureLoad& load)
{
    return std::string(load.path) + " (" + std::to_string(load.count) + ": " + std::to_string(load.columns) + " x " +
           std::to_string(load.rows) + ", " + std::to_string(load.width) + " x " + std::to_string(load.height) +
           ") table " + std::to_string(load.table) + " row " + std::to_string(load.row) + " column " +
           std::to_string(load.column);
}

// A picture loaded whole (count 0) still takes one handle slot, so the bounds, overlap and hole
// checks all count it as one piece.
int pieces_of(const PictureLoad& load)
{
    return load.count > 0 ? load.count : 1;
}

TEST(PictureListRules, EverySheetIsCutIntoAFullGrid)
{
    // A sheet's pieces fill its grid: no sheet leaves cells of its last row
    // empty, and a picture loaded whole names no grid.
    int sheets = 0;
    for (const LoadedScope& scope : scopes()) {
        for (const PictureLoad& load : scope.entries) {
            // A count of 0 marks a whole picture, which must name no grid.
            if (load.count == 0) {
                EXPECT_EQ(load.columns, 0) << scope.name << ": " << describe(load);
                EXPECT_EQ(load.rows, 0) << scope.name << ": " << describe(load);
                continue;
            }
            ++sheets;
            EXPECT_GT(load.columns, 0) << scope.name << ": " << describe(load);
            EXPECT_GT(load.rows, 0) << scope.name << ": " << describe(load);
            // The grid must be full: 12 pieces cut 4 x 3 pass, 10 pieces cut 4 x 3 fail.
            EXPECT_EQ(load.count, load.columns * load.rows) << scope.name << ": " << describe(load);
        }
    }
    // A floor on the number of sheets, so a walk that found no lists fails instead of passing with
    // nothing checked.
    EXPECT_GT(sheets, 500);
}

// The pieces not drawn on a 4-pixel grid: the font glyphs and the status
// strip and gauge pieces.
struct OddSize {
    // Compared with tail_of(path), so each entry gives the last folder and the file name.
    const char* tail;
    short width, height;
};

// Each tail must be met exactly once over all scopes, so an entry that is no longer loaded, or is
// loaded in two scopes, fails the check at the end of the test.
const OddSize odd_sizes[] = {
    {"data/font.png", 10, 10},
    {"data/font2.png", 10, 10},
    {"data/waku_mmr01.bmp", 7, 7},
    {"data/waku_mmr02.bmp", 57, 20},
    {"data/bossgeji_frame.bmp", 125, 17},
};

TEST(PictureListRules, FramesAreDrawnOnAFourPixelGridButTheStatusPieces)
{
    std::map<std::string, int> odd_seen;
    for (const LoadedScope& scope : scopes()) {
        for (const PictureLoad& load : scope.entries) {
            // Every entry needs a positive piece size, whole pictures included.
            EXPECT_GT(load.width, 0) << describe(load);
            EXPECT_GT(load.height, 0) << describe(load);
            std::string tail = tail_of(load.path);
            const OddSize* odd = nullptr;
            // The last matching line wins; the tails are distinct, so at most one matches.
            for (const OddSize& o : odd_sizes)
                odd = tail == o.tail ? &o : odd;
            if (odd != nullptr) {
                EXPECT_EQ(load.width, odd->width) << describe(load);
                EXPECT_EQ(load.height, odd->height) << describe(load);
                // Counted per tail; each count is checked against 1 after the walk.
                ++odd_seen[tail];
                continue;
            }
            // Any other piece size must be a multiple of 4 on both sides: 48 x 32 passes, 10 x 10
            // would fail unless listed above.
            EXPECT_EQ(load.width % 4, 0) << scope.name << ": " << describe(load);
            EXPECT_EQ(load.height % 4, 0) << scope.name << ": " << describe(load);
        }
    }
    for (const OddSize& o : odd_sizes)
        EXPECT_EQ(odd_seen[o.tail], 1) << o.tail;
}

TEST(PictureListRules, EveryPieceLandsInsideItsTable)
{
    for (const LoadedScope& scope : scopes()) {
        for (const PictureLoad& load : scope.entries) {
            // The view gives the handle table's base, row count and column count;
            // EachTableNameViewsItsOwnHandles pins those numbers.
            PictureTableView view = picture_table_view(load.table);
            // ASSERT ends the test at the first entry whose table has no view, so the bounds below
            // are never read from a null view.
            ASSERT_NE(view.entries, nullptr) << describe(load);
            EXPECT_GE(load.row, 0) << describe(load);
            EXPECT_LT(load.row, view.rows) << scope.name << ": " << describe(load);
            EXPECT_GE(load.column, 0) << describe(load);
            // The last piece must fit in the row: an 8-piece sheet at column 8 of a 16-wide row
            // ends at 16 and passes, at column 9 it fails.
            EXPECT_LE(load.column + pieces_of(load), view.columns) << scope.name << ": " << describe(load);
        }
    }
}

// The handle rows a stage scope owns, table by table; a scope fills no
// other table.
struct OwnedRows {
    ScopeKind kind;
    PictureTable table;
    // Both ends are inclusive.
    short first, last;
};

// One table can be owned by several kinds in separate row ranges, as table_enemy is split into
// 0-19 for the standard sets, 20-30 for areas and 31-37 for bosses; a stage kind with no line for
// a table may not fill it.
const OwnedRows owned_rows[] = {
    {ScopeKind::common, table_effect, 0, 21},
    {ScopeKind::common, table_event, 0, 10},
    {ScopeKind::standard_set, table_enemy, 0, 19},
    {ScopeKind::standard_set, table_enemy_part, 0, 19},
    {ScopeKind::standard_set, table_flyer, 0, 3},
    {ScopeKind::standard_set, table_bullet, 0, 16},
    {ScopeKind::standard_set, table_beam, 0, 0},
    {ScopeKind::tiles, table_chip, 0, 1},
    {ScopeKind::tiles, table_background_tile, 0, 2},
    {ScopeKind::area, table_enemy, 20, 30},
    {ScopeKind::area, table_enemy_part, 20, 30},
    {ScopeKind::area, table_flyer, 4, 5},
    {ScopeKind::area, table_bullet, 17, 21},
    {ScopeKind::area, table_effect, 22, 36},
    {ScopeKind::area, table_event, 11, 11},
    {ScopeKind::boss, table_enemy, 31, 37},
    {ScopeKind::boss, table_enemy_part, 31, 37},
    {ScopeKind::boss, table_flyer, 7, 7},
    {ScopeKind::boss, table_bullet, 22, 24},
    {ScopeKind::boss, table_effect, 37, 41},
    {ScopeKind::boss, table_event, 12, 13},
};

TEST(PictureListRules, EachScopeFillsOnlyTheRowsItOwns)
{
    for (const LoadedScope& scope : scopes()) {
        for (const PictureLoad& load : scope.entries) {
            const OwnedRows* owned = nullptr;
            // Finds the line for this scope's kind and this entry's table; each pair appears once,
            // so at most one matches.
            for (const OwnedRows& o : owned_rows)
                owned = o.kind == scope.kind && o.table == load.table ? &o : owned;
            // With no line for the pair, the entry passes only in the common scope and only in a
            // table no other kind has a line for, such as table_robot_body; the common scope's
            // entries in table_effect and table_event are held to rows 0-21 and 0-10 instead.
            if (owned == nullptr) {
                // the common scope alone fills the tables no stage scope shares
                bool shared = false;
                for (const OwnedRows& o : owned_rows)
                    shared = shared || (o.table == load.table && o.kind != ScopeKind::common);
                EXPECT_TRUE(scope.kind == ScopeKind::common && !shared) << scope.name << ": " << describe(load);
                continue;
            }
            // Checked inclusive on both ends, so area effects may use rows 22 through 36.
            EXPECT_GE(load.row, owned->first) << scope.name << ": " << describe(load);
            EXPECT_LE(load.row, owned->last) << scope.name << ": " << describe(load);
        }
    }
}

// The kind a sheet's file name gives: tekiNN (and tekiNN_00, tekiNN_zako,
// tekiNN_aNN) an enemy row, tekiNN_pNN a part row, bNN a bullet row, bakNN
// an effect row, flyNN a heavy-projectile row; -1 when the name gives none.
// (Read by hand: std::regex trips a false uninitialised warning in the
// sanitized build.)
bool is_digits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); }

// The extension test: non-empty and made of letters, digits or underscores; the cast to unsigned
// char keeps std::isalnum defined for bytes above 127.
bool is_word(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// "PREFIX<digits>.<ext>": the digits' value, -1 for another shape.
int numbered_stem(std::string_view name, std::string_view prefix)
{
    size_t dot = name.rfind('.');
    // dot < prefix.size() keeps the digit-run length below from wrapping round when the last dot
    // falls inside the prefix.
    if (name.substr(0, prefix.size()) != prefix || dot == std::string_view::npos || dot < prefix.size()) return -1;
    std::string_view digits = name.substr(prefix.size(), dot - prefix.size());
    if (!is_digits(digits) || !is_word(name.substr(dot + 1))) return -1;
    return std::stoi(std::string(digits));
}

// Reads only the file name after the last slash, and only for the five sprite tables; any other
// table, or a path with no slash, names no row.
int named_row(const PictureLoad& load)
{
    std::string_view path = load.path;
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return -1;
    std::string_view name = path.substr(slash + 1);
    switch (load.table) {
    case table_enemy_part:
    case table_enemy: {
        // "teki" and two digits: "teki07.bmp" gives row 7 for either table, while a one-digit name
        // like "teki7.bmp" names none.
        if (name.substr(0, 4) != "teki" || name.size() < 6 || !is_digits(name.substr(4, 2))) return -1;
        int row = std::stoi(std::string(name.substr(4, 2)));
        std::string_view rest = name.substr(6);
        // For the part table the two digits must be followed by "_p" and two more digits:
        // "teki07_p00.bmp" gives 7, "teki22_part01.bmp" (letters after "_p") gives -1; the
        // extension is not checked here.
        if (load.table == table_enemy_part)
            return rest.size() >= 4 && rest.substr(0, 2) == "_p" && is_digits(rest.substr(2, 2)) ? row : -1;
        // For the enemy table the text between the number and the extension must be empty,
        // "_zako", "_turn", "_NN" or "_aNN": "teki06_00.bmp" gives 6 and "teki27_a04.png" 27,
        // while "teki25_p00.bmp" loaded into the enemy table gives -1.
        size_t dot = rest.rfind('.');
        if (dot == std::string_view::npos || !is_word(rest.substr(dot + 1))) return -1;
        std::string_view suffix = rest.substr(0, dot);
        bool known = suffix.empty() || suffix == "_zako" || suffix == "_turn" ||
                     (suffix.size() == 3 && suffix[0] == '_' && is_digits(suffix.substr(1))) ||
                     (suffix.size() == 4 && suffix.substr(0, 2) == "_a" && is_digits(suffix.substr(2)));
        return known ? row : -1;
    }
    // Bullet, effect and flyer sheets go through numbered_stem, so "area04/b20.bmp" names bullet
    // row 20 and "boss/fly07.bmp" flyer row 7.
    case table_bullet: return numbered_stem(name, "b");
    case table_effect: return numbered_stem(name, "bak");
    case table_flyer: return numbered_stem(name, "fly");
    default: return -1;
    }
}

// The sheets a scope borrows into another kind's row.
struct Borrowed {
    const char* tail;
    // The row the sheet is loaded into, which differs from the row its name gives.
    short row;
};

// One pair per borrowing, so a sheet borrowed into several rows appears once per row, as b12 in
// rows 5, 7, 8 and 19; every pair must be met in at least one scope.
const Borrowed borrowed_sheets[] = {
    {"standard1/b11.png", 4},        {"standard1/b11.png", 6},        {"standard1/b12.png", 5},
    {"standard1/b12.png", 7},        {"standard1/b12.png", 8},        {"standard1/b12.png", 19},
    {"area04/b20.bmp", 21},          {"stage04_06/b22.png", 23},      {"standard1/teki07.bmp", 22},
    {"standard1/teki07_p00.bmp", 22}, {"extra/teki22.bmp", 28},       {"extra/teki24.bmp", 29},
    {"boss/fly07.bmp", 4},           {"chuboss/teki32_p00.bmp", 35}, {"boss/teki33_p00.bmp", 36},
};

TEST(PictureListRules, ASheetNamedAfterAKindFillsThatKindsRow)
{
    int named = 0;
    std::set<std::pair<std::string, int>> borrowings_seen;
    for (const LoadedScope& scope : scopes()) {
        for (const PictureLoad& load : scope.entries) {
            // Entries whose name gives no row, such as "laser01hit.bmp", or that sit in tables
            // other than the five sprite tables, are not checked.
            int row = named_row(load);
            if (row < 0)
                continue;
            ++named;
            // The sheet sits in the row its name gives.
            if (row == load.row)
                continue;
            bool listed = false;
            for (const Borrowed& b : borrowed_sheets)
                listed = listed || (tail_of(load.path) == b.tail && load.row == b.row);
            EXPECT_TRUE(listed) << scope.name << ": " << describe(load) << " is named for row " << row;
            // Held in a set, so a borrowing met in several scopes counts once; unlisted ones are
            // recorded too, but only the listed pairs are looked up after the walk.
            borrowings_seen.insert({tail_of(load.path), load.row});
        }
    }
    // A floor so the walk cannot pass by naming nothing.
    EXPECT_GT(named, 400);
    for (const Borrowed& b : borrowed_sheets)
        EXPECT_EQ(borrowings_seen.count({b.tail, b.row}), 1u) << b.tail << " at row " << b.row;
}

TEST(PictureListRules, NoPieceLandsOnAnotherButARowsOwnSheetOverABorrowedOne)
{
    // a scope that borrows another kind's whole sheet into a row may lay the
    // row's own sheet over part of it; every other piece, a placeholder too,
    // has its slot to itself
    for (const LoadedScope& scope : scopes()) {
        // The owner of each (table, row, column) slot, rebuilt for each scope, so only entries
        // loaded together are compared.
        std::map<std::tuple<int, int, int>, const PictureLoad*> owner;
        for (const PictureLoad& load : scope.entries) {
            // Every slot the entry covers, one for a whole picture.
            for (int column = load.column; column < load.column + pieces_of(load); ++column) {
                auto slot = std::make_tuple(static_cast<int>(load.table), static_cast<int>(load.row), column);
                auto found = owner.find(slot);
                if (found != owner.end()) {
                    const PictureLoad& under = *found->second;
                    int under_named = named_row(under);
                    // A clash passes only when the new entry sits in the row its own name gives
                    // and the earlier one is a borrowed sheet named for another row; the borrowed
                    // sheet must therefore come first in loading order, and any clash involving a
                    // placeholder or an unnamed file fails.
                    EXPECT_TRUE(named_row(load) == load.row && under_named >= 0 && under_named != under.row)
                        << scope.name << ": " << describe(load) << " over " << describe(under);
                }
                // The later entry becomes the slot's owner, so a third entry on the same slot is
                // judged against it.
                owner[slot] = &load;
            }
        }
    }
}

// Pieces a scope places past a hole in their row (the columns before them
// stay empty): the second half of a 16-wide row, the muzzle flashes of shot
// rows, the spare tables' far columns.
struct PastAHole {
    const char* tail;
    PictureTable table;
    // column is the first column of the entry that starts after the hole.
    short row, column;
};

// Matched on tail, table, row and column together, so one file such as enemy/dummy.bmp can appear
// at several places.
const PastAHole past_a_hole[] = {
    {"weapon/parti.bmp", table_shot, 1, 8},
    {"weapon/parti.bmp", table_shot, 3, 8},
    {"weapon/laser.png", table_shot, 5, 7},
    {"effect/hibana_stan2.bmp", table_effect, 21, 4},
    {"enemy/dummy.bmp", table_event, 0, 4},
    {"standard1/laser01hit.bmp", table_bullet, 9, 8},
    {"standard2/laser01hit.png", table_bullet, 9, 8},
    {"standard1/laser2.png", table_beam, 0, 9},
    {"enemy/week01.bmp", table_enemy_part, 12, 8},
    {"enemy/dummy.bmp", table_enemy_part, 15, 4},
    {"enemy/mine.png", table_enemy_part, 15, 12},
    {"extra/teki22_part01.bmp", table_enemy_part, 22, 6},
    {"extra/teki22_part01.bmp", table_enemy_part, 28, 6},
    {"area04/teki25_p00.bmp", table_enemy, 25, 8},
    {"enemy/dummy.bmp", table_enemy_part, 25, 8},
    {"extra/teki26_p02.png", table_enemy_part, 26, 8},
    {"chuboss/chuboss_01_p02.bmp", table_enemy_part, 31, 9},
    {"chuboss/chuboss_02_p02.bmp", table_enemy_part, 33, 9},
    {"chuboss/teki33_p00.bmp", table_enemy_part, 33, 15},
    {"enemy/dummy.bmp", table_enemy, 32, 10},
    {"enemy/dummy.bmp", table_enemy_part, 31, 10},
    {"enemy/dummy.bmp", table_enemy_part, 32, 14},
    {"enemy/dummy.bmp", table_enemy_part, 34, 9},
    {"boss/zenza02.bmp", table_enemy, 34, 8},
    {"boss/zenza02_p00.bmp", table_enemy_part, 34, 8},
    {"boss/boss03_02_p04.bmp", table_enemy_part, 34, 8},
    {"boss/boss04_p04.bmp", table_enemy_part, 32, 8},
    {"boss/boss05_p06.bmp", table_enemy_part, 35, 8},
    {"boss/boss06_p06.bmp", table_enemy_part, 34, 8},
};

TEST(PictureListRules, PiecesFollowOnFromTheRowsEarlierPiecesButPastTheListedHoles)
{
    std::set<std::tuple<std::string, int, int, int>> holes_seen;
    for (const LoadedScope& scope : scopes()) {
        // Gathered from the whole scope before checking, so a gap filled by an entry later in
        // loading order is not a hole.
        std::set<std::tuple<int, int, int>> filled;
        for (const PictureLoad& load : scope.entries)
            for (int column = load.column; column < load.column + pieces_of(load); ++column)
                filled.insert({load.table, load.row, column});
        for (const PictureLoad& load : scope.entries) {
            // An entry starting at column 0, or right after a filled column, follows on; any other
            // leaves its left neighbour empty. Example: standard1/laser01maz.bmp fills bullet row
            // 9 columns 0-3, and laser01hit.bmp at column 8 is listed as starting past a hole.
            if (load.column == 0 || filled.count({load.table, load.row, load.column - 1}) != 0)
                continue;
            bool listed = false;
            for (const PastAHole& h : past_a_hole)
                listed = listed || (tail_of(load.path) == h.tail && load.table == h.table && load.row == h.row &&
                                    load.column == h.column);
            EXPECT_TRUE(listed) << scope.name << ": " << describe(load) << " leaves a hole before it";
            // Recorded whether listed or not; each listed hole must be met in some scope after the
            // walk.
            holes_seen.insert({tail_of(load.path), load.table, load.row, load.column});
        }
    }
    for (const PastAHole& h : past_a_hole)
        EXPECT_EQ(holes_seen.count({h.tail, h.table, h.row, h.column}), 1u) << h.tail << " at " << h.column;
}

// A boss scope fills its tables' rows from the first it owns upwards, one
// row per enemy or part kind, skipping none; only the area-6 mid-boss's
// enemy rows leave 34 and 35 to its other forms.
struct SkippedRows {
    // stage is the number passed to boss_picture_lists; first and last are inclusive.
    int stage;
    PictureTable table;
    short first, last;
};

// For these three stages enemy rows 34 and 35 must stay empty rather than filled.
const SkippedRows skipped_rows[] = {
    {21, table_enemy, 34, 35},
    {22, table_enemy, 34, 35},
    {23, table_enemy, 34, 35},
};

TEST(PictureListRules, ABossScopeFillsItsRowsWithoutSkippingOne)
{
    // Runs on the raw boss lists rather than through scopes(), so a stage that returns no lists
    // leaves the map empty and checks nothing.
    for (int stage = 1; stage <= 210; ++stage) {
        PictureList parts[boss_list_parts];
        int n = boss_picture_lists(stage, parts);
        std::map<int, std::set<int>> rows_of_table;
        for (int i = 0; i < n; ++i)
            for (int e = 0; e < parts[i].count; ++e)
                rows_of_table[parts[i].entries[e].table].insert(parts[i].entries[e].row);
        for (const auto& [table, rows] : rows_of_table) {
            const OwnedRows* owned = nullptr;
            for (const OwnedRows& o : owned_rows)
                owned = o.kind == ScopeKind::boss && o.table == table ? &o : owned;
            // Every table a boss scope fills needs a boss line in owned_rows, which gives the row
            // the filling must start from.
            ASSERT_NE(owned, nullptr) << "stage " << stage << " table " << table;
            const SkippedRows* skipped = nullptr;
            for (const SkippedRows& k : skipped_rows)
                skipped = k.stage == stage && k.table == table ? &k : skipped;
            // From the owned first row up to the highest row filled; rows above it are not
            // required, and the set is never empty because a table enters the map only with a row.
            // Example: stage 21's enemy table must fill 31, 32 and 33, leave 34 and 35 empty, and
            // fill every row from 36 to its highest if that is higher.
            for (int row = owned->first; row <= *rows.rbegin(); ++row) {
                bool skip = skipped != nullptr && row >= skipped->first && row <= skipped->last;
                // A skipped row must be absent and every other row in the range filled.
                EXPECT_EQ(rows.count(row), skip ? 0u : 1u) << "stage " << stage << " table " << table << " row " << row;
            }
        }
    }
}

}  // namespace

namespace {

// The slot of each entry in list order, so the comparisons below check order as well as
// membership.
std::vector<int> slots_of(const SoundList& list)
{
    std::vector<int> slots;
    for (int i = 0; i < list.count; ++i) slots.push_back(list.entries[i].slot);
    return slots;
}

// first, first + 1 and so on for count values: run_of(65, 3) is {65, 66, 67}, and count 0 gives an
// empty run.
std::vector<int> run_of(int first, int count)
{
    std::vector<int> slots;
    for (int i = 0; i < count; ++i) slots.push_back(first + i);
    return slots;
}

}  // namespace

// Sound slots: the common list fills 0-52 in order but 47 and 48, then the
// boss jump and thrust in 65 and 66; a standard set fills 53-64; an area's
// and a boss stage's sounds fill their slots from 65 and 68 up, in order.
TEST(SoundListRules, EachScopeFillsItsSlotsInOrderWithoutGapsOrRepeats)
{
    // run_of(0, 47) is 0 to 46, followed by 49 to 52 and then the two boss slots 65 and 66, in
    // that order.
    std::vector<int> common = run_of(0, 47);
    for (int slot : {49, 50, 51, 52, 65, 66}) common.push_back(slot);
    EXPECT_EQ(slots_of(common_sound_list), common);
    // Sets 1 and 2 each fill the twelve slots 53 to 64.
    for (int set = 1; set <= 2; ++set) EXPECT_EQ(slots_of(standard_set_sound_list(set)), run_of(53, 12)) << set;
    // Set numbers outside 1-2 give an empty list.
    EXPECT_EQ(standard_set_sound_list(0).count, 0);
    EXPECT_EQ(standard_set_sound_list(3).count, 0);

    struct Count {
        int scope;
        int sounds;
    } areas[] = {{1, 1}, {2, 2}, {3, 1}, {4, 3}, {5, 0}, {6, 2}, {7, 0}, {8, 1}, {201, 0}};
    // An area with 0 sounds, such as 5, 7 or 201, must give an empty list.
    for (const Count& a : areas) EXPECT_EQ(slots_of(area_sound_list(a.scope)), run_of(65, a.sounds)) << a.scope;

    for (int stage = 1; stage <= 210; ++stage) {
        int sounds = 0;
        // Only stages 4, 12, 16, 20 and 24 have boss sounds; every other stage in 1-210 must give
        // an empty list. Stage 4, for example, expects 68, 69 and 70.
        switch (stage) {
        case 4: sounds = 3; break;
        case 12: sounds = 2; break;
        case 16: sounds = 2; break;
        case 20: sounds = 3; break;
        case 24: sounds = 2; break;
        default: break;
        }
        EXPECT_EQ(slots_of(boss_sound_list(stage)), run_of(68, sounds)) << stage;
    }
}

// Area 7's story backgrounds: a number below 100 names a story picture, any
// other one of area 7's enemy pictures.
TEST(StoryBackgrounds, NumbersNameAStoryPictureOrAnAreaSevenPicture)
{
    struct Case {
        int number;
        const char* path;
    } cases[] = {
        {0, "data/story/bg00.bmp"},   {7, "data/story/bg07.bmp"},           {99, "data/story/bg99.bmp"},
        {100, "data/enemy/area07/bg100.bmp"}, {123, "data/enemy/area07/bg123.bmp"},
    };
    for (const Case& c : cases) {
        char path[64];
        // The buffer and its size go to story_background_path, and its returned C string is
        // compared; 99 and 100 sit on either side of the switch from the story folder to area 7's
        // folder.
        EXPECT_STREQ(story_background_path(c.number, path, sizeof path), c.path);
    }
}

// Each table a list names is the handle table of that name, seen whole.
TEST(PictureTables, EachTableNameViewsItsOwnHandles)
{
    // first is the address of the table's first handle and rows and columns the array's shape; a
    // one-dimensional array is viewed as one row and a single handle as 1 x 1.
    struct Case {
        PictureTable table;
        int* first;
        int rows, columns;
    } cases[] = {
        {table_robot_body, &robot_body_pictures[0][0], 12, 4},
        {table_robot_wheel, &robot_wheel_pictures[0][0], 12, 2},
        {table_robot_arm, robot_arm_pictures, 1, 12},
        {table_jet, jet_pictures, 1, 18},
        {table_pilot_face, &pilot_face_pictures[0][0], 6, 16},
        {table_save_select, &save_select_picture, 1, 1},
        {table_font, font_glyphs, 1, 96},
        {table_font2, font2_glyphs, 1, 96},
        {table_mini_font, mini_font_glyphs, 1, 96},
        {table_shot, &shot_pictures[0][0], 36, 12},
        {table_glow, glow_pictures, 1, 8},
        {table_shot_glow, shot_glow_pictures, 1, 8},
        {table_effect, &effect_sprites[0][0], 42, 12},
        {table_event, &event_pictures[0][0], 14, 12},
        {table_item, item_pictures, 1, 9},
        {table_carrier_overlay, carrier_overlay_pictures, 1, 4},
        {table_change_indicator, change_indicator_pictures, 1, 14},
        {table_status_frame, status_frame_pictures, 1, 6},
        {table_party_icon, party_icon_pictures, 1, 12},
        {table_caution, &caution_picture, 1, 1},
        {table_boss_gauge_frame, boss_gauge_frame_pictures, 1, 3},
        {table_enemy, &enemy_sprites[0][0], 38, 16},
        {table_enemy_part, &enemy_part_sprites[0][0], 38, 16},
        {table_flyer, &flyer_sprites[0][0], 10, 16},
        {table_bullet, &bullet_sprites[0][0], 26, 12},
        {table_beam, beam_pictures, 1, 10},
        {table_background_tile, &background_tile_sprites[0][0], 3, 256},
        {table_chip, &chip_sprites[0][0], 2, 512},
    };
    for (const Case& c : cases) {
        PictureTableView view = picture_table_view(c.table);
        // Pointer equality, so the view must point at the named array itself.
        EXPECT_EQ(view.entries, c.first) << int(c.table);
        EXPECT_EQ(view.rows, c.rows) << int(c.table);
        EXPECT_EQ(view.columns, c.columns) << int(c.table);
    }
    // picture_table_count names no table and must give a null base, the case
    // EveryPieceLandsInsideItsTable asserts against.
    EXPECT_EQ(picture_table_view(picture_table_count).entries, nullptr);
}
