// The area-3 mid-boss, the gun carrier: its two weapons drawn at its
// appearance, one volley of each weapon with the bullets it makes, the turns
// the weapons take, the tail arm, its drift, and its death; and the
// weapons' aim from where the drifting carrier puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "bosses/area03/midboss_loadout.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/bullet_half.h"

namespace {

constexpr int carrier_id = 64 + 31;
constexpr short area3_first_stage = 9;
constexpr double spawn_x = 320, spawn_y = 112;   // right of the robot at (224, 112): it faces 0
constexpr int never = 1 << 30;

// The runtime's rand after srand(1): 41, 18467, 6334, 26500, 19169, 15724,
// 11478, 29358, 26962, 24464, 5705, 28145, 23281, 16827, 9961, 491, ...,
// 3902, 153, 292, 12382, 17421, 18716, 19718, 19895 (draws 22-29). The
// carrier draws c1 and c2 (rand() % 3 each) at its appearance; in the same
// frame weapon 1 draws its turn toggle (rand() % 2) and weapon 2 its sweep
// sign (1 when rand() % 2 is 1, else -1).
//
// Weapon 1's wait at difficulty 1 in area 3 with one robot left is
// scaled_interval(15, 0) = 15 x 2000 / 1000 x 16 / 10 x 8 / 6 = 64, and its
// first countdown 64 x 80 / 100 x 13 / 10 x 8 / 6 = 88: the first turn is
// handed out on the appearance frame. Toggle 1 starts weapon 1's volley and
// turns the toggle to 0; toggle 0 turns to 1 and starts weapon 2's.
struct LoadoutCase {
    int skipped_draws;
    int c1, c2;
    int weapon_1_kind, weapon_1_frame;
    int weapon_2_kind, weapon_2_frame;
    int toggle, sweep;
    int turning_view;   // 1 + 3 x c1 + c2
};

const LoadoutCase loadouts[] = {
    {0, 2, 2, 32, 0, 34, 0, 0, -1, 9},    // 41 % 3, 18467 % 3; 6334 % 2, 26500 % 2
    {2, 1, 1, 31, 8, 33, 8, 1, -1, 5},    // 6334 % 3, 26500 % 3; 19169 % 2, 15724 % 2
    {6, 0, 0, 31, 0, 33, 0, 0, -1, 1},    // 11478 % 3, 29358 % 3; 26962 % 2, 24464 % 2
    {8, 1, 2, 31, 8, 34, 0, 1, 1, 6},     // 26962 % 3, 24464 % 3; 5705 % 2, 28145 % 2
    {12, 1, 0, 31, 8, 33, 0, 1, 1, 4},    // 23281 % 3, 16827 % 3; 9961 % 2, 491 % 2
    {22, 2, 0, 32, 0, 33, 0, 0, -1, 7},   // 3902 % 3, 153 % 3; 292 % 2, 12382 % 2
    {26, 0, 2, 31, 0, 34, 0, 0, 1, 3},    // 17421 % 3, 18716 % 3; 19718 % 2, 19895 % 2
};

class Carrier : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = area3_first_stage;
        std::memset(tile_collision, 0, sizeof tile_collision);
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
    }
    static Enemy& appear(int skipped_draws)
    {
        sys_srand(1);
        for (int i = 0; i < skipped_draws; ++i) sys_rand();
        Enemy& e = *spawn_enemy(carrier_id, 0, spawn_x, spawn_y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
    static EnemyPart* part(const Enemy& e, int list, int index)
    {
        int slot = list == 1 ? e.part_list_1[index] : e.part_list_2[index];
        return slot < 0 ? nullptr : &enemy_part_table[slot];
    }
    static EnemyPart& weapon_1(const Enemy& e) { return *part(e, 1, 1); }
    static EnemyPart& weapon_2(const Enemy& e) { return *part(e, 2, 4); }
    static EnemyPart& link(const Enemy& e, int i) { return *part(e, 2, i); }
    // Ends the volley the appearance frame started and hands out no turn.
    static void quiet_weapons(const Enemy& e)
    {
        for (EnemyPart* w : {&weapon_1(e), &weapon_2(e)}) {
            w->phase = 0;
            w->counter = 0;
        }
        weapon_1(e).interval = never;
    }
};

class CarrierLoadout : public Carrier, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(CarrierLoadout, DrawsItsTwoWeaponsFromRandAtItsAppearance)
{
    const LoadoutCase& c = GetParam();
    Enemy& e = appear(c.skipped_draws);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 6000);
    EXPECT_EQ(e.hp_max, 6000);
    EXPECT_EQ(e.score_value, 3080 * 2);   // 4 x trunc(sqrt(6000)) x 10, difficulty 1
    EXPECT_EQ(e.rough_radius, 80);
    EXPECT_EQ(e.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(respawn_hold, 7199);   // 7200, less the frame the driver counted
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.part_count_1, 2);
    EXPECT_EQ(e.part_count_2, 6);

    const EnemyPart* holder = part(e, 1, 0);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->kind, 34);
    EXPECT_EQ(holder->frame, 9);
    EXPECT_EQ(holder->state, 2);
    EXPECT_EQ(holder->interval, c.c1);
    EXPECT_EQ(holder->counter, c.c2);
    EXPECT_EQ(holder->work_i[0], 1);
    EXPECT_EQ(holder->work_i[1], 4);

    EXPECT_EQ(weapon_1(e).kind, c.weapon_1_kind);
    EXPECT_EQ(weapon_1(e).frame, c.weapon_1_frame);
    EXPECT_EQ(weapon_1(e).work_i[0], 1 - c.toggle);
    EXPECT_EQ(weapon_1(e).phase > 0, c.toggle == 1);
    EXPECT_EQ(weapon_2(e).phase > 0, c.toggle == 0);
    EXPECT_EQ(weapon_1(e).brightness, 192);
    EXPECT_EQ(weapon_1(e).back_brightness, 255);
    EXPECT_EQ(weapon_2(e).kind, c.weapon_2_kind);
    EXPECT_EQ(weapon_2(e).frame, c.weapon_2_frame);
    EXPECT_EQ(weapon_2(e).work_i[1], c.sweep);
    EXPECT_EQ(weapon_2(e).parent_part, &link(e, 3));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(link(e, i).kind, 34) << i;
        EXPECT_EQ(link(e, i).frame, 8) << i;
        EXPECT_EQ(link(e, i).parent_part, i == 0 ? nullptr : &link(e, i - 1)) << i;
    }
    EXPECT_EQ(part(e, 2, 5)->kind, 35);   // the glow
    EXPECT_EQ(part(e, 2, 5)->frame, 0);
    // the body's own pieces (list 1) are drawn darker, the tail's at full
    EXPECT_EQ(holder->brightness, 192);
    EXPECT_EQ(part(e, 2, 5)->brightness, 255);
    EXPECT_EQ(weapon_2(e).brightness, 255);
    EXPECT_EQ(link(e, 0).brightness, 255);
    // the body: a circle of radius 26 at (14, 1), a box 45 wide each way,
    // 15 up and 45 down, never culled, starting at speed 1.9
    EXPECT_EQ(e.hit_radius[0], 26);
    EXPECT_EQ(e.hit_x[0], 14);
    EXPECT_EQ(e.hit_y[0], 1);
    EXPECT_EQ(e.box_half_width, 45);
    EXPECT_EQ(e.box_top, 15);
    EXPECT_EQ(e.box_bottom, 45);
    EXPECT_EQ(e.margin_x, -1);
    EXPECT_EQ(e.margin_y, -1);
    // the pieces' places: the tail from (14, 22) on the body, each further
    // link and the tail's weapon 13 along; the glow at (22, -8)
    EXPECT_EQ(link(e, 0).offset_x, 14);
    EXPECT_EQ(link(e, 0).offset_y, 22);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(link(e, i).offset_x, 13) << i;
        EXPECT_EQ(link(e, i).offset_y, 0) << i;
    }
    EXPECT_EQ(weapon_2(e).offset_x, 13);
    EXPECT_EQ(weapon_2(e).offset_y, 0);
    EXPECT_EQ(part(e, 2, 5)->offset_x, 22);
    EXPECT_EQ(part(e, 2, 5)->offset_y, -8);
    // what is hit on them counts on the body: weapon 1 a circle of 15 at
    // (-24, 0), rough radius 64; weapon 2 and the links 9 at (10, 0), rough
    // radius 48 and 32
    struct Hit {
        const EnemyPart* p;
        short radius, x;
        double rough;
    };
    const Hit hits[] = {{&weapon_1(e), 15, -24, 64}, {&weapon_2(e), 9, 10, 48}, {&link(e, 0), 9, 10, 32},
                        {&link(e, 3), 9, 10, 32}};
    for (const Hit& h : hits) {
        EXPECT_EQ(h.p->hit_radius[0], h.radius);
        EXPECT_EQ(h.p->hit_x[0], h.x);
        EXPECT_EQ(h.p->hit_y[0], 0);
        EXPECT_EQ(h.p->rough_radius, h.rough);
        EXPECT_EQ(h.p->collision_class, 2);
        EXPECT_EQ(h.p->damage_mode, 0);
    }

    // facing the robot squarely it shows its side picture, 0
    e.frame = 7;
    update_enemy(e, 0);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.frame, 0);

    // the robot crosses to its other side: once its weapons rest it turns,
    // showing the view of its loadout, level
    player.player_x = 600;
    int seen = -1;
    for (int f = 0; f < 2000 && seen < 0; ++f) {
        update_enemy(e, 0);
        if (e.facing != 0 && e.facing != 255) {
            seen = e.frame;
            EXPECT_EQ(e.angle, 0);
        }
    }
    EXPECT_EQ(seen, c.turning_view);
    // turned round, it shows the side picture again
    for (int f = 0; f < 2000 && e.facing != 255; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.facing, 255);
    EXPECT_EQ(e.frame, 0);
}

