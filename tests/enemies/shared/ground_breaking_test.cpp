// The heavy bodies' ground rules, called straight: blocks broken in a
// rectangle, the ground under the feet, and the search for a landing column.
#include <cstring>
#include <string>

#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "support/opposition_fixture.h"

namespace {

class GroundBreaking : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        clear_tiles();
    }
    void TearDown() override
    {
        clear_tiles();
        OppositionTest::TearDown();
    }
    static void clear_tiles()
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
    }
    static void block(int column, int row, int durability, int hp)
    {
        tile_collision[row][column] = 1;
        tile_durability[row][column] = durability;
        tile_hp[row][column] = hp;
    }
    static Enemy& body(double x, double y)
    {
        Enemy& e = live_enemy(x, y, 10);
        e.box_half_width = 8;
        e.box_top = 8;
        e.box_bottom = 8;
        return e;
    }
};

// Sample points every 16 px from the rectangle's near edge, the last one on
// its far edge: a 20 x 4 half-size rectangle at (200, 100) samples x 180,
// 196, 212, 220 and y 96, 104, so columns 11-13 of row 6; only breakable
// blocks (durability 1-99999) take 9999.
TEST_F(GroundBreaking, ARectangleBreaksTheBreakableBlocksItsSamplesFall)
{
    struct Row {
        int column, row, durability;
        bool broken;
    } const rows[] = {
        {11, 6, 50, true},  {12, 6, 50, true},   {13, 6, 50, true},   {10, 6, 50, false}, {14, 6, 50, false},
        {12, 5, 50, false}, {12, 7, 50, false},  {12, 6, 99999, true}, {12, 6, 100000, false}, {12, 6, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.column << "," << r.row << " durability " << r.durability);
        clear_tiles();
        block(r.column, r.row, r.durability, 50);
        break_blocks_in_rect(20, 4, 200, 100);
        EXPECT_EQ(tile_collision[r.row][r.column] == 0, r.broken);
    }
}

// Feet at y 160 (row 10) over columns 12 and 13: with at most `solid limit`
// solid tiles under them, every breakable one takes the damage; a tile
// breaking or damaged with the fall check says whether nothing solid lies
// below it.
struct UnderRow {
    const char* name;
    bool second_tile;       // column 13 solid too
    bool below;             // something solid in row 12 of column 12
    int durability;
    unsigned char airborne, fall_check;
    unsigned char result;
    int hp_then;
};

const UnderRow under_rows[] = {
    {"OneTileTakesTheDamageAndOpensBelow", false, false, 50, 0, 1, 1, 14},
    {"OneTileOverGroundDoesNotOpen", false, true, 50, 0, 1, 0, 14},
    {"WithoutTheFallCheckOnlyDamages", false, false, 50, 0, 0, 0, 14},
    {"TwoTilesHold", true, false, 50, 0, 1, 0, 30},
    {"InTheAirNothing", false, false, 50, 1, 1, 0, 30},
    {"AnUnbreakableTileHolds", false, false, 100000, 0, 1, 0, 30},
};

class GroundUnderFeet : public GroundBreaking, public ::testing::WithParamInterface<UnderRow> {};

TEST_P(GroundUnderFeet, BreaksWhatLiesUnderAHeavyBody)
{
    const UnderRow& r = GetParam();
    block(12, 10, r.durability, 30);
    if (r.second_tile) block(13, 10, 50, 30);
    if (r.below) block(12, 12, 50, 30);
    Enemy& e = body(200, 152);
    e.airborne = r.airborne;
    EXPECT_EQ(probe_ground_under_enemy(e, 1, 16, r.fall_check), r.result);
    EXPECT_EQ(tile_hp[10][12], r.hp_then);
}

INSTANTIATE_TEST_SUITE_P(Table, GroundUnderFeet, ::testing::ValuesIn(under_rows),
                         [](const ::testing::TestParamInfo<UnderRow>& i) { return std::string(i.param.name); });

