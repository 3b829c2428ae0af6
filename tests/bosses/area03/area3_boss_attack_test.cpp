// The area-3 boss's attack steps one frame at a time on a stand-in body
// with its head (list 1 place 10) in the mode each step reads: the wait
// before the hatch, the hatch opening a frame every third frame, the neck
// sent out after 32 frames with sound 68, the wait for the head's return, the hatch
// closing, and the stop before it sinks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/effect.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"
#include "tests/bosses/common/blast_watch.h"
#include "tests/bosses/common/stand_in_sounds.h"
#include "support/opposition_fixture.h"

namespace {

constexpr short attacking = 0, sinking = 1;

class AreaThreeBossAttack : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 12;
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
};

struct AttackCase {
    const char* name;
    int step;
    short counter_from_length;   // counter = scaled_interval(192, 2) + this, or the plain value below
    short counter;
    short timer;
    short frame;
    int neck_frames;             // work_i0
    short head_mode;
    short destroyed;
    double speed;
    int to_step;
    short to_frame;
    int to_neck_frames;
    short to_head_mode;
    double to_speed;
    short to_phase;
    int sound;                   // asked for this frame, -1 none
};

constexpr short plain = -9999;

const AttackCase attack_cases[] = {
    {"Waiting", 0, plain, 31, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, attacking, -1},
    {"StartsAt32", 0, plain, 32, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, attacking, -1},
    {"RobotDown", 0, plain, 40, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, attacking, -1},
    {"HatchOpensOnItsBeat", 1, plain, 40, 3, 3, 0, 0, 0, 0, 1, 4, 0, 0, 0, attacking, -1},
    {"HatchOffItsBeat", 1, plain, 40, 4, 3, 0, 0, 0, 0, 1, 3, 0, 0, 0, attacking, -1},
    {"HatchOpen", 1, plain, 40, 6, 6, 0, 0, 0, 0, 2, 7, 0, 0, 0, attacking, -1},
    {"NeckWaits", 2, plain, 40, 1, 7, 30, 0, 0, 0, 2, 7, 31, 0, 0, attacking, -1},
    {"NeckGoesOut", 2, plain, 40, 1, 7, 31, 0, 0, 0, 3, 7, 32, 1, 0, attacking, 68},
    {"HeadOut", 3, plain, 40, 1, 7, 32, 3, 0, 0, 3, 7, 32, 3, 0, attacking, -1},
    {"HeadBack", 3, plain, 40, 1, 7, 32, 0, 0, 0, 4, 7, 32, 0, 0, attacking, -1},
    {"HatchClosesOnItsBeat", 4, 0, 0, 3, 5, 32, 0, 0, 2.0, 4, 4, 32, 0, 2.0, attacking, -1},
    {"HatchClosesOffItsBeat", 4, 0, 0, 4, 5, 32, 0, 0, 2.0, 4, 5, 32, 0, 2.0, attacking, -1},
    {"ShutBeforeTheLength", 4, -1, 0, 4, 0, 32, 0, 0, 2.0, 4, 0, 32, 0, 2.0, attacking, -1},
    {"HeadNotBack", 4, 0, 0, 4, 0, 32, 5, 0, 2.0, 4, 0, 32, 5, 2.0, attacking, -1},
    {"Slowing", 4, 0, 0, 4, 0, 32, 0, 0, 2.0, 4, 0, 32, 0, 0.4, attacking, -1},
    // the sink's first step follows in the same frame: speed 0.1 on its way to
    // 3.2, and the distance it measured kept
    {"StopsAndSinks", 4, 5, 0, 4, 0, 32, 0, 0, 1.0, 0, 0, 0, 0, 0.1, sinking, -1},
};

