// The extra area's part kinds 25 and 26 in stage 29 on owners set up by
// hand: the rising body's missile hatch, and the gunship's leg, beam gun
// and ring hatch.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"

namespace {

constexpr double owner_x = 324,
                 owner_y = 112;  // right of the robot at (224, 112); it faces left

class ExtraParts : public AreaPartsTest {
protected:
    ExtraParts() : AreaPartsTest(29) {}
    // A live owner in slot 4 (the first of its band): the first delays
    // shorten for slots divisible by the part's n.
    static Enemy& owner_in_slot_4()
    {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EXPECT_EQ(owner.slot, 4);
        return owner;
    }
    static EnemyPart& add_part(Enemy& owner, int list, short position, int kind, int frame, double ox, double oy)
    {
        return attach_part(owner, list, position, kind, frame, ox, oy);
    }
    static int heavy_of_kind(int kind)
    {
        return live_in(heavy_projectile_table, [kind](const HeavyProjectile& h) { return h.kind == kind; });
    }
    static int bullets_of_kind(int kind)
    {
        return live_in(enemy_bullet_table, [kind](const EnemyBullet& b) { return b.kind == kind; });
    }
};

// ---------------------------------------------------------------- missile
// hatch

struct MissileCase {
    const char* name;
    short difficulty;
    int first_launch;  // update of the first missile
    int step;          // scaled_interval(4, 2)
    int closed_at;     // update on which the attack ends
};

// interval scaled_interval(24, 0) (index 1 in the extra area), first delay
// x 80 / 100 (slot 4 is not divisible by 3): the attack starts on update
// interval - delay + 1; the hatch opens a picture on every age (update - 1)
// divisible by 3 and counts its phase from 2 on the update it is open;
// missiles leave on the phases above 16 divisible by the step, twenty of
// them, and the 21st step ends the attack.
//   NORMAL: 40, 32 -> 9; open on 28; step 5, phase 20 -> 46; ends on phase 120,
//   146 EASY:   49, 39 -> 11; open on 31; step 6, phase 18 -> 47; ends on phase
//   138, 167 ULTRA:  24, 19 -> 6; open on 25; step 4, phase 20 -> 43; ends on
//   phase 100, 123
const MissileCase missile_cases[] = {
    {"Normal", 1, 46, 5, 146},
    {"Easy", 0, 47, 6, 167},
    {"Ultra", 4, 43, 4, 123},
};

class MissileHatch : public ExtraParts, public ::testing::WithParamInterface<MissileCase> {};

TEST_P(MissileHatch, LaunchesTwentyMissilesUpOnItsBeatThenCloses)
{
    const MissileCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& owner = owner_in_slot_4();
    EnemyPart& hatch = add_part(owner, 1, 0, 25, 0, 0, 0);
    std::vector<int> launches;
    int closed_at = -1;
    for (int n = 1; n <= c.closed_at + 5 && closed_at < 0; ++n) {
        int before = heavy_of_kind(4);
        update_enemy_part(hatch, 0);
        if (heavy_of_kind(4) > before) launches.push_back(n);
        if (!launches.empty() && hatch.phase == 0) closed_at = n;
    }
    ASSERT_EQ(launches.size(), 20u);
    EXPECT_EQ(launches[0], c.first_launch);
    for (size_t i = 1; i < launches.size(); ++i) EXPECT_EQ(launches[i] - launches[i - 1], c.step) << i;
    EXPECT_EQ(closed_at, c.closed_at);
    EXPECT_EQ(hatch.frame, 7);
    // straight up, up to 96 either side, from 36 above the hatch
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        EXPECT_DOUBLE_EQ(h.x, owner_x);
        EXPECT_DOUBLE_EQ(h.y, owner_y - 36);
        EXPECT_GE(h.angle, 672);
        EXPECT_LE(h.angle, 864);
    }
}

