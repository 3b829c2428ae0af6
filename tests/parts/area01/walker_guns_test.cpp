// The area walker's guns (part kind 23, stage 1, NORMAL): the main gun
// (frame 4) bursts and hands every second attack to its partner (frame 5,
// list-2 entry 3), which lobs one shot into the upper quadrant; and on a
// walker walking in as in play, the main gun's view gate and muzzle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/area_world.h"
#include "support/wait_in_view.h"
#include "tests/parts/area01/area1_guns_world.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112)

class WalkerGuns : public Area1Guns {
protected:
    // The walker's guns sit on the owner's origin.
    static EnemyPart& add_part(Enemy& owner, int list, short position, int frame, EnemyPart* parent = nullptr)
    {
        return Area1Guns::add_part(owner, list, position, 23, frame, 0, 0, 0, parent);
    }
};

// Stage 1 (first of area 1), NORMAL: scaled_interval(64, 0) = 64 x 2000 /
// 1000 x 20 / 10 = 256, (8, 0) = 32; first delay 256 x 80 / 100 x 15 / 10 =
// 306. Held through the first update (the robot destroyed), the countdown
// keeps it. The partner only gets the basic set-up.
TEST_F(WalkerGuns, GunsStartWithTheirTimers)
{
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 4);
    EnemyPart& partner = add_part(owner, 2, 3, 5, &gun);
    gun.rough_radius = 1;
    partner.rough_radius = 1;
    partner.countdown = 30;
    update_enemy_part(gun, 0);
    update_enemy_part(partner, 0);
    EXPECT_EQ(gun.state, 2);
    EXPECT_DOUBLE_EQ(gun.rough_radius, 32);
    EXPECT_EQ(gun.interval, 256);
    EXPECT_EQ(gun.countdown, 306);
    EXPECT_EQ(gun.work_i[1], 1);
    EXPECT_EQ(partner.state, 2);
    EXPECT_DOUBLE_EQ(partner.rough_radius, 32);
    EXPECT_EQ(partner.countdown, 1);
    EXPECT_EQ(partner.interval, 0);
    EXPECT_EQ(partner.work_i[1], 0);
    for (EnemyPart* p : {&gun, &partner}) {
        p->state = 3;
        update_enemy_part(*p, 0);
        EXPECT_EQ(p->state, 0);
    }
}

// Outside the area's first stage (stage 2) n 4 divides the owner's slot
// (4): the first delay is 256 x 90 / 100 = 230.
TEST_F(WalkerGuns, MainGunInALaterStageShortensItsFirstDelayBySlot)
{
    stage_id = 2;
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    ASSERT_EQ(owner.slot, 4);
    EnemyPart& gun = add_part(owner, 1, 0, 4);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.countdown, 230);
}

// A burst: the next interval is 32 and the first work int 1; shots (kind 1,
// 3.4) on the phases above 48 divisible by 9: 54, 63, ... 99; on 108 the
// burst ends and the second work int changes sign. The next attack is the
// partner's: its phase 1, the work int back to 0, the interval 256, and
// the gun's countdown held at 0 while the partner fires.
TEST_F(WalkerGuns, MainGunBurstsSixThenHandsTheNextAttackToItsPartner)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 4);
    EnemyPart& partner = add_part(owner, 2, 3, 5, &gun);
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    update_enemy_part(partner, 0);
    player.destroyed_timer = 0;
    gun.countdown = 256;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 2);
    EXPECT_EQ(gun.counter, 0);
    EXPECT_EQ(gun.work_i[0], 1);
    EXPECT_EQ(gun.interval, 32);
    std::vector<int> shot_phases;
    for (int n = 0; n < 120 && gun.phase > 0; ++n) {
        size_t before = bullets_of_kind(1).size();
        update_enemy_part(gun, 0);
        if (bullets_of_kind(1).size() > before) {
            shot_phases.push_back(gun.phase);
            EXPECT_DOUBLE_EQ(gun.recoil, 5.5);   // 6, faded once by the driver
        }
        if (gun.phase == 107) {
            EXPECT_EQ(gun.counter, 6);
        }
    }
    EXPECT_EQ(shot_phases, (std::vector<int>{54, 63, 72, 81, 90, 99}));
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.counter, 0);
    EXPECT_EQ(gun.work_i[1], -1);
    for (const EnemyBullet* b : bullets_of_kind(1)) {
        EXPECT_DOUBLE_EQ(b->spawn_speed, 3.4);
        EXPECT_GE(b->slot, enemy_bullet_half);   // the upper half preferred
        EXPECT_NEAR(b->angle, 512, 16);
    }
    gun.countdown = 31;
    update_enemy_part(gun, 0);
    EXPECT_EQ(partner.phase, 0);
    EXPECT_EQ(gun.countdown, 32);
    update_enemy_part(gun, 0);
    EXPECT_EQ(partner.phase, 1);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.work_i[0], 0);
    EXPECT_EQ(gun.interval, 256);
    EXPECT_EQ(gun.countdown, 1);
    run_part(gun, 5);
    EXPECT_EQ(gun.countdown, 1);
}

