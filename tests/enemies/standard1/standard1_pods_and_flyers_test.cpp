#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/effects/effect.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/aux_object.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "support/standard_set_world.h"

namespace {

// ---------------------------------------------------------------- wall pods

constexpr int pod_column = 20, pod_row = 9;   // the cell; its centre is (328, 152)
constexpr double pod_cell_x = 328, pod_cell_y = 152;

class WallPods : public StandardSetWorld {
protected:
    static Enemy& spawn_pod(short flags)
    {
        return *spawn_enemy(standard_id_base + 6, 0, pod_cell_x, pod_cell_y, pod_column, pod_row, flags, 0, 0, 0, 0);
    }
};

struct PodCase {
    short flags;
    short frame;        // 0 small, 2 medium, 4 large
    int hp;
    int score;          // max(2, trunc(sqrt(hp)) x 4) x (difficulty + 1) x 10 at difficulty 1
    double y_on_floor;  // the cell centre less (R - 16)
    double margin;      // 2R
    int guns;
    int gun_frame;
    int death_sound;
    short circle_radius, circle_x, circle_y;
    short box;          // half width, above and below
    double gun_y[2];    // the guns' offsets
};

const PodCase pod_cases[] = {
    {0, 0, 20, 320, 152, 32, 1, 0, se_enemy_death_small, 6, 0, 0, 8, {0, 0}},
    {1, 2, 60, 560, 148, 40, 1, 1, se_enemy_death_large, 10, 0, 0, 12, {0, 0}},
    {2, 4, 120, 800, 144, 48, 2, 2, se_enemy_death_large, 11, -5, 0, 16, {-6, 6}},
    {7, 4, 120, 800, 144, 48, 2, 2, se_enemy_death_large, 11, -5, 0, 16, {-6, 6}},
};

TEST_F(WallPods, EachVariantMountsOnItsFloorWithItsGunsScoreAndDeath)
{
    for (const PodCase& c : pod_cases) {
        SCOPED_TRACE(c.flags);
        fresh_world();
        tile_collision[pod_row + 1][pod_column] = 1;
        Enemy& e = spawn_pod(c.flags);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.frame, c.frame);
        EXPECT_EQ(e.hp, c.hp);
        EXPECT_EQ(e.score_value, c.score);
        EXPECT_EQ(e.angle, 768);
        EXPECT_DOUBLE_EQ(e.x, pod_cell_x);
        EXPECT_DOUBLE_EQ(e.y, c.y_on_floor);
        EXPECT_DOUBLE_EQ(e.margin_x, c.margin);
        EXPECT_DOUBLE_EQ(e.margin_y, c.margin);
        EXPECT_DOUBLE_EQ(e.rough_radius, c.margin / 2);
        EXPECT_EQ(e.hit_radius[0], c.circle_radius);
        EXPECT_EQ(e.hit_x[0], c.circle_x);
        EXPECT_EQ(e.hit_y[0], c.circle_y);
        EXPECT_EQ(e.box_half_width, c.box);
        EXPECT_EQ(e.box_top, c.box);
        EXPECT_EQ(e.box_bottom, c.box);
        EXPECT_EQ(e.part_count_1, c.guns);
        EXPECT_EQ(live_parts_of(e), c.guns);
        for (int i = 0; i < c.guns; ++i) {
            const EnemyPart& gun = enemy_part_table[e.part_list_1[i]];
            EXPECT_EQ(gun.kind, 6);
            EXPECT_EQ(gun.frame, c.gun_frame);
            EXPECT_EQ(gun.brightness, 192);
            EXPECT_DOUBLE_EQ(gun.offset_x, 0);
            EXPECT_DOUBLE_EQ(gun.offset_y, c.gun_y[i]);
            EXPECT_EQ(gun.list_index, i);
            EXPECT_LE(std::fabs(gun.angle - 768), 8);  // made at the mount angle, then one turn step at most
        }
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);  // its floor holds it
        clear_sound_requests();
        run.score = 0;
        damage_enemy(e, e.hp);
        EXPECT_EQ(run.score, c.score);
        update_enemy(e, 0);
        EXPECT_EQ(se_request[c.death_sound], 1);
        EXPECT_EQ(e.state, enemy_free);
        update_enemy(e, 0);
        EXPECT_EQ(live_parts_of(e), 0);
        tile_collision[pod_row + 1][pod_column] = 0;
    }
}

struct MountCase {
    const char* side;
    int column, row;    // the one solid neighbour
    short angle;
    double x, y;        // a medium pod (R 20) moves 4 px toward its mount
};

const MountCase mount_cases[] = {
    {"floor", pod_column, pod_row + 1, 768, pod_cell_x, pod_cell_y - 4},
    {"ceiling", pod_column, pod_row - 1, 256, pod_cell_x, pod_cell_y + 4},
    {"left wall", pod_column - 1, pod_row, 0, pod_cell_x + 4, pod_cell_y},
    {"right wall", pod_column + 1, pod_row, 512, pod_cell_x - 4, pod_cell_y},
};

