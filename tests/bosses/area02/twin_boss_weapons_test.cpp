// The twins' weapons: what each fires once started, the arm gun's cycle of
// three that starts them, and the missile box's swinging launch point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/boss_part_members.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

struct WeaponCase {
    const char* name;
    int twin;
    int list, index;
    int bullet_kind, bullets;     // enemy bullets
    int heavy_kind, heavies;      // heavy projectiles
    int first_at;                 // the weapon's phase after the frame of its first shot; 0: the spread gun's
};

// Shoulder gun: counter 1 on phase 50 (the first above 48 divisible by 5).
// Spread gun: ten bullets on the first phase above 48 divisible by
// scaled_interval(24, 2). Gatling: 16 shots, from phase 52. Bomb bay: the
// door opens by phase 21, the counter reaches 3 at phase 24. Missile box:
// the lid is open at phase 21 and the step counter reaches 24 (NORMAL) at
// phase 45. Mount: the spread reaches its goal at phase 32; the barrels,
// before the mount in its list, fire on the next frame, when the mount's
// phase becomes 34; three volleys of 3 + 3 + 1.
const WeaponCase weapons[] = {
    {"ShoulderGun0", 0, 1, 0, 19, 1, 0, 0, 50},
    {"SpreadGun", 0, 2, 4, 3, 10, 0, 0, 0},
    {"BombBay", 0, 2, 3, 0, 0, 1, 6, 24},
    {"MissileBox0", 0, 1, 5, 0, 0, 7, 12, 45},
    {"ShoulderGun1", 1, 1, 0, 19, 1, 0, 0, 50},
    {"Gatling", 1, 2, 7, 3, 16, 0, 0, 52},
    {"ThreeBarrelMount", 1, 2, 6, 1, 21, 0, 0, 34},
    {"MissileBox1", 1, 1, 5, 0, 0, 7, 12, 45},
};

class TwinWeapon : public Twins, public ::testing::WithParamInterface<WeaponCase> {
protected:
    // A twin standing on its side of the robot, its weapons at rest.
    static Enemy& standing_twin(int r)
    {
        bring_director();
        boss_script_state = 2;
        Enemy& e = bring_twin(r, r == 0 ? 88 : 376);
        EXPECT_TRUE(land_all({&e}));
        run({&e}, 200);
        return e;
    }
};

int live_bullets_kind(int kind)
{
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == kind) ++n;
    return n;
}

TEST_P(TwinWeapon, FiresItsPatternOnceStarted)
{
    const WeaponCase& c = GetParam();
    Enemy& e = standing_twin(c.twin);
    EnemyPart* w = part(e, c.list, c.index);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(live_bullets(), 0);
    w->phase = 1;
    w->counter = 0;
    int first_at = -1, frames = 0;
    for (; frames < 1000 && w->phase > 0; ++frames) {
        run({&e}, 1);
        bool shot = live_bullets() > 0 || live_heavy_of_kind(c.heavy_kind) > 0;
        if (shot && first_at < 0) first_at = w->phase;
    }
    EXPECT_EQ(w->phase, 0) << "still firing after " << frames << " frames";
    // the mount's last volley leaves its barrels on the frame after the salvo ends
    run({&e}, 1);
    EXPECT_EQ(live_bullets(), c.bullets);
    EXPECT_EQ(live_bullets_kind(c.bullet_kind), c.bullets);
    EXPECT_EQ(live_heavy_of_kind(c.heavy_kind), c.heavies);
    int beat = scaled_interval(24, 2);
    int expected_first = c.first_at > 0 ? c.first_at : (48 / beat + 1) * beat;
    EXPECT_EQ(first_at, expected_first);
}

INSTANTIATE_TEST_SUITE_P(Roles, TwinWeapon, ::testing::ValuesIn(weapons),
                         [](const ::testing::TestParamInfo<WeaponCase>& i) { return std::string(i.param.name); });

