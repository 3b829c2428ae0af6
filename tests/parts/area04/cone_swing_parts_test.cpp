// Parts that hang in a cone under an area-4 owner in stage 13: the escort
// flyer's leg segments (kind 27, frames 0-2) and the mid-boss's aiming
// pieces (kind 35). Each angle of a triple (lo, mid, hi) is taken less 256.
#include <gtest/gtest.h>

#include <string>

#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

class ConeSwingParts : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 13;
        player.destroyed_timer = 1;
    }
    static EnemyPart& add_part(Enemy& owner, int kind, int frame)
    {
        int slot = spawn_enemy_part(0, kind, 0, 0, 0, &owner, nullptr, frame);
        owner.part_list_1[0] = static_cast<short>(slot);
        owner.part_count_1 = 1;
        return enemy_part_table[slot];
    }
};

// Created in the air, a segment takes its target at once. Standing still in
// the air the target is mid, except for the last segment (frame 2), which
// hangs halfway from mid toward hi: the flyer's triples (448, 384, 256),
// (288, 128, 64), (352, 256, 64) give mid 128, 896 and 0, and for frame 2
// hi 832, so 0 + (-192) / 2 = -96, that is 928. Facing 255 mirrors them.
struct HangCase {
    const char* name;
    int frame;
    short facing;
    double angle;
};

const HangCase hang_cases[] = {
    {"FirstSegmentLeft", 0, 0, 128},   {"SecondSegmentLeft", 1, 0, 896}, {"LastSegmentLeft", 2, 0, 928},
    {"LastSegmentRight", 2, 255, 96},  {"FirstSegmentRight", 0, 255, 896},
};

class FlyerLegHang : public ConeSwingParts, public ::testing::WithParamInterface<HangCase> {};

TEST_P(FlyerLegHang, TakesItsTargetWhenCreatedInTheAir)
{
    const HangCase& c = GetParam();
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = c.facing;
    owner.airborne = 1;
    owner.vx = 0;
    EnemyPart& leg = add_part(owner, 27, c.frame);
    update_enemy_part(leg, 0);
    EXPECT_EQ(leg.state, 2);
    EXPECT_DOUBLE_EQ(leg.angle, c.angle);
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerLegHang, ::testing::ValuesIn(hang_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The mid-boss's aiming piece of frame 2 and above has the triple
// (-1, -1, -1): lo, mid and hi are all 767. Created on the ground it hangs at
// mid; once the owner is in the air its first swing goes to hi, which it
// has already reached.
TEST_F(ConeSwingParts, MidBossPieceOfFrameTwoSwingsNowhere)
{
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = 0;
    EnemyPart& piece = add_part(owner, 35, 2);
    update_enemy_part(piece, 0);
    ASSERT_EQ(piece.state, 2);
    EXPECT_DOUBLE_EQ(piece.angle, 767);
    owner.airborne = 1;
    update_enemy_part(piece, 0);
    EXPECT_DOUBLE_EQ(piece.angle, 767);
}

}  // namespace
