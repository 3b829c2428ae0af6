#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings/balance.h"
#include "core/sound/sound_ids.h"
#include "core/world/player_shots.h"
#include "support/second_set_flyers_world.h"
#include "support/temp_folder.h"

namespace {

using namespace second_set_flyers;

constexpr int hatch_part_kind = 18, ring_part_kind = 19, fin_part_kind = 10;

class SecondSetFlyerRules : public SecondSetFlyerWorld {
protected:
    // A still owner of no kind of its own, level with the robot and 96 px to its right.
    static Enemy& still_owner()
    {
        Enemy& o = live_enemy(player_target_x() + 96, player_target_y(), 100);
        return o;
    }
    static EnemyPart& add_part(Enemy& owner, int list, short index, int kind, double angle, EnemyPart* parent,
                               int frame)
    {
        int slot = spawn_enemy_part(index, kind, 0, 0, angle, &owner, parent, frame);
        if (list == 1) {
            owner.part_list_1[index] = static_cast<short>(slot);
            if (owner.part_count_1 < index + 1) owner.part_count_1 = static_cast<short>(index + 1);
        } else {
            owner.part_list_2[index] = static_cast<short>(slot);
            if (owner.part_count_2 < index + 1) owner.part_count_2 = static_cast<short>(index + 1);
        }
        return enemy_part_table[slot];
    }
    static std::vector<const Enemy*> drones()
    {
        std::vector<const Enemy*> out;
        for (int s = enemy_band_start[4]; s < enemy_band_end[4]; ++s)
            if (enemy_table[s].state != enemy_free && enemy_table[s].kind == 9) out.push_back(&enemy_table[s]);
        return out;
    }
};

// From closed: a step open every 4 burst phases (frame 7 on phase 28), then a
// release step every 3 frames; the drones leave on the fourth step (phase 40)
// and the burst ends on the eighth (phase 52). The trigger frame is phase 2.
TEST_F(SecondSetFlyerRules, ReleaseHatchOpensThrowsThreeDronesAndCloses)
{
    Enemy& owner = still_owner();
    EnemyPart& hatch = add_part(owner, 2, 0, hatch_part_kind, 0, nullptr, 0);
    struct Step {
        int after_update, frame, phase, drones;
    };
    const Step steps[] = {{1, 0, 2, 0},   {3, 1, 4, 0},   {26, 6, 27, 0}, {27, 7, 28, 0}, {38, 7, 39, 0},
                          {39, 7, 40, 3}, {50, 7, 51, 3}, {51, 7, 0, 3},  {54, 7, 0, 3},  {55, 6, 0, 3}};
    int done = 0;
    for (const Step& s : steps) {
        step_frames(owner, s.after_update - done);
        done = s.after_update;
        EXPECT_EQ(hatch.frame, s.frame) << s.after_update;
        EXPECT_EQ(hatch.phase, s.phase) << s.after_update;
        EXPECT_EQ(static_cast<int>(drones().size()), s.drones) << s.after_update;
    }
    // straight at the robot (512) with flags 2, and 288 to either side with flags 1
    std::vector<const Enemy*> d = drones();
    ASSERT_EQ(d.size(), 3u);
    const short angles[3] = {512, 224, 800};
    const short flags[3] = {2, 1, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d[i]->angle, angles[i]) << i;
        EXPECT_EQ(d[i]->frame, flags[i]) << i;
        EXPECT_DOUBLE_EQ(d[i]->x, hatch.x) << i;
        EXPECT_DOUBLE_EQ(d[i]->y, hatch.y - 4) << i;
    }
}