INSTANTIATE_TEST_SUITE_P(RandStates, CarrierLoadout, ::testing::ValuesIn(loadouts));

// One volley of each weapon at difficulty 1, started as the other weapon's
// turn would start it (step 1). The picture opens one frame every third
// step (fully open at step 21); from step 33 the weapon fires on its beat:
//   rapid gun  every (7 - 1) x 3 = 18 steps: 36, 54 ... 144, 7 x kind 10 at 3.4; count 8 at 162 ends it
//   cannon     every (9 - 1) x 6 = 48: 48, 1 x kind 12 at 2.4; count 2 at 96
//   twin gun   every (8 - 1) x 5 = 35: 35, 70 ... 175, 5 x kind 18 at 4.4; count 6 at 210
//   burst      every (9 - 1) x 2 = 16: 48, 8 x kind 17 at 1.2; count 2 at 64
//   fan        every 16: 48, 64, 80, 5 + 6 + 7 x kind 7 at 3.4, 2.4, 1.4; count 4 at 96
//   scatter    every 9 - 1 = 8: 40, 48 ... 128, 12 x kind 6 at 1.2-3.6; count 13 at 136
struct VolleyCase {
    const char* name;
    int skipped_draws;
    int weapon;
    int bullet_kind, bullets;
    int first_step, end_step;
    double slowest, fastest;
    bool fastest_reached;      // the scatter gun's speeds stop short of 3.6
    short speed_class;         // the burst's class 2, the others 0
    double muzzle;             // how far from the weapon's centre the bullets start
    double along, side;        // that muzzle ahead along the aim and aside, facing left
};

const VolleyCase volleys[] = {
    // muzzles: the rapid gun and cannon 33 ahead, the twin gun 50 ahead and
    // 16 aside (sqrt(50 x 50 + 16 x 16)), the tail's weapons 8 ahead
    {"RapidGun", 6, 1, 10, 7, 36, 162, 3.4, 3.4, true, 0, 33, 33, 0},
    {"Cannon", 2, 1, 12, 1, 48, 96, 2.4, 2.4, true, 0, 33, 33, 0},
    {"TwinGun", 0, 1, 18, 5, 35, 210, 4.4, 4.4, true, 0, 52.49761899362675, 50, 16},
    {"CurvingBurst", 6, 2, 17, 8, 48, 64, 1.2, 1.2, true, 2, 8, 8, 0},
    {"Fan", 2, 2, 7, 18, 48, 96, 1.4, 3.4, true, 0, 8, 8, 0},
    {"ScatterGun", 0, 2, 6, 12, 40, 136, 1.2, 3.6, false, 0, 8, 8, 0},
};

class CarrierVolley : public Carrier, public ::testing::WithParamInterface<VolleyCase> {};

int bullets_of_kind(int kind)
{
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == kind) ++n;
    return n;
}

