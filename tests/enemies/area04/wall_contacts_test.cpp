// Every area-4 member that flies with the shared move against a wall: what
// it takes from a wall contact. The move hands back the wall's angle (768
// for a side wall) and the heading mirrored about it; the gunships and the
// escort take the mirrored heading (never the wall's angle), halve their
// speed and slow for 64 frames; the drone bursts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "area4_world.h"

namespace {

struct WallCase {
    const char* name;
    int id;
    bool bursts;   // the drone: any contact ends it
};

const WallCase wall_cases[] = {
    {"Gunship", 89, false},
    {"HeavyGunship", 90, false},
    {"Escort", 91, false},
    {"Drone", 86, true},
};

class WallContact : public Area4World, public ::testing::WithParamInterface<WallCase> {};

// A wall of column 17 (x 272-287) from the top down to the floor stands
// between the robot (224) and the member, which comes in right of it at
// x 310, facing the robot and so heading left (512) into the wall.
TEST_P(WallContact, TakesTheHeadingMirroredOffTheWall)
{
    const WallCase& c = GetParam();
    for (int r = 0; r < floor_row; ++r) tile_collision[r][17] = 1;
    Enemy& e = *spawn_enemy(c.id, 512, 310, 100, -1, -1, c.id == 86 ? 9 : 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    double before = 0;
    int f = 0;
    for (; f < 40; ++f) {
        before = e.work_d4;
        update_enemy(e, 0);
        if (e.state != enemy_live || e.phase == 64) break;
    }
    if (c.bursts) {
        EXPECT_EQ(e.state, enemy_dying) << "the drone bursts on the wall";
        return;
    }
    ASSERT_EQ(e.phase, 64) << "no wall contact in " << f << " frames";
    int out = static_cast<int>(e.heading);
    // mirrored off a side wall, a heading of about 512 comes out about 0,
    // turned back to the right; the wall's own angle would be 768
    EXPECT_NE(out, 768);
    EXPECT_TRUE(out < 64 || out > 960) << out;
    EXPECT_EQ(static_cast<int>(e.heading_copy), out);
    // halved after the frame's speed step (at most 0.15 of it)
    EXPECT_NEAR(e.work_d4, before * 0.5, 0.08);
}

INSTANTIATE_TEST_SUITE_P(Area4, WallContact, ::testing::ValuesIn(wall_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
