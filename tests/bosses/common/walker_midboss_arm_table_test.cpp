// Every row of the walker mid-bosses' arm-gun tables (area 1 and area 2, arm
// types 0-2), read through the arm gun's own bursts on a stand-in walker
// facing left: the aim's side kick while it turns, the counters of the
// first and last shot and of the burst's end (counter c falls on burst step
// 45 + 5c), the shots of a beat with their kind, speed, muzzle and table
// half, and the recoil. Each beat runs on a known draw sequence: with several
// shots a bullet draws its speed (rand() % 10000 x 1.2 / 10000 - 0.6 about
// the row's), then, with a scatter, its angle (rand() % spread - spread / 2
// about the aim), bullet after bullet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/bullet_half.h"

namespace {

using PartMember = void (*)(EnemyPart&);

struct ArmRow {
    const char* name;
    short stage;
    PartMember member;
    int frame;   // the arm type's picture: 4, 5 or 9
    double kick;
    int first_counter, last_counter, end_counter;
    int shots, bullet_kind;
    double speed;
    int spread;
    double along, side, recoil;
};

const ArmRow arm_rows[] = {
    {"Area1Type0", 1, update_midboss_part_k31_area1, 4, 6, 1, 1, 2, 6, 1, 3.4, 49, 26, 6, 6.0},
    {"Area1Type1", 1, update_midboss_part_k31_area1, 5, 12, 1, 12, 13, 1, 1, 4.1, 21, 32, 12, 6.0},
    {"Area1Type2", 1, update_midboss_part_k31_area1, 9, 8, 1, 1, 2, 1, 4, 5.6, 0, 31, 8, 8.0},
    {"Area2Type0", 5, update_midboss_part_k31_area2, 4, 13, 1, 1, 2, 6, 3, 3.4, 97, 35, 13, 6.0},
    {"Area2Type1", 5, update_midboss_part_k31_area2, 5, 15, 1, 12, 13, 1, 3, 4.1, 21, 37, 15, 6.0},
    {"Area2Type2", 5, update_midboss_part_k31_area2, 9, 13, 1, 1, 2, 1, 19, 4.1, 21, 39, 13, 10.0},
};

class WalkerArmTable : public OppositionTest, public ::testing::WithParamInterface<ArmRow> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        player.decoy_active = 1;
        player.destroyed_timer = 1;   // no fire decision of its own
    }
    void TearDown() override
    {
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
};

int step_of_counter(int counter) { return 45 + 5 * counter; }

TEST_P(WalkerArmTable, ItsBurstFollowsItsRow)
{
    const ArmRow& r = GetParam();
    stage_id = r.stage;
    Enemy& o = live_enemy(300, 100, 2800);
    o.facing = 0;
    int slot = spawn_enemy_part(4, 31, 0, -16, 0, &o, nullptr, r.frame);
    o.part_list_2[4] = static_cast<short>(slot);
    o.part_count_2 = 5;
    EnemyPart& g = enemy_part_table[slot];
    // close in front of it and a little below: a pixel of kick moves the aim
    player.decoy_x = 250;
    player.decoy_y = 112;
    r.member(g);
    g.phase = 1;
    g.counter = 0;
    int shots = 0, first_step = -1, last_step = -1, end_step = -1;
    for (int call = 1; call <= 200 && end_step < 0; ++call) {
        const double base_before = g.base_angle;
        int before = 0;
        for (const EnemyBullet& b : enemy_bullet_table) before += b.state != 0;
        const unsigned int seed = 80100u + static_cast<unsigned int>(call);
        sys_srand(seed);
        r.member(g);
        const int step = call + 1;
        if (step == 32) {
            // the last turning step: the aim from the kicked origin, held in 384-768
            double ox = rotated_offset_x(g.x, 0, -r.kick, base_before);
            double oy = rotated_offset_y(g.y + g.hit_offset_y, 0, -r.kick, base_before);
            double aim = clamp_angle_to_arc(384, 768, 0, angle_to_point(ox, oy, player_target_x(), player_target_y()));
            ASSERT_LE(std::fabs(aim - base_before), 8) << "within one turn";
            EXPECT_DOUBLE_EQ(g.base_angle, aim) << "the aim from " << r.kick << " px to the side";
        }
        int made = 0;
        double mx = rotated_offset_x(g.x, r.along, -r.side, g.base_angle);
        double my = rotated_offset_y(g.y + g.hit_offset_y, r.along, -r.side, g.base_angle);
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state == 0) continue;
            ++made;
        }
        made -= before;
        if (made > 0) {
            if (first_step < 0) first_step = step;
            last_step = step;
            shots += made;
            EXPECT_EQ(made, r.shots) << "shots of one beat";
            EXPECT_DOUBLE_EQ(g.recoil, r.recoil);
            int k = 0;
            for (int i = 0; i < enemy_bullet_capacity; ++i) {
                const EnemyBullet& b = enemy_bullet_table[i];
                if (b.state == 0 || b.spawn_x != mx || b.spawn_y != my) continue;
                ++k;
                expect_upper_half(i, b.kind);
                EXPECT_EQ(b.kind, r.bullet_kind);
                if (r.shots > 1) {
                    EXPECT_GE(b.spawn_speed, r.speed - 0.6);
                    EXPECT_LT(b.spawn_speed, r.speed + 0.6);
                } else {
                    EXPECT_DOUBLE_EQ(b.spawn_speed, r.speed);
                }
            }
            EXPECT_GE(k, r.shots) << "from the muzzle " << r.along << " along and " << r.side << " to the side";
            // the beat's bullets fill the upper half in order, each with its draws
            sys_srand(seed);
            for (int i = 0; i < made; ++i) {
                const EnemyBullet& b = enemy_bullet_table[enemy_bullet_half + i];
                double speed = r.speed;
                if (r.shots > 1) speed = sys_rand() % 10000 * 1.2 / 10000 - 0.6 + r.speed;
                double angle = g.base_angle;
                if (r.spread > 0) angle += sys_rand() % r.spread - r.spread / 2;
                EXPECT_DOUBLE_EQ(b.spawn_speed, speed) << "bullet " << i;
                EXPECT_EQ(b.spawn_angle, truncated_angle(reduce_angle_double(angle))) << "bullet " << i;
            }
            for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        }
        if (g.phase == 0) end_step = step;
    }
    EXPECT_EQ(first_step, step_of_counter(r.first_counter));
    EXPECT_EQ(last_step, step_of_counter(r.last_counter));
    EXPECT_EQ(end_step, step_of_counter(r.end_counter));
    EXPECT_EQ(shots, r.shots * (r.last_counter - r.first_counter + 1));
}

INSTANTIATE_TEST_SUITE_P(Rows, WalkerArmTable, ::testing::ValuesIn(arm_rows),
                         [](const ::testing::TestParamInfo<ArmRow>& i) { return std::string(i.param.name); });

}  // namespace
