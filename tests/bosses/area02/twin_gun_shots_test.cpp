// What each of the twins' guns puts into the air, shot by shot: bullet kind,
// speed and angle about the gun's base angle, from the muzzle at its forward
// and side distance; the recoil each shot leaves; the gatling's spinning
// barrels; and the speeds of the three-barrel mount's fan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/geometry/angles.h"
#include "core/world/enemy_bullet.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

struct ShotRule {
    double offset;   // from the gun's base angle
    double speed;
};

// The spread gun's ten bullets, in the order they leave.
const ShotRule spread_volley[] = {
    {-80, 3.6}, {80, 3.6}, {0, 3.6},  {-120, 3.0}, {120, 3.0},
    {-40, 3.0}, {40, 3.0}, {-80, 2.4}, {80, 2.4},  {0, 2.4},
};
const ShotRule gatling_shot[] = {{0, 4.8}};

struct GunCase {
    const char* name;
    int twin;
    int list, index;
    int bullet_kind;
    const ShotRule* volley;
    int volley_size;
    int volleys;
    double forward, side;   // the muzzle from the gun, side taken outward while facing right
    double recoil;
    double scatter;         // the angle may stray this far either way
};

const GunCase guns[] = {
    {"SpreadGun", 0, 2, 4, 3, spread_volley, 10, 1, 45, 16, 6.0, 0},
    {"Gatling", 1, 2, 7, 3, gatling_shot, 1, 16, 48, 20, 6.0, 0},
    {"ShoulderGun0", 0, 1, 0, 19, nullptr, 1, 1, 50, 16, 10.0, 10},
    {"ShoulderGun1", 1, 1, 0, 19, nullptr, 1, 1, 50, 16, 10.0, 10},
};

class TwinGunShots : public Twins, public ::testing::WithParamInterface<GunCase> {};

TEST_P(TwinGunShots, EachShotLeavesTheMuzzleAtItsAngleAndSpeed)
{
    const GunCase& c = GetParam();
    bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(c.twin, c.twin == 0 ? 88 : 376);
    ASSERT_TRUE(land_all({&e}));
    run({&e}, 200);
    ASSERT_EQ(live_bullets(), 0);
    EnemyPart* gun = part(e, c.list, c.index);
    ASSERT_NE(gun, nullptr);
    gun->phase = 1;
    gun->counter = 0;
    std::vector<bool> seen(enemy_bullet_capacity, false);
    int volleys = 0;
    for (int f = 0; f < 400 && gun->phase > 0; ++f) {
        run({&e}, 1);
        std::vector<const EnemyBullet*> fresh;
        for (int s = 0; s < enemy_bullet_capacity; ++s)
            if (enemy_bullet_table[s].state != 0 && !seen[static_cast<size_t>(s)]) {
                seen[static_cast<size_t>(s)] = true;
                fresh.push_back(&enemy_bullet_table[s]);
            }
        if (fresh.empty()) continue;
        SCOPED_TRACE(::testing::Message() << "volley " << volleys);
        ++volleys;
        ASSERT_EQ(fresh.size(), static_cast<size_t>(c.volley_size));
        EXPECT_DOUBLE_EQ(gun->recoil, c.recoil - 0.5) << "faded once after the member";
        double side = e.facing == 0 ? -c.side : c.side;
        double mx = rotated_offset_x(gun->x, c.forward, side, gun->base_angle);
        double my = rotated_offset_y(gun->y + gun->hit_offset_y, c.forward, side, gun->base_angle);
        for (size_t i = 0; i < fresh.size(); ++i) {
            SCOPED_TRACE(i);
            const EnemyBullet& b = *fresh[i];
            EXPECT_EQ(b.kind, c.bullet_kind);
            EXPECT_GE(b.slot, enemy_bullet_half) << "the upper half";
            EXPECT_NEAR(b.x, mx, 1e-6);
            EXPECT_NEAR(b.y, my, 1e-6);
            if (c.volley) {
                EXPECT_DOUBLE_EQ(b.spawn_speed, c.volley[i].speed);
                EXPECT_EQ(b.angle, static_cast<short>(reduce_angle_double(gun->base_angle + c.volley[i].offset)));
            } else {
                EXPECT_DOUBLE_EQ(b.spawn_speed, 4.1);
                double off = std::fmod(b.angle - gun->base_angle + 1536.0, 1024.0) - 512;
                EXPECT_LE(std::fabs(off), c.scatter + 1);
            }
        }
    }
    EXPECT_EQ(gun->phase, 0);
    EXPECT_EQ(volleys, c.volleys);
}

