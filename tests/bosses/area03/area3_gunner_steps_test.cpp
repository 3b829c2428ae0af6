// The area-3 boss's gunner (enemy kind 33 of stage 12) one frame at a time
// in open air: its start, its growth, picture and spin, its slowing, its
// burst into two rings once stopped, and its end when the boss is down.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/area03/boss_shared.h"
#include "bosses/boss_members.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/settings/input.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/bullet_half.h"

namespace {

// NORMAL's sixth balance factor 900: 900 x 1.5 x 0.0015
constexpr double start_speed = 2.025;

class AreaThreeGunner : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 12;
        scripted_input = 0;
        std::memset(tile_collision, 0, sizeof tile_collision);
        stage_clear_state = 0;
    }
    void TearDown() override
    {
        stage_clear_state = 0;
        OppositionTest::TearDown();
    }
    static Enemy& gunner(double heading)
    {
        Enemy& e = live_enemy(300, 300, 80);
        e.state = enemy_spawned;
        e.heading = heading;
        update_boss_k33_area3(e);
        return e;
    }
    static int live_bullets(int kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) ++n;
        return n;
    }
};

// The start: 80 hit points, 320 x (NORMAL + 1) points, a circle of radius 8,
// rough radius 16, a box of 7, culled 16 px off the view, never left off
// screen; the start speed the balance gives 1.5, slowing by a 200th of it;
// in the air, frame 0, facing 0, drawn at 60 %; a glow (part kind 9, list
// 1 place 0) at brightness 192. Released by the core at angle 100, it
// starts from the record that release spawned.
TEST_F(AreaThreeGunner, StartsSmallWithItsGlow)
{
    Enemy* released = spawn_enemy(boss3::gunner_from_core_id, 100, 300, 300, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(released, nullptr);
    Enemy& e = *released;
    update_boss_k33_area3(e);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 80);
    EXPECT_EQ(e.hp_max, 80);
    EXPECT_EQ(e.score_value, 640);
    EXPECT_EQ(e.hit_radius[0], 8);
    EXPECT_EQ(e.hit_x[0], 0);
    EXPECT_EQ(e.hit_y[0], 0);
    EXPECT_EQ(e.rough_radius, 16);
    EXPECT_EQ(e.box_half_width, 7);
    EXPECT_EQ(e.box_top, 7);
    EXPECT_EQ(e.box_bottom, 7);
    EXPECT_EQ(e.margin_x, 16);
    EXPECT_EQ(e.margin_y, 16);
    EXPECT_EQ(e.leave_off_screen, 0);
    EXPECT_NEAR(e.work_d1, start_speed, 1e-12);
    EXPECT_NEAR(e.work_d4, start_speed, 1e-12);
    EXPECT_NEAR(e.work_d0, start_speed / 200, 1e-15);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.facing, 0);
    EXPECT_DOUBLE_EQ(e.scale, 60);
    EXPECT_EQ(e.heading, 100);
    ASSERT_GE(e.part_list_1[0], 0);
    const EnemyPart& glow = enemy_part_table[e.part_list_1[0]];
    EXPECT_EQ(glow.kind, 9);
    EXPECT_EQ(glow.brightness, 192);
    EXPECT_EQ(glow.frame, 0);
    EXPECT_EQ(glow.offset_x, 0);
    EXPECT_EQ(glow.offset_y, 0);
    EXPECT_EQ(glow.parent_part, nullptr);
}

// Its drawn angle starts at rand() % 1024 (after srand(1): 41, 18467,
// 6334, 26500), its heading the spawn angle.
TEST_F(AreaThreeGunner, DrawsItsStartingPictureAngle)
{
    const struct {
        int skipped_draws;
        short angle;
    } cases[] = {{0, 41}, {1, 35}, {3, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skipped_draws);
        sys_srand(1);
        for (int i = 0; i < c.skipped_draws; ++i) sys_rand();
        Enemy& e = gunner(100);
        EXPECT_EQ(e.angle, c.angle);
        EXPECT_EQ(e.heading, 100);
        reset_enemy(e, true);
        for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
    }
}

