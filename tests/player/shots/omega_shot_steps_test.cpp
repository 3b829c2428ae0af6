// Steps of the omega shots worked out frame by frame from their rules: the
// wide beam's three phases, the drill bomb's mark for the enemy bullets, the
// cluster blast's start and the rolling bomb's ring.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometry/angles.h"
#include "core/world/blend_codes.h"
#include "support/shot_fixture.h"

namespace {

struct BeamLook {
    int update;       // the beam's update, 0 being its start; the member sees counter = update
    int frame;
    int phase;        // param_a
    int swing;        // param_c
};

// Pictures step on updates whose counter is a multiple of 3: opening 1..6
// by update 18 (phase 1 at once); the swing adds param_c: 7 (21), 8 (24),
// 9 (27: from 9 on param_c -1), 8, 7, 6 (36: below 7, +1 again), 7, 8,
// 9 (45: -1), 8 (48), and on update 48 the counter exceeds 47: phase 2,
// param_c 255. Then param_c falls by 12 every update (243 on 49, 3 on 69,
// 0 on 70) and the picture by one every third update: 7 (51) ... 0 (72),
// below 0 on 75, which frees the beam.
const BeamLook beam_looks[] = {
    {1, 0, 0, 1},    {3, 1, 0, 1},    {17, 5, 0, 1},   {18, 6, 1, 1},   {20, 6, 1, 1},
    {21, 7, 1, 1},   {26, 8, 1, 1},   {27, 9, 1, -1},  {30, 8, 1, -1},  {33, 7, 1, -1},
    {35, 7, 1, -1},  {36, 6, 1, 1},   {39, 7, 1, 1},   {42, 8, 1, 1},   {45, 9, 1, -1},
    {47, 9, 1, -1},  {48, 8, 2, 255}, {49, 8, 2, 243}, {50, 8, 2, 231}, {51, 7, 2, 219},
    {69, 1, 2, 3},   {70, 1, 2, 0},   {72, 0, 2, 0},   {74, 0, 2, 0},
};

}  // namespace

TEST_F(ShotTest, TheWideBeamOpensSwingsBetweenSixAndNineAndClosesAfterItsCounterPassesFortySeven)
{
    put_robot_in_play(5);
    player.omega_active = 5;
    player.live_omega_count = 1;
    spawn_player_shot(100, shot_wide_beam, 0, 0, 0, pivot_x + 235, pivot_y);
    update_player_shots(1);   // update 0: its start
    ASSERT_EQ(player_shots.state[100], 2);
    size_t next = 0;
    int freed_on = -1;
    for (int update = 1; update <= 80 && freed_on < 0; ++update) {
        ASSERT_EQ(player_shots.counter[100], update);
        update_player_shots(1);
        if (player_shots.state[100] == 0) {
            freed_on = update;
            break;
        }
        if (next < std::size(beam_looks) && beam_looks[next].update == update) {
            const BeamLook& want = beam_looks[next++];
            EXPECT_EQ(player_shots.frame[100], want.frame) << "update " << update;
            EXPECT_EQ(player_shots.param_a[100], want.phase) << "update " << update;
            EXPECT_EQ(player_shots.param_c[100], want.swing) << "update " << update;
        }
    }
    EXPECT_EQ(next, std::size(beam_looks));
    EXPECT_EQ(freed_on, 75);
    EXPECT_EQ(player.omega_active, 0);
    EXPECT_EQ(player.live_omega_count, 0);
}

TEST_F(ShotTest, TheDrillBombMarksEveryFrameItLivesForTheEnemyBullets)
{
    put_robot_in_play(9);
    spawn_player_shot(100, shot_drill_bomb, 0, 0, 0, 400, 100);
    update_player_shots(1);   // its start
    ASSERT_EQ(player_shots.state[100], 2);
    for (int frame = 1; frame <= 6; ++frame) {
        player.drill_active = 0;   // the world step clears it after each frame
        update_player_shots(1);
        ASSERT_EQ(player_shots.state[100], 2) << frame;
        EXPECT_EQ(player.drill_active, 1) << frame;
    }
}

