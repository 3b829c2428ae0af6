// The area-6 mid-boss: its weapon pair drawn from rand at its appearance,
// the ring of six about the body, one attack of each weapon with what it
// fires, the orbiting escort's ride and release, and its death and score;
// and as it moves, its ring's and spread gun's place and aim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "parts/driver/enemy_part_update.h"
#include "midboss_world.h"
#include "tests/bosses/common/part_bob.h"

namespace {

using namespace area6_midboss;

// The runtime's rand after srand(1): 41, 18467, 6334, 26500, 19169, 15724,
// 11478, 29358, 26962, 24464. The body draws rand() % 3 for its centre
// weapon A, then for its ring B.
struct LoadoutCase {
    int skipped_draws;
    int centre, ring;                 // A, B
    int ring_kind, ring_frame;
    int centre_kind, centre_frame;
};

const LoadoutCase loadouts[] = {
    {6, 0, 0, 33, 0, 31, 0},   // 11478 % 3 = 0, 29358 % 3 = 0: beam, random guns
    {2, 1, 1, 33, 8, 31, 8},   // 6334 % 3 = 1, 26500 % 3 = 1: spread gun, triple guns
    {0, 2, 2, 34, 0, 32, 0},   // 41 % 3 = 2, 18467 % 3 = 2: flyer launcher, escort launchers
    {7, 0, 1, 33, 8, 31, 0},   // 29358 % 3 = 0, 26962 % 3 = 1: beam, triple guns
};

class Area6MidbossLoadout : public Area6Midboss, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(Area6MidbossLoadout, DrawsItsWeaponPairFromRandAndBuildsItsRing)
{
    const LoadoutCase& c = GetParam();
    hold_the_clock();
    Enemy& e = appear(c.skipped_draws);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 8100);
    EXPECT_EQ(e.score_value, 3600 * 2);   // difficulty 1
    EXPECT_EQ(e.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    const EnemyPart* core = part(e, 1, 0);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->kind, 32);
    EXPECT_EQ(core->frame, 8);
    EXPECT_EQ(core->interval, c.centre);
    EXPECT_EQ(core->counter, c.ring);
    EXPECT_EQ(e.part_count_2, 7);
    for (int i = 0; i < 6; ++i) {
        const EnemyPart* r = part(e, 2, i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, c.ring_kind);
        EXPECT_EQ(r->frame, c.ring_frame);
    }
    const EnemyPart* centre = part(e, 2, 6);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->kind, c.centre_kind);
    EXPECT_EQ(centre->frame, c.centre_frame);
    // the weapons' own first updates: seen (and seeking shots offered) from 32 px off the view
    update_enemy(e, 0);
    EXPECT_EQ(centre->rough_radius, 32);
    EXPECT_EQ(centre->back_brightness, 255);
    // the ring starts still at angle 0: its first frame's spin, 0.2, is all it has turned
    EXPECT_DOUBLE_EQ(core->work_d[1], 0.2);
    EXPECT_DOUBLE_EQ(core->work_d[0], 0.2);
    EXPECT_EQ(e.angle, 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(part(e, 2, i)->rough_radius, 32) << i;
}

INSTANTIATE_TEST_SUITE_P(Draws, Area6MidbossLoadout, ::testing::ValuesIn(loadouts));

TEST_F(Area6Midboss, TheRingStandsSixthsApartAt32Pixels)
{
    hold_the_clock();
    Enemy& e = appear(6);
    const short angles[6] = {0, 170, 341, 512, 682, 853};   // int(i x 170.667)
    for (int i = 0; i < 6; ++i) {
        const EnemyPart* r = part(e, 2, i);
        ASSERT_NE(r, nullptr);
        double a = angles[i] * 2 * pi / 1024;
        EXPECT_NEAR(r->offset_x, 32 * std::cos(a), 1e-3) << i;
        EXPECT_NEAR(r->offset_y, 32 * std::sin(a), 1e-3) << i;
    }
}

