#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometry/angles.h"
#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "platform/kit_sys.h"
#include "terrain_test_grid.h"
#include "support/game_state.h"

namespace {

class Terrain : public ::testing::Test {
protected:
    void SetUp() override {
        reset_game_state();
        build_angle_tables();
        make_empty_map(20, 20);
        for (Effect& p : effect_table)
            p = Effect{};
        effect_layer_high_water[0] = 0;
        effect_layer_high_water[1] = 256;
        effect_layer_high_water[2] = 1300;
        reset_debris_kinds();
    }
};

TEST_F(Terrain, InitTileFromCodeSetsDurabilityByCodeAndMode) {
    struct Case {
        int code;
        uint8_t mode;
        int chip;
        short start_collision;
        int start_durability;
        short mask;
        int result;
        short collision;
        int durability;
        int hp;
    } cases[] = {
        {3, 0, -1, 511, 128, 0, 1, 511, 128, 128},
        {3, 0, 130, 511, 128, 0, 1, 511, 2048, 2048},
        {20, 0, 191, 200, 128, 0, 1, 200, 2048, 2048},  // mode 0 keeps the chip layers' collision
        {33, 0, 192, 511, 128, 0, 1, 511, 128, 128},
        {5, 1, 130, 0, 0, 0, 1, 511, 128, 128},
        {8, 2, 130, 0, 0, 0, 1, 0, 128, 128},
        {1001, 0, -1, 0, 0, 0, 1, 0, 99999, 99999},
        {1001, 1, -1, 0, 0, 0, 1, 511, 99999, 99999},
        {1002, 1, -1, 0, 0, 0, 1, 511, 100000, 100000},
        {9, 0, -1, 511, 128, 0, 0, 511, 128, 128},
        {0, 1, -1, 511, 128, 0, 0, 0, 0, 0},
        {-1, 0, -1, 511, 128, 0x0F0, 0, 0x0F0, 128, 77},    // masks keep the hit points
        {-1, 0, -1, 511, 99999, 0x0F0, 0, 511, 99999, 77},  // hard tiles ignore masks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        tile_collision[4][3] = c.start_collision;
        tile_durability[4][3] = c.start_durability;
        tile_hp[4][3] = 77;
        chip_map[1][4][3] = c.chip;
        EXPECT_EQ(init_tile_from_code(3, 4, c.code, c.mask, c.mode), c.result);
        EXPECT_EQ(tile_collision[4][3], c.collision);
        EXPECT_EQ(tile_durability[4][3], c.durability);
        EXPECT_EQ(tile_hp[4][3], c.hp);
    }
}

TEST_F(Terrain, DamageTileFollowsDurabilityThresholds) {
    struct Case {
        short collision;
        int durability;
        int hp;
        int damage;
        int result;
        int hp_after;   // when not broken
    } cases[] = {
        {511, 128, 128, 100, 1, 28},
        {511, 128, 28, 100, 2, 0},
        {511, 0, 0, 19999, 0, 0},
        {511, 0, 0, 20000, 2, 0},
        {511, 99999, 99999, 99998, 1, 1},
        {511, 99999, 1, 1, 2, 0},
        {511, 99999, 99999, 99999, 2, 0},
        {511, 2048, 2048, -100, 1, 1948},  // the size of the hit counts, not its sign
        {511, 128, -50, 20, 1, -30},       // below 0 the hit points rise toward 0
        {511, 128, -50, 80, 2, 0},
        {511, 128, 128, 0, 1, 128},
        {0, 128, 128, 500, 0, 128},
        {-3, 128, 128, 500, 0, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.durability << " " << c.hp << " " << c.damage);
        make_empty_map(20, 20);
        tile_collision[5][5] = c.collision;
        tile_durability[5][5] = c.durability;
        tile_hp[5][5] = c.hp;
        EXPECT_EQ(damage_tile(5, 5, c.damage), c.result);
        if (c.result == 2) {
            EXPECT_EQ(tile_collision[5][5], 0);
            EXPECT_EQ(tile_durability[5][5], 0);
        } else {
            EXPECT_EQ(tile_hp[5][5], c.hp_after);
        }
    }
}

TEST_F(Terrain, BrokenTileDrawsRandInItsFixedOrder) {
    struct Case {
        short layer_high_water;
        int draws;   // sound + puff + 5 per dust and rubble piece
        int dust;
        int big;
        int small;
    } cases[] = {
        {1290, 2, 0, 0, 0}, {1281, 2, 0, 0, 0}, {1280, 12, 1, 1, 0}, {961, 12, 1, 1, 0},
        {960, 27, 2, 3, 0}, {641, 27, 2, 3, 0}, {640, 37, 3, 4, 0}, {321, 37, 3, 4, 0},
        {320, 47, 3, 4, 2}, {256, 47, 3, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer_high_water);
        SetUp();
        put_solid_tile(5, 5, 128);
        chip_map[1][5][5] = 150;   // chip group 2
        debris_kinds[2] = 31;
        effect_layer_high_water[1] = c.layer_high_water;
        sys_set_rand_state(4242);
        EXPECT_EQ(damage_tile(5, 5, 128), 2);
        EXPECT_EQ(sys_get_rand_state(), rand_state_after(4242, c.draws));

        const Effect& puff = effect_table[1300];
        EXPECT_EQ(puff.kind, 16);
        EXPECT_EQ(puff.x, 88.0);
        EXPECT_EQ(puff.y, 88.0);
        int slot = 256;
        for (int i = 0; i < c.dust; i++, slot++) {
            EXPECT_EQ(effect_table[slot].kind, 13);
            EXPECT_EQ(effect_table[slot].frame, 0);
            EXPECT_GE(effect_table[slot].speed, 0.4);
            EXPECT_LT(effect_table[slot].speed, 4.4);
            EXPECT_LE(std::fabs(effect_table[slot].x - 88.0), 7.0);
        }
        for (int i = 0; i < c.big + c.small; i++, slot++) {
            EXPECT_EQ(effect_table[slot].kind, 31);
            EXPECT_EQ(effect_table[slot].frame, i == 0 ? 15 : (i < c.big ? 6 : 0));
            EXPECT_GE(effect_table[slot].direction, 512);
        }
        EXPECT_EQ(effect_table[slot].state, 0);
    }
}

TEST_F(Terrain, FirstDustRisesWithTheDrawsInOrder) {
    put_solid_tile(5, 5, 128);
    effect_layer_high_water[1] = 1000;
    sys_set_rand_state(99);
    int sound = sys_rand();
    int puff_parameter = sys_rand() % 1024;
    int speed = sys_rand() % 10000;
    int parameter = sys_rand() % 1024;
    int direction = 640 + sys_rand() % 256;
    int jitter_x = sys_rand() % 15 - 7;
    int jitter_y = sys_rand() % 15 - 7;
    (void)sound;
    sys_set_rand_state(99);
    ASSERT_EQ(damage_tile(5, 5, 200), 2);
    EXPECT_EQ(effect_table[1300].picture_angle, puff_parameter);
    const Effect& dust = effect_table[256];
    EXPECT_EQ(dust.speed, speed * 4.0 / 10000 - 2.0 + 2.4);
    EXPECT_EQ(dust.picture_angle, parameter);
    EXPECT_EQ(dust.direction, direction);
    EXPECT_EQ(dust.x, 88.0 + jitter_x);
    EXPECT_EQ(dust.y, 88.0 + jitter_y);
}

TEST_F(Terrain, EveryParticleOfABrokenTileTakesItsValuesInOrder) {
    // The runtime's rand from seed 1: 41 (crumble sound 50 + 41 % 3 = 52),
    // 18467 (puff parameter 18467 % 1024 = 35), then per particle its speed,
    // parameter, direction and two jitters, dust first, then rubble.
    struct Particle {
        int kind;
        int speed_draw;     // rand % 10000
        int parameter;      // rand % 1024
        int direction;
        int jitter_x, jitter_y;
        int frame;
    } expected[] = {
        {13, 6334, 900, 640 + 225, -3, -4, 0},   // the first dust rises up and to the left
        {13, 9358, 338, 512 + 400, -2, -2, 0},
        {13, 3281, 443, 512 + 233, 4, 3, 0},
        {22, 1942, 731, 512 + 316, -1, 2, 15},    // the first big piece
        {22, 3902, 153, 512 + 292, 0, -1, 6},
        {22, 8716, 262, 512 + 439, -5, -1, 6},
        {22, 4771, 274, 512 + 333, 0, -5, 6},
        {22, 6299, 651, 512 + 166, 1, -1, 0},     // two small pieces
        {22, 1322, 637, 512 + 265, 7, -1, 0},
    };
    put_solid_tile(5, 5, 128);
    sys_srand(1);
    ASSERT_EQ(damage_tile(5, 5, 128), 2);
    EXPECT_EQ(effect_table[1300].kind, 16);
    EXPECT_EQ(effect_table[1300].picture_angle, 35);
    // the puff: in the front layer at the tile's centre, still, from frame 0
    EXPECT_EQ(effect_table[1300].frame, 0);
    EXPECT_EQ(effect_table[1300].x, 88.0);
    EXPECT_EQ(effect_table[1300].y, 88.0);
    EXPECT_EQ(effect_table[1300].speed, 0.0);
    EXPECT_EQ(effect_table[1300].direction, 0);
    EXPECT_EQ(effect_table[1300].scale, 1.0);
    EXPECT_EQ(effect_table[1301].state, 0);
    int slot = 256;
    for (const Particle& p : expected) {
        SCOPED_TRACE(slot);
        const Effect& e = effect_table[slot++];
        EXPECT_EQ(e.kind, p.kind);
        double speed = p.kind == 13 ? p.speed_draw * 4.0 / 10000 - 2.0 + 2.4 : p.speed_draw * 3.2 / 10000 - 1.6 + 2.0;
        EXPECT_EQ(e.speed, speed);
        EXPECT_EQ(e.picture_angle, p.parameter);
        EXPECT_EQ(e.direction, p.direction);
        EXPECT_EQ(e.x, 88.0 + p.jitter_x);
        EXPECT_EQ(e.y, 88.0 + p.jitter_y);
        EXPECT_EQ(e.frame, p.frame);
    }
    EXPECT_EQ(effect_table[slot].state, 0);
    EXPECT_EQ(sys_get_rand_state(), rand_state_after(1, 2 + 9 * 5));
}

TEST_F(Terrain, BreakingClearsTheNeighbourBitsPointingAtTheHole) {
    fill_solid_tiles(2, 2, 8, 8, 128);
    put_solid_tile(6, 6, 99999);
    for (int r = 2; r <= 8; r++) {
        for (int c = 2; c <= 8; c++) {
            chip_map[1][r][c] = 7;
        }
    }
    EXPECT_EQ(damage_tile(5, 5, 100), 1);
    EXPECT_EQ(damage_tile(5, 5, 100), 2);
    struct Case {
        int column, row;
        short collision;
    } cases[] = {
        {4, 4, 510}, {5, 4, 509}, {6, 4, 507}, {4, 5, 503}, {5, 5, 0},
        // the hard tile at (6, 6) counts as an exposed side too, but keeps its own bits
        {6, 5, 479 - edge_bit_down}, {4, 6, 447}, {5, 6, 383 - edge_bit_right}, {6, 6, 511}, {3, 3, 511},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tile_collision[c.row][c.column], c.collision) << c.column << "," << c.row;
    }
    EXPECT_EQ(chip_map[1][5][5], -1);
    EXPECT_EQ(chip_map[1][5][4], 7);
}

