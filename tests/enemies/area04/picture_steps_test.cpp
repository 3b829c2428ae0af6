// Area 4's looping pictures, frame by frame: the crawlers step theirs on
// every state timer divisible by 3 through columns 1-8 (from their spawn
// flags of 1); the roller on every one divisible by 4 through 8-15.
#include <gtest/gtest.h>

#include <string>

#include "support/picture_loop.h"
#include "area4_world.h"

namespace {

struct StepsCase {
    const char* name;
    int id;
    double x, y;
    int column, row;
    short flags;
    short spawn_value;
    PictureSteps loop;
    int frames;
};

void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.name; }

// The crawlers creep right along the floor; the roller, launched facing
// right (cell row 255) with 100 hit points, rolls right at up to 3.84.
const StepsCase steps_cases[] = {
    {"LargeCrawler", 85, 328, 152, 20, 9, 1, 0, {3, 1, 8}, 60},
    {"SmallCrawler", 87, 328, 152, 20, 9, 1, 0, {3, 1, 8}, 60},
    {"Roller", 217, 100, 150, -1, 255, 8, 100, {4, 8, 15}, 60},
};

class Area4PictureSteps : public Area4World, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(Area4PictureSteps, LoopsItsPicturesAtItsBeat)
{
    const StepsCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, c.x, c.y, c.column, c.row, c.flags, 0, 0, c.spawn_value, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.frame, c.loop.first);
    int lived = 0;
    int wraps = run_picture_steps(e, c.loop, c.frames, &lived);
    EXPECT_EQ(lived, c.frames);
    EXPECT_GE(wraps, 1);
}

INSTANTIATE_TEST_SUITE_P(Area4, Area4PictureSteps, ::testing::ValuesIn(steps_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