TEST_P(CarrierVolley, FiresItsBulletsOnItsBeatsAndEnds)
{
    const VolleyCase& c = GetParam();
    Enemy& e = appear(c.skipped_draws);
    quiet_weapons(e);
    EnemyPart& w = c.weapon == 1 ? weapon_1(e) : weapon_2(e);
    w.phase = 1;
    w.counter = 0;
    int first_step = -1, end_step = -1;
    double first_recoil = -1;
    for (int update = 1; update <= 400 && end_step < 0; ++update) {
        int step = update + 1;   // each update raises the step first
        update_enemy(e, 0);
        if (first_step < 0 && bullets_of_kind(c.bullet_kind) > 0) {
            first_step = step;
            first_recoil = w.recoil;
            for (int slot = 0; slot < enemy_bullet_capacity; ++slot) {
                const EnemyBullet& b = enemy_bullet_table[slot];
                if (b.state == 0 || b.kind != c.bullet_kind) continue;
                expect_upper_half(slot, b.kind);
                EXPECT_NEAR(std::hypot(b.spawn_x - w.x, b.spawn_y - w.y), c.muzzle, 1e-9);
                if (c.bullet_kind != 10 && c.bullet_kind != 6 && c.bullet_kind != 7) {
                    // no scatter or fan: the bullet flies along the aim it was fired at
                    // (kept whole), so the muzzle sits within half a px of this
                    EXPECT_NEAR(b.spawn_x, rotated_offset_x(w.x, c.along, c.side, b.angle), 0.5);
                    EXPECT_NEAR(b.spawn_y, rotated_offset_y(w.y, c.along, c.side, b.angle), 0.5);
                }
                EXPECT_DOUBLE_EQ(b.speed, scaled_speed(c.speed_class, b.spawn_speed));
                if (c.speed_class == 0) {
                    EXPECT_EQ(b.param, 0);
                }
            }
        }
        if (w.phase == 0) end_step = step;
    }
    // the first weapon's guns kick back 6 a shot, 0.5 of it gone by the frame's end
    if (c.weapon == 1) {
        EXPECT_DOUBLE_EQ(first_recoil, 5.5);
    }
    EXPECT_EQ(first_step, c.first_step);
    EXPECT_EQ(end_step, c.end_step);
    EXPECT_EQ(bullets_of_kind(c.bullet_kind), c.bullets);
    double slowest = 99, fastest = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == c.bullet_kind) {
            slowest = std::min(slowest, b.spawn_speed);
            fastest = std::max(fastest, b.spawn_speed);
        }
    EXPECT_GE(slowest, c.slowest);
    if (c.fastest_reached) EXPECT_EQ(fastest, c.fastest);
    else EXPECT_LT(fastest, c.fastest);
    EXPECT_EQ(bullets_of_kind(c.bullet_kind), std::count_if(std::begin(enemy_bullet_table),
                                                            std::end(enemy_bullet_table),
                                                            [](const EnemyBullet& b) { return b.state != 0; }))
        << "no other weapon fired";
}

INSTANTIATE_TEST_SUITE_P(Weapons, CarrierVolley, ::testing::ValuesIn(volleys),
                         [](const ::testing::TestParamInfo<VolleyCase>& i) { return std::string(i.param.name); });

// The draws each volley makes, in order, with srand(1) and one draw spent
// just before it (so the volley's first draw is 18467): only the rapid gun
// (one a shot: base + rand() % 65 - 32) and the scatter gun (two a shot: the
// speed 1.2 + (rand() % 10000) x 2.4 / 10000, then base + rand() % 193 - 96)
// draw; the others fire at fixed angles. The draw after the volley tells
// how many it took: the 9th of the sequence (26962) after the rapid gun's 7,
// the 26th (12382) after the scatter gun's 24, the 2nd (18467) after none.
//   rapid gun first shot:   18467 % 65 - 32 = -25, speed 3.4
//   scatter gun first shot: 1.2 + 8467 x 2.4 / 10000 = 3.23208, 6334 % 193 - 96 = 62
//   fan: its first bullet leaves at base - 80
struct DrawCase {
    const char* name;
    int skipped_draws;     // the loadout, as in the volley table
    int weapon;
    double first_offset;   // the first bullet's angle less the weapon's base angle
    double first_speed;
    int next_draw;
};

const DrawCase draw_cases[] = {
    {"RapidGun", 6, 1, -25, 3.4, 26962},   {"Cannon", 2, 1, 0, 2.4, 18467},
    {"TwinGun", 0, 1, 0, 4.4, 18467},      {"CurvingBurst", 6, 2, 0, 1.2, 18467},
    {"Fan", 2, 2, -80, 3.4, 18467},        {"ScatterGun", 0, 2, 62, 3.23208, 12382},
};

class CarrierDraws : public Carrier, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(CarrierDraws, EachVolleyDrawsItsOwnCountInItsOrder)
{
    const DrawCase& c = GetParam();
    Enemy& e = appear(c.skipped_draws);
    quiet_weapons(e);
    // a long drift leg: the body draws nothing meanwhile
    e.spawn_value = 1;
    e.work_d2 = 0;
    e.work_d3 = 1e9;
    EnemyPart& w = c.weapon == 1 ? weapon_1(e) : weapon_2(e);
    w.phase = 1;
    w.counter = 0;
    sys_srand(1);
    sys_rand();
    bool seen = false;
    for (int update = 0; update < 400 && w.phase != 0; ++update) {
        double base = w.base_angle;
        bool was_live[enemy_bullet_capacity];
        for (int i = 0; i < enemy_bullet_capacity; ++i) was_live[i] = enemy_bullet_table[i].state != 0;
        update_enemy(e, 0);
        for (int i = 0; i < enemy_bullet_capacity && !seen; ++i) {
            const EnemyBullet& b = enemy_bullet_table[i];
            if (was_live[i] || b.state == 0) continue;
            seen = true;
            double offset = b.angle - base;
            if (offset > 512) offset -= 1024;
            if (offset < -512) offset += 1024;
            // the bullet keeps a whole angle (under 1 off), and the fan's base
            // may turn by up to 1.6 in the frame; the others hold or turn after
            EXPECT_NEAR(offset, c.first_offset, 2.61);
            EXPECT_NEAR(b.spawn_speed, c.first_speed, 1e-12);
        }
    }
    ASSERT_TRUE(seen);
    EXPECT_EQ(w.phase, 0);
    EXPECT_EQ(sys_rand(), c.next_draw);
}