INSTANTIATE_TEST_SUITE_P(Extra, MissileHatch, ::testing::ValuesIn(missile_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtraParts, MissileHatchHoldsWhileItsBodyIsStillComingUp)
{
    Enemy& owner = owner_in_slot_4();
    owner.phase = -1;
    EnemyPart& hatch = add_part(owner, 1, 0, 25, 0, 0, 0);
    run_part(hatch, 200);
    EXPECT_EQ(heavy_of_kind(4), 0);
    EXPECT_EQ(hatch.phase, 0);
}

// ---------------------------------------------------------------- gunship

// The gunship's beam gun (list 2 entry 4) and ring hatch (entry 5), 22 above
// the owner.
struct GunshipParts {
    EnemyPart* beam;
    EnemyPart* ring;
};

GunshipParts add_gunship_guns(Enemy& owner)
{
    auto add = [&owner](short position, int frame) {
        int slot = spawn_enemy_part(position, 26, 0, -22, 0, &owner, nullptr, frame);
        owner.part_list_2[static_cast<size_t>(position)] = static_cast<short>(slot);
        if (owner.part_count_2 < position + 1) owner.part_count_2 = static_cast<short>(position + 1);
        return &enemy_part_table[slot];
    };
    EnemyPart* beam = add(4, 4);
    EnemyPart* ring = add(5, 8);
    return {beam, ring};
}

// NORMAL: interval scaled_interval(48, 0) = 48 x 1700 / 1000 = 81; slot 4 is
// divisible by n = 4, so the first delay is 81 x 90 / 100 = 72 and the first
// attack comes on update 10: the ring. It opens a picture every 3 frames
// (picture 15 on update 30, phase 2), fires sixteen bullets of kind 17 along
// one angle on phase 16 (update 44) and shuts at phase 32 (update 60), then
// takes a picture back every age divisible by 3 (picture 8 on update 79).
// The countdown starts over on update 60: the next attack, on update 141,
// is the beam gun's.
TEST_F(ExtraParts, RingHatchFiresSixteenBulletsThenHandsTheNextAttackToTheBeamGun)
{
    Enemy& owner = owner_in_slot_4();
    GunshipParts g = add_gunship_guns(owner);
    EnemyPart& ring = *g.ring;
    int fired_at = -1;
    for (int n = 1; n <= 141; ++n) {
        update_enemy_part(ring, 0);
        if (fired_at < 0 && bullets_of_kind(17) > 0) fired_at = n;
        if (n == 9) {
            EXPECT_EQ(ring.phase, 0);
        }
        if (n == 10) {
            EXPECT_EQ(ring.phase, 1);
        }
        if (n == 30) {
            EXPECT_EQ(ring.frame, 15);
            EXPECT_EQ(ring.phase, 2);
        }
        if (n == 60) {
            EXPECT_EQ(ring.phase, 0);
        }
        if (n == 78) {
            EXPECT_EQ(ring.frame, 9);
        }
        if (n == 79) {
            EXPECT_EQ(ring.frame, 8);
        }
        if (n == 140) {
            EXPECT_EQ(g.beam->phase, 0);
        }
    }
    EXPECT_EQ(fired_at, 44);
    EXPECT_EQ(g.beam->phase, 1);
    EXPECT_EQ(ring.phase, 0);
    std::set<int> params;
    std::set<short> angles;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != 17) continue;
        params.insert(b.param);
        angles.insert(b.angle);
        EXPECT_DOUBLE_EQ(b.x, owner_x);
        EXPECT_DOUBLE_EQ(b.y, owner_y - 22);
        // speed class 2: 1.2 x 900 (NORMAL) x 0.0015
        EXPECT_DOUBLE_EQ(b.spawn_speed, 1.2);
        EXPECT_NEAR(b.speed, 1.2 * 900 * 0.0015, 1e-12);
        EXPECT_DOUBLE_EQ(b.view_margin, 64);
        EXPECT_DOUBLE_EQ(b.spawn_value, 0);
        EXPECT_GE(b.slot, enemy_bullet_half);   // the upper half preferred
    }
    std::set<int> expected;
    for (int i = 0; i < 16; ++i) expected.insert(i * 64);
    EXPECT_EQ(params, expected);
    ASSERT_EQ(angles.size(), 1u);
    // toward the robot on the left, a little down
    EXPECT_GT(*angles.begin(), 448);
    EXPECT_LT(*angles.begin(), 512);
}

