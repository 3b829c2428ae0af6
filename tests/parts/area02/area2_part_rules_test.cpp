// The area-2 part kinds in stage 5 (area 2, first stage) rule by rule: the
// missile hatch's set-up, attack interval and hold edges, and the walker
// gun's set-up and what holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"
#include "support/runtime_rand.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112)

class Area2PartRules : public AreaPartsTest {
protected:
    Area2PartRules() : AreaPartsTest(5) {}
    static EnemyPart& add_part(Enemy& owner, int kind, int frame, double angle = 0)
    {
        return attach_part(owner, 2, 0, kind, frame, 0, 0, angle);
    }
};

// ---------------------------------------------------------------- missile hatch

struct HatchStartCase {
    const char* name;
    short difficulty;
    int interval;          // scaled_interval(16, 1)
    int attack_interval;   // scaled_interval(48, 0), 32 at difficulty 4
};

// Area 2 scales by 18 / 10 below difficulty 2 and 14 / 10 from it.
//   NORMAL: 16 x 1700 / 1000 = 27 x 1.8 = 48;  48 x 2000 / 1000 x 1.8 = 172
//   EASY:   16 x 2050 / 1000 = 32 x 1.8 = 57;  48 x 2500 / 1000 x 1.8 = 216
//   HARD:   27 x 1.4 = 37;                     96 x 1.4 = 134
//   ULTRA:  16 x 1.4 = 22;                     32 x 1.4 = 44
const HatchStartCase hatch_start_cases[] = {
    {"Normal", 1, 48, 172},
    {"Easy", 0, 57, 216},
    {"Hard", 2, 37, 134},
    {"Ultra", 4, 22, 44},
};

class MissileHatchStart : public Area2PartRules, public ::testing::WithParamInterface<HatchStartCase> {};

// Its first countdown is its interval: it attacks on its first update.
TEST_P(MissileHatchStart, StartsWithItsIntervalAndAttacksAtOnce)
{
    const HatchStartCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 21, 0);
    hatch.rough_radius = 1;
    hatch.counter = 3;
    hatch.work_i[0] = 3;
    hatch.work_i[1] = 3;
    player.destroyed_timer = 1;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_DOUBLE_EQ(hatch.rough_radius, 32);
    EXPECT_EQ(hatch.interval, c.interval);
    EXPECT_EQ(hatch.countdown, c.interval);   // held: less 1, plus 1
    EXPECT_EQ(hatch.counter, 0);
    EXPECT_EQ(hatch.work_i[0], 0);
    EXPECT_EQ(hatch.work_i[1], -1);
    player.destroyed_timer = 0;
    hatch.counter = 5;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 1);
    EXPECT_EQ(hatch.counter, 0);
    EXPECT_EQ(hatch.interval, c.attack_interval);
    EXPECT_EQ(hatch.countdown, 1);
}

