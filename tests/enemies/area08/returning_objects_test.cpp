// The extra area's returning objects: the hatch that sinks in from above and
// lets small fry out (kind 23) and the body that rises from below with its
// missile hatch (kind 25); both come back after their death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/effects/effect.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "support/area_world.h"
#include "support/picture_loop.h"

namespace {

constexpr int hatch_id = 151;  // kind 23 in the band of slots 480-799
constexpr int body_id = 153;   // kind 25 in the same band
constexpr int column = 18, row = 5;
constexpr double placed_x = column * 16 + 8, placed_y = row * 16 + 8;
constexpr double bob_radians = 2 * M_PI / 1024;

// Stage 29 (the extra area's first stage) on NORMAL, three robots left:
// scaled_interval(24, 0) takes index 1 there: 24 x 1700 / 1000 = 40;
// scaled_interval(10, 2) = 10 x 1400 / 1000 = 14; the respawn delay is
// 330 - 30 = 300. Both have 290 hit points: max(2, 17 x 4) x 2 x 10 = 1360.
class ExtraAreaWorld : public AreaWorld {
protected:
    ExtraAreaWorld() : AreaWorld(29) {}
    void TearDown() override
    {
        respawn_hold = 0;
        stage_clear_state = 0;
        AreaWorld::TearDown();
    }
    static Enemy& spawn_placed(int id) { return *spawn_enemy(id, 0, placed_x, placed_y, column, row, 0, 0, 0, 0, 0); }
    static int enemies_of_kind(int kind)
    {
        return live_in(enemy_table, [kind](const Enemy& e) { return e.kind == kind; });
    }
    static Enemy* in_upper_band(int kind)
    {
        for (int s = enemy_band_start[3]; s < enemy_band_end[3]; ++s)
            if (enemy_table[s].state != enemy_free && enemy_table[s].kind == kind) return &enemy_table[s];
        return nullptr;
    }
    // Sinks the hatch in until it is in place (phase 0).
    static void settle(Enemy& e)
    {
        update_enemy(e, 0);
        for (int i = 0; i < 400 && e.phase != 0; ++i) update_enemy(e, 0);
        ASSERT_EQ(e.phase, 0);
    }
};

// ---------------------------------------------------------------- kind 23

// 48 above the map, sinking 0.8 a frame and bobbing 16 about its line,
// 4 a frame.
TEST_F(ExtraAreaWorld, HatchSinksInFromAboveTheMap)
{
    Enemy& e = spawn_placed(hatch_id);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 290);
    EXPECT_EQ(e.score_value, 1360);
    EXPECT_EQ(e.hit_radius[0], 24);
    EXPECT_EQ(e.box_half_width, 32);
    EXPECT_EQ(e.spawn_value, 40);
    EXPECT_DOUBLE_EQ(e.y, -48);
    EXPECT_DOUBLE_EQ(e.work_d2, placed_y);
    EXPECT_EQ(e.phase, -1);
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, -47.2);
    EXPECT_NEAR(e.y, -47.2 + 16 * std::cos(4 * bob_radians), 1e-9);
    settle(e);
    EXPECT_DOUBLE_EQ(e.work_d0, placed_y);
    EXPECT_DOUBLE_EQ(e.vy, 0);
}

// With the clock at 0 the release starts when it reaches 40 (update 41) at
// phase 2, counted to 3 that update; the hatch opens a picture on every
// phase divisible by 4 (picture 7 at phase 28, update 66) and lets a fry out
// every 14 frames open: updates 79, 93, 107, 121, 135. It shuts a picture
// every 4 frames (shut on 135 + 28) and the clock, 0 on 135, starts the
// next release on update 175.
TEST_F(ExtraAreaWorld, HatchLetsFiveSmallFryOutThenShuts)
{
    Enemy& e = spawn_placed(hatch_id);
    settle(e);
    e.counter = 0;
    std::vector<int> releases;
    Enemy* first = nullptr;
    double first_y = 0;
    for (int k = 1; k <= 163; ++k) {
        int before = enemies_of_kind(12);
        double y = e.y;   // the fry comes out before this frame's bob
        update_enemy(e, 0);
        if (enemies_of_kind(12) > before) {
            releases.push_back(k);
            for (Enemy& f : enemy_table)
                if (!first && f.state != enemy_free && f.kind == 12) {
                    first = &f;
                    first_y = y;
                }
        }
        if (k == 66) {
            EXPECT_EQ(e.frame, 7);
        }
        if (k == 162) {
            EXPECT_EQ(e.frame, 1);
        }
    }
    EXPECT_EQ(releases, (std::vector<int>{79, 93, 107, 121, 135}));
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.phase, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->x, placed_x);
    // spawn id 76 at the hatch, angle 256 (down), spawn flags 9, no map
    // cell, spawn flag and spawn value 0; the hatch does not run it
    EXPECT_DOUBLE_EQ(first->y, first_y);
    EXPECT_EQ(first->state, enemy_spawned);
    EXPECT_EQ(first->angle, 256);
    EXPECT_EQ(first->frame, 9);
    EXPECT_EQ(first->cell_column, -1);
    EXPECT_EQ(first->cell_row, -1);
    EXPECT_EQ(first->spawn_flag, 0);
    EXPECT_EQ(first->spawn_value, 0);
    EXPECT_GE(first->slot, enemy_band_start[2]);
    EXPECT_LT(first->slot, enemy_band_end[2]);
    run_frames(e, 11);
    EXPECT_EQ(e.phase, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 3);
}

