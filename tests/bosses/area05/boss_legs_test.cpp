// The area-5 boss's two hanging legs (part kind 32, frames 0-2, in list 1
// behind the body and list 2 in front): the cone each piece swings in, its
// turn factor, and its circles. A cone end e is held as the angle e - 256.
// With the body in the air, a piece whose facing just changed takes its
// target at once: the high end while it first swings up (interval -2), the
// low end after (-1), and, following a body slower than 0.8, the middle
// (the foot: half way from the middle to the high end).
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area05/a5_boss_fixture.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

class AreaFiveBossLegs : public AreaFiveBossWorld {};

struct LegCase {
    int list, index, frame;
    double high, low, hanging;   // the angles held
    double turn_factor;
    int circles;
    short circle_y[2];
};

// front: (448, 384, 256), (288, 128, 64), (220, 140, 60), turn 1.0;
// back: (384, 336, 256), (288, 200, 160), (256, 192, 128), turn 0.8;
// the foot hangs at 908 + (828 - 908) / 2 in front, 960 + (896 - 960) / 2 behind
const LegCase leg_cases[] = {
    {2, 0, 0, 0, 192, 128, 1.0, 1, {13, 0}},   {2, 1, 1, 832, 32, 896, 1.0, 2, {13, 34}},
    {2, 2, 2, 828, 988, 868, 1.0, 1, {0, 0}},  {1, 0, 0, 0, 128, 80, 0.8, 1, {13, 0}},
    {1, 1, 1, 928, 32, 968, 0.8, 2, {13, 34}}, {1, 2, 2, 896, 0, 928, 0.8, 1, {0, 0}},
};

TEST_F(AreaFiveBossLegs, EachPieceSwingsInItsOwnCone)
{
    start_boss_stage(2);
    put_robot(centre_x() - 100, 520);
    Enemy& boss = boss_hovering();
    for (const LegCase& c : leg_cases) {
        SCOPED_TRACE(::testing::Message() << "list " << c.list << " index " << c.index);
        EnemyPart& p = *part_at(boss, c.list, c.index);
        ASSERT_EQ(p.kind, 32);
        ASSERT_EQ(p.frame, c.frame);
        EXPECT_EQ(p.rough_radius, 64);
        for (int i = 0; i < c.circles; ++i) {
            EXPECT_EQ(p.hit_radius[static_cast<size_t>(i)], 6) << "circle " << i;
            EXPECT_EQ(p.hit_x[i], 0) << "circle " << i;
            EXPECT_EQ(p.hit_y[i], c.circle_y[i]) << "circle " << i;
        }
        EXPECT_EQ(p.hit_radius[static_cast<size_t>(c.circles)], -1) << "no more circles";
        boss.airborne = 1;
        boss.facing = 0;
        boss.vx = 0;
        struct Swing {
            int interval;
            double angle;
        };
        const Swing swings[] = {{-2, c.high}, {-1, c.low}, {0, c.hanging}};
        for (const Swing& s : swings) {
            SCOPED_TRACE(s.interval);
            p.facing = 255;   // it just turned
            p.interval = s.interval;
            p.angle = 500;
            update_enemy_part(p, 0);
            EXPECT_DOUBLE_EQ(p.angle, s.angle);
        }
        // facing unchanged, it turns toward the high end by 12.8 x its factor
        p.facing = 0;
        p.interval = -2;
        p.angle = reduce_angle_double(c.high + 100);
        update_enemy_part(p, 0);
        EXPECT_NEAR(p.angle, reduce_angle_double(c.high + 100 - 12.8 * c.turn_factor), 1e-9);
    }
}

// A leg piece torn off (state 3) is freed at once in a medium blast with
// fragments and debris on the front layer.
TEST_F(AreaFiveBossLegs, ATornOffPieceBurstsOnTheFrontLayer)
{
    for (int list : {1, 2}) {
        SCOPED_TRACE(list);
        start_boss_stage(2);
        put_robot(centre_x() - 100, 520);
        Enemy& boss = boss_hovering();
        EnemyPart& p = *part_at(boss, list, 1);
        // the view put about the piece: its debris flies only in view
        scroll_x = -(p.x - 224);
        scroll_y = -(p.y - 112);
        p.state = 3;
        BlastWatch watch;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.state, 0);
        expect_one_blast(watch, 1, medium_full_blast);
    }
}