// The three barrels fan their bullets about the mount's aim: each outer
// barrel three (at the spread, 24 and 48 beyond it), the middle one along
// the aim; the volleys come at spreads 48 apart, closing.
TEST_F(Twins, TheMountsVolleysCloseBy48)
{
    bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(1, 376);
    ASSERT_TRUE(land_all({&e}));
    EnemyPart* mount = part(e, 2, 6);
    mount->phase = 1;
    std::vector<std::vector<int>> volleys;
    // one frame past the salvo: its last volley leaves then
    for (int f = 0, after = 0; f < 400 && after < 2; ++f) {
        if (mount->phase == 0) ++after;
        std::vector<bool> before(enemy_bullet_capacity);
        for (int s = 0; s < enemy_bullet_capacity; ++s) before[s] = enemy_bullet_table[s].state != 0;
        run({&e}, 1);
        std::vector<int> fresh;
        for (int s = 0; s < enemy_bullet_capacity; ++s)
            if (!before[s] && enemy_bullet_table[s].state != 0) fresh.push_back(enemy_bullet_table[s].angle);
        if (!fresh.empty()) volleys.push_back(fresh);
    }
    ASSERT_EQ(volleys.size(), 3u);
    std::vector<int> spreads;
    for (const std::vector<int>& v : volleys) {
        ASSERT_EQ(v.size(), 7u);
        // angles about the middle bullet's, the shorter way round
        int middle = v[6];   // the upper barrel, the lower, then the middle in list order
        std::vector<int> offsets;
        for (int a : v) offsets.push_back(((a - middle) % 1024 + 1536) % 1024 - 512);
        std::sort(offsets.begin(), offsets.end());
        int s = offsets[4];
        std::vector<int> expected = {-s - 48, -s - 24, -s, 0, s, s + 24, s + 48};
        for (int i = 0; i < 7; ++i) EXPECT_NEAR(offsets[i], expected[i], 1) << i;
        spreads.push_back(s);
    }
    EXPECT_NEAR(spreads[0] - spreads[1], 48, 1);
    EXPECT_NEAR(spreads[1] - spreads[2], 48, 1);
    EXPECT_LE(spreads[0], 128);
    EXPECT_GE(spreads[0], 128 - 4);
}

// The arm gun decides in a cycle of three: itself, the launcher (or the
// missile box), the shoulder gun; four decisions since the last jump make
// the twin jump.
TEST_F(Twins, TheArmGunCyclesThreeWeaponsAndFourDecisionsMakeAJump)
{
    bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(0, 88);
    ASSERT_TRUE(land_all({&e}));
    run({&e}, 200);
    EnemyPart* arm = part(e, 2, 4);
    EnemyPart* launcher = part(e, 2, 3);
    EnemyPart* box = part(e, 1, 5);
    EnemyPart* shoulder = part(e, 1, 0);
    EnemyPart* holder = part(e, 1, 6);
    // the robot level with the gun and far across: the launcher's turn goes to the bomb bay
    player.player_x = arm->x + 150;
    player.player_y = arm->y - (player_target_y() - player.player_y);
    arm->work_i[0] = 0;
    holder->lift = 0;
    EnemyPart* expected[4] = {arm, launcher, shoulder, arm};
    for (int d = 0; d < 4; ++d) {
        for (EnemyPart* w : {arm, launcher, box, shoulder}) w->phase = 0;
        arm->countdown = arm->interval;
        update_enemy(e, 0);
        for (EnemyPart* w : {arm, launcher, box, shoulder})
            EXPECT_EQ(w->phase > 0, w == expected[d]) << "decision " << d;
        EXPECT_EQ(holder->lift, d + 1);
        EXPECT_EQ(e.phase, 0);
    }
    // with every weapon idle it jumps on the next frame
    for (EnemyPart* w : {arm, launcher, box, shoulder}) w->phase = 0;
    run({&e}, 1);
    EXPECT_EQ(e.phase, 1) << "four decisions make it jump";
    EXPECT_EQ(holder->lift, 0);
}

// The launcher's turn goes to the missile box when the robot is below the
// gun and either 96 px or more below it or within 96 px across: exactly 96
// px across or exactly 96 px below is in reach, a hair past either is not.
// The twin stands at its right place (x 376), facing the robot on its left.
struct TurnCase {
    double dx, dy;        // the robot's aim point from the arm gun, exactly
    bool missile_box;
};

const TurnCase turns[] = {
    {-40, 20, true},  {-100, 20, false},   {-100, 100, true}, {-40, -20, false}, {-96, 1, true},
    {-97, 95, false}, {-96.0625, 1, false}, {-100, 96, true},  {-100, 95.9375, false},
    {0, 0, false},
};

