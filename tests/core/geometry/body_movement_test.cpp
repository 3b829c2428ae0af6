#include <gtest/gtest.h>


#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/stage/camera.h"
#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/geometry/terrain.h"
#include "platform/kit_sys.h"
#include "terrain_test_grid.h"
#include "support/game_state.h"

namespace {

constexpr short body_w = 8;
constexpr short body_top = 16;
constexpr short body_bottom = 16;
constexpr double floor_y = 240;   // top of row 15

class BodyMovement : public ::testing::Test {
protected:
    void SetUp() override {
        reset_game_state();
        build_angle_tables();
        make_empty_map(40, 20);
        fill_solid_tiles(0, 15, 39, 15, 0);
        for (Effect& p : effect_table)
            p = Effect{};
        effect_layer_high_water[1] = 256;
        for (Enemy& e : enemy_table) {
            reset_enemy(e, true);
        }
        for (short& entry : solid_enemy_list) {
            entry = -1;
        }
        solid_enemy_count = 0;
        scroll_x = 0;
        scroll_y = 0;
    }

    // A solid block at (x, y) that stood at (previous_x, previous_y) last frame.
    Enemy& add_solid_enemy(short slot, short solid, double x, double y, double previous_x, double previous_y,
                           short half_width, short top, short bottom) {
        Enemy& e = enemy_table[slot];
        e.slot = slot;
        e.solid = solid;
        e.state = enemy_live;
        e.awake = 1;
        e.x = x;
        e.y = y;
        e.target_x = previous_x;
        e.target_y = previous_y;
        e.vx = x - previous_x;
        e.box_half_width = half_width;
        e.box_top = top;
        e.box_bottom = bottom;
        e.rough_radius = 32.0;
        e.hp = -1;
        solid_enemy_list[solid_enemy_count] = slot;
        solid_enemy_count++;
        return e;
    }
};

TEST_F(BodyMovement, FallingBodyLandsWithItsBottomOnTheFloor) {
    double x = 100, y = 200, vx = 0, vy = 3;
    uint8_t airborne = 1;
    short ridden = -1;
    EXPECT_EQ(move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 100, 230), 0);
    EXPECT_EQ(y + body_bottom, floor_y);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(airborne, 0);
}

TEST_F(BodyMovement, BodySlidesAlongTheFloorItLandsOn) {
    double x = 100, y = 224, vx = 4, vy = 2;
    uint8_t airborne = 1;
    short ridden = -1;
    move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 104, 226);
    EXPECT_EQ(x, 104);
    EXPECT_EQ(y, 224);
    EXPECT_EQ(vx, 4);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(airborne, 0);
}

TEST_F(BodyMovement, WallStopsTheBodyAndItsSpeed) {
    fill_solid_tiles(20, 10, 20, 14, 0);
    double x = 300, y = 224, vx = 10, vy = 0;
    uint8_t airborne = 0;
    short ridden = -1;
    move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 310, 224);
    EXPECT_EQ(x, 310);
    EXPECT_EQ(vx, 10);
    move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 320, 224);
    EXPECT_EQ(x, 320 - body_w - 0.01);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(y, 224);
    EXPECT_EQ(airborne, 0);

    // and from the other side, its left edge goes onto the wall's right edge
    x = 350;
    vx = -10;
    move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 340, 224);
    EXPECT_EQ(x, 336 + body_w);
    EXPECT_EQ(vx, 0);
}

TEST_F(BodyMovement, RisingBodyBumpsTheCeiling) {
    fill_solid_tiles(0, 5, 39, 5, 0);   // ceiling bottom at y 96
    double x = 100, y = 120, vx = 0, vy = -6;
    uint8_t airborne = 1;
    short ridden = -1;
    move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 100, 110);
    EXPECT_EQ(y - body_top, 96);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(airborne, 1);
}

TEST_F(BodyMovement, RiderMovesWithItsSolidEnemy) {
    short slot = 10;
    double x = 196, y = 150 - 8 - body_bottom, vx = 0, vy = 0.5;
    uint8_t airborne = 0;
    short ridden = slot;
    for (int frame = 0; frame < 5; frame++) {
        double enemy_x = 200 + 2 * frame;
        SetUp();
        add_solid_enemy(slot, 2, enemy_x, 150, enemy_x - 2, 150, 16, 8, 8);
        double before = x;
        vy = 0.5;
        EXPECT_EQ(move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, x, y + vy), 0);
        EXPECT_EQ(x, before + 2);
        EXPECT_EQ(y, 150 - 8 - body_bottom);
        EXPECT_EQ(ridden, slot);
        EXPECT_EQ(airborne, 0);
        EXPECT_EQ(vy, 0);
    }
}

TEST_F(BodyMovement, BodyBetweenSolidEnemyAndWallIsCrushed) {
    fill_solid_tiles(10, 0, 10, 14, 0);
    add_solid_enemy(10, 2, 200, 224, 210, 224, 16, 16, 16);
    double x = 184, y = 224, vx = 0, vy = 0;
    uint8_t airborne = 0;
    short ridden = -1;
    EXPECT_EQ(move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 184, 224), 1);
}

