// The laser's and the wide beam's first values, the drill's glow from a
// bullet striking its block and the homing missile's smoke trail, worked out
// from the shots' rules.
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "core/world/blend_codes.h"
#include "support/shot_fixture.h"

TEST_F(ShotTest, TheLaserAndTheWideBeamStartWithTheirTablesValues)
{
    // the laser: one circle of 16 at the centre, view margin -1, rough
    // radius 64, can hit, additive at 255, a beam 24 wide, age 0 (a beam is
    // not aged), picture 4, muzzle scale 100
    put_robot_in_play(5);
    spawn_player_shot(10, shot_laser, 0, 0, 0, pivot_x + 40, pivot_y);
    update_player_shots(0);
    const PlayerShotTable& s = player_shots;
    ASSERT_EQ(s.state[10], 2);
    EXPECT_EQ(s.circle_radius[10][0], 16);
    EXPECT_EQ(s.circle_offset_x[10][0], 0);
    EXPECT_EQ(s.circle_offset_y[10][0], 0);
    EXPECT_EQ(s.view_margin[10], -1);
    EXPECT_EQ(s.rough_radius[10], 64);
    EXPECT_EQ(s.can_hit[10], 1);
    EXPECT_EQ(s.blend_mode[10], blend_additive);
    EXPECT_EQ(s.blend_value[10], 255);
    EXPECT_EQ(s.beam[10], 1);
    EXPECT_EQ(s.beam_width[10], 24);
    EXPECT_EQ(s.age[10], 0);
    EXPECT_EQ(s.frame[10], 4);
    EXPECT_EQ(s.muzzle_scale[10], 100);

    // the wide beam: seven circles, 180 damage, view margin 256, rough
    // radius 448, neither ending on a hit nor hurting yet, additive at 192,
    // picture 0, phase 0, swing +1; aged once (101) and counted once (1)
    put_robot_in_play(5);
    spawn_player_shot(110, shot_wide_beam, 0, 0, 0, pivot_x + 235, pivot_y);
    update_player_shots(1);
    ASSERT_EQ(s.state[110], 2);
    const short radii[7] = {40, 50, 60, 70, 80, 80, 80}, along[7] = {-176, -144, -64, 0, 64, 128, 192};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(s.circle_radius[110][c], radii[c]) << c;
        EXPECT_EQ(s.circle_offset_x[110][c], along[c]) << c;
        EXPECT_EQ(s.circle_offset_y[110][c], 0) << c;
    }
    EXPECT_EQ(s.damage[110], 180);
    EXPECT_EQ(s.view_margin[110], 256);
    EXPECT_EQ(s.rough_radius[110], 448);
    EXPECT_EQ(s.ends_on_hit[110], 0);
    EXPECT_EQ(s.can_hit[110], 0);
    EXPECT_EQ(s.blend_mode[110], blend_additive);
    EXPECT_EQ(s.blend_value[110], 192);
    EXPECT_EQ(s.frame[110], 0);
    EXPECT_EQ(s.param_a[110], 0);
    EXPECT_EQ(s.param_c[110], 1);
    EXPECT_EQ(s.counter[110], 1);
    EXPECT_EQ(s.age[110], 101);
}