// The turret turns 16 a frame from 256 to the robot at 512; the ring leaves
// on phase 24 (the 23rd update), eight bullets 128 apart from 6 px ahead, and
// the burst ends on phase 32 without a recoil.
TEST_F(SecondSetFlyerRules, RingTurretThrowsEightBulletsAtOnceWithoutRecoil)
{
    Enemy& owner = still_owner();
    EnemyPart& turret = add_part(owner, 2, 0, ring_part_kind, 256, nullptr, 0);
    step_frames(owner, 1);
    EXPECT_DOUBLE_EQ(turret.base_angle, 272);
    step_frames(owner, 15);
    EXPECT_DOUBLE_EQ(turret.base_angle, 512);
    step_frames(owner, 6);
    int kind = -1;
    EXPECT_EQ(live_bullets(&kind), 0);
    step_frames(owner, 1);
    ASSERT_EQ(live_bullets(&kind), 8);
    std::vector<int> angles;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_EQ(b.kind, 8);
        EXPECT_DOUBLE_EQ(b.x, owner.x - 6);
        EXPECT_DOUBLE_EQ(b.y, owner.y);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 1.3);
        angles.push_back(b.angle);
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<int>{0, 128, 256, 384, 512, 640, 768, 896}));
    EXPECT_EQ(turret.recoil, 0.0);
    step_frames(owner, 7);
    EXPECT_EQ(turret.phase, 31);
    step_frames(owner, 1);
    EXPECT_EQ(turret.phase, 0);
    EXPECT_EQ(live_bullets(&kind), 8);
}

struct FinCase {
    const char* name;
    double vx, vy;
    short facing;
    short angles[3];   // first, second, third fin: a = 32, 80, 128; b = 64, 224, 384
};

const FinCase fin_cases[] = {
    {"Hovering", 0, 0, 0, {32, 80, 128}},
    {"Forward", -1, 0, 0, {0, 0, 0}},
    {"BackingOff", 1, 0, 0, {64, 224, 384}},
    {"Climbing", 0, -1, 0, {64, 224, 384}},
    {"Falling", 0, 1, 0, {0, 0, 0}},
    {"ForwardRight", 1, 0, 255, {0, 0, 0}},
    {"BackingOffRight", -1, 0, 255, {960, 800, 640}},
    {"HoveringRight", 0, 0, 255, {992, 944, 896}},
};

class FinnedFlyerFins : public SecondSetFlyerRules, public ::testing::WithParamInterface<FinCase> {};

TEST_P(FinnedFlyerFins, SpreadAndFoldWithTheFlight)
{
    const FinCase& c = GetParam();
    Enemy& owner = still_owner();
    owner.facing = c.facing;
    owner.vx = c.vx;
    owner.vy = c.vy;
    EnemyPart& first = add_part(owner, 1, 3, fin_part_kind, 0, nullptr, 1);
    EnemyPart& second = add_part(owner, 1, 2, fin_part_kind, 0, &first, 2);
    EnemyPart& third = add_part(owner, 1, 1, fin_part_kind, 0, &second, 3);
    // 8 a frame: the widest swing (384) takes 48 frames
    step_frames(owner, 50);
    EXPECT_DOUBLE_EQ(first.angle, c.angles[0]);
    EXPECT_DOUBLE_EQ(second.angle, c.angles[1]);
    EXPECT_DOUBLE_EQ(third.angle, c.angles[2]);
}

INSTANTIATE_TEST_SUITE_P(Table, FinnedFlyerFins, ::testing::ValuesIn(fin_cases),
                         [](const ::testing::TestParamInfo<FinCase>& i) { return std::string(i.param.name); });

// A wall hatch placed with flags 2-8 gets no hit points or circles of its
// own: it stays on its wall, untouchable, and still lets out its small fry.
// Its picture starts at the flags (3), so it is open (6) after three steps
// of 4 phases, and the first fry leaves 29 frames later, on phase 41.
TEST_F(SecondSetFlyerRules, WallHatchWithoutHitPointsStaysAliveAndUntouchable)
{
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                            hatch_row, 3, 0, 0, 0, 0);
    step_frames(e, 1);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 0);
    EXPECT_EQ(e.hit_radius[0], -1);
    // seated by the spawn's rough radius of 32: x + 8, y - 16, margins twice that
    EXPECT_DOUBLE_EQ(e.x, hatch_column * 16 + 16);
    EXPECT_DOUBLE_EQ(e.y, hatch_row * 16 + 8 - 16);
    EXPECT_EQ(e.margin_x, 64);
    run.score = 0;
    flying_shot(0, e.x, e.y, 50);
    step_frames(e, 1);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(player_shots.state[0], 2);
    EXPECT_EQ(run.score, 0);
    step_frames(e, 38);
    EXPECT_EQ(live_enemies_of_kind(12, &e), 0);
    step_frames(e, 1);
    EXPECT_EQ(live_enemies_of_kind(12, &e), 1);
}