TEST_F(Terrain, TileEdgesKeepTheTileItselfAndHardTiles) {
    put_solid_tile(5, 5, 128);
    put_solid_tile(10, 10, 100000);
    update_tile_edges(5, 5);
    update_tile_edges(10, 10);
    EXPECT_EQ(tile_collision[5][5], edge_bit_self);
    EXPECT_EQ(tile_collision[10][10], 511);
}

TEST_F(Terrain, GroundAndCeilingSearchOnAHandMadeMap) {
    fill_solid_tiles(2, 10, 2, 12, 0);     // a 3-tile block
    fill_solid_tiles(4, 5, 4, 19, 0);      // a deep column
    put_solid_tile(6, 10, 0);
    tile_collision[9][6] = -1;             // stepped over
    put_solid_tile(6, 8, 0);
    for (int c = 8; c <= 11; c++) {        // a staircase
        fill_solid_tiles(c, 20 - c, c, 19, 0);
    }
    struct Case {
        double x, y;
        double ground;
        short row;
        short word;
    } ground_cases[] = {
        {40, 100, 160, 10, 511},
        {40, 133, 160, 10, 511},
        {40, 60, 640, 3, 0},           // 7 tiles above: nothing within reach
        {40, 195, 160, 10, 511},       // inside the block: its top edge
        {72, 300, 208, 13, 511},       // deep inside: climbs only 6 tiles
        {104, 165, 128, 8, 511},
        {104, 150, 128, 8, 511},       // inside the stepped-over tile
        {136, 130, 192, 12, 511},
        {152, 130, 176, 11, 511},
        {168, 130, 160, 10, 511},
        {184, 130, 144, 9, 511},
        {-5, 100, 640, 6, 0},          // column 0: truncation toward zero
        {40, -40, 640, -2, 0},         // above the map the search stops at once
    };
    for (const Case& c : ground_cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        double column_x = -1;
        short column = -1, row = -1, word = -1;
        EXPECT_EQ(find_ground_below(c.x, c.y, &column_x, &column, &row, &word), c.ground);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(column, static_cast<short>(std::trunc(c.x) / 16));
        EXPECT_EQ(column_x, c.word ? column * 16.0 : -1.0);
    }

    Case ceiling_cases[] = {
        {40, 245, 208, 12, 511},
        {40, 165, 208, 12, 511},
        {40, 310, -640, 19, 0},
        {104, 170, 176, 10, 511},
        {104, 140, 176, 10, 511},      // from inside the block, past the stepped-over tile
    };
    for (const Case& c : ceiling_cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        short row = -1, word = -1;
        EXPECT_EQ(find_ceiling_above(c.x, c.y, nullptr, nullptr, &row, &word), c.ground);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(word, c.word);
    }
}

