// Area 4's wall launcher with its drones (kind 22) and the lightning
// emitter (kind 24).
#include <gtest/gtest.h>

#include "platform/kit_sys.h"

#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "area4_world.h"

namespace {

// ---------------------------------------------------------------- launcher

constexpr int launcher_column = 16, launcher_row = 9;   // on the floor, right of the robot

Enemy& spawn_launcher()
{
    return *spawn_enemy(86, 0, launcher_column * 16 + 8, launcher_row * 16 + 8, launcher_column, launcher_row, 0, 0,
                        0, 0, 0);
}

// On the floor it points up (768) and sits 8 higher; its opening is checked
// 24 px above it. Interval 48 x 1400 / 1000 x 14 / 10 = 93; score
// max(2, 23 x 4) x 2 x 10.
TEST_F(Area4World, LauncherMountsOnTheFloorFacingUp)
{
    Enemy& e = spawn_launcher();
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.angle, 768);
    EXPECT_DOUBLE_EQ(e.y, 144);
    EXPECT_DOUBLE_EQ(e.x, 264);
    EXPECT_DOUBLE_EQ(e.work_d0, 0);
    EXPECT_DOUBLE_EQ(e.work_d1, 24);
    EXPECT_EQ(e.hp, 560);
    EXPECT_EQ(e.score_value, 1840);
    EXPECT_EQ(e.spawn_value, 93);
}

struct ReleaseCase {
    const char* name;
    short difficulty;
    int wait;   // (12 - difficulty) x 5
};

class LauncherRelease : public Area4World, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(LauncherRelease, OneDroneAFixedWaitAfterTheHatchIsOpen)
{
    difficulty = GetParam().difficulty;
    Enemy& e = spawn_launcher();
    int open_frame = -1, drone_frame = -1;
    for (int f = 0; f < 400 && drone_frame < 0; ++f) {
        update_enemy(e, 0);
        if (open_frame < 0 && e.frame == 6) open_frame = f;
        if (enemy_table[e.slot + 1].kind >= 0) drone_frame = f;
    }
    ASSERT_GE(open_frame, 0);
    ASSERT_GE(drone_frame, 0);
    EXPECT_EQ(drone_frame - open_frame, GetParam().wait);
    const Enemy& drone = enemy_table[e.slot + 1];
    EXPECT_EQ(drone.kind, 22);
    EXPECT_EQ(drone.frame, 9);
    EXPECT_EQ(drone.angle, 768);
    EXPECT_DOUBLE_EQ(drone.x, e.x);
    EXPECT_DOUBLE_EQ(drone.y, e.y);
    // one drone an opening: the hatch closes at once
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.work_i1, 0);
    run_frames(e, 24);
    EXPECT_EQ(e.frame, 0);
    EXPECT_LT(enemy_table[e.slot + 2].kind, 0);
}

const ReleaseCase release_cases[] = {{"Easy", 0, 60}, {"Normal", 1, 55}, {"Ultra", 4, 40}};

INSTANTIATE_TEST_SUITE_P(Area4, LauncherRelease, ::testing::ValuesIn(release_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Area4World, LauncherWithTheRobotBehindItNeverOpens)
{
    // the robot 400 px away: beyond its reach of 336
    player.player_x = 264 + 400;
    player.player_y = 136;
    Enemy& e = spawn_launcher();
    run_frames(e, 300);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.frame, 0);
    EXPECT_LE(e.counter, 1);
}

// Its reach of 336 is a distance: a robot 300 px to its side and level
// with it (256 off its upward facing, inside its front arc of 320) is in
// reach, and the hatch opens for it.
TEST_F(Area4World, LauncherOpensForARobotLevelWithItWithinReach)
{
    player.player_x = 264 + 300;
    player.player_y = 136;
    Enemy& e = spawn_launcher();
    int open_frame = -1;
    for (int f = 0; f < 400 && open_frame < 0; ++f) {
        update_enemy(e, 0);
        if (e.frame == 6) open_frame = f;
    }
    EXPECT_GE(open_frame, 0);
}

struct FallCase {
    const char* name;
    int first_hole, last_hole;   // columns of row 10 taken away
    bool explodes;
};

