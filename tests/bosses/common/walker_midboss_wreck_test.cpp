// The walker mid-bosses of areas 2 and 5 shot down on a floor of their own:
// their score, the fall as a wreck, the stage's clear, and with no floor
// the wreck's landing 48 px below the view, one row per member.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "tests/bosses/common/walker_midboss_floor.h"

namespace {

struct WreckRow {
    const char* name;
    short stage;
    int hp;
    int score;   // max(2, 4 x trunc(sqrt(hp))) x 10 x (NORMAL + 1)
};

const WreckRow wreck_rows[] = {
    {"Area2Midboss", 5, 5500, 4 * 74 * 10 * 2},
    {"Area5Midboss", 17, 7000, 4 * 83 * 10 * 2},
};

class WalkerMidbossWreck : public WalkerMidbossOnAFloor, public ::testing::WithParamInterface<WreckRow> {
protected:
    WalkerMidbossWreck() : WalkerMidbossOnAFloor(GetParam().stage) {}
};

TEST_P(WalkerMidbossWreck, ShotDownItScoresFallsAsAWreckAndClearsTheStage)
{
    const WreckRow& c = GetParam();
    Enemy& e = appear(0);
    ASSERT_EQ(e.hp, c.hp);
    int score_before = run.score;
    damage_enemy(e, c.hp);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(run.score, score_before + c.score);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(stage_clear_state, 1);
    EXPECT_EQ(screen_flash, 271);
    int frames = 0;
    while (e.state == 4 && frames < 200) {
        update_enemy(e, 0);
        ++frames;
    }
    EXPECT_DOUBLE_EQ(e.y + e.box_bottom, floor_y);
    EXPECT_EQ(e.state, 6);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
}

// With no floor the wreck keeps its rough radius 48 all the way down and
// counts as landed 48 px below the view bottom (224), 40 px later than the
// area-1 wreck.
TEST_P(WalkerMidbossWreck, AWreckWithNoFloorFallsPastTheViewBottomBy48)
{
    const WreckRow& c = GetParam();
    Enemy& e = appear(0);
    std::memset(tile_collision, 0, sizeof tile_collision);
    damage_enemy(e, c.hp);
    update_enemy(e, 0);
    int frames = 0;
    double last_y = e.y;
    while (e.state == 4 && frames < 400) {
        last_y = e.y;
        update_enemy(e, 0);
        EXPECT_EQ(e.rough_radius, 48.0);
        ++frames;
    }
    EXPECT_EQ(e.state, 6);
    EXPECT_LT(last_y, 224 + 48);
    EXPECT_GE(e.y, 224 + 48);
}

INSTANTIATE_TEST_SUITE_P(Members, WalkerMidbossWreck, ::testing::ValuesIn(wreck_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
