// The heavy walkers' legs, member by member: a new hip takes its two bone
// lengths, and a front foot on the ground steps by the walker's own wheel
// radius, stride and lift step. On the ground the foot sits on the body
// (no offsets here), its pose angle rolls by 1 + trunc(60 x |vx| / radius)
// with the body's vx, its x moves by stride x cos(pose angle), and a foot
// of a body that moved more than 0.5 px with its pose past 512 lifts
// toward 3 x lift step by the lift step; y is raised by the lift.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy_part.h"
#include "support/opposition_fixture.h"

namespace {

constexpr double body_x = 320, body_y = 200;

struct WalkerLegRow {
    const char* name;
    short stage;
    short part_kind;
    void (*member)(EnemyPart&);
    short hip_bone, knee_bone;
    short radius, stride, lift_step;
};

const WalkerLegRow leg_rows[] = {
    {"Area1Midboss", 1, 31, update_midboss_part_k31_area1, 12, 12, 5, 9, 2},
    {"Area2Midboss", 5, 31, update_midboss_part_k31_area2, 15, 16, 6, 10, 2},
    {"Area2Twin", 8, 31, update_boss_part_k31_area2, 20, 21, 6, 10, 2},
    {"ExtraMidbossTwin", 29, 31, update_midboss_part_k31_area8, 20, 21, 6, 10, 2},
};

class HeavyWalkerLegs : public OppositionTest, public ::testing::WithParamInterface<WalkerLegRow> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = GetParam().stage;
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
    // A front leg piece (brightness 255) of the walker standing on the
    // ground, level and facing right.
    static EnemyPart& front_piece(Enemy& body, short frame)
    {
        int slot = spawn_enemy_part(0, GetParam().part_kind, 0, 0, 0, &body, nullptr, frame);
        EXPECT_GE(slot, 0);
        EnemyPart& p = enemy_part_table[slot];
        p.brightness = 255;
        return p;
    }
    static Enemy& standing_body()
    {
        Enemy& e = live_enemy(body_x, body_y, 5000);
        e.airborne = 0;
        e.was_airborne = 0;
        e.facing = 255;
        e.angle = 0;
        e.hit_y_offset = 0;
        return e;
    }
};

TEST_P(HeavyWalkerLegs, ANewHipTakesItsBoneLengths)
{
    const WalkerLegRow& row = GetParam();
    Enemy& e = standing_body();
    EnemyPart& hip = front_piece(e, 0);
    hip.interval = hip.counter = 99;
    row.member(hip);
    EXPECT_EQ(hip.state, 2);
    EXPECT_EQ(hip.interval, row.hip_bone);
    EXPECT_EQ(hip.counter, row.knee_bone);
}

struct FootStep {
    const char* name;
    double vx;
    short pose;
    bool moved;
};

const FootStep foot_steps[] = {
    {"WalkingRightPastHalfATurn", 2.0, 600, true},
    {"WalkingLeftPastHalfATurn", -1.5, 700, true},
    {"WalkingRightBeforeHalfATurn", 2.0, 100, true},
    {"HeldInPlace", 0.0, 600, false},
};

TEST_P(HeavyWalkerLegs, AFrontFootStepsByItsRadiusStrideAndLift)
{
    const WalkerLegRow& row = GetParam();
    for (const FootStep& s : foot_steps) {
        SCOPED_TRACE(s.name);
        Enemy& e = standing_body();
        e.vx = s.vx;
        e.prev_x = s.moved ? body_x - 2 : body_x;
        EnemyPart& foot = front_piece(e, 2);
        foot.state = 2;
        foot.pose_angle = s.pose;
        foot.lift = 0;
        foot.lifting = 0;
        row.member(foot);
        int roll = s.vx == 0 ? 0 : 1 + static_cast<int>(60 * std::abs(s.vx) / row.radius);
        short pose = static_cast<short>(reduce_angle(s.vx > 0 ? s.pose + roll : s.pose - roll));
        int lift = s.moved && pose > 512 ? row.lift_step : 0;
        EXPECT_EQ(foot.pose_angle, pose);
        EXPECT_DOUBLE_EQ(foot.x, body_x + row.stride * cos_table[pose]);
        EXPECT_DOUBLE_EQ(foot.y, body_y - lift);
        EXPECT_EQ(foot.lift, lift);
        EXPECT_EQ(foot.lifting, lift > 0 ? 1 : 0);
        reset_enemy_part(foot);
        reset_enemy(e, true);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, HeavyWalkerLegs, ::testing::ValuesIn(leg_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
