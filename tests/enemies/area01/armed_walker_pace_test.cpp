// The area-1 armed walker's pace on the ground: it gains 0.3 a frame up to
// 2.6 toward its target while its guns rest and slows by 0.3 toward 0 while
// one fires; a rise of up to 64 px ahead it jumps at 4.4, a higher one stops
// it at the column edge.
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_members.h"
#include "support/area_world.h"

namespace {

constexpr int walker_id = 87;   // kind 23 in the band from slot 160

class ArmedWalkerPace : public AreaWorld {
protected:
    ArmedWalkerPace() : AreaWorld(1) {}
    // On the floor at x 320: the robot at 224 puts its target at 416, right of it.
    static Enemy& walker_on_the_floor()
    {
        Enemy& e = *spawn_enemy(walker_id, 0, 320, 9 * 16 + 8, -1, -1, 0, 0, 0, 0, 0);
        update_enemy_k23_area1(e);
        return e;
    }
    static void quiet_guns(const Enemy& e, short main_phase)
    {
        for (int position : {3, 4}) {
            EnemyPart& gun = enemy_part_table[e.part_list_2[static_cast<size_t>(position)]];
            gun.phase = 0;
            gun.countdown = -1000;
        }
        enemy_part_table[e.part_list_2[4]].phase = main_phase;
    }
};

TEST_F(ArmedWalkerPace, GainsPointThreeAFrameUpTo2Point6AndSlowsWhileAGunFires)
{
    struct Row {
        double vx;
        short main_gun_phase;
        double vx_then;
    } const rows[] = {{0, 0, 0.3}, {2.4, 0, 2.6}, {2.6, 0, 2.6}, {1.0, 5, 0.7}, {0.2, 5, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.vx << " gun " << r.main_gun_phase);
        Enemy& e = walker_on_the_floor();
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.airborne, 0);
        quiet_guns(e, r.main_gun_phase);
        e.vx = r.vx;
        const double x = e.x;
        update_enemy_k23_area1(e);
        EXPECT_EQ(e.direction, 1);
        EXPECT_NEAR(e.vx, r.vx_then, 1e-12);
        EXPECT_NEAR(e.x, x + r.vx_then, 1e-9);
        remove_enemy(e);
    }
}

struct RiseRow {
    const char* name;
    int block_rows;   // the rise in tiles of 16 px
    bool jumps;
};

const RiseRow rise_rows[] = {{"Rise64", 4, true}, {"Rise80", 5, false}};

class ArmedWalkerRises : public ArmedWalkerPace, public ::testing::WithParamInterface<RiseRow> {};

TEST_P(ArmedWalkerRises, JumpsARiseUpTo64PxAt4Point4)
{
    const RiseRow& c = GetParam();
    constexpr int block_column = 23;   // ahead of it, short of its target
    for (int r = floor_row - c.block_rows; r < floor_row; ++r) tile_collision[r][block_column] = 1;
    Enemy& e = walker_on_the_floor();
    ASSERT_EQ(e.state, enemy_live);
    bool jumped = false, blocked = false;
    for (int f = 0; f < 60 && !jumped && !blocked; ++f) {
        quiet_guns(e, 0);
        update_enemy_k23_area1(e);
        jumped = e.airborne != 0;
        blocked = e.walker_count == 1;
    }
    EXPECT_EQ(jumped, c.jumps);
    EXPECT_EQ(blocked, !c.jumps);
    if (c.jumps) {
        EXPECT_DOUBLE_EQ(e.vy, -4.4);
    }
}

INSTANTIATE_TEST_SUITE_P(Kind23, ArmedWalkerRises, ::testing::ValuesIn(rise_rows),
                         [](const ::testing::TestParamInfo<RiseRow>& i) { return std::string(i.param.name); });

}  // namespace
