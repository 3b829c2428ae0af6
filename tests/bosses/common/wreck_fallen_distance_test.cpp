// The wrecks that keep count of how far they have fallen: each frame of the
// fall adds the fall speed the frame started with (gravity comes after).
// One row per member that keeps the count.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/geometry/terrain.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

struct FallRow {
    const char* name;
    short stage;
    void (*member)(Enemy&);
};

const FallRow fall_rows[] = {
    {"Area1Midboss", 1, update_midboss_k31_area1},
    {"Area3Midboss", 9, update_midboss_k31_area3},
    {"Area3Boss", 12, update_boss_k32_area3},
    {"Area2Midboss", 5, update_midboss_k31_area2},
    {"Area2Twin", 8, update_boss_k31_area2},
};

class WreckFallenDistance : public OppositionTest, public ::testing::WithParamInterface<FallRow> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = GetParam().stage;
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
};

TEST_P(WreckFallenDistance, AddsEachFramesStartingFallSpeed)
{
    Enemy& e = live_enemy(200, 60, 0);
    e.state = boss_wreck_state;
    e.airborne = 1;
    e.box_bottom = 16;
    e.work_d0 = 3.25;
    const double speeds[] = {0, 1.5, 2.0};
    double fallen = 3.25;
    for (double v : speeds) {
        SCOPED_TRACE(v);
        e.vy = v;
        e.state_timer = 1;
        GetParam().member(e);
        fallen += v;
        EXPECT_DOUBLE_EQ(e.work_d0, fallen);
        ASSERT_EQ(e.state, boss_wreck_state);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, WreckFallenDistance, ::testing::ValuesIn(fall_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// The walker mid-bosses fall with a rough radius of their own during the
// move (its landing margin) and take their rough radius of 48 back after
// it, every frame of the fall.
struct WalkerWreckRow {
    const char* name;
    short stage;
    void (*member)(Enemy&);
};

const WalkerWreckRow walker_wreck_rows[] = {
    {"Area1Midboss", 1, update_midboss_k31_area1},
    {"Area2Midboss", 5, update_midboss_k31_area2},
    {"Area5Midboss", 17, update_midboss_k31_area5},
};

class WalkerWreckRoughRadius : public OppositionTest, public ::testing::WithParamInterface<WalkerWreckRow> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = GetParam().stage;
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
};

TEST_P(WalkerWreckRoughRadius, TakesFortyEightBackAfterEachMove)
{
    Enemy& e = live_enemy(200, 60, 0);
    e.state = boss_wreck_state;
    e.airborne = 1;
    e.box_bottom = 16;
    e.rough_radius = 7;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        e.state_timer = 1;
        GetParam().member(e);
        ASSERT_EQ(e.state, boss_wreck_state);
        EXPECT_EQ(e.rough_radius, 48);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, WalkerWreckRoughRadius, ::testing::ValuesIn(walker_wreck_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
