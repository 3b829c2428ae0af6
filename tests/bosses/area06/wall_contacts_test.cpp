// What each area-6 boss member that flies with move_circle does when its box
// meets a wall: a vertical wall to its right, met heading right. The wall's
// angle is 768; the heading reflected off it is 2 x 768 - heading (0 comes
// back as 512, 100 as 412). The mid-boss, the second form and its pieces
// take the reflected heading (also as their body angle), 64 frames of
// bounce cooldown and half their speed; the first form goes through
// whatever its sweep meets, hurting the breakable tiles on its way; the
// others do the wall no harm. The escort flyers' rows are in
// escort_edges_test.cpp (coming in: 0 back as 512; leaving: destroyed).
#include <gtest/gtest.h>

#include <string>

#include "support/respawned_enemy.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr int midboss_id = 64 + 31;   // kind 31 of stage 22
constexpr int first_form_id = 96;
constexpr int second_form_id = 98;
constexpr int piece_id = 99;
constexpr short solid_word = 0x3FF;

enum Member { midboss_wandering, second_form, charging_piece, first_form };

struct WallRow {
    const char* name;
    Member member;
    short stage;
    double heading_in;
    bool bounces;
    double heading_out;   // also the body angle; for a member that goes through, unchanged
    bool hurts_wall;      // whether its move takes hit points off breakable tiles
};

const WallRow rows[] = {
    {"MidbossWandering", midboss_wandering, 22, 100, true, 412, false},
    {"SecondForm", second_form, 24, 0, true, 512, false},
    {"ChargingPiece", charging_piece, 24, 0, true, 512, false},
    {"FirstFormGoesThrough", first_form, 24, 0, false, 0, true},
};

class AreaSixWallContact : public BossStageWorld, public ::testing::WithParamInterface<WallRow> {
protected:
    double x0 = 0, y0 = 0;
    int wall_column = 0;

    void open_view_with_wall()
    {
        int first_column = static_cast<int>(-scroll_x / 16), first_row = static_cast<int>(-scroll_y / 16);
        for (int row = first_row; row < first_row + 14 && row < map_height; ++row)
            for (int col = first_column; col < first_column + 28 && col < map_width; ++col) {
                tile_collision[row][col] = col == wall_column ? solid_word : 0;
                tile_durability[row][col] = tile_hp[row][col] = col == wall_column ? 99999 : 0;
            }
    }

    Enemy& bring(const WallRow& c)
    {
        start_empty_stage(c.stage, 1);
        x0 = -scroll_x + 160;
        y0 = -scroll_y + 100;
        // the first form's goal lies 64 px ahead (kept 224 px inside the map)
        wall_column = static_cast<int>(x0 + (c.member == first_form ? 16 : 64)) / 16;
        open_view_with_wall();
        // the robot far right on the body's line: every goal lies straight ahead
        put_robot(x0 + 700, y0);
        boss_script_state = 16;
        switch (c.member) {
        case midboss_wandering: {
            Enemy& e = *spawn_enemy(midboss_id, 0, x0, y0, -1, -1, 0, 0, 0, 0, 0);
            run_record(e, true);
            e.x = x0;
            e.y = y0;
            e.spawn_value = 1;   // on a leg
            e.work_d2 = 0;
            e.work_d3 = 1000;
            e.work_d4 = 2.4;
            e.phase = 0;
            e.heading = c.heading_in;
            return e;
        }
        case second_form: {
            Enemy& e = *spawn_enemy(second_form_id, 0, x0, y0, -1, -1, 0, 0, 0, 0, 0);
            run_record(e, false);
            e.x = x0;
            e.y = player_target_y();   // level with its chase point
            e.heading = c.heading_in;
            e.work_d4 = 2;
            return e;
        }
        case charging_piece: {
            Enemy& form = *spawn_enemy(second_form_id, 0, x0 - 120, y0, -1, -1, 0, 0, 0, 0, 0);
            run_record(form, false);
            Enemy& e = *spawn_enemy(piece_id, 0, x0, y0, -1, -1, 2, 0, 0, 0, 0);
            run_record(e, false);
            e.x = x0;
            e.y = y0;
            e.work_i1 = 2;        // charge
            e.work_i2 = 1;        // under way
            e.walker_count = 1;   // its goal already taken
            e.counter = 0;
            e.phase = 0;
            e.target_x = x0 + 400;
            e.target_y = y0;
            e.heading = c.heading_in;
            e.work_d4 = 2;
            return e;
        }
        case first_form: {
            Enemy& e = *spawn_enemy(first_form_id, 0, x0, y0, -1, -1, 0, 0, 0, 0, 0);
            run_record(e, false);
            e.x = x0;
            e.y = y0;
            e.phase = 0;   // fighting
            e.heading = c.heading_in;
            e.work_d4 = 0.8;
            return e;
        }
        }
        return enemy_table[0];
    }
};

