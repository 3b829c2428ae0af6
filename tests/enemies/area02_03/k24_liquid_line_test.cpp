// The liquid line of areas 2 and 6: one per stage, its swell, the area-6
// dispatch that speeds its wave, and the rows it keeps the flyers and
// jumpers above.
#include <gtest/gtest.h>

#include <cmath>

#include "core/stage/camera.h"
#include "enemies/shared/enemy_movement.h"
#include "support/area_world.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int director_line_id = 216;   // kind 24 in the band from slot 800
constexpr int map_line_id = 152;        // kind 24 in the band from slot 480
// placed as the twin bosses' director places it: 16 above the map's bottom
// (map_height 50), the surface 12 higher
constexpr double placed_y = 50 * 16 - 16;
constexpr double surface = placed_y - 12;

Enemy& spawn_line(int id) { return *spawn_enemy(id, 0, 0, placed_y, -1, -1, 0, 0, 0, 0, 0); }

TEST_F(Area2World, TheFirstLineRegistersItselfAsTheSurface)
{
    Enemy& e = spawn_line(director_line_id);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.slot, 800);
    EXPECT_EQ(master_enemy_index, 800);
    EXPECT_DOUBLE_EQ(e.y, surface);
    EXPECT_DOUBLE_EQ(e.work_d0, surface);
    EXPECT_EQ(e.frame, -1);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_EQ(e.spawn_value, 47);   // map_height - 3 rows above the liquid
    EXPECT_EQ(e.wipe_flag, 0);
    EXPECT_DOUBLE_EQ(e.margin_x, -1);
    EXPECT_DOUBLE_EQ(e.margin_y, -1);
}

TEST_F(Area2World, ASecondLineFreesItselfOnItsFirstUpdate)
{
    Enemy& first = spawn_line(director_line_id);
    update_enemy(first, 0);
    for (int id : {director_line_id, map_line_id}) {
        Enemy& second = spawn_line(id);
        update_enemy(second, 0);
        EXPECT_EQ(second.state, enemy_free) << id;
        EXPECT_EQ(master_enemy_index, 800) << id;
    }
    EXPECT_DOUBLE_EQ(first.y, surface);
}

struct SwellCase {
    int frames;          // updates after the first
    int wave_index;      // trunc(3.2 x frames), wrapped into 0-1023
    double amplitude;    // 1.6 x frames, at most 16
};

// The swell grows by 1.6 a frame to 16; the wave advances by 3.2 a frame.
TEST_F(Area2World, TheSurfaceSwellsTo16AndWavesBy3Point2AFrame)
{
    const SwellCase cases[] = {{1, 3, 1.6}, {7, 22, 11.2}, {12, 38, 16}, {322, 6, 16}};
    for (const SwellCase& c : cases) {
        master_enemy_index = -1;
        Enemy& e = spawn_line(director_line_id);
        update_enemy(e, 0);
        run_frames(e, c.frames);
        double expected = surface + std::sin(2 * pi * c.wave_index / 1024) * c.amplitude;
        EXPECT_NEAR(e.y, expected, 1e-9) << c.frames;
        EXPECT_DOUBLE_EQ(e.work_d0, surface) << c.frames;
        remove_enemy(e);
    }
}

// Stage 21 (area 6) runs the same line through the dispatch's own case,
// which adds 1.6 to the wave every frame.
TEST_F(Area2World, AreaSixRunsTheSameLineWithAFasterWave)
{
    stage_id = 21;
    Enemy& e = spawn_line(director_line_id);
    update_enemy(e, 0);
    EXPECT_EQ(master_enemy_index, e.slot);
    EXPECT_DOUBLE_EQ(e.work_d2, 1.6);   // the dispatch's share of the first update
    update_enemy(e, 0);
    EXPECT_NEAR(e.work_d2, 3.2 + 1.6 + 1.6, 1e-12);
    // the member drew this frame's surface before the dispatch's share: wave 4.8
    EXPECT_NEAR(e.y, surface + std::sin(2 * pi * 4 / 1024) * 1.6, 1e-9);
}

// With the line's 47 rows (752 px), a chase point and a landing search
// stop above the liquid: the view reaches to y 924 here, the map to 800.
TEST_F(Area2World, ChasePointsAndLandingsKeepAboveTheLinesRows)
{
    scroll_y = -700;
    player.player_y = 900;
    for (int c = 0; c < map_width; ++c) {
        tile_collision[floor_row][c] = 0;
        tile_collision[48][c] = 1;
    }
    Enemy probe;
    probe.x = 400;
    probe.y = 700;
    probe.box_top = 5;
    probe.box_bottom = 15;
    double ground_y = 0;

    double cx = probe.x, cy = probe.y;
    clamp_chase_point(32, 5, 15, &cx, &cy, 72, 0);
    EXPECT_DOUBLE_EQ(cy, 800 - 15);
    find_landing_column(probe, &ground_y, 0, 224, 128);
    EXPECT_DOUBLE_EQ(ground_y, 48 * 16);

    Enemy& e = spawn_line(director_line_id);
    update_enemy(e, 0);
    cx = probe.x;
    cy = probe.y;
    clamp_chase_point(32, 5, 15, &cx, &cy, 72, 0);
    EXPECT_DOUBLE_EQ(cy, 47 * 16 - 15);
    // no ground above the liquid: the aim point's height stands in
    find_landing_column(probe, &ground_y, 0, 224, 128);
    EXPECT_DOUBLE_EQ(ground_y, 900);
    scroll_y = 0;
}

}  // namespace
