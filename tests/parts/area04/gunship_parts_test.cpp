// The area-4 gunships' pieces in stage 13 (area 4, first stage) on NORMAL
// (the bullet hatch's beat also on EASY and HARD): the legs and hull pieces
// of both gunships (kinds 25 and 26), the heavy gunship's bullet hatch and
// the pod launcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "parts/driver/enemy_part_update.h"
#include "support/runtime_rand.h"
#include "tests/parts/area04/area4_gunship_world.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112); facing 0 (left)

// ---------------------------------------------------------------- legs

// The legs' segments (frames 8, 9, 10) swing as the escort flyer's, with
// the triples (448, 384, 256), (288, 128, 64), (352, 256, 64), each less
// 256. Created in the air, a segment takes its target at once: hi while
// the owner runs forward (vx below -0.8 facing left), lo while it runs
// backward, mid at rest except the last segment, halfway from mid to hi.
//   frame 8:  lo 192, mid 128, hi 0
//   frame 9:  lo 32,  mid 896, hi 832
//   frame 10: lo 96,  mid 0 -> halfway to 832: 928, hi 832
// Facing right mirrors them (1024 - angle).
struct LegCase {
    const char* name;
    int kind;
    int frame;
    double vx;
    short facing;
    double angle;
    double rough_radius;
};

const LegCase leg_cases[] = {
    {"PodShipTopAtRest", 25, 8, 0, 0, 128, 16},
    {"PodShipTopForward", 25, 8, -2, 0, 0, 16},
    {"PodShipTopBackward", 25, 8, 2, 0, 192, 16},
    {"PodShipMiddleAtRest", 25, 9, 0, 0, 896, 16},
    {"PodShipMiddleForward", 25, 9, -2, 0, 832, 16},
    {"PodShipMiddleBackward", 25, 9, 2, 0, 32, 16},
    {"PodShipFootAtRest", 25, 10, 0, 0, 928, 16},
    {"PodShipFootForward", 25, 10, -2, 0, 832, 16},
    {"PodShipFootBackward", 25, 10, 2, 0, 96, 16},
    {"PodShipTopRightForward", 25, 8, 2, 255, 0, 16},
    {"PodShipMiddleRightBackward", 25, 9, -2, 255, 992, 16},
    {"HeavyShipTopAtRest", 26, 8, 0, 0, 128, 32},
    {"HeavyShipMiddleBackward", 26, 9, 2, 0, 32, 32},
    {"HeavyShipFootForward", 26, 10, -2, 0, 832, 32},
    {"HeavyShipFootRightAtRest", 26, 10, 0, 255, 96, 32},
};

class GunshipLeg : public GunshipParts, public ::testing::WithParamInterface<LegCase> {};

TEST_P(GunshipLeg, TakesItsConeTargetWhenCreatedInTheAir)
{
    const LegCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = c.facing;
    owner.airborne = 1;
    owner.vx = c.vx;
    EnemyPart& leg = add_part(owner, 0, c.kind, c.frame);
    leg.rough_radius = 1;
    update_enemy_part(leg, 0);
    EXPECT_EQ(leg.state, 2);
    EXPECT_EQ(leg.frame, c.frame);
    EXPECT_DOUBLE_EQ(leg.rough_radius, c.rough_radius);
    EXPECT_DOUBLE_EQ(leg.angle, c.angle);
}

