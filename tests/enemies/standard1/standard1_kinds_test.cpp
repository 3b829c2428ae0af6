#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/assets/assets.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_bullet.h"
#include "enemies/driver/enemy_update.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int standard_id_base = 64;   // map ids of the standard kinds
constexpr int floor_row = 10;          // solid from y 160
constexpr double spawn_x = 320;        // in front of the robot at 224, beyond the too-close ring
constexpr double spawn_y = 9 * 16 + 8; // the centre of the cell above the floor

struct PartRole {
    int list, index, kind, frame;  // frame -1: not checked
};

struct JetWalkerCase {
    const char* name;
    int kind;
    int hp;
    int score;            // max(2, trunc(sqrt(hp)) x 4) x (difficulty + 1) x 10 at difficulty 1
    double ground_y;      // the cell centre less the body's box_bottom plus 8
    int list_1_count, list_2_count;
    PartRole roles[6];    // a sample of the parts: gun, hips, jets, feet or the second gun
    int main_bullet_kind;
    int death_sound;
    double slow_speed;    // its walk while its gun fires
};

const JetWalkerCase cases[] = {
    {"Kind0", 0, 60, 560, 149, 1, 6,
     {{1, 0, 0, 2}, {2, 0, 0, 4}, {2, 1, 0, 4}, {2, 2, 14, -1}, {2, 4, 0, 0}, {2, 5, 0, 0}},
     1, se_enemy_death_small, 0.5},
    {"Kind4", 4, 180, 1040, 145, 1, 7,
     {{1, 0, 4, 2}, {2, 0, 4, 4}, {2, 3, 14, -1}, {2, 4, 4, 0}, {2, 5, 4, 0}, {2, 6, 4, 3}},
     1, se_enemy_death_large, 0.475},
    {"Kind5", 5, 300, 1360, 137, 1, 10,
     {{1, 0, 5, 2}, {2, 2, 5, 4}, {2, 5, 14, -1}, {2, 8, 5, 0}, {2, 9, 5, 3}, {2, 6, 5, 0}},
     3, se_enemy_death_large, 0.45},
};

// Stage 1's world with a floor under row 9 and the standard set's sounds loaded.
class StandardWorld : public OppositionTest {
protected:
    static void SetUpTestSuite() { use_headless_kit(); }
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(generated_data_folder());
        se_volume = 50;
        load_common_sounds();
        load_standard_enemy_sounds(1);
        for (short& c : se_cooldown) c = 0;
        for (uint8_t& r : se_request) r = 0;
    }
    void TearDown() override
    {
        free_se_slots(0, se_slot_count - 1);
        std::filesystem::current_path(previous);
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
    static Enemy& spawn_walker(int kind)
    {
        return *spawn_enemy(standard_id_base + kind, 0, spawn_x, spawn_y, -1, -1, 0, 0, 0, 0, 0);
    }
    static int live_parts_of(const Enemy& e)
    {
        int n = 0;
        for (const EnemyPart& p : enemy_part_table)
            if (p.state != 0 && p.owner == &e) ++n;
        return n;
    }
    static int live_bullets(int* kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0) {
                ++n;
                *kind = b.kind;
            }
        return n;
    }
    std::filesystem::path previous;
};

class JetWalkers : public StandardWorld, public ::testing::WithParamInterface<JetWalkerCase> {};

TEST_P(JetWalkers, StandsOnTheFloorWithItsPartsAndScore)
{
    const JetWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.hp_max, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_DOUBLE_EQ(e.y, c.ground_y);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.facing, 0);  // the robot is to its left
    EXPECT_EQ(e.part_count_1, c.list_1_count);
    EXPECT_EQ(e.part_count_2, c.list_2_count);
    EXPECT_EQ(live_parts_of(e), c.list_1_count + c.list_2_count);
    for (const PartRole& r : c.roles) {
        const EnemyPart& p = enemy_part_table[r.list == 1 ? e.part_list_1[r.index] : e.part_list_2[r.index]];
        EXPECT_EQ(p.kind, r.kind) << r.list << "," << r.index;
        EXPECT_EQ(p.owner, &e) << r.list << "," << r.index;
        // the walker's own parts show their role's picture on the ground (feet
        // 0, guns 2 and 3, hips 4); the jet pieces' frames are theirs (-1: not checked)
        if (r.frame >= 0) {
            EXPECT_EQ(p.frame, r.frame) << r.list << "," << r.index;
        }
    }
}

TEST_P(JetWalkers, WalksAwayToItsDistanceSlowlyWhileItsGunFires)
{
    const JetWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    const EnemyPart& gun = enemy_part_table[e.part_list_1[0]];
    for (int f = 0; f < 4; ++f) {
        update_enemy(e, 0);
        ASSERT_GT(gun.phase, 0) << f;  // the generated balance leaves no first delay: it fires at once
    }
    // the ground target is the robot's x + 160: it walks right, gaining 0.25 a
    // frame up to its slow speed, and keeps facing the robot
    EXPECT_EQ(e.target_x, 224 + 160);
    EXPECT_EQ(e.direction, 1);
    EXPECT_DOUBLE_EQ(e.vx, c.slow_speed);
    EXPECT_DOUBLE_EQ(e.x, spawn_x + 0.25 + 3 * c.slow_speed);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.spawn_value, 0);  // no fuel burnt on the ground
}