// While bursting the main gun turns toward its aim (about 512) by 8 a
// frame up to phase 32, by 0.4 after it.
TEST_F(WalkerGuns, MainGunTurnsFastThenSlowInItsBurst)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 4);
    update_enemy_part(gun, 0);   // the first burst starts at once
    ASSERT_EQ(gun.phase, 2);
    expect_burst_turns(gun, {{2, 8}, {31, 8}, {32, 0.4}, {40, 0.4}});
}

// The main gun carries its partner: the partner stands on the gun, drawn
// back by its own recoil along its own base angle.
TEST_F(WalkerGuns, MainGunCarriesItsPartnerDrawnBackByItsRecoil)
{
    struct Row {
        double base, dx, dy;
    };
    const Row rows[] = {{512, 4, 0}, {0, -4, 0}, {768, 0, 4}};
    for (const Row& r : rows) {
        SetUp();
        player.destroyed_timer = 1;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& gun = add_part(owner, 1, 0, 4);
        EnemyPart& partner = add_part(owner, 2, 3, 5, &gun);
        update_enemy_part(gun, 0);
        update_enemy_part(partner, 0);
        partner.recoil = 4;
        partner.base_angle = r.base;
        update_enemy_part(gun, 0);
        EXPECT_NEAR(partner.x, gun.x + r.dx, 1e-9) << r.base;
        EXPECT_NEAR(partner.y, gun.y + r.dy, 1e-9) << r.base;
    }
}

// As the walker mounts them: the main gun 17 px above the body's centre
// (list-2 entry 4), the partner on the main gun with no offset of its own.
// Level, the gun bobs 2 px higher still: 93. The partner's own update
// stands it on the gun, not on the body, drawn back by its recoil of 4
// along its rest angle (512 facing left, 0 facing right).
TEST_F(WalkerGuns, ThePartnerStandsOnTheMainGunAsTheWalkerMountsIt)
{
    struct Row {
        double owner_x;
        short facing;
        double partner_rest, dx;
    };
    const Row rows[] = {{owner_x, 0, 512, 4}, {124, 255, 0, -4}};
    for (const Row& r : rows) {
        SetUp();
        player.destroyed_timer = 1;
        Enemy& owner = live_enemy(r.owner_x, owner_y, 100);
        owner.facing = r.facing;
        EnemyPart& gun = Area1Guns::add_part(owner, 2, 4, 23, 4, 0, -17);
        EnemyPart& partner = Area1Guns::add_part(owner, 2, 3, 23, 5, 0, 0, 0, &gun);
        update_enemy_part(gun, 0);
        update_enemy_part(partner, 0);
        partner.recoil = 4;
        partner.base_angle = r.partner_rest;
        update_enemy_part(gun, 0);
        update_enemy_part(partner, 0);
        EXPECT_NEAR(gun.x, r.owner_x, 1e-9) << r.facing;
        EXPECT_NEAR(gun.y, 93, 1e-9) << r.facing;
        EXPECT_NEAR(partner.x, r.owner_x + r.dx, 1e-9) << r.facing;
        EXPECT_NEAR(partner.y, 93, 1e-9) << r.facing;
    }
}

// The main gun bobs on the walker's body: with the tilt t and a = t + 512
// (facing left) or t (facing right) + 256, it moves 1.5 x 2 x cos a across
// and hit offset + 2 - 2 x 2 x |sin a| down from its mount (no recoil).
struct MainGunBobCase {
    const char* name;
    short facing, tilt, hit_offset;
    double dx, dy;
};

