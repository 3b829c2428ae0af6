// The area-3 core's start, its spin, fade and picture steps, and its part
// kind 33 one frame at a time: the gun's aimed burst, the corner releasers
// and the centre part's release cycle and what holds it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "area3_core_fixture.h"
#include "area3_released_gunner.h"
#include "bosses/boss_members.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "tests/bosses/common/bullet_half.h"
#include "tests/bosses/common/stand_in_sounds.h"

namespace {

class AreaThreeCoreParts : public AreaThreeCoreTest {
protected:
    void SetUp() override
    {
        AreaThreeCoreTest::SetUp();
        clear_terrain();
        stage_id = 12;
    }
    static EnemyPart* listed(const Enemy& e, int list, int index)
    {
        short slot = list == 1 ? e.part_list_1[index] : e.part_list_2[index];
        return slot < 0 ? nullptr : &enemy_part_table[slot];
    }
    static int live_bullets(int kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) ++n;
        return n;
    }
    static int live_enemies() { return live_in(enemy_table, [](const Enemy&) { return true; }); }
    // Spawned with 1000 hit points and through its own first step alone (the
    // driver runs the member before the parts): its six parts as their
    // spawns left them, each waiting for its first update.
    static Enemy& appeared_core(double x, double y)
    {
        Enemy* e = spawn_enemy(core_id, 0, x, y, -1, -1, 0, 0, 0, 1000, 0);
        EXPECT_NE(e, nullptr);
        update_boss_k34_area3(*e);
        EXPECT_EQ(e->state, enemy_live);
        return *e;
    }
};

// The core's first update: rough radius 64, never culled, full hit points
// 13200 (its score max(2, 4 x 114) x 10 x (NORMAL + 1) = 9120), its hit
// points the spawn value, one circle of radius 43 at the centre, a box of
// 32, in the air, fading in from 0, movement step 0, spin direction 1,
// drawn at angle 0 whatever the head's angle it was spawned with (its two
// list-2 parts take that angle).
TEST_F(AreaThreeCoreParts, StartsWithTheHeadsHitPointsAndItsSixParts)
{
    pilot_expression = 1;
    pilot_blink_timer = 7;
    pilot_expression_hold = 9;
    player.decoy_active = 1;
    player.decoy_x = 1400;
    player.decoy_y = 300;
    Enemy* spawned = spawn_enemy(core_id, 100, 400, 300, -1, -1, 0, 0, 0, 1000, 0);
    ASSERT_NE(spawned, nullptr);
    Enemy& e = *spawned;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.rough_radius, 64);
    EXPECT_EQ(e.margin_x, -1);
    EXPECT_EQ(e.margin_y, -1);
    EXPECT_EQ(e.hp, 1000);
    EXPECT_EQ(e.hp_max, 13200);
    EXPECT_EQ(e.score_value, 9120);
    EXPECT_EQ(e.hit_radius[0], 43);
    EXPECT_EQ(e.hit_x[0], 0);
    EXPECT_EQ(e.hit_y[0], 0);
    EXPECT_EQ(e.box_half_width, 32);
    EXPECT_EQ(e.box_top, 32);
    EXPECT_EQ(e.box_bottom, 32);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.blend_mode, 2);
    EXPECT_EQ(e.blend_value, 0);
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.work_i0, 0);
    EXPECT_EQ(e.work_i1, 1);
    EXPECT_EQ(e.work_i2, 0);
    EXPECT_EQ(e.work_d4, 0);
    const double legs[] = {e.work_d0, e.work_d1, e.work_d2, e.work_d3};
    for (double w : legs) EXPECT_EQ(w, 0);
    EXPECT_EQ(e.counted_boss, 1);
    EXPECT_EQ(pilot_expression, 4);
    EXPECT_EQ(pilot_blink_timer, 204);
    EXPECT_EQ(pilot_expression_hold, 0);
    struct Part {
        int list, index, frame;
        double ox, oy, angle;
        int brightness;
    };
    const Part parts[] = {
        {1, 0, 2, -32, -32, 640, 192}, {1, 1, 2, 32, -32, 896, 192}, {1, 2, 2, 32, 32, 128, 192},
        {1, 3, 2, -32, 32, 384, 192},  {2, 0, 0, 0, 0, 0, 255},      {2, 1, 3, 0, 0, 0, 255},
    };
    EXPECT_EQ(e.part_count_1, 4);
    EXPECT_EQ(e.part_count_2, 2);
    for (const Part& p : parts) {
        SCOPED_TRACE(::testing::Message() << "list " << p.list << " index " << p.index);
        EnemyPart* part = listed(e, p.list, p.index);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->kind, 33);
        EXPECT_EQ(part->frame, p.frame);
        EXPECT_EQ(part->offset_x, p.ox);
        EXPECT_EQ(part->offset_y, p.oy);
        EXPECT_EQ(part->brightness, p.brightness);
        EXPECT_EQ(part->state, 2);
        EXPECT_EQ(part->rough_radius, 32);
        EXPECT_EQ(part->collision_class, 0);
    }
    // the gun, made at the core's spawn angle 100, has turned its first 8
    // toward the robot straight to the right (angle 0)
    EXPECT_EQ(listed(e, 2, 0)->base_angle, 92);
    // the releasers start at their creation angle and fade in with the core
    EnemyPart* releaser = listed(e, 1, 2);
    EXPECT_EQ(releaser->interval, scaled_interval(48, 0));
    EXPECT_EQ(releaser->blend_mode, 2);
    EXPECT_EQ(releaser->back_brightness, 255);
    EXPECT_EQ(listed(e, 2, 0)->interval, scaled_interval(64, 0));
    EXPECT_EQ(listed(e, 2, 1)->interval, 0);   // the centre part waits 0
    player.decoy_active = 0;
}