TEST_F(Terrain, BoxHitsOnlyUnbreakableSolidTiles) {
    put_solid_tile(5, 5, 0);
    put_solid_tile(7, 5, 128);
    put_solid_tile(0, 0, 0);
    struct Case {
        short half;
        double x, y;
        int hit;
    } cases[] = {
        {4, 88, 88, 1}, {4, 120, 88, 0}, {8, 70, 84, 0}, {10, 70, 84, 1}, {3, -5, -5, 1}, {3, 400, 88, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box_hits_solid_tile(c.half, c.x, c.y), c.hit) << c.x << "," << c.y << " h " << c.half;
    }
}

TEST_F(Terrain, CrawlerFollowsStraightAndCurvedShapes) {
    tile_shape[3][3] = 43;
    double heading = 100, vx = 0, vy = 0, x = 56, y = 56;
    crawl_around_curve(x, y, 2.0, &heading, &vx, &vy, &x, &y);
    EXPECT_EQ(heading, 0);
    EXPECT_EQ(x, 58.0);
    EXPECT_EQ(y, 56.0);

    tile_shape[3][3] = 10;   // small quarter circle round the tile's bottom-right corner
    heading = 300;
    x = 60;
    y = 60;
    crawl_around_curve(x, y, 0.0, &heading, &vx, &vy, &x, &y);
    EXPECT_EQ(heading, 639 - 256);
    EXPECT_NEAR(std::hypot(x - 64, y - 64), 8.0, 1e-9);

    heading = 700;   // the other way round
    x = 60;
    y = 60;
    crawl_around_curve(x, y, 0.0, &heading, &vx, &vy, &x, &y);
    EXPECT_EQ(heading, (639 + 256) % 1024);
}