INSTANTIATE_TEST_SUITE_P(Area4, GunshipLeg, ::testing::ValuesIn(leg_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A leg segment goes with its gunship at once (state 3 to 0).
TEST_F(GunshipParts, LegSegmentsGoWithTheirGunship)
{
    for (int kind : {25, 26}) {
        SetUp();
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& leg = add_part(owner, 0, kind, 9);
        update_enemy_part(leg, 0);
        leg.state = 3;
        update_enemy_part(leg, 0);
        EXPECT_EQ(leg.state, 0) << kind;
    }
}

// The hull piece (frame 12) takes rough radius 32, keeps to the owner and
// its facing, and stays through state 3 until its owner is freed.
TEST_F(GunshipParts, HullPieceRidesTheOwnerAndOutlastsItsDeath)
{
    for (int kind : {25, 26}) {
        SetUp();
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = 255;
        EnemyPart& hull = add_part(owner, 0, kind, 12, 10, 4);
        hull.rough_radius = 1;
        update_enemy_part(hull, 0);
        EXPECT_EQ(hull.state, 2) << kind;
        EXPECT_DOUBLE_EQ(hull.rough_radius, 32) << kind;
        EXPECT_EQ(hull.facing, 255) << kind;
        // mirrored: 10 to the left
        EXPECT_NEAR(hull.x, owner_x - 10, 1e-9) << kind;
        EXPECT_NEAR(hull.y, owner_y + 4, 1e-9) << kind;
        hull.state = 3;
        owner.x += 5;
        update_enemy_part(hull, 0);
        EXPECT_EQ(hull.state, 3) << kind;
        EXPECT_NEAR(hull.x, owner_x - 10, 1e-9) << kind;
        EXPECT_EQ(hull.frame, 12) << kind;
    }
}

// ---------------------------------------------------------------- bullet hatch

// interval scaled_interval(64, 1) = 64 x 1700 / 1000 x 14 / 10 = 151; first
// delay (first stage of the area) 151 x 80 / 100 x 12 / 10 = 144.
TEST_F(GunshipParts, BulletHatchStartsWithItsScaledTimer)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 5, 26, 0);
    hatch.counter = 5;
    hatch.rough_radius = 1;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_DOUBLE_EQ(hatch.rough_radius, 32);
    EXPECT_EQ(hatch.interval, 151);
    EXPECT_EQ(hatch.counter, 0);
    EXPECT_EQ(hatch.countdown, 145);
    EXPECT_TRUE(hatch.work_i[0] == 1 || hatch.work_i[0] == -1) << hatch.work_i[0];
    EXPECT_EQ(hatch.phase, 0);
    // the attack comes once the countdown reaches 151, on the 8th update
    run_part(hatch, 6);
    EXPECT_EQ(hatch.phase, 0);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 1);
    EXPECT_EQ(hatch.countdown, 1);
    hatch.state = 3;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 0);
}

// Open (phase 2) the phase climbs by 1; the volley leaves on phase 16: a
// lead bullet (kind 19) and twelve followers (kind 20) at 1.2 aimed at the
// robot (straight left, inside the arc 256-768), the followers' parameters
// signed by the first work int, which then changes sign; at phase 32 the
// hatch closes a picture on every age divisible by 3.
TEST_F(GunshipParts, BulletHatchVolleysOnPhase16AndClosesOnPhase32)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 5, 26, 0);
    update_enemy_part(hatch, 0);
    hatch.work_i[0] = -1;
    hatch.frame = 7;
    hatch.phase = 2;
    run_part(hatch, 13);
    EXPECT_EQ(hatch.phase, 15);
    EXPECT_TRUE(bullets_of_kind(19).empty());
    EXPECT_EQ(hatch.countdown, 1);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 16);
    auto lead = bullets_of_kind(19);
    ASSERT_EQ(lead.size(), 1u);
    EXPECT_EQ(lead[0]->angle, 512);
    EXPECT_DOUBLE_EQ(lead[0]->spawn_speed, 1.2);
    EXPECT_NEAR(lead[0]->speed, 1.2 * 700 * 0.0015, 1e-12);   // speed class 0 (NORMAL 700)
    EXPECT_DOUBLE_EQ(lead[0]->view_margin, 64);
    EXPECT_GE(lead[0]->slot, enemy_bullet_half);   // the upper half preferred
    EXPECT_DOUBLE_EQ(lead[0]->x, owner_x);
    EXPECT_EQ(lead[0]->param, 0);
    EXPECT_DOUBLE_EQ(lead[0]->spawn_value, 0);
    std::vector<int> params;
    for (const EnemyBullet* b : bullets_of_kind(20)) {
        params.push_back(b->param);
        EXPECT_EQ(b->angle, 512);
        EXPECT_NEAR(b->speed, 1.2 * 700 * 0.0015, 1e-12);
        EXPECT_GE(b->slot, enemy_bullet_half);
        EXPECT_DOUBLE_EQ(b->spawn_value, 0);
    }
    std::sort(params.begin(), params.end());
    EXPECT_EQ(params, (std::vector<int>{-328, -320, -312, -304, -228, -220, -212, -204, -128, -120, -112, -104}));
    EXPECT_EQ(hatch.work_i[0], 1);
    run_part(hatch, 15);
    EXPECT_EQ(hatch.phase, 31);
    EXPECT_EQ(hatch.frame, 7);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(bullets_of_kind(19).size(), 1u);
    // closing: one picture on each age divisible by 3
    int age = hatch.age;
    int expected = 7;
    for (int i = 0; i < 9; ++i) {
        if (age % 3 == 0) --expected;
        update_enemy_part(hatch, 0);
        ++age;
        EXPECT_EQ(hatch.frame, expected) << i;
    }
}