class LauncherFall : public Area4World, public ::testing::WithParamInterface<FallCase> {};

// Its score comes when its support goes; it then falls by 0.09 a frame.
TEST_P(LauncherFall, ScoresAtOnceAndFalls)
{
    const FallCase& c = GetParam();
    Enemy& e = spawn_launcher();
    update_enemy(e, 0);
    for (int col = c.first_hole; col <= c.last_hole; ++col) tile_collision[floor_row][col] = 0;
    int before = run.score;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 5);
    EXPECT_EQ(run.score - before, 1840);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.frame, 7);
    EXPECT_EQ(live_effects_of_kind(1), 1);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.box_bottom, 4);
    EXPECT_DOUBLE_EQ(e.vx, 0);
    EXPECT_DOUBLE_EQ(e.vy, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.box_half_width, 16);   // seated on the floor (768): 16 wide as it falls
    if (c.explodes) {
        // the floor is 12 px under its bottom of 4: the first fall touches it
        for (int i = 0; i < 40 && e.state == 4; ++i) update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_free);
        EXPECT_GT(live_effects(), 1);
    } else {
        EXPECT_DOUBLE_EQ(e.vy, 0.09000000357627869);
        update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(e.vy, 0.09000000357627869 * 2);
        for (int i = 0; i < 200 && e.state == 4; ++i) update_enemy(e, 0);
        // out of the view by its rough radius: gone without a blast
        EXPECT_EQ(e.state, enemy_free);
        EXPECT_GT(e.y, 224 + 24);
        EXPECT_EQ(live_effects(), 1);
    }
    EXPECT_EQ(run.score - before, 1840);
}

const FallCase fall_cases[] = {
    {"OneSupportGone", 17, 17, true},
    {"FloorGone", 15, 17, false},
};

INSTANTIATE_TEST_SUITE_P(Area4, LauncherFall, ::testing::ValuesIn(fall_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- drone

// Straight from a launcher's hatch at (300, 60) pointing up.
Enemy& spawn_drone(double x, double y, short angle)
{
    return *spawn_enemy(86, angle, x, y, -1, -1, 9, 0, 0, 0, 0);
}

TEST_F(Area4World, DroneLeavesClosesInStopsDropsFourBombsAndDashes)
{
    Enemy& e = spawn_drone(300, 60, 768);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 32);
    EXPECT_EQ(e.score_value, 400);
    EXPECT_EQ(e.frame, 8);
    EXPECT_DOUBLE_EQ(e.heading, 768);
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.contact_damage, -34);
    EXPECT_EQ(e.spawn_flag, 1);
    EXPECT_EQ(e.part_count_2, 1);
    EXPECT_EQ(part(e, 2, 0).kind, 22);
    // 32 px out of the hatch at 1.6: twenty frames
    run_frames(e, 19);
    EXPECT_EQ(e.phase, 0);
    EXPECT_NEAR(e.y, 60 - 19 * 1.6, 1e-9);
    run_frames(e, 2);
    ASSERT_EQ(e.phase, 1);
    EXPECT_GE(e.work_i0, 10);
    EXPECT_LE(e.work_i0, 30);
    EXPECT_DOUBLE_EQ(e.work_d2, 2.0 + (e.slot % 5 - 2) * 0.5);
    int f = 0;
    while (e.phase == 1 && f < 100) {
        update_enemy(e, 0);
        ++f;
    }
    ASSERT_EQ(e.phase, 2);
    EXPECT_DOUBLE_EQ(e.work_d4, 0);
    EXPECT_DOUBLE_EQ(e.heading, angle_to_point(e.x, e.y, 224, 136));
    EXPECT_GT(part(e, 2, 0).phase, 0);
    double x = e.x, y = e.y;
    for (int i = 0; i < 60 && part(e, 2, 0).phase != 0; ++i) {
        update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(e.x, x);   // it holds still while the hatch works
        EXPECT_DOUBLE_EQ(e.y, y);
    }
    EXPECT_EQ(heavy_of_kind(0), 4);
    run_frames(e, 8);
    EXPECT_DOUBLE_EQ(e.work_d4, 3.2);
    EXPECT_EQ(heavy_of_kind(0), 4);
}