// Each live frame: the fade rises by 8 to 255; the centre part's spin
// speed eases toward 4 x the spin direction by 0.2 and its angle runs on by
// it (kept in 0-1023), the core drawn at that angle; the picture steps on
// (mod 8) when the state timer is a multiple of 3.
struct SpinCase {
    const char* name;
    short direction;
    double speed, angle;
    short blend, timer, frame;
    double to_speed, to_angle;
    short to_blend, to_frame;
};

const SpinCase spin_cases[] = {
    {"AtFullSpin", 1, 3.9, 100, 0, 3, 0, 4.0, 104.0, 8, 1},
    {"Starting", 1, 0, 0, 8, 4, 2, 0.2, 0.2, 16, 2},
    {"Backward", -1, -3.9, 100, 247, 5, 5, -4.0, 96.0, 255, 5},
    {"Reversing", -1, 4, 500, 250, 6, 7, 3.8, 503.8, 255, 0},
    {"Wrapping", 1, 4, 1022, 255, 0, 3, 4, 2, 255, 4},
};

class AreaThreeCoreSpin : public AreaThreeCoreParts, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(AreaThreeCoreSpin, SpinsFadesAndTurnsItsPicture)
{
    const SpinCase& c = GetParam();
    Enemy& e = live_core(400, 300);
    EnemyPart* centre = listed(e, 2, 1);
    ASSERT_NE(centre, nullptr);
    e.work_i1 = c.direction;
    centre->work_d[1] = c.speed;
    centre->work_d[0] = c.angle;
    e.blend_value = c.blend;
    e.state_timer = c.timer;
    e.frame = c.frame;
    update_boss_k34_area3(e);
    EXPECT_NEAR(centre->work_d[1], c.to_speed, 1e-12);
    EXPECT_NEAR(centre->work_d[0], c.to_angle, 1e-12);
    EXPECT_EQ(e.angle, static_cast<short>(c.to_angle));
    EXPECT_EQ(e.blend_value, c.to_blend);
    EXPECT_EQ(e.frame, c.to_frame);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeCoreSpin, ::testing::ValuesIn(spin_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The gun: the countdown stands still with the robot down, else at the
// wait the burst starts; each step (countdown held at 0) the phase rises,
// and on the steps above 32 that are multiples of 20 the shot count rises,
// one bullet of kind 22 for shots 1-10, the burst ending at the 11th count.
constexpr int held = -9999;   // the burst holds the countdown at 0

struct GunCase {
    const char* name;
    short phase, counter;
    int countdown;   // less the wait (0: at the wait)
    short destroyed;
    short to_phase, to_counter;
    int to_countdown;   // less the wait, or held
    int bullets;
};

const GunCase gun_cases[] = {
    {"Waiting", 0, 4, -1, 0, 0, 4, -1, 0},
    {"AtTheWait", 0, 4, 0, 0, 2, 0, held, 0},
    {"HeldWithTheRobotDown", 0, 4, 0, 1, 0, 4, -1, 0},
    {"Step33", 32, 0, -5, 0, 33, 0, held, 0},
    {"FirstShot", 39, 0, -5, 0, 40, 1, held, 1},
    {"OffBeat", 40, 1, -5, 0, 41, 1, held, 0},
    {"StepTwentyBeforeTheFirst", 19, 0, -5, 0, 20, 0, held, 0},
    {"TenthShot", 219, 9, -5, 0, 220, 10, held, 1},
    {"End", 239, 10, -5, 0, 0, 11, held, 0},
};

class AreaThreeCoreGun : public AreaThreeCoreParts, public ::testing::WithParamInterface<GunCase> {};

// The gun's start: rough radius 32, its wait scaled_interval(64, 0) and a
// countdown from 0 (here held a frame with the robot down, so -1 after the
// frame, before the driver's count).
TEST_F(AreaThreeCoreParts, TheGunStartsItsCountdownFromZero)
{
    Enemy& e = appeared_core(400, 300);
    EnemyPart* gun = listed(e, 2, 0);
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->state, 1);
    player.destroyed_timer = 1;
    update_boss_part_k33_area3(*gun);
    player.destroyed_timer = 0;
    EXPECT_EQ(gun->state, 2);
    EXPECT_EQ(gun->rough_radius, 32);
    EXPECT_EQ(gun->interval, scaled_interval(64, 0));
    EXPECT_EQ(gun->countdown, -1);
    EXPECT_EQ(gun->phase, 0);
}

// A corner releaser's start: rough radius 32, its wait
// scaled_interval(48, 0), alpha blended, drawn at full brightness, its
// countdown from 0 (held this frame as the core still fades in, so -1); the
// centre part only sets its state and rough radius, keeping the wait of 0
// and the plain drawing its spawn left.
TEST_F(AreaThreeCoreParts, TheReleasersStartFromTheirSpawns)
{
    Enemy& e = appeared_core(400, 300);
    const struct {
        int list, index;
        bool corner;
    } parts[] = {{1, 1, true}, {1, 3, true}, {2, 1, false}};
    for (const auto& c : parts) {
        SCOPED_TRACE(::testing::Message() << "list " << c.list << " index " << c.index);
        EnemyPart* p = listed(e, c.list, c.index);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->state, 1);
        update_boss_part_k33_area3(*p);
        EXPECT_EQ(p->state, 2);
        EXPECT_EQ(p->rough_radius, 32);
        EXPECT_EQ(p->interval, c.corner ? scaled_interval(48, 0) : 0);
        EXPECT_EQ(p->blend_mode, c.corner ? 2 : 0);
        if (c.corner) {
            EXPECT_EQ(p->back_brightness, 255);
            EXPECT_EQ(p->countdown, -1);
        }
        EXPECT_EQ(p->blend_value, e.blend_value);
    }
}