// The ring's angle (kept by the core) turns by the spin each frame and stays
// in 0-1023, wrapping by a whole turn either way.
TEST_F(Area6Midboss, TheRingsAngleWrapsByAWholeTurn)
{
    struct Case {
        double angle, spin;
    };
    const Case cases[] = {{1, -6}, {1022, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        hold_the_clock();
        Enemy& e = appear(6);
        EnemyPart* core = part(e, 1, 0);
        ASSERT_NE(core, nullptr);
        core->work_d[0] = c.angle;
        core->work_d[1] = c.spin;
        update_enemy(e, 0);
        double spin = core->work_d[1];
        double turned = c.angle + spin;
        ASSERT_TRUE(turned < 0 || turned >= 1024) << spin;
        double wrapped = turned < 0 ? turned + 1024 : turned - 1024;
        EXPECT_DOUBLE_EQ(core->work_d[0], wrapped);
        EXPECT_EQ(e.angle, static_cast<short>(wrapped));
        remove_enemy(e);
    }
}

// One attack started on every ring part (or on the centre weapon) with the
// clock held, at difficulty 1, counted to its end.
struct AttackCase {
    int skipped_draws;
    bool ring;
    int frames;
    int bullet_kind;   // -1: counts enemies of enemy_kind instead
    int enemy_kind;
    int expected;
};

const AttackCase attacks[] = {
    // random guns: open at step 21, shots every 6 steps from 36 to 156: 21 each
    {6, true, 200, 6, 0, 6 * 21},
    // triple guns: volleys every 24 steps from 48 to 144: 5 of 3 each
    {2, true, 200, 1, 0, 6 * 5 * 3},
    // escort launchers: every 16 steps from 48 to 128: 6 each
    {0, true, 200, -1, 33, 6 * 6},
    // beam: opens for 33 frames, the warning line at step 480, the beam at
    // 380, then steps 179 down to 1: over in about 312 frames
    {6, false, 340, 9, 0, 2},
    // spread gun: one volley of 4 x 3 at step 48; the second beat ends it
    {2, false, 120, 17, 0, 12},
    // flyer launcher: one volley of four flyers
    {0, false, 120, -1, 32, 4},
};

class Area6MidbossAttack : public Area6Midboss, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(Area6MidbossAttack, FiresWhatItsWeaponFires)
{
    const AttackCase& c = GetParam();
    hold_the_clock();
    Enemy& e = appear(c.skipped_draws);
    if (c.ring)
        for (int i = 0; i < 6; ++i) part(e, 2, i)->phase = 1;
    else
        part(e, 2, 6)->phase = 1;
    int count = 0;
    for (int f = 0; f < c.frames; ++f) {
        update_enemy(e, 0);
        if (c.bullet_kind >= 0) count += new_bullets(c.bullet_kind);
    }
    if (c.bullet_kind < 0) count = enemies_of_kind(c.enemy_kind);
    EXPECT_EQ(count, c.expected);
    EXPECT_EQ(part(e, 2, c.ring ? 5 : 6)->phase, 0) << "the attack has ended";
}

INSTANTIATE_TEST_SUITE_P(Weapons, Area6MidbossAttack, ::testing::ValuesIn(attacks));

TEST_F(Area6Midboss, TheOrbitingEscortRidesOutAlongItsRingPartAndLetsGoWhenTheAttackEnds)
{
    hold_the_clock();
    Enemy& e = appear(0);   // escort launchers
    Enemy* orbiter = first_orbiter(e);
    ASSERT_NE(orbiter, nullptr);
    update_enemy(*orbiter, 0);
    EXPECT_EQ(orbiter->hp, 240);
    EXPECT_EQ(orbiter->score_value, 600 * 2);
    EXPECT_EQ(orbiter->contact_damage, -45);
    EXPECT_EQ(orbiter->hp_max, 240);
    EXPECT_EQ(orbiter->hit_radius[0], 10);
    EXPECT_EQ(orbiter->hit_x[0], 0);
    EXPECT_EQ(orbiter->hit_y[0], 0);
    EXPECT_EQ(orbiter->rough_radius, 16);
    EXPECT_EQ(orbiter->margin_x, -1) << "never culled while attached";
    EXPECT_EQ(orbiter->margin_y, -1);
    EXPECT_EQ(orbiter->box_half_width, 8);
    EXPECT_EQ(orbiter->box_top, 8);
    EXPECT_EQ(orbiter->box_bottom, 8);
    EXPECT_EQ(orbiter->airborne, 1);
    EXPECT_EQ(orbiter->work_d2, 0) << "orbit angle";
    EXPECT_EQ(orbiter->angle, 0);
    const EnemyPart* ring = part(e, 2, orbiter->spawn_value);
    ASSERT_NE(ring, nullptr);
    double r0 = orbiter->work_d0;
    for (int k = 1; k <= 5; ++k) {
        update_enemy(*orbiter, 0);
        // the radius grows by 1.4 a frame; its point lies along the part's aim
        EXPECT_NEAR(orbiter->work_d0, r0 + 1.4 * k, 1e-9);
        double a = ring->base_angle * 2 * pi / 1024;
        EXPECT_NEAR(orbiter->x, e.x + orbiter->work_d0 * std::cos(a), 0.05);
        EXPECT_NEAR(orbiter->y, e.y + orbiter->work_d0 * std::sin(a), 0.05);
    }
    EXPECT_EQ(orbiter->work_i0, 0) << "attached";
    part(e, 2, orbiter->spawn_value)->phase = 0;
    update_enemy(*orbiter, 0);
    EXPECT_EQ(orbiter->work_i0, 1) << "free";
    EXPECT_DOUBLE_EQ(orbiter->margin_x, 144);
    EXPECT_DOUBLE_EQ(orbiter->work_d3, part(e, 1, 0)->work_d[1]) << "it spins as the ring spun";
}

TEST_F(Area6Midboss, ShotDownItFallsFlashesAndEndsTheFight)
{
    hold_the_clock();
    Enemy& e = appear(6);
    ASSERT_NE(e.awake, 0);
    e.state = enemy_dying;
    boss_gauge_count = 0;
    boss_gauge_max[0] = boss_gauge_value[0] = 0;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(screen_flash, 271);
    EXPECT_EQ(stage_clear_state, 1);
    // its gauge stands, emptied, on the frame it starts to fall
    EXPECT_EQ(boss_gauge_count, 1);
    EXPECT_EQ(boss_gauge_max[0], e.hp_max);
    EXPECT_EQ(boss_gauge_value[0], 0);
    int f = 0;
    for (; f < 2000 && e.state != enemy_free; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free) << "the wreck fell out of the view";
}


// A ring gun's picture: idle (phase 0) it closes one picture on every frame
// whose age is a multiple of 3, down to its first (0, or 8 for the second
// set); attacking, its phase counts up and on every multiple of 3 it opens
// one, up to its first + 7.
TEST_F(Area6Midboss, ARingGunOpensAndClosesEveryThirdFrame)
{
    hold_the_clock();
    Enemy& e = appear(loadouts[0].skipped_draws);
    EnemyPart& r = *part(e, 2, 2);
    ASSERT_EQ(r.kind, 33);
    const int bottom = r.frame >= 8 ? 8 : 0;
    struct Case {
        const char* name;
        short phase;
        int age;
        int frame, frame_after;   // above the first picture
        short phase_after;
    };
    const Case cases[] = {
        {"idle, age 3 closes", 0, 3, 3, 2, 0},     {"idle, age 4 waits", 0, 4, 3, 3, 0},
        {"idle, shut stays shut", 0, 6, 0, 0, 0},  {"opening, phase 2 to 3", 2, 1, 0, 1, 3},
        {"opening, phase 3 to 4", 3, 1, 0, 0, 4},  {"open stays open", 2, 1, 7, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.phase = c.phase;
        r.age = c.age;
        r.frame = static_cast<short>(bottom + c.frame);
        // left over from an attack: idle clears the counter and every work
        // value, opening leaves them
        r.counter = 4;
        r.work_i[0] = 2;
        r.work_i[1] = -1;
        for (int k = 0; k < 4; ++k) r.work_d[k] = k + 1;
        update_enemy_part(r, 0);
        EXPECT_EQ(r.frame, bottom + c.frame_after);
        EXPECT_EQ(r.phase, c.phase_after);
        bool idle = c.phase <= 0;
        EXPECT_EQ(r.counter, idle ? 0 : 4);
        EXPECT_EQ(r.work_i[0], idle ? 0 : 2);
        EXPECT_EQ(r.work_i[1], idle ? 0 : -1);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(r.work_d[k], idle ? 0 : k + 1) << k;
    }
}

// A ring gun shot away (state 3) bursts in a small explosion on the front
// layer (1): rings of 3 particles and 2 particles with a spark each, and a
// core, 8 in all; the back layer (2) gets none. Then its slot is free.
TEST_F(Area6Midboss, AShotAwayRingGunBurstsOnTheFrontLayer)
{
    hold_the_clock();
    Enemy& e = appear(loadouts[0].skipped_draws);
    EnemyPart* r = part(e, 2, 2);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->kind, 33);
    auto live_in = [](int layer) {
        int n = 0;
        for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) n += effect_table[s].state != 0;
        return n;
    };
    const int front = live_in(1), back = live_in(2);
    r->state = 3;
    update_enemy_part(*r, 0);
    EXPECT_EQ(r->state, 0);
    EXPECT_EQ(live_in(1) - front, 8);
    EXPECT_EQ(live_in(2) - back, 0);
}