// A hatch that sinks in while the robot is down (a wreck, on to 64 frames
// after the hatch is in place) holds its clock at the 1 its set-up frame
// left. From the robot's first frame up the clock reads k on frame k, so the
// release starts on frame 40 at phase 2, counted to 3; the hatch opens a
// picture on every phase divisible by 4 (frames 41, 45, ... 65: picture 7 at
// phase 28) and, open, lets a fry out every 14 frames it counts: 78, 92,
// 106, 120, 134.
TEST_F(ExtraAreaWorld, HatchSunkInWhileTheRobotWasDownOpensOnItsPhase)
{
    Enemy& e = spawn_placed(hatch_id);
    player.destroyed_timer = 1;
    settle(e);
    run_frames(e, 64);
    player.destroyed_timer = 0;
    std::vector<int> releases;
    for (int k = 1; k <= 134; ++k) {
        int before = enemies_of_kind(12);
        update_enemy(e, 0);
        if (enemies_of_kind(12) > before) releases.push_back(k);
        if (k < 40) {
            ASSERT_EQ(e.phase, 0) << k;
        } else if (k <= 65) {
            EXPECT_EQ(e.phase, k - 37) << k;
            EXPECT_EQ(e.frame, (k - 37) / 4) << k;
        }
    }
    EXPECT_EQ(releases, (std::vector<int>{78, 92, 106, 120, 134}));
}

struct HatchHold {
    const char* name;
    short destroyed_timer;
    double robot_x;
};

// A destroyed robot, or a robot 500 px away (beyond 336), holds the clock.
const HatchHold hatch_holds[] = {
    {"RobotDestroyed", 1, 224},
    {"RobotFar", 0, 796},
};

class HatchHeld : public ExtraAreaWorld, public ::testing::WithParamInterface<HatchHold> {};

TEST_P(HatchHeld, LetsNothingOut)
{
    const HatchHold& h = GetParam();
    Enemy& e = spawn_placed(hatch_id);
    settle(e);
    e.counter = 0;
    player.destroyed_timer = h.destroyed_timer;
    player.player_x = h.robot_x;
    run_frames(e, 200);
    EXPECT_EQ(enemies_of_kind(12), 0);
    EXPECT_EQ(e.phase, 0);
    player.destroyed_timer = 0;
}

INSTANTIATE_TEST_SUITE_P(Extra, HatchHeld, ::testing::ValuesIn(hatch_holds),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReturnCase {
    const char* name;
    int id;
    int kind;
    int hold_frames;  // updates of the wait under a boss's respawn hold
    int alert_at;     // update of the wait that raises the alert
    int back_at;      // update that frees the record for its successor
    short alert_angle;
};

// The hatch: alert on the timer D = 300 at the top edge, back when it passes
// D; a hold of 50 frames stops its wait. The body: alert on D / 2 - 48 = 102
// at the bottom edge, back after D; it waits through a hold.
const ReturnCase return_cases[] = {
    {"Hatch", hatch_id, 23, 0, 300, 301, 768},
    {"HatchUnderRespawnHold", hatch_id, 23, 50, 350, 351, 768},
    {"Body", body_id, 25, 0, 102, 301, 256},
    {"BodyUnderRespawnHold", body_id, 25, 50, 102, 301, 256},
};

class Returning : public ExtraAreaWorld, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(Returning, ComesBackAtItsPlaceAfterTheRespawnDelay)
{
    const ReturnCase& c = GetParam();
    Enemy& e = spawn_placed(c.id);
    run_frames(e, 2);
    int before = run.score;
    damage_enemy(e, 290);
    EXPECT_EQ(run.score - before, 1360);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_waiting);
    EXPECT_EQ(e.frame, -1);
    const WaitTimes t = time_the_wait(e, 400, c.hold_frames);
    EXPECT_EQ(t.alert_at, c.alert_at);
    EXPECT_EQ(t.back_at, c.back_at);
    ASSERT_NE(t.alert, nullptr);
    EXPECT_EQ(t.alert->angle, c.alert_angle);
    Enemy* next = in_upper_band(c.kind);
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->x, placed_x);
    EXPECT_DOUBLE_EQ(next->y, placed_y);
    EXPECT_EQ(next->cell_column, column);
    EXPECT_EQ(next->cell_row, row);
}

