// The leaper's two heights over its resting depth B = 800 + 32: rising out
// of the ground (phase 0) it starts its arc once its y is at or above
// B - 96 (the arc's centre level with it); lunging (phase 10) it slows by
// 0.4 a frame once at or above B - 168. Just below either it goes on as it
// was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/geometry/terrain.h"
#include "enemies/driver/enemy_dispatch.h"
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

class FloorlessArea6 : public Area6World {
protected:
    void SetUp() override
    {
        Area6World::SetUp();
        // no floor: nothing stands near its column
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
};

class LeaperHeights : public FloorlessArea6, public ::testing::WithParamInterface<HeightCase> {};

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

namespace {

// Arcing (phase 1) its heading is a quarter turn on from the angle from the
// arc's centre, and it dives (phase 2, heading 256) on the frame that heading
// passes straight down: going right (facing 255) from a heading of 128 up
// to 256 onto 256 or past it; going left (facing 0) from above 256 up to
// 384 onto 256 or below it. Level with the centre on its far side its new
// heading is exactly 256.
struct DiveCase {
    const char* name;
    short facing;
    double before;
    short phase_after;
};

void PrintTo(const DiveCase& c, std::ostream* os) { *os << c.name; }

const DiveCase dive_cases[] = {
    {"RightFrom128", 255, 128, 2},   {"RightFrom127", 255, 127, 1},   {"RightFromDown", 255, 256, 1},
    {"LeftFrom384", 0, 384, 2},      {"LeftFrom385", 0, 385, 1},      {"LeftFromDown", 0, 256, 1},
};

class LeaperDive : public FloorlessArea6, public ::testing::WithParamInterface<DiveCase> {};

TEST_P(LeaperDive, DivesWhenItsHeadingPassesStraightDown)
{
    const DiveCase& c = GetParam();
    Enemy& e = *spawn_enemy(89, 0, 20 * 16 + 8, 300, 20, 18, 0, 1, 0, 0, 0);
    update_enemy(e, 0);
    player.player_x = 1000;
    e.phase = -1;
    e.state_timer = 64;
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 0);
    EnemyPart& leap = enemy_part_table[e.part_list_1[0]];
    const double radius = leap.counter * 16.0;
    e.phase = 1;
    e.facing = c.facing;
    e.y = 500;
    leap.work_d[0] = c.facing == 255 ? e.x - radius : e.x + radius;
    leap.work_d[1] = e.y;
    e.heading = c.before;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, c.phase_after);
    EXPECT_DOUBLE_EQ(e.heading, 256);
}

INSTANTIATE_TEST_SUITE_P(Area6, LeaperDive, ::testing::ValuesIn(dive_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Diving (phase 2), it ends its leap once its last segment (list 1 entry
// 19) is below the map by more than that segment's rough radius: it waits
// between leaps (phase -1), still, not hittable, its timer started over.
TEST_F(FloorlessArea6, LeaperDiveEndsOnceItsLastSegmentIsUnderground)
{
    struct Case {
        double over;   // the last segment's y past 800 + its rough radius
        short phase_after;
    };
    const Case cases[] = {{0, 2}, {0.5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        Enemy& e = *spawn_enemy(89, 0, 20 * 16 + 8, 300, 20, 18, 0, 1, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.part_count_1, 21);
        e.phase = 2;
        e.y = 500;
        e.work_d4 = 2.7;
        e.collision_class = 2;
        e.state_timer = 9;
        EnemyPart& last = enemy_part_table[e.part_list_1[19]];
        last.y = map_height * 16.0 + last.rough_radius + c.over;
        run_enemy_kind(e);
        EXPECT_EQ(e.phase, c.phase_after);
        if (c.phase_after == -1) {
            EXPECT_DOUBLE_EQ(e.work_d4, 0);
            EXPECT_EQ(e.collision_class, 0);
            EXPECT_EQ(e.state_timer, 0);
        }
        remove_enemy(e);
    }
}

}  // namespace