TEST_F(BodyMovement, CircleResultCodes) {
    struct Case {
        const char* what;
        int wall_durability;   // column 20, every row; -1 no wall
        short mode;
        int damage;
        double x, y, target_x, target_y;
        short heading;
        int result;
        double end_x, end_y;
        short end_heading;
    } cases[] = {
        {"free", -1, 1, 0, 100, 100, 140, 100, 0, -1, 140, 100, 0},
        // 30 px in steps of 4: the eighth step is cut short so the move ends on the point
        {"free, the last step shortened", -1, 1, 0, 100, 100, 130, 100, 0, -1, 130, 100, 0},
        {"wall slides", 0, 1, 0, 300, 100, 330, 100, 0, 768, 316, 100, 512},
        {"floor bounces", -1, 1, 0, 100, 220, 100, 250, 256, 0, 100, 236, 768},
        {"stop mode", 0, 0, 0, 300, 100, 330, 100, 0, 1024, 316, 100, 0},
        {"breaks through", 128, 2, 200, 300, 100, 340, 100, 0, -1, 340, 100, 0},
        {"unbreakable stops breaker", 0, 2, 200, 300, 100, 340, 100, 0, 768, 316, 100, 512},
        {"ignored tile", 100000, 0, 0, 300, 100, 340, 100, 0, -1, 340, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.wall_durability >= 0) {
            fill_solid_tiles(20, 0, 20, 14, c.wall_durability);
        }
        double x = c.x, y = c.y;
        short heading = c.heading;
        EXPECT_EQ(move_circle(&x, &y, 2, 2, 2, &heading, 0, c.mode, c.damage, 0, c.target_x, c.target_y, 4), c.result);
        EXPECT_EQ(x, c.end_x);
        EXPECT_EQ(y, c.end_y);
        EXPECT_EQ(heading, c.end_heading);
    }
}

// A box whose top pokes above the map, moving left into a solid first
// column. A row of y from -15 to -1 truncates toward zero to row 0, so such
// a probe lies in the column's top tile, whose ground is its top edge y 0
// (the climb stops at the map's edge) and whose ceiling is 96 (the bottom of
// the six rows searched). The probe's last position, above y 0, lay above
// that ground: the contact reads as a landing (0), not as the side wall
// (768), and the heading is only mirrored up or down. A probe at y -16 or
// above is in row -1, outside the map, where there is no terrain.
TEST_F(BodyMovement, BoxAboveTheMapMeetsTheFirstColumnAsAFloor) {
    struct Case {
        const char* what;
        double y;
        short heading;
        int result;
        short end_heading;
    } cases[] = {
        // probes at y - 32, y - 16, y, y + 16, y + 32, the top one first
        {"top probe at -12, in row 0", 20, 512, 0, 512},
        {"and a heading a little up is turned a little down", 20, 517, 0, 507},
        {"top probe at -22 outside, the next at -6 in row 0", 10, 512, 0, 512},
        {"top probe on the map's top edge", 32, 512, 768, 0},
        {"top probe at 8, inside row 0", 40, 512, 768, 0},
    };
    fill_solid_tiles(0, 0, 0, 14, durability_hardened);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // the leading probes at x 14.5 (column 0), their last place at 16.5 (column 1)
        double x = 48.5, y = c.y;
        short heading = c.heading;
        EXPECT_EQ(move_circle(&x, &y, 32, 32, 32, &heading, 0, circle_mode_slide, 0, 0, 46.5, c.y, 17), c.result);
        EXPECT_EQ(x, 48.5);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(heading, c.end_heading);
    }
}

TEST_F(BodyMovement, LongStepsAreNotSubdivided) {
    fill_solid_tiles(20, 0, 20, 14, 0);
    double x = 300, y = 100;
    short heading = -1;
    EXPECT_EQ(move_circle(&x, &y, 2, 2, 2, &heading, 0, circle_mode_slide, 0, 0, 340, 100, 40), -1);
    EXPECT_EQ(x, 340);
    EXPECT_EQ(heading, -1);   // a single step neither aims nor reflects

    x = 300;
    EXPECT_EQ(move_circle(&x, &y, 2, 2, 2, &heading, 0, circle_mode_slide, 0, 0, 340, 100, 16), 768);
    EXPECT_EQ(heading, 512);   // aimed along the line (0), then reflected off the wall
}

TEST_F(BodyMovement, StrictCirclesIgnoreGlancingHardTiles) {
    put_solid_tile(20, 6, 0);   // y 96-111, centre 104
    struct Case {
        uint8_t strict;
        double y;
        int result;
    } cases[] = {{0, 120, 768}, {1, 120, -1}, {1, 108, 768}};
    for (const Case& c : cases) {
        double x = 318, y = c.y;
        EXPECT_EQ(move_circle(&x, &y, 2, 12, 12, nullptr, 0, circle_mode_slide, 0, c.strict, 322, c.y, 20), c.result)
            << int(c.strict) << " " << c.y;
    }
}