INSTANTIATE_TEST_SUITE_P(Guns, TwinGunShots, ::testing::ValuesIn(guns),
                         [](const ::testing::TestParamInfo<GunCase>& i) { return std::string(i.param.name); });

// Twin 1's gatling shows its barrels spinning: from phase 33 to the end of
// the burst (phase 116, counter 17) its frame steps 5, 6, 7, 8, 5 ... on
// every fourth frame of its age; it holds still while it turns to aim.
TEST_F(Twins, TheGatlingSpinsItsFramesEveryFourthFrameOnceAimed)
{
    bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(1, 376);
    ASSERT_TRUE(land_all({&e}));
    run({&e}, 200);
    EnemyPart* gun = part(e, 2, 7);
    ASSERT_EQ(gun->frame, 5);
    gun->phase = 1;
    gun->counter = 0;
    int steps = 0, last_step_phase = -1, first_step_phase = -1;
    for (int f = 0; f < 400 && gun->phase > 0; ++f) {
        int before = gun->frame;
        run({&e}, 1);
        if (gun->frame == before) continue;
        int phase = gun->phase > 0 ? gun->phase : 116;
        SCOPED_TRACE(phase);
        EXPECT_GT(phase, 32) << "no spin while it turns to aim";
        EXPECT_EQ(gun->frame, before == 8 ? 5 : before + 1);
        EXPECT_EQ((gun->age - 1) % 4, 0) << "the age the member read, before the driver counts it on";
        if (last_step_phase >= 0) {
            EXPECT_EQ(phase - last_step_phase, 4);
        }
        if (first_step_phase < 0) first_step_phase = phase;
        last_step_phase = phase;
        ++steps;
    }
    EXPECT_EQ(gun->phase, 0);
    EXPECT_LE(first_step_phase, 36);
    EXPECT_EQ(steps, (116 - 32) / 4);
}

// The three-barrel mount's speeds: each outer barrel 2.0 at the spread,
// 1.6 at 24 beyond it and 1.2 at 48 beyond; the middle barrel 2.8 along the
// mount's aim; all kind 1, 16 px ahead of their barrels.
TEST_F(Twins, TheMountsFanSlowsAsItSpreads)
{
    bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(1, 376);
    ASSERT_TRUE(land_all({&e}));
    EnemyPart* mount = part(e, 2, 6);
    EnemyPart* barrels[3] = {part(e, 2, 3), part(e, 2, 4), part(e, 2, 5)};
    mount->phase = 1;
    std::vector<bool> seen(enemy_bullet_capacity, false);
    int volleys = 0;
    for (int f = 0, after = 0; f < 400 && after < 2; ++f) {
        if (mount->phase == 0) ++after;
        // the last volley leaves as the mount turns back to rest and moves
        // the outer barrels with it: where they stood before the frame
        double bx[3], by[3];
        for (int i = 0; i < 3; ++i) {
            bx[i] = barrels[i]->x;
            by[i] = barrels[i]->y + barrels[i]->hit_offset_y;
        }
        run({&e}, 1);
        std::vector<const EnemyBullet*> fresh;
        for (int s = 0; s < enemy_bullet_capacity; ++s)
            if (enemy_bullet_table[s].state != 0 && !seen[static_cast<size_t>(s)]) {
                seen[static_cast<size_t>(s)] = true;
                fresh.push_back(&enemy_bullet_table[s]);
            }
        if (fresh.empty()) continue;
        SCOPED_TRACE(::testing::Message() << "volley " << volleys);
        ++volleys;
        ASSERT_EQ(fresh.size(), 7u);
        // in list order: the upper barrel's three, the lower's three, the middle one
        const double speeds[7] = {2.0, 1.6, 1.2, 2.0, 1.6, 1.2, 2.8};
        const int owner[7] = {0, 0, 0, 1, 1, 1, 2};
        int middle = fresh[6]->angle;
        for (size_t i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(fresh[i]->kind, 1);
            EXPECT_DOUBLE_EQ(fresh[i]->spawn_speed, speeds[i]);
            int b = owner[i];
            EXPECT_NEAR(std::hypot(fresh[i]->x - bx[b], fresh[i]->y - by[b]), 16, 1e-6);
        }
        // each barrel's later shots lie 24 and 48 further from the middle
        for (int b = 0; b < 2; ++b) {
            int d[3];
            for (int k = 0; k < 3; ++k)
                d[k] = std::abs(((fresh[static_cast<size_t>(3 * b + k)]->angle - middle) % 1024 + 1536) % 1024 - 512);
            EXPECT_NEAR(d[1] - d[0], 24, 1);
            EXPECT_NEAR(d[2] - d[0], 48, 1);
        }
    }
    EXPECT_EQ(volleys, 3);
}

}  // namespace