// The centre beam gun opens a picture every third step and, fully open
// (picture 7, step 21) and past step 32, turns to its warning line (phase
// 480) on step 33 with its step count cleared: the count doubles as the
// beam's fired mark, which must read 0 until the beam leaves at 380.
TEST_F(Area6Midboss, TheCentreBeamOpensThenWarnsWithItsMarkClear)
{
    hold_the_clock();
    Enemy& e = appear(loadouts[0].skipped_draws);
    EnemyPart* gun = part(e, 2, 6);
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->frame, 0);
    gun->phase = 1;
    int steps = 0;
    while (gun->phase == 1 && steps < 100) {
        update_enemy(e, 0);
        ++steps;
        if (gun->phase == 1) {
            EXPECT_EQ(gun->frame, std::min(7, steps / 3)) << "step " << steps;
        }
    }
    EXPECT_EQ(steps, 33);
    EXPECT_EQ(gun->phase, 480);
    EXPECT_EQ(gun->frame, 7);
    EXPECT_EQ(gun->work_i[1], 0);
    while (gun->phase > 380) {
        update_enemy(e, 0);
        ASSERT_EQ(gun->work_i[1], 0) << "phase " << gun->phase;
    }
    update_enemy(e, 0);
    EXPECT_EQ(gun->work_i[1], 1) << "the beam has left";
}