TEST_F(WallPods, MountsOnTheFirstSolidNeighbourInTheOrderBelowAboveLeftRight)
{
    for (const MountCase& c : mount_cases) {
        SCOPED_TRACE(c.side);
        fresh_world();
        tile_collision[c.row][c.column] = 1;
        Enemy& e = spawn_pod(1);
        update_enemy(e, 0);
        EXPECT_EQ(e.angle, c.angle);
        EXPECT_DOUBLE_EQ(e.x, c.x);
        EXPECT_DOUBLE_EQ(e.y, c.y);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);
    }
    // with solid tiles on both sides the side tried first wins: the floor
    // over the ceiling, the left wall over the right
    struct TwoSided {
        const char* sides;
        int first_column, first_row, second_column, second_row;
        short angle;
        double x, y;
    } const two_sided[] = {
        {"floor and ceiling", pod_column, pod_row + 1, pod_column, pod_row - 1, 768, pod_cell_x, pod_cell_y - 4},
        {"left and right wall", pod_column - 1, pod_row, pod_column + 1, pod_row, 0, pod_cell_x + 4, pod_cell_y},
    };
    for (const TwoSided& c : two_sided) {
        SCOPED_TRACE(c.sides);
        fresh_world();
        tile_collision[c.first_row][c.first_column] = 1;
        tile_collision[c.second_row][c.second_column] = 1;
        Enemy& e = spawn_pod(1);
        update_enemy(e, 0);
        EXPECT_EQ(e.angle, c.angle);
        EXPECT_DOUBLE_EQ(e.x, c.x);
        EXPECT_DOUBLE_EQ(e.y, c.y);
    }
}

TEST_F(WallPods, APodWhoseFloorBreaksScoresAtOnceFallsAndBurstsOnTheGround)
{
    tile_collision[pod_row + 1][pod_column] = 1;
    solid_row(12, 0, 99);  // ground 40 px below the small pod's centre
    Enemy& e = spawn_pod(0);
    update_enemy(e, 0);
    update_enemy(e, 0);
    run.score = 0;
    tile_collision[pod_row + 1][pod_column] = 0;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 5);
    EXPECT_EQ(run.score, 320);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.frame, 1);  // a small pod that has started falling
    EXPECT_EQ(e.box_bottom, 4);
    EXPECT_EQ(live_effects_of_kind(2), 1);
    for (int slot = 0; slot < effect_capacity; ++slot) {
        const Effect& f = effect_table[slot];
        if (f.state == 0 || f.kind != 2) continue;
        EXPECT_GE(slot, effect_layer_start[2]);
        EXPECT_DOUBLE_EQ(f.x, pod_cell_x);
        EXPECT_DOUBLE_EQ(f.y, pod_cell_y);
        EXPECT_EQ(f.direction, 0);
        EXPECT_DOUBLE_EQ(f.speed, 0);
        EXPECT_DOUBLE_EQ(f.scale, 1.0);
    }
    // vy grows by 0.09 a frame: after n frames it has fallen 0.09 n (n + 1) / 2;
    // its 4-px foot meets the ground at y 192 on the 28th (36.54 px)
    clear_sound_requests();
    for (int f = 1; f <= 27; ++f) {
        update_enemy(e, 0);
        ASSERT_EQ(e.state, 4) << f;
    }
    EXPECT_NEAR(e.vy, 27 * 0.09, 1e-6);
    EXPECT_NEAR(e.y, pod_cell_y + 0.09 * 27 * 28 / 2, 1e-4);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
}

TEST_F(WallPods, APodFallingOutOfTheViewVanishesUnseen)
{
    // the cell at row 13 (y 216) over a floor tile that breaks: nothing below
    tile_collision[14][pod_column] = 1;
    Enemy& e = *spawn_enemy(standard_id_base + 6, 0, pod_cell_x, 13 * 16 + 8, pod_column, 13, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    tile_collision[14][pod_column] = 0;
    clear_sound_requests();
    // outside the view by its rough radius 16: below y 240
    int frames = 0;
    for (; frames < 40 && e.state != enemy_free; ++frames) update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    // the view test comes before each move and trunc(y) must pass 240: y after
    // 24 moves is 216 + 27 = 243, seen on the 25th falling frame
    EXPECT_EQ(frames, 2 + 25);  // the lost mount, the start of the fall, then the fall
    EXPECT_EQ(se_request[se_enemy_death_small], 0);
    EXPECT_EQ(se_request[se_enemy_death_large], 0);
}

TEST_F(WallPods, ALargeFloorPodHoldsItsFireWhileTheRobotIsMoreThanAQuarterTurnFromStraightUp)
{
    tile_collision[pod_row + 1][pod_column] = 1;
    Enemy& e = spawn_pod(2);
    update_enemy(e, 0);
    // the robot well below and to the left of the pod: the aim is off straight up by more than 256
    player.player_y = 400;
    int held = e.counter;
    for (int f = 0; f < 10; ++f) {
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, 0);
    }
    EXPECT_EQ(e.counter, held);
    // above it the counter runs; once due the pod asks both guns for a shot
    player.player_y = 16;
    update_enemy(e, 0);
    EXPECT_EQ(e.counter, held + 1);
    e.counter = 100000;
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, 1);
    EXPECT_EQ(e.counter, 1);  // 0, then this frame's step
    EXPECT_EQ(live_bullets(1), 2);
}

