// The area-3 boss's attack steps one frame at a time on a stand-in body
// with its head (list 1 place 10) in the mode each step reads: the wait
// before the hatch, the hatch opening a frame every third frame, the neck
// sent out after 32 frames, the wait for the head's return, the hatch
// closing, and the stop before it sinks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"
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
};

constexpr short plain = -9999;

const AttackCase attack_cases[] = {
    {"Waiting", 0, plain, 31, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, attacking},
    {"StartsAt32", 0, plain, 32, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, attacking},
    {"RobotDown", 0, plain, 40, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, attacking},
    {"HatchOpensOnItsBeat", 1, plain, 40, 3, 3, 0, 0, 0, 0, 1, 4, 0, 0, 0, attacking},
    {"HatchOffItsBeat", 1, plain, 40, 4, 3, 0, 0, 0, 0, 1, 3, 0, 0, 0, attacking},
    {"HatchOpen", 1, plain, 40, 6, 6, 0, 0, 0, 0, 2, 7, 0, 0, 0, attacking},
    {"NeckWaits", 2, plain, 40, 1, 7, 30, 0, 0, 0, 2, 7, 31, 0, 0, attacking},
    {"NeckGoesOut", 2, plain, 40, 1, 7, 31, 0, 0, 0, 3, 7, 32, 1, 0, attacking},
    {"HeadOut", 3, plain, 40, 1, 7, 32, 3, 0, 0, 3, 7, 32, 3, 0, attacking},
    {"HeadBack", 3, plain, 40, 1, 7, 32, 0, 0, 0, 4, 7, 32, 0, 0, attacking},
    {"HatchClosesOnItsBeat", 4, 0, 0, 3, 5, 32, 0, 0, 2.0, 4, 4, 32, 0, 2.0, attacking},
    {"HatchClosesOffItsBeat", 4, 0, 0, 4, 5, 32, 0, 0, 2.0, 4, 5, 32, 0, 2.0, attacking},
    {"ShutBeforeTheLength", 4, -1, 0, 4, 0, 32, 0, 0, 2.0, 4, 0, 32, 0, 2.0, attacking},
    {"HeadNotBack", 4, 0, 0, 4, 0, 32, 5, 0, 2.0, 4, 0, 32, 5, 2.0, attacking},
    {"Slowing", 4, 0, 0, 4, 0, 32, 0, 0, 2.0, 4, 0, 32, 0, 0.4, attacking},
    // the sink's first step follows in the same frame: speed 0.1 on its way to
    // 3.2, and the distance it measured kept
    {"StopsAndSinks", 4, 5, 0, 4, 0, 32, 0, 0, 1.0, 0, 0, 0, 0, 0.1, sinking},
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
    update_boss_k32_area3(e);
    player.destroyed_timer = 0;
    EXPECT_EQ(e.phase, c.to_phase);
    EXPECT_EQ(e.spawn_value, c.to_step);
    EXPECT_EQ(e.frame, c.to_frame);
    EXPECT_EQ(e.work_i0, c.to_neck_frames);
    EXPECT_EQ(head.phase, c.to_head_mode);
    EXPECT_EQ(head.counter, c.to_head_mode == 1 && c.head_mode == 0 ? 0 : 7);
    EXPECT_NEAR(e.work_d4, c.to_speed, 1e-12);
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
