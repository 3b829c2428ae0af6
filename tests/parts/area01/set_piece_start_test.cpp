// The set pieces' parts (kind 27) made directly on a still owner, one row
// per behaviour: what the first update leaves of their set-up in areas 2, 3
// and 5, and the searchlights' sweeps by list index.
#include <gtest/gtest.h>

#include <string>

#include "core/geometry/angles.h"
#include "core/world/blend_codes.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"
#include "support/runtime_rand.h"

namespace {

constexpr double owner_x = 300, owner_y = 100;
constexpr short owner_blend = 150;

class SetPieceStart : public OppositionTest {
protected:
    static EnemyPart& piece(Enemy& owner, short index, int frame)
    {
        int slot = spawn_enemy_part(index, 27, 0, 0, 0, &owner, nullptr, frame);
        owner.part_list_2[static_cast<size_t>(index)] = static_cast<short>(slot);
        if (owner.part_count_2 < index + 1) owner.part_count_2 = static_cast<short>(index + 1);
        EnemyPart& p = enemy_part_table[slot];
        // what the set-up owns, spoiled
        p.rough_radius = 1;
        p.blend_mode = 7;
        p.blend_value = 7;
        p.brightness = 7;
        p.interval = 7;
        return p;
    }
};

struct PieceCase {
    const char* name;
    short stage;
    int frame;
    double rough_radius;
    short blend_mode, blend_value;   // after the first update's step
    double x;                        // after the first update
    double scale;
};

// Area 3 (stage 9): the layer (frame 0) takes the owner's blend and drifts
// 12.8 left at once; the light (other frames) sits at the view's centre at
// 2/3 of the owner's blend, 20 times the size. Area 2 (stage 5): frame 2
// is opaque and still at 255; frame 3 blinks, 255 less 16 after a frame.
const PieceCase piece_cases[] = {
    {"Area3Layer", 9, 0, 224, blend_alpha, owner_blend, owner_x - 12.8, 100},
    {"Area3Light", 9, 1, 224, blend_alpha, owner_blend * 2 / 3, 224, 2000},
    {"Area2StillLight", 5, 2, 240, blend_opaque, 255, owner_x, 100},
    {"Area2BlinkingLight", 5, 3, 240, blend_alpha, 239, owner_x, 100},
};

class SetPiecePiece : public SetPieceStart, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(SetPiecePiece, StartsAndTakesItsFirstStep)
{
    const PieceCase& c = GetParam();
    stage_id = c.stage;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.blend_value = owner_blend;
    EnemyPart& p = piece(owner, 0, c.frame);
    update_enemy_part(p, 0);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.collidable, 1);
    EXPECT_DOUBLE_EQ(p.rough_radius, c.rough_radius);
    EXPECT_EQ(p.blend_mode, c.blend_mode);
    EXPECT_EQ(p.blend_value, c.blend_value);
    EXPECT_EQ(p.brightness, 255);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_DOUBLE_EQ(p.scale_percent, c.scale);
    if (c.stage == 5) {
        EXPECT_EQ(p.interval, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(SetPieces, SetPiecePiece, ::testing::ValuesIn(piece_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The area-3 layer jumps 672 right once it is more than 112 past the
// view's left edge.
TEST_F(SetPieceStart, Area3LayerWrapsPast112LeftOfTheView)
{
    stage_id = 9;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& layer = piece(owner, 0, 0);
    update_enemy_part(layer, 0);
    layer.x = -112 + 12.8;   // one step to the edge: stays
    update_enemy_part(layer, 0);
    EXPECT_NEAR(layer.x, -112, 1e-9);
    update_enemy_part(layer, 0);
    EXPECT_NEAR(layer.x, -112 - 12.8 + 672, 1e-9);
}

struct SweepCase {
    short index;
    double start, end, speed;
};

// Area 5 (stage 17): the searchlights' ranges and speeds by list index.
const SweepCase sweep_cases[] = {
    {0, 672, 864, -0.9}, {1, 736, 800, 0.5}, {2, 736, 800, 0.6}, {3, 672, 864, 0.8}, {4, 736, 800, -0.4},
    {5, 736, 800, 0.5},  {6, 672, 864, -0.9}, {7, 736, 800, 0.5}, {8, 736, 800, 0.6},
};

class Searchlight : public SetPieceStart, public ::testing::WithParamInterface<SweepCase> {};

// Made pointing at 768 it turns by its speed toward the end (a negative
// speed toward the start); rough radius 252, see-through at 48 + 96 x cos
// of its glow angle, which has turned 12.
TEST_P(Searchlight, SweepsItsOwnRange)
{
    const SweepCase& c = GetParam();
    stage_id = 17;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = piece(owner, c.index, 5);
    p.angle = 768;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.collidable, 1);
    EXPECT_DOUBLE_EQ(p.rough_radius, 252);
    EXPECT_EQ(p.blend_mode, blend_alpha);
    EXPECT_EQ(p.brightness, 255);
    EXPECT_DOUBLE_EQ(p.work_d[0], c.start);
    EXPECT_DOUBLE_EQ(p.work_d[1], c.end);
    EXPECT_DOUBLE_EQ(p.work_d[2], c.speed);
    EXPECT_EQ(p.interval, 0);
    EXPECT_NEAR(p.angle, 768 + c.speed, 1e-9);
    EXPECT_GE(p.counter, 0);
    EXPECT_LT(p.counter, 1024);
    EXPECT_EQ(p.blend_value, static_cast<short>(48 + 96 * cos_table[p.counter]));
}

INSTANTIATE_TEST_SUITE_P(SetPieces, Searchlight, ::testing::ValuesIn(sweep_cases),
                         [](const auto& info) { return "Index" + std::to_string(info.param.index); });

// At the end of its range a searchlight rests 32 frames, its speed turned
// round, then sweeps back.
TEST_F(SetPieceStart, SearchlightRestsThirtyTwoFramesAtEachEnd)
{
    stage_id = 17;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = piece(owner, 1, 5);   // 736-800 at 0.5
    p.angle = 799.5;
    update_enemy_part(p, 0);
    EXPECT_DOUBLE_EQ(p.angle, 800);
    EXPECT_EQ(p.interval, 32);
    EXPECT_DOUBLE_EQ(p.work_d[2], -0.5);
    for (int i = 0; i < 31; ++i) update_enemy_part(p, 0);
    EXPECT_EQ(p.interval, 1);
    EXPECT_DOUBLE_EQ(p.angle, 800);
    update_enemy_part(p, 0);
    EXPECT_EQ(p.interval, 0);
    EXPECT_DOUBLE_EQ(p.angle, 799.5);
}

// A piece of a wiped set piece (state 3) goes on with its behaviour: a
// blinking light keeps fading.
TEST_F(SetPieceStart, WipedPieceGoesOnBlinking)
{
    stage_id = 5;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = piece(owner, 0, 3);
    update_enemy_part(p, 0);
    EXPECT_EQ(p.blend_value, 239);
    p.state = 3;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.state, 3);
    EXPECT_EQ(p.blend_value, 223);
}

class SetPieceDraws : public SetPieceStart, public ::testing::WithParamInterface<SeedRow> {};

// A spark's set-up draws seven numbers in this order: its angle (r % 1024),
// its heading (r % 65 + 736), its spin (r % 2 + 1), the spin's sign
// (negative when r % 2 is 0), its start delay (r % 64), its drift speed
// ((r % 10000) x 4.8 / 10000 + 0.8) and its see-through value (r % 256).
// Still waiting out its delay, its first frame draws nothing more.
TEST_P(SetPieceDraws, ASparkDrawsItsSetUpInOrder)
{
    stage_id = 1;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = piece(owner, 0, 0);
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    update_enemy_part(p, 0);
    RuntimeRand want = r;
    double angle = want.next() % 1024;
    double heading = want.next() % 65 + 736;
    int spin = want.next() % 2 + 1;
    if (want.next() % 2 == 0) spin = -spin;
    int delay = want.next() % 64;
    double reach = (want.next() % 10000) * 4.8 / 10000 + 0.8;
    short blend = static_cast<short>(want.next() % 256);
    EXPECT_DOUBLE_EQ(p.base_angle, heading);
    EXPECT_EQ(p.counter, spin);
    EXPECT_DOUBLE_EQ(p.reach, reach);
    if (delay > 0) {
        EXPECT_EQ(p.blend_value, blend);
        EXPECT_EQ(p.work_i[0], delay - 1);
        EXPECT_DOUBLE_EQ(p.angle, angle);
        EXPECT_DOUBLE_EQ(p.x, owner_x);
    } else {
        EXPECT_EQ(p.work_i[0], 0);
        EXPECT_DOUBLE_EQ(p.angle, reduce_angle_double(angle + spin));
        // toward the owner's see-through value by 8
        EXPECT_EQ(p.blend_value, step_toward<short>(blend, owner.blend_value, 8));
    }
    EXPECT_EQ(p.interval, 0);
    EXPECT_EQ(p.blend_mode, blend_alpha);
    expect_draws_taken(r, 7, "a spark's set-up");
}

// A searchlight's set-up draws its glow angle (r % 1024), then turns it 12.
TEST_P(SetPieceDraws, ASearchlightDrawsItsGlowAngle)
{
    stage_id = 17;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = piece(owner, 3, 5);
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    update_enemy_part(p, 0);
    RuntimeRand want = r;
    EXPECT_EQ(p.counter, reduce_angle(want.next() % 1024 + 12));
    expect_draws_taken(r, 1, "a searchlight's set-up");
}

INSTANTIATE_TEST_SUITE_P(SetPieces, SetPieceDraws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeds whose first draws are large (1000: 3304, 20000: 32582), so that a
// draw taken modulo a number one off lands elsewhere.
const SeedRow wide_draw_seeds[] = {{"Seed1000", 1000}, {"Seed20000", 20000}};

INSTANTIATE_TEST_SUITE_P(SetPiecesWide, SetPieceDraws, ::testing::ValuesIn(wide_draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