INSTANTIATE_TEST_SUITE_P(Area2, MissileHatchStart, ::testing::ValuesIn(hatch_start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HatchEdgeCase {
    const char* name;
    double hatch_x;
    double target_x;   // the decoy's x, at the hatch's height
    short owner_phase;
    bool held;
};

// Held while the target point is farther than 448, the hatch lies outside
// the view by more than 32, or the owner's phase is negative.
const HatchEdgeCase hatch_edge_cases[] = {
    {"TargetAt448", owner_x, owner_x - 448, 0, false},
    {"TargetAt449", owner_x, owner_x - 449, 0, true},
    {"OnTheViewMargin", 448 + 32, 448 + 32 - 100, 0, false},
    {"PastTheViewMargin", 448 + 33, 448 + 33 - 100, 0, true},
    {"OwnerPhaseNegative", owner_x, owner_x - 100, -1, true},
    {"OwnerPhasePositive", owner_x, owner_x - 100, 1, false},
};

class MissileHatchEdge : public Area2PartRules, public ::testing::WithParamInterface<HatchEdgeCase> {};

TEST_P(MissileHatchEdge, HoldsExactlyBeyondItsReach)
{
    const HatchEdgeCase& c = GetParam();
    Enemy& owner = live_enemy(c.hatch_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 21, 0);
    player.destroyed_timer = 1;
    update_enemy_part(hatch, 0);
    player.destroyed_timer = 0;
    player.decoy_active = 1;
    player.decoy_x = c.target_x;
    player.decoy_y = owner_y;
    owner.phase = c.owner_phase;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, c.held ? 0 : 1);
    EXPECT_EQ(hatch.countdown, c.held ? 48 : 1);
}

INSTANTIATE_TEST_SUITE_P(Area2, MissileHatchEdge, ::testing::ValuesIn(hatch_edge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HatchBeatCase {
    const char* name;
    short difficulty;
    int beat;          // scaled_interval(6, 2), area 2
    int first_phase;   // the first multiple of the beat above 16
};

//   NORMAL: 6 x 1400 / 1000 = 8 x 1.8 = 14 -> 28
//   EASY:   6 x 1600 / 1000 = 9 x 1.8 = 16 -> 32
//   ULTRA:  6 x 1000 / 1000 = 6 x 1.4 = 8  -> 24
const HatchBeatCase hatch_beat_cases[] = {
    {"Normal", 1, 14, 28},
    {"Easy", 0, 16, 32},
    {"Ultra", 4, 8, 24},
};

class MissileHatchBeat : public Area2PartRules, public ::testing::WithParamInterface<HatchBeatCase> {};

// Open, the hatch launches on the phases above 16 divisible by its beat,
// twelve times; the thirteenth step closes it.
TEST_P(MissileHatchBeat, LaunchesTwelveOnItsBeatAboveSixteen)
{
    const HatchBeatCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 21, 0);
    update_enemy_part(hatch, 0);
    std::vector<int> launch_phases = open_hatch_launch_phases(hatch);
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i) expected.push_back(c.first_phase + i * c.beat);
    EXPECT_EQ(launch_phases, expected);
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(hatch.counter, 13);
}

INSTANTIATE_TEST_SUITE_P(Area2, MissileHatchBeat, ::testing::ValuesIn(hatch_beat_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- walker gun

// NORMAL: interval scaled_interval(48, 0) = 172, first delay 172 x 80 / 100
// x 14 / 10 = 191; held through its first update it keeps the countdown.
TEST_F(Area2PartRules, WalkerGunStartsWithItsTimer)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 26, 1);
    gun.rough_radius = 1;
    gun.counter = 2;
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.state, 2);
    EXPECT_DOUBLE_EQ(gun.rough_radius, 24);
    EXPECT_EQ(gun.interval, 172);
    EXPECT_EQ(gun.countdown, 191);
    EXPECT_EQ(gun.counter, 0);
    gun.state = 3;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.state, 0);
}

// Outside the area's first stage (stage 6) n 3 does not divide the
// owner's slot (4): 172 x 80 / 100 x 14 / 10 = 191 as before; the hatch's
// first countdown is its interval in any stage.
TEST_F(Area2PartRules, WalkerGunInALaterStageKeepsTheAreasDelay)
{
    stage_id = 6;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    ASSERT_EQ(owner.slot, 4);
    EnemyPart& gun = add_part(owner, 26, 1);
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.countdown, 191);
}

// The mirrored piece and the body take rough radius 24; the body also
// interval 0 and angle 0.
TEST_F(Area2PartRules, WalkerPiecesStart)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& body = add_part(owner, 26, 0, 300);
    body.rough_radius = 1;
    body.interval = 9;
    update_enemy_part(body, 0);
    EXPECT_EQ(body.state, 2);
    EXPECT_DOUBLE_EQ(body.rough_radius, 24);
    EXPECT_EQ(body.interval, 0);
    EXPECT_DOUBLE_EQ(body.angle, 0);
    int slot = spawn_enemy_part(1, 26, 0, 0, 0, &owner, &body, 2);
    EnemyPart& piece = enemy_part_table[slot];
    piece.rough_radius = 1;
    update_enemy_part(piece, 0);
    EXPECT_EQ(piece.state, 2);
    EXPECT_DOUBLE_EQ(piece.rough_radius, 24);
}