TEST_F(ShotTest, AClusterFragmentThatEndsStartsItsBlastWithTheBlastsValues)
{
    spawn_player_shot(120, shot_cluster_blast, 0, 3, 0, 300, 100);
    update_player_shots(1);   // a fragment now
    ASSERT_EQ(player_shots.state[120], 2);
    player_shots.pending_state[120] = 3;
    // the ending turns it into a blast in place, which starts on its next update
    for (int i = 0; i < 2 && player_shots.param_a[120] < 100; ++i) update_player_shots(1);
    ASSERT_EQ(player_shots.param_a[120], 100);
    if (player_shots.state[120] == 1) update_player_shots(1);
    const PlayerShotTable& s = player_shots;
    ASSERT_EQ(s.state[120], 2);
    EXPECT_EQ(s.view_margin[120], -1);
    EXPECT_EQ(s.ends_on_hit[120], 0);
    EXPECT_EQ(s.can_hit[120], 1);
    EXPECT_EQ(s.blend_mode[120], blend_additive);
    EXPECT_EQ(s.blend_value[120], 255);
    EXPECT_EQ(s.circle_radius[120][0], 32);
    EXPECT_EQ(s.rough_radius[120], 96);
    EXPECT_EQ(s.work_a[120], 10);
    EXPECT_EQ(s.work_b[120], 100);
    EXPECT_EQ(s.age[120], 101);      // 100 at the start, then the dispatcher ages it
    EXPECT_EQ(s.angle[120], 0);
    EXPECT_EQ(s.frame[120], 1);
    EXPECT_EQ(s.param_c[120], 0);
    EXPECT_EQ(s.damage[120], 75);
    EXPECT_EQ(s.scale[120], 50);
    EXPECT_EQ(s.counter[120], 1);   // 0 at the start, then the dispatcher's step
}

TEST_F(ShotTest, TheRollingBombCirclesTheRobotOnARingGrowingByThreePointTwo)
{
    // facing right: turning sense +1; spawned at angle 64. Update k (k >= 1)
    // of state 2: radius min(128, 3.2 k), orbit angle 64 + 20 k, centre the
    // robot (200, 100).
    spawn_player_shot(150, shot_rolling_bomb, 64, 0, 0, robot_x, robot_y);
    update_player_shots(1);   // its start
    ASSERT_EQ(player_shots.state[150], 2);
    EXPECT_EQ(player_shots.param_a[150], 1);
    EXPECT_EQ(player_shots.frame[150], 4);
    for (int k = 1; k <= 12; ++k) {
        update_player_shots(1);
        double radius = std::min(128.0, 3.2 * k);
        int orbit = 64 + 20 * k;
        EXPECT_NEAR(player_shots.x[150], robot_x + radius * cos_table[orbit], 1e-9) << k;
        EXPECT_NEAR(player_shots.y[150], robot_y + radius * sin_table[orbit], 1e-9) << k;
        EXPECT_EQ(player_shots.angle[150], 40 * k) << k;
    }
}

// A flame that ends (state 3) counts its vanish from 1 whatever its counter
// was: a picture on each even count, freed at picture 12. From picture 9 the
// pictures 10 and 11 come on its 2nd and 4th updates and it is freed on its
// 6th, from an even counter as from an odd one.
TEST_F(ShotTest, AnEndingFlameCountsItsVanishFromOne)
{
    for (int counter_before : {40, 41}) {
        spawn_player_shot(40, shot_flame, 0, 0, 0, 300, 100);
        update_player_shots(0);   // its start
        ASSERT_EQ(player_shots.state[40], 2);
        player_shots.state[40] = 3;
        player_shots.frame[40] = 9;
        player_shots.counter[40] = counter_before;
        const int frames_after[6] = {9, 10, 10, 11, 11, -1};
        for (int u = 0; u < 6; ++u) {
            update_player_shots(0);
            if (frames_after[u] < 0) {
                EXPECT_EQ(player_shots.state[40], 0) << counter_before;
                break;
            }
            ASSERT_EQ(player_shots.state[40], 3) << counter_before << " update " << u + 1;
            EXPECT_EQ(player_shots.frame[40], frames_after[u]) << counter_before << " update " << u + 1;
        }
        clear_player_shot(40);
    }
}