// Each mount holds the hatch by the two tiles it sits on, the cell's own
// neighbour on that side and the one after it (the next column for a floor
// or a ceiling, the next row for a wall); the second of them gone, it drops.
TEST_F(SecondSetFlyerRules, WallHatchHoldsByTheTwoTilesOfItsMount)
{
    struct Case {
        const char* name;
        int first[2], second[2];   // column, row offsets from the hatch's cell
        short angle;
    };
    const Case cases[] = {
        {"Floor", {0, 1}, {1, 1}, 768},
        {"Ceiling", {0, -1}, {1, -1}, 256},
        {"LeftWall", {-1, 0}, {-1, 1}, 0},
        {"RightWall", {1, 0}, {1, 1}, 512},
    };
    const int c = 30, r = 4;   // in the open air, far from the floor
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tile_collision[r + k.first[1]][c + k.first[0]] = 1;
        tile_collision[r + k.second[1]][c + k.second[0]] = 1;
        Enemy& e = *spawn_enemy(standard_id_base + 12, 0, c * 16 + 8, r * 16 + 8, c, r, 3, 0, 0, 0, 0);
        step_frames(e, 5);
        EXPECT_EQ(e.angle, k.angle);
        EXPECT_EQ(e.state, enemy_live);
        tile_collision[r + k.second[1]][c + k.second[0]] = 0;
        step_frames(e, 1);
        EXPECT_EQ(e.state, 5);
        tile_collision[r + k.first[1]][c + k.first[0]] = 0;
        remove_enemy(e);
    }
}

// The wall test does not end the frame: a hatch whose floor goes on the
// frame of a release (the 41st update, as above) still lets that small fry
// out, and only then drops.
TEST_F(SecondSetFlyerRules, WallHatchStillReleasesOnTheFrameItsFloorGoes)
{
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                            hatch_row, 3, 0, 0, 0, 0);
    step_frames(e, 40);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(live_enemies_of_kind(12, &e), 0);
    tile_collision[floor_row][hatch_column] = 0;
    step_frames(e, 1);
    EXPECT_EQ(e.state, 5);
    EXPECT_EQ(live_enemies_of_kind(12, &e), 1);
}

// Only the open picture (6) counts the releases: placed with flags 7 its
// picture starts past it, and it stays open and lets nothing out.
TEST_F(SecondSetFlyerRules, WallHatchPlacedPastItsOpenPictureNeverReleases)
{
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                            hatch_row, 7, 0, 0, 0, 0);
    step_frames(e, 400);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.frame, 7);
    EXPECT_GT(e.phase, 0);
    EXPECT_EQ(live_enemies_of_kind(12, &e), 0);
}

// Placed open (flags 6) in stage 10, the second of area 3, on EASY with three
// robots left (nothing stretched), in the band's first slot (160, divisible
// by 4): interval I = scaled_interval(40,
// 0) = 40 x 2500 / 1000 x 16 / 10 = 160, first delay I x 90 / 100 = 144,
// the count read D + k on frame k, so the attack starts on frame 16. Until
// then it closes a picture on each fourth frame it counts shut (frames 4, 8,
// 12: 5, 4, 3); the attack counts nothing shut and starts its steps at 2,
// opening a picture on each step divisible by 4 (frames 18, 22, 26: 4, 5,
// 6). Open, it counts up to scaled_interval(10, 2) = 10 x 1600 / 1000 x
// 16 / 10 = 25 for each of its three small fry (frames 51, 76, 101), then
// counts shut from 1 again: pictures 5 to 0 on frames 105 to 125.
TEST_F(SecondSetFlyerRules, WallHatchPlacedOpenClosesAndOpensOnItsOwnCounts)
{
    stage_id = 10;
    difficulty = 0;
    run.robots_remaining = 3;
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                            hatch_row, 6, 0, 0, 0, 0);
    ASSERT_EQ(e.slot, 160);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    const struct {
        int from;
        short picture;
    } steps[] = {{1, 6},  {4, 5},   {8, 4},   {12, 3},  {18, 4},  {22, 5},  {26, 6},
                 {105, 5}, {109, 4}, {113, 3}, {117, 2}, {121, 1}, {125, 0}};
    int attack = 0;
    std::vector<int> releases;
    for (int k = 1; k <= 125; ++k) {
        int fry = live_enemies_of_kind(12, &e);
        update_enemy(e, 0);
        if (e.phase > 0 && attack == 0) attack = k;
        if (live_enemies_of_kind(12, &e) > fry) releases.push_back(k);
        short picture = 0;
        for (const auto& st : steps)
            if (k >= st.from) picture = st.picture;
        EXPECT_EQ(e.frame, picture) << k;
    }
    EXPECT_EQ(attack, 16);
    EXPECT_EQ(releases, (std::vector<int>{51, 76, 101}));
    EXPECT_EQ(e.phase, 0);
}

