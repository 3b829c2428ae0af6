// The background set piece of every area that uses it, spawned as the stage
// start spawns it (spawn id 27 in the reserved band, spawn flags in the
// frame), with the area loader's parallax divisors 16, 6 and 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/geometry/angles.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"

namespace {

class SetPiece : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        parallax_divisor[0] = 16.0;
        parallax_divisor[1] = 6.0;
        parallax_divisor[2] = 3.0;
    }
    static Enemy& spawn_set_piece(int id, short flags) { return *spawn_enemy(id, 0, 0, 0, -1, -1, flags, 0, 0, 0, 1); }
    static const EnemyPart& piece(const Enemy& e, int position)
    {
        return enemy_part_table[e.part_list_2[static_cast<size_t>(position)]];
    }
};

struct VariantCase {
    const char* name;
    short stage;
    int id;
    short flags;
    bool kept;
    double depth, x, y;
    int pieces;
};

class SetPieceVariants : public SetPiece, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(SetPieceVariants, PlacesItsPiecesOrFreesItself)
{
    const VariantCase& c = GetParam();
    stage_id = c.stage;
    Enemy& e = spawn_set_piece(c.id, c.flags);
    EXPECT_LT(e.slot, 4);    // the reserved band
    update_enemy_k27_area1(e);
    if (!c.kept) {
        EXPECT_EQ(e.state, enemy_free);
        return;
    }
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.depth, c.depth);
    EXPECT_DOUBLE_EQ(e.x, c.x);
    EXPECT_DOUBLE_EQ(e.y, c.y);
    EXPECT_EQ(e.part_count_2, c.pieces);
    EXPECT_EQ(e.brightness, -1);
    EXPECT_EQ(e.collision_class, 0);
}

const VariantCase variant_cases[] = {
    // area 1: the tower, both records of a stage start in the same place
    {"Area1Stage1", 1, 27, 0, true, 16, 64 - 3 * 16, 42 * 16 + 64, 13},
    {"Area1Stage2", 2, 27, 1, true, 16, 64 - 3 * 16, 42 * 16 + 64, 13},
    {"Area1Stage3", 3, 27, 0, true, 16, 125 * 16 + 64, 11 * 16 + 64, 13},
    {"Area1Stage4", 4, 27, 0, true, 16, 64 - 3 * 16, 45 * 16 + 64, 13},
    // area 4 hands its records over and places nothing
    {"Area4", 13, 27, 0, true, 16, 0, 0, 0},
    // area 2: the crane (flags 0) everywhere, the strip in stages 3 and 4
    {"Area2Crane", 5, 27, 0, true, 16, 165 * 16 + 64, 64 - 59 * 16, 6},
    {"Area2StripStage1", 5, 27, 1, false, 0, 0, 0, 0},
    {"Area2StripStage2", 6, 27, 1, false, 0, 0, 0, 0},
    {"Area2StripStage3", 7, 27, 1, true, 3, 92 * 3, 118 * 3, 10},
    {"Area2StripStage4", 8, 27, 1, true, 3, 92 * 3, 150 * 3, 4},
    // area 3: the lights in stages 1 and 2 only, half the map's height down
    {"Area3Stage1", 9, 27, 0, true, 1, 448, 50 * 8, 5},
    {"Area3Stage2", 10, 27, 0, true, 1, 448, 50 * 8, 5},
    {"Area3Stage3", 11, 27, 0, false, 0, 0, 0, 0},
    {"Area3Stage4", 12, 27, 0, false, 0, 0, 0, 0},
    // area 5 (handed over with flags 2): the lamps in stages 1-3
    {"Area5Stage1", 17, 27, 2, true, 4.5, 64, 100 * 4.5 + 64, 9},
    {"Area5Stage4", 20, 27, 2, false, 0, 0, 0, 0},
    // area 6, kind 36: three depths and scales by the flags
    {"Area6Flags0", 21, 36, 0, true, 4.5, -50 * 4.5, 130 * 4.5, 9},
    {"Area6Flags1", 21, 36, 1, true, 3.75, 100 * 3.75, 110 * 3.75, 9},
    {"Area6Flags2", 21, 36, 2, true, 5.25, 250 * 5.25, 100 * 5.25, 9},
    // other flags: the middle depth, where it was placed
    {"Area6Flags3", 21, 36, 3, true, 4.5, 0, 0, 9},
};
INSTANTIATE_TEST_SUITE_P(Kind27, SetPieceVariants, ::testing::ValuesIn(variant_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetPiece, TheArea2StripIsPairsOfPiecesAScreenApart)
{
    stage_id = 7;
    Enemy& e = spawn_set_piece(27, 1);
    update_enemy_k27_area1(e);
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(piece(e, 2 * k).offset_x, 448 * k);
        EXPECT_DOUBLE_EQ(piece(e, 2 * k + 1).offset_x, 448 * k);
        EXPECT_EQ(piece(e, 2 * k).frame, 2);
        EXPECT_EQ(piece(e, 2 * k + 1).frame, 3);
    }
}

