// Robot 7's search shots (kinds 8 and 9) and the beads of the beams (kinds
// 32 and 33).
#include <gtest/gtest.h>

#include "support/shot_fixture.h"

namespace {

constexpr short slot = 40;
// The beam the beads below run along: a live kind-30 laser in slot 20 at
// (224, 112), within the band's walk.
constexpr short beam = 20;

void place_live_beam()
{
    PlayerShotTable& s = player_shots;
    clear_player_shot(beam);
    s.state[beam] = 2;
    s.kind[beam] = 30;
    s.x[beam] = 224;
    s.y[beam] = 112;
    if (player_shot_high_water[0] < beam + 1)
        player_shot_high_water[0] = beam + 1;
}

// Kind 8 looks up when spawned at angle 0 and down otherwise; kind 9 the
// other way round.
TEST_F(ShotTest, ASearchShotLooksUpOrDownByItsKindAndAngle)
{
    const int cases[][3] = {{8, 0, 768}, {8, 512, 256}, {8, 5, 256}, {9, 0, 256}, {9, 512, 768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " at " << c[1]);
        put_robot_in_play(7);
        spawn_player_shot(slot, static_cast<short>(c[0]), static_cast<short>(c[1]), 0, 0, 200, 100);
        PlayerShotTable& s = player_shots;
        s.kill_through[slot] = 7;
        s.param_a[slot] = 7;
        s.param_b[slot] = 7;
        run_shot_frames(1);
        EXPECT_EQ(s.param_c[slot], c[2]);
        EXPECT_EQ(s.seek_mode[slot], c[2]);
        EXPECT_EQ(s.kill_through[slot], 1);
        EXPECT_EQ(s.frame[slot], 4);
        EXPECT_EQ(s.param_a[slot], 0);
        EXPECT_EQ(s.param_b[slot], 0);
        clear_player_shot(slot);
    }
}

// Flying, it counts its distance; once an enemy straight across its path
// changed its seek mode it stops over the enemy's x, winds up a picture on
// every even count (4, 5, 6, 7) and then shoots along its search direction.
TEST_F(ShotTest, ASearchShotStopsOverItsEnemyWindsUpAndStrikes)
{
    put_robot_in_play(7);
    spawn_player_shot(slot, 8, 0, 0, 0, 200, 100);
    PlayerShotTable& s = player_shots;
    run_shot_frames(3);
    EXPECT_NEAR(s.param_b[slot], 12.8, 1e-9);
    EXPECT_NEAR(s.x[slot], 212.8, 1e-9);
    // an enemy was found straight above at x 230
    s.seek_mode[slot] = 2;
    s.seek_x[slot] = 230;
    run_shot_frames(1);
    EXPECT_EQ(s.param_a[slot], 1);
    EXPECT_EQ(s.x[slot], 230);
    EXPECT_EQ(s.vx[slot], 0);
    EXPECT_EQ(s.vy[slot], 0);
    EXPECT_EQ(s.counter[slot], 1);
    EXPECT_NEAR(s.param_b[slot], 19.2, 1e-9);
    run_shot_frames(1);   // count 1
    EXPECT_EQ(s.frame[slot], 4);
    run_shot_frames(1);   // count 2
    EXPECT_EQ(s.frame[slot], 5);
    run_shot_frames(2);   // count 4
    EXPECT_EQ(s.frame[slot], 6);
    EXPECT_EQ(s.param_a[slot], 1);
    EXPECT_EQ(s.x[slot], 230);
    run_shot_frames(1);   // count 5
    EXPECT_EQ(s.param_a[slot], 1);
    run_shot_frames(1);   // count 6: picture 7, it strikes
    EXPECT_EQ(s.param_a[slot], 2);
    EXPECT_EQ(s.heading[slot], 768);
    EXPECT_EQ(s.angle[slot], 768);
    EXPECT_EQ(s.frame[slot], 4);
    EXPECT_NEAR(s.vy[slot], -6.4, 1e-3);
    double y = s.y[slot];
    run_shot_frames(1);
    EXPECT_NEAR(s.y[slot], y - 6.4, 1e-3);
    EXPECT_EQ(s.param_a[slot], 2);
}

// The beads take their values from their beam (a stand-in record in slot
// 20 here, of a kind that runs nothing).
struct BeadCase {
    const char* name;
    int kind;
    double rough_radius;
    double scale;
    double distance;
};

const BeadCase bead_cases[] = {
    {"laser bead", 32, 32, 100, 0},
    {"wide-beam bead", 33, 128, 0, -224},
};

class BeadTest : public ShotTest, public ::testing::WithParamInterface<BeadCase> {};

TEST_P(BeadTest, StartsFromItsBeam)
{
    const BeadCase& c = GetParam();
    PlayerShotTable& s = player_shots;
    place_live_beam();
    s.beam_length[beam][0] = 300;
    s.blend_value[beam] = 123;
    s.param_a[beam] = 0;
    s.ends_on_hit[beam] = 0;
    spawn_player_shot(slot, static_cast<short>(c.kind), 0, beam, 0, 256, 112);
    s.circle_radius[slot][0] = 7;
    s.view_margin[slot] = 7;
    s.rough_radius[slot] = 7;
    s.ends_on_hit[slot] = 7;
    s.can_hit[slot] = 7;
    s.blend_mode[slot] = 7;
    s.beam_length[slot][0] = 7;
    s.param_b[slot] = 7;
    s.scale[slot] = s.muzzle_scale[slot] = 7;
    // seed 12345 draws 7584 first: picture 7584 % 4 = 0
    sys_srand(12345);
    update_player_shots(0);
    ASSERT_EQ(s.state[slot], 2);
    EXPECT_EQ(s.circle_radius[slot][0], 0);
    EXPECT_EQ(s.view_margin[slot], -1);
    EXPECT_EQ(s.rough_radius[slot], c.rough_radius);
    EXPECT_EQ(s.ends_on_hit[slot], 0);
    EXPECT_EQ(s.can_hit[slot], 0);
    EXPECT_EQ(s.blend_mode[slot], 1);
    EXPECT_EQ(s.blend_value[slot], 123);
    EXPECT_EQ(s.age[slot], 100);
    EXPECT_EQ(s.frame[slot], 0);
    EXPECT_EQ(sys_rand(), 19164);   // one draw taken, the second comes next
    EXPECT_EQ(s.beam_length[slot][0], c.distance);
    EXPECT_EQ(s.scale[slot], c.scale);
    if (c.kind == 33) {
        EXPECT_EQ(s.param_b[slot], 12);
    }
    clear_player_shot(beam);
    clear_player_shot(slot);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BeadTest, ::testing::ValuesIn(bead_cases));

// A laser bead whose laser is 16 or less long is freed at once.
TEST_F(ShotTest, ALaserBeadOnAShortLaserIsFreedAtOnce)
{
    const int cases[][2] = {{16, 0}, {10, 0}, {17, 2}, {300, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        PlayerShotTable& s = player_shots;
        place_live_beam();
        s.beam_length[beam][0] = c[0];
        spawn_player_shot(slot, 32, 0, beam, 0, 256, 112);
        update_player_shots(0);
        EXPECT_EQ(s.state[slot], c[1]);
        clear_player_shot(beam);
        clear_player_shot(slot);
    }
}

// A wide-beam bead runs 16 a frame from 224 behind its beam; it grows by
// its growth (12, then 1.2 less each frame), full bright while the beam
// opens or swings; once the beam closes it takes the beam's strength as
// its blend and is held to strength x 100 / 255.
TEST_F(ShotTest, AWideBeamBeadRunsGrowsAndFadesWithItsBeam)
{
    PlayerShotTable& s = player_shots;
    place_live_beam();
    s.angle[beam] = 0;
    s.blend_value[beam] = 192;
    s.param_a[beam] = 0;
    s.ends_on_hit[beam] = 0;
    spawn_player_shot(slot, 33, 0, beam, 0, 256, 112);
    update_player_shots(0);
    ASSERT_EQ(s.state[slot], 2);
    EXPECT_EQ(s.beam_length[slot][0], -224);
    update_player_shots(0);
    EXPECT_EQ(s.beam_length[slot][0], -208);
    EXPECT_EQ(s.blend_value[slot], 255);
    EXPECT_NEAR(s.scale[slot], 12, 1e-9);
    EXPECT_NEAR(s.muzzle_scale[slot], 12, 1e-9);
    EXPECT_NEAR(s.param_b[slot], 10.8, 1e-9);
    EXPECT_NEAR(s.x[slot], 224 - 208, 1e-9);
    EXPECT_EQ(s.y[slot], 112);
    update_player_shots(0);
    EXPECT_NEAR(s.scale[slot], 22.8, 1e-9);
    EXPECT_NEAR(s.param_b[slot], 9.6, 1e-9);
    // the beam closes with strength 100: blend 100, scale held at 39
    s.param_a[beam] = 2;
    s.param_c[beam] = 100;
    update_player_shots(0);
    EXPECT_EQ(s.blend_value[slot], 100);
    EXPECT_NEAR(s.scale[slot], 22.8 + 9.6, 1e-9);
    update_player_shots(0);
    EXPECT_EQ(s.scale[slot], 39);
    // at strength 0 it is gone
    s.param_c[beam] = 0;
    update_player_shots(0);
    EXPECT_EQ(s.state[slot], 0);
    clear_player_shot(beam);
}

// A wide-beam bead's pictures loop 0-3, a step when its count is a
// multiple of 4.
TEST_F(ShotTest, AWideBeamBeadsPicturesLoop0To3)
{
    PlayerShotTable& s = player_shots;
    place_live_beam();
    s.param_a[beam] = 1;
    s.ends_on_hit[beam] = 0;
    spawn_player_shot(slot, 33, 0, beam, 0, 256, 112);
    update_player_shots(0);
    s.frame[slot] = 2;
    // counts 1, 2, 3 hold; at 4 it steps to 3, at 8 it wraps to 0
    for (int count = 1; count <= 8; ++count) {
        update_player_shots(0);
        int expected = count < 4 ? 2 : count < 8 ? 3 : 0;
        EXPECT_EQ(s.frame[slot], expected) << count;
    }
    clear_player_shot(beam);
    clear_player_shot(slot);
}

}  // namespace

namespace {

// Both kinds of bead step their picture on counts divisible by 4 and wrap
// after 3: from 2 it holds to count 3, shows 3 at count 4 and 0 at count 8.
TEST_F(ShotTest, EveryBeadsPicturesLoop0To3)
{
    for (int kind : {32, 33}) {
        SCOPED_TRACE(kind);
        SetUp();
        PlayerShotTable& s = player_shots;
        place_live_beam();
        s.beam_length[beam][0] = 600;
        s.blend_value[beam] = 200;
        s.param_a[beam] = 1;
        s.ends_on_hit[beam] = 0;
        spawn_player_shot(slot, static_cast<short>(kind), 0, beam, 0, 256, 112);
        update_player_shots(0);
        ASSERT_EQ(s.state[slot], 2);
        s.frame[slot] = 2;
        for (int count = 1; count <= 8; ++count) {
            update_player_shots(0);
            ASSERT_EQ(s.state[slot], 2) << count;
            int expected = count < 4 ? 2 : count < 8 ? 3 : 0;
            EXPECT_EQ(s.frame[slot], expected) << count;
        }
        clear_player_shot(beam);
        clear_player_shot(slot);
        TearDown();
    }
}

// A closing wide beam of full strength (255) holds its beads' scale to
// 255 x 100 / 255 = 100.
TEST_F(ShotTest, AFullStrengthClosingBeamHoldsItsBeadsAt100)
{
    PlayerShotTable& s = player_shots;
    place_live_beam();
    s.param_a[beam] = 2;
    s.param_c[beam] = 255;
    s.ends_on_hit[beam] = 0;
    spawn_player_shot(slot, 33, 0, beam, 0, 256, 112);
    update_player_shots(0);
    ASSERT_EQ(s.state[slot], 2);
    s.scale[slot] = 95;   // + 12 would be 107
    update_player_shots(0);
    EXPECT_EQ(s.scale[slot], 100);
    EXPECT_EQ(s.blend_value[slot], 255);
    clear_player_shot(beam);
    clear_player_shot(slot);
}

// The shining laser, held at full level (timer -32 taken as 32): its muzzle
// pictures (age) step on even counts, 0 to 3 and round; it sends a bead on
// even counts (the first in its third update) from 32 ahead of itself along
// its angle; the shown end is last frame's working end.
TEST_F(ShotTest, TheShiningLaserCyclesItsMuzzleAndSendsBeadsFromAhead)
{
    const short angle = 128;
    put_robot_in_play(5);
    player.facing_angle = angle;
    player.laser_angle = angle;
    player.laser_timer = -32;
    const short laser = 40;
    spawn_player_shot(laser, 5, angle, 0, 0, 300, 60);
    PlayerShotTable& s = player_shots;
    run_shot_frames(1);
    ASSERT_EQ(s.state[laser], 2);
    EXPECT_EQ(s.age[laser], 0);
    // updates 2-11: counts 1-10 at the laser's call
    const short ages[] = {0, 1, 1, 2, 2, 3, 3, 0, 0, 1};
    for (int i = 0; i < 10; ++i) {
        const int update = i + 2;
        run_shot_frames(1);
        ASSERT_EQ(s.state[laser], 2) << update;
        EXPECT_EQ(s.age[laser], ages[i]) << update;
        if (update == 2) {
            EXPECT_EQ(s.state[0], 0);
        }
        if (update == 3) {
            ASSERT_EQ(s.kind[0], 32);
            EXPECT_EQ(s.param_a[0], laser);
            EXPECT_EQ(s.angle[0], angle);
            EXPECT_NEAR(s.x[0], s.x[laser] + 32 * cos_table[angle], 1e-9);
            EXPECT_NEAR(s.y[0], s.y[laser] + 32 * sin_table[angle], 1e-9);
            EXPECT_EQ(s.end_x[laser][0], s.end_x[laser][1]);
            EXPECT_EQ(s.end_y[laser][0], s.end_y[laser][1]);
            EXPECT_GT(s.end_y[laser][0], s.y[laser] + 16);
        }
    }
    clear_player_shot(laser);
    player.laser_timer = 0;
}

}  // namespace
