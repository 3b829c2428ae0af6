// Two details of the enemy's shot tests: the hit flash a shot leaves where
// it hit (effect kind 14 in layer 2 at the shot, not turned, not moving, at
// full size), and the seek points a missing seeking shot is offered, which
// run over every circle up to the first with a negative radius (one of
// radius 0 among them).
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_shot_tests.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

class HitFlashAndSeek : public OppositionTest {};

TEST_F(HitFlashAndSeek, AHitLeavesAStillFlashWhereTheShotWas)
{
    Enemy& e = live_enemy(200, 100, 100);
    flying_shot(0, 203, 98, 10);
    test_enemy_against_shots(e);
    ASSERT_EQ(e.hp, 90);
    int flashes = 0;
    for (int i = effect_layer_start[2]; i < effect_layer_end[2]; ++i) {
        const Effect& f = effect_table[i];
        if (f.state == 0 || f.kind != 14) continue;
        ++flashes;
        EXPECT_DOUBLE_EQ(f.x, 203);
        EXPECT_DOUBLE_EQ(f.y, 98);
        EXPECT_EQ(f.picture_angle, 0);
        EXPECT_EQ(f.direction, 0);
        EXPECT_DOUBLE_EQ(f.speed, 0);
        EXPECT_DOUBLE_EQ(f.scale, 1.0);
        EXPECT_EQ(f.frame, 6);   // a damageable enemy's flash starts late
    }
    EXPECT_EQ(flashes, 1);
    clear_player_shot(0);
}

// Circle 1 has radius 0 and lies nearest the shot: it is offered, and kept.
TEST_F(HitFlashAndSeek, ACircleOfRadiusZeroIsStillOfferedAsASeekPoint)
{
    Enemy& e = live_enemy(300, 100, 10);
    e.facing = 0;
    e.hit_x[0] = 5;
    e.hit_y[0] = 3;
    e.hit_radius[1] = 0;
    e.hit_x[1] = -150;
    e.hit_y[1] = 0;
    e.hit_radius[2] = -1;
    e.hit_y_offset = 2;
    e.homing_circle = -1;
    flying_shot(0, 100, 100, 10);
    player_shots.seek_mode[0] = 1;
    player_shots.counter[0] = 1;
    player_shots.seek_x[0] = 0;
    player_shots.seek_y[0] = 0;
    test_enemy_against_shots(e);
    EXPECT_EQ(player_shots.seek_mode[0], 2);
    EXPECT_DOUBLE_EQ(player_shots.seek_x[0], 150);
    EXPECT_DOUBLE_EQ(player_shots.seek_y[0], 102);
    clear_player_shot(0);
}

}  // namespace

namespace {

// An enemy whose parts take hits for it far from it (far parts; a part of
// damage mode 0 counts its hits on its owner) tries every shot that could
// reach its body or one of its listed parts: a shot right on such a part
// 100 px off the body, on either axis and either side, hurts the owner;
// so does one on a part 40 px above a body near the map's top, the part
// above the view, for a shot that may hit 64 px outside it.
TEST_F(HitFlashAndSeek, AShotOnAFarPartIsStillTried)
{
    struct Row {
        double dx, dy;
        double y;
    } const rows[] = {{0, 100, 112}, {0, -100, 112}, {100, 0, 112}, {-100, 0, 112}, {0, -40, 20}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dx << "," << r.dy << " from y " << r.y);
        Enemy& e = live_enemy(300, r.y, 100);
        e.rough_radius = 20;
        e.hit_radius[0] = 5;
        e.far_parts = 1;
        EnemyPart& p = own_part(e, 0, 10);
        p.damage_mode = 0;
        p.x = 300 + r.dx;
        p.y = r.y + r.dy;
        flying_shot(0, p.x, p.y, 5);
        player_shots.view_margin[0] = -1;   // hits up to 64 px outside the view
        test_enemy_against_shots(e);
        EXPECT_EQ(e.hp, 95);
        clear_player_shot(0);
        remove_enemy(e);
    }
}

}  // namespace