TEST_F(Terrain, CoordinatesOutsideTheMapTouchNothing) {
    put_solid_tile(0, 0, 128);
    EXPECT_EQ(damage_tile(-1, 0, 500), 0);
    EXPECT_EQ(damage_tile(20, 0, 500), 0);
    EXPECT_EQ(damage_tile(0, 20, 500), 0);
    EXPECT_EQ(init_tile_from_code(-1, 3, 1001, 0, 1), 0);
    EXPECT_EQ(find_ground_below(-20, 8, nullptr, nullptr, nullptr, nullptr), 640);
    EXPECT_EQ(find_ground_below(1e300, NAN, nullptr, nullptr, nullptr, nullptr), 640);
    EXPECT_EQ(find_ceiling_above(NAN, 1e300, nullptr, nullptr, nullptr, nullptr), -640);
    EXPECT_EQ(box_hits_solid_tile(3, -1e300, 1e300), 0);
    clear_tile(-1, -1);
    // the edge tile loses the bits of its empty neighbours inside the map and
    // keeps those that point outside it
    update_tile_edges(-1, 0);
    EXPECT_EQ(tile_collision[0][0], 511 - edge_bit_right - edge_bit_down - edge_bit_down_right);

    // a map size beyond the grids is clipped to them
    map_width = 700;
    map_height = 400;
    EXPECT_FALSE(is_tile_inside_map(650, 0));
    EXPECT_FALSE(is_tile_inside_map(0, 330));
    EXPECT_EQ(damage_tile(650, 0, 500), 0);
    update_tile_edges(639, 319);
    clear_tile(639, 319);
    EXPECT_EQ(find_ground_below(639 * 16 + 8, 319 * 16, nullptr, nullptr, nullptr, nullptr), 400 * 32);
}

