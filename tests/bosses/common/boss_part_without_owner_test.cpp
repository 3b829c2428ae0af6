// A boss part runs only while it has an owner and a state of 1 or more: one
// without an owner (or a free one, state 0, called directly) is left as it
// is, and the core registers no gauge for it.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_part.h"
#include "support/opposition_fixture.h"

namespace {

// Each case pairs one part update with the frame set on the part before the call; several updates
// appear more than once with different frames, so each named member of the same update is tried
// without an owner.
struct OwnerlessCase {
    const char* name;
    void (*update)(EnemyPart&);
    short frame;
};

const OwnerlessCase ownerless_cases[] = {
    {"WalkerMidbossArmGun", update_midboss_part_k31_area1, 4},
    {"WalkerMidbossLeg", update_midboss_part_k31_area1, 0},
    {"ExtraTwinArmGun", update_midboss_part_k31_area8, 4},
    {"ExtraTwinHolder", update_midboss_part_k31_area8, 10},
    {"ExtraTwinBombLauncher", update_midboss_part_k32_area8, 8},
    {"ExtraTwinHatchCover", update_midboss_part_k32_area8, 0},
    {"ExtraBossSpreadGun", update_boss_part_k31_area8, 0},
    {"ExtraBossMineLauncher", update_boss_part_k31_area8, 8},
    {"ExtraBossCore", update_boss_part_k32_area8, 0},
    {"ExtraBossBeamCannon", update_boss_part_k32_area8, 8},
    {"ExtraBossDropGun", update_boss_part_k32_area8, 9},
    {"ExtraBossReleaser", update_boss_part_k32_area8, 10},
    {"ExtraBossSaw", update_boss_part_k33_area8, 0},
    {"TwinArmGun", update_boss_part_k31_area2, 4},
    {"Area4MidbossGun", update_midboss_part_k31_area4, 0},
    {"Area4MidbossArm", update_midboss_part_k33_area4, 1},
    {"Area4MidbossHolder", update_midboss_part_k34_area4, 9},
    {"Area4BossCore", update_boss_part_k31_area4, 0},
    {"Area4BossGun", update_boss_part_k32_area4, 10},
};

class BossPartWithoutOwner : public OppositionTest, public ::testing::WithParamInterface<OwnerlessCase> {};

TEST_P(BossPartWithoutOwner, IsLeftAsItIs)
{
    const OwnerlessCase& c = GetParam();
    // A live body serves only as the owner in the "free" row, so that row is stopped by its state
    // of 0 alone and not by a missing owner.
    Enemy& body = live_enemy(200, 120, 100);
    struct Row {
        const char* what;
        Enemy* owner;
        short state;
    };
    // Two ownerless rows at states 1 and 2, then a free part with a real owner: each condition on
    // its own must keep the update from running.
    const Row rows[] = {{"no owner, starting", nullptr, 1}, {"no owner, running", nullptr, 2},
                        {"free", &body, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Cleared on each row so that any gauge this row's call registers shows as a count above
        // 0.
        boss_gauge_count = 0;
        // Value-initialised, then given distinct values (50, 60, 1, 3, 4), so any field the update
        // writes shows up as a changed value.
        EnemyPart p{};
        p.owner = r.owner;
        p.state = r.state;
        p.frame = c.frame;
        p.x = 50;
        p.y = 60;
        p.rough_radius = 1;
        p.phase = 3;
        p.countdown = 4;
        // Called directly rather than through the enemy driver, so the update's own checks are the
        // only guard.
        c.update(p);
        EXPECT_EQ(p.state, r.state);
        EXPECT_EQ(p.frame, c.frame);
        EXPECT_EQ(p.x, 50);
        EXPECT_EQ(p.y, 60);
        EXPECT_EQ(p.rough_radius, 1);
        EXPECT_EQ(p.phase, 3);
        EXPECT_EQ(p.countdown, 4);
        EXPECT_EQ(boss_gauge_count, 0);
    }
}

// Each instance is named by the case's name field.
INSTANTIATE_TEST_SUITE_P(Members, BossPartWithoutOwner, ::testing::ValuesIn(ownerless_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
