// The background set piece's pieces, variant by variant (offset, angle,
// frame, part kind 27), and its set-up values: tint by stage, rough radius,
// margins.
#include <gtest/gtest.h>

#include <string>

#include "core/assets/asset_tables.h"
#include "core/stage/stage_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/enemy_body.h"
#include "support/opposition_fixture.h"

namespace {

using enemy_body::PartSpec;

class SetPieceParts : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        // The divisors are set after the base SetUp so they replace any values it left, before any
        // set piece is spawned.
        parallax_divisor[0] = 16.0;
        parallax_divisor[1] = 6.0;
        parallax_divisor[2] = 3.0;
    }
    // Every test spawns spawn id 27 at the origin, and only the flags pick the variant; the result
    // is dereferenced at once, so a failed spawn is not handled here.
    static Enemy& spawn_set_piece(short flags) { return *spawn_enemy(27, 0, 0, 0, -1, -1, flags, 0, 0, 0, 1); }
};

// The second field counts each piece's position from 0, the third is part kind 27 and the last is
// the frame. The tower alternates frames 1 and 0, and positions 9 to 12 reuse the offsets of
// positions 0, 2, 4 and 6 with the other frame.
const PartSpec tower[] = {
    {2, 0, 27, 1, -21, 0, 0, 0, 1},     {2, 1, 27, -11, -52, 0, 0, 0, 0},  {2, 2, 27, 17, -48, 0, 0, 0, 1},
    {2, 3, 27, -17, -94, 0, 0, 0, 0},   {2, 4, 27, 28, -80, 0, 0, 0, 1},   {2, 5, 27, -43, -106, 0, 0, 0, 0},
    {2, 6, 27, -73, -129, 0, 0, 0, 1},  {2, 7, 27, -3, -124, 0, 0, 0, 0},  {2, 8, 27, 35, -118, 0, 0, 0, 1},
    {2, 9, 27, 1, -21, 0, 0, 0, 0},     {2, 10, 27, 17, -48, 0, 0, 0, 1},  {2, 11, 27, 28, -80, 0, 0, 0, 0},
    {2, 12, 27, -73, -129, 0, 0, 0, 1},
};
const PartSpec crane[] = {
    {2, 0, 27, 7, -12, 0, 0, 0, 1},   {2, 1, 27, 0, -16, 0, 0, 0, 0},  {2, 2, 27, -19, -29, 0, 0, 0, 1},
    {2, 3, 27, -17, -24, 0, 0, 0, 0}, {2, 4, 27, 32, -36, 0, 0, 0, 1}, {2, 5, 27, 28, -32, 0, 0, 0, 0},
};
// Pairs of pieces share an x offset, one with frame 2 and one with frame 3, and each pair sits 448
// past the last. The short strip has two pairs; the long strip has five, reaching 4 x 448 = 1792.
const PartSpec short_strip[] = {
    {2, 0, 27, 0, 0, 0, 0, 0, 2}, {2, 1, 27, 0, 0, 0, 0, 0, 3},
    {2, 2, 27, 448, 0, 0, 0, 0, 2}, {2, 3, 27, 448, 0, 0, 0, 0, 3},
};
const PartSpec long_strip[] = {
    {2, 0, 27, 0, 0, 0, 0, 0, 2},    {2, 1, 27, 0, 0, 0, 0, 0, 3},    {2, 2, 27, 448, 0, 0, 0, 0, 2},
    {2, 3, 27, 448, 0, 0, 0, 0, 3},  {2, 4, 27, 896, 0, 0, 0, 0, 2},  {2, 5, 27, 896, 0, 0, 0, 0, 3},
    {2, 6, 27, 1344, 0, 0, 0, 0, 2}, {2, 7, 27, 1344, 0, 0, 0, 0, 3}, {2, 8, 27, 1792, 0, 0, 0, 0, 2},
    {2, 9, 27, 1792, 0, 0, 0, 0, 3},
};
const PartSpec lights[] = {
    {2, 0, 27, -336, 0, 0, 0, 0, 0}, {2, 1, 27, -112, 0, 0, 0, 0, 0}, {2, 2, 27, 112, 0, 0, 0, 0, 0},
    {2, 3, 27, 336, 0, 0, 0, 0, 0},  {2, 4, 27, 0, 0, 0, 0, 0, 1},
};
// The lamps are the only pieces here with a nonzero value in the sixth field, between 704 and 832,
// and they use frames 5 and 6.
const PartSpec lamps[] = {
    {2, 0, 27, -60, 0, 704, 0, 0, 5},  {2, 1, 27, 180, 0, 752, 0, 0, 6},  {2, 2, 27, 240, 0, 792, 0, 0, 6},
    {2, 3, 27, 640, 0, 832, 0, 0, 5},  {2, 4, 27, 720, 0, 776, 0, 0, 6},  {2, 5, 27, 960, 0, 763, 0, 0, 6},
    {2, 6, 27, 1300, 0, 704, 0, 0, 5}, {2, 7, 27, 1500, 0, 774, 0, 0, 6}, {2, 8, 27, 1600, 0, 754, 0, 0, 6},
};