// Each of the eight pieces draws its place round the beacon, x (rand % 121
// - 60) before y (rand % 81 - 40). Seeded with 1 the draws are 41, 18467,
// 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464, 5705, 28145,
// 23281, 16827, 9961, 491.
TEST_F(SetPiece, TheArea6PiecesScatterAroundTheBeacon)
{
    stage_id = 21;
    Enemy& e = spawn_set_piece(36, 1);
    sys_srand(1);
    update_enemy_k27_area1(e);
    EXPECT_EQ(e.frame, 0);
    EXPECT_DOUBLE_EQ(e.scale, 100);
    const int frames[8] = {0, 0, 8, 8, 0, 0, 8, 8};
    const int offsets[8][2] = {{-19, 40}, {-18, -27}, {-9, -30}, {44, -4},
                               {40, -38}, {-42, -2},  {-11, 20}, {-21, -35}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(piece(e, i).kind, 36);
        EXPECT_EQ(piece(e, i).frame, frames[i]);
        EXPECT_DOUBLE_EQ(piece(e, i).offset_x, offsets[i][0]);
        EXPECT_DOUBLE_EQ(piece(e, i).offset_y, offsets[i][1]);
    }
    EXPECT_EQ(piece(e, 8).kind, 37);
    EXPECT_DOUBLE_EQ(piece(e, 8).angle, 768);
    // the beacon stands on the piece's own place, frame 0
    EXPECT_DOUBLE_EQ(piece(e, 8).offset_x, 0);
    EXPECT_DOUBLE_EQ(piece(e, 8).offset_y, 0);
    EXPECT_EQ(piece(e, 8).frame, 0);
}

// In area 3 the lights pulse: the target flips every 320 frames (the timer
// the driver advances reaches 320 on the 320th frame after the spawn) and
// the blend value steps by 2: in stage 1 from 255 to 192 in 32 frames and
// back.
TEST_F(SetPiece, TheArea3LightsPulseWithAPeriodOf640Frames)
{
    stage_id = 9;
    Enemy& e = spawn_set_piece(27, 0);
    update_enemy(e, 0);
    for (int f = 1; f < 320; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.blend_value, 255);
    for (int f = 320; f < 351; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.blend_value, 193);
    update_enemy(e, 0);
    EXPECT_EQ(e.blend_value, 192);
    for (int f = 352; f < 671; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.blend_value, 254);
    update_enemy(e, 0);
    EXPECT_EQ(e.blend_value, 255);
    EXPECT_DOUBLE_EQ(e.x, 448);
    EXPECT_DOUBLE_EQ(e.y, 400);
    EXPECT_EQ(e.state, enemy_live);
}

// The set piece never dies, but a boss's flash wipes it with everything else
// to state 3. It stays there for the rest of the stage, in its slot, awake
// and so still drawn, and still: its member runs nothing in state 3 (the
// area-3 lights stop pulsing). Freeing it would change the slot numbers of
// later spawns. Its pieces, put in state 3 with it, keep their rules (they
// run from state 2 on): the sparks drift, the area-3 layer scrolls, the
// area-2 lights blink and the area-5 searchlights sweep and pulse.
struct WipeCase {
    const char* name;
    short stage;
    short flags;
    int pieces;
};

class SetPieceWipe : public SetPiece, public ::testing::WithParamInterface<WipeCase> {
protected:
    struct Snapshot {
        double x, y, angle;
        short blend;
        int counter, delay;
    };
    static Snapshot take(const EnemyPart& p) { return {p.x, p.y, p.angle, p.blend_value, p.counter, p.work_i[0]}; }

    // One frame of a wiped piece against its area's rule, from what it was.
    static void expect_rule_ran(int area, const EnemyPart& p, const Snapshot& was, const Enemy& owner, int i)
    {
        switch (area) {
        case 1:
            // a waiting spark counts its delay down; a drifting one moves by
            // its velocity, or is back home when its glow has just died out
            if (was.delay > 0) {
                EXPECT_EQ(p.work_i[0], was.delay - 1) << "spark " << i;
            } else if (p.x != p.work_d[0] || p.y != p.work_d[1]) {
                EXPECT_EQ(p.x, was.x + p.work_d[2]) << "spark " << i;
                EXPECT_EQ(p.y, was.y + p.work_d[3]) << "spark " << i;
            }
            break;
        case 2:
            if (p.frame == 2) break;   // the still, opaque one
            // blinking: down by 16 toward 0 or up by 8 toward 255
            EXPECT_TRUE(p.blend_value == std::max(0, was.blend - 16) || p.blend_value == std::min(255, was.blend + 8))
                << "light " << i << " from " << was.blend << " to " << p.blend_value;
            EXPECT_NE(p.blend_value, was.blend) << "light " << i;
            break;
        case 3:
            if (p.frame != 0) {
                EXPECT_EQ(p.x, 224 - scroll_x) << "light " << i;
                EXPECT_EQ(p.blend_value, owner.blend_value * 2 / 3) << "light " << i;
            } else {
                double next = was.x - 12.8;
                if (next < -scroll_x - 112) next += 672;
                EXPECT_EQ(p.x, next) << "layer " << i;
            }
            break;
        case 5:
            // the glow pulses 48 + 96 cos(counter), the counter on by 12
            EXPECT_EQ(p.counter, (was.counter + 12) & 1023) << "searchlight " << i;
            EXPECT_EQ(p.blend_value, static_cast<short>(48 + 96 * cos_table[p.counter])) << "searchlight " << i;
            break;
        default: break;
        }
    }
};