// With no solid neighbour it keeps its spawn angle, and its wall test lets
// it go on the next frame, scoring it; it then falls at 0.09 a frame and
// bursts where it lands.
TEST_F(SecondSetFlyerRules, WallHatchWithNoWallFallsAndBurstsOnLanding)
{
    Enemy& e = *spawn_enemy(standard_id_base + 12, 100, hatch_column * 16 + 8, 3 * 16 + 8, hatch_column, 3, 0, 0, 0,
                            0, 0);
    step_frames(e, 1);
    EXPECT_EQ(e.angle, 100);
    run.score = 0;
    step_frames(e, 1);
    EXPECT_EQ(e.state, 5);
    EXPECT_EQ(run.score, 960);
    step_frames(e, 1);
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.frame, 7);
    EXPECT_EQ(live_effects_of_kind(2), 1);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.box_bottom, 4);
    EXPECT_DOUBLE_EQ(e.vx, 0);
    int in_top_layer = 0;   // its debris puff goes in effect layer 2
    for (int i = effect_layer_start[2]; i < effect_layer_end[2]; ++i)
        in_top_layer += effect_table[i].state != 0 && effect_table[i].kind == 2;
    EXPECT_EQ(in_top_layer, 1);
    step_frames(e, 3);
    EXPECT_DOUBLE_EQ(e.vy, 0.09000000357627869 * 3);
    EXPECT_EQ(e.box_half_width, 8);   // not on a side wall: 8 wide as it falls
    for (int f = 0; f < 100 && e.state != enemy_free; ++f) {
        EXPECT_EQ(se_request[se_enemy_death_small], 0);
        update_enemy(e, 0);
    }
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
    EXPECT_GT(e.y, floor_row * 16 - 16);   // on the floor, not where it hung
}

TEST_F(SecondSetFlyerRules, WallHatchFallingOutOfViewVanishesUnseen)
{
    tile_collision[floor_row][hatch_column] = 0;
    tile_collision[floor_row][hatch_column + 1] = 0;
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, 3 * 16 + 8, hatch_column, 3, 0, 0, 0,
                            0, 0);
    double y = e.y;
    for (int f = 0; f < 200 && e.state != enemy_free; ++f) {
        y = e.y;
        update_enemy(e, 0);
    }
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_GT(y, 224);
    EXPECT_EQ(se_request[se_enemy_death_small], 0);
}

// Heading up at 3.2 a frame under a ceiling in row 2: its box top (y - 5)
// reaches the tile's bottom (48) on the third move, and it bursts next frame.
TEST_F(SecondSetFlyerRules, SmallFryBurstsOnAWall)
{
    for (int c = 0; c < map_width; ++c) tile_collision[2][c] = 1;
    Enemy& e = *spawn_enemy(standard_id_base + 12, 768, spawn_x, 60, -1, -1, 9, 0, 0, 0, 0);
    step_frames(e, 1);
    EXPECT_EQ(e.contact_damage, -34);
    step_frames(e, 2);
    EXPECT_EQ(e.state, enemy_live);
    step_frames(e, 1);
    EXPECT_EQ(e.state, enemy_dying);
    step_frames(e, 1);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
}

// Its ring turret starts a burst at once; the carrier's wanted speed is then
// 0 and its 1.9 falls by a 32nd of its cruise speed every frame.
TEST_F(SecondSetFlyerRules, TurretCarrierStopsWhileItsTurretFires)
{
    Enemy& e = spawn_in_front(19);
    double cruise = ((e.slot % 5) - 2) * 0.4 + 1.6;
    step_frames(e, 2);
    double speed = 1.9 - cruise / 32;
    EXPECT_EQ(e.work_d4, speed);
    for (int f = 2; f <= 10; ++f) {
        step_frames(e, 1);
        speed -= cruise / 32;
        EXPECT_EQ(e.work_d4, speed) << f;
    }
}