TEST_F(BodyMovement, BreakerLeavesAHoleInBreakableTerrain) {
    fill_solid_tiles(20, 0, 20, 14, 128);
    double x = 300, y = 100;
    EXPECT_EQ(move_circle(&x, &y, 2, 2, 2, nullptr, 0, circle_mode_break, 200, 0, 340, 100, 4), -1);
    EXPECT_EQ(tile_collision[6][20], 0);
    EXPECT_GT(tile_collision[5][20], 0);
    EXPECT_GT(tile_collision[7][20], 0);
}

// A tall breakable block under a breaker whose lowest probe sinks more than a
// tile into it: that probe is neither near the block's top (80) nor near the
// bottom of the rows searched (192), so its contact is placed on the row of
// the circle's own centre (row 2), where there is no tile. Nothing there to
// hold the breaker: it goes on. Only the probes 6 px into the top row damage
// it (10 from each of the two columns of probes); each contact throws dust.
TEST_F(BodyMovement, BreakerPassesAContactPlacedOnAnEmptyTile) {
    fill_solid_tiles(20, 5, 20, 14, 1000);   // y 80-239
    double x = 322, y = 40;
    // probes at y 38, 54, 70, 86 (row 5, near the top), 100 (row 6, deep)
    EXPECT_EQ(circle_vs_tiles(&x, &y, 2, 2, 60, circle_mode_break, 10, 0, 306, 40), wall_free);
    EXPECT_EQ(x, 322);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(tile_hp[5][20], 980);
    EXPECT_EQ(tile_hp[6][20], 1000);
    for (int slot = 256; slot < 260; ++slot) {
        EXPECT_EQ(effect_table[slot].kind, 13) << slot;
    }
    EXPECT_EQ(effect_table[260].state, 0);
}

TEST_F(BodyMovement, DamagingCircleThrowsItsDustWithTheParityDrawFirst) {
    // rand from seed 1 gives 41, 18467, 6334; from seed 3: 48, 7196, 9294. An
    // odd first value throws the dust anywhere upward (512 + r % 512), an even
    // one up and to the left (640 + r % 256); the speed comes between the two.
    struct Case {
        unsigned seed;
        int speed_draw;
        int direction;
    } cases[] = {{1, 8467, 512 + 190}, {3, 7196, 640 + 78}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        SetUp();
        put_solid_tile(20, 6, 128);   // x 320-335
        sys_srand(c.seed);
        double x = 319, y = 100;
        EXPECT_EQ(circle_vs_tiles(&x, &y, 2, 2, 2, circle_mode_slide, 10, 0, 300, 100), 768);
        EXPECT_EQ(x, 300);   // back to where it came from
        const Effect& dust = effect_table[256];
        EXPECT_EQ(dust.kind, 13);
        EXPECT_EQ(dust.x, 300);
        EXPECT_EQ(dust.y, 100);
        EXPECT_EQ(dust.picture_angle, 0);
        EXPECT_EQ(dust.speed, c.speed_draw * 4.0 / 10000 - 2.0 + 2.4);
        EXPECT_EQ(dust.direction, c.direction);
        EXPECT_EQ(effect_table[257].state, 0);
        EXPECT_EQ(tile_hp[6][20], 118);   // damaged after the dust, not broken: no more draws
        EXPECT_EQ(sys_get_rand_state(), rand_state_after(c.seed, 3));
    }
}

TEST_F(BodyMovement, CircleAgainstSolidEnemy) {
    Enemy& e = add_solid_enemy(20, 1, 200, 100, 200, 100, 16, 16, 16);
    e.hp = 50;
    double x = 170, y = 100;
    short heading = 0;
    EXPECT_EQ(move_circle(&x, &y, 2, 2, 2, &heading, 0, circle_mode_slide, 0, 0, 180, 100, 20), -1);
    EXPECT_EQ(move_circle(&x, &y, 2, 2, 2, &heading, 0, circle_mode_slide, 0, 0, 185, 100, 20), 768);
    EXPECT_EQ(x, 200 - 16 - 2);
    EXPECT_EQ(heading, 512);

    x = 200;
    y = 70;
    uint8_t touched = 0;
    EXPECT_EQ(move_circle_flagged(&x, &y, 2, 2, 2, nullptr, 200, 86, 20, &touched), 0);
    EXPECT_EQ(y, 100 - 16 - 2);
    EXPECT_EQ(touched, 1);

    x = 170;
    y = 100;
    EXPECT_EQ(move_circle(&x, &y, 2, 2, 2, nullptr, 0, circle_mode_stop, 10, 0, 185, 100, 20), 1024);
    EXPECT_EQ(x, 170);
    EXPECT_EQ(e.hp, 40);

    // shots that skip hittable blocks pass a block the shots can hit
    e.collision_class = 2;
    EXPECT_EQ(move_circle(&x, &y, 2, 2, 2, nullptr, 1, circle_mode_stop, 10, 0, 185, 100, 20), -1);
}