TEST_P(SetPieceWipe, ABossFlashLeavesItStillInStateThreeWhileItsPiecesGoOn)
{
    const WipeCase& c = GetParam();
    stage_id = c.stage;
    const int area = (c.stage - 1) / 4 + 1;
    Enemy& e = spawn_set_piece(27, c.flags);
    const short slot = e.slot;
    for (int f = 0; f < 100; ++f) update_enemy(e, 0);   // the sparks and lights under way
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.part_count_2, c.pieces);
    screen_flash = 271;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    screen_flash = 0;

    const double x = e.x, y = e.y;
    const short blend = e.blend_value;
    update_enemy(e, 0);   // the frame that puts its pieces in state 3
    std::vector<Snapshot> at_wipe;
    for (int i = 0; i < c.pieces; ++i) at_wipe.push_back(take(piece(e, i)));
    for (int f = 0; f < 400; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(e.kind, 27);
    EXPECT_EQ(e.slot, slot);
    EXPECT_EQ(e.awake, 1);
    EXPECT_EQ(e.x, x);
    EXPECT_EQ(e.y, y);
    EXPECT_EQ(e.blend_value, blend);
    ASSERT_EQ(e.part_count_2, c.pieces);
    int moved = 0;
    for (int i = 0; i < c.pieces; ++i) {
        const EnemyPart& p = piece(e, i);
        EXPECT_EQ(p.state, 3) << "piece " << i;
        const Snapshot& w = at_wipe[static_cast<size_t>(i)];
        if (p.x != w.x || p.y != w.y || p.angle != w.angle || p.blend_value != w.blend) ++moved;
    }
    EXPECT_GT(moved, 0) << "the pieces went on after the wipe";
    for (int f = 0; f < 3; ++f) {
        std::vector<Snapshot> before;
        for (int i = 0; i < c.pieces; ++i) before.push_back(take(piece(e, i)));
        update_enemy(e, 0);
        for (int i = 0; i < c.pieces; ++i)
            expect_rule_ran(area, piece(e, i), before[static_cast<size_t>(i)], e, i);
    }
}

const WipeCase wipe_cases[] = {
    {"Area1Tower", 1, 0, 13},        // drifting sparks
    {"Area2Strip", 8, 1, 4},         // blinking lights
    {"Area3Lights", 9, 0, 5},        // a scrolling layer and a light over the view
    {"Area5Searchlights", 17, 2, 9}, // sweeping, pulsing searchlights
};
INSTANTIATE_TEST_SUITE_P(Kind27, SetPieceWipe, ::testing::ValuesIn(wipe_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The area-6 piece's scale by its flags: 80, 100, 60.
TEST_F(SetPiece, TheArea6PieceIsScaledByItsFlags)
{
    struct Row {
        short flags;
        int scale;
    } const rows[] = {{0, 80}, {1, 100}, {2, 60}};
    stage_id = 21;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        Enemy& e = spawn_set_piece(36, r.flags);
        update_enemy_k27_area1(e);
        EXPECT_DOUBLE_EQ(e.scale, r.scale);
        remove_enemy(e);
    }
}

// One frame of the area-3 lights: on a state timer that is a multiple of 320
// the pulse flips; the blend value steps by 2 toward 255 (stage 1) or 192
// (stage 2) while the pulse is 0, toward 192 (stage 1) or 0 (stage 2) while
// it is 1.
TEST_F(SetPiece, TheArea3LightsStepTowardTheirStagesTargets)
{
    struct Row {
        short stage;
        int state_timer;
        int pulse;
        short blend;
        int pulse_then;
        short blend_then;
    } const rows[] = {
        {9, 5, 0, 200, 0, 202},  {9, 5, 1, 200, 1, 198},   {10, 5, 0, 100, 0, 102}, {10, 5, 1, 100, 1, 98},
        {10, 5, 0, 255, 0, 253}, {9, 320, 0, 200, 1, 198}, {9, 640, 1, 200, 0, 202}, {9, 319, 0, 200, 0, 202},
        {10, 5, 1, 1, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.stage << " timer " << r.state_timer << " pulse " << r.pulse);
        stage_id = r.stage;
        Enemy& e = spawn_set_piece(27, 0);
        update_enemy_k27_area1(e);
        ASSERT_EQ(e.state, enemy_live);
        e.state_timer = r.state_timer;
        e.work_i2 = r.pulse;
        e.blend_value = r.blend;
        update_enemy_k27_area1(e);
        EXPECT_EQ(e.work_i2, r.pulse_then);
        EXPECT_EQ(e.blend_value, r.blend_then);
        remove_enemy(e);
    }
}

}  // namespace