// --------------------------------------------------------------- gun drones

class Flyers : public StandardSetWorld {
protected:
    static Enemy& spawn_flyer(int kind, double x, double y)
    {
        return *spawn_enemy(standard_id_base + kind, 0, x, y, -1, -1, 0, 0, 0, 0, 0);
    }
};

struct DroneCase {
    const char* name;
    int kind;
    int hp;
    int score;            // at difficulty 1
    double start_speed;
    int bullet_kind;      // -1: a heavy projectile instead
    int bullets_per_shot;
    int death_sound;
};

const DroneCase drone_cases[] = {
    // kind 7 on stage 1, where its gun is not held quiet: one kind-0 bullet per burst
    {"Kind7", 7, 20, 320, 1.6, 0, 1, se_enemy_death_small},
    {"Kind13", 13, 100, 800, 1.9, 1, 1, se_enemy_death_large},
    {"Kind16", 16, 100, 800, 1.9, 1, 3, se_enemy_death_large},
    {"Kind17", 17, 325, 1440, 1.3, -1, 1, se_enemy_death_large},
    {"Kind18", 18, 325, 1440, 1.3, 4, 1, se_enemy_death_large},
};

class GunDrones : public Flyers, public ::testing::WithParamInterface<DroneCase> {};

TEST_P(GunDrones, TakesOffTowardTheRobotWithItsOneGunAndScore)
{
    const DroneCase& c = GetParam();
    Enemy& e = spawn_flyer(c.kind, 320, 64);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.facing, 0);              // the robot is to its left
    EXPECT_DOUBLE_EQ(e.heading, 512);    // so it sets off leftward
    EXPECT_DOUBLE_EQ(e.work_d4, c.start_speed);
    EXPECT_EQ(e.part_count_1, 0);
    EXPECT_EQ(e.part_count_2, 1);
    EXPECT_EQ(live_parts_of(e), 1);
    EXPECT_EQ(enemy_part_table[e.part_list_2[0]].kind, c.kind);
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.vx, -c.start_speed);
    EXPECT_DOUBLE_EQ(e.vy, 0);
    EXPECT_LT(e.x, 320);
}

TEST_P(GunDrones, FiresWhatItsPartNames)
{
    const DroneCase& c = GetParam();
    Enemy& e = spawn_flyer(c.kind, 320, 64);
    int f = 0;
    for (; f < 800 && live_bullets(-1) == 0 && live_heavy(-1) == 0; ++f) update_enemy(e, 0);
    ASSERT_LT(f, 800);
    if (c.bullet_kind < 0) {
        EXPECT_EQ(live_heavy(0), 1);  // the first homing missile of the fan
        EXPECT_EQ(live_bullets(-1), 0);
    } else {
        EXPECT_EQ(live_bullets(c.bullet_kind), c.bullets_per_shot);
        EXPECT_EQ(live_heavy(-1), 0);
    }
}

TEST_P(GunDrones, DiesWithItsPresetScoreAndSoundAndFreesItsPart)
{
    const DroneCase& c = GetParam();
    Enemy& e = spawn_flyer(c.kind, 320, 64);
    update_enemy(e, 0);
    update_enemy(e, 0);
    run.score = 0;
    clear_sound_requests();
    damage_enemy(e, e.hp);
    EXPECT_EQ(run.score, c.score);
    update_enemy(e, 0);
    EXPECT_EQ(se_request[c.death_sound], 1);
    EXPECT_EQ(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GunDrones, ::testing::ValuesIn(drone_cases),
                         [](const ::testing::TestParamInfo<DroneCase>& i) { return std::string(i.param.name); });

struct LimitCase {
    int kind;
    int limit;
};

const LimitCase limit_cases[] = {{13, 3}, {16, 3}, {17, 2}, {18, 2}, {19, 4}, {0, 4}, {4, 3}, {5, 2}, {7, 4}, {8, 4}};

TEST_F(Flyers, AMapPlacedFlyerIsNotCreatedWhileItsLimitWasAliveLastFrame)
{
    for (const LimitCase& c : limit_cases) {
        SCOPED_TRACE(c.kind);
        for (int alive = c.limit - 1; alive <= c.limit; ++alive) {
            fresh_world();
            Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, 320, 64, -1, -1, 0, 1, 0, 0, 0);
            live_kind_counts[c.kind].live_last = alive;
            update_enemy(e, 0);
            EXPECT_EQ(e.state, alive < c.limit ? enemy_live : enemy_free) << alive;
        }
        // placed by other code it is never limited
        fresh_world();
        Enemy& e = spawn_flyer(c.kind, 320, 64);
        live_kind_counts[c.kind].live_last = c.limit;
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);
    }
}