TEST_F(BodyMovement, RayDistances) {
    fill_solid_tiles(20, 0, 20, 14, 0);
    struct Case {
        int damage;
        double angle;
        double step;
        double distance;
        double end_x;
    } cases[] = {
        {0, 0, 4, 416, 516},        // through the wall to 64 px beyond the view
        {0, 512, 4, 168, -68},
        {0, 1024 + 512, 4, 168, -68},
        {5, 0, 4, 220, 316},        // stopped at the wall, put back to its last free point
        {5, 512, 4, 168, -68},
        {0, 0, 0, 0, 100},          // a ray that cannot move goes nowhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " " << c.angle << " " << c.step);
        double x = 100, y = 100, distance = -1;
        ray_to_wall(&x, &y, 0, &distance, c.damage, c.angle, c.step);
        EXPECT_EQ(distance, c.distance);
        EXPECT_EQ(x, c.end_x);
        EXPECT_EQ(y, 100);
    }
    scroll_x = -100;   // the view moved right by 100
    double x = 100, y = 100, distance = 0;
    ray_to_wall(&x, &y, 0, &distance, 0, 0, 4);
    EXPECT_EQ(x, 616);
}

// Up and down the ray ends past 64 px beyond the view's top (0) or bottom
// (224), both moved by the vertical scroll; the table's sine at 256 and 768
// is a hair under 1, so the point just short of the edge stays inside.
TEST_F(BodyMovement, VerticalRaysEndBeyondTheViewsTopAndBottom) {
    struct Case {
        double angle;
        double scroll;
        double distance;
        double end_y;
    } cases[] = {
        {256, 0, 192, 292},      // down past 224 + 64
        {768, 0, 168, -68},      // up past -64
        {256, -50, 240, 340},    // the view 50 px lower: past 338
        {768, -50, 116, -16},    // and its top at 50: past -14
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " scroll " << c.scroll);
        scroll_y = c.scroll;
        double x = 100, y = 100, distance = -1;
        ray_to_wall(&x, &y, 0, &distance, 0, c.angle, 4);
        EXPECT_EQ(distance, c.distance);
        EXPECT_NEAR(y, c.end_y, 1e-6);
        EXPECT_EQ(x, 100);
    }
}

TEST_F(BodyMovement, StaleSolidEntriesAndRiddenSlotsAreRefused) {
    solid_enemy_list[0] = 5000;
    solid_enemy_list[1] = -7;
    solid_enemy_count = 200;
    double x = 100, y = 200, vx = 0, vy = 3;
    uint8_t airborne = 0;
    short ridden = 3000;
    move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 100, 230);
    EXPECT_EQ(y, 224);
    EXPECT_EQ(ridden, -1);
    double cx = 100, cy = 100;
    EXPECT_EQ(move_circle(&cx, &cy, 2, 2, 2, nullptr, 0, 1, 0, 0, 140, 100, 0), -1);
    EXPECT_EQ(cx, 140);
}

}  // namespace

// A solid enemy is looked at while the body ends within its reach (the
// body's largest extent + 4 + the enemy's rough radius) on both axes, the
// reach itself included: here 16 + 4 + 0 = 20, against a block 20 wide.
TEST_F(BodyMovement, ASolidEnemyAtExactlyItsReachStillStopsTheBody) {
    Enemy& e = add_solid_enemy(10, 2, 200, 224, 200, 224, 20, 20, 20);
    e.rough_radius = 0;
    double x = 150, y = 224, vx = 30, vy = 0;
    uint8_t airborne = 0;
    short ridden = -1;
    move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 180, 224);
    EXPECT_EQ(x, 200 - 20 - body_w);
    EXPECT_EQ(vx, 0);

    // falling onto its top from above, ending 20 above its centre
    x = 200;
    y = 150;
    vx = 0;
    vy = 54;
    airborne = 1;
    ridden = -1;
    move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 200, 204);
    EXPECT_EQ(y, 224 - 20 - body_bottom);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(airborne, 0);
}

// Walking into a solid enemy's side (16 from its centre at 200) stops the
// body there and its speed, unless the enemy itself moves away the way the
// body walks.
TEST_F(BodyMovement, BodyWalkingIntoASolidEnemyStopsAtItsSideUnlessItMovesAway) {
    struct Case {
        double x, vx, to_x;
        double enemy_from_x;   // where the enemy stood last frame (it stands at 200)
        double end_x, vx_after;
    } cases[] = {
        {170, 6, 180, 200, 200 - 16 - body_w, 0},   {170, 6, 180, 202, 200 - 16 - body_w, 0},
        {170, 6, 180, 198, 200 - 16 - body_w, 6},   {230, -6, 220, 200, 200 + 16 + body_w, 0},
        {230, -6, 220, 198, 200 + 16 + body_w, 0},  {230, -6, 220, 202, 200 + 16 + body_w, -6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.x << " by " << c.vx << ", the enemy from " << c.enemy_from_x);
        SetUp();
        add_solid_enemy(10, 2, 200, 224, c.enemy_from_x, 224, 16, 16, 16);
        double x = c.x, y = 224, vx = c.vx, vy = 0;
        uint8_t airborne = 0;
        short ridden = -1;
        EXPECT_EQ(move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, c.to_x, 224), 0);
        EXPECT_EQ(x, c.end_x);
        EXPECT_EQ(vx, c.vx_after);
    }
}

