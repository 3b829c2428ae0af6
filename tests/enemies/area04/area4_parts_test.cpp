// The parts each area-4 flyer makes at its set-up, as its table names them.
#include <gtest/gtest.h>

#include <string>

#include "support/enemy_body.h"
#include "area4_world.h"

namespace {

using enemy_body::PartSpec;

constexpr int jet = 14;   // the swinging piece

const PartSpec gunship_parts[] = {
    {1, 0, 25, 0, 0, 0, 0, 0, 0},       {1, 1, jet, 7, -9, 192, 0, 0, -40},
    {2, 0, 25, 0, 6, 0, 0, 0, 8},       {2, 1, 25, 0, 9, 0, 2, 0, 9},
    {2, 3, 25, 0, 13, 0, 2, 1, 10},     {2, 2, jet, -1, 6, 0, 2, 3, -10020},
    {2, 4, 25, 0, 0, 0, 0, 0, 12},
};
const PartSpec heavy_parts[] = {
    {1, 0, jet, 7, -9, 192, 0, 0, -40}, {2, 0, 26, 0, 8, 0, 0, 0, 8},
    {2, 1, 26, 0, 10, 0, 2, 0, 9},      {2, 3, 26, 0, 16, 0, 2, 1, 10},
    {2, 2, jet, -1, 7, 0, 2, 3, -10020}, {2, 4, 26, 0, 0, 0, 0, 0, 12},
    {2, 5, 26, -2, -9, 0, 0, 0, 0},
};
const PartSpec escort_parts[] = {
    {1, 0, jet, 9, -18, 128, 0, 0, -40}, {2, 0, 27, 0, 0, 0, 0, 0, 0},
    {2, 1, 27, 0, 15, 0, 2, 0, 1},       {2, 3, 27, 0, 19, 0, 2, 1, 2},
    {2, 2, jet, -2, 9, 0, 2, 3, -10040}, {2, 4, 27, 0, -22, 0, 0, 0, 4},
};

// the emitter's lightning charge below it
const PartSpec emitter_parts[] = {{2, 0, 24, 0, 32, 0, 0, 0, 0}};

struct PartsCase {
    const char* name;
    int id;
    const PartSpec* parts;
    int count, list_1, list_2;
};

const PartsCase parts_cases[] = {
    {"Gunship", 89, gunship_parts, 7, 2, 5},
    {"HeavyGunship", 90, heavy_parts, 7, 1, 6},
    {"Escort", 91, escort_parts, 6, 1, 5},
    {"Emitter", 88, emitter_parts, 1, 0, 1},
};

class Area4Parts : public Area4World, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(Area4Parts, MakesItsPartsAsItsTableNamesThem)
{
    const PartsCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    enemy_body::expect_made_parts(e, c.parts, c.count, c.list_1, c.list_2);
}

INSTANTIATE_TEST_SUITE_P(Area4, Area4Parts, ::testing::ValuesIn(parts_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A crawler (spawn flags 1) and a drone (spawn flags 8) each make one part
// of their own kind, list 2 index 0, at the centre, angle 0, value 0.
TEST_F(Area4World, CrawlersAndDroneMakeOnePartOfTheirOwnKind)
{
    struct Case {
        int id;
        short flags;
        double y;
    };
    const Case cases[] = {{85, 1, 152}, {87, 1, 152}, {86, 8, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const PartSpec parts[] = {{2, 0, c.id - 64, 0, 0, 0, 0, 0, 0}};
        Enemy& e = *spawn_enemy(c.id, 0, 328, c.y, 20, 9, c.flags, 0, 0, 0, 0);
        enemy_body::expect_made_parts(e, parts, 1, 0, 1);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// The drone's set-up starts its leg over whatever spawn value it was given:
// spawn value 0, distance flown 0, placed (counted) and awake, leaving once
// off screen.
TEST_F(Area4World, DroneStartsItsLegOver)
{
    Enemy& e = *spawn_enemy(86, 768, 300, 60, -1, -1, 9, 0, 0, 5, 0);
    ASSERT_EQ(e.spawn_value, 5);
    e.work_d0 = 5;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, 0);
    EXPECT_EQ(e.spawn_flag, 1);
    EXPECT_EQ(e.awake, 1);
    EXPECT_EQ(e.leave_off_screen, 1);
}

}  // namespace