// Once live, a map-placed one leaves (its flag for the removal off screen)
// while more of its kind are left than its limit, or as many as its limit
// once it has been live 512 frames: (left > L) or (left >= L and timer >=
// 512). The timer is read before the frame advances it.
TEST_F(Flyers, AMapPlacedFlyerLeavesPastItsLimitOrAtItsLimitAfter512Frames)
{
    struct Row {
        int left_past_limit;
        int timer;
        int leaving;
    } const rows[] = {
        {-1, 5000, 0},  // fewer than the limit stay however long they have flown
        {0, 0, 0},
        {0, 511, 0},
        {0, 512, 1},
        {1, 0, 1},
    };
    for (const LimitCase& c : limit_cases) {
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", left " << c.limit + row.left_past_limit
                                              << ", timer " << row.timer);
            fresh_world();
            Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, 320, 64, -1, -1, 0, 1, 0, 0, 0);
            update_enemy(e, 0);
            for (int f = 0; f < 300 && e.appear_phase != 0; ++f) update_enemy(e, 0);
            ASSERT_EQ(e.state, enemy_live);
            ASSERT_EQ(e.appear_phase, 0);
            live_kind_counts[c.kind].live_left = c.limit + row.left_past_limit;
            e.state_timer = row.timer;
            update_enemy(e, 0);
            EXPECT_EQ(e.leave_off_screen, row.leaving);
        }
    }
}

TEST_F(Flyers, ALeavingDroneClimbsOffTheTop)
{
    Enemy& e = *spawn_enemy(standard_id_base + 17, 0, 320, 96, -1, -1, 0, 1, 0, 0, 0);
    update_enemy(e, 0);
    for (int f = 0; f < 60; ++f) {
        live_kind_counts[17].live_left = 3;  // one more than the limit of 2
        update_enemy(e, 0);
    }
    EXPECT_EQ(e.leave_off_screen, 1);
    EXPECT_LT(e.vy, 0);
    EXPECT_LT(e.y, 96);
}

// ----------------------------------------------------------------- bomber

class Bomber : public Flyers {
protected:
    Enemy& spawn_bomber()
    {
        Enemy& e = spawn_flyer(19, 64, 48);
        update_enemy(e, 0);
        return e;
    }
    static EnemyPart& bomb_of(Enemy& e) { return enemy_part_table[e.part_list_2[0]]; }
};

TEST_F(Bomber, SetsOffTowardTheRobotCarryingItsBomb)
{
    Enemy& e = spawn_bomber();
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 20);
    EXPECT_EQ(e.score_value, 320);
    EXPECT_DOUBLE_EQ(e.heading, 0);  // the robot is to its right
    EXPECT_DOUBLE_EQ(e.work_d4, 1.6);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.frame, 0);
    ASSERT_EQ(e.slot, 160);
    // slot 160: cruise 1.0, scaled by the sixth balance factor 900 of NORMAL x 0.0015
    EXPECT_DOUBLE_EQ(e.work_d2, 1.35);
    EXPECT_EQ(e.part_count_2, 1);
    EXPECT_EQ(bomb_of(e).kind, 19);
    EXPECT_DOUBLE_EQ(bomb_of(e).offset_y, 10);
}

TEST_F(Bomber, BrakesOverTheRobotReleasesAsTheBayStartsToOpenAndLeaves)
{
    Enemy& e = spawn_bomber();
    EnemyPart& bomb = bomb_of(e);
    int braking_at = -1, dropping_at = -1, bay_1_at = -1, bay_7_at = -1;
    for (int f = 0; f < 600 && bay_7_at < 0; ++f) {
        int before = e.spawn_value;
        update_enemy(e, 0);
        if (before == 0 && e.spawn_value == 1) {
            braking_at = f;
            EXPECT_LT(std::fabs(e.x - aim_point_x()), 8);
        }
        if (before == 1 && e.spawn_value == 2) dropping_at = f;
        if (e.frame == 1 && bay_1_at < 0) {
            bay_1_at = f;
            EXPECT_EQ(bomb.state, 4);
            ASSERT_EQ(live_heavy(2), 1);
            for (const HeavyProjectile& h : heavy_projectile_table)
                if (h.state != 0) {
                    EXPECT_EQ(h.param, 10);  // the bomb's hit points go with it
                }
        }
        if (bay_1_at < 0) {
            EXPECT_EQ(live_heavy(-1), 0);
        }
        if (e.frame == 7) bay_7_at = f;
    }
    ASSERT_GE(braking_at, 0);
    EXPECT_GT(dropping_at, braking_at);
    EXPECT_GE(bay_1_at, dropping_at);
    EXPECT_EQ(bay_7_at - bay_1_at, 18);  // a bay step every third frame
    EXPECT_EQ(e.leave_off_screen, 1);
    EXPECT_EQ(live_heavy(2), 1);         // never dropped twice
}

