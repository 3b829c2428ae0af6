// The area-4 boss's shell turrets: the volley of each of the three weapons,
// fired once at phase 18 of a turn from a muzzle along the turret's angle,
// and the turn's end at phase 24.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/effects/effect.h"
#include "core/stage/balance_scaling.h"
#include "tests/bosses/area04/area4_boss_fixture.h"

namespace {

struct Expected {
    int kind, param;
    int turn;   // from the turret's angle
    double speed;
};

struct TurretCase {
    short frame;
    double muzzle;
    std::vector<Expected> shots;   // the sweep sign taken as 1
};

std::vector<Expected> fan()
{
    std::vector<Expected> shots = {{19, 0, 0, 1.2}};
    for (int o : {112, 212, 312, 412, 512})
        for (int d : {-8, 0, 8, 16}) shots.push_back({20, o + d, 0, 1.2});
    return shots;
}

class AreaFourBossTurrets : public AreaFourBoss, public ::testing::WithParamInterface<TurretCase> {};

TEST_P(AreaFourBossTurrets, ATurretFiresOneVolleyOfItsWeaponEachTurn)
{
    const TurretCase c = GetParam();
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& t = *part_at(boss, 2, 5);
    ASSERT_EQ(t.state, 2);
    // the turn started as the clock starts it, with this weapon
    t.frame = c.frame;
    t.phase = 1;
    t.counter = 0;
    int sweep = t.work_i[0];
    std::vector<bool> seen(enemy_bullet_capacity, false);
    new_shots(seen);
    for (int phase = 2; phase < 18; ++phase) {
        run_record(boss, true);
        ASSERT_EQ(t.phase, phase);
        ASSERT_TRUE(new_shots(seen).empty()) << "phase " << phase;
    }
    const std::vector<bool> before = seen;
    run_record(boss, true);
    ASSERT_EQ(t.phase, 18);
    std::vector<Shot> shots = new_shots(seen);
    // the turrets' shots take the table's upper half while it has room
    for (int i = 0; i < enemy_bullet_capacity; ++i)
        if (enemy_bullet_table[i].state != 0 && !before[static_cast<size_t>(i)]) {
            EXPECT_GE(i, enemy_bullet_half) << "slot " << i;
        }
    ASSERT_EQ(shots.size(), c.shots.size());
    double a = t.base_angle;
    EXPECT_EQ(a, 512) << "a resting turret fires along its rest angle";
    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "shot " << i);
        const Expected& e = c.shots[i];
        EXPECT_EQ(shots[i].kind, e.kind);
        EXPECT_EQ(shots[i].view_margin, 64);
        EXPECT_EQ(shots[i].spawn_value, 0);
        EXPECT_EQ(shots[i].param, e.kind == 20 ? sweep * e.param : e.param);
        EXPECT_EQ(shots[i].angle, as_angle(a + e.turn));
        EXPECT_EQ(shots[i].x, rotated_offset_x(t.x, c.muzzle, 0, a));
        EXPECT_EQ(shots[i].y, rotated_offset_y(t.y, c.muzzle, 0, a));
        EXPECT_EQ(shots[i].spawn_speed, e.speed);
        EXPECT_EQ(shots[i].speed, scaled_speed(0, e.speed));
    }
    EXPECT_GT(t.recoil, 0) << "it kicks back";
    EXPECT_EQ(t.work_i[0], c.frame == 2 ? -sweep : sweep) << "only the fan flips its sweep";
    for (int phase = 19; phase < 24; ++phase) {
        run_record(boss, true);
        ASSERT_EQ(t.phase, phase);
    }
    run_record(boss, true);
    EXPECT_EQ(t.phase, 0) << "the second count at phase 24 ends the turn";
    EXPECT_TRUE(new_shots(seen).empty());
}

INSTANTIATE_TEST_SUITE_P(Weapons, AreaFourBossTurrets,
                         ::testing::Values(TurretCase{0, 30, {{3, 0, 0, 3.0}}},
                                           TurretCase{1, 40,
                                                      {{0, 0, -96, 2.0},
                                                       {0, 0, 96, 2.0},
                                                       {0, 0, 0, 2.0},
                                                       {0, 0, -48, 2.0},
                                                       {0, 0, 48, 2.0}}},
                                           TurretCase{2, 33, fan()}),
                         [](const ::testing::TestParamInfo<TurretCase>& info) {
                             return "frame" + std::to_string(info.param.frame);
                         });

// A gun (part kind 32, frames 8-10) that is destroyed goes up in a large
// explosion in the top effect layer.
TEST_F(AreaFourBoss, ADestroyedGunExplodesInTheTopEffectLayer)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart* gun = nullptr;
    for (EnemyPart& p : enemy_part_table)
        if (p.state == 2 && p.owner == &boss && p.kind == 32 && p.frame >= 8 && p.frame <= 10) gun = &p;
    ASSERT_NE(gun, nullptr);
    int before[effect_layer_count] = {};
    for (int layer = 0; layer < effect_layer_count; ++layer)
        for (int slot = effect_layer_start[layer]; slot < effect_layer_end[layer]; ++slot)
            before[layer] += effect_table[slot].state != 0;
    gun->state = 3;
    run_record(boss, true);
    EXPECT_EQ(gun->state, 0);
    int after[effect_layer_count] = {};
    for (int layer = 0; layer < effect_layer_count; ++layer)
        for (int slot = effect_layer_start[layer]; slot < effect_layer_end[layer]; ++slot)
            after[layer] += effect_table[slot].state != 0;
    EXPECT_GT(after[2], before[2]);
    EXPECT_LE(after[1], before[1]);
}

}  // namespace

// Every turn its clock starts counts its beats afresh: the single gun (weapon
// 0) fires one shot (kind 3) at the first beat, phase 18, and the turn ends at
// the second, phase 24, turn after turn.
TEST_F(AreaFourBoss, EveryTurnTheClockStartsFiresItsVolley)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& t = *part_at(boss, 2, 5);
    ASSERT_EQ(t.state, 2);
    t.frame = 0;
    // the other turrets kept far from their waits
    for (int i = 0; i < boss.part_count_2; ++i)
        if (EnemyPart* other = part_at(boss, 2, i); other && other != &t && other->kind == t.kind) other->countdown = 0;
    std::vector<bool> seen(enemy_bullet_capacity, false);
    new_shots(seen);
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(::testing::Message() << "turn " << turn);
        t.countdown = t.interval;   // the wait runs out on the next frame
        int shots = 0, frames = 0;
        do {
            run_record(boss, false);
            ++frames;
            for (const Shot& s : new_shots(seen)) shots += s.kind == 3 ? 1 : 0;
        } while (t.phase != 0 && frames < 100);
        EXPECT_EQ(shots, 1);
        EXPECT_EQ(frames, 23) << "phases 2 to 24, then 0";
    }
}