TEST_F(GroundBreaking, TheFeetBreakEveryColumnTheyCoverUpToTheMapEdge)
{
    block(0, 10, 50, 30);
    block(1, 10, 50, 30);
    Enemy& e = body(4, 152);   // columns -1 to 0, clamped to 0
    EXPECT_EQ(probe_ground_under_enemy(e, 2, 16, 0), 0);
    EXPECT_EQ(tile_hp[10][0], 14);
    EXPECT_EQ(tile_hp[10][1], 30);
    Enemy& wide = body(24, 152);   // columns 1 (16) and 2 (32)
    EXPECT_EQ(probe_ground_under_enemy(wide, 2, 16, 0), 0);
    EXPECT_EQ(tile_hp[10][1], 14);
}

// With the fall check the scan ends at the first tile it damages, counting
// the columns from the left: a body 48 wide over columns 11-14, breakable
// blocks in columns 12 and 13 and nothing below them, takes 16 from the
// block of column 12 only and would fall through there (result 1).
TEST_F(GroundBreaking, WithTheFallCheckTheFeetStopAtTheLeftmostTileTheyDamage)
{
    block(12, 10, 50, 30);
    block(13, 10, 50, 30);
    Enemy& wide = body(200, 152);
    wide.box_half_width = 24;
    EXPECT_EQ(probe_ground_under_enemy(wide, 2, 16, 1), 1);
    EXPECT_EQ(tile_hp[10][12], 14);
    EXPECT_EQ(tile_hp[10][13], 30);
}

// The landing search: the target is the reference x plus or minus the
// offset, clamped into the view by the half width (at least 16); then
// columns ever farther from it, the right one first, down from the row
// under the body's height, for three solid tiles side by side; the centre
// of the middle one, and its row's top as the ground.
struct LandingRow {
    const char* name;
    double enemy_x;
    short side;
    double reference_x, offset;
    int ground_first_column, ground_row;   // three tiles from here; -1 none
    double x_then, ground_then;
    int other_first_column = -1, other_row = 0;   // a second ground of three tiles
};

const LandingRow landing_rows[] = {
    // the target 224 + 64 = 288 (column 18): ground at columns 20-22 is 3 away
    {"AwayFromTheEnemysSide", 100, 0, 224, -64, 20, 10, 21 * 16 + 8, 160},
    {"AwayFromTheOtherSide", 300, 0, 224, 64, 20, 10, 21 * 16 + 8, 160},
    {"RightSide", 300, 1, 224, 64, 20, 10, 21 * 16 + 8, 160},
    {"LeftSide", 100, 2, 352, 64, 20, 10, 21 * 16 + 8, 160},
    // columns 13-15 around the target's column 18: the right is tried first
    {"LeftOfTheTarget", 100, 1, 224, 64, 13, 10, 14 * 16 + 8, 160},
    {"OnTheTarget", 100, 1, 224, 64, 17, 10, 18 * 16 + 8, 160},
    {"TheFirstRowSearched", 100, 1, 224, 64, 20, 2, 21 * 16 + 8, 32},
    {"AboveTheRowsSearched", 100, 1, 224, 64, 20, 1, 288, 112},
    {"NoGroundTheClampedTarget", 100, 1, 500, 100, -1, 0, 432, 112},
    {"NoGroundTheClampedLeft", 100, 2, 20, 100, -1, 0, 16, 112},
    // 27 columns either way
    {"TheFarthestColumnSearched", 100, 1, 224, 64, 44, 10, 45 * 16 + 8, 160},
    {"BeyondTheSearch", 100, 1, 224, 64, 45, 10, 288, 112},
    // ground 3 columns either side of the target's column 18 (columns 20-22
    // and 14-16): at one distance and one row the right wins; the left wins
    // only from a higher row, as each row is searched before the next
    {"BothSidesTheRightFirst", 100, 1, 224, 64, 20, 10, 21 * 16 + 8, 160, 14, 10},
    {"BothSidesTheHigherRowFirst", 100, 1, 224, 64, 20, 10, 15 * 16 + 8, 144, 14, 9},
};

class LandingSearch : public GroundBreaking, public ::testing::WithParamInterface<LandingRow> {};