TEST_P(AreaThreeCoreGun, FiresTenAimedShotsTwentyStepsApart)
{
    const GunCase& c = GetParam();
    Enemy& e = live_core(400, 300);
    EnemyPart* gun = listed(e, 2, 0);
    ASSERT_NE(gun, nullptr);
    player.destroyed_timer = c.destroyed;
    gun->phase = c.phase;
    gun->counter = c.counter;
    gun->countdown = gun->interval + c.countdown;
    update_boss_part_k33_area3(*gun);
    player.destroyed_timer = 0;
    EXPECT_EQ(gun->phase, c.to_phase);
    EXPECT_EQ(gun->counter, c.to_counter);
    EXPECT_EQ(gun->countdown, c.to_countdown == held ? 0 : gun->interval + c.to_countdown);
    EXPECT_EQ(live_bullets(22), c.bullets);
    // each shot 26 ahead of the gun along its aim, at 2.5 of speed class 0,
    // in the table's upper half
    for (int slot = 0; slot < enemy_bullet_capacity; ++slot) {
        const EnemyBullet& b = enemy_bullet_table[slot];
        if (b.state == 0 || b.kind != 22) continue;
        expect_upper_half(slot, b.kind);
        EXPECT_NEAR(std::hypot(b.spawn_x - gun->x, b.spawn_y - gun->y), 26, 1e-9);
        EXPECT_EQ(b.angle, static_cast<short>(gun->base_angle));
        EXPECT_DOUBLE_EQ(b.spawn_speed, 2.5);
        EXPECT_DOUBLE_EQ(b.speed, scaled_speed(0, 2.5));
        EXPECT_EQ(b.param, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeCoreGun, ::testing::ValuesIn(gun_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The gun turns toward the robot's target point by at most 8 a frame and is
// drawn at its base angle.
TEST_F(AreaThreeCoreParts, TheGunTurnsEightAFrameTowardTheRobot)
{
    Enemy& e = live_core(400, 300);
    player.decoy_active = 1;
    player.decoy_x = 200;   // straight left of the core: 512
    player.decoy_y = 300;
    EnemyPart* gun = listed(e, 2, 0);
    const struct {
        double from, to;
    } cases[] = {{400, 408}, {600, 592}, {508, 512}, {515, 512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        gun->base_angle = c.from;
        update_boss_part_k33_area3(*gun);
        EXPECT_DOUBLE_EQ(gun->base_angle, c.to);
        EXPECT_DOUBLE_EQ(gun->angle, c.to);
    }
    player.decoy_active = 0;
}

// The gun aims from where the core stands this frame: the core has come
// 3 px up, level with the robot's target point, so the gun turns onto 512,
// straight left, not onto the angle seen from where the core stood before.
TEST_F(AreaThreeCoreParts, TheGunAimsFromWhereTheCoreStandsThisFrame)
{
    Enemy& e = live_core(400, 303);
    player.decoy_active = 1;
    player.decoy_x = 200;
    player.decoy_y = 300;
    EnemyPart* gun = listed(e, 2, 0);
    for (int k = 0; k < 64; ++k) update_boss_part_k33_area3(*gun);
    ASSERT_NE(gun->base_angle, 512) << "settled on the robot seen from 3 px lower";
    e.y = 300;
    update_boss_part_k33_area3(*gun);
    EXPECT_DOUBLE_EQ(gun->base_angle, 512);
    player.decoy_active = 0;
}

// The releasers' countdown stands still with the robot down, the core not
// yet faded in (blend below 255) or charging or braking (movement step 3 or
// more); otherwise at the wait the release cycle starts (step 1, and its
// first step follows at once).
struct HoldCase {
    const char* name;
    short destroyed;
    short blend;
    int step;
    bool starts;
};

const HoldCase hold_cases[] = {
    {"Free", 0, 255, 2, true},         {"RobotDown", 1, 255, 2, false}, {"FadingIn", 0, 254, 2, false},
    {"Charging", 0, 255, 3, false},    {"Braking", 0, 255, 4, false},   {"Settling", 0, 255, 0, true},
};

class AreaThreeCoreReleaserHold : public AreaThreeCoreParts, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(AreaThreeCoreReleaserHold, WaitsOnlyWhileItMayRelease)
{
    const HoldCase& c = GetParam();
    Enemy& e = live_core(400, 300);
    EnemyPart* releaser = listed(e, 1, 1);
    ASSERT_NE(releaser, nullptr);
    player.destroyed_timer = c.destroyed;
    e.blend_value = c.blend;
    e.spawn_value = c.step;
    releaser->phase = 0;
    releaser->counter = 2;
    releaser->countdown = releaser->interval;
    update_boss_part_k33_area3(*releaser);
    player.destroyed_timer = 0;
    EXPECT_EQ(releaser->blend_value, c.blend);
    if (c.starts) {
        EXPECT_EQ(releaser->phase, 2);
        EXPECT_EQ(releaser->counter, 0);
        EXPECT_EQ(releaser->countdown, 0);
    } else {
        EXPECT_EQ(releaser->phase, 0);
        EXPECT_EQ(releaser->counter, 2);
        EXPECT_EQ(releaser->countdown, releaser->interval - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeCoreReleaserHold, ::testing::ValuesIn(hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A releaser points outward from the core (its angle taken from where it
// was before this frame's placement) and lets its gunner out at the core's
// centre on step 18, recoiling 16, with sound 69.
TEST_F(AreaThreeCoreParts, AReleaserLetsItsGunnerOutAtTheCoresCentre)
{
    Enemy& e = live_core(400, 300);
    e.blend_value = 255;
    EnemyPart* releaser = listed(e, 1, 1);
    releaser->x = 400;
    releaser->y = 200;   // straight above the core
    releaser->phase = 17;
    releaser->counter = 0;
    releaser->recoil = 0;
    int before = live_enemies();
    const int slot = first_free_enemy_slot(160, 480);   // the band of spawn id 97
    StandInSounds sounds;
    update_boss_part_k33_area3(*releaser);
    sounds.expect_only(69);
    const short outward = angle_to_point(400, 300, 400, 200);
    EXPECT_NEAR(outward, 768, 1);
    EXPECT_DOUBLE_EQ(releaser->base_angle, outward);
    EXPECT_DOUBLE_EQ(releaser->angle, outward);
    EXPECT_EQ(releaser->phase, 18);
    EXPECT_EQ(releaser->counter, 1);
    EXPECT_DOUBLE_EQ(releaser->recoil, 16);
    EXPECT_EQ(live_enemies(), before + 1);
    bool found = false;
    for (const Enemy& g : enemy_table)
        if (g.state != 0 && &g != &e && g.x == 400 && g.y == 300) {
            found = true;
            expect_released_gunner(g, slot, outward);
        }
    EXPECT_TRUE(found);
}

}  // namespace

namespace {

// A releaser's recoil draws it back toward the core along its outward
// angle: the one at (32, -32), pointing up and to the right (896), with a
// recoil of 16 sits 16 px in from its place.
TEST_F(AreaThreeCoreParts, TheRecoilDrawsAReleaserBackTowardTheCore)
{
    Enemy& e = live_core(400, 300);
    ASSERT_EQ(e.angle, 0);
    EnemyPart* releaser = listed(e, 1, 1);
    ASSERT_NE(releaser, nullptr);
    releaser->recoil = 16;
    update_boss_part_k33_area3(*releaser);
    const double a = releaser->base_angle;
    ASSERT_NEAR(a, 896, 1);
    const double radians = a * 2 * M_PI / 1024;
    EXPECT_NEAR(releaser->x, 400 + 32 - 16 * std::cos(radians), 1e-3);
    EXPECT_NEAR(releaser->y, 300 - 32 - 16 * std::sin(radians), 1e-3);
}

// The core's edge pointer (kind 8) points at it from 64 px out.
TEST_F(AreaThreeCoreParts, ItsEdgePointerPointsFrom64Out)
{
    Enemy& e = live_core(200, 100);
    int pointers = 0;
    for (const StageEvent& v : stage_events)
        if (v.state != 0 && v.kind == 8 && v.owner == &e) {
            ++pointers;
            EXPECT_EQ(v.param1, 64);
        }
    EXPECT_EQ(pointers, 1);
}

}  // namespace