TEST_P(Returning, DestroyedAfterTheStageIsWonNeverReturns)
{
    const ReturnCase& c = GetParam();
    Enemy& e = spawn_placed(c.id);
    run_frames(e, 2);
    stage_clear_state = 1;
    e.state = enemy_dying;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
}

INSTANTIATE_TEST_SUITE_P(Extra, Returning, ::testing::ValuesIn(return_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- kind 25

// Its picture steps on every fourth frame through the eight columns 0-7.
TEST_F(ExtraAreaWorld, BodyLoopsItsEightPictures)
{
    still_surface(180);
    Enemy& e = spawn_placed(body_id);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    int lived = 0;
    int wraps = run_picture_loop(e, {0, 7}, 100, &lived);
    EXPECT_EQ(lived, 100);
    EXPECT_GE(wraps, 2);
}

// 192 below the 50-row map (y 992) with its missile hatch behind it; two
// rising effects beside it on timer 24; on timer 32 it moves to 48 below
// the surface at 180, that is y 228.
TEST_F(ExtraAreaWorld, BodyRisesOutOfTheLiquidWithItsHatch)
{
    still_surface(180);
    Enemy& e = spawn_placed(body_id);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 290);
    EXPECT_EQ(e.score_value, 1360);
    const short circles[3][3] = {{11, -20, -7}, {11, 20, -7}, {24, 0, -5}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.hit_radius[i], circles[i][0]) << i;
        EXPECT_EQ(e.hit_x[i], circles[i][1]) << i;
        EXPECT_EQ(e.hit_y[i], circles[i][2]) << i;
    }
    double deep = map_height * 16.0 + 192;
    EXPECT_DOUBLE_EQ(e.y, deep);
    EXPECT_DOUBLE_EQ(e.vy, -1.6);
    EXPECT_EQ(e.phase, -2);
    ASSERT_EQ(e.part_count_1, 1);
    EXPECT_EQ(part(e, 1, 0).kind, 25);
    EXPECT_EQ(part(e, 1, 0).frame, 0);
    run_frames(e, 24);
    EXPECT_EQ(effects_at(29, placed_x - 12, deep), 1);
    EXPECT_EQ(effects_at(29, placed_x + 12, deep), 1);
    // both with parameter 0, direction 0, speed 0, in layer 2, at scale 1
    int rising = 0;
    for (int s = 0; s < effect_capacity; ++s) {
        const Effect& f = effect_table[s];
        if (f.state == 0 || f.kind != 29) continue;
        ++rising;
        EXPECT_EQ(f.picture_angle, 0);
        EXPECT_EQ(f.direction, 0);
        EXPECT_DOUBLE_EQ(f.speed, 0);
        EXPECT_DOUBLE_EQ(f.scale, 1.0);
        EXPECT_GE(s, effect_layer_start[2]);
        EXPECT_LT(s, effect_layer_end[2]);
    }
    EXPECT_EQ(rising, 2);
    run_frames(e, 7);
    EXPECT_EQ(e.phase, -2);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, -1);
    EXPECT_DOUBLE_EQ(e.y, 228);
    // still in the stage's first 96 frames: it waits there
    run_frames(e, 50);
    EXPECT_DOUBLE_EQ(e.y, 228);
    frame_counter = 96;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, 226.4);
    EXPECT_NEAR(e.y, 226.4 + 16 * std::cos(4 * bob_radians), 1e-9);
}

}  // namespace