TEST_P(JetWalkers, ItsGunFiresItsBulletKindOnTheSeventeenthBurstFrame)
{
    const JetWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    EnemyPart& gun = enemy_part_table[e.part_list_1[0]];
    int burst_frames = gun.phase > 0 ? 1 : 0;  // it may trigger on its first frame
    int kind = -1;
    for (int f = 0; f < 400 && live_bullets(&kind) == 0; ++f) {
        update_enemy(e, 0);
        if (gun.phase > 0) ++burst_frames;
    }
    ASSERT_EQ(live_bullets(&kind), 1);
    EXPECT_EQ(kind, c.main_bullet_kind);
    EXPECT_EQ(burst_frames, 17);
    EXPECT_EQ(gun.phase, 18);
    EXPECT_DOUBLE_EQ(gun.recoil, 5.5);  // 6.0 by the shot, less the driver's 0.5 of this frame
}

TEST_P(JetWalkers, DiesWithItsPresetScoreAndSoundAndFreesEveryPart)
{
    const JetWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    update_enemy(e, 0);
    run.score = 0;
    damage_enemy(e, e.hp);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(run.score, c.score);
    update_enemy(e, 0);
    EXPECT_EQ(se_request[c.death_sound], 0);  // a frame between the blow and the explosion
    EXPECT_NE(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(se_request[c.death_sound], 1);
    EXPECT_EQ(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, JetWalkers, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<JetWalkerCase>& i) { return std::string(i.param.name); });

struct HeavyWalkerCase {
    const char* name;
    int kind;
    int hp;
    int score;            // max(2, trunc(sqrt(hp)) x 4) x (difficulty + 1) x 10 at difficulty 1
    double ground_y;      // the cell centre less box_bottom plus 8
    double target_x;      // the robot's x + D, kept 32 inside the view's right edge
    double x_after_4;     // four frames of walking: + acceleration each frame
    int death_sound;
};

const HeavyWalkerCase heavy_cases[] = {
    {"Kind1", 1, 400, 1600, 140, 224 + 160, spawn_x + 0.25 + 0.5 + 0.75 + 1.0, se_enemy_death_large},
    {"Kind2", 2, 900, 2400, 130, 448 - 32, spawn_x + 0.3 + 0.6 + 0.9 + 1.2, se_enemy_death_large},
    {"Kind3", 3, 900, 2400, 130, 448 - 32, spawn_x + 0.3 + 0.6 + 0.9 + 1.2, se_enemy_death_large},
};

class HeavyWalkers : public StandardWorld, public ::testing::WithParamInterface<HeavyWalkerCase> {};

TEST_P(HeavyWalkers, StandsOnTwoThreePieceLegsWithAJetAndAGun)
{
    const HeavyWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_DOUBLE_EQ(e.y, c.ground_y);
    EXPECT_EQ(e.part_count_1, 4);
    EXPECT_EQ(e.part_count_2, 4);
    EXPECT_EQ(live_parts_of(e), 8);
    for (int list = 1; list <= 2; ++list) {
        const short* l = list == 1 ? e.part_list_1.data() : e.part_list_2.data();
        const EnemyPart& hip = enemy_part_table[l[0]];
        const EnemyPart& knee = enemy_part_table[l[2]];
        const EnemyPart& foot = enemy_part_table[l[1]];
        EXPECT_EQ(hip.kind, c.kind);
        EXPECT_EQ(hip.parent_part, nullptr);
        EXPECT_EQ(knee.parent_part, &hip);   // the knee hangs on the hip, the foot on the knee
        EXPECT_EQ(foot.parent_part, &knee);
    }
    EXPECT_EQ(enemy_part_table[e.part_list_1[3]].kind, 14);
    EXPECT_EQ(enemy_part_table[e.part_list_2[3]].kind, c.kind);
}

TEST_P(HeavyWalkers, WalksAwayToItsDistanceFacingTheRobot)
{
    const HeavyWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    // its gun triggers at once and stops it: cancel the burst and hold the timer back
    EnemyPart& gun = enemy_part_table[e.part_list_2[3]];
    gun.phase = 0;
    gun.countdown = -100;
    for (int f = 0; f < 4; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.target_x, c.target_x);
    EXPECT_EQ(e.direction, 1);
    EXPECT_NEAR(e.x, c.x_after_4, 1e-9);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.airborne, 0);
}

TEST_P(HeavyWalkers, ExplodesAtOnceWithItsPresetScoreAndSoundAndFreesEveryPart)
{
    const HeavyWalkerCase& c = GetParam();
    Enemy& e = spawn_walker(c.kind);
    update_enemy(e, 0);
    update_enemy(e, 0);
    run.score = 0;
    damage_enemy(e, e.hp);
    EXPECT_EQ(run.score, c.score);
    update_enemy(e, 0);
    EXPECT_EQ(se_request[c.death_sound], 1);
    EXPECT_EQ(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, HeavyWalkers, ::testing::ValuesIn(heavy_cases),
                         [](const ::testing::TestParamInfo<HeavyWalkerCase>& i) { return std::string(i.param.name); });

}  // namespace
