// The stages of area 4 in the generated data set, crossed headless by a
// robot that walks right firing (flying over what stops it) and takes no
// lasting harm: on its way it meets the area's own enemies in view, the
// edge spawner sends its crawlers in behind it, and it gets across.
#include <gtest/gtest.h>

#include <set>

#include "core/geometry/view_test.h"
#include "support/stage_run.h"

namespace {

constexpr int frames_per_stage = 3000;
// the last 34 columns of a 160-column map hold the boss or the exit
constexpr double across = (160 - 34) * 16;

class Area4Stage : public StageRun, public ::testing::WithParamInterface<short> {};

}  // namespace

TEST_P(Area4Stage, TheRobotMeetsTheAreasKindsAndGetsAcross)
{
    ASSERT_TRUE(start_stage(GetParam(), 1, 7, {0}, 0));
    std::set<int> seen;
    bool crawler_out = false;
    Walker legs;
    for (int f = 0; f < frames_per_stage; ++f) {
        bool down[action_count] = {};
        down[ACTION_SHOT] = f % 30 < 26;
        legs.toward(player.player_x + 1000, 0, down);
        set_hands(down);
        run_frame_invincible();
        for (const Enemy& e : enemy_table) {
            if (e.state != enemy_live || e.kind < 21 || e.kind > 27) continue;
            // the edge spawners never show: picture 0
            bool spawner = (e.kind == 21 || e.kind == 23) && e.frame == 0;
            crawler_out = crawler_out || ((e.kind == 21 || e.kind == 23) && !spawner);
            if (!spawner && !is_outside_view(e.x, e.y, 0, 1.0)) seen.insert(e.kind);
        }
    }
    EXPECT_GT(player.player_x, across);
    EXPECT_TRUE(crawler_out);
    // the launcher's drones, the emitters, the heavy gunship and the escorts
    for (int kind : {22, 24, 26, 27}) EXPECT_EQ(seen.count(kind), 1u) << "kind " << kind;
}

INSTANTIATE_TEST_SUITE_P(GeneratedData, Area4Stage, ::testing::Values(13, 14, 15, 16),
                         [](const auto& info) { return "stage" + std::to_string(info.param); });