// Idle again, the centre beam gun closes a picture on every third count
// down to 0 and stays shut, its beam count held at 0. Its aim turns 9.6 a
// frame while idle or opening, 0.4 during its warning line and 0.1 while
// its beam runs.
TEST_F(Area6Midboss, TheCentreBeamClosesToItsFirstPictureAndTurnsByItsStep)
{
    hold_the_clock();
    Enemy& e = appear(loadouts[0].skipped_draws);
    EnemyPart* gun = part(e, 2, 6);
    ASSERT_NE(gun, nullptr);
    gun->phase = 0;
    gun->frame = 7;
    gun->counter = 0;
    gun->work_i[1] = 5;
    for (int f = 1; f <= 27; ++f) {
        update_enemy(e, 0);
        EXPECT_EQ(gun->frame, std::max(0, 7 - f / 3)) << "frame " << f;
        EXPECT_EQ(gun->work_i[1], 0);
    }
    struct Turn {
        short phase;
        double step;
    };
    const Turn turns[] = {{0, 9.6}, {1, 9.6}, {479, 0.4}, {381, 0.4}, {380, 0.1}, {379, 0.1}, {200, 0.1}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.phase);
        gun->phase = t.phase;
        gun->frame = 7;
        gun->work_i[1] = 1;   // a beam already left: none fires at 380
        double aim = angle_to_point(gun->x, gun->y, player_target_x(), player_target_y());
        gun->base_angle = aim - 100;
        update_enemy(e, 0);
        double aim_after = angle_to_point(gun->x, gun->y, player_target_x(), player_target_y());
        EXPECT_EQ(aim_after, aim) << "the aim held still";
        EXPECT_NEAR(gun->base_angle, aim - 100 + t.step, 1e-9);
        EXPECT_EQ(gun->angle, gun->base_angle);
    }
}

}  // namespace