TEST_P(LandingSearch, FindsTheNearestThreeTileGround)
{
    const LandingRow& r = GetParam();
    if (r.ground_first_column >= 0)
        for (int c = r.ground_first_column; c < r.ground_first_column + 3; ++c) block(c, r.ground_row, 0, 0);
    if (r.other_first_column >= 0)
        for (int c = r.other_first_column; c < r.other_first_column + 3; ++c) block(c, r.other_row, 0, 0);
    Enemy& e = body(r.enemy_x, 100);
    double ground = -1;
    EXPECT_DOUBLE_EQ(find_landing_column(e, &ground, r.side, r.reference_x, r.offset), r.x_then);
    EXPECT_DOUBLE_EQ(ground, r.ground_then);
    EXPECT_DOUBLE_EQ(find_landing_column(e, nullptr, r.side, r.reference_x, r.offset), r.x_then);
}

INSTANTIATE_TEST_SUITE_P(Table, LandingSearch, ::testing::ValuesIn(landing_rows),
                         [](const ::testing::TestParamInfo<LandingRow>& i) { return std::string(i.param.name); });

// A wide body keeps its own half width from the view's edges.
TEST_F(GroundBreaking, AWideBodyIsKeptItsHalfWidthInsideTheView)
{
    Enemy& e = body(100, 100);
    e.box_half_width = 24;
    double ground = 0;
    EXPECT_DOUBLE_EQ(find_landing_column(e, &ground, 1, 500, 0), 448 - 24);
    EXPECT_DOUBLE_EQ(find_landing_column(e, &ground, 2, 0, 0), 24);
}

// A body level with the reference x is not right of it: the side-0 target
// lies on the left (224 - 64 = 160, column 10), where ground at columns 9-11
// is found at once, before the ground at 25-27 around the other side's 288.
TEST_F(GroundBreaking, LevelWithTheReferenceItLandsOnTheLeft)
{
    for (int c = 9; c < 12; ++c) block(c, 10, 0, 0);
    for (int c = 25; c < 28; ++c) block(c, 10, 0, 0);
    Enemy& e = body(224, 100);
    double ground = -1;
    EXPECT_DOUBLE_EQ(find_landing_column(e, &ground, 0, 224, 64), 10 * 16 + 8);
    EXPECT_DOUBLE_EQ(ground, 160);
}

// The landing target is held inside the view wherever it is scrolled: 100
// right (scroll_x -100), between 116 and 532 for a half width of 16.
TEST_F(GroundBreaking, TheLandingTargetIsHeldInsideTheScrolledView)
{
    struct ScrollBack {
        ~ScrollBack() { scroll_x = 0; }
    } scroll_back;
    scroll_x = -100;
    Enemy& e = body(300, 100);
    double ground = 0;
    EXPECT_DOUBLE_EQ(find_landing_column(e, &ground, 1, 600, 0), 448 + 100 - 16);
    EXPECT_DOUBLE_EQ(find_landing_column(e, &ground, 2, 50, 0), 16 + 100);
}

// The search starts at the row (box top + box bottom) / 16 + 1, whole
// rows: a body 30 high starts at row 2 and finds ground there; one 32 high
// starts at row 3 and passes over it to the ground below.
TEST_F(GroundBreaking, TheLandingSearchStartsBelowTheBodysHeightInWholeRows)
{
    struct Row {
        short top, bottom;
        double ground_then;
    } const rows[] = {{15, 15, 32}, {16, 16, 160}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.top + r.bottom);
        for (int c = 17; c < 20; ++c) {
            block(c, 2, 0, 0);
            block(c, 10, 0, 0);
        }
        Enemy& e = body(100, 100);
        e.box_top = r.top;
        e.box_bottom = r.bottom;
        double ground = 0;
        EXPECT_DOUBLE_EQ(find_landing_column(e, &ground, 1, 224, 64), 18 * 16 + 8);
        EXPECT_DOUBLE_EQ(ground, r.ground_then);
        e.state = enemy_free;
    }
}

}  // namespace