// The body and the mirrored piece have no step of their own in state 3:
// they stay where they are until their owner is freed.
TEST_F(Area2PartRules, WalkerPiecesStayPutInState3)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& body = add_part(owner, 26, 0);
    update_enemy_part(body, 0);
    int slot = spawn_enemy_part(1, 26, 0, 0, 0, &owner, &body, 2);
    EnemyPart& piece = enemy_part_table[slot];
    update_enemy_part(piece, 0);
    owner.x += 10;
    owner.airborne = 1;
    for (EnemyPart* p : {&body, &piece}) {
        double x = p->x;
        double scale = p->scale_percent;
        p->state = 3;
        update_enemy_part(*p, 0);
        EXPECT_EQ(p->state, 3);
        EXPECT_DOUBLE_EQ(p->x, x);
        EXPECT_DOUBLE_EQ(p->scale_percent, scale);
    }
}

struct GunHoldCase {
    const char* name;
    double y;
    short owner_phase;
    short appear_phase;
    bool held;
};

// Held while the owner appears, while its phase is other than 0, 2, 3 or
// 4, or while the muzzle (8 above the gun, which sits 1 above the owner
// once sunk) lies outside the view (margin 0): an owner at y 233 has its
// muzzle at 224, on the edge.
const GunHoldCase gun_hold_cases[] = {
    {"Phase0", owner_y, 0, 0, false},  {"Phase2", owner_y, 2, 0, false},  {"Phase3", owner_y, 3, 0, false},
    {"Phase4", owner_y, 4, 0, false},  {"Phase1", owner_y, 1, 0, true},   {"Phase5", owner_y, 5, 0, true},
    {"PhaseMinus1", owner_y, -1, 0, true}, {"Appearing", owner_y, 0, 1, true},
    {"MuzzleOnTheEdge", 233, 0, 0, false}, {"MuzzleBelowTheEdge", 234, 0, 0, true},
};

class WalkerGunHold : public Area2PartRules, public ::testing::WithParamInterface<GunHoldCase> {};

TEST_P(WalkerGunHold, HoldsItsRise)
{
    const GunHoldCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, c.y, 100);
    EnemyPart& gun = add_part(owner, 26, 1);
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    player.destroyed_timer = 0;
    gun.offset_y = -1;
    owner.phase = c.owner_phase;
    owner.appear_phase = c.appear_phase;
    gun.countdown = 172;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, c.held ? 0 : 1);
    if (c.held) {
        EXPECT_EQ(gun.countdown, c.appear_phase != 0 ? 171 : 172);
    } else {
        EXPECT_EQ(gun.countdown, 1);
        EXPECT_EQ(gun.interval, 172);
        EXPECT_DOUBLE_EQ(gun.offset_y, -2);
    }
}

INSTANTIATE_TEST_SUITE_P(Area2, WalkerGunHold, ::testing::ValuesIn(gun_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class MissileHatchDraws : public Area2PartRules, public ::testing::WithParamInterface<SeedRow> {};

// Each launch draws one number: the heading 672 + r % 193. Open, on the
// phase before a step (NORMAL: scaled_interval(6, 2) = 6 x 1.4 x 1.8 = 14).
TEST_P(MissileHatchDraws, EachLaunchDrawsItsHeading)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 21, 0);
    update_enemy_part(hatch, 0);
    hatch.frame = 7;
    hatch.phase = 27;
    hatch.counter = 0;
    hatch.countdown = 0;
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.counter, 1);
    RuntimeRand want = r;
    short heading = static_cast<short>(672 + want.next() % 193);
    int found = 0;
    for (const HeavyProjectile& h : heavy_projectile_table)
        if (h.state != 0) {
            ++found;
            EXPECT_EQ(h.angle, heading);
            EXPECT_DOUBLE_EQ(h.x, owner_x);
            EXPECT_DOUBLE_EQ(h.y, owner_y - 36);
            // parameter 0, no gravity
            EXPECT_EQ(h.param, 0);
            EXPECT_DOUBLE_EQ(h.spawn_value, 0);
        }
    EXPECT_EQ(found, 1);
    expect_draws_taken(r, 1, "a launch");
}

INSTANTIATE_TEST_SUITE_P(Area2, MissileHatchDraws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeds whose first draws are large (1000: 3304, 20000: 32582), so that a
// draw taken modulo a number one off lands elsewhere.
const SeedRow wide_draw_seeds[] = {{"Seed1000", 1000}, {"Seed20000", 20000}};

INSTANTIATE_TEST_SUITE_P(Area2Wide, MissileHatchDraws, ::testing::ValuesIn(wide_draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