INSTANTIATE_TEST_SUITE_P(Weapons, CarrierDraws, ::testing::ValuesIn(draw_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The curving burst's eight bullets curve by 1-8 times the sweep sign, and
// the next burst sweeps the other way.
TEST_F(Carrier, TheCurvingBurstSweepsOneWayThenTheOther)
{
    for (int skipped : {6, 12}) {   // sweep sign -1, then +1
        SCOPED_TRACE(skipped);
        for (EnemyBullet& b : enemy_bullet_table) reset_enemy_bullet(b);
        Enemy& e = appear(skipped);
        quiet_weapons(e);
        EnemyPart& w = weapon_2(e);
        int sign = w.work_i[1];
        w.phase = 1;
        for (int update = 0; update < 100 && w.phase > 0; ++update) update_enemy(e, 0);
        std::set<int> params;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == 17) params.insert(b.param);
        std::set<int> expected;
        for (int i = 1; i <= 8; ++i) expected.insert(sign * i);
        EXPECT_EQ(params, expected);
        EXPECT_EQ(w.work_i[1], -sign);
        e.state = enemy_free;
        update_enemy(e, 0);
    }
}

// The fan's three waves spread about the aim: 160, 200 and 240 wide.
TEST_F(Carrier, TheFanSpreadsItsThreeWaves)
{
    Enemy& e = appear(2);
    quiet_weapons(e);
    EnemyPart& w = weapon_2(e);
    w.phase = 1;
    const int widths[3] = {160, 200, 240};
    const int counts[3] = {5, 6, 7};
    int wave = 0;
    std::set<int> seen_slots;
    for (int update = 0; update < 120 && w.phase > 0; ++update) {
        update_enemy(e, 0);
        int lo = 2048, hi = -2048, n = 0;
        for (int s = 0; s < enemy_bullet_capacity; ++s) {
            const EnemyBullet& b = enemy_bullet_table[s];
            if (b.state == 0 || seen_slots.count(s)) continue;
            seen_slots.insert(s);
            int a = b.angle;   // the fan points left, far from the wrap at 0
            lo = std::min(lo, a);
            hi = std::max(hi, a);
            ++n;
        }
        if (n == 0) continue;
        ASSERT_LT(wave, 3);
        EXPECT_EQ(n, counts[wave]);
        EXPECT_NEAR(hi - lo, widths[wave], 1) << "wave " << wave;
        ++wave;
    }
    EXPECT_EQ(wave, 3);
}

// The weapon under the body hands out the turns: with toggle 0 the arm's
// weapon goes first, with toggle 1 its own.
TEST_F(Carrier, TheWeaponsFireByTurns)
{
    struct Case {
        int skipped_draws;
        int first;
    };
    for (const Case& c : {Case{0, 2}, Case{2, 1}}) {
        SCOPED_TRACE(c.skipped_draws);
        Enemy& e = appear(c.skipped_draws);
        const EnemyPart& w1 = weapon_1(e);
        const EnemyPart& w2 = weapon_2(e);
        int order[4] = {};
        int started = 0;
        bool was_1 = false, was_2 = false;
        for (int f = 0; f < 6000 && started < 4; ++f) {
            update_enemy(e, 0);
            bool v1 = w1.phase > 0, v2 = w2.phase > 0;
            EXPECT_FALSE(v1 && v2) << "both at once, frame " << f;
            if (v1 && !was_1) order[started++] = 1;
            if (v2 && !was_2) order[started++] = 2;
            was_1 = v1;
            was_2 = v2;
        }
        ASSERT_EQ(started, 4);
        int second = 3 - c.first;
        EXPECT_EQ(order[0], c.first);
        EXPECT_EQ(order[1], second);
        EXPECT_EQ(order[2], c.first);
        EXPECT_EQ(order[3], second);
        e.state = enemy_free;
        update_enemy(e, 0);
    }
}

// While the arm's weapon fires, weapon 1's count is set to 0 after its
// clock has run, held or not: the wait after the volley starts from the
// last frame weapon 1 saw it firing, even when the robot was down on that
// frame. The scatter gun (the loadout of no skipped draws, whose first turn
// is the arm's, on the appearance frame) ends its volley on some frame E;
// weapon 1 runs before it, so on E it still sees the volley and is left at
// 0 (the driver then counts 1). With the robot down over the volley's last
// frames and up from E + 1, weapon 1 sees 1, 2, ... from E + 1 and takes its
// turn as it sees 64: on E + 64, as it would had the robot stayed up.
TEST_F(Carrier, AWaitAfterTheArmsVolleyStartsFromItsEndEvenWithTheRobotDownThen)
{
    Enemy& e = appear(0);
    const EnemyPart& w1 = weapon_1(e);
    const EnemyPart& w2 = weapon_2(e);
    ASSERT_EQ(w1.interval, 64);
    ASSERT_GT(w2.phase, 0) << "the appearance frame handed the arm's weapon its turn";
    int frames = 0;
    while (w2.phase > 0 && frames < 400) {
        player.destroyed_timer = w2.phase >= 100 ? 1 : 0;
        update_enemy(e, 0);
        ++frames;
        ASSERT_EQ(w1.phase, 0);
    }
    ASSERT_EQ(w2.phase, 0);
    ASSERT_EQ(player.destroyed_timer, 1) << "the robot was down on the volley's last frame";
    player.destroyed_timer = 0;
    int wait = 0;
    while (w1.phase == 0 && wait < 200) {
        update_enemy(e, 0);
        ++wait;
        ASSERT_LT(e.spawn_value, 2) << "the body held the clock, frame " << wait;
        ASSERT_EQ(w2.phase, 0);
    }
    EXPECT_EQ(wait, 64);
    e.state = enemy_free;
    update_enemy(e, 0);
}

// After the first turn the wait is 64 frames: a turn comes within 100
// frames, but not while the robot is down or the muzzle is off the view,
// nor while the body aims, charges or brakes (movement step 2 and on);
// drifting (step 1) it does.
TEST_F(Carrier, NoVolleyStartsWhileTheRobotIsDownOrTheMuzzleIsOffTheView)
{
    struct Case {
        short destroyed_timer;
        double carrier_x;
        bool fires;
        short step = -1;   // held at this movement step, on a long leg, near still; -1 left alone
    };
    for (const Case& c : {Case{0, spawn_x, true}, Case{1, spawn_x, false}, Case{0, 900, false},
                          Case{0, spawn_x, true, 1}, Case{0, spawn_x, false, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.carrier_x + c.destroyed_timer << " step " << c.step);
        Enemy& e = appear(0);
        quiet_weapons(e);
        weapon_1(e).interval = 64;
        weapon_1(e).countdown = 0;
        e.x = c.carrier_x;
        player.destroyed_timer = c.destroyed_timer;
        bool fired = false;
        for (int f = 0; f < 100; ++f) {
            if (c.step >= 0) {
                e.spawn_value = c.step;
                e.work_d2 = 0;
                e.work_d3 = 1e9;
                e.work_d4 = 0.3;   // slow, never stopping, so the step holds
            }
            update_enemy(e, 0);
            fired = fired || weapon_1(e).phase > 0 || weapon_2(e).phase > 0;
        }
        EXPECT_EQ(fired, c.fires);
        player.destroyed_timer = 0;
        e.state = enemy_free;
        update_enemy(e, 0);
    }
}

// Link i starts at base 256 + 96 i, swing 32 + 8 i, phase 128 i, and its
// angle is base + swing x cos(phase) before the phase moves; link 0 hangs
// 14, 22 from the body, each next one 13 px along the one before.
TEST_F(Carrier, TheTailArmWavesAndFreezesWhileItsWeaponFires)
{
    // weapon 2 is the scatter gun (a volley of 136 steps), and toggle 0
    // hands it the first turn on the appearance frame: the arm starts frozen
    Enemy& e = appear(0);
    ASSERT_GT(weapon_2(e).phase, 0);
    const double c45 = std::cos(M_PI / 4);
    const double first_angles[4] = {288, 352 + 40 * c45, 448, 544 - 56 * c45};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(link(e, i).angle, first_angles[i], 1e-6) << i;
        EXPECT_EQ(link(e, i).work_d[3], 0) << i;
        EXPECT_EQ(link(e, i).work_d[2], 128 * i) << i;
    }
    EXPECT_DOUBLE_EQ(link(e, 0).x, spawn_x + 14);
    EXPECT_DOUBLE_EQ(link(e, 0).y, spawn_y + 22);
    for (int i = 1; i < 4; ++i) {
        double a = std::trunc(first_angles[i - 1]) * 2 * M_PI / 1024;
        EXPECT_NEAR(link(e, i).x, link(e, i - 1).x + 13 * std::cos(a), 1e-6) << i;
        EXPECT_NEAR(link(e, i).y, link(e, i - 1).y + 13 * std::sin(a), 1e-6) << i;
    }

    // once the weapon rests, at full swing after 160 frames (16 by 0.1);
    // the first frame swings by 0.1
    quiet_weapons(e);
    update_enemy(e, 0);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(link(e, i).work_d[2], 128 * i + 0.1, 1e-9) << i;
    for (int f = 0; f < 170; ++f) update_enemy(e, 0);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(link(e, i).work_d[3], 16) << i;

    // the weapon fires: 16 down to 0 by 0.2 takes 80 frames (one more for
    // the rounding of the steps), then the arm holds still
    weapon_2(e).phase = 1;
    for (int f = 0; f < 81; ++f) update_enemy(e, 0);
    double held[4];
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(link(e, i).work_d[3], 0) << i;
        held[i] = link(e, i).angle;
    }
    for (int f = 0; f < 20; ++f) update_enemy(e, 0);
    ASSERT_GT(weapon_2(e).phase, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(link(e, i).angle, held[i]) << i;

    // facing right, the arm is mirrored: 1024 - angle
    for (int f = 0; f < 60; ++f) update_enemy(e, 0);
    ASSERT_EQ(weapon_2(e).phase, 0);
    e.facing = 255;
    e.facing_target = 255;
    player.player_x = 900;
    update_enemy(e, 0);
    double phase = link(e, 2).work_d[2];
    update_enemy(e, 0);
    double expected = 1024 - (448 + 48 * cos_table[static_cast<int>(phase)]);
    EXPECT_NEAR(link(e, 2).angle, expected, 1e-9);
    EXPECT_LT(link(e, 2).work_d[2], phase) << "a carrier facing right swings its arm the other way";
}

// After its appearance the speed (1.9) eases to 0 by 2.4 / 16 = 0.15 in 13
// frames; on the next the settle step draws the drift goal: with the four
// appearance draws done, 19169 % 3 = 2 (12 tiles beyond the robot, 192 px)
// and 15724 % 5 = 4 (2 rows below it, 32 px).
TEST_F(Carrier, DriftsToAPointBeyondTheRobotDrawnFromRand)
{
    Enemy& e = appear(0);
    int frames = 0;
    while (e.spawn_value == 0 && frames < 40) {
        update_enemy(e, 0);
        ++frames;
    }
    EXPECT_EQ(frames, 14);
    EXPECT_EQ(e.spawn_value, 1);
    EXPECT_DOUBLE_EQ(e.work_d0, 224 + 192);
    EXPECT_DOUBLE_EQ(e.work_d1, 112 + 32);
    EXPECT_DOUBLE_EQ(e.work_d3, std::hypot(224 + 192 - e.x, 112 + 32 - e.y));
    EXPECT_EQ(e.heading, angle_to_point(e.x, e.y, 224 + 192, 112 + 32));
}

// The charge: aiming at a robot 302 px to its left, it stops 16 x (6 +
// rand() % 3) short (leg 302 - 96 = 206 or 302 - 128 = 174). The distance
// travelled is not cleared when the charge starts: it goes on from what the
// last drift leg left. The speed starts at 0 and rises by 4.8 x 0.0625 = 0.3
// a frame to 4.8; each charge frame first adds the speed it starts with, so
// after k frames (k >= 17) it has added 36 + 4.8 (k - 16). The charge ends on
// the first frame the sum reaches the leg, and with enough left from the
// drift that is its first frame.
struct ChargeCase {
    const char* name;
    int skipped_draws;      // after srand(1): 41 % 3 = 2, 11478 % 3 = 0 (draw 7)
    double left_from_drift;
    double leg;
    int charge_frames;
};

const ChargeCase charge_cases[] = {
    {"FreshStop128Short", 0, 0, 174, 45},     // 36 + 4.8 x 29 = 175.2; 28 frames of 4.8 give 170.4
    {"FreshStop96Short", 6, 0, 206, 52},      // 36 + 4.8 x 36 = 208.8; 204 one frame earlier
    {"HundredLeftFromTheDrift", 6, 100, 206, 31},   // 100 + 36 + 4.8 x 15 = 208 (103.2 + 100 before)
    {"LegAlreadyCovered", 6, 250, 206, 1},    // ends on its first frame, before it moves
    {"ExactlyTheLeg", 0, 174, 174, 1},
};

class CarrierCharge : public Carrier, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(CarrierCharge, RunsFromTheDistanceTheDriftLeftUntilItCoversTheLeg)
{
    const ChargeCase& c = GetParam();
    Enemy& e = appear(0);
    quiet_weapons(e);
    player.player_x = 118;
    e.x = 420;
    e.y = 112;
    e.spawn_value = 2;   // aiming
    e.work_d4 = 0;
    e.phase = 0;
    e.work_d2 = c.left_from_drift;
    sys_srand(1);
    for (int i = 0; i < c.skipped_draws; ++i) sys_rand();
    update_enemy(e, 0);
    ASSERT_EQ(e.spawn_value, 3);
    EXPECT_DOUBLE_EQ(e.work_d0, 118);
    EXPECT_DOUBLE_EQ(e.heading, 512);
    EXPECT_DOUBLE_EQ(e.work_d3, c.leg);
    EXPECT_DOUBLE_EQ(e.work_d2, c.left_from_drift) << "the charge keeps the drift's distance";
    int frames = 0;
    while (e.spawn_value == 3 && frames < 200) {
        update_enemy(e, 0);
        ++frames;
    }
    EXPECT_EQ(frames, c.charge_frames);
    EXPECT_EQ(e.spawn_value, 4) << "braking";
    EXPECT_GE(e.work_d2, c.leg);
}

INSTANTIATE_TEST_SUITE_P(Legs, CarrierCharge, ::testing::ValuesIn(charge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Settled, it draws its drift goal beyond the robot on its own side: x =
// the robot's x + s x 16 x (10 + rand() % 3), s = +1 with the robot left of
// the body, else -1 (straight above it too); y = the robot's y + 16 x
// (rand() % 5 - 2); the leg starts from 0 travelled, heading for the goal.
struct DriftGoalCase {
    const char* name;
    double robot_dx, robot_dy;   // from the body
    int skipped_draws;           // after srand(1): (41, 18467), (6334, 26500)
    double goal_dx, goal_dy;     // from the robot
};

const DriftGoalCase drift_goal_cases[] = {
    {"RobotOnTheLeft", -100, 0, 0, 192, 0},      // 41 % 3 = 2, 18467 % 5 = 2
    {"RobotStraightAbove", 0, -50, 0, -192, 0},
    {"RobotOnTheRight", 100, 20, 2, -176, -32},  // 6334 % 3 = 1, 26500 % 5 = 0
};

class CarrierDriftGoal : public Carrier, public ::testing::WithParamInterface<DriftGoalCase> {};

TEST_P(CarrierDriftGoal, DrawsItBeyondTheRobotOnItsSide)
{
    const DriftGoalCase& c = GetParam();
    Enemy& e = appear(0);
    quiet_weapons(e);
    e.x = 420;
    e.y = 112;
    e.spawn_value = 0;   // settling
    e.work_d4 = 0;
    e.work_d2 = 50;
    e.phase = 0;
    player.decoy_active = 1;
    player.decoy_x = e.x + c.robot_dx;
    player.decoy_y = e.y + c.robot_dy;
    sys_srand(1);
    for (int i = 0; i < c.skipped_draws; ++i) sys_rand();
    const double gx = player.decoy_x + c.goal_dx, gy = player.decoy_y + c.goal_dy;
    const double x0 = e.x, y0 = e.y;
    update_enemy(e, 0);
    player.decoy_active = 0;
    EXPECT_EQ(e.spawn_value, 1);   // drifting
    EXPECT_DOUBLE_EQ(e.work_d0, gx);
    EXPECT_DOUBLE_EQ(e.work_d1, gy);
    EXPECT_DOUBLE_EQ(e.heading, angle_to_point(x0, y0, gx, gy));
    EXPECT_NEAR(e.work_d3, std::hypot(gx - x0, gy - y0), 1e-9);
    // the first frame of the leg has added the speed it starts with, 0
    EXPECT_DOUBLE_EQ(e.work_d2, 0);
}

INSTANTIATE_TEST_SUITE_P(Goals, CarrierDriftGoal, ::testing::ValuesIn(drift_goal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// While a weapon fires the carrier slows: on a drift leg (2.4 wanted,
// eased by 2.4 x 0.0625 = 0.15 a frame) the wanted speed is a quarter while
// weapon 1 fires, an eighth while weapon 2 fires, both while both do.
struct VolleySpeedCase {
    const char* name;
    bool weapon_1, weapon_2;
    double from, to;
};

const VolleySpeedCase volley_speed_cases[] = {
    {"NoVolley", false, false, 0.5, 0.65},
    {"WeaponOne", true, false, 0.5, 0.6},       // toward 0.6
    {"WeaponTwo", false, true, 0.5, 0.35},      // toward 0.3
    {"Both", true, true, 0.2, 0.075},           // toward 0.075
    {"WeaponTwoFromBelow", false, true, 0.2, 0.3},
};

class CarrierVolleySpeed : public Carrier, public ::testing::WithParamInterface<VolleySpeedCase> {};

TEST_P(CarrierVolleySpeed, SlowsWhileAWeaponFires)
{
    const VolleySpeedCase& c = GetParam();
    Enemy& e = appear(0);
    quiet_weapons(e);
    e.x = 420;
    e.y = 112;
    e.spawn_value = 1;   // drifting
    e.phase = 0;
    e.work_d2 = 0;
    e.work_d3 = 1000;
    e.work_d4 = c.from;
    weapon_1(e).phase = c.weapon_1 ? 5 : 0;
    weapon_2(e).phase = c.weapon_2 ? 5 : 0;
    update_enemy(e, 0);
    EXPECT_NEAR(e.work_d4, c.to, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Volleys, CarrierVolleySpeed, ::testing::ValuesIn(volley_speed_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// It turns toward the robot only while both weapons rest (32 a frame);
// while either fires it turns back to the side it was nearer, and shows the
// turning view of its loadout (1 + 3 x c1 + c2, 9 for the loadout of no
// skipped draws) while between the sides.
struct TurnCase {
    const char* name;
    int firing;   // 0 none, 1 or 2 the weapon in a volley
    short facing, target;
    short to_facing, to_frame;
};

const TurnCase turn_cases[] = {
    {"RestingTurnsToTheRobot", 0, 0, 0, 32, 9},
    {"WeaponOneHoldsItsSide", 1, 0, 0, 0, 0},
    {"WeaponTwoHoldsItsSide", 2, 0, 0, 0, 0},
    {"RestingGoesOnTurning", 0, 96, 255, 128, 9},
    {"FiringTurnsBack", 1, 96, 255, 64, 9},
    {"FiringFromPastHalfwayGoesOn", 2, 160, 255, 192, 9},
};

class CarrierTurn : public Carrier, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(CarrierTurn, TurnsOnlyWhileItsWeaponsRest)
{
    const TurnCase& c = GetParam();
    Enemy& e = appear(0);
    quiet_weapons(e);
    e.x = 420;
    e.y = 112;
    e.facing = c.facing;
    e.facing_target = c.target;
    weapon_1(e).phase = c.firing == 1 ? 5 : 0;
    weapon_2(e).phase = c.firing == 2 ? 5 : 0;
    player.decoy_active = 1;
    player.decoy_x = 600;   // right of it
    player.decoy_y = 112;
    update_enemy(e, 0);
    player.decoy_active = 0;
    EXPECT_EQ(e.facing, c.to_facing);
    EXPECT_EQ(e.frame, c.to_frame);
}

INSTANTIATE_TEST_SUITE_P(Turns, CarrierTurn, ::testing::ValuesIn(turn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The charge's goal is the robot's target point kept where the body fits
// inside the map, x in [16, map width - 16], y in [16, map height - 32];
// the leg stops 16 x (6 + rand() % 3) short of it and, where that is below
// 0, its size the other way with the heading turned by 512 (not wrapped).
struct ChargeGoalCase {
    const char* name;
    double robot_x, robot_y;     // from the map's right or bottom edge where
    bool from_right, from_bottom;   // marked so
    int skipped_draws;           // 41 % 3 = 2 (128 short), 11478 % 3 = 0 (96 short)
    double goal_x, goal_y;       // likewise
    double short_of_it;
    bool backs_away;
};

const ChargeGoalCase charge_goal_cases[] = {
    {"KeptInsideOnTheLeft", -100, 112, false, false, 0, 16, 112, 128, false},
    {"KeptInsideOnTheRight", 100, 112, true, false, 0, -16, 112, 128, false},
    {"KeptBelowTheTopBacksAway", 420, -100, false, false, 0, 420, 16, 128, true},
    {"KeptAboveTheFloor", 420, 100, false, true, 0, 420, -32, 128, false},
    {"StopsRightOnTheBody", 420, 16, false, false, 6, 420, 16, 96, false},
    {"TooCloseBacksAway", 370, 112, false, false, 0, 370, 112, 128, true},
};

class CarrierChargeGoal : public Carrier, public ::testing::WithParamInterface<ChargeGoalCase> {};

TEST_P(CarrierChargeGoal, AimsAtTheRobotKeptInsideTheMap)
{
    const ChargeGoalCase& c = GetParam();
    const double right = map_width * 16.0, bottom = map_height * 16.0;
    ASSERT_GT(right, 420 + 256);
    ASSERT_GT(bottom, 112 + 256);
    Enemy& e = appear(0);
    quiet_weapons(e);
    e.x = 420;
    e.y = 112;
    e.spawn_value = 2;   // aiming
    e.work_d4 = 0;
    e.phase = 0;
    player.decoy_active = 1;
    player.decoy_x = c.from_right ? right + c.robot_x : c.robot_x;
    player.decoy_y = c.from_bottom ? bottom + c.robot_y : c.robot_y;
    sys_srand(1);
    for (int i = 0; i < c.skipped_draws; ++i) sys_rand();
    const double gx = c.from_right ? right + c.goal_x : c.goal_x;
    const double gy = c.from_bottom ? bottom + c.goal_y : c.goal_y;
    const double x0 = e.x, y0 = e.y;
    update_enemy(e, 0);
    player.decoy_active = 0;
    EXPECT_EQ(e.spawn_value, 3);   // charging
    EXPECT_DOUBLE_EQ(e.work_d0, gx);
    EXPECT_DOUBLE_EQ(e.work_d1, gy);
    const double toward = angle_to_point(x0, y0, gx, gy);
    EXPECT_DOUBLE_EQ(e.heading, c.backs_away ? toward + 512 : toward);
    EXPECT_NEAR(e.work_d3, std::fabs(std::hypot(gx - x0, gy - y0) - c.short_of_it), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Goals, CarrierChargeGoal, ::testing::ValuesIn(charge_goal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Carrier, HitsOnItsWeaponsAndArmLinksDamageTheBody)
{
    struct Case {
        int list, index;
    };
    const Case cases[] = {{1, 1}, {2, 0}, {2, 2}, {2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list * 10 + c.index);
        Enemy& e = appear(0);
        const EnemyPart& p = *part(e, c.list, c.index);
        double ox = p.facing != 0 ? -p.hit_x[0] : p.hit_x[0];
        double x = rotated_offset_x(p.x, ox, p.hit_y[0], p.angle);
        double y = rotated_offset_y(p.y + p.hit_offset_y, ox, p.hit_y[0], p.angle);
        flying_shot(0, x, y, 100);
        update_enemy(e, 0);
        EXPECT_EQ(e.hp, 5900);
        e.state = enemy_free;
        update_enemy(e, 0);
    }
}

TEST_F(Carrier, ShotDownItFallsAsAWreckAndClearsTheStage)
{
    Enemy& e = appear(0);
    int score_before = run.score;
    damage_enemy(e, 6000);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(run.score, score_before + 6160);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.box_bottom, 16);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(stage_clear_state, 1);
    EXPECT_EQ(screen_flash, 271);
    // its weapons burst; the four arm links, the holder and the glow have no
    // death of their own and ride the wreck down
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 6);
    EXPECT_EQ(weapon_1(e).state, 0);
    EXPECT_EQ(weapon_2(e).state, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(link(e, i).state, 3) << i;
    EXPECT_EQ(part(e, 1, 0)->state, 3) << "the holder";

    // set at y 100 with no floor: the wreck falls by last frame's speed
    // before gravity adds, so after n frames it has fallen 0.09 x n(n - 1) / 2;
    // 132 px to the view bottom + 8 (232) take 55 frames (1485 x 0.09)
    e.y = 100;
    e.vy = 0;
    e.state_timer = 0;
    int frames = 0;
    while (e.state == 4 && frames < 200) {
        update_enemy(e, 0);
        ++frames;
        // it lands with a rough radius of 8 but keeps 80 between frames
        EXPECT_EQ(e.rough_radius, 80) << frames;
    }
    EXPECT_EQ(frames, 55);
    EXPECT_EQ(e.state, 6);
    // the first link still hangs at its offset (14, 22) from the wreck's
    // centre, whatever angle the wreck keeps: it rode down with it
    EXPECT_NEAR(std::hypot(link(e, 0).x - e.x, link(e, 0).y - e.y), std::hypot(14.0, 22.0), 1e-9);
    EXPECT_EQ(live_parts_of(e), 6);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
    EXPECT_EQ(live_effects_of_kind(4), 1) << "the boss-death flash";
}

// The wreck lands once it is 8 px or more past the view's bottom (224):
// after n frames it has fallen 0.045 x n(n - 1), 127.79 after 54 and 133.65
// after 55. From y 99 it is 232.65 after 55 (past 232, short of 233); from
// 102.5 it is 231.29 after 54 (short of 232, past 231).
TEST_F(Carrier, TheWreckLandsEightPastTheViewsBottom)
{
    const struct {
        double start_y;
        int frames;
    } cases[] = {{99, 55}, {102.5, 55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start_y);
        Enemy& e = appear(0);
        damage_enemy(e, 6000);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, 4);
        e.y = c.start_y;
        e.vy = 0;
        e.state_timer = 0;
        int frames = 0;
        while (e.state == 4 && frames < 200) {
            update_enemy(e, 0);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(e.state, 6);
        e.state = enemy_free;
        update_enemy(e, 0);
        for (Enemy& other : enemy_table)
            if (other.state != 0) reset_enemy(other, true);
        for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
        stage_clear_state = 0;
    }
}

TEST_F(Carrier, RegistersItsHitPointsOnTheFirstGauge)
{
    Enemy& e = appear(0);
    boss_gauge_count = 0;
    boss_gauge_max[0] = boss_gauge_value[0] = 0;
    damage_enemy(e, 1000);
    update_enemy(e, 0);
    EXPECT_GE(boss_gauge_count, 1);
    EXPECT_EQ(boss_gauge_max[0], 6000);
    EXPECT_EQ(boss_gauge_value[0], 5000);
}

// A part pool with no room: the record is freed, the two weapon draws are
// still made, and the driver counts the carrier off at once.
TEST_F(Carrier, APartPoolWithNoRoomAtItsAppearanceClearsTheStage)
{
    for (EnemyPart& p : enemy_part_table) p.state = 2;
    sys_srand(1);
    Enemy& e = *spawn_enemy(carrier_id, 0, spawn_x, spawn_y, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
    EXPECT_EQ(sys_rand(), 6334);   // 41 and 18467 went to c1 and c2
    for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
}

// A crash guard, not a row for the turn: a part pool with room for the
// holder and weapon 1 only (4,094 of its 4,096 records taken, which no
// stage comes near) frees the record at the first arm link, and weapon 2 is
// never made. Weapon 1, made before its partner, still takes its one update
// of the appearance frame, where its first countdown (88, past the wait of
// 64) hands out the turn; the two seeds give it either toggle (srand(1):
// the third draw 6334 is even; two draws skipped: 19169 is odd), so the
// turn is both passed to the weapon that is not there and kept. Neither may
// reach for the missing partner: the record and both parts go at the
// frame's end and the stage clears.
TEST_F(Carrier, APartPoolRunningOutBeforeWeaponTwoIsSurvivedWithEitherToggle)
{
    for (int skipped_draws : {0, 2}) {
        SCOPED_TRACE(skipped_draws);
        for (EnemyPart& p : enemy_part_table) p.state = 2;
        EnemyPart& first_free = enemy_part_table[0];
        EnemyPart& second_free = enemy_part_table[1];
        reset_enemy_part(first_free);
        reset_enemy_part(second_free);
        sys_srand(1);
        for (int i = 0; i < skipped_draws; ++i) sys_rand();
        Enemy& e = *spawn_enemy(carrier_id, 0, spawn_x, spawn_y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.part_count_1, 2) << "the holder and weapon 1 were made";
        EXPECT_EQ(e.part_count_2, 0) << "no arm link, no weapon 2";
        EXPECT_EQ(e.state, enemy_free);
        EXPECT_EQ(first_free.state, 0);
        EXPECT_EQ(second_free.state, 0);
        EXPECT_EQ(boss_count, 0);
        EXPECT_EQ(stage_clear_state, 2);
        for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
        update_enemy(e, 0);
        stage_clear_state = 0;
    }
}

}  // namespace

namespace {

// The carrier's edge pointer (kind 8) points at it from 80 px out.
TEST_F(Carrier, ItsEdgePointerPointsFrom80Out)
{
    Enemy& e = appear(0);
    int pointers = 0;
    for (const StageEvent& v : stage_events)
        if (v.state != 0 && v.kind == 8 && v.owner == &e) {
            ++pointers;
            EXPECT_EQ(v.param1, 80);
        }
    EXPECT_EQ(pointers, 1);
}

}  // namespace

namespace {

// A weapon aims from where it stands this frame: put on the drifting
// carrier (weapon 1) or on the tail arm's end (weapon 2) first, it turns
// (outside its firing window) by up to 8 a frame toward the aim at the
// robot's target point from its aim point, held within 32 of straight ahead
// (weapon 2: within 128; straight ahead is 512, facing left); once within 8
// it points right at it, frame after frame as the carrier drifts, though
// from where it stood a frame before the aim is another. Weapon 1 aims from
// its point 16 aside for the twin gun (turned by the angle it pointed at
// before this frame's turn), else from its own place, as weapon 2 does
// (from its place without its picture's offset). The robot stands level
// with the carrier, ahead of it.
struct DriftAimCase {
    const char* name;
    int skipped_draws;
    int weapon;
    double side;
    short half_arc;
};

const DriftAimCase drift_aim_cases[] = {
    {"Weapon1RapidGun", 6, 1, 0, 32},
    {"Weapon1TwinGun", 22, 1, 16, 32},
    {"Weapon2", 6, 2, 0, 128},
};

class CarrierDriftAim : public Carrier, public ::testing::WithParamInterface<DriftAimCase> {};

TEST_P(CarrierDriftAim, TheWeaponAimsFromWhereTheCarrierHasDriftedThisFrame)
{
    const DriftAimCase& c = GetParam();
    Enemy& e = appear(c.skipped_draws);
    const EnemyPart& w = c.weapon == 1 ? weapon_1(e) : weapon_2(e);
    auto aim_from = [&c](const EnemyPart& p, double base) {
        const double x = c.weapon == 1 ? rotated_offset_x(p.x, 0, c.side, base) : p.x;
        const double y = c.weapon == 1 ? rotated_offset_y(p.y + p.hit_offset_y, 0, c.side, base) : p.y;
        return clamp_angle_to_arc(static_cast<short>(512 - c.half_arc), static_cast<short>(512 + c.half_arc), 0,
                                  angle_to_point(x, y, player_target_x(), player_target_y()));
    };
    int tracked = 0, told_apart = 0;
    for (int f = 0; f < 300; ++f) {
        const EnemyPart before = w;
        update_enemy(e, 0);
        if (e.facing != 0 || e.appear_phase != 0 || player_target_x() > w.x) continue;
        if (is_in_carrier_window(before) || is_in_carrier_window(w)) continue;
        const double aim = aim_from(w, before.base_angle);
        if (std::fabs(aim - before.base_angle) > 8) continue;
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(w.base_angle, aim);
        ++tracked;
        if (aim_from(before, before.base_angle) != aim) ++told_apart;
    }
    EXPECT_GT(tracked, 20);
    EXPECT_GT(told_apart, 5);
}

INSTANTIATE_TEST_SUITE_P(Table, CarrierDriftAim, ::testing::ValuesIn(drift_aim_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
