/*
 * Runs first-set parts through the enemy driver update_enemy on one live owner placed near the
 * robot, and checks what shows in the world: the bullets and heavy projectiles that appear, the
 * phases at which they appear, and the parts' timers, frames and angles. The guns of kinds 7, 13,
 * 16 and 18, the missile hatch (17), the bomb (19) and the pod guns (6) are covered. attach spawns
 * a part and records it in one of the owner's two lists. owner_near_robot stops the robot so that
 * aims need no lead. bullets() lists the live bullets in table order. Looping tests call
 * fresh_world before each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "enemies/driver/enemy_update.h"
#include "support/standard_set_world.h"

namespace {

// Parts of the first set on an owner whose kind has no member in area 1, so
// only the part members and the driver move anything.
class FlyerParts : public StandardSetWorld {
protected:
    static EnemyPart& attach(Enemy& owner, int list, short index, int kind, int frame, double angle)
    {
        int slot = spawn_enemy_part(index, kind, 0, 0, angle, &owner, nullptr, frame);
        if (list == 1) {
            owner.part_list_1[index] = static_cast<short>(slot);
            // The count grows to index + 1 only when it is smaller, so attaching entries out of
            // order never shrinks it.
            if (owner.part_count_1 < index + 1) owner.part_count_1 = static_cast<short>(index + 1);
        } else {
            owner.part_list_2[index] = static_cast<short>(slot);
            if (owner.part_count_2 < index + 1) owner.part_count_2 = static_cast<short>(index + 1);
        }
        return enemy_part_table[slot];
    }
    // An owner at (dx, dy) from the robot's target point; the robot at rest,
    // so that aims lead it by nothing.
    static Enemy& owner_near_robot(double dx, double dy)
    {
        // Copying the current position into the last one makes the robot's motion zero.
        player.last_player_x = player.player_x;
        player.last_player_y = player.player_y;
        // dx and dy are measured from player_target_x/y; positive dy puts the owner lower, as the
        // floor pod test's comment reads.
        Enemy& e = live_enemy(player_target_x() + dx, player_target_y() + dy, 100);
        e.facing = 0;
        return e;
    }
    static std::vector<const EnemyBullet*> bullets()
    {
        std::vector<const EnemyBullet*> v;
        // Scans the whole table, so slots are reported in slot order, not spawn order.
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0) v.push_back(&b);
        return v;
    }
};

// ------------------------------------------------------------- flyer guns

TEST_F(FlyerParts, AFlyerGunsArcTurnsWithTheFlyersAngle)
{
    struct Case {
        short owner_angle;
        double settled;  // the robot straight to the left (512), clamped into owner angle + 384 .. + 640
    };
    // The clamp is owner + 384 .. + 640. For owner 256 that gives 640..896, so 512 settles at 640.
    // For owner 768 it gives 1152..1408, which wraps to 128..384, so 512 settles at 384.
    const Case cases[] = {{0, 512}, {256, 640}, {768, 384}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner_angle);
        fresh_world();
        player.destroyed_timer = 1;  // keeps the gun from bursting; it still aims
        Enemy& e = owner_near_robot(96, 0);
        e.angle = c.owner_angle;
        EnemyPart& gun = attach(e, 2, 0, 13, 0, 0);
        // Sixty updates are enough for the turn to reach its clamp.
        for (int f = 0; f < 60; ++f) update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(gun.base_angle, c.settled);
        EXPECT_EQ(live_bullets(-1), 0);
    }
}

// A flyer gun's first update: its rough radius, and its interval from its
// base B (the kind-18 gun's is 100 in the first three areas).
TEST_F(FlyerParts, AFlyerGunStartsWithItsRoughRadiusAndTheIntervalOfItsBase)
{
    struct Case {
        int kind;
        double rough_radius;
        int base;
    };
    // Kind 18's base of 100 holds in stage 1, which fresh_world is left at; the kind-18 test shows
    // stages 13 and 201 halve it to 50.
    const Case cases[] = {{7, 32, 36}, {13, 32, 32}, {16, 32, 50}, {18, 64, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fresh_world();
        player.destroyed_timer = 1;
        Enemy& e = owner_near_robot(96, 0);
        EnemyPart& gun = attach(e, 2, 0, c.kind, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(gun.state, 2);
        EXPECT_DOUBLE_EQ(gun.rough_radius, c.rough_radius);
        EXPECT_EQ(gun.interval, scaled_interval(c.base, 0));
    }
}

// The kind-7 gun holds its fire only while its owner is turning: settled
// facing either way (0 with the robot on its left, 255 on its right) it fires.
TEST_F(FlyerParts, TheKind7GunFiresFacingEitherWay)
{
    struct Case {
        short facing;
        double dx;   // the owner's place from the robot
    };
    const Case cases[] = {{0, 96}, {255, -96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        fresh_world();
        Enemy& e = owner_near_robot(c.dx, -20);
        e.facing = c.facing;
        attach(e, 2, 0, 7, 0, 0);
        // Runs until the first bullet appears, with a 400-update cap, so exactly one bullet is
        // expected.
        for (int f = 0; f < 400 && live_bullets(0) == 0; ++f) update_enemy(e, 0);
        EXPECT_EQ(live_bullets(0), 1);
    }
}

TEST_F(FlyerParts, TheKind13GunFiresFourShotsOnPhases24To48AndHoldsItsAngleFromTheFirst)
{
    Enemy& e = owner_near_robot(96, -20);
    EnemyPart& gun = attach(e, 2, 0, 13, 0, 0);
    std::vector<int> shot_phases;
    double held = -1;
    int last_phase = 0, max_phase = 0;
    for (int f = 0; f < 300; ++f) {
        size_t before = bullets().size();
        update_enemy(e, 0);
        if (bullets().size() > before) {
            shot_phases.push_back(gun.phase);
            // The base angle is latched at the first shot; while the phase stays above 0 it must
            // not move.
            if (held < 0) held = gun.base_angle;
        }
        if (held >= 0 && gun.phase > 0) {
            EXPECT_DOUBLE_EQ(gun.base_angle, held);
        }
        if (gun.phase > max_phase) max_phase = gun.phase;
        // The loop stops only when the phase drops back to 0 after being above it.
        if (last_phase > 0 && gun.phase == 0) break;
        last_phase = gun.phase;
    }
    // The shots come 8 phases apart.
    EXPECT_EQ(shot_phases, (std::vector<int>{24, 32, 40, 48}));
    EXPECT_EQ(max_phase, 55);  // the burst ends as its phase becomes 56
    for (const EnemyBullet* b : bullets()) EXPECT_EQ(b->kind, 1);
}

TEST_F(FlyerParts, TheKind16GunFiresItsThreeBulletsSidesFirst)
{
    Enemy& e = owner_near_robot(96, -20);
    EnemyPart& gun = attach(e, 2, 0, 16, 0, 0);
    for (int f = 0; f < 300 && bullets().empty(); ++f) update_enemy(e, 0);
    std::vector<const EnemyBullet*> v = bullets();
    ASSERT_EQ(v.size(), 3u);
    // Bullets are matched against the truncated base angle: first base - 64, then base + 64, then
    // the centre, all at phase 18.
    int base = truncated_angle(gun.base_angle);
    EXPECT_EQ(gun.phase, 18);
    EXPECT_EQ(v[0]->angle, reduce_angle(base - 64));
    EXPECT_EQ(v[1]->angle, reduce_angle(base + 64));
    EXPECT_EQ(v[2]->angle, base);
    for (const EnemyBullet* b : v) EXPECT_EQ(b->kind, 1);
}

TEST_F(FlyerParts, TheKind18GunWaitsTwiceAsLongInTheFirstThreeAreas)
{
    struct Case {
        short stage;
        int base;
    };
    // Stages 1 and 5 double the base to 100, while stage 13 and the tutorial stage 201 keep 50.
    const Case cases[] = {{1, 100}, {5, 100}, {13, 50}, {201, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        fresh_world();
        stage_id = c.stage;
        player.destroyed_timer = 1;  // no trigger re-rolls the interval
        Enemy& e = owner_near_robot(96, 0);
        EnemyPart& gun = attach(e, 2, 0, 18, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(gun.interval, scaled_interval(c.base, 0));
        EXPECT_EQ(gun.kind, 18);
    }
}

TEST_F(FlyerParts, TheKind7GunIsQuietInTheFirstTutorialStageAndWaitsWhileItsOwnerTurns)
{
    stage_id = 201;
    Enemy& e = owner_near_robot(96, -20);
    attach(e, 2, 0, 7, 0, 0);
    for (int f = 0; f < 300; ++f) update_enemy(e, 0);
    EXPECT_EQ(live_bullets(-1), 0);

    fresh_world();
    Enemy& turning = owner_near_robot(96, -20);
    // Facing 96 is neither 0 nor 255, so the owner counts as turning: the countdown stays frozen
    // and no burst starts.
    turning.facing = 96;
    EnemyPart& gun = attach(turning, 2, 0, 7, 0, 0);
    update_enemy(turning, 0);
    int held = gun.countdown;
    for (int f = 0; f < 20; ++f) update_enemy(turning, 0);
    EXPECT_EQ(gun.countdown, held);
    EXPECT_EQ(gun.phase, 0);
}

// ------------------------------------------------------------ missile hatch

TEST_F(FlyerParts, TheMissileHatchOpensAndFansFourMissilesFromAheadToNearlyUp)
{
    struct Case {
        short facing;
        int angles[4];
    };
    // Facing 0 fans from 512 up by 80 per missile. Facing 255 mirrors this: 0, then 1024 - 80 =
    // 944, then 864 and 784.
    const Case cases[] = {{0, {512, 592, 672, 752}}, {255, {0, 944, 864, 784}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        fresh_world();
        Enemy& e = owner_near_robot(96, -20);
        e.facing = c.facing;
        EnemyPart& hatch = attach(e, 2, 0, 17, 0, 0);
        std::vector<int> launch_phases;
        int open_at = -1, max_phase = 0, last_phase = 0;
        for (int f = 0; f < 400; ++f) {
            int before = live_heavy(-1);
            update_enemy(e, 0);
            if (live_heavy(-1) > before) launch_phases.push_back(hatch.phase);
            // Frame 7 is the fully open hatch, reached at phase 28, three phases before the first
            // launch; the launches come 3 phases apart.
            if (hatch.frame == 7 && open_at < 0) open_at = hatch.phase;
            if (hatch.phase > max_phase) max_phase = hatch.phase;
            if (last_phase > 0 && hatch.phase == 0) break;
            last_phase = hatch.phase;
        }
        EXPECT_EQ(open_at, 28);
        EXPECT_EQ(launch_phases, (std::vector<int>{31, 34, 37, 40}));
        EXPECT_EQ(max_phase, 42);  // the burst ends as its phase becomes 43
        int n = 0;
        for (const HeavyProjectile& h : heavy_projectile_table) {
            if (h.state == 0) continue;
            EXPECT_EQ(h.kind, 0);
            // Each missile starts 16 px above the owner.
            EXPECT_DOUBLE_EQ(h.y, e.y - 16);
            if (n < 4) {
                EXPECT_EQ(h.angle, c.angles[n]);
            }
            ++n;
        }
        EXPECT_EQ(n, 4);
        // then it closes a frame every fourth frame
        update_enemy(e, 0);
        update_enemy(e, 0);
        update_enemy(e, 0);
        EXPECT_EQ(hatch.frame, 7);
        update_enemy(e, 0);
        EXPECT_EQ(hatch.frame, 6);
    }
}

TEST_F(FlyerParts, TheMissileHatchWaitsOutTurnsAndTakesLongerInTheFirstAreas)
{
    struct Case {
        short stage;
        int base;
    };
    // Stage 1 doubles the hatch's base to 160, while stages 13 and 201 keep 80; in every stage the
    // turning owner freezes its countdown.
    const Case cases[] = {{1, 160}, {13, 80}, {201, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        fresh_world();
        stage_id = c.stage;
        Enemy& e = owner_near_robot(96, -20);
        e.facing = 160;  // turning
        EnemyPart& hatch = attach(e, 2, 0, 17, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(hatch.interval, scaled_interval(c.base, 0));
        int held = hatch.countdown;
        for (int f = 0; f < 20; ++f) update_enemy(e, 0);
        EXPECT_EQ(hatch.countdown, held);
        EXPECT_EQ(hatch.phase, 0);
    }
}

// --------------------------------------------------------------------- bomb

TEST_F(FlyerParts, TheBombIsWorth120PerDifficultyStepAndHitOnlyByShots)
{
    // The score is 120 * (difficulty + 1) for difficulties 0..4.
    const int scores[5] = {120, 240, 360, 480, 600};
    for (int d = 0; d < 5; ++d) {
        fresh_world();
        difficulty = static_cast<short>(d);
        Enemy& e = owner_near_robot(96, -40);
        EnemyPart& bomb = attach(e, 2, 0, 19, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(bomb.score_value, scores[d]) << d;
        EXPECT_EQ(bomb.hp, 10);
        EXPECT_EQ(bomb.hit_radius[0], 3);
        EXPECT_EQ(bomb.collision_class, 3);
        EXPECT_EQ(bomb.damage_mode, 1);
    }
}

TEST_F(FlyerParts, AReleasedBombFallsOnceCarryingItsHitPoints)
{
    Enemy& e = owner_near_robot(96, -40);
    EnemyPart& bomb = attach(e, 2, 0, 19, 0, 0);
    update_enemy(e, 0);
    // Damage of 4 leaves 6 of the 10 hit points, and the released projectile's param is expected
    // to carry that 6.
    damage_enemy_part(bomb, 4);
    // A phase of 1 releases the bomb: the part goes to state 4 and one heavy projectile of kind 2
    // appears.
    bomb.phase = 1;
    update_enemy(e, 0);
    EXPECT_EQ(bomb.state, 4);
    ASSERT_EQ(live_heavy(2), 1);
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state != 0) {
            EXPECT_EQ(h.param, 6);
        }
    }
    // A second request spawns nothing more, and the part stays hidden with frame -1.
    bomb.phase = 1;
    update_enemy(e, 0);
    EXPECT_EQ(live_heavy(-1), 1);
    EXPECT_EQ(bomb.frame, -1);
}

TEST_F(FlyerParts, ABombShotDownBurstsWhereItHangsAndAnOrphanFalls)
{
    Enemy& e = owner_near_robot(96, -40);
    EnemyPart& bomb = attach(e, 2, 0, 19, 0, 0);
    update_enemy(e, 0);
    // Damage equal to its 10 hit points makes the bomb burst in place: one kind-2 bullet, a small
    // death sound and no falling projectile.
    damage_enemy_part(bomb, 10);
    // Cleared first so that the sound count comes from this update only.
    clear_sound_requests();
    update_enemy(e, 0);
    EXPECT_EQ(bomb.state, 4);
    EXPECT_EQ(live_bullets(2), 1);  // the blast
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
    EXPECT_EQ(live_heavy(-1), 0);

    fresh_world();
    Enemy& owner = owner_near_robot(96, -40);
    EnemyPart& orphan = attach(owner, 2, 0, 19, 0, 0);
    update_enemy(owner, 0);
    // Owner state 4 makes the bomb go to 3 on one update and to 4 on the next, at which point it
    // drops one kind-2 heavy projectile and spawns no blast.
    owner.state = 4;  // its bomber is gone but the record waits
    update_enemy(owner, 0);
    EXPECT_EQ(orphan.state, 3);
    update_enemy(owner, 0);
    EXPECT_EQ(orphan.state, 4);
    EXPECT_EQ(live_heavy(2), 1);
    EXPECT_EQ(live_bullets(-1), 0);
}

// ----------------------------------------------------------------- pod guns

TEST_F(FlyerParts, ThePodsSingleGunsFireOnTheirOwnBeat)
{
    struct Case {
        int frame;
        int bullet_kind;
        std::vector<int> shot_phases;
        int last_phase;   // the phase before the burst ends
    };
    const Case cases[] = {{0, 0, {16}, 31}, {1, 1, {15, 20, 25, 30, 35}, 39}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        fresh_world();
        Enemy& e = owner_near_robot(96, 40);
        e.angle = 768;  // on a floor below the robot's level
        // These pod guns are attached to list 1 with a starting angle of 768, while the rules
        // tests use list 2.
        EnemyPart& gun = attach(e, 1, 0, 6, c.frame, 768);
        std::vector<int> shots;
        int max_phase = 0, last_phase = 0;
        double angle_at_start = -1;
        for (int f = 0; f < 400; ++f) {
            size_t before = bullets().size();
            update_enemy(e, 0);
            // The base angle is latched at the first update with the phase above 0; only the burst
            // gun (frame 1) must hold it there.
            if (gun.phase > 0 && angle_at_start < 0) angle_at_start = gun.base_angle;
            if (bullets().size() > before) shots.push_back(gun.phase);
            if (c.frame == 1 && gun.phase > 0) {
                EXPECT_DOUBLE_EQ(gun.base_angle, angle_at_start);  // a burst holds it
            }
            if (gun.phase > max_phase) max_phase = gun.phase;
            if (last_phase > 0 && gun.phase == 0) break;
            last_phase = gun.phase;
        }
        EXPECT_EQ(shots, c.shot_phases);
        EXPECT_EQ(max_phase, c.last_phase);
        for (const EnemyBullet* b : bullets()) EXPECT_EQ(b->kind, c.bullet_kind);
        EXPECT_DOUBLE_EQ(gun.angle, gun.base_angle);  // a pod gun is never mirrored
    }
}

TEST_F(FlyerParts, ACeilingPodGunAimsOnlyIntoTheHalfCircleBelowIt)
{
    struct Case {
        double dx;        // the gun 64 px below the robot and to this side
        double settled;   // the nearer end of 1 .. 511
    };
    // A ceiling mount (256) limits the aim to 1..511. With the robot above, the gun settles on 1
    // when the robot is to its right (dx -64) and on 511 when the robot is to its left.
    const Case cases[] = {{-64, 1}, {64, 511}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        fresh_world();
        player.destroyed_timer = 1;
        Enemy& e = owner_near_robot(c.dx, 64);
        e.angle = 256;
        EnemyPart& gun = attach(e, 1, 0, 6, 0, 256);
        for (int f = 0; f < 60; ++f) update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(gun.base_angle, c.settled);
    }
}

TEST_F(FlyerParts, TheLargePodsPairFiresOnRequestAndSweepsOutward)
{
    Enemy& e = owner_near_robot(96, -40);
    e.angle = 768;
    EnemyPart& left = attach(e, 1, 0, 6, 2, 768);
    EnemyPart& right = attach(e, 1, 1, 6, 2, 768);
    update_enemy(e, 0);
    // Index 0 steps down from the mount (768, 704, 640) and index 1 steps up (768, 832, 896).
    EXPECT_DOUBLE_EQ(left.work_d[0], 768);
    EXPECT_DOUBLE_EQ(left.work_d[1], 704);
    EXPECT_DOUBLE_EQ(left.work_d[2], 640);
    EXPECT_DOUBLE_EQ(right.work_d[1], 832);
    EXPECT_DOUBLE_EQ(right.work_d[2], 896);
    EXPECT_EQ(live_bullets(-1), 0);  // nothing without a request

    // A single request fires both guns, one kind-1 bullet each, and moves the shot count to 1.
    e.spawn_value = 1;
    update_enemy(e, 0);
    EXPECT_EQ(live_bullets(1), 2);
    EXPECT_EQ(left.interval, 1);
    e.spawn_value = 0;
    // Twenty quiet updates are enough to turn each gun the 64 to its entry 1 without firing again.
    for (int f = 0; f < 20; ++f) update_enemy(e, 0);
    EXPECT_EQ(live_bullets(-1), 2);
    EXPECT_DOUBLE_EQ(left.base_angle, 704);   // one step out after one shot
    EXPECT_DOUBLE_EQ(right.base_angle, 832);

    // while the pod's phase is set both point straight out of the mount
    e.phase = 1;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(left.base_angle, 768);
    EXPECT_DOUBLE_EQ(right.base_angle, 768);

    // the count runs 0, 1, 2, 3 and back to 0: entries 0, 1, 2, 1, 0
    e.phase = 0;
    // Counts after each request are 2, 3, 0 and 1, which pick entries 2, 1, 0 and 1: 640, 704, 768
    // and 704.
    const double expected_left[4] = {640, 704, 768, 704};
    for (int shot = 0; shot < 4; ++shot) {
        e.spawn_value = 1;
        update_enemy(e, 0);
        e.spawn_value = 0;
        for (int f = 0; f < 20; ++f) update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(left.base_angle, expected_left[shot]) << shot;
    }
}

}  // namespace