const MainGunBobCase main_gun_bob_cases[] = {
    {"LeftLevel", 0, 0, 0, 0, -2},      // a = 768
    {"RightLevel", 255, 0, 0, 0, -2},   // a = 256
    {"LeftTilted", 0, 256, 0, 3, 2},    // a = 0
    {"RightTilted", 255, 256, 0, -3, 2},   // a = 512
    {"LeftLevelRaisedBody", 0, 0, 5, 0, 3},
};

class WalkerMainGunBob : public WalkerGuns, public ::testing::WithParamInterface<MainGunBobCase> {};

TEST_P(WalkerMainGunBob, BobsOnTheBodyByTwo)
{
    const MainGunBobCase& c = GetParam();
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = c.facing;
    owner.heading_copy = c.tilt;
    owner.hit_y_offset = c.hit_offset;
    EnemyPart& gun = add_part(owner, 1, 0, 4);
    update_enemy_part(gun, 0);
    EXPECT_NEAR(gun.x, owner_x + c.dx, 1e-9);
    EXPECT_NEAR(gun.y, owner_y + c.dy, 1e-9);
    update_enemy_part(gun, 0);
    EXPECT_NEAR(gun.x, owner_x + c.dx, 1e-9);
    EXPECT_NEAR(gun.y, owner_y + c.dy, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Area1, WalkerMainGunBob, ::testing::ValuesIn(main_gun_bob_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A robot no longer in front when a shot's step comes ends the burst after
// that shot, the second work int changing sign.
TEST_F(WalkerGuns, MainGunEndsItsBurstOnceTheRobotIsBehind)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 4);
    update_enemy_part(gun, 0);   // phase 2
    gun.phase = 53;
    player.player_x = owner_x + 50;
    player.last_player_x = player.player_x;
    update_enemy_part(gun, 0);
    EXPECT_EQ(bullets_of_kind(1).size(), 1u);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.counter, 0);
    EXPECT_EQ(gun.work_i[1], -1);
}

// Idle, the main gun turns toward its rest angle by 8 a frame (384 facing
// left, 128 facing right); the partner toward 512 or 0.
TEST_F(WalkerGuns, GunsRestOnTheirSide)
{
    struct Row {
        double x;
        short facing;
        double gun_rest, partner_rest;
    };
    const Row rows[] = {{owner_x, 0, 384, 512}, {124, 255, 128, 0}};
    for (const Row& r : rows) {
        SetUp();
        player.destroyed_timer = 1;
        Enemy& owner = live_enemy(r.x, owner_y, 100);
        owner.facing = r.facing;
        EnemyPart& gun = add_part(owner, 1, 0, 4);
        EnemyPart& partner = add_part(owner, 2, 3, 5, &gun);
        update_enemy_part(gun, 0);
        update_enemy_part(partner, 0);
        gun.base_angle = r.gun_rest + 20;
        partner.base_angle = r.partner_rest + 20;
        update_enemy_part(gun, 0);
        update_enemy_part(partner, 0);
        EXPECT_DOUBLE_EQ(gun.base_angle, r.gun_rest + 12) << r.facing;
        EXPECT_DOUBLE_EQ(partner.base_angle, r.partner_rest + 12) << r.facing;
        run_part(gun, 2);
        run_part(partner, 2);
        EXPECT_DOUBLE_EQ(gun.base_angle, r.gun_rest) << r.facing;
        EXPECT_DOUBLE_EQ(partner.base_angle, r.partner_rest) << r.facing;
    }
}

struct PartnerCase {
    const char* name;
    short facing;
    double target_dx, target_dy;   // from the partner
    double aim;
};

// The partner's aim: a robot behind it (right of a left-facing walker)
// gives 512, left of a right-facing one 0; otherwise the aim at the robot
// kept in 512-768 (facing left) or 768-1024 (facing right).
const PartnerCase partner_cases[] = {
    {"LeftRobotBehind", 0, 100, 0, 512},
    {"LeftRobotBehindBelow", 0, 100, 100, 512},
    {"LeftRobotBelowLeft", 0, -100, 100, 512},
    {"LeftRobotLevelLeft", 0, -100, 0, 512},
    {"RightRobotBehind", 255, -100, 0, 0},
    {"RightRobotBelowRight", 255, 100, 100, 0},
};

class PartnerGun : public WalkerGuns, public ::testing::WithParamInterface<PartnerCase> {};