class AreaThreeBossAttackStep : public AreaThreeBossAttack, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AreaThreeBossAttackStep, TakesOneStep)
{
    const AttackCase& c = GetParam();
    const short length = static_cast<short>(scaled_interval(192, 2));
    Enemy& e = live_enemy(300, 600, 1000);
    e.phase = attacking;
    e.airborne = 1;
    e.work_i1 = 0;   // the aimed burst
    e.spawn_value = c.step;
    e.counter = c.counter_from_length == plain ? c.counter : static_cast<short>(length + c.counter_from_length);
    e.state_timer = c.timer;
    e.frame = c.frame;
    e.work_i0 = c.neck_frames;
    e.work_d4 = c.speed;
    e.heading = 768;
    e.work_d0 = 300;
    e.work_d1 = 600;
    int head_slot = spawn_enemy_part(10, 31, 0, 96, 0, &e, nullptr, 0);
    e.part_list_1[10] = static_cast<short>(head_slot);
    e.part_count_1 = 11;
    EnemyPart& head = enemy_part_table[head_slot];
    head.state = 2;
    head.phase = c.head_mode;
    head.counter = 7;
    player.destroyed_timer = c.destroyed;
    StandInSounds sounds;
    update_boss_k32_area3(e);
    player.destroyed_timer = 0;
    EXPECT_EQ(e.phase, c.to_phase);
    EXPECT_EQ(e.spawn_value, c.to_step);
    EXPECT_EQ(e.frame, c.to_frame);
    EXPECT_EQ(e.work_i0, c.to_neck_frames);
    EXPECT_EQ(head.phase, c.to_head_mode);
    EXPECT_EQ(head.counter, c.to_head_mode == 1 && c.head_mode == 0 ? 0 : 7);
    EXPECT_NEAR(e.work_d4, c.to_speed, 1e-12);
    sounds.expect_only(c.sound);
    if (c.to_phase == sinking) {
        // the next pattern, the goal under the robot 192 px below the map,
        // heading down; the sink has measured the distance straight down
        EXPECT_EQ(e.counter, 0);
        EXPECT_EQ(e.work_i1, 1);
        EXPECT_DOUBLE_EQ(e.target_x, player_target_x());
        EXPECT_DOUBLE_EQ(e.target_y, map_height * 16.0 + 192);
        EXPECT_EQ(e.heading, 256);
        EXPECT_DOUBLE_EQ(e.anchor_y, map_height * 16.0 + 192 - 600);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeBossAttackStep, ::testing::ValuesIn(attack_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

constexpr short rising = -1, sliding = 2;

// The moves between attacks. Rising to its goal, d the distance from the
// base point: at 8 px or more the speed moves by 0.1 toward 1.6, nearer it
// becomes d x speed / 8 (at least 0.1); at 1 px or less, or farther than the
// last frame (an overshoot), the attack begins: speed 0, heading up. Sinking
// straight down the same with 3.2; then the slide under the robot, which
// starts in the same frame: toward 4.8 by 0.2, within 16 px d x speed / 16.
// Each keeps the distance it measured for the next frame's comparison.
struct MoveCase {
    const char* name;
    short phase;
    double base_x, base_y, goal_x, goal_y;
    double speed, previous;
    short to_phase;
    double to_speed;
    double kept;    // the distance kept; -1: a fresh 99999
};

constexpr double map_bottom = 50 * 16.0;

const MoveCase move_cases[] = {
    {"RiseFar", rising, 300, 900, 300, 753, 1.0, 99999, rising, 1.1, 147},
    {"RiseAtEight", rising, 300, 761, 300, 753, 1.0, 99999, rising, 1.1, 8},
    {"RiseJustUnderEight", rising, 300, 760.5, 300, 753, 1.0, 99999, rising, 0.9375, 7.5},
    {"RiseSlowest", rising, 300, 755, 300, 753, 0.3, 99999, rising, 0.1, 2},
    {"RiseArrives", rising, 300, 754, 300, 753, 0.3, 99999, attacking, 0, -1},
    // arriving aslant (0.7 px off, heading up and to the left) it still
    // turns straight up
    {"RiseArrivesAslant", rising, 300.5, 753.5, 300, 753, 0.3, 99999, attacking, 0, -1},
    {"RiseOvershoots", rising, 300, 758, 300, 753, 0.3, 4, attacking, 0, -1},
    {"RiseNotYetOvershot", rising, 300, 757, 300, 753, 1.6, 4, rising, 0.8, 4},
    {"SinkFar", sinking, 300, 800, 300, 992, 2.0, 99999, sinking, 2.1, 192},
    {"SinkNear", sinking, 300, 986, 300, 992, 3.2, 99999, sinking, 2.4, 6},
    {"SlideFar", sliding, 300, 992, 100, 992, 2.0, 99999, sliding, 2.2, 200},
    {"SlideNear", sliding, 300, 992, 290, 992, 4.8, 99999, sliding, 3.0, 10},
    {"SlideArrives", sliding, 300, 992, 299, 992, 4.8, 99999, rising, 0, -1},
};

class AreaThreeBossMove : public AreaThreeBossAttack, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(AreaThreeBossMove, ApproachesItsGoal)
{
    const MoveCase& c = GetParam();
    Enemy& e = live_enemy(c.base_x, c.base_y, 1000);
    e.airborne = 1;
    e.phase = c.phase;
    e.counter = 9;
    e.spawn_value = 0;
    e.work_d0 = c.base_x;
    e.work_d1 = c.base_y;
    e.target_x = c.goal_x;
    e.target_y = c.goal_y;
    e.work_d4 = c.speed;
    e.anchor_y = c.previous;
    e.heading = angle_to_point(c.base_x, c.base_y, c.goal_x, c.goal_y);
    update_boss_k32_area3(e);
    EXPECT_EQ(e.phase, c.to_phase);
    EXPECT_NEAR(e.work_d4, c.to_speed, 1e-12);
    if (c.kept < 0) {
        EXPECT_DOUBLE_EQ(e.anchor_y, 99999.0);
        EXPECT_EQ(e.counter, 0);
    } else {
        EXPECT_NEAR(e.anchor_y, c.kept, 1e-9);
    }
    if (c.to_phase == attacking) {
        EXPECT_EQ(e.heading, 768);
    }
    if (c.phase == sliding && c.to_phase == rising) {
        // the next rise: to the robot's x, 47 px above the map's bottom
        EXPECT_DOUBLE_EQ(e.target_x, player_target_x());
        EXPECT_DOUBLE_EQ(e.target_y, map_bottom - 47);
        EXPECT_EQ(e.heading, angle_to_point(c.base_x, c.base_y, player_target_x(), map_bottom - 47));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeBossMove, ::testing::ValuesIn(move_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sunk to its depth (1 px short), it turns to slide under the robot in the
// same frame: goal the robot's x 192 px below the map, heading toward it,
// the slide's first step 0.2 from a standstill.
TEST_F(AreaThreeBossAttack, SunkItSlidesOffInTheSameFrame)
{
    Enemy& e = live_enemy(300, 991, 1000);
    e.airborne = 1;
    e.phase = sinking;
    e.work_d0 = 300;
    e.work_d1 = 991;
    e.target_x = 300;
    e.target_y = map_bottom + 192;
    e.work_d4 = 0.5;
    e.anchor_y = 99999;
    e.heading = 256;
    const double tx = player_target_x();
    ASSERT_GT(std::abs(tx - 300), 16);
    update_boss_k32_area3(e);
    EXPECT_EQ(e.phase, sliding);
    EXPECT_EQ(e.counter, 0);
    EXPECT_DOUBLE_EQ(e.target_x, tx);
    EXPECT_DOUBLE_EQ(e.target_y, map_bottom + 192);
    EXPECT_EQ(e.heading, angle_to_point(300, 991, tx, map_bottom + 192));
    EXPECT_NEAR(e.work_d4, 0.2, 1e-12);
}

}  // namespace

namespace {

// At ULTRA, while the hatch spray (pattern 2) runs, the body follows the
// robot: its goal is the robot's x 32 px above its base height, its heading
// turns toward it by 3.2, its speed moves toward 3.2 by 0.1 while the head
// is out (or the attack's length has not passed), and it keeps its height.
// The aimed burst (pattern 1) does not move it.
TEST_F(AreaThreeBossAttack, AtUltraTheSprayFollowsTheRobot)
{
    difficulty = 4;
    const int length = scaled_interval(192, 2);
    // with the head back at rest the speed still rises until the attack's
    // length has passed
    const struct {
        int pattern;
        short head_mode;
        int counter;
        double to_speed;
        bool follows;
    } cases[] = {{2, 3, 5, 1.1, true},
                 {1, 3, 5, 1.0, false},
                 {2, 0, length - 1, 1.1, true},
                 {2, 0, length, 1.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pattern << " " << c.head_mode << " " << c.counter);
        Enemy& e = live_enemy(300, 600, 1000);
        e.airborne = 1;
        e.phase = attacking;
        e.work_i1 = c.pattern;
        e.spawn_value = 3;
        e.counter = c.counter;
        e.work_d0 = 300;
        e.work_d1 = 600;
        e.work_d4 = 1.0;
        e.heading = 100;
        e.target_x = e.target_y = -5;
        int head_slot = spawn_enemy_part(10, 31, 0, 96, 0, &e, nullptr, 0);
        e.part_list_1[10] = static_cast<short>(head_slot);
        e.part_count_1 = 11;
        enemy_part_table[head_slot].state = 2;
        enemy_part_table[head_slot].phase = c.head_mode;
        update_boss_k32_area3(e);
        EXPECT_NEAR(e.work_d4, c.to_speed, 1e-12);
        EXPECT_DOUBLE_EQ(e.work_d1, 600);   // the height kept
        if (c.follows) {
            EXPECT_DOUBLE_EQ(e.target_x, player_target_x());
            EXPECT_DOUBLE_EQ(e.target_y, 600 - 32);
            double toward = angle_to_point(300, 600, player_target_x(), 600 - 32);
            double d = toward - 100;   // the shorter way round
            if (d > 512) d -= 1024;
            if (d < -512) d += 1024;
            ASSERT_GT(std::abs(d), 3.2);
            EXPECT_NEAR(e.heading, d > 0 ? 100 + 3.2 : 100 - 3.2, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(e.target_x, -5);
            EXPECT_EQ(e.heading, 100);
        }
        reset_enemy(e, true);
    }
}

}  // namespace

namespace {

// The last blast goes off at the bottom edge of the view (224 - scroll y)
// below the body: the boss-death flash (effect kind 4) there; the body is
// freed, and below ULTRA the stage is cleared; at ULTRA the core fights on.
TEST_F(AreaThreeBossAttack, TheLastBlastGoesOffAtTheViewsBottomEdge)
{
    for (short level : {1, 4}) {
        SCOPED_TRACE(level);
        difficulty = level;
        scroll_y = -40;
        stage_clear_state = 0;
        for (Effect& f : effect_table) f.state = 0;
        Enemy& e = live_enemy(300, 600, 1000);
        e.state = boss_last_blast_state;
        update_boss_k32_area3(e);
        EXPECT_EQ(e.state, enemy_free);
        EXPECT_EQ(stage_clear_state, level == 4 ? 0 : 1);
        int flashes = 0;
        for (const Effect& f : effect_table)
            if (f.state != 0 && f.kind == 4) {
                ++flashes;
                EXPECT_DOUBLE_EQ(f.x, 300);
                EXPECT_DOUBLE_EQ(f.y, 224 + 40);
            }
        EXPECT_EQ(flashes, 1);
        EXPECT_EQ(count_death_flashes(300, 224 + 40), 1) << "on layer 1, still, at its own size";
        scroll_y = 0;
        stage_clear_state = 0;
    }
}

}  // namespace