TEST_F(Bomber, ABomberWhoseBombIsShotDownOpensItsEmptyBayAndLeaves)
{
    Enemy& e = spawn_bomber();
    update_enemy(e, 0);
    EnemyPart& bomb = bomb_of(e);
    run.score = 0;
    damage_enemy_part(bomb, 10);
    EXPECT_EQ(run.score, 240);  // 120 x (difficulty + 1)
    clear_sound_requests();
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, 2);
    EXPECT_EQ(bomb.state, 4);
    EXPECT_EQ(live_bullets(2), 1);  // the blast
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
    int frames = 0;
    double speed = e.work_d4;
    while (e.frame < 7 && frames < 40) {
        update_enemy(e, 0);
        ++frames;
        if (e.frame < 7) {
            EXPECT_LE(e.work_d4, speed);  // braking to a stop
            speed = e.work_d4;
        }
    }
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 21);
    EXPECT_EQ(e.leave_off_screen, 1);
    EXPECT_EQ(live_heavy(-1), 0);
}

TEST_F(Bomber, ABomberDestroyedWithItsBombWaitsUnseenUntilTheBombFalls)
{
    Enemy& e = spawn_bomber();
    update_enemy(e, 0);
    run.score = 0;
    clear_sound_requests();
    damage_enemy(e, 20);
    EXPECT_EQ(run.score, 320);
    update_enemy(e, 0);
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.frame, -1);
    EXPECT_EQ(bomb_of(e).state, 3);  // orphaned, not yet dropped
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(live_heavy(2), 1);
}

// ---------------------------------------------------------------- carrier

class Carrier : public Flyers {
protected:
    static Enemy& spawn_carrier(short flags)
    {
        return *spawn_enemy(standard_id_base + 20, 0, 320, 120, -1, -1, flags, 0, 0, 0, 0);
    }
    static Enemy* child_of(const Enemy& carrier)
    {
        for (Enemy& c : enemy_table)
            if (c.state != enemy_free && c.parent == &carrier) return &c;
        return nullptr;
    }
};

TEST_F(Carrier, OpensItsHatchAfterHalfAnIntervalAndLaunchesAFadingChild)
{
    Enemy& e = spawn_carrier(9);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.x, 328);
    EXPECT_DOUBLE_EQ(e.y, 96);
    EXPECT_EQ(e.part_count_2, 1);
    const EnemyPart& hatch = enemy_part_table[e.part_list_2[0]];
    EXPECT_EQ(hatch.kind, 20);
    EXPECT_EQ(hatch.frame, 1);
    // area 1, difficulty 1: respawn delay 600, launch interval 300, first
    // counter 150. On live frame k the counter reads 150 + k and the hatch,
    // made and run on the spawn frame, has counted k frames: due on frame
    // 150; the hatch then opens 1 -> 9 a step on each fourth frame count
    // (frames 152 to 180) and the child leaves on frame 181.
    for (int k = 1; k <= 180; ++k) {
        update_enemy(e, 0);
        ASSERT_EQ(child_of(e), nullptr) << k;
        if (k == 150) {
            EXPECT_EQ(e.phase, 1);
            EXPECT_EQ(e.spawn_value, -1);  // the robot is to its left
        }
    }
    EXPECT_EQ(hatch.frame, 9);
    update_enemy(e, 0);
    Enemy* child = child_of(e);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->kind, 9);
    EXPECT_EQ(child->state, enemy_spawned);
    EXPECT_EQ(child->appear_phase, 1);
    EXPECT_EQ(child->spawn_flag, 1);
    EXPECT_DOUBLE_EQ(child->x, 328);
    EXPECT_DOUBLE_EQ(child->y, 120);
    // on no map cell, angle 0, spawn flags 0, spawn value 0
    EXPECT_EQ(child->cell_column, -1);
    EXPECT_EQ(child->cell_row, -1);
    EXPECT_EQ(child->angle, 0);
    EXPECT_EQ(child->frame, 0);
    EXPECT_EQ(child->spawn_value, 0);
    EXPECT_EQ(e.work_i2, child->slot);
    EXPECT_EQ(e.phase, 0);

    // while that child lives no hatch opens, but the counter still returns to 0
    child->state = enemy_live;
    bool reset_seen = false;
    for (int k = 0; k < 300; ++k) {
        int before = e.counter;
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, 0) << k;
        if (e.counter < before) reset_seen = true;
    }
    EXPECT_TRUE(reset_seen);
}