// In state 2 each leg piece breaks the breakable block under the centre of
// its circle (circle 0, and circle 1 of the middle piece at 34 px), turned
// with its drawn angle and mirrored with its facing.
TEST_F(AreaFiveBossLegs, EachPieceBreaksTheBlockUnderItsCircles)
{
    struct Case {
        int list, index, circle;
        short facing;
    };
    const Case cases[] = {{2, 0, 0, 0}, {2, 1, 0, 0}, {2, 1, 1, 0},   {2, 2, 0, 0},
                          {1, 1, 1, 0}, {2, 1, 1, 255}, {1, 0, 0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "list " << c.list << " index " << c.index << " circle " << c.circle
                                          << " facing " << c.facing);
        start_boss_stage(2, 0);   // the view at the map's top, so that the legs hang inside the map
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        put_robot(centre_x() - 250, 150);
        Enemy& boss = boss_hovering();
        boss.facing = c.facing;
        boss.y = 150;
        boss.vx = 0;
        EnemyPart& p = *part_at(boss, c.list, c.index);
        // hung still, each piece placed on the one above it
        auto run_leg = [&] {
            for (int i = 0; i <= c.index; ++i) update_enemy_part(*part_at(boss, c.list, i), 0);
        };
        for (int k = 0; k < 40; ++k) run_leg();
        double ox = p.facing != 0 ? -p.hit_x[c.circle] : p.hit_x[c.circle];
        double cx = rotated_offset_x(p.x, ox, p.hit_y[c.circle], p.angle);
        double cy = rotated_offset_y(p.y + p.hit_offset_y, ox, p.hit_y[c.circle], p.angle);
        int col = static_cast<int>(cx) / 16, row = static_cast<int>(cy) / 16;
        tile_collision[row][col] = 1;
        tile_durability[row][col] = 1;
        tile_hp[row][col] = 5;
        run_leg();
        bool broken = tile_collision[row][col] == 0 || tile_hp[row][col] < 5;
        EXPECT_TRUE(broken) << "block at " << col << ", " << row;
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
        reset_enemy(boss, true);
    }
}

// The block test reaches 6 px either way of the circle's centre: with
// centre + 6 half a pixel into the next column to the right, or centre - 6
// half a pixel into the next column to the left, that column's block
// breaks; with centre + 7 or centre - 7 half a pixel into it (6 still
// short), it stays whole.
TEST_F(AreaFiveBossLegs, APieceBreaksBlocksSixPixelsEitherSideOfItsCircle)
{
    struct Case {
        const char* name;
        int side;       // +1 right of the centre, -1 left
        double reach;   // how far to that side lies half a pixel into the next column
        bool breaks;
    };
    const Case cases[] = {
        {"right, 6", 1, 6, true}, {"right, 7", 1, 7, false}, {"left, 6", -1, 6, true}, {"left, 7", -1, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_boss_stage(2, 0);
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        put_robot(centre_x() - 250, 150);
        Enemy& boss = boss_hovering();
        boss.facing = 0;
        boss.y = 150;
        boss.vx = 0;
        EnemyPart& p = *part_at(boss, 2, 0);   // the upper piece: one circle
        for (int k = 0; k < 40; ++k) update_enemy_part(p, 0);
        auto centre = [&p](double* x, double* y) {
            double ox = p.facing != 0 ? -p.hit_x[0] : p.hit_x[0];
            *x = rotated_offset_x(p.x, ox, p.hit_y[0], p.angle);
            *y = rotated_offset_y(p.y + p.hit_offset_y, ox, p.hit_y[0], p.angle);
        };
        double cx, cy;
        centre(&cx, &cy);
        // the next column to that side, and the point half a pixel into it
        const int col = static_cast<int>(cx + c.side * c.reach) / 16 + c.side;
        const double edge = c.side > 0 ? col * 16 + 0.5 : col * 16 + 15.5;
        boss.x += edge - (cx + c.side * c.reach);
        for (int k = 0; k < 40; ++k) update_enemy_part(p, 0);
        centre(&cx, &cy);
        ASSERT_NEAR(cx + c.side * c.reach, edge, 1e-6);
        const int row = static_cast<int>(cy) / 16;
        tile_collision[row][col] = 1;
        tile_durability[row][col] = 1;
        tile_hp[row][col] = 5;
        update_enemy_part(p, 0);
        bool broken = tile_collision[row][col] == 0 || tile_hp[row][col] < 5;
        EXPECT_EQ(broken, c.breaks);
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
        reset_enemy(boss, true);
    }
}

}  // namespace