struct HatchBeatCase {
    const char* name;
    short difficulty;
    int attack_age;    // the hatch's age after the update its attack starts on
    int closing_age;   // the hatch's age after the update that closes its first picture
};

// The hatch of a heavy gunship (id 90) spawned right of the robot and flown
// by its own frames, which keep the robot in front of the hatch and the
// gunship in view. After its first update the countdown stands at the first
// delay D + 1 and rises by 1 an update; the attack starts on the update that
// finds it at the interval I, the hatch's age A after it being I - D + 1.
// The opening counts its own updates from 1 on that one and shows one more
// picture on each third: pictures 1 to 7 after ages A + 2 to A + 20, then
// the phase climbs from 2 and the volley (kind 19 in the lead) leaves after
// A + 34; the hatch shuts after A + 50 and from there closes a picture on
// each update that finds its age (one less than after it) divisible by 3,
// the last of seven by A + 71. Stage 13 is its area's first:
// I = scaled_interval(64, 1) (x 14/10 up to NORMAL, x 12/10 above),
// D = I x 80 / 100 x 12 / 10.
//   EASY:   64 x 2050 / 1000 = 131 -> 183; D 146 -> 175; A 9, closes first finding 60
//   NORMAL: 64 x 1700 / 1000 = 108 -> 151; D 120 -> 144; A 8, closes first finding 60
//   HARD:   108 -> 129; D 103 -> 123; A 7, closes first finding 57
// The opening's own count and the ages that are multiples of 3 fall on the
// same updates only where A is one more than such a multiple (NORMAL).
const HatchBeatCase hatch_beat_cases[] = {
    {"Easy", 0, 9, 61},
    {"Normal", 1, 8, 61},
    {"Hard", 2, 7, 58},
};

class BulletHatchBeat : public GunshipParts, public ::testing::WithParamInterface<HatchBeatCase> {};