// The hatch keeps its own frame count, which starts over as a child leaves,
// and steps by it. As above, the first child leaves on frame 181 and the
// clock, back at 0 on frame 150, reads k - 150 on frame k; that child shot
// down on frame 300, nothing holds the next turn. The hatch closes 9 -> 1 a
// step on each fourth count from 16 (counts 16 to 44 from frame 181: frames
// 197 to 225) and has been shut 16 frames long before the clock reaches 300
// on frame 450; it then opens a step on each fourth count again (frames 453
// to 481) and the second child leaves on frame 482. The child lands on a
// floor (from y 160) below.
TEST_F(Carrier, TheSecondOpeningStepsOnTheHatchsOwnCountFromTheLastLaunch)
{
    solid_row(10, 0, map_width - 1);
    Enemy& e = spawn_carrier(9);
    update_enemy(e, 0);
    const EnemyPart& hatch = enemy_part_table[e.part_list_2[0]];
    Enemy* first = nullptr;
    for (int k = 1; k <= 300; ++k) {
        update_enemy(e, 0);
        if (Enemy* c = child_of(e)) {
            if (!first) {
                first = c;
                EXPECT_EQ(k, 181);
            }
            if (c->state != enemy_free) update_enemy(*c, 0);
        }
        if (k == 225) {
            EXPECT_EQ(hatch.frame, 1);
        }
    }
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->state, enemy_live);
    damage_enemy(*first, first->hp);
    update_enemy(*first, 0);
    ASSERT_NE(first->state, enemy_live);
    int second_at = 0;
    for (int k = 301; k <= 482 && second_at == 0; ++k) {
        update_enemy(e, 0);
        if (k == 450) {
            EXPECT_EQ(e.phase, 1);
        }
        if (k >= 453 && k <= 481) {
            EXPECT_EQ(hatch.frame, 1 + (k - 449) / 4) << k;
        }
        for (const Enemy& c : enemy_table)
            if (&c != first && c.state != enemy_free && c.parent == &e) second_at = k;
    }
    EXPECT_EQ(second_at, 482);
}

TEST_F(Carrier, TheSpawnFlagsPickTheChildWithAFallbackPerSet)
{
    struct Case {
        int stage;
        short flags;
        int child_kind;
    };
    const Case cases[] = {{1, 9, 9},  {1, 3, 3},  {1, 0, 1}, {1, 4, 1}, {9, 9, 0}, {9, 2, 2},  {21, 1, 1},
                          {1, 10, 10}, {1, 2, 2}, {1, 11, 1}, {1, 1, 1}, {9, 3, 0}, {9, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage * 100 + c.flags);
        fresh_world();
        stage_id = static_cast<short>(c.stage);
        Enemy& e = spawn_carrier(c.flags);
        Enemy* child = nullptr;
        for (int f = 0; f < 600 && !child; ++f) {
            update_enemy(e, 0);
            child = child_of(e);
        }
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->kind, c.child_kind);
    }
}

TEST_F(Carrier, StaysAliveAndUntouchableWhateverItsSpawnFlags)
{
    const short flags[] = {0, 4, 9, 11, 200, 32767};
    for (short f : flags) {
        SCOPED_TRACE(f);
        fresh_world();
        Enemy& e = spawn_carrier(f);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.hp, -1);
        EXPECT_EQ(e.collision_class, 0);
        EXPECT_LT(e.hit_radius[0], 0);  // no circles
        flying_shot(0, e.x, e.y, 50);
        damage_enemy(e, 1000);
        for (int k = 0; k < 5; ++k) update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.hp, -1);
        EXPECT_EQ(player_shots.state[0], 2);  // the shot flew on through
    }
}

// ---------------------------------------------------------- signal objects

TEST_F(Flyers, ASignalObjectInTheLowBandsRaisesTheArrowPairOfItsFlags)
{
    struct Case {
        short flags;
        short angle_1, angle_2;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        {0, 0, 0, 168, 0, 208, 0},
        {4, 1, 257, 64, 56, 64, 88},
        {2, 0, 768, 64, -56, 64, -88},
        {5, 1, 769, 64, -56, 64, -88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        fresh_world();
        Enemy& e = *spawn_enemy(15, 0, 100, 100, -1, -1, c.flags, 0, 0, 0, 0);
        ASSERT_LT(e.slot, 160);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_free);
        const StageEvent* arrows[2] = {};
        int n = 0;
        for (const StageEvent& s : stage_events)
            if (s.state != 0 && s.kind == 10 && n < 2) arrows[n++] = &s;
        ASSERT_EQ(n, 2);
        EXPECT_EQ(arrows[0]->angle, c.angle_1);
        EXPECT_DOUBLE_EQ(arrows[0]->x, c.x1);
        EXPECT_DOUBLE_EQ(arrows[0]->y, c.y1);
        EXPECT_EQ(arrows[0]->param1, 0);
        EXPECT_EQ(arrows[0]->param2, 0);
        EXPECT_EQ(arrows[1]->angle, c.angle_2);
        EXPECT_DOUBLE_EQ(arrows[1]->x, c.x2);
        EXPECT_DOUBLE_EQ(arrows[1]->y, c.y2);
        EXPECT_EQ(arrows[1]->param1, 1);
        EXPECT_EQ(arrows[1]->param2, 0);
    }
}