// Its picture spins: the angle starts at 0 and turns by 16 every live frame,
// whatever the drone does, round past a whole turn. Only its picture reads
// it: its one circle and its hatch sit on its centre.
TEST_F(Area4World, DroneSpinsItsPictureBySixteenAFrame)
{
    Enemy& e = spawn_drone(300, 60, 768);
    update_enemy(e, 0);
    ASSERT_EQ(e.angle, 0);
    for (int frame = 1; frame <= 70; ++frame) {
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live) << frame;
        EXPECT_EQ(e.angle, frame * 16 % 1024) << frame;
    }
}

// Out of a hatch at (200, 60) pointing right (slot 160: cap (0 - 2) x 0.5 +
// 2.0 = 1.0). Seeded with 1, the draws at 32 px out are 41, 18467, 6334: a
// limit of 41 % 21 + 10 = 30 frames, chase offsets (2 - 2) x 16 = 0 and
// (4 - 2) x 8 = 16. Its chase point is then right of and below it: x = 224 +
// 64 x 1.5 = 320, y = 136 - 80 / 3. The frame that takes it 32 px out
// already closes in (the steps run one after another): from (230.4, 60) the
// point lies at 82 of 1024, the heading turns to 8 and the speed falls by 0.4
// from 1.6 toward (516 - 74) / 516. It goes on turning down by 8 a frame
// toward the point (83, 84, 84 from where it is), and never climbs toward the
// map's top: only the flyers told to climb out do that. The speed meets the
// wanted (516 - |a - heading|) / 516 from then on.
TEST_F(Area4World, DroneClosesInOnItsChasePointNotTheMapsTop)
{
    sys_srand(1);
    Enemy& e = spawn_drone(200, 60, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.slot, 160);
    // twenty frames of 1.6 take it 32 px out, and the last already chases
    run_frames(e, 20);
    ASSERT_EQ(e.phase, 1);
    EXPECT_EQ(e.spawn_value, 1);
    EXPECT_EQ(e.work_i0, 30);
    EXPECT_DOUBLE_EQ(e.work_d0, 0);
    EXPECT_DOUBLE_EQ(e.work_d1, 16);
    EXPECT_DOUBLE_EQ(e.work_d2, 1.0);
    EXPECT_NEAR(e.x, 232, 1e-9);   // it moved along its old heading
    EXPECT_DOUBLE_EQ(e.y, 60);
    EXPECT_DOUBLE_EQ(e.heading, 8);
    EXPECT_NEAR(e.work_d4, 1.6 - 0.4, 1e-12);
    struct Frame {
        short aim;
        double heading, speed;
    };
    const Frame path[] = {
        {83, 16, (516.0 - 67) / 516},
        {84, 24, (516.0 - 60) / 516},
        {84, 32, (516.0 - 52) / 516},
    };
    double x = e.x, y = e.y, heading = 8, speed = 1.6 - 0.4;
    for (const Frame& f : path) {
        update_enemy(e, 0);
        x += cos_table[static_cast<int>(heading)] * speed;
        y += sin_table[static_cast<int>(heading)] * speed;
        EXPECT_DOUBLE_EQ(e.heading, f.heading) << f.aim;
        EXPECT_NEAR(e.work_d4, f.speed, 1e-12) << f.aim;
        EXPECT_NEAR(e.x, x, 1e-9) << f.aim;
        EXPECT_NEAR(e.y, y, 1e-9) << f.aim;
        heading = f.heading;
        speed = f.speed;
    }
}

TEST_F(Area4World, DroneHittingTheFloorExplodesWithoutScore)
{
    Enemy& e = spawn_drone(300, 148, 256);
    int before = run.score;
    for (int i = 0; i < 10 && e.state != enemy_free; ++i) update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(run.score, before);
    EXPECT_GT(live_effects(), 0);
}