// Turned half way round, it holds its volley counter until its facing
// settles (4 steps of 32 from 128 to 255), then starts the volley.
TEST_F(SecondSetFlyerRules, RingFlyerHoldsItsVolleyWhileTurning)
{
    Enemy& e = spawn_in_front(17);
    step_frames(e, 1);
    e.facing = 128;
    e.facing_target = 255;
    int counter = e.counter;
    for (int f = 0; f < 3; ++f) {
        step_frames(e, 1);
        EXPECT_EQ(e.work_i2, 0) << f;
        EXPECT_EQ(e.counter, counter) << f;
    }
    step_frames(e, 1);
    EXPECT_EQ(e.facing, 255);
    EXPECT_EQ(e.work_i2, 2);
}

// Thrown with power 2 at difficulty 1 (k5 900): 2 x 1.4 x 900 x 0.0015,
// multiplied from the left (about 3.78), reached over scaled_interval(50, 2)
// = 149 frames.
TEST_F(SecondSetFlyerRules, DroneThrowSpeedAndAcceleration)
{
    Enemy& e = *spawn_enemy(drone_spawn_id, 512, spawn_x, player_target_y(), -1, -1, 2, 0, 0, 0, 0);
    step_frames(e, 1);
    const double launch = 2 * 1.4 * 900 * 0.0015;
    EXPECT_EQ(e.work_d1, launch);
    EXPECT_EQ(e.work_d0, launch / 149);
    step_frames(e, 1);
    EXPECT_EQ(e.work_d4, launch / 149);
    EXPECT_EQ(e.spawn_value, 0);
}

// Near the map's left edge during its launch it brakes at four times its
// acceleration.
TEST_F(SecondSetFlyerRules, DroneAtTheMapEdgeBrakesFourTimesAsHard)
{
    Enemy& e = *spawn_enemy(drone_spawn_id, 512, 20, player_target_y(), -1, -1, 2, 0, 0, 0, 0);
    step_frames(e, 1);
    double acceleration = e.work_d0;
    for (int f = 0; f < 200 && e.spawn_value == 0; ++f) step_frames(e, 1);
    ASSERT_EQ(e.spawn_value, 1);
    EXPECT_EQ(e.work_i2, 4);
    EXPECT_LT(e.x, 16);
    double speed = e.work_d4;
    ASSERT_GT(speed, 4 * acceleration);
    step_frames(e, 1);
    EXPECT_EQ(e.work_d4, speed - 4 * acceleration);
}

// The balance file cannot make the third interval factor 0 or less, and
// even its smallest value leaves the drone's acceleration finite:
// scaled_interval never gives less than 4.
TEST_F(SecondSetFlyerRules, DroneAccelerationNeverDividesByZero)
{
    {
        TempWorkFolder folder;
        std::string text;
        for (int k = 0; k < balance_parameters; ++k) {
            text += "k\r\n";
            for (int level = 0; level < balance_levels; ++level)
                text += std::string(k == 2 ? (level == 1 ? "-7" : "0") : "1234") + "\r\n";
            text += "-\r\n";
        }
        folder.write("data/balance.txt", text);
        load_balance();
    }
    for (int level = 0; level < balance_levels; ++level) {
        EXPECT_EQ(balance_table[level][0], 1234) << level;
        EXPECT_EQ(balance_table[level][2], default_balance_table[level][2]) << level;
    }
    std::memcpy(balance_table, default_balance_table, sizeof balance_table);
    balance_table[1][2] = 1;
    Enemy& e = *spawn_enemy(drone_spawn_id, 512, spawn_x, player_target_y(), -1, -1, 2, 0, 0, 0, 0);
    step_frames(e, 1);
    ASSERT_TRUE(std::isfinite(e.work_d0));
    EXPECT_EQ(e.work_d0, 2 * 1.4 * 900 * 0.0015 / 4);
}

}  // namespace