TEST_F(Flyers, ASignalObjectHigherUpLeavesAnItemExceptInTheExtraArea)
{
    // the extra area is stage ids 29 to 32
    const int stages[] = {1, 28, 29, 32, 33, 201};
    for (int stage : stages) {
        SCOPED_TRACE(stage);
        fresh_world();
        stage_id = static_cast<short>(stage);
        Enemy& e = *spawn_enemy(standard_id_base + 15, 0, 100, 90, -1, -1, 4, 0, 0, 0, 0);
        ASSERT_GE(e.slot, 160);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_free);
        int items = 0;
        for (const AuxObject& a : aux_objects)
            if (a.state != 0 && a.kind == 5 && a.x == 100 && a.y == 90) ++items;
        EXPECT_EQ(items, stage == 29 || stage == 32 ? 0 : 1);
    }
}

}  // namespace

namespace {

// A pod riding a carrier sits on it by its variant: 16, 20 or 24 px above
// it on a floor mount (768), as far below on any other; its margins are
// 2 R while the carrier stands still (vy 0) and -1 while it moves; a dying
// carrier drops it (state 5).
struct RideRow {
    const char* name;
    short flags;
    short angle;
    double offset;   // its y less the carrier's
    double margin;
};

const RideRow ride_rows[] = {
    {"SmallOnTop", 0, 768, -16, 32},  {"MediumOnTop", 1, 768, -20, 40}, {"LargeOnTop", 2, 768, -24, 48},
    {"SmallBelow", 0, 256, 16, 32},   {"MediumBelow", 1, 256, 20, 40},  {"LargeBelow", 2, 512, 24, 48},
};

class RidingPods : public StandardSetWorld, public ::testing::WithParamInterface<RideRow> {};

TEST_P(RidingPods, SitOnTheirCarrierByTheirVariant)
{
    const RideRow& r = GetParam();
    Enemy& carrier = live_enemy(300, 100, 10);
    Enemy& e = *spawn_enemy(standard_id_base + 6, r.angle, 200, 60, -1, -1, r.flags, 0, 0, 0, 0);
    e.riding_enemy = carrier.slot;
    update_enemy_k06_std1(e);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.angle, r.angle);
    update_enemy_k06_std1(e);
    EXPECT_DOUBLE_EQ(e.x, 300);
    EXPECT_DOUBLE_EQ(e.y, 100 + r.offset);
    EXPECT_DOUBLE_EQ(e.margin_x, r.margin);
    EXPECT_DOUBLE_EQ(e.margin_y, r.margin);
    carrier.vy = 1;
    carrier.x = 310;
    update_enemy_k06_std1(e);
    EXPECT_DOUBLE_EQ(e.x, 310);
    EXPECT_DOUBLE_EQ(e.margin_x, -1);
    EXPECT_DOUBLE_EQ(e.margin_y, -1);
    EXPECT_EQ(e.state, enemy_live);
    carrier.state = enemy_dying;
    update_enemy_k06_std1(e);
    EXPECT_EQ(e.state, 5);
}