// A circle rising into a solid block from below stops with its top extent
// (b, 4 here) under the block's bottom: 100 + 16 + 4 = 120; one landing on it
// from above sits its bottom extent (c, 2) on the block's top: 100 - 16 - 2.
TEST_F(BodyMovement, ACircleMeetsASolidBlocksBottomByItsTopExtent) {
    add_solid_enemy(20, 1, 200, 100, 200, 100, 16, 16, 16);
    struct Case {
        double from_y, to_y;
        int result;
        double end_y;
    } cases[] = {{130, 119, 0, 120}, {130, 121, -1, 121}, {70, 83, 0, 82}, {70, 81, -1, 81}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from_y << " to " << c.to_y);
        double x = 200, y = c.from_y;
        EXPECT_EQ(move_circle(&x, &y, 2, 4, 2, nullptr, 0, circle_mode_slide, 0, 0, 200, c.to_y, 20), c.result);
        EXPECT_EQ(y, c.end_y);
        EXPECT_EQ(x, 200);
    }
}

// A solid enemy stops a walking body only while its solid is 2, its state 2,
// it is awake and its three box extents are all non-zero; one pixel of each
// is enough.
TEST_F(BodyMovement, OnlyALiveAwakeBodySolidWithAWholeBoxStopsTheBody) {
    struct Row {
        short solid, state, awake, half_width, top, bottom;
        double end_x;
    } rows[] = {
        {2, 2, 1, 1, 16, 16, 200 - 1 - body_w}, {2, 2, 1, 0, 16, 16, 200},
        {2, 2, 1, 16, 1, 16, 200 - 16 - body_w}, {2, 2, 1, 16, 0, 16, 200},
        {2, 2, 1, 16, 16, 1, 200 - 16 - body_w}, {2, 2, 1, 16, 16, 0, 200},
        {1, 2, 1, 16, 16, 16, 200},             {3, 2, 1, 16, 16, 16, 200},
        {2, 1, 1, 16, 16, 16, 200},             {2, 3, 1, 16, 16, 16, 200},
        {2, 2, 0, 16, 16, 16, 200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "solid " << r.solid << " state " << r.state << " awake " << r.awake
                                        << " box " << r.half_width << "," << r.top << "," << r.bottom);
        for (Enemy& e : enemy_table) reset_enemy(e, true);
        solid_enemy_count = 0;
        Enemy& e = add_solid_enemy(10, r.solid, 200, 224, 200, 224, r.half_width, r.top, r.bottom);
        e.state = r.state;
        e.awake = static_cast<uint8_t>(r.awake);
        double x = 170, y = 224, vx = 30, vy = 0;
        uint8_t airborne = 0;
        short ridden = -1;
        move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 200, 224);
        EXPECT_EQ(x, r.end_x);
    }
}

// Any downward speed, however small, ends on the floor; an upward one is
// kept by the floor and any upward one ends at a ceiling.
TEST_F(BodyMovement, TheFloorStopsEveryDownwardSpeedAndTheCeilingEveryUpwardOne) {
    struct Row {
        double start_y, vy, end_vy;
    } rows[] = {
        {224, 1, 0}, {224, 0.5, 0}, {224, 2, 0}, {224, -0.5, -0.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.vy);
        double x = 100, y = r.start_y, vx = 0, vy = r.vy;
        uint8_t airborne = 0;
        short ridden = -1;
        move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 100, 224.5);
        EXPECT_EQ(y, 224);
        EXPECT_EQ(vy, r.end_vy);
    }
    fill_solid_tiles(0, 5, 39, 5, 0);   // ceiling bottom at y 96
    for (double up : {-1.0, -0.5}) {
        SCOPED_TRACE(up);
        double x = 100, y = 113, vx = 0, vy = up;
        uint8_t airborne = 1;
        short ridden = -1;
        move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 100, 111);
        EXPECT_EQ(y - body_top, 96);
        EXPECT_EQ(vy, 0);
    }
}

// Rising into a solid enemy's underside stops the body under it without
// crushing it; only an enemy above and one below at once squeeze it.
TEST_F(BodyMovement, RisingIntoASolidEnemyStopsUnderItWithoutACrush) {
    add_solid_enemy(10, 2, 200, 100, 200, 100, 16, 8, 8);
    double x = 200, y = 140, vx = 0, vy = -20;
    uint8_t airborne = 1;
    short ridden = -1;
    EXPECT_EQ(move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 200, 120), 0);
    EXPECT_EQ(y, 100 + 8 + body_top);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(airborne, 1);
    EXPECT_EQ(ridden, -1);
}

// Under a solid enemy: a body whose step ends exactly on the grown underside
// bumps it (its upward speed ends); one that already touched it stays there
// without a bump and keeps its speed.
TEST_F(BodyMovement, TheUndersideBumpsOnlyABodyComingFromBelowIt) {
    const double underside = 100 + 8 + body_top;
    struct Row {
        double start_y, to_y, vy, end_vy;
    } rows[] = {
        {140, underside, -16, 0},
        {underside, underside - 4, -4, -4},
        {underside + 1, underside - 4, -5, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.start_y << " to " << r.to_y);
        for (Enemy& e : enemy_table) reset_enemy(e, true);
        solid_enemy_count = 0;
        add_solid_enemy(10, 2, 200, 100, 200, 100, 16, 8, 8);
        double x = 200, y = r.start_y, vx = 0, vy = r.vy;
        uint8_t airborne = 1;
        short ridden = -1;
        EXPECT_EQ(move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, 200, r.to_y), 0);
        EXPECT_EQ(y, underside);
        EXPECT_EQ(vy, r.end_vy);
    }
}