namespace {

using namespace second_set_flyers;

struct DroneWallCase {
    const char* name;
    int step;            // 2 firing, 4 leaving
    bool explodes;
};

const DroneWallCase drone_wall_cases[] = {{"WhileFiringTurns", 2, false}, {"WhileLeavingExplodes", 4, true}};

class DroneAtAWall : public SecondSetFlyerWorld, public ::testing::WithParamInterface<DroneWallCase> {};

// Flying right at 3.2 toward a wall in column 22 (x 352): its box (7 wide)
// meets the wall on the second move from x 340.
TEST_P(DroneAtAWall, ExplodesOnlyWhileLeaving)
{
    const DroneWallCase& c = GetParam();
    for (int r = 0; r < floor_row; ++r) tile_collision[r][22] = 1;
    Enemy& e = *spawn_enemy(drone_spawn_id, 0, 340, player_target_y(), -1, -1, 2, 0, 0, 0, 0);
    step_frames(e, 1);
    e.spawn_value = c.step;
    e.heading = 0;
    e.work_d4 = 3.2;
    e.counter = 0;
    step_frames(e, 1);
    EXPECT_EQ(e.state, enemy_live);
    step_frames(e, 1);
    if (c.explodes) {
        EXPECT_EQ(e.state, enemy_dying);
        return;
    }
    EXPECT_EQ(e.state, enemy_live);
    // mirrored off the side wall: 2 x 768 - 0 = 1536, 512 once a turn is taken off
    EXPECT_DOUBLE_EQ(e.heading, 512);
    EXPECT_LT(e.work_d4, 3.2 / 2 + 0.1);
    EXPECT_LT(e.x, 352 - 7 + 0.001);
}

INSTANTIATE_TEST_SUITE_P(Table, DroneAtAWall, ::testing::ValuesIn(drone_wall_cases),
                         [](const ::testing::TestParamInfo<DroneWallCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

using namespace second_set_flyers;

class FinnedFlyerGun : public SecondSetFlyerWorld {};

// Its nose gun points straight ahead (512) and fires 35 frames after a
// trigger; with the robot 100 px below the gun's line, the direction to it
// is more than 96 off ahead, so no trigger comes on the first frame and no
// shot by the 35th, as one does with the robot level (see the kinds table).
TEST_F(FinnedFlyerGun, HoldsFireWhileTheRobotIsOffItsLine)
{
    Enemy& e = *spawn_enemy(standard_id_base + 10, 0, spawn_x, player_target_y() - 100, -1, -1, 0, 0, 0, 0, 0);
    step_frames(e, 1);
    const EnemyPart& gun = enemy_part_table[e.part_list_1[0]];
    EXPECT_EQ(gun.phase, 0);
    step_frames(e, 34);
    int kind = -1;
    EXPECT_EQ(live_bullets(&kind), 0);
}

}  // namespace

namespace {

using namespace second_set_flyers;

// The hold frames are set to 48 on the 192-frame beat only by the steering;
// a flyer still slowed after a wall (phase 1-63) lets the beat pass with
// its hold frames as they were.
struct HoldBeatCase {
    const char* name;
    int kind;
    short phase;        // slow-down frames left when the beat comes
    int hold_after;     // hold frames after the frame of the beat
};

const HoldBeatCase hold_beat_cases[] = {
    {"SmallFlyerSteering", 7, 0, 48},   {"SmallFlyerSlowed", 7, 5, 0},
    {"RammingFlyerSteering", 8, 0, 48}, {"RammingFlyerSlowed", 8, 5, 0},
    {"VolleyFlyerSteering", 13, 0, 48}, {"VolleyFlyerSlowed", 13, 5, 0},
    {"CarrierSteering", 18, 0, 48},     {"CarrierSlowed", 18, 5, 0},
};

class FlyerHoldBeat : public SecondSetFlyerWorld, public ::testing::WithParamInterface<HoldBeatCase> {};

TEST_P(FlyerHoldBeat, RefreshesOnlyWhileSteering)
{
    const HoldBeatCase& c = GetParam();
    Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, spawn_x, player_target_y() - 40, -1, -1, 0, 0, 0, 0, 0);
    step_frames(e, 1);
    ASSERT_EQ(e.state, enemy_live);
    // the member reads the timer before the driver's step: 192 is the beat
    e.state_timer = 192;
    e.phase = c.phase;
    e.spawn_value = 0;
    step_frames(e, 1);
    EXPECT_EQ(e.spawn_value, c.hold_after);
    EXPECT_EQ(e.phase, c.phase > 0 ? c.phase - 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerHoldBeat, ::testing::ValuesIn(hold_beat_cases),
                         [](const ::testing::TestParamInfo<HoldBeatCase>& i) { return std::string(i.param.name); });

}  // namespace