// Its contact damage is negative: touching the robot ends it, and shot
// down it scores max(2, 5 x 4) x 2 x 10.
TEST_F(Area4World, DroneBurstsOnTouchingTheRobotOrWhenShot)
{
    Enemy& touching = spawn_drone(player.player_x, player.player_y, 768);
    Enemy& shot = spawn_drone(350, 40, 768);
    for (int f = 0; f < 3; ++f) update_enemy_band(160, enemy_band_high_water[2]);
    EXPECT_EQ(touching.kind, -1);
    ASSERT_EQ(shot.state, enemy_live);
    int before = run.score;
    damage_enemy(shot, 32);
    EXPECT_EQ(run.score - before, 400);
    update_enemy(shot, 0);
    EXPECT_EQ(shot.state, enemy_free);
}

// Shot down it bursts in a medium explosion in the middle effect layer.
TEST_F(Area4World, ADroneShotDownBurstsInTheMiddleEffectLayer)
{
    Enemy& e = spawn_drone(350, 40, 768);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(live_effects(), 0);
    damage_enemy(e, e.hp);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    int in_middle = 0, elsewhere = 0;
    for (int slot = 0; slot < effect_capacity; ++slot) {
        if (effect_table[slot].state == 0) continue;
        if (slot >= effect_layer_start[1] && slot < effect_layer_start[2]) ++in_middle;
        else ++elsewhere;
    }
    EXPECT_GT(in_middle, 0);
    EXPECT_EQ(elsewhere, 0);
}

// ---------------------------------------------------------------- emitter

// Placed at (224, 48): it starts at -64 and sinks to 48 + 24.
Enemy& spawn_emitter() { return *spawn_enemy(88, 0, 224, 48, 14, 3, 0, 0, 0, 0, 0); }

TEST_F(Area4World, EmitterSinksInFromAboveTheMapAndHovers)
{
    Enemy& e = spawn_emitter();
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 400);
    EXPECT_EQ(e.score_value, 1600);
    EXPECT_DOUBLE_EQ(e.work_d2, 48);
    EXPECT_DOUBLE_EQ(e.work_d0, -64);
    EXPECT_DOUBLE_EQ(e.y, -64);
    EXPECT_DOUBLE_EQ(e.vy, 1.6);
    EXPECT_EQ(e.spawn_value, -1);
    EXPECT_EQ(e.shot_group_guard, 1);
    EXPECT_EQ(part(e, 2, 0).kind, 24);
    // 104 px at 1.6 (65 frames), then the last 32 slow down to 0.1
    run_frames(e, 60);
    EXPECT_EQ(e.spawn_value, -1);
    run_frames(e, 300);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, 72);
    EXPECT_DOUBLE_EQ(e.vy, 0);
    const YRange bob = y_range_over(e, 256);
    EXPECT_NEAR(bob.low, 72 - 16, 1e-9);
    EXPECT_NEAR(bob.high, 72 + 16, 1e-9);
}

// The strike interval: 32 x 1400 / 1000 x 14 / 10 = 61. A strike starts on
// the frame the activity counter equals it and takes its phase from 1 to 2
// at once; the column leaves at phase 64 (62 frames on), the strike ends at
// phase 192.
TEST_F(Area4World, EmitterStrikesItsColumnDownward)
{
    Enemy& e = spawn_emitter();
    int start = -1;
    for (int f = 0; f < 200 && start < 0; ++f) {
        int counter = e.counter;
        update_enemy(e, 0);
        if (e.phase > 0) {
            start = f;
            EXPECT_EQ(counter, 61);
        }
    }
    ASSERT_GE(start, 0);
    EXPECT_EQ(e.phase, 2);
    EXPECT_EQ(part(e, 2, 0).phase, 2);
    run_frames(e, 61);
    EXPECT_EQ(live_bullets_of_kind(17), 0);
    update_enemy(e, 0);
    ASSERT_EQ(live_bullets_of_kind(17), 1);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_EQ(b.param, e.slot);
        EXPECT_DOUBLE_EQ(b.x, e.x);
        EXPECT_EQ(b.angle, 256);
    }
    run_frames(e, 127);
    EXPECT_EQ(e.phase, 191);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    // the next strike waits for the counter to reach 61 again
    run_frames(e, 60);
    EXPECT_EQ(e.phase, 0);
    run_frames(e, 2);
    EXPECT_GT(e.phase, 0);
}

struct EmitterReturn {
    const char* name;
    short hold;
    short clear_state;
    bool comes_back;
};