// One pass over a single solid block (half width 16, top and bottom 8) for a
// body of half width 8 and extents 16: the block grown by the body spans
// x 176..224 and y 76..124 around (200, 100), at its previous place (P) and
// at its current one (C). Each row: where the body was and wants to go, what
// the pass makes of it (position, side, contact, squeeze, ridden block and
// the speed it hands on).
TEST_F(BodyMovement, TheSolidEnemyPassSettlesEachApproach) {
    struct Row {
        const char* what;
        double enemy_x, enemy_y, previous_x, previous_y;
        short side_in;
        double old_x, old_y, new_x, new_y;
        int contact;
        double end_x, end_y;
        short side;
        uint8_t squeezed;
        short ridden;
        double carried_vx;
    } rows[] = {
        {"landing on top", 200, 100, 200, 100, 0, 200, 70, 200, 80, -1, 200, 76, 0, 0, 10, 0},
        {"reaching the top exactly", 200, 100, 200, 100, 0, 200, 70, 200, 76, -1, 200, 76, 0, 0, 10, 0},
        {"starting on the top", 200, 100, 200, 100, 0, 200, 76, 200, 80, -1, 200, 76, 0, 0, 10, 0},
        {"rising into the underside", 200, 100, 200, 100, 0, 200, 130, 200, 120, 1, 200, 124, 0, 0, -1, 0},
        {"resting at the underside", 200, 100, 200, 100, 0, 200, 124, 200, 120, 0, 200, 124, 0, 0, -1, 0},
        {"underside sinking onto the body", 200, 110, 200, 100, 0, 200, 124, 200, 130, 1, 200, 134, 0, 0, -1, 0},
        {"walking in from the left", 202, 100, 200, 100, 0, 170, 100, 180, 100, 0, 178, 100, -1, 0, -1, 2},
        {"from exactly the left edge", 200, 100, 200, 100, 0, 176, 100, 180, 100, 0, 176, 100, -1, 0, -1, 0},
        {"walking in from the right", 198, 100, 200, 100, 0, 230, 100, 220, 100, 0, 222, 100, 1, 0, -1, -2},
        {"from exactly the right edge", 200, 100, 200, 100, 0, 224, 100, 220, 100, 0, 224, 100, 1, 0, -1, 0},
        {"pushed left after being pushed right", 200, 100, 200, 100, 1, 170, 100, 180, 100, 0, 176, 100, -1, 1, -1,
         0},
        {"pushed right after being pushed left", 200, 100, 200, 100, -1, 230, 100, 220, 100, 0, 224, 100, 1, 1, -1,
         0},
        {"inside before and after", 200, 100, 200, 100, 0, 200, 100, 201, 101, 0, 201, 101, 0, 1, -1, 0},
        {"passing beside it", 200, 100, 200, 100, 0, 170, 100, 174, 100, 0, 174, 100, 0, 0, -1, 0},
        {"passing above it", 200, 100, 200, 100, 0, 200, 60, 200, 70, 0, 200, 70, 0, 0, -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (Enemy& e : enemy_table) reset_enemy(e, true);
        solid_enemy_count = 0;
        add_solid_enemy(10, 2, r.enemy_x, r.enemy_y, r.previous_x, r.previous_y, 16, 8, 8);
        short side = r.side_in;
        double carried_vx = 0;
        uint8_t squeezed = 0;
        short ridden = -1;
        double nx = r.new_x, ny = r.new_y;
        EXPECT_EQ(move_body_on_solid_enemies(1, &side, &carried_vx, &squeezed, &ridden, body_w, body_top,
                                             body_bottom, r.old_x, r.old_y, &nx, &ny),
                  r.contact);
        EXPECT_EQ(nx, r.end_x);
        EXPECT_EQ(ny, r.end_y);
        EXPECT_EQ(side, r.side);
        EXPECT_EQ(squeezed, r.squeezed);
        EXPECT_EQ(ridden, r.ridden);
        EXPECT_EQ(carried_vx, r.carried_vx);
    }
}

// A block above and one below in the same pass squeeze the body whichever
// touches it first.
TEST_F(BodyMovement, ContactsFromAboveAndBelowInOnePassSqueeze) {
    struct Row {
        double lower_y, upper_y;
    } rows[] = {{100, 0}, {0, 100}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lower_y);
        for (Enemy& e : enemy_table) reset_enemy(e, true);
        solid_enemy_count = 0;
        // the body (y 50) stands still on the lower block's top while the upper
        // block's underside comes down onto its head; listed in either order
        const double lower = 50 + 16 + 8, upper = 50 - 16 - 8;
        if (r.lower_y > r.upper_y) {
            add_solid_enemy(10, 2, 200, lower, 200, lower, 16, 8, 8);
            add_solid_enemy(11, 2, 200, upper, 200, upper - 4, 16, 8, 8);
        } else {
            add_solid_enemy(11, 2, 200, upper, 200, upper - 4, 16, 8, 8);
            add_solid_enemy(10, 2, 200, lower, 200, lower, 16, 8, 8);
        }
        short side = 0;
        double carried_vx = 0;
        uint8_t squeezed = 0;
        short ridden = -1;
        double nx = 200, ny = 50;
        move_body_on_solid_enemies(1, &side, &carried_vx, &squeezed, &ridden, body_w, body_top, body_bottom, 200,
                                   50, &nx, &ny);
        EXPECT_EQ(squeezed, 1);
    }
}