TEST_P(AreaSixWallContact, TakesTheReflectedHeadingOrGoesThrough)
{
    const WallRow& c = GetParam();
    Enemy& e = bring(c);
    ASSERT_EQ(e.state, enemy_live);
    double wall_x = wall_column * 16.0;
    bool bounced = false;
    int first_hurt_frame = -1;
    for (int f = 0; f < 200 && !bounced && e.state == enemy_live; ++f) {
        double before_x = e.x;
        run_record(e, c.member == midboss_wandering);
        for (int row = 0; row < map_height; ++row) {
            int hp = tile_hp[row][wall_column];
            // the wall's own tiles keep their durability of 99999
            if (tile_durability[row][wall_column] == 99999 && hp != 99999 && first_hurt_frame < 0) first_hurt_frame = f;
        }
        if (c.member == first_form) {
            ASSERT_DOUBLE_EQ(e.x, before_x + e.vx) << "it takes the new point";
            if (e.x > wall_x + 16) break;
        } else {
            bounced = e.phase == 64;
        }
    }
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(first_hurt_frame >= 0, c.hurts_wall) << "first hurt on frame " << first_hurt_frame;
    if (!c.bounces) {
        EXPECT_GT(e.x, wall_x + 16) << "through the wall";
        return;
    }
    ASSERT_TRUE(bounced);
    EXPECT_DOUBLE_EQ(e.heading, c.heading_out);
    EXPECT_EQ(e.heading_copy, static_cast<short>(c.heading_out));
    if (c.member == charging_piece) {
        EXPECT_EQ(e.work_i2, 0) << "the wall ends the charge";
    }
    if (c.member == midboss_wandering) {
        EXPECT_DOUBLE_EQ(e.work_d2, e.work_d3 + 1) << "the wall ends the leg";
    }
}

INSTANTIATE_TEST_SUITE_P(Members, AreaSixWallContact, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<WallRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The mid-boss of stage 22 comes in at its cell, column 144 of row 11
// (x 2312, y 184), and a leg level with it keeps that height exactly: a
// level heading has no sine. Its box (40 each way) is probed every 16 px
// from the top, at y - 40, -24, -8, 8, 24 and 40: at 144, 160, 176, 192,
// 208 and 224 there, every one on a tile edge. The robot stands where the
// drawn point lies level with the body, left of the platform of row 10,
// columns 120-123 (x 1920-1983, y 160-175, on a post at column 120): the
// leg heads 512. When the box's left side reaches column 123 its probe at
// 160 goes into the platform from the side, and the one at 176 meets its
// underside from below. The wandering move takes the first contact it
// finds, columns from the trailing side and each from the top: the side,
// so the heading comes back off it, 2 x 768 - 512 = 0 (a move that looked
// on would take the underside and keep 512); the body stays where the
// frame began, the leg ends, 64 bounce frames.
class AreaSixMidbossLevelLeg : public BossStageWorld {};

TEST_F(AreaSixMidbossLevelLeg, IntoAPlatformItTurnsOffThePlatformsSide)
{
    constexpr int column = 144, row = 11;
    constexpr double platform_right = 124 * 16.0;
    start_empty_stage(22, 1);
    player.hit_offset_x = 0;
    player.hit_offset_y = 0;
    for (int c = 120; c <= 123; ++c) ASSERT_GT(tile_collision[10][c], 0) << "the platform, column " << c;
    Enemy* spawned = spawn_from_cell(midboss_id, column, row);
    ASSERT_NE(spawned, nullptr);
    Enemy& e = *spawned;
    ASSERT_EQ(e.x, 2312);
    ASSERT_EQ(e.y, 184);
    put_robot(1780, 184);
    run_record(e, true);
    ASSERT_EQ(e.state, enemy_live);
    // it comes in heading 0 and brakes to a stop before it draws its point
    for (int f = 0; f < 100 && e.work_d4 != 0; ++f) run_record(e, true);
    ASSERT_EQ(e.work_d4, 0);
    ASSERT_EQ(e.y, 184);
    put_robot_for_level_point(1780, 184);
    run_record(e, true);
    ASSERT_EQ(e.spawn_value, 1) << "on its leg";
    ASSERT_EQ(e.target_y, 184);
    ASSERT_EQ(e.heading, 512);
    double x_before = e.x;
    for (int f = 0; f < 400 && e.phase == 0; ++f) {
        x_before = e.x;
        run_record(e, true);
    }
    ASSERT_EQ(e.phase, 64) << "it met the platform";
    EXPECT_GE(x_before - 40, platform_right);
    EXPECT_LT(x_before - 40, platform_right + 2.4) << "within a frame's move of the platform's side";
    EXPECT_EQ(e.heading, 0);
    EXPECT_EQ(e.x, x_before);
    EXPECT_EQ(e.y, 184);
    EXPECT_DOUBLE_EQ(e.work_d2, e.work_d3 + 1) << "the wall ends the leg";
}

}  // namespace
