// The chargers: kinds 22 (small) and 24 (large) of the extra area, and kinds
// 28 and 29 of the other areas on ULTRA.
#include <gtest/gtest.h>

#include "core/world/score.h"
#include "area8_world.h"

namespace {

constexpr int band_160 = 64;   // id = 64 + kind: the band of slots 160-479
constexpr short normal = 1, insane = 3, ultra = 4;

class ExtraChargerWorld : public Area8World {
protected:
    static Enemy& spawn_charger(int kind, double x = 100, double y = 136)
    {
        Enemy& e = *spawn_enemy(band_160 + kind, 0, x, y, 6, 3, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
};

// Outside the extra area the chargers come only on ULTRA; the tutorial is
// such a place; in the extra area they come on every difficulty. Area 5 has
// kinds 28 and 29 of its own (platforms), which carry no charger parts.
TEST_F(ExtraChargerWorld, ChargersAreFreedBelowUltraOutsideTheExtraArea)
{
    struct Case {
        short stage, difficulty;
        int kind;
        bool charger;
    };
    const Case cases[] = {
        {1, normal, 28, false}, {1, insane, 28, false}, {1, insane, 29, false}, {1, ultra, 28, true},
        {1, ultra, 29, true},   {201, normal, 28, false}, {201, ultra, 28, true}, {201, ultra, 29, true},
        {13, ultra, 29, true},  {29, normal, 22, true},  {29, normal, 24, true},  {30, normal, 28, true},
        {17, ultra, 28, false}, {17, ultra, 29, false},
    };
    for (const Case& c : cases) {
        stage_id = c.stage;
        difficulty = c.difficulty;
        Enemy& e = spawn_charger(c.kind);
        bool charger = e.state == enemy_live && (e.hp == 120 || e.hp == 240) && e.part_count_1 == 2;
        EXPECT_EQ(charger, c.charger) << c.stage << " " << c.difficulty << " " << c.kind;
        if (!c.charger && c.stage != 17) {
            EXPECT_EQ(e.state, enemy_free) << c.stage << " " << c.kind;
        }
        e.state = enemy_free;
        update_enemy(e, 0);
        reset_enemy(e, true);
    }
}

// The small one (kind 22 here, 28 elsewhere) and the large one (24 or 29, and
// 28 in the extra area). NORMAL scores x 2 x 10: small max(2, 10 x 4) = 800,
// large max(2, 15 x 4) = 1200. Parts: the gun (frame 1) in list 2, the large
// one's three barrels on it; the saw (frame 0) and the glow (frame 6, of the
// small kind: 22 here, 28 elsewhere, at 66% on a small owner) in list 1.
// Set up left of the robot, each heads toward it (0) and looks level, its
// facing put back to 0 once the heading is taken from it.
TEST_F(ExtraChargerWorld, ChargersStartWithTheirVariantsValuesAndParts)
{
    struct Case {
        short stage, difficulty;
        int kind;
        int hp, score;
        short circle, box;
        double rough, margin;
        int front_parts;
        int glow_kind;
        double glow_scale;
    };
    const Case cases[] = {
        {29, normal, 22, 120, 800, 10, 8, 16, 80, 1, 22, 66},
        {29, normal, 24, 240, 1200, 16, 14, 32, 96, 4, 22, 100},
        {29, normal, 28, 240, 1200, 16, 14, 32, 96, 4, 22, 100},
        {1, ultra, 28, 120, 2000, 10, 8, 16, 80, 1, 28, 66},
        {1, ultra, 29, 240, 3000, 16, 14, 32, 96, 4, 28, 100},
    };
    for (const Case& c : cases) {
        stage_id = c.stage;
        difficulty = c.difficulty;
        Enemy& e = spawn_charger(c.kind);
        ASSERT_EQ(e.state, enemy_live) << c.kind;
        EXPECT_EQ(e.hp, c.hp) << c.kind;
        EXPECT_EQ(e.score_value, c.score) << c.kind;
        EXPECT_EQ(e.hit_radius[0], c.circle) << c.kind;
        EXPECT_EQ(e.box_top, c.box) << c.kind;
        EXPECT_DOUBLE_EQ(e.rough_radius, c.rough) << c.kind;
        EXPECT_DOUBLE_EQ(e.margin_y, c.margin) << c.kind;
        EXPECT_EQ(e.phase, 0) << c.kind;
        EXPECT_EQ(e.frame, 0) << c.kind;
        EXPECT_DOUBLE_EQ(e.heading, 0) << c.kind;
        EXPECT_EQ(e.facing, 0) << c.kind;
        ASSERT_EQ(e.part_count_2, c.front_parts) << c.kind;
        EXPECT_EQ(list2(e, 0).frame, 1) << c.kind;
        EXPECT_EQ(list2(e, 0).kind, c.kind) << c.kind;
        if (c.front_parts == 4) {
            EXPECT_EQ(list2(e, 1).parent_part, &list2(e, 0)) << c.kind;
            EXPECT_DOUBLE_EQ(list2(e, 1).offset_y, -8) << c.kind;
            EXPECT_DOUBLE_EQ(list2(e, 2).offset_y, 8) << c.kind;
            EXPECT_EQ(list2(e, 3).frame, 3) << c.kind;
        }
        ASSERT_EQ(e.part_count_1, 2) << c.kind;
        EXPECT_EQ(list1(e, 0).frame, 0) << c.kind;
        EXPECT_EQ(list1(e, 1).kind, c.glow_kind) << c.kind;
        EXPECT_DOUBLE_EQ(list1(e, 1).scale_percent, c.glow_scale) << c.kind;
        EXPECT_EQ(list1(e, 1).blend_mode, 1) << c.kind;
        e.state = enemy_free;
        update_enemy(e, 0);
        reset_enemy(e, true);
    }
}

// The hovering charger stands its first 15 live frames; on the 16th it sets
// off toward the aim point on a leg 64 short of it (phase 1).
TEST_F(ExtraChargerWorld, ChargerClosesInAfterSixteenStoppedFrames)
{
    Enemy& e = spawn_charger(22);
    list2(e, 0).countdown = -1000;   // keeps the gun quiet
    run_frames(e, 15);
    EXPECT_EQ(e.phase, 0);
    double heading = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
    double length = distance_to_aim(e) - 64;
    run_frames(e, 1);
    EXPECT_EQ(e.phase, 1);
    EXPECT_DOUBLE_EQ(e.heading, heading);
    EXPECT_DOUBLE_EQ(e.work_d1, length < 32 ? 32 : length);
    run_frames(e, 1);
    EXPECT_DOUBLE_EQ(e.work_d4, 0.3);
}

// The saw started, it winds up and charges on a leg 32 past the aim point:
// in the extra area to 3.6 by 1.8 (small) or 2.4 by 1.2 (large), elsewhere
// to 3.0 by 1.05 or 2.0 by 0.7; the touch hurts with class 4 (45) meanwhile.
TEST_F(ExtraChargerWorld, SawStartsTheChargeAtTheAreasSpeed)
{
    struct Case {
        short stage, difficulty;
        int kind;
        double speeds[4];
    };
    const Case cases[] = {
        {29, normal, 22, {1.8, 3.6, 3.6, 3.6}},
        {29, normal, 24, {1.2, 2.4, 2.4, 2.4}},
        {1, ultra, 28, {1.05, 2.1, 3.0, 3.0}},
        {1, ultra, 29, {0.7, 1.4, 2.0, 2.0}},
    };
    for (const Case& c : cases) {
        stage_id = c.stage;
        difficulty = c.difficulty;
        player.player_x = 420;
        Enemy& e = spawn_charger(c.kind, 40);
        // a gun that attacked on the first frame would hold the charge back
        list2(e, 0).phase = 0;
        list1(e, 0).phase = 1;
        run_frames(e, 15);
        EXPECT_EQ(e.phase, 100) << c.kind;
        double length = distance_to_aim(e) + 32;
        run_frames(e, 1);
        ASSERT_EQ(e.phase, 101) << c.kind;
        EXPECT_DOUBLE_EQ(e.work_d1, length) << c.kind;
        for (int i = 0; i < 4; ++i) {
            run_frames(e, 1);
            EXPECT_NEAR(e.work_d4, c.speeds[i], 1e-12) << c.kind << " " << i;
            EXPECT_EQ(e.contact_damage, 45) << c.kind;
        }
        e.contact_cooldown = 10;
        run_frames(e, 1);
        EXPECT_EQ(e.phase, 0) << c.kind;
        EXPECT_EQ(list1(e, 0).phase, 0) << c.kind;
        e.state = enemy_free;
        update_enemy(e, 0);
        reset_enemy(e, true);
    }
}

// The small gun's volley: phase 1 at the attack and up 1 a frame; at phase 16
// one bullet of kind 1 at 1.9 with a kick, at phase 24 the volley ends.
TEST_F(ExtraChargerWorld, SmallGunFiresOneShotAVolley)
{
    Enemy& e = spawn_charger(22);
    EnemyPart& gun = list2(e, 0);
    gun.work_i[0] = 0;
    gun.countdown = gun.interval;
    run_frames(e, 1);
    ASSERT_EQ(gun.phase, 2);
    run_frames(e, 13);
    EXPECT_EQ(bullets_of_kind(1), 0);
    run_frames(e, 1);
    ASSERT_EQ(bullets_of_kind(1), 1);
    EXPECT_GT(gun.recoil, 0);   // the shot's kick
    run_frames(e, 7);
    EXPECT_EQ(gun.phase, 24 - 1);
    run_frames(e, 1);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(bullets_of_kind(1), 1);
    EXPECT_EQ(gun.work_i[0], 1);
}

// The third attack of a cycle starts the saw instead.
TEST_F(ExtraChargerWorld, EveryThirdAttackStartsTheSaw)
{
    Enemy& e = spawn_charger(22);
    EnemyPart& gun = list2(e, 0);
    gun.work_i[0] = 2;
    gun.countdown = gun.interval;
    run_frames(e, 1);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(list1(e, 0).phase, 1);
    EXPECT_EQ(gun.work_i[0], 0);
    run_frames(e, 1);
    EXPECT_EQ(e.phase, 100);
}

// The large gun fans its barrels: four volleys of three about the gun's held
// angle, the outer barrels symmetric. The gun turns the spread on toward the
// next target (by 4.8 x 1000 / 1400 on NORMAL) before the barrels fire in the
// same frame, so the first volley leaves at 192 - 3.43 = 188.57 to each side
// (angles truncated).
TEST_F(ExtraChargerWorld, LargeGunFansFourVolleysOfThree)
{
    Enemy& e = spawn_charger(24);
    EnemyPart& gun = list2(e, 0);
    gun.work_i[0] = 0;
    gun.countdown = gun.interval;
    run_frames(e, 1);
    ASSERT_EQ(gun.phase, 2);
    run_frames(e, 6);
    EXPECT_EQ(bullets_of_kind(1), 0);
    double held = gun.base_angle;
    run_frames(e, 1);
    EXPECT_EQ(bullets_of_kind(1), 3);
    EXPECT_DOUBLE_EQ(gun.work_d[1], 144);
    const double spread = 192 - 4.8 * 1000 / 1400;
    const int first[3] = {truncated_angle(held), truncated_angle(held + spread), truncated_angle(held - spread + 1024)};
    for (int a : first)
        EXPECT_EQ(live_in(enemy_bullet_table, [a](const EnemyBullet& b) { return b.angle == a; }), 1) << a;
    int frames = 0;
    while (gun.phase != 0 && frames < 400) {
        run_frames(e, 1);
        ++frames;
    }
    EXPECT_EQ(bullets_of_kind(1), 12);
    EXPECT_DOUBLE_EQ(gun.base_angle, held);
}

// Destroyed: the score, the variant's explosion, freed at once; no return.
TEST_F(ExtraChargerWorld, ChargersDieAndStayDead)
{
    const int kinds[] = {22, 24};
    const int scores[] = {800, 1200};
    for (int i = 0; i < 2; ++i) {
        Enemy& e = spawn_charger(kinds[i]);
        int before = run.score;
        damage_enemy(e, e.hp);
        EXPECT_EQ(run.score - before, scores[i]);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_free);
        EXPECT_GT(live_in(effect_table, [](const Effect&) { return true; }), 0);
        update_enemy(e, 0);
        EXPECT_EQ(live_in(enemy_table, [&](const Enemy& r) { return r.kind == kinds[i]; }), 0);
    }
}

}  // namespace

namespace {

// Closing in, its leg is the distance to the aim point less 64, but never
// shorter than 32.
TEST_F(ExtraChargerWorld, ClosingLegIsNeverShorterThanThirtyTwo)
{
    struct Case {
        double x;      // level with the aim point at (224, 136)
        double leg;
    };
    const Case cases[] = {{124, 36}, {134, 32}, {120, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Enemy& e = spawn_charger(22, c.x);
        ASSERT_EQ(e.state, enemy_live);
        list2(e, 0).countdown = -1000;
        int f = 0;
        while (e.phase == 0 && f < 40) {
            update_enemy(e, 0);
            ++f;
        }
        ASSERT_EQ(e.phase, 1);
        EXPECT_DOUBLE_EQ(e.work_d1, c.leg);
        remove_enemy(e);
    }
}

}  // namespace