struct PiecesCase {
    const char* name;
    short stage, flags;
    const PartSpec* parts;
    // This must equal the length of the array that parts points at, because the check reads that
    // many entries.
    int count;
};

// Stages 1 and 2 use the same tower with different flags. Stage 7 gets the long strip and stage 8
// the short one. Each name becomes the test's name.
const PiecesCase pieces_cases[] = {
    {"Area1Tower", 1, 0, tower, 13},      {"Area1TowerSecondRecord", 2, 1, tower, 13},
    {"Area2Crane", 5, 0, crane, 6},       {"Area2StripStage4", 8, 1, short_strip, 4},
    {"Area2StripStage3", 7, 1, long_strip, 10}, {"Area3Lights", 9, 0, lights, 5},
    {"Area5Lamps", 17, 2, lamps, 9},
};

class SetPiecePieces : public SetPieceParts, public ::testing::WithParamInterface<PiecesCase> {};

TEST_P(SetPiecePieces, PlacesEachPieceAsItsVariantNamesIt)
{
    const PiecesCase& c = GetParam();
    stage_id = c.stage;
    Enemy& e = spawn_set_piece(c.flags);
    enemy_body::expect_made_parts(e, c.parts, c.count, 0, c.count);
}

INSTANTIATE_TEST_SUITE_P(Kind27, SetPiecePieces, ::testing::ValuesIn(pieces_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tint triple (spawn value, work 0, work 1) by the stage in its area.
TEST_F(SetPieceParts, TintsByTheStageInItsArea)
{
    struct Case {
        short stage;
        int red, green, blue;
    };
    // Stages 1 to 4 fall in area 1 and stage 6 in area 2. Stages 2 and 6 stay full white, stage 1
    // is tinted blue-ish and stages 3 and 4 warm.
    const Case cases[] = {
        {1, 192, 224, 255}, {2, 255, 255, 255}, {3, 255, 192, 224}, {4, 255, 192, 224}, {6, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        stage_id = c.stage;
        Enemy& e = spawn_set_piece(0);
        // One run of the member writes the set-up values the expectations below read.
        run_enemy_kind(e);
        // This stops the pass before the fields are read if the set piece freed itself.
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.spawn_value, c.red);
        EXPECT_EQ(e.work_i0, c.green);
        EXPECT_EQ(e.work_i1, c.blue);
        EXPECT_DOUBLE_EQ(e.rough_radius, 256);
        EXPECT_DOUBLE_EQ(e.margin_x, 256);
        EXPECT_DOUBLE_EQ(e.margin_y, 256);
        EXPECT_EQ(e.leave_off_screen, 0);
        EXPECT_EQ(e.brightness, -1);
        // Each pass removes its spawn, so the next stage's spawn does not sit beside it.
        remove_enemy(e);
    }
}

}  // namespace