namespace {

// As the mid-boss moves about, each ring part rides the body (put on it,
// then bobbed about its body angle with radius 1, part_bob.h) and points
// away from the body's centre from where it now stands, though from where
// it stood a frame before it would point elsewhere. Frames where a part is
// drawn back by a recoil are left out.
struct RingCase {
    const char* name;
    int skipped_draws;   // the ring's weapon
};

const RingCase ring_cases[] = {{"RandomGuns", 6}, {"TripleGuns", 2}, {"EscortLaunchers", 0}};

class Area6MidbossRing : public Area6Midboss, public ::testing::WithParamInterface<RingCase> {};

TEST_P(Area6MidbossRing, EachPartRidesTheBodyAndPointsAwayFromItsCentre)
{
    Enemy& e = appear(GetParam().skipped_draws);
    int read = 0, told_apart = 0;
    for (int f = 0; f < 300; ++f) {
        EnemyPart before[6];
        for (int i = 0; i < 6; ++i) before[i] = *part(e, 2, i);
        update_enemy(e, 0);
        for (int i = 0; i < 6; ++i) {
            const EnemyPart& p = *part(e, 2, i);
            if (p.state != 2 || before[i].recoil != 0 || p.recoil != 0) continue;
            SCOPED_TRACE(testing::Message() << "part " << i << " frame " << f);
            expect_part_rides_the_step(p, 1.0, false);
            const short away = angle_to_point(e.x, e.y, p.x, p.y);
            EXPECT_DOUBLE_EQ(p.base_angle, away);
            ++read;
            if (angle_to_point(e.x, e.y, before[i].x, before[i].y) != away) ++told_apart;
        }
    }
    EXPECT_GT(read, 600);
    EXPECT_GT(told_apart, 20);
}

INSTANTIATE_TEST_SUITE_P(Loadouts, Area6MidbossRing, ::testing::ValuesIn(ring_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The centre weapon aims from where the moving body puts it: the spread
// gun, before it opens for a volley, turns by up to 9.6 a frame toward the
// angle from its place to the robot's target point, and once within 9.6
// points right at it, though from where it stood a frame before the aim is
// another. (The beam, drawn with 6 skipped draws, starts its long attack at
// once and is still in it when the body comes to rest.)
TEST_F(Area6Midboss, TheSpreadGunTurnsOntoItsAimFromWhereTheBodyPutsIt)
{
    Enemy& e = appear(2);
    const EnemyPart& centre = *part(e, 2, 6);
    int tracked = 0, told_apart = 0;
    for (int f = 0; f < 300; ++f) {
        const EnemyPart before = centre;
        update_enemy(e, 0);
        if (before.phase > 1 || centre.phase > 1 || centre.state != 2) continue;
        const short aim = angle_to_point(centre.x, centre.y, player_target_x(), player_target_y());
        if (std::fabs(angle_difference(aim, static_cast<short>(before.base_angle))) > 9) continue;
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(centre.base_angle, aim);
        ++tracked;
        if (angle_to_point(before.x, before.y, player_target_x(), player_target_y()) != aim) ++told_apart;
    }
    EXPECT_GT(tracked, 20);
    EXPECT_GT(told_apart, 5);
}

}  // namespace