TEST_F(Terrain, RubbleOfAChipBeyondTheGroupsUsesGroupZero) {
    put_solid_tile(5, 5, 128);
    chip_map[1][5][5] = 900;
    debris_kinds[0] = 23;
    ASSERT_EQ(damage_tile(5, 5, 128), 2);
    EXPECT_EQ(effect_table[256 + 3].kind, 23);   // after the three dust puffs
}

// Every crawl shape: a straight piece sets its heading; a quarter circle
// snaps the crawler onto its circle (centre in tiles from the tile's own
// corner, radius in pixels) and heads along it, a - 256 or a + 256 by the
// shape's tangent rule; for a heading of 0 rules A and B give a + 256, C and
// D a - 256. The crawler stands in tile (5, 5) at (88.5, 86.25).
struct CrawlShapeCase {
    short shape;
    int straight_heading;   // -1: a quarter circle
    int centre_dc, centre_dr;
    double radius;
    int turn;               // the heading from the centre's angle, for heading 0
};

const CrawlShapeCase crawl_shape_cases[] = {
    {42, 512, 0, 0, 0, 0}, {43, 0, 0, 0, 0, 0}, {58, 768, 0, 0, 0, 0}, {59, 256, 0, 0, 0, 0},
    {10, -1, 1, 1, 8, 256},   {11, -1, 0, 1, 8, 256},   {26, -1, 1, 0, 8, -256},  {27, -1, 0, 0, 8, -256},
    {12, -1, 2, 2, 24, 256},  {13, -1, 1, 2, 24, 256},  {28, -1, 2, 1, 24, 256},  {29, -1, 1, 1, 24, 256},
    {14, -1, 0, 2, 24, 256},  {15, -1, -1, 2, 24, 256}, {30, -1, 0, 1, 24, 256},  {31, -1, -1, 1, 24, 256},
    {44, -1, 2, 0, 24, -256}, {45, -1, 1, 0, 24, -256}, {60, -1, 2, -1, 24, -256}, {61, -1, 1, -1, 24, -256},
    {46, -1, 0, 0, 24, -256}, {47, -1, -1, 0, 24, -256}, {62, -1, 0, -1, 24, -256}, {63, -1, -1, -1, 24, -256},
};