// A struck block's glow rises toward 255 by 64 and the strike mark clears
// once it is there; otherwise it falls toward 0 by 16. The drill bomb's
// glow falls by a further 8 on every frame, after that step.
TEST_F(ShotTest, ADrillsGlowRisesOnAStrikeAndFallsOtherwise)
{
    const struct {
        int kind;
        short struck;   // param_a before the frame
        short glow;
        short glow_after;
        short struck_after;
    } cases[] = {
        {shot_drill, 1, 100, 164, 1},      {shot_drill, 1, 191, 255, 0},      {shot_drill, 1, 200, 255, 0},
        {shot_drill, 0, 100, 84, 0},       {shot_drill, 0, 10, 0, 0},         {shot_drill_bomb, 1, 100, 156, 1},
        {shot_drill_bomb, 1, 200, 247, 0}, {shot_drill_bomb, 0, 100, 76, 0},  {shot_drill_bomb, 0, 20, 0, 0},
    };
    put_robot_in_play(9);
    for (const auto& c : cases) {
        short slot = c.kind == shot_drill ? 20 : 120;
        spawn_player_shot(slot, c.kind, 0, 0, 0, 400, 100);
        update_player_shots(slot < 100 ? 0 : 1);   // its start
        ASSERT_EQ(player_shots.state[slot], 2);
        player_shots.param_a[slot] = c.struck;
        player_shots.glow[slot] = c.glow;
        update_player_shots(slot < 100 ? 0 : 1);
        ASSERT_EQ(player_shots.state[slot], 2);
        EXPECT_EQ(player_shots.glow[slot], c.glow_after) << c.kind << " glow " << c.glow << " struck " << c.struck;
        EXPECT_EQ(player_shots.param_a[slot], c.struck_after) << c.kind << " glow " << c.glow;
        clear_player_shot(slot);
    }
}

// On frames with an even counter the missile leaves a kind-8 particle 8 px
// behind it, standing (direction 0, speed 0) in layer 1 at scale 1.
TEST_F(ShotTest, AHomingMissileLeavesStandingSmokeEightPixelsBehind)
{
    spawn_player_shot(30, shot_homing, 0, 0, 0, 300, 100);
    update_player_shots(0);   // its start: counter 0, then 1
    ASSERT_EQ(player_shots.state[30], 2);
    int trails = 0;
    for (int frame = 1; frame <= 4; ++frame) {
        int before = 0;
        for (int e = effect_layer_start[1]; e < effect_layer_end[1]; ++e) before += effect_table[e].state != 0;
        bool even = player_shots.counter[30] % 2 == 0;
        double x = player_shots.x[30];
        update_player_shots(0);
        int after = 0, found = -1;
        for (int e = effect_layer_start[1]; e < effect_layer_end[1]; ++e)
            if (effect_table[e].state != 0) {
                ++after;
                if (effect_table[e].kind == 8) found = e;
            }
        EXPECT_EQ(after - before, even ? 1 : 0) << frame;
        if (!even || found < 0) continue;
        ++trails;
        const Effect& t = effect_table[found];
        EXPECT_DOUBLE_EQ(t.x, x + player_shots.vx[30] - 8) << frame;   // heading right: 8 px to the left
        EXPECT_DOUBLE_EQ(t.y, 100) << frame;
        EXPECT_EQ(t.direction, 0);
        EXPECT_EQ(t.speed, 0);
        EXPECT_EQ(t.scale, 1.0);
        for (int e = effect_layer_start[1]; e < effect_layer_end[1]; ++e) effect_table[e].state = 0;
    }
    EXPECT_EQ(trails, 2);
}

// Straight down, the smoke stands 8 px above the missile and not beside it.
TEST_F(ShotTest, AHomingMissileHeadingDownLeavesItsSmokeStraightAbove)
{
    spawn_player_shot(30, shot_homing, 256, 0, 0, 300, 100);
    update_player_shots(0);
    ASSERT_EQ(player_shots.state[30], 2);
    int trails = 0;
    for (int frame = 1; frame <= 4; ++frame) {
        for (int e = effect_layer_start[1]; e < effect_layer_end[1]; ++e) effect_table[e].state = 0;
        double x = player_shots.x[30], y = player_shots.y[30];
        update_player_shots(0);
        ASSERT_EQ(player_shots.angle[30], 256);
        for (int e = effect_layer_start[1]; e < effect_layer_end[1]; ++e)
            if (effect_table[e].state != 0 && effect_table[e].kind == 8) {
                ++trails;
                EXPECT_DOUBLE_EQ(effect_table[e].x, x + player_shots.vx[30]) << frame;
                EXPECT_DOUBLE_EQ(effect_table[e].y, y + player_shots.vy[30] - 8 * sin_table[256]) << frame;
            }
    }
    EXPECT_EQ(trails, 2);
}