class EmitterRespawn : public Area4World, public ::testing::WithParamInterface<EmitterReturn> {};

// Destroyed, it waits 96 frames, with its alert 48 frames before the end,
// and comes back at its placed height from the same cell.
TEST_P(EmitterRespawn, ComesBackAfterItsWaitUnlessHeldOrWon)
{
    const EmitterReturn& c = GetParam();
    Enemy& e = spawn_emitter();
    update_enemy(e, 0);
    int before = run.score;
    damage_enemy(e, 400);
    EXPECT_EQ(run.score - before, 1600);
    respawn_hold = c.hold;
    stage_clear_state = c.clear_state;
    update_enemy(e, 0);
    if (c.clear_state > 0) {
        EXPECT_EQ(e.state, enemy_free);
        stage_clear_state = 0;
        return;
    }
    ASSERT_EQ(e.state, enemy_waiting);
    EXPECT_EQ(e.frame, -1);
    run_frames(e, 47);
    EXPECT_EQ(event_of_kind(9), nullptr);
    update_enemy(e, 0);
    if (!c.comes_back) {
        EXPECT_EQ(event_of_kind(9), nullptr);
        run_frames(e, 200);
        EXPECT_EQ(e.state, enemy_waiting);
        respawn_hold = 0;
        return;
    }
    const StageEvent* alert = event_of_kind(9);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->angle, 768);
    EXPECT_DOUBLE_EQ(alert->x, 224);
    run_frames(e, 48);
    EXPECT_EQ(e.state, enemy_waiting);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    const Enemy& next = enemy_table[e.slot + 1];
    EXPECT_EQ(next.kind, 24);
    EXPECT_EQ(next.state, enemy_spawned);
    EXPECT_DOUBLE_EQ(next.x, 224);
    EXPECT_DOUBLE_EQ(next.y, 48);
    EXPECT_EQ(next.cell_column, 14);
    EXPECT_EQ(next.cell_row, 3);
}

const EmitterReturn emitter_returns[] = {
    {"Free", 0, 0, true},
    {"RespawnsHeld", 30000, 0, false},
    {"StageWon", 0, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Area4, EmitterRespawn, ::testing::ValuesIn(emitter_returns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The launcher's timer stands still while it lies outside the view (its
// screen point past 0 .. 448 by 224, no margin): it is seated at (264, 144).
TEST_F(Area4World, LauncherTimerStandsStillJustOutsideTheView)
{
    struct Case {
        double scroll_x, scroll_y;
        int counter_after;
    };
    const Case cases[] = {
        {184, 0, 1},  {185, 0, 0},     // screen x 448, 449
        {-264, 0, 1}, {-265, 0, 0},    // screen x 0, -1
        {0, 80, 1},   {0, 81, 0},      // screen y 224, 225
        {0, -144, 1}, {0, -145, 0},    // screen y 0, -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scroll_x << ", " << c.scroll_y);
        Enemy& e = spawn_launcher();
        update_enemy(e, 0);
        ASSERT_DOUBLE_EQ(e.x, 264);
        ASSERT_DOUBLE_EQ(e.y, 144);
        scroll_x = c.scroll_x;
        scroll_y = c.scroll_y;
        e.counter = 0;
        update_enemy(e, 0);
        EXPECT_EQ(e.counter, c.counter_after);
        scroll_x = 0;
        scroll_y = 0;
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A drone opens its own hatch (its list-2 part) when it stops, whatever part
// slot that hatch took: here a first drone holds part slot 0.
TEST_F(Area4World, DroneOpensItsOwnHatchWhenItStops)
{
    Enemy& first = spawn_drone(100, 40, 768);
    update_enemy(first, 0);
    Enemy& e = spawn_drone(300, 60, 768);
    update_enemy(e, 0);
    ASSERT_NE(e.part_list_2[0], 0);
    int f = 0;
    while (e.phase != 2 && f < 200) {
        update_enemy(e, 0);
        ++f;
    }
    ASSERT_EQ(e.phase, 2);
    EXPECT_GT(part(e, 2, 0).phase, 0);
    EXPECT_EQ(part(first, 2, 0).phase, 0);
    double x = e.x;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.x, x);   // held while its hatch works
}

}  // namespace