// The wall push of a body (half width 8, extents 16) standing at y 100, so
// that its probes reach from y 84 (row 5) to y 116 (row 7), or with 16 px
// pads from y 68 (row 4) to y 132 (row 8). Without a change of column only a
// tile strictly between the probe rows pushes; crossing into a column whose
// tile reaches over the body's top or under its feet pushes too. A body
// moving right (side -1) ends 0.01 px left of the column, one moving left
// (side +1) with its left edge on the column's right edge.
TEST_F(BodyMovement, AWallPushesTheLeadingEdgeOutOfItsColumn) {
    struct Row {
        const char* what;
        short side, pad;
        double old_x, new_x;
        int tile_column, tile_row;
        short result;
        double end_x;
    } rows[] = {
        {"right, tile between the probes", -1, 0, 100, 101, 6, 6, -1, 96 - 8 - 0.01},
        {"right, tile at the top probe", -1, 0, 100, 101, 6, 5, 0, 101},
        {"right, tile at the bottom probe", -1, 0, 100, 101, 6, 7, 0, 101},
        {"left, tile between the probes", 1, 0, 100, 99, 5, 6, 1, 80 + 16 + 8},
        {"left, tile at the top probe", 1, 0, 100, 99, 5, 5, 0, 99},
        {"left, tile at the bottom probe", 1, 0, 100, 99, 5, 7, 0, 99},
        {"padded, tile in the body's top row", -1, 16, 100, 101, 6, 5, -1, 96 - 8 - 0.01},
        {"padded, tile in the body's bottom row", -1, 16, 100, 101, 6, 7, -1, 96 - 8 - 0.01},
        {"padded, tile at the top probe", -1, 16, 100, 101, 6, 4, 0, 101},
        {"padded, tile at the bottom probe", -1, 16, 100, 101, 6, 8, 0, 101},
        {"crossing into a column with a low ceiling", -1, 0, 100, 104, 7, 5, -1, 112 - 8 - 0.01},
        {"crossing into a column with a high ground", -1, 0, 100, 104, 7, 7, -1, 112 - 8 - 0.01},
        {"crossing left into a column with a low ceiling", 1, 0, 104, 99, 5, 5, 1, 80 + 16 + 8},
        {"crossing into a clear column", -1, 0, 100, 104, 8, 6, 0, 104},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        put_solid_tile(r.tile_column, r.tile_row, 0);
        double old_edge = r.old_x - r.side * body_w;
        double old_ceiling = find_ceiling_above(old_edge, 100 - body_top - r.pad, nullptr, nullptr, nullptr, nullptr);
        double old_ground = find_ground_below(old_edge, 100 + body_bottom + r.pad, nullptr, nullptr, nullptr, nullptr);
        double nx = r.new_x;
        EXPECT_EQ(push_body_out_of_wall(r.pad, r.pad, body_w, body_top, body_bottom, old_ceiling, old_ground, r.old_x,
                                        100, &nx, r.side),
                  r.result);
        EXPECT_EQ(nx, r.end_x);
    }
}

// A body riding a block up under a low ceiling is crushed and stays on the
// block's top: the ridden surface wins over the ceiling.
TEST_F(BodyMovement, ABlockLiftingItsRiderIntoTheCeilingCrushesIt) {
    fill_solid_tiles(10, 3, 15, 3, 0);   // ceiling bottom at y 64
    add_solid_enemy(10, 2, 200, 100, 200, 110, 16, 8, 8);
    double x = 200, y = 110 - 8 - body_bottom, vx = 0, vy = 0.5;
    uint8_t airborne = 0;
    short ridden = 10;
    EXPECT_EQ(move_body(&x, &y, &airborne, body_w, body_top, body_bottom, &ridden, &vx, &vy, x, y + vy), 1);
    EXPECT_EQ(y, 100 - 8 - body_bottom);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(airborne, 0);
}