INSTANTIATE_TEST_SUITE_P(Table, RidingPods, ::testing::ValuesIn(ride_rows),
                         [](const ::testing::TestParamInfo<RideRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

class CarrierRules : public StandardSetWorld {
protected:
    static Enemy& live_carrier()
    {
        Enemy& e = *spawn_enemy(standard_id_base + 20, 0, 320, 120, -1, -1, 9, 0, 0, 0, 0);
        update_enemy_k20(e);
        return e;
    }
};

// The child slot is forgotten once the enemy there is not live or no
// longer names this carrier as its parent.
TEST_F(CarrierRules, TheCarrierForgetsAChildThatIsGoneOrNotItsOwn)
{
    struct Row {
        const char* name;
        short child_state;
        bool own;
        int slot_then;   // -2: the child's slot
    } const rows[] = {
        {"LiveAndOwn", enemy_live, true, -2},
        {"Dying", enemy_dying, true, -1},
        {"Spawned", enemy_spawned, true, -1},
        {"AnotherParent", enemy_live, false, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = live_carrier();
        Enemy& child = live_enemy(200, 100, 10);
        child.state = r.child_state;
        child.parent = r.own ? &e : &child;
        e.work_i2 = child.slot;
        update_enemy_k20(e);
        EXPECT_EQ(e.work_i2, r.slot_then == -2 ? child.slot : -1);
        remove_enemy(child);
        remove_enemy(e);
    }
}

// While the stage is won or a boss holds the respawns the launch counter
// stays at 0.
TEST_F(CarrierRules, AWonStageOrARespawnHoldKeepsTheLaunchCounterAtZero)
{
    struct Row {
        short clear, hold;
        int counter_then;
    } const rows[] = {{0, 0, 40}, {1, 0, 0}, {0, 1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.clear << " " << r.hold);
        Enemy& e = live_carrier();
        stage_clear_state = r.clear;
        respawn_hold = r.hold;
        e.counter = 40;
        update_enemy_k20(e);
        EXPECT_EQ(e.counter, r.counter_then);
        stage_clear_state = 0;
        respawn_hold = 0;
        remove_enemy(e);
    }
}

// Closed, the hatch steps shut by 1 on every fourth frame count from 16 on,
// down to its closed picture (1), and counts the frames it has been shut.
TEST_F(CarrierRules, TheHatchClosesEveryFourthFrameFromSixteenOn)
{
    struct Row {
        int age, frame, interval;
        int frame_then, interval_then;
    } const rows[] = {
        {16, 5, 3, 4, 0}, {15, 5, 3, 5, 0}, {17, 5, 3, 5, 0}, {20, 2, 0, 1, 1}, {20, 1, 7, 1, 8}, {12, 5, 0, 5, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.age << " " << r.frame);
        Enemy& e = live_carrier();
        EnemyPart& hatch = enemy_part_table[e.part_list_2[0]];
        hatch.age = r.age;
        hatch.frame = r.frame;
        hatch.interval = r.interval;
        e.counter = 0;
        update_enemy_k20(e);
        EXPECT_EQ(hatch.frame, r.frame_then);
        EXPECT_EQ(hatch.interval, r.interval_then);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// The large pod asks for a shot once its counter reaches scaled_interval(24)
// (40 at difficulty 0) with the robot in its half; while the robot is down
// its counter holds.
TEST_F(WallPods, ALargePodFiresOnceItsCounterReachesItsInterval)
{
    struct Row {
        short difficulty;
        int below;   // the counter this much below the interval
        int destroyed;
        short request;
        int counter_then;   // -1: the interval less below, held
    } const rows[] = {{1, 0, 0, 1, 0}, {1, 1, 0, 0, -1}, {0, 0, 0, 1, 0}, {0, 1, 0, 0, -1}, {1, 0, 5, 0, -2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.difficulty << " " << r.below << " " << r.destroyed);
        fresh_world();
        difficulty = r.difficulty;
        tile_collision[pod_row + 1][pod_column] = 1;
        Enemy& e = spawn_pod(2);
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        player.player_y = 16;
        player.destroyed_timer = r.destroyed;
        const int interval = scaled_interval(r.difficulty > 0 ? 24 : 40, 0);
        e.counter = interval - r.below;
        update_enemy_k06_std1(e);
        EXPECT_EQ(e.spawn_value, r.request);
        if (r.counter_then == 0) {
            EXPECT_EQ(e.counter, 0);
        } else if (r.counter_then == -1) {
            EXPECT_EQ(e.counter, interval - r.below);
        } else {
            EXPECT_EQ(e.counter, interval - 1);   // held against the frame's step
        }
        player.destroyed_timer = 0;
        player.player_y = 112;
        difficulty = 1;
    }
}

}  // namespace

namespace {

// A falling pod meets solid enemies too, hittable ones included: one
// standing below it stops its fall and it bursts on it.
TEST_F(WallPods, AFallingPodBurstsOnASolidEnemyBelowIt)
{
    for (short& s : solid_enemy_list) s = -1;
    solid_enemy_count = 0;
    tile_collision[pod_row + 1][pod_column] = 1;
    Enemy& e = spawn_pod(0);
    update_enemy_k06_std1(e);
    ASSERT_EQ(e.state, enemy_live);
    Enemy& block = live_enemy(pod_cell_x, 200, 50);
    block.awake = 1;
    block.box_half_width = 16;
    block.box_top = 8;
    block.box_bottom = 8;
    block.target_x = block.x;
    block.target_y = block.y;
    register_solid_enemy(block);
    ASSERT_EQ(block.solid, 2);
    ASSERT_GT(block.collision_class, 0);
    tile_collision[pod_row + 1][pod_column] = 0;
    update_enemy_k06_std1(e);   // mount lost
    update_enemy_k06_std1(e);   // falling
    ASSERT_EQ(e.state, 4);
    double y = e.y;
    for (int f = 0; f < 100 && e.state == 4; ++f) {
        y = e.y;
        update_enemy_k06_std1(e);
    }
    EXPECT_EQ(e.state, enemy_free);
    // it stops on the block's top (200 - 8 less its own 4 px foot), never past it
    EXPECT_LT(y, 200 - 8 - 4 + 1);
    EXPECT_GT(y, 180);
    for (short& s : solid_enemy_list) s = -1;
    solid_enemy_count = 0;
}

}  // namespace

namespace {

// The hatch's frame count starts over as the hatch comes fully open and
// again as the child leaves.
TEST_F(CarrierRules, TheHatchCountStartsOverWhenItOpensAndWhenTheChildLeaves)
{
    Enemy& e = live_carrier();
    EnemyPart& hatch = enemy_part_table[e.part_list_2[0]];
    e.phase = 1;   // opening
    hatch.frame = 8;
    hatch.age = 12;   // a fourth frame: the last step opens it
    update_enemy_k20(e);
    EXPECT_EQ(hatch.frame, 9);
    EXPECT_EQ(e.phase, 2);
    EXPECT_EQ(hatch.age, 0);
    hatch.age = 5;
    update_enemy_k20(e);   // the launch
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(hatch.age, 0);
    EXPECT_GE(e.work_i2, 0);
}

}  // namespace