// The ring hatch takes rough radius 32, counter 0 and its timer; in state 3
// it is freed at once.
TEST_F(ExtraParts, RingHatchStartsAndGoesWithItsOwner)
{
    Enemy& owner = owner_in_slot_4();
    GunshipParts g = add_gunship_guns(owner);
    EnemyPart& ring = *g.ring;
    ring.rough_radius = 1;
    ring.counter = 1;
    player.destroyed_timer = 1;
    update_enemy_part(ring, 0);
    EXPECT_EQ(ring.state, 2);
    EXPECT_DOUBLE_EQ(ring.rough_radius, 32);
    EXPECT_EQ(ring.interval, 81);
    EXPECT_EQ(ring.counter, 0);
    EXPECT_EQ(ring.countdown, 72);
    ring.state = 3;
    update_enemy_part(ring, 0);
    EXPECT_EQ(ring.state, 0);
}

// Opening, the ring hatch counts its frames in its second work int and
// shows one more picture on every third; open (picture 15), the count
// starts over for the next opening.
TEST_F(ExtraParts, RingHatchCountsItsOpeningFrames)
{
    Enemy& owner = owner_in_slot_4();
    GunshipParts g = add_gunship_guns(owner);
    EnemyPart& ring = *g.ring;
    player.destroyed_timer = 1;
    update_enemy_part(ring, 0);
    player.destroyed_timer = 0;
    ring.frame = 8;
    ring.phase = 1;
    const int frames[] = {8, 8, 9, 9, 9, 10};
    for (int i = 0; i < 6; ++i) {
        update_enemy_part(ring, 0);
        EXPECT_EQ(ring.work_i[1], i + 1) << i;
        EXPECT_EQ(ring.frame, frames[i]) << i;
    }
    ring.frame = 14;
    ring.work_i[1] = 2;
    update_enemy_part(ring, 0);
    EXPECT_EQ(ring.frame, 15);
    EXPECT_EQ(ring.phase, 2);
    EXPECT_EQ(ring.work_i[1], 0);
}

// The beam's turn without a beam gun in its entry: the countdown still
// starts over and the next attack is the ring's again.
TEST_F(ExtraParts, RingHatchWithoutABeamGunSkipsTheBeamsTurn)
{
    Enemy& owner = owner_in_slot_4();
    int slot = spawn_enemy_part(5, 26, 0, -22, 0, &owner, nullptr, 8);
    owner.part_list_2[5] = static_cast<short>(slot);
    owner.part_count_2 = 6;
    EnemyPart& ring = enemy_part_table[slot];
    update_enemy_part(ring, 0);
    ring.counter = 1;
    ring.countdown = 81;
    update_enemy_part(ring, 0);
    EXPECT_EQ(ring.phase, 0);
    EXPECT_EQ(ring.counter, 0);
    EXPECT_EQ(ring.countdown, 1);
    EXPECT_EQ(ring.interval, 81);
    ring.countdown = 81;
    update_enemy_part(ring, 0);
    EXPECT_EQ(ring.phase, 1);
    EXPECT_EQ(ring.counter, 1);
    EXPECT_EQ(ring.countdown, 1);
}

// While the beam gun's phase is above 0 (from its aim, phase 1, on) the
// ring hatch's countdown is held at 0.
TEST_F(ExtraParts, RingHatchWaitsWhileTheBeamGunFires)
{
    Enemy& owner = owner_in_slot_4();
    GunshipParts g = add_gunship_guns(owner);
    player.destroyed_timer = 1;
    update_enemy_part(*g.ring, 0);
    player.destroyed_timer = 0;
    const short beam_phases[] = {1, 2, 240, 59};
    for (short phase : beam_phases) {
        g.beam->phase = phase;
        g.ring->countdown = 40;
        update_enemy_part(*g.ring, 0);
        EXPECT_EQ(g.ring->countdown, 1) << phase;
    }
    g.beam->phase = 0;
    g.ring->countdown = 40;
    update_enemy_part(*g.ring, 0);
    EXPECT_EQ(g.ring->countdown, 41);
}

// Frames 3 to 7 are the beam gun, which opens no attack of its own: it
// takes rough radius 64 and no timer.
TEST_F(ExtraParts, GunshipBeamGunFramesTakeNoTimer)
{
    for (int frame = 3; frame <= 7; ++frame) {
        SetUp();
        Enemy& owner = owner_in_slot_4();
        EnemyPart& gun = add_part(owner, 2, 4, 26, frame, 0, 0);
        gun.rough_radius = 1;
        update_enemy_part(gun, 0);
        EXPECT_EQ(gun.state, 2) << frame;
        EXPECT_DOUBLE_EQ(gun.rough_radius, 64) << frame;
        EXPECT_EQ(gun.interval, 0) << frame;
        EXPECT_EQ(gun.countdown, 1) << frame;
    }
}

