// Where each falling wreck lands: on the frame its y is at or below the
// map's bottom or the view's bottom, each lowered by the wreck's own margin.
// The wreck is held still (no fall speed yet) on an empty map of 50 rows
// (bottom 800); the view's bottom is 224 - scroll_y. Reaching the line is
// enough; one pixel short is still in the air.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/geometry/terrain.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

struct WreckRow {
    const char* name;
    short stage;
    void (*member)(Enemy&);
    double margin;
};

const WreckRow wreck_rows[] = {
    {"Area1Boss", 4, update_boss_k32_area1, 8},
    {"Area1Midboss", 1, update_midboss_k31_area1, 8},
    {"Area2Midboss", 5, update_midboss_k31_area2, 48},
    {"Area3Midboss", 9, update_midboss_k31_area3, 8},
};

struct LineCase {
    const char* name;
    double scroll_y;
    double base_line;   // the nearer of the two bottoms
    double below_it;    // y = base line + margin + this
    bool landed;
};

const LineCase line_cases[] = {
    {"OnTheViewLine", 0, 224, 0, true},
    {"OnePixelAboveTheViewLine", 0, 224, -1, false},
    {"PastTheViewLine", 0, 224, 3, true},
    // the view lowered to 824: the map's bottom is the nearer line
    {"OnTheMapLine", -600, 800, 0, true},
    {"OnePixelAboveTheMapLine", -600, 800, -1, false},
};

class WreckLandingLine : public OppositionTest, public ::testing::WithParamInterface<WreckRow> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = GetParam().stage;
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
    void TearDown() override
    {
        scroll_y = 0;
        OppositionTest::TearDown();
    }
};

TEST_P(WreckLandingLine, LandsOnReachingEitherBottomLoweredByItsMargin)
{
    const WreckRow& row = GetParam();
    ASSERT_EQ(map_height, 50);
    for (const LineCase& c : line_cases) {
        SCOPED_TRACE(c.name);
        scroll_y = c.scroll_y;
        Enemy& e = live_enemy(200, c.base_line + row.margin + c.below_it, 0);
        e.state = boss_wreck_state;
        e.airborne = 1;
        e.vy = 0;
        e.box_bottom = 16;
        e.state_timer = 1;   // no blast this frame
        row.member(e);
        EXPECT_EQ(e.state, c.landed ? boss_last_blast_state : boss_wreck_state);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, WreckLandingLine, ::testing::ValuesIn(wreck_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