TEST_P(BulletHatchBeat, OpensOnItsOwnCountFromTheAttacksUpdate)
{
    const HatchBeatCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& gunship = *spawn_enemy(90, 0, owner_x, owner_y, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(gunship, 0);
    ASSERT_EQ(gunship.state, enemy_live);
    const EnemyPart& hatch = enemy_part_table[gunship.part_list_2[5]];
    ASSERT_EQ(hatch.kind, 26);
    ASSERT_EQ(hatch.age, 1);
    const int a = c.attack_age;
    int volley_age = 0, shut_age = 0, closing_age = 0;
    for (int age = 2; age <= a + 71; ++age) {
        size_t leads = bullets_of_kind(19).size();
        update_enemy(gunship, 0);
        ASSERT_EQ(hatch.age, age);
        if (age < a) {
            ASSERT_EQ(hatch.phase, 0) << age;
        } else if (age <= a + 20) {
            EXPECT_EQ(hatch.phase, age == a + 20 ? 2 : 1) << age;
            EXPECT_EQ(hatch.frame, (age - a + 1) / 3) << age;
        }
        if (bullets_of_kind(19).size() > leads && volley_age == 0) volley_age = age;
        if (age > a && hatch.phase == 0 && shut_age == 0) shut_age = age;
        if (shut_age > 0 && hatch.frame < 7 && closing_age == 0) closing_age = age;
    }
    EXPECT_EQ(volley_age, a + 34);
    EXPECT_EQ(shut_age, a + 50);
    EXPECT_EQ(closing_age, c.closing_age);
    EXPECT_EQ(hatch.frame, 0);
}

INSTANTIATE_TEST_SUITE_P(Area4, BulletHatchBeat, ::testing::ValuesIn(hatch_beat_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HatchHoldCase {
    const char* name;
    double x, y;
    short appear_phase, destroyed_timer;
    int countdown_after;   // from 151
};

// The hatch holds while the robot is behind it, its owner appears, its
// owner's position lies outside the view (margin 0) or the robot is
// destroyed.
const HatchHoldCase hatch_hold_cases[] = {
    {"RobotBehind", 124, owner_y, 0, 0, 151},
    {"OwnerAppearing", owner_x, owner_y, 2, 0, 150},
    {"OwnerJustBelowTheView", owner_x, 224 + 1, 0, 0, 151},
    {"OwnerOnTheViewsBottomEdge", owner_x, 224, 0, 0, 1},
    {"RobotDestroyed", owner_x, owner_y, 0, 4, 151},
};

class BulletHatchHold : public GunshipParts, public ::testing::WithParamInterface<HatchHoldCase> {};

TEST_P(BulletHatchHold, HoldsItsAttack)
{
    const HatchHoldCase& c = GetParam();
    Enemy& owner = live_enemy(c.x, c.y, 100);
    EnemyPart& hatch = add_part(owner, 5, 26, 0);
    update_enemy_part(hatch, 0);
    owner.appear_phase = c.appear_phase;
    player.destroyed_timer = c.destroyed_timer;
    hatch.countdown = 151;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.countdown, c.countdown_after);
    EXPECT_EQ(hatch.phase, c.countdown_after == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Area4, BulletHatchHold, ::testing::ValuesIn(hatch_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- pod launcher

// A pod lost in state 3 bursts small in the middle effect layer and comes
// back whole in the hull while the gunship lives.
TEST_F(GunshipParts, LostPodBurstsInTheMiddleLayer)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& pod = add_part(owner, 0, 25, 0);
    update_enemy_part(pod, 0);
    pod.state = 3;
    pod.offset_x = -10;
    pod.hp = 3;
    pod.collision_class = 2;
    pod.countdown = 50;
    update_enemy_part(pod, 0);
    EXPECT_GT(effects_in_layer(1), 0);
    EXPECT_EQ(effects_in_layer(0), 0);
    EXPECT_EQ(effects_in_layer(2), 0);
    EXPECT_EQ(pod.state, 2);
    EXPECT_DOUBLE_EQ(pod.offset_x, 0);
    EXPECT_EQ(pod.hp, 140);
    EXPECT_EQ(pod.collision_class, 0);
    EXPECT_EQ(pod.countdown, 1);
    EXPECT_DOUBLE_EQ(pod.x, owner_x);
}

struct PodHoldCase {
    const char* name;
    double x, y;
    short appear_phase, destroyed_timer;
    int countdown_after;   // from 228
};

// The pod launcher holds while the robot is destroyed or behind it, while
// its owner appears or lies outside the view (margin 0).
const PodHoldCase pod_hold_cases[] = {
    {"RobotBehind", 124, owner_y, 0, 0, 228},
    {"OwnerAppearing", owner_x, owner_y, 2, 0, 227},
    {"OwnerOnTheViewsBottomEdge", owner_x, 224, 0, 0, 1},
    {"OwnerJustBelowTheView", owner_x, 225, 0, 0, 228},
    {"RobotDestroyed", owner_x, owner_y, 0, 2, 228},
};

class PodLauncherHold : public GunshipParts, public ::testing::WithParamInterface<PodHoldCase> {};

// interval scaled_interval(96, 1) = 96 x 1.7 x 1.4 = 228; an attack puts
// the pod in reach (collision class 2) and starts pushing it out.
TEST_P(PodLauncherHold, HoldsItsPush)
{
    const PodHoldCase& c = GetParam();
    Enemy& owner = live_enemy(c.x, c.y, 100);
    EnemyPart& pod = add_part(owner, 0, 25, 0);
    player.destroyed_timer = 1;
    update_enemy_part(pod, 0);
    player.destroyed_timer = c.destroyed_timer;
    owner.appear_phase = c.appear_phase;
    pod.countdown = 228;
    update_enemy_part(pod, 0);
    bool attacked = c.countdown_after == 1;
    EXPECT_EQ(pod.countdown, c.countdown_after);
    EXPECT_EQ(pod.phase, attacked ? 1 : 0);
    EXPECT_EQ(pod.collision_class, attacked ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Area4, PodLauncherHold, ::testing::ValuesIn(pod_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Set up: picture 1, phase and counter 0, own hit points that stop shots
// (damage mode 1); then its picture steps on every fourth age, 7 back to
// 0, and it stays level.
TEST_F(GunshipParts, PodCyclesItsPicturesEveryFourthFrame)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& pod = add_part(owner, 0, 25, 0);
    pod.counter = 4;
    pod.phase = 3;
    pod.damage_mode = 3;
    pod.hp_max = 9;
    player.destroyed_timer = 1;
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.counter, 0);
    EXPECT_EQ(pod.phase, 0);
    EXPECT_EQ(pod.damage_mode, 1);
    EXPECT_EQ(pod.hp_max, 140);
    // age 0 stepped it from 1 to 2 at once
    EXPECT_EQ(pod.frame, 2);
    pod.frame = 6;
    pod.angle = 30;
    int age = pod.age;
    int expected = 6;
    for (int i = 0; i < 12; ++i) {
        if (age % 4 == 0 && ++expected > 7) expected = 0;
        update_enemy_part(pod, 0);
        ++age;
        EXPECT_EQ(pod.frame, expected) << i;
        EXPECT_DOUBLE_EQ(pod.angle, 0);
    }
}

// Pushed out to -21 (mirrored with the owner's facing), the pod is let go
// when its phase reaches scaled_interval(4, 2) + 8 = 5 x 1.4 + 8 = 15: a
// roller 9 further out on the gunship's side, facing as the gunship, with
// the pod's hit points; the pod is back in the hull at once.
TEST_F(GunshipParts, PodIsLetGoFurtherOutOnItsSide)
{
    struct Row {
        double x;
        short facing;
        double roller_dx;   // from the owner
    };
    const Row rows[] = {{owner_x, 0, -30}, {124, 255, 30}};
    for (const Row& r : rows) {
        SetUp();
        Enemy& owner = live_enemy(r.x, owner_y, 100);
        owner.facing = r.facing;
        EnemyPart& pod = add_part(owner, 0, 25, 0);
        player.destroyed_timer = 1;
        update_enemy_part(pod, 0);
        pod.offset_x = -21;
        pod.phase = 13;
        pod.hp = 77;
        update_enemy_part(pod, 0);
        EXPECT_EQ(pod.phase, 14) << r.facing;
        EXPECT_EQ(live_in(enemy_table, [](const Enemy& e) { return e.kind == 25; }), 0) << r.facing;
        update_enemy_part(pod, 0);
        const Enemy* roller = nullptr;
        for (const Enemy& e : enemy_table)
            if (e.state != 0 && e.kind == 25) roller = &e;
        ASSERT_NE(roller, nullptr) << r.facing;
        EXPECT_NEAR(roller->x, r.x + r.roller_dx, 1e-9) << r.facing;
        EXPECT_DOUBLE_EQ(roller->y, owner_y) << r.facing;
        EXPECT_EQ(roller->spawn_value, 77) << r.facing;
        // the map row carries the facing; no map column, no spawn flag
        EXPECT_EQ(roller->cell_row, r.facing) << r.facing;
        EXPECT_EQ(roller->cell_column, -1) << r.facing;
        EXPECT_EQ(roller->spawn_flag, 0) << r.facing;
        EXPECT_GE(roller->slot, 800) << r.facing;
        EXPECT_LT(roller->slot, 960) << r.facing;
        EXPECT_EQ(pod.phase, 0) << r.facing;
        EXPECT_DOUBLE_EQ(pod.offset_x, 0) << r.facing;
        EXPECT_EQ(pod.hp, 140) << r.facing;
    }
}

class BulletHatchDraws : public GunshipParts, public ::testing::WithParamInterface<SeedRow> {};

// The bullet hatch's set-up draws one number, the side of its first fan:
// -1 when r % 2 is not 0, else 1.
TEST_P(BulletHatchDraws, TheHatchDrawsItsFirstSide)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 5, 26, 0);
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    update_enemy_part(hatch, 0);
    RuntimeRand want = r;
    EXPECT_EQ(hatch.work_i[0], want.next() % 2 != 0 ? -1 : 1);
    expect_draws_taken(r, 1, "the bullet hatch's set-up");
}

INSTANTIATE_TEST_SUITE_P(Area4, BulletHatchDraws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeds whose first draws are large (1000: 3304, 20000: 32582), so that a
// draw taken modulo a number one off lands elsewhere.
const SeedRow wide_draw_seeds[] = {{"Seed1000", 1000}, {"Seed20000", 20000}};

INSTANTIATE_TEST_SUITE_P(Area4Wide, BulletHatchDraws, ::testing::ValuesIn(wide_draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