// It turns by 8 a frame up to phase 32 and fires one kind-18 shot at 1.8
// on phase 50 (recoil 4); on phase 55 it is done.
TEST_P(PartnerGun, AimsIntoItsQuadrantAndFiresOnce)
{
    const PartnerCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = c.facing;
    EnemyPart& gun = add_part(owner, 1, 0, 4);
    EnemyPart& partner = add_part(owner, 2, 3, 5, &gun);
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    update_enemy_part(partner, 0);
    player.destroyed_timer = 0;
    player.player_x = partner.x + c.target_dx;
    player.player_y = partner.y + c.target_dy;
    player.last_player_x = player.player_x;
    player.last_player_y = player.player_y;
    partner.phase = 1;
    run_part(partner, 47);
    EXPECT_EQ(partner.phase, 48);
    EXPECT_EQ(partner.countdown, 1);   // held at 0, and the driver's step
    EXPECT_NEAR(partner.base_angle, c.aim, 1e-9);
    EXPECT_TRUE(bullets_of_kind(18).empty());
    update_enemy_part(partner, 0);   // 49
    update_enemy_part(partner, 0);   // 50
    auto shots = bullets_of_kind(18);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(partner.counter, 1);
    EXPECT_EQ(shots[0]->angle, static_cast<short>(c.aim));
    EXPECT_DOUBLE_EQ(shots[0]->spawn_speed, 1.8);
    EXPECT_GE(shots[0]->slot, enemy_bullet_half);   // the upper half preferred
    EXPECT_EQ(shots[0]->param, 0);
    EXPECT_DOUBLE_EQ(shots[0]->spawn_value, 0);
    EXPECT_NEAR(shots[0]->speed, 1.8 * 700 * 0.0015, 1e-12);   // speed class 0 (NORMAL 700)
    EXPECT_DOUBLE_EQ(partner.recoil, 3.5);   // 4, faded once by the driver
    run_part(partner, 4);
    EXPECT_EQ(partner.phase, 54);
    update_enemy_part(partner, 0);
    EXPECT_EQ(partner.phase, 0);
    EXPECT_EQ(partner.counter, 0);
    EXPECT_EQ(bullets_of_kind(18).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Area1, PartnerGun, ::testing::ValuesIn(partner_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The partner leads a moving robot: facing right, with the robot 10 right
// of it and 100 up but walking left at 1.5 a frame, it meets a shot of
// speed 1.89 (1.8 at NORMAL) about 77 frames on, 105 left of the partner:
// up and to the left, outside the quadrant 768-1024, which keeps the aim
// at its near end, 768.
TEST_F(WalkerGuns, PartnerKeepsALeadAimInItsQuadrant)
{
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(124, owner_y, 100);
    owner.facing = 255;
    EnemyPart& gun = add_part(owner, 1, 0, 4);
    EnemyPart& partner = add_part(owner, 2, 3, 5, &gun);
    update_enemy_part(gun, 0);
    update_enemy_part(partner, 0);
    player.destroyed_timer = 0;
    player.player_x = partner.x + 10;
    player.player_y = partner.y - 100;
    player.last_player_x = player.player_x + 1.5;
    player.last_player_y = player.player_y;
    partner.base_angle = 800;
    partner.phase = 1;
    run_part(partner, 8);
    EXPECT_DOUBLE_EQ(partner.base_angle, 768);
}

struct MainHoldCase {
    const char* name;
    double x, y;
    short appear_phase;
    unsigned char airborne;
    int countdown_after;   // from 256
};

const MainHoldCase main_hold_cases[] = {
    {"RobotBehind", 124, owner_y, 0, 0, 256},
    // from a respawning cell the walker keeps its respawn appearance: it
    // fades in only as a launched child, which it never is
    {"OwnerAppearing", owner_x, owner_y, 2, 0, 255},
    {"OwnerInTheAir", owner_x, owner_y, 0, 1, 256},
    {"MuzzleAboveTheView", owner_x, -60, 0, 0, 256},
    // The held first frame turned the gun from 512 toward its rest by 8, to
    // 504: the muzzle (0, 8) then stands 8 x cos(8/1024 turn) = 7.9904
    // below the gun, which bobs 2 above the owner. The view test reads the
    // truncated screen y: outside by more than 32 from -33 down and from
    // 257 up.
    {"MuzzleOnTheTopMargin", owner_x, -38.98, 0, 0, 1},         // muzzle at -32.9896
    {"MuzzlePastTheTopMargin", owner_x, -39, 0, 0, 256},         // -33.0096
    {"MuzzleOnTheBottomMargin", owner_x, 251, 0, 0, 1},          // 256.9904
    {"MuzzlePastTheBottomMargin", owner_x, 251.02, 0, 0, 256},   // 257.0104
    {"Free", owner_x, owner_y, 0, 0, 1},
};

class MainGunHold : public WalkerGuns, public ::testing::WithParamInterface<MainHoldCase> {};

TEST_P(MainGunHold, HoldsItsAttack)
{
    const MainHoldCase& c = GetParam();
    Enemy& owner = live_enemy(c.x, c.y, 100);
    EnemyPart& gun = add_part(owner, 1, 0, 4);
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    player.destroyed_timer = 0;
    owner.appear_phase = c.appear_phase;
    owner.airborne = c.airborne;
    gun.countdown = 256;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.countdown, c.countdown_after);
    EXPECT_EQ(gun.phase, c.countdown_after == 1 ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Area1, MainGunHold, ::testing::ValuesIn(main_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// On an area walker spawned as the map spawns it, right of the view, and
// walking in toward the robot: the main gun (list-2 entry 4) judges its
// view gate from where it stands this frame, and its shots leave from its
// muzzle point. The point is (0, 8) across its angle, taken as -8 while the
// walker faces left, turned by the angle the gun pointed at before this
// frame's turn.
class AreaWalkerMainGunInPlay : public AreaWorld {
protected:
    AreaWalkerMainGunInPlay() : AreaWorld(1) {}
    static constexpr int walker_id = 87;   // kind 23 in the band from slot 160
    static double point_x(const EnemyPart& g, double base) { return rotated_offset_x(g.x, 0, -8, base); }
    static double point_y(const EnemyPart& g, double base)
    {
        return rotated_offset_y(g.y + g.hit_offset_y, 0, -8, base);
    }
};

// Put on the walker first, the gun counts its wait (or, the wait run out,
// attacks) only while its point lies within 32 of the view: on the frame the
// walker brings it there the wait counts on, where from the point of a frame
// before it would have stood still.
TEST_F(AreaWalkerMainGunInPlay, TheWaitCountsFromTheFrameItsPointComesWithin32OfTheView)
{
    Enemy& e = *spawn_enemy(walker_id, 0, 540, 9 * 16 + 8, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    const EnemyPart& gun = enemy_part_table[e.part_list_2[4]];
    auto in_view = [](const EnemyPart& g, double base) {
        return !is_outside_view(point_x(g, base), point_y(g, base), 32, 1.0);
    };
    const WaitInViewRun run = run_until_the_wait_counts(gun, 200, [&e] {
        update_enemy(e, 0);
        EXPECT_EQ(e.facing, 0);
        EXPECT_EQ(e.airborne, 0);
    }, in_view);
    EXPECT_TRUE(run.counting) << "it came into view";
    EXPECT_GT(run.held, 0);
    EXPECT_EQ(run.told_apart, 1);
}

// Its first attack is a burst of its own: each bullet leaves from the point
// where the gun stands on the frame it fires.
TEST_F(AreaWalkerMainGunInPlay, TheBurstLeavesFromTheMuzzlePoint)
{
    Enemy& e = *spawn_enemy(walker_id, 0, 400, 9 * 16 + 8, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    const EnemyPart& gun = enemy_part_table[e.part_list_2[4]];
    std::vector<bool> seen(enemy_bullet_capacity, false);
    int shots = 0;
    for (int f = 0; f < 400 && shots < 3; ++f) {
        const EnemyPart before = gun;
        update_enemy(e, 0);
        const EnemyBullet* made = nullptr;
        for (int i = 0; i < enemy_bullet_capacity; ++i) {
            const EnemyBullet& b = enemy_bullet_table[i];
            if (b.state == 0 || seen[static_cast<size_t>(i)]) continue;
            seen[static_cast<size_t>(i)] = true;
            ASSERT_EQ(made, nullptr) << "one bullet a frame";
            made = &b;
        }
        if (!made) continue;
        ASSERT_EQ(made->kind, 1);
        ASSERT_EQ(e.facing, 0);
        SCOPED_TRACE(f);
        EXPECT_NEAR(made->spawn_x, point_x(gun, before.base_angle), 1e-9);
        EXPECT_NEAR(made->spawn_y, point_y(gun, before.base_angle), 1e-9);
        ++shots;
    }
    EXPECT_EQ(shots, 3);
}

}  // namespace