class CrawlShape : public Terrain, public ::testing::WithParamInterface<CrawlShapeCase> {};

TEST_P(CrawlShape, EachShapeSetsTheCrawlersHeadingAndPlace) {
    const CrawlShapeCase& c = GetParam();
    tile_shape[5][5] = c.shape;
    const double start_x = 88.5, start_y = 86.25;
    double heading = 0, vx = 0, vy = 0, x = start_x, y = start_y;
    crawl_around_curve(x, y, 0.0, &heading, &vx, &vy, &x, &y);
    tile_shape[5][5] = 0;
    if (c.straight_heading >= 0) {
        EXPECT_EQ(heading, c.straight_heading);
        EXPECT_EQ(x, start_x);
        EXPECT_EQ(y, start_y);
        return;
    }
    double centre_x = 16.0 * (5 + c.centre_dc), centre_y = 16.0 * (5 + c.centre_dr);
    EXPECT_NEAR(std::hypot(x - centre_x, y - centre_y), c.radius, 1e-9);
    int a = angle_to_point(centre_x, centre_y, start_x, start_y);
    EXPECT_EQ(heading, reduce_angle(a + c.turn));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CrawlShape, ::testing::ValuesIn(crawl_shape_cases));

// Which way round a quarter circle the crawler goes depends on its heading:
// rule A turns back (a - 256) for headings strictly between 128 and 640, rule
// B between 384 and 896, rule C below 384 or above 896, rule D above 640 or
// below 128; each edge and its neighbour inside.
TEST_F(Terrain, TheCrawlTurnsBackOnlyInsideItsRulesHeadings) {
    struct Case {
        short shape;   // 10: rule A, 11: B, 26: C, 27: D
        double heading;
        bool back;
    } cases[] = {
        {10, 128, false}, {10, 129, true},  {10, 639, true},  {10, 640, false},
        {11, 384, false}, {11, 385, true},  {11, 895, true},  {11, 896, false},
        {26, 383, true},  {26, 384, false}, {26, 896, false}, {26, 897, true},
        {27, 127, true},  {27, 128, false}, {27, 640, false}, {27, 641, true},
    };
    const double start_x = 88.5, start_y = 86.25;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " heading " << c.heading);
        tile_shape[5][5] = c.shape;
        double heading = c.heading, vx = 0, vy = 0, x = start_x, y = start_y;
        crawl_around_curve(x, y, 0.0, &heading, &vx, &vy, &x, &y);
        tile_shape[5][5] = 0;
        int dc = c.shape == 10 || c.shape == 26 ? 1 : 0;
        int dr = c.shape == 10 || c.shape == 11 ? 1 : 0;
        int a = angle_to_point(16.0 * (5 + dc), 16.0 * (5 + dr), start_x, start_y);
        EXPECT_EQ(heading, reduce_angle(c.back ? a - 256 : a + 256));
    }
}

}  // namespace

