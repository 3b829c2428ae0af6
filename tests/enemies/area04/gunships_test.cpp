// Area 4's flyers: the gunship and its roller (kind 25), the heavy gunship
// (kind 26) and the escort flyer (kind 27), which may start parked.
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "core/stage/camera.h"
#include "area4_world.h"

namespace {

struct FlyerCase {
    const char* name;
    int id;             // 64 + kind: band from slot 160
    int limit;          // map count limit
    int hp;
    int score;          // max(2, trunc(sqrt(hp)) x 4) x 2 x 10
    short parts_1, parts_2;
    int jet_position;   // the thruster's place in list 1
    int gun_list, gun_position, gun_kind, gun_frame;
    double cap;         // speed cap of slot 160 (0 for the gunship, which has none)
    int dying_frames;   // frames from state 3 to free
};

const FlyerCase flyer_cases[] = {
    {"Gunship", 89, 3, 777, 2160, 2, 5, 1, 1, 0, 25, 2, 0, 2},
    {"HeavyGunship", 90, 2, 888, 2320, 1, 6, 0, 2, 5, 26, 0, 0.8, 1},
    {"Escort", 91, 2, 1100, 2640, 1, 5, 0, 2, 4, 27, 4, 1.8, 1},
};

class AreaFlyer : public Area4World, public ::testing::WithParamInterface<FlyerCase> {};

// Right of the robot, up in the air: it faces left (0) and heads left (512).
TEST_P(AreaFlyer, ComesInWithItsPartsHitPointsAndScore)
{
    const FlyerCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.slot, 160);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_EQ(e.part_count_1, c.parts_1);
    EXPECT_EQ(e.part_count_2, c.parts_2);
    EXPECT_EQ(part(e, 1, c.jet_position).kind, 14);
    const EnemyPart& gun = part(e, c.gun_list, c.gun_position);
    EXPECT_EQ(gun.kind, c.gun_kind);
    EXPECT_EQ(gun.frame, c.gun_frame);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.airborne, 1);
    if (c.cap > 0) {
        EXPECT_DOUBLE_EQ(e.work_d2, c.cap);
    }
    int before = run.score;
    damage_enemy(e, c.hp);
    EXPECT_EQ(run.score - before, c.score);
    run_frames(e, c.dying_frames - 1);
    EXPECT_NE(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_GT(live_effects(), 0);
}

TEST_P(AreaFlyer, MapPlacedOneStaysAwayWhileItsKindIsAtItsLimit)
{
    const FlyerCase& c = GetParam();
    KindCount* count = kind_count_of(c.id - 64);
    ASSERT_NE(count, nullptr);
    count->live_last = c.limit;
    Enemy& refused = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 1, 0, 0, 0);
    update_enemy(refused, 0);
    EXPECT_EQ(refused.state, enemy_free);
    count->live_last = c.limit - 1;
    Enemy& let_in = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 1, 0, 0, 0);
    update_enemy(let_in, 0);
    EXPECT_EQ(let_in.state, enemy_live);
    count->live_last = 0;
}

INSTANTIATE_TEST_SUITE_P(Area4, AreaFlyer, ::testing::ValuesIn(flyer_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A gunship travelling to its destination that meets a wall gives up the
// trip: it stops there and picks a new destination once it stands still.
TEST_F(Area4World, GunshipMeetingAWallOnItsWayStopsItsTrip)
{
    Enemy& e = *spawn_enemy(89, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    for (int f = 0; f < 10 && e.appear_phase != 0; ++f) update_enemy(e, 0);
    // under way to the left, far from its goal, its box 2 px short of a wall
    e.phase = 0;
    e.spawn_value = 1;
    e.work_d2 = 0;
    e.work_d3 = 1000;
    e.heading = 512;
    e.work_d4 = 3;
    int wall_column = static_cast<int>(e.x - e.box_half_width - 2) / 16;
    for (int r = 0; r < floor_row; ++r) tile_collision[r][wall_column] = 1;
    e.x = (wall_column + 1) * 16 + e.box_half_width + 2;
    update_enemy(e, 0);
    EXPECT_NE(e.heading, 512) << "no bounce";
    EXPECT_EQ(e.spawn_value, 0);
}

// ---------------------------------------------------------------- roller

// Launched facing right (cell row 255) with 100 hit points left, 10 px over
// the floor. Top speed 3.2 x 800 x 0.0015 = 3.84, reached by 0.24 a frame;
// it fires every (7 - 1) x 4 = 24 counts.
Enemy& spawn_roller(double x) { return *spawn_enemy(217, 0, x, 150, -1, 255, 8, 0, 0, 100, 0); }

TEST_F(Area4World, RollerKeepsTheLaunchersHitPointsAndFiresUpAndDown)
{
    Enemy& e = spawn_roller(100);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.kind, 25);
    EXPECT_EQ(e.slot, 800);
    EXPECT_EQ(e.hp, 100);
    EXPECT_EQ(e.hp_max, 140);
    EXPECT_EQ(e.score_value, 880);
    EXPECT_EQ(e.facing, 255);
    EXPECT_DOUBLE_EQ(e.heading, 0);
    EXPECT_EQ(e.spawn_value, 24);
    EXPECT_NEAR(e.work_d0, 3.84, 1e-12);
    EXPECT_DOUBLE_EQ(e.work_d1, e.work_d0 / 16);
    EXPECT_EQ(e.contact_damage, -45);
    run_frames(e, 23);
    EXPECT_EQ(live_bullets_of_kind(18), 0);
    EXPECT_DOUBLE_EQ(e.work_d4, e.work_d0);
    update_enemy(e, 0);
    ASSERT_EQ(live_bullets_of_kind(18), 2);
    int up = 0, down = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        up += b.angle == 768;
        down += b.angle == 256;
    }
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 1);
    EXPECT_GE(e.frame, 8);
    EXPECT_LE(e.frame, 15);
}

