// The work values a kind sets in its first update replace whatever the
// spawner left in them: the spawn's param and value, and work values a
// spawner wrote into the new record before its first update.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "bullet_world.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"

namespace {

constexpr int spawned_param = 3;
constexpr double spawned_value = 5;
constexpr double spawned_speed = 2;
constexpr double left_work1 = 7;
constexpr double left_work2 = 9;
constexpr int left_interval = 11;

constexpr double x0 = 100;
constexpr double y0 = 60;

// Stage ids: area a, stage s is 4 (a - 1) + s; the extra area is area 8.
constexpr short area1 = 1;
constexpr short area3 = 9;
constexpr short area3_boss = 12;
constexpr short area4 = 13;
constexpr short area4_boss = 16;
constexpr short area5 = 17;
constexpr short area5_boss = 20;
constexpr short extra1 = 29;
constexpr short extra2 = 30;

struct LeftoverCase {
    const char* name;
    short stage;
    int kind;
    std::optional<double> work1;
    std::optional<double> work2;
    std::optional<int> param;
    std::optional<double> spawn_value;
    std::optional<int> anim_interval;
};

// With the spawned speed s = 2 heading right from (100, 60).
const LeftoverCase leftover_cases[] = {
    // start at rest: the target speed s, the step s / n, work2 cleared
    {"set 2 k0 (n 192)", area3, 0, spawned_speed, 0, {}, spawned_speed / 192, {}},
    {"set 2 k6 (n 96)", area3, 6, spawned_speed, 0, {}, spawned_speed / 96, {}},
    {"set 2 k7 (n 96)", area3, 7, spawned_speed, 0, {}, spawned_speed / 96, {}},
    {"area 5 boss k23 (n 192)", area5_boss, 23, spawned_speed, 0, {}, spawned_speed / 192, {}},
    {"extra boss stage k24 (n 192)", extra2, 24, spawned_speed, 0, {}, spawned_speed / 192, {}},
    {"area 4 k18 (n 48)", area4, 18, spawned_speed, 0, {}, spawned_speed / 48, {}},
    {"area 3 boss k22 (n 96)", area3_boss, 22, spawned_speed, 0, {}, spawned_speed / 96, {}},
    {"area 1 k22 (n 100)", area1, 22, spawned_speed, 0, {}, spawned_speed / 100, {}},
    // the target speed kept in spawn_value, the phase and counter cleared
    {"area 4 k19", area4, 19, {}, {}, 0, spawned_speed, 0},
    // stop and charge: half the speed to reach, the phase, wait and distance cleared
    {"set 2 k4", area3, 4, spawned_speed * 0.5, 0, 0, {}, 0},
    {"set 2 k5", area3, 5, spawned_speed * 0.5, 0, 0, {}, 0},
    // homing shot: turn rate 0, heading = the spawn angle (0)
    {"set 2 k12", area3, 12, 0, 0, {}, 0, {}},
    // seeker: the speed to reach, phase 0, the spawn point's x as its wait
    {"set 2 k8", area3, 8, spawned_speed, {}, 0, {}, 100},
    // burst shell of set 1 flies in its first update: distance 0 + s
    {"set 1 k13", area1, 13, spawned_speed, {}, {}, spawned_speed / 32, {}},
    // shells: phase and distance cleared, the first frame interval 5
    {"set 1 k4 shell", area1, 4, spawned_speed, {}, 0, 0, 5},
    {"set 1 k5 shell", area1, 5, spawned_speed, {}, 0, 0, 5},
    // orbits and the ring: the centre is the spawn point
    {"area 3 k17 orbit", area3, 17, x0, y0, {}, 0, 0},
    {"extra k21 orbit", extra1, 21, x0, y0, {}, 0, 0},
    {"area 4 k20 orbit", area4, 20, x0, y0, 0, spawned_speed, 0},
    {"area 4 k21 orbit", area4, 21, x0, y0, 0, spawned_speed, 0},
    {"extra k17 ring", extra1, 17, x0, y0, {}, 0, 0},
    // stop and aim: phase, counter and distance cleared, heading 0
    {"extra k18", extra1, 18, {}, 0, 0, 0, 0},
    // wave: offset and phase 0, amplitude param x 48
    {"extra k20 wave", extra1, 20, 0, 0, {}, spawned_param * 48.0, {}},
    // turning shot: the vertical speed to reach s, phase, counter and distance cleared
    {"area 4 boss k22", area4_boss, 22, spawned_speed, 0, 0, 0, 0},
    {"area 4 boss k23", area4_boss, 23, spawned_speed, 0, 0, 0, 0},
};

class SpawnerLeftoverTest : public BulletWorld, public ::testing::WithParamInterface<LeftoverCase> {
protected:
    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
        difficulty = 1;
    }
};

TEST_P(SpawnerLeftoverTest, SetsItsWorkValuesOverWhatTheSpawnerLeft)
{
    const LeftoverCase& c = GetParam();
    stage_id = c.stage;
    EnemyBullet* b = spawn_enemy_bullet(c.kind, 1, 1, 0, spawned_param, x0, y0, spawned_speed, 0, 1024, spawned_value);
    ASSERT_NE(b, nullptr);
    b->work1 = left_work1;
    b->work2 = left_work2;
    b->anim_interval = left_interval;
    run_bullet_frames(1);
    ASSERT_EQ(b->state, 2);
    if (c.work1) {
        EXPECT_DOUBLE_EQ(b->work1, *c.work1);
    }
    if (c.work2) {
        EXPECT_DOUBLE_EQ(b->work2, *c.work2);
    }
    if (c.param) {
        EXPECT_EQ(b->param, *c.param);
    }
    if (c.spawn_value) {
        EXPECT_DOUBLE_EQ(b->spawn_value, *c.spawn_value);
    }
    if (c.anim_interval) {
        EXPECT_EQ(b->anim_interval, *c.anim_interval);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpawnerLeftoverTest, ::testing::ValuesIn(leftover_cases),
                         [](const auto& info) {
                             std::string n;
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

}  // namespace
