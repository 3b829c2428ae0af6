// The area flyer's head (part kind 22, frame 5) and leg segments (frames
// 0-2) on an owner set up by hand, and the head's aim on a flyer flying as
// in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/parts/area01/area1_guns_world.h"
#include "tests/parts/area01/area_flyer_in_play.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112); facing 0 (left)

// ---------------------------------------------------------------- flyer head

// The head (any other frame above 2) only gets the basic set-up and draws
// behind while the owner faces right.
TEST_F(Area1Guns, FlyerHeadStartsIdle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& head = add_part(owner, 2, 4, 22, 5, 0, 0);
    head.countdown = 50;
    update_enemy_part(head, 0);
    EXPECT_EQ(head.state, 2);
    EXPECT_DOUBLE_EQ(head.rough_radius, 32);
    EXPECT_EQ(head.countdown, 1);
    EXPECT_EQ(head.interval, 0);
    EXPECT_EQ(head.work_i[1], 0);
    EXPECT_EQ(head.behind_when_left, 0);
    EXPECT_EQ(head.behind_when_right, 1);
    head.state = 3;
    update_enemy_part(head, 0);
    EXPECT_EQ(head.state, 0);
}

struct HeadCase {
    const char* name;
    short stage;
    short difficulty;
    bool fires;
};

// The area-1 flyer's head stays quiet below the top difficulty; elsewhere
// it takes its turn: the phase climbs from 1.
const HeadCase head_cases[] = {
    {"Area1Hard", 1, 3, false},
    {"Area1Top", 1, 4, true},
    {"Area2Normal", 5, 1, true},
};

class FlyerHeadTurn : public Area1Guns, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(FlyerHeadTurn, TakesItsTurnOutsideArea1BelowTheTop)
{
    const HeadCase& c = GetParam();
    stage_id = c.stage;
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& head = add_part(owner, 2, 4, 22, 5, 0, 0);
    update_enemy_part(head, 0);
    head.phase = 1;
    update_enemy_part(head, 0);
    EXPECT_EQ(head.phase, c.fires ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Area1, FlyerHeadTurn, ::testing::ValuesIn(head_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Given its turn (area 2, stage 5), the head turns toward its aim (about
// 512) by 8 a frame up to phase 32 and holds still after it.
TEST_F(Area1Guns, FlyerHeadAimsUpToPhase32ThenHolds)
{
    stage_id = 5;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& head = add_part(owner, 2, 4, 22, 5, 0, 0);
    update_enemy_part(head, 0);
    const BurstTurn rows[] = {{1, 8}, {31, 8}, {32, 0}, {45, 0}};
    for (const BurstTurn& r : rows) {
        expect_burst_turn(head, r.phase_before, r.step);
        EXPECT_EQ(head.countdown, 1);
    }
}

// Idle, the head turns toward its rest angle by at most 8 a frame: 384
// while the owner faces left (0), 128 while it faces right; drawn turned
// by 512 while facing left.
TEST_F(Area1Guns, FlyerHeadTurnsToItsRestAngleByEight)
{
    struct Row {
        short facing;
        double from;
        double after_one;
        double rest;
        double drawn;
    };
    const Row rows[] = {{0, 400, 392, 384, 896}, {255, 100, 108, 128, 128}};
    for (const Row& r : rows) {
        SetUp();
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = r.facing;
        EnemyPart& head = add_part(owner, 2, 4, 22, 5, 0, 0);
        update_enemy_part(head, 0);
        head.base_angle = r.from;
        update_enemy_part(head, 0);
        EXPECT_DOUBLE_EQ(head.base_angle, r.after_one) << r.facing;
        run_part(head, 10);
        EXPECT_DOUBLE_EQ(head.base_angle, r.rest) << r.facing;
        EXPECT_DOUBLE_EQ(head.angle, r.drawn) << r.facing;
    }
}

// ---------------------------------------------------------------- flyer legs

// The leg segments of the area flyer (kind 22 in area 1) and of the escort
// flyer (kind 27 in area 4) take rough radius 32 and one circle of radius 9
// at their centre whose hits count on the flyer.
TEST_F(Area1Guns, FlyerLegSegmentsTakeOneCircleThatHitsTheFlyer)
{
    struct Row {
        short stage;
        int kind;
    };
    const Row rows[] = {{1, 22}, {13, 27}};
    for (const Row& r : rows) {
        for (int frame = 0; frame <= 2; ++frame) {
            SetUp();
            stage_id = r.stage;
            Enemy& owner = live_enemy(owner_x, owner_y, 100);
            EnemyPart& leg = add_part(owner, 2, 0, r.kind, frame, 0, 0);
            leg.rough_radius = 1;
            leg.hit_x[0] = 3;
            leg.hit_y[0] = 3;
            leg.collision_class = 1;
            update_enemy_part(leg, 0);
            EXPECT_EQ(leg.state, 2) << r.kind << " " << frame;
            EXPECT_DOUBLE_EQ(leg.rough_radius, 32) << r.kind << " " << frame;
            EXPECT_EQ(leg.hit_radius[0], 9) << r.kind << " " << frame;
            EXPECT_EQ(leg.hit_x[0], 0) << r.kind << " " << frame;
            EXPECT_EQ(leg.hit_y[0], 0) << r.kind << " " << frame;
            EXPECT_EQ(leg.collision_class, 2) << r.kind << " " << frame;
            EXPECT_EQ(leg.damage_mode, 0) << r.kind << " " << frame;
        }
    }
}

}  // namespace

namespace {

// On a flyer flying as in play, the head's shot, which the gun hands it on
// every third attack, starts with 32 frames of turning toward the front-arc
// aim from its muzzle point (0, 10) by up to 8 a frame; once within 8 the
// head points right at it, frame after frame as the flyer moves.
TEST_F(AreaFlyerInPlay, TheHeadTurnsOntoTheAimFromItsMuzzlePoint)
{
    Enemy& e = spawn_flyer();
    const EnemyPart& head = head_of(e);
    int tracked = 0;
    bool aimed = false;
    for (int f = 0; f < 1500 && !aimed; ++f) {
        const EnemyPart before = head;
        update_enemy(e, 0);
        aimed = before.phase > 0 && head.phase > 32;
        if (before.phase == 0 || head.phase > 32) continue;
        ASSERT_EQ(e.facing, 0);
        ASSERT_LT(player_target_x(), head.x) << "the robot in front";
        const double aim = front_arc_aim_from(head, 10, before.base_angle);
        if (std::fabs(aim - before.base_angle) > 8) continue;
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(head.base_angle, aim);
        ++tracked;
    }
    EXPECT_TRUE(aimed) << "the head had its turn";
    EXPECT_GT(tracked, 4);
}

}  // namespace