// A probe of half width 4, top extent 6 and bottom extent 10 against a solid
// block (half width 16, top and bottom 8) now at (200, 100): grown, the block
// spans x 180..220 and y 82..114 now, edges included. Sliding, a probe that
// comes from outside where the block stood last frame is put on the grown
// edge it came through; one that was already inside that place, or any
// contact when stopping, goes back to where it was.
TEST_F(BodyMovement, AProbeMeetsTheGrownBoxOfASolidBlock) {
    struct Row {
        const char* what;
        double previous_x, previous_y;   // the block's place last frame
        short mode;
        double from_x, from_y, to_x, to_y;
        int result;
        double end_x, end_y;
    } rows[] = {
        {"from the left", 200, 100, circle_mode_slide, 170, 100, 182, 100, wall_vertical, 180, 100},
        {"from the left edge", 200, 100, circle_mode_slide, 180, 100, 182, 100, wall_vertical, 180, 100},
        {"onto the left edge", 200, 100, circle_mode_slide, 170, 100, 180, 100, wall_vertical, 180, 100},
        {"short of the left edge", 200, 100, circle_mode_slide, 170, 100, 179.5, 100, wall_free, 179.5, 100},
        {"from the right", 200, 100, circle_mode_slide, 230, 100, 218, 100, wall_vertical, 220, 100},
        {"from the right edge", 200, 100, circle_mode_slide, 220, 100, 218, 100, wall_vertical, 220, 100},
        {"short of the right edge", 200, 100, circle_mode_slide, 230, 100, 220.5, 100, wall_free, 220.5, 100},
        {"from above", 200, 100, circle_mode_slide, 200, 70, 200, 84, wall_horizontal, 200, 82},
        {"from the top edge", 200, 100, circle_mode_slide, 200, 82, 200, 84, wall_horizontal, 200, 82},
        {"short of the top edge", 200, 100, circle_mode_slide, 200, 70, 200, 81.5, wall_free, 200, 81.5},
        {"from below", 200, 100, circle_mode_slide, 200, 130, 200, 112, wall_horizontal, 200, 114},
        {"from the bottom edge", 200, 100, circle_mode_slide, 200, 114, 200, 112, wall_horizontal, 200, 114},
        {"short of the bottom edge", 200, 100, circle_mode_slide, 200, 130, 200, 114.5, wall_free, 200, 114.5},
        {"stopping", 200, 100, circle_mode_stop, 170, 100, 182, 100, wall_stopped, 170, 100},
        {"inside all along", 200, 100, circle_mode_slide, 200, 100, 201, 100, wall_stopped, 200, 100},
        {"inside where the block stood", 200, 96, circle_mode_slide, 200, 80, 200, 84, wall_stopped, 200, 80},
        {"above where the block stood", 200, 104, circle_mode_slide, 200, 80, 200, 84, wall_horizontal, 200, 82},
        {"left of where the block stood", 204, 100, circle_mode_slide, 182, 100, 183, 100, wall_vertical, 180, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (Enemy& e : enemy_table) reset_enemy(e, true);
        solid_enemy_count = 0;
        add_solid_enemy(20, 1, 200, 100, r.previous_x, r.previous_y, 16, 8, 8);
        double x = r.to_x, y = r.to_y;
        EXPECT_EQ(circle_vs_solid_enemies(&x, &y, 0, 4, 6, 10, r.mode, 0, r.from_x, r.from_y), r.result);
        EXPECT_EQ(x, r.end_x);
        EXPECT_EQ(y, r.end_y);
    }
}

// The terrain probes run every 16 px across the body from its left edge, the
// last exactly on its right edge: a body of half width 12 at x 98 probes x 86,
// 102 and 110, so a step in the next column (from x 112) is not under it,
// while one at its right edge's column is.
TEST_F(BodyMovement, TheLastTerrainProbeStandsExactlyOnTheRightEdge) {
    struct Row {
        int step_column;
        double end_y;
    } rows[] = {{7, 210}, {6, 224 - body_bottom}, {5, 224 - body_bottom}, {4, 210}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step_column);
        SetUp();
        put_solid_tile(r.step_column, 14, 0);   // a step whose top is y 224
        double x = 98, y = 200, vx = 0, vy = 10;
        uint8_t airborne = 1;
        short ridden = -1;
        move_body(&x, &y, &airborne, 12, body_top, body_bottom, &ridden, &vx, &vy, 98, 210);
        EXPECT_EQ(y, r.end_y);
    }
}

// A wide body walks its probes from its left edge to its right one and the
// first probe that meets the ground settles it. Falling past a step that
// lies under half of it (the floor's top at 240, the step's at 224), a body
// 48 wide (probes at x - 24, - 8, + 8, + 24) rests on whichever ground its
// left edge is over: the floor (y 224), or the step when the step is on the
// left (y 208).
TEST_F(BodyMovement, AWideBodyFallingAcrossAStepRestsOnTheGroundUnderItsLeftEdge) {
    struct Row {
        const char* step;
        int first_column, last_column;
        double end_y;
    };
    const Row rows[] = {{"on the right", 8, 39, 240 - body_bottom}, {"on the left", 0, 7, 224 - body_bottom}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        SetUp();
        fill_solid_tiles(r.first_column, 14, r.last_column, 14, 0);
        double x = 128, y = 200, vx = 0, vy = 30;
        uint8_t airborne = 1;
        short ridden = -1;
        move_body(&x, &y, &airborne, 24, body_top, body_bottom, &ridden, &vx, &vy, 128, 230);
        EXPECT_EQ(y, r.end_y);
        EXPECT_EQ(airborne, 0);
        EXPECT_EQ(vy, 0);
    }
}
