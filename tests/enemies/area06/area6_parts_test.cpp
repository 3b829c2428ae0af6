// The parts each area-6 kind makes at its set-up, as its rules name them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/enemy_body.h"
#include "area6_world.h"

namespace {

using enemy_body::PartSpec;

// The leaper's body: ten pieces on the body, the head, then a chain of nine
// pieces 32 apart, each on the one before, ending in the tail.
std::vector<PartSpec> leaper_parts()
{
    std::vector<PartSpec> parts;
    for (int i = 0; i < 10; ++i) parts.push_back({1, i, 25, 0, 0, 0, 0, 0, 0});
    parts.push_back({1, 10, 25, 0, 0, 0, 0, 0, 8});
    for (int i = 11; i < 20; ++i) parts.push_back({1, i, 25, 32, 0, 0, 1, i - 1, 1});
    parts.push_back({1, 20, 25, 32, 0, 0, 1, 19, 2});
    return parts;
}

TEST_F(Area6World, LeaperMakesItsTwentyOneBodyParts)
{
    std::vector<PartSpec> parts = leaper_parts();
    Enemy& e = *spawn_enemy(89, 0, 200, 100, 12, 6, 0, 0, 0, 0, 0);
    enemy_body::expect_made_parts(e, parts.data(), static_cast<int>(parts.size()), 21, 0);
}

// Four launchers 16 out at 0, 256, 512 and 768, then the core.
TEST_F(Area6World, SpinnerMakesFourLaunchersAndItsCore)
{
    const PartSpec parts[] = {
        {2, 0, 21, 16, 0, 0, 0, 0, 0},   {2, 1, 21, 0, 16, 256, 0, 0, 0}, {2, 2, 21, -16, 0, 512, 0, 0, 0},
        {2, 3, 21, 0, -16, 768, 0, 0, 0}, {2, 4, 21, 0, 0, 0, 0, 0, 8},
    };
    Enemy& e = *spawn_enemy(85, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    enemy_body::expect_made_parts(e, parts, 5, 0, 5);
}

TEST_F(Area6World, RiserAndBubbleDroneEachMakeOnePartOfTheirOwnKind)
{
    struct Case {
        int id, kind;
    };
    const Case cases[] = {{154, 26}, {91, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const PartSpec parts[] = {{2, 0, c.kind, 0, 0, 0, 0, 0, 0}};
        Enemy& e = *spawn_enemy(c.id, 0, 200, 100, 12, 6, 0, 0, 0, 0, 0);
        enemy_body::expect_made_parts(e, parts, 1, 0, 1);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Both wait below the map: the leaper hidden 32 under it, the riser 192.
TEST_F(Area6World, LeaperAndRiserWaitBelowTheMap)
{
    Enemy& l = *spawn_enemy(89, 100, 200, 100, 12, 6, 0, 0, 0, 0, 0);   // its angle is set back to 0
    l.work_i0 = l.work_i1 = l.work_i2 = 5;   // leftovers the set-up clears
    l.work_d0 = l.work_d1 = l.work_d2 = l.work_d3 = 5;
    update_enemy(l, 0);
    ASSERT_EQ(l.state, enemy_live);
    EXPECT_EQ(l.score_value, 3440);   // 1720 x (difficulty 1 + 1)
    EXPECT_EQ(l.collision_class, 0);
    EXPECT_EQ(l.work_i0, 0);
    EXPECT_EQ(l.work_i1, 0);
    EXPECT_EQ(l.work_i2, 0);
    EXPECT_EQ(l.angle, 0);
    EXPECT_EQ(l.frame, 0);
    EXPECT_EQ(l.phase, -2);
    EXPECT_EQ(l.spawn_value, 1);
    EXPECT_DOUBLE_EQ(l.work_d0, 0);
    EXPECT_DOUBLE_EQ(l.work_d1, 0);
    EXPECT_DOUBLE_EQ(l.work_d2, 0);
    EXPECT_DOUBLE_EQ(l.work_d3, 0);
    EXPECT_DOUBLE_EQ(l.y, map_height * 16 + 32);

    Enemy& r = *spawn_enemy(154, 0, 300, 100, 18, 6, 0, 0, 0, 0, 0);
    r.work_d1 = 5;
    update_enemy(r, 0);
    ASSERT_EQ(r.state, enemy_live);
    EXPECT_EQ(r.score_value, 2480);   // 1240 x 2
    EXPECT_DOUBLE_EQ(r.work_d2, 100);
    EXPECT_DOUBLE_EQ(r.vy, -1.6);
    EXPECT_EQ(r.phase, -2);
    EXPECT_DOUBLE_EQ(r.work_d1, 0);
    EXPECT_DOUBLE_EQ(r.y, map_height * 16 + 192);
    EXPECT_DOUBLE_EQ(r.work_d0, map_height * 16 + 192);
}

}  // namespace

namespace {

// Slowed after a bounce (phase above 0) the spinner wants a quarter of its
// speed cap; while its first launcher fires it wants 0. Its speed moves by
// a 32nd of the cap a frame.
TEST_F(Area6World, SpinnerStopsWhileItsFirstLauncherFires)
{
    struct Case {
        short launcher_phase;
        double quarters_off;   // the speed after the frame, in cap / 32 steps below cap / 4
    };
    const Case cases[] = {{0, 0}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launcher_phase);
        Enemy& e = *spawn_enemy(85, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EnemyPart& launcher = enemy_part_table[e.part_list_2[0]];
        launcher.countdown = -100000;
        launcher.phase = c.launcher_phase;
        e.phase = 10;
        double cap = e.work_d2;
        e.work_d4 = cap * 0.25;
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, 9);
        EXPECT_DOUBLE_EQ(e.work_d4, cap * 0.25 - c.quarters_off * cap / 32);
        remove_enemy(e);
    }
}

}  // namespace