// A frame of flight: the drawn size grows by 5 to 100 %; the picture steps
// on (mod 8) every 5th state timer while the speed is above a quarter of
// the start speed, every 2nd after; the speed falls by its step; the drawn
// angle spins by +2 while it moves right, -2 otherwise.
struct FlyCase {
    const char* name;
    double heading;
    double scale;
    double speed;   // in start speeds
    short timer, frame, angle;
    double to_scale;
    short to_frame, to_angle;
};

const FlyCase fly_cases[] = {
    {"GrowingFastOnItsBeat", 0, 60, 1.0, 5, 2, 100, 65, 3, 102},
    {"GrowingFastOffItsBeat", 0, 60, 1.0, 6, 2, 100, 65, 2, 102},
    {"FullSize", 0, 98, 1.0, 10, 7, 100, 100, 0, 102},
    {"SlowOnItsBeat", 0, 100, 0.25, 6, 2, 100, 100, 3, 102},
    {"SlowOffItsBeat", 0, 100, 0.25, 7, 2, 100, 100, 2, 102},
    {"JustAboveAQuarterAtTheSlowBeat", 0, 100, 0.26, 6, 2, 100, 100, 2, 102},
    {"MovingLeft", 512, 100, 1.0, 1, 2, 100, 100, 2, 98},
    {"MovingStraightDown", 256, 100, 1.0, 1, 2, 0, 100, 2, 1022},
};

class AreaThreeGunnerFlight : public AreaThreeGunner, public ::testing::WithParamInterface<FlyCase> {};

TEST_P(AreaThreeGunnerFlight, GrowsSpinsAndSlows)
{
    const FlyCase& c = GetParam();
    Enemy& e = gunner(c.heading);
    e.scale = c.scale;
    e.work_d4 = c.speed * start_speed;
    e.state_timer = c.timer;
    e.frame = c.frame;
    e.angle = c.angle;
    update_boss_k33_area3(e);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.scale, c.to_scale);
    EXPECT_EQ(e.frame, c.to_frame);
    EXPECT_EQ(e.angle, c.to_angle);
    EXPECT_NEAR(e.work_d4, c.speed * start_speed - start_speed / 200, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeGunnerFlight, ::testing::ValuesIn(fly_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Stopped, it bursts: eight bullets of kind 5 at its heading + 128 i and
// eight of kind 4 between them, then it explodes. Each from its centre in
// the table's upper half, at 2.0 (kind 5) or 1.0 (kind 4) scaled with speed
// class 0, parameter 0.
TEST_F(AreaThreeGunner, StoppedItBurstsIntoTwoRings)
{
    Enemy& e = gunner(40);
    e.work_d4 = start_speed / 200;
    update_boss_k33_area3(e);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(live_bullets(5), 8);
    EXPECT_EQ(live_bullets(4), 8);
    bool outer[8] = {}, inner[8] = {};
    for (int slot = 0; slot < enemy_bullet_capacity; ++slot) {
        const EnemyBullet& b = enemy_bullet_table[slot];
        if (b.state == 0) continue;
        SCOPED_TRACE(slot);
        expect_upper_half(slot, b.kind);
        EXPECT_DOUBLE_EQ(b.spawn_x, e.x);
        EXPECT_DOUBLE_EQ(b.spawn_y, e.y);
        const double speed = b.kind == 5 ? 2.0 : 1.0;
        EXPECT_DOUBLE_EQ(b.spawn_speed, speed);
        EXPECT_DOUBLE_EQ(b.speed, scaled_speed(0, speed));
        EXPECT_EQ(b.param, 0);
        int k = ((b.angle - 40) % 1024 + 1024) % 1024;
        if (b.kind == 5 && k % 128 == 0) outer[k / 128] = true;
        if (b.kind == 4 && k % 128 == 64) inner[k / 128] = true;
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(outer[i]) << i;
        EXPECT_TRUE(inner[i]) << i;
    }
    update_boss_k33_area3(e);
    EXPECT_EQ(e.state, enemy_free);
}

// A moving gunner goes on; once the boss is down it explodes instead,
// without its rings.
TEST_F(AreaThreeGunner, ExplodesOnceTheBossIsDown)
{
    Enemy& e = gunner(40);
    e.work_d4 = start_speed / 100;
    update_boss_k33_area3(e);
    EXPECT_EQ(e.state, enemy_live);
    stage_clear_state = 1;
    update_boss_k33_area3(e);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(live_bullets(5) + live_bullets(4), 0);
}

}  // namespace