// Clearing a tile takes the front chip of each empty cell around it and of
// the hole itself; solid neighbours keep theirs, and a hole at the map's
// edge touches nothing outside.
TEST_F(Terrain, ClearingATileTakesTheFrontChipsOfTheEmptyCellsAroundIt) {
    struct Row {
        int column, row;
        bool solid;
        short chip_after;
    };
    struct Case {
        int column, row;
        std::vector<Row> cells;
    } cases[] = {
        {5, 5, {{4, 5, false, -1}, {6, 5, false, -1}, {5, 4, false, -1}, {5, 6, false, -1}, {5, 5, true, -1},
                {4, 4, false, 7}, {6, 6, false, 7}, {3, 5, false, 7}, {7, 5, false, 7}, {5, 3, false, 7},
                {5, 7, false, 7}}},
        {5, 5, {{4, 5, true, 7}, {6, 5, true, 7}, {5, 4, true, 7}, {5, 6, true, 7}, {5, 5, true, -1}}},
        {5, 5, {{4, 5, true, 7}, {6, 5, false, -1}, {5, 4, true, 7}, {5, 6, false, -1}}},
        {0, 0, {{0, 0, true, -1}, {1, 0, false, -1}, {0, 1, false, -1}, {19, 0, false, 7}, {0, 19, false, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hole " << c.column << "," << c.row);
        make_empty_map(20, 20);
        for (const Row& r : c.cells) {
            if (r.solid) put_solid_tile(r.column, r.row, 100);
            chip_map[1][r.row][r.column] = 7;
        }
        clear_tile(static_cast<short>(c.column), static_cast<short>(c.row));
        EXPECT_EQ(tile_collision[c.row][c.column], 0);
        EXPECT_EQ(tile_durability[c.row][c.column], 0);
        EXPECT_EQ(tile_hp[c.row][c.column], 0);
        for (const Row& r : c.cells)
            EXPECT_EQ(chip_map[1][r.row][r.column], r.chip_after) << r.column << "," << r.row;
    }
}

// A neighbour of durability 90000 or more counts as an open side; a tile of
// 90000 or more keeps its own bits.
TEST_F(Terrain, HardnessFromNinetyThousandOpensTheSideAndKeepsTheBits) {
    struct Case {
        int self, right;
        short collision;
    } cases[] = {
        {128, 90000, static_cast<short>(511 & ~edge_bit_right)},
        {128, 89999, 511},
        {89999, 90000, static_cast<short>(511 & ~edge_bit_right)},
        {90000, 90000, 511},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.self << " beside " << c.right);
        make_empty_map(20, 20);
        fill_solid_tiles(3, 3, 7, 7, 128);
        put_solid_tile(5, 5, c.self);
        put_solid_tile(6, 5, c.right);
        update_tile_edges(5, 5);
        EXPECT_EQ(tile_collision[5][5], c.collision);
    }
}

// The rubble kinds of the eight chip groups go back to their defaults.
TEST_F(Terrain, TheRubbleKindsResetToTheirDefaults) {
    for (int& k : debris_kinds) k = 99;
    reset_debris_kinds();
    const int want[8] = {22, 22, 24, 24, 24, 24, 22, 22};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(debris_kinds[i], want[i]) << i;
}

// Mending the edges round a cell reaches the eight tiles about it and no
// further: a lone tile there loses every side bit to its empty neighbours,
// one two cells away keeps the bits it had.
TEST_F(Terrain, TileEdgesAreMendedOnlyAroundTheCell) {
    struct Case {
        int dc, dr;
        short collision;
    } cases[] = {
        {-1, -1, edge_bit_self}, {1, 1, edge_bit_self}, {1, -1, edge_bit_self}, {-1, 1, edge_bit_self},
        {2, 0, 511},             {-2, 0, 511},          {0, 2, 511},            {0, -2, 511},
        {2, 2, 511},             {-2, 1, 511},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dc << ", " << c.dr);
        make_empty_map(20, 20);
        put_solid_tile(10 + c.dc, 10 + c.dr, 128);
        update_tile_edges(10, 10);
        EXPECT_EQ(tile_collision[10 + c.dr][10 + c.dc], c.collision);
    }
}
