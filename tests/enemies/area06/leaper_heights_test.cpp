// The leaper's two heights over its resting depth B = 800 + 32: rising out
// of the ground (phase 0) it starts its arc once its y is at or above
// B - 96 (the arc's centre level with it); lunging (phase 10) it slows by
// 0.4 a frame once at or above B - 168. Just below either it goes on as it
// was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/geometry/terrain.h"
#include "area6_world.h"

namespace {

constexpr double depth = 832;

struct HeightCase {
    const char* name;
    short phase;
    double y;
    short phase_after;
    double speed_after;   // from 2.7
};

void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

const HeightCase height_cases[] = {
    {"RisingAtTheArcHeight", 0, depth - 96, 1, 2.7},
    {"RisingJustBelowIt", 0, depth - 95.5, 0, 2.7},
    {"LungingAtItsTop", 10, depth - 168, 10, 2.3},
    {"LungingJustBelowIt", 10, depth - 167.5, 10, 2.7},
};

class LeaperHeights : public Area6World, public ::testing::WithParamInterface<HeightCase> {
protected:
    void SetUp() override
    {
        Area6World::SetUp();
        // no floor: nothing stands near its column
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
};

TEST_P(LeaperHeights, TurnsAtItsHeight)
{
    const HeightCase& c = GetParam();
    Enemy& e = *spawn_enemy(89, 0, 20 * 16 + 8, 300, 20, 18, 0, 1, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    player.player_x = 1000;
    // its first leap chosen (width 12 to the right), then put at the height
    e.phase = -1;
    e.state_timer = 64;
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 0);
    e.phase = c.phase;
    e.y = c.y;
    e.work_d4 = 2.7;
    double x = e.x;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, c.phase_after);
    EXPECT_DOUBLE_EQ(e.work_d4, c.speed_after);
    if (c.phase_after == 1) {
        const EnemyPart& leap = enemy_part_table[e.part_list_1[0]];
        EXPECT_DOUBLE_EQ(leap.work_d[0], x + 12 * 16.0);
        EXPECT_DOUBLE_EQ(leap.work_d[1], c.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Area6, LeaperHeights, ::testing::ValuesIn(height_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