class TwinLauncherTurn : public Twins, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TwinLauncherTurn, GoesToTheMissileBoxOrTheLauncherByWhereTheRobotIs)
{
    const TurnCase& c = GetParam();
    bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(0, 376);
    ASSERT_TRUE(land_all({&e}));
    run({&e}, 200);
    EnemyPart* arm = part(e, 2, 4);
    // the gun moves with the body's bob: placed, then the robot set from it
    run({&e}, 1);
    // the gun and the robot up to 100 px left of it both lie in 256-512,
    // where their distance is exact
    ASSERT_GE(arm->x - 100, 256);
    ASSERT_LT(arm->x, 512);
    // the aim point is the robot's own place here (no hit offset across;
    // the one below taken off), so its distance from the gun is the row's
    player.player_x = arm->x + c.dx;
    player.player_y = arm->y + c.dy - player.hit_offset_y;
    ASSERT_EQ(player_target_x() - arm->x, c.dx);
    ASSERT_EQ(player_target_y() - arm->y, c.dy);
    arm->work_i[0] = 1;
    arm->countdown = arm->interval;
    double gun_x = arm->x, gun_y = arm->y;
    update_enemy(e, 0);
    ASSERT_DOUBLE_EQ(arm->x, gun_x) << "the gun moved in the frame of its decision";
    ASSERT_DOUBLE_EQ(arm->y, gun_y);
    EXPECT_EQ(part(e, 1, 5)->phase > 0, c.missile_box);
    EXPECT_EQ(part(e, 2, 3)->phase > 0, !c.missile_box);
}

INSTANTIATE_TEST_SUITE_P(Places, TwinLauncherTurn, ::testing::ValuesIn(turns));

// The missile box: (7 - difficulty) x 4 frames between missiles, and a
// launch offset w that starts at -2 facing right and steps by v (first -2),
// which turns to -1 at w >= 2 and to +1 at w <= -2: the missiles' parameters.
struct BoxCase {
    short difficulty;
    int gap;
};

const BoxCase boxes[] = {{0, 28}, {1, 24}, {4, 12}};

class TwinMissileBox : public Twins, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TwinMissileBox, FiresTwelveMissilesAtItsDifficultysPaceSwingingItsLaunchPoint)
{
    difficulty = GetParam().difficulty;
    bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(0, 88);
    ASSERT_TRUE(land_all({&e}));
    ASSERT_EQ(e.facing, 255);
    EnemyPart* box = part(e, 1, 5);
    box->phase = 1;
    std::vector<int> frames;
    int first_phase = 0;
    for (int f = 0; f < 1000 && box->phase > 0; ++f) {
        int before = live_heavy_of_kind(7);
        run({&e}, 1);
        if (live_heavy_of_kind(7) == before) continue;
        if (frames.empty()) first_phase = box->phase;
        frames.push_back(f);
    }
    EXPECT_EQ(box->phase, 0) << "the twelfth missile ends the salvo";
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(first_phase, 21 + GetParam().gap);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], GetParam().gap) << i;
    const int params[12] = {-2, -4, -3, -2, -1, 0, 1, 2, 1, 0, -1, -2};
    std::vector<int> seen;
    for (int s = 64; s < heavy_projectile_capacity; ++s)
        if (heavy_projectile_table[s].state != 0 && heavy_projectile_table[s].kind == 7)
            seen.push_back(heavy_projectile_table[s].param);
    ASSERT_EQ(seen.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], params[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TwinMissileBox, ::testing::ValuesIn(boxes));

// The outer barrels of the twins spread by -1 only while the twin faces
// left (0) and by +1 at every other facing, while turning too: the lower
// barrel at the mount's base + sign x spread, the upper at base - sign x
// spread; the middle barrel keeps the mount's base.
TEST_F(Twins, WhileTurningTheOuterBarrelsSpreadAsWhenFacingRight)
{
    bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(1, 376);
    EnemyPart* mount = part(e, 2, 6);
    EnemyPart* upper = part(e, 2, 3);
    EnemyPart* lower = part(e, 2, 4);
    EnemyPart* middle = part(e, 2, 5);
    const struct {
        short facing;
        double upper, lower;
    } cases[] = {{0, 640, 560}, {128, 560, 640}, {255, 560, 640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        e.facing = c.facing;
        mount->base_angle = 600;
        mount->work_d[0] = 40;
        for (EnemyPart* p : {upper, lower, middle}) update_boss_part_k32_area2(*p);
        EXPECT_DOUBLE_EQ(upper->base_angle, c.upper);
        EXPECT_DOUBLE_EQ(lower->base_angle, c.lower);
        EXPECT_DOUBLE_EQ(middle->base_angle, 600);
    }
}

}  // namespace
