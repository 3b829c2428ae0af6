// The hover pods of areas 1 and 5 (kind 21): armed, their firing count runs
// only while the robot's aim point is at most 256 off straight down from the
// pod (at or below its horizon); above it the count stands still. The aim
// point is set through the decoy.
#include <gtest/gtest.h>

#include <string>

#include "support/area_world.h"

namespace {

struct PodCase {
    const char* name;
    short stage;
};

const PodCase pod_cases[] = {{"Area1", 1}, {"Area5", 17}};

class HoverPodAim : public AreaWorld, public ::testing::WithParamInterface<PodCase> {
protected:
    HoverPodAim() : AreaWorld(1) {}
};

TEST_P(HoverPodAim, CountsOnlyWithTheRobotAtOrBelowItsHorizon)
{
    stage_id = GetParam().stage;
    struct Case {
        double dx, dy;
        int counter_after;
    };
    const Case cases[] = {
        {100, 0, 1},    // angle 0: 256 off straight down
        {100, 1, 1},    // angle 1
        {100, -1, 0},   // angle 1023: 257 off
        {-100, 0, 1},   // angle 512
        {-100, -1, 0},  // angle 513
        {0, 100, 1},    // straight down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Enemy& e = *spawn_enemy(149, 0, 224, 96, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.spawn_value = 1;   // armed
        e.counter = 0;
        player.decoy_active = 1;
        player.decoy_x = e.x + c.dx;
        player.decoy_y = e.y + c.dy;
        update_enemy(e, 0);
        player.decoy_active = 0;
        EXPECT_EQ(e.counter, c.counter_after);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Kind21, HoverPodAim, ::testing::ValuesIn(pod_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