TEST_F(Area4World, RollerBlockedThreeFramesInPlaceExplodes)
{
    tile_collision[9][10] = 1;   // a wall from x 160, its front 52 px ahead
    Enemy& e = spawn_roller(100);
    int before = run.score;
    for (int i = 0; i < 60 && e.state != enemy_free; ++i) update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_LT(e.x, 160);
    EXPECT_EQ(run.score, before);
    EXPECT_GT(live_effects(), 0);
}

// A roller whose front is against a wall from its first roll: every move
// ends back where it started, and only a count above 2 of such frames
// destroys it, so it rolls in place for two frames and dies on the third.
// From 151.9 its first roll of 0.24 takes its front (8 px ahead) past 160.
TEST_F(Area4World, ARollerHeldInPlaceLivesTwoFramesAndDiesOnTheThird)
{
    tile_collision[9][10] = 1;
    Enemy& e = spawn_roller(151.9);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    for (int frame = 1; frame <= 3; ++frame) {
        update_enemy(e, 0);
        EXPECT_EQ(e.x, 151.9) << frame;
        EXPECT_EQ(e.state, frame < 3 ? enemy_live : enemy_dying) << frame;
    }
}

// From 527 it rolls 0.24, 0.48, 0.72 (528.44) and then 0.96 (529.4): the
// view's right edge 448 + its margin 80 is passed on the fourth frame.
TEST_F(Area4World, RollerRollingOutOfTheViewVanishes)
{
    Enemy& e = spawn_roller(527);
    update_enemy(e, 0);
    run_frames(e, 3);
    EXPECT_EQ(e.state, enemy_live);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(live_effects(), 0);
}

// ---------------------------------------------------------------- escort

struct TakeOffCase {
    const char* name;
    double scroll;
    int damage;
};

class ParkedEscort : public Area4World, public ::testing::WithParamInterface<TakeOffCase> {};

// Parked on the floor at cell (30, 9): x 488, 35 - 8 above its cell's
// centre (125), just outside the view shrunk by 32 (x 416).
TEST_P(ParkedEscort, WaitsOnTheGroundThenTakesOffStraightUp)
{
    const TakeOffCase& c = GetParam();
    Enemy& e = *spawn_enemy(91, 0, 488, 152, 30, 9, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.phase, -2);
    EXPECT_DOUBLE_EQ(e.y, 125);
    EXPECT_EQ(e.airborne, 0);
    run_frames(e, 100);
    EXPECT_EQ(e.phase, -2);
    EXPECT_DOUBLE_EQ(e.x, 488);
    EXPECT_DOUBLE_EQ(e.y, 125);
    scroll_x = c.scroll;
    if (c.damage > 0) damage_enemy(e, c.damage);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, -1);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.box_half_width, 15);
    EXPECT_EQ(e.box_bottom, 31);
    EXPECT_LT(e.y, 125);
    // its speed brakes to exactly 0 before it flies
    for (int i = 0; i < 200 && e.phase == -1; ++i) update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.state_timer, 1);
    scroll_x = 0;
}

const TakeOffCase take_off_cases[] = {{"ViewReachesIt", -100, 0}, {"Shot", 0, 1}};

INSTANTIATE_TEST_SUITE_P(Area4, ParkedEscort, ::testing::ValuesIn(take_off_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Any collision other than 0 below its cell parks the escort, -1 too (the
// extra area's gunship only parks over a solid one, above 0).
TEST_F(Area4World, EscortParksOverAnyCollisionOtherThanZero)
{
    tile_collision[floor_row][30] = -1;
    Enemy& e = *spawn_enemy(91, 0, 488, 152, 30, 9, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, -2);
    EXPECT_EQ(e.airborne, 0);
    tile_collision[floor_row][30] = 1;
}

TEST_F(Area4World, Kind27WithSpawnFlagsTwoIsTheSetPiece)
{
    Enemy& e = *spawn_enemy(91, 0, 330, 60, -1, -1, 2, 0, 0, 0, 0);
    run_frames(e, 3);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 0);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_EQ(e.part_count_2, 0);
    EXPECT_EQ(e.frame, 2);
}

}  // namespace
