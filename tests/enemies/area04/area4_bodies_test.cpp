// Every area-4 kind as its first update sets it up: hit points, rough radius,
// cull margins, hit circles, body box and, where its rules name them, start
// speed, airborne flag and contact damage.
#include <gtest/gtest.h>

#include <string>

#include "support/enemy_body.h"
#include "area4_world.h"

namespace {

using enemy_body::Body;

struct BodyCase {
    const char* name;
    int id;
    short flags;
    double x, y;
    int column, row;
    Body body;
};

// contact damage of class c: 11 c + 1
const BodyCase body_cases[] = {
    {"LargeCrawler", 85, 1, 328, 152, 20, 9, {32, 24, -1, -1, 1, {{14, 0, 0}}, {16, 16, 16}, 1.0}},
    {"SmallCrawler", 87, 1, 328, 152, 20, 9, {16, 16, -1, -1, 1, {{9, 0, 0}}, {12, 12, 12}, 0.67}},
    {"Launcher", 86, 0, 328, 152, 20, 9,
     {560, 24, -1, -1, 3, {{10, 1, -11}, {10, 1, 11}, {8, -8, 0}}, {16, 16, 16}}},
    {"Drone", 86, 8, 328, 80, -1, -1, {32, 16, 48, 48, 1, {{14, 0, 0}}, {5, 5, 5}, 1.6, 1, -34}},
    {"Emitter", 88, 0, 224, 56, 14, 3, {400, 64, -1, -1, 2, {{36, 0, -5}, {6, 0, 39}}, {16, 32, 32}}},
    {"Gunship", 89, 0, 330, 60, -1, -1, {777, 32, 64, 64, 2, {{15, 0, -9}, {6, 0, 16}}, {18, 18, 18}, 1.9, 1}},
    {"HeavyGunship", 90, 0, 330, 60, -1, -1,
     {888, 32, 64, 64, 2, {{16, 0, -9}, {9, 0, 18}}, {16, 16, 16}, 1.5, 1}},
    {"Escort", 91, 0, 330, 60, -1, -1, {1100, 64, 96, 96, 1, {{23, 8, -17}}, {16, 31, 35}, 2.4, 1}},
};

class Area4Body : public Area4World, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(Area4Body, SetsUpItsBodyOnItsFirstUpdate)
{
    const BodyCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, c.x, c.y, c.column, c.row, c.flags, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    enemy_body::expect_body(e, c.body);
}

// A crawler levels whatever angle it was spawned with.
TEST_F(Area4World, CrawlerSetsUpLevel)
{
    Enemy& e = *spawn_enemy(85, 100, 328, 152, 20, 9, 1, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.angle, 0);
}

INSTANTIATE_TEST_SUITE_P(Area4, Area4Body, ::testing::ValuesIn(body_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The roller a gunship lets go: id 217 (kind 25 from slot 800), its facing
// passed as the cell row, its hit points as the spawn value.
TEST_F(Area4World, RollerTakesItsHitPointsAndFacingFromItsLauncher)
{
    struct Case {
        short facing;
        short heading;
    };
    const Case cases[] = {{0, 512}, {255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        Enemy& e = *spawn_enemy(217, 0, 300, 80, -1, c.facing, 8, 0, 0, 100, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.hp, 100);
        EXPECT_EQ(e.hp_max, 140);
        EXPECT_EQ(e.score_value, 880);   // 440 x (difficulty 1 + 1)
        EXPECT_EQ(e.hit_radius[0], 5);
        EXPECT_EQ(e.hit_x[0], -5);
        EXPECT_EQ(e.hit_y[0], 0);
        EXPECT_EQ(e.hit_radius[1], 7);
        EXPECT_EQ(e.hit_x[1], 6);
        EXPECT_EQ(e.hit_y[1], 0);
        EXPECT_LT(e.hit_radius[2], 0);
        EXPECT_EQ(e.box_half_width, 8);
        EXPECT_EQ(e.box_top, 8);
        EXPECT_EQ(e.box_bottom, 8);
        EXPECT_DOUBLE_EQ(e.rough_radius, 16);
        EXPECT_DOUBLE_EQ(e.margin_x, 80);
        EXPECT_DOUBLE_EQ(e.margin_y, 48);
        EXPECT_EQ(e.facing, c.facing);
        EXPECT_EQ(e.heading, c.heading);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.contact_damage, -45);
        EXPECT_EQ(e.spawn_value, 24);     // (7 - difficulty 1) x 4
        EXPECT_EQ(e.work_i0, 0);
        EXPECT_EQ(e.work_i1, 0);
        EXPECT_DOUBLE_EQ(e.work_d2, 256);
        EXPECT_GT(e.work_d0, 0);
        EXPECT_DOUBLE_EQ(e.work_d1, e.work_d0 / 16);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A crawler in the open keeps heading 0 and creeps right by its speed; it is
// removed once past the map by more than twice its rough radius (48 for the
// large one) on any side, and not at exactly that distance.
TEST_F(Area4World, CrawlerIsRemovedOnlyPastTwiceItsRadiusOutsideTheMap)
{
    const double w = map_width * 16, h = map_height * 16;
    struct Case {
        const char* name;
        double x, y;   // where it stands after its move
        bool removed;
    };
    const Case cases[] = {
        {"Right48", w + 48, 152, false}, {"Right49", w + 49, 152, true},
        {"Left48", -48, 152, false},     {"Left49", -49, 152, true},
        {"Top48", 328, -48, false},      {"Top49", 328, -49, true},
        {"Bottom48", 328, h + 48, false}, {"Bottom49", 328, h + 49, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& e = *spawn_enemy(85, 0, 328, 152, 20, 9, 1, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.heading, 0);
        e.x = c.x - 1.0;
        e.y = c.y;
        update_enemy(e, 0);
        ASSERT_DOUBLE_EQ(e.x, c.x);
        EXPECT_EQ(e.state == enemy_free, c.removed);
        remove_enemy(e);
    }
}

}  // namespace