struct RingHoldCase {
    const char* name;
    double x, y;
    short owner_phase, appear_phase, destroyed_timer;
    bool held;
};

// The ring hatch holds while the robot is destroyed or behind it, while its
// owner's phase is negative or it appears, or while its owner lies outside
// the view (margin 0).
const RingHoldCase ring_hold_cases[] = {
    {"RobotDestroyed", owner_x, owner_y, 0, 0, 1, true},
    {"OwnerPhaseNegative", owner_x, owner_y, -1, 0, 0, true},
    {"OwnerAppearing", owner_x, owner_y, 0, 2, 0, true},
    {"OwnerOnTheRightEdge", 448, owner_y, 0, 0, 0, false},
    {"OwnerPastTheRightEdge", 449, owner_y, 0, 0, 0, true},
    {"Free", owner_x, owner_y, 0, 0, 0, false},
};

class RingHatchHold : public ExtraParts, public ::testing::WithParamInterface<RingHoldCase> {};

TEST_P(RingHatchHold, HoldsItsAttack)
{
    const RingHoldCase& c = GetParam();
    Enemy& owner = live_enemy(c.x, c.y, 100);
    int slot = spawn_enemy_part(5, 26, 0, -22, 0, &owner, nullptr, 8);
    owner.part_list_2[5] = static_cast<short>(slot);
    owner.part_count_2 = 6;
    EnemyPart& ring = enemy_part_table[slot];
    player.destroyed_timer = 1;
    update_enemy_part(ring, 0);
    player.destroyed_timer = c.destroyed_timer;
    owner.phase = c.owner_phase;
    owner.appear_phase = c.appear_phase;
    ring.countdown = 81;
    update_enemy_part(ring, 0);
    EXPECT_EQ(ring.phase, c.held ? 0 : 1);
    EXPECT_EQ(ring.countdown, c.held ? (c.appear_phase != 0 ? 80 : 81) : 1);
}

INSTANTIATE_TEST_SUITE_P(Extra, RingHatchHold, ::testing::ValuesIn(ring_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExtraParts, RingHatchHoldsWithTheRobotBehindIt)
{
    Enemy& owner = owner_in_slot_4();
    player.player_x = 424;
    GunshipParts g = add_gunship_guns(owner);
    run_part(*g.ring, 200);
    EXPECT_EQ(bullets_of_kind(17), 0);
    EXPECT_EQ(g.ring->phase, 0);
    EXPECT_EQ(g.beam->phase, 0);
}

// The beam gun opens no attack of its own. Told to fire, it aims for 32
// frames, shows the warning line (kind 9, parameter -24) on the 34th and the
// beam (parameter 28) 100 frames later.
TEST_F(ExtraParts, BeamGunFiresOnlyWhenTheHatchTellsIt)
{
    Enemy& owner = owner_in_slot_4();
    GunshipParts g = add_gunship_guns(owner);
    EnemyPart& beam = *g.beam;
    run_part(beam, 300);
    EXPECT_EQ(bullets_of_kind(9), 0);
    EXPECT_EQ(beam.phase, 0);
    beam.phase = 1;
    int warning_at = -1, beam_at = -1;
    for (int n = 1; n <= 140; ++n) {
        update_enemy_part(beam, 0);
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state == 0 || b.kind != 9) continue;
            if (b.param == -24 && warning_at < 0) warning_at = n;
            if (b.param == 28 && beam_at < 0) beam_at = n;
        }
    }
    EXPECT_EQ(warning_at, 34);
    EXPECT_EQ(beam_at, 134);
}

TEST_F(ExtraParts, GunshipLegSegmentsSwingAsTheEscortFlyersLegs)
{
    Enemy& owner = owner_in_slot_4();
    for (short frame = 0; frame < 3; ++frame) {
        EnemyPart& leg = add_part(owner, 2, frame, 26, frame, 0, 15);
        update_enemy_part(leg, 0);
        EXPECT_EQ(leg.hit_radius[0], 9) << frame;
        EXPECT_EQ(leg.collision_class, 2) << frame;
    }
}

}  // namespace
