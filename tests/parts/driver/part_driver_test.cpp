// The part driver: placement on the owner and on a parent part, a part shot
// down on its own, the state kept in line with the owner, a full part table.
#include <cmath>

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"
#include "support/opposition_fixture.h"

namespace {

using PartDriver = OppositionTest;

struct PlacementCase {
    short facing;
    short angle;      // stored as it may be, past 1023 included
    double scale;     // percent
    double expect_x, expect_y;
};

// Owner at (100, 50), offset (10, 4) in the owner's unmirrored picture:
// along = m x 10 x s, side = 4 x s, turned by the angle (0 right, 256 down).
const PlacementCase placements[] = {
    {0, 0, 100, 110, 54},
    {255, 0, 100, 90, 54},
    {0, 256, 100, 96, 60},     // along points down, side points left
    {0, 1280, 100, 96, 60},    // 1280 is 256 stored unreduced
    {255, 512, 100, 110, 46},  // mirrored and turned half round
    {0, 0, 200, 120, 58},
};

TEST_F(PartDriver, APartSitsAtItsOffsetMirroredScaledAndTurnedByItsOwner)
{
    for (const PlacementCase& c : placements) {
        Enemy& owner = live_enemy(100, 50, 10);
        owner.facing = c.facing;
        owner.angle = c.angle;
        owner.scale = c.scale;
        int slot = spawn_enemy_part(0, 1, 10, 4, 0, &owner, nullptr, 0);
        EnemyPart& p = enemy_part_table[slot];
        place_part_on_owner(p);
        EXPECT_NEAR(p.x, c.expect_x, 1e-9) << "facing " << c.facing << " angle " << c.angle;
        EXPECT_NEAR(p.y, c.expect_y, 1e-9) << "facing " << c.facing << " angle " << c.angle;
        EXPECT_EQ(p.collidable, 1);
        reset_enemy_part(p);
        reset_enemy(owner, true);
    }
}

TEST_F(PartDriver, APartOnAParentFollowsTheParentOnceItIsLive)
{
    Enemy& owner = live_enemy(100, 50, 10);
    int parent_slot = spawn_enemy_part(0, 1, 0, 0, 0, &owner, nullptr, 0);
    EnemyPart& parent = enemy_part_table[parent_slot];
    parent.x = 50;
    parent.y = 50;
    parent.facing = 255;
    parent.angle = 512.7;  // truncated to 512
    int slot = spawn_enemy_part(1, 1, 8, 0, 0, &owner, &parent, 0);
    EnemyPart& p = enemy_part_table[slot];

    place_part_on_parent(p);  // the parent is still in state 1
    EXPECT_EQ(p.collidable, 0);
    EXPECT_EQ(p.x, owner.x);

    parent.state = 2;
    place_part_on_parent(p);
    // m = -1 from the parent's facing: along = -8, turned by 512: +8 in x
    EXPECT_NEAR(p.x, 58, 1e-9);
    EXPECT_NEAR(p.y, 50, 1e-9);
    EXPECT_EQ(p.collidable, 1);
}

TEST_F(PartDriver, APartWithItsOwnHitPointsIsShotDownAloneAndScores)
{
    Enemy& owner = live_enemy(200, 100, 100);
    EnemyPart& part = own_part(owner, 0, 30);
    part.x = 200;
    part.y = 100;
    part.score_value = 120;
    flying_shot(0, 202, 100, 30);
    int score_before = run.score;

    update_enemy(owner, 0);
    EXPECT_EQ(part.state, 3);
    EXPECT_EQ(run.score, score_before + 120);
    EXPECT_EQ(owner.hp, 100);
    EXPECT_EQ(owner.state, enemy_live);
    EXPECT_EQ(player_shots.state[0], 3);

    // the kind's stand-in frees it; the owner lives on with an empty entry
    update_enemy(owner, 0);
    EXPECT_EQ(part.state, 0);
    EXPECT_EQ(owner.state, enemy_live);
}

TEST_F(PartDriver, ABurningPartTakes6PerFrameAndASoundlessZeroOnItsLastFrame)
{
    Enemy& owner = live_enemy(200, 100, 100);
    EnemyPart& part = own_part(owner, 0, 50);
    part.burn = 2;
    update_enemy(owner, 0);
    EXPECT_EQ(part.hp, 44);
    EXPECT_EQ(part.burn, 1);
    update_enemy(owner, 0);
    EXPECT_EQ(part.hp, 44);
    EXPECT_EQ(part.burn, 0);
    // a 0-damage hit still flashes the part
    EXPECT_EQ(part.hit_flash, 128);
}

struct OwnerStateCase {
    short owner_state;
    short part_state_after;
};

// Owner dying or in any state of its kind above 3: the part dies with it;
// owner freed: the part is freed.
const OwnerStateCase owner_states[] = {{3, 3}, {4, 3}, {5, 3}, {0, 0}};

TEST_F(PartDriver, APartKeepsInLineWithItsOwnersState)
{
    for (const OwnerStateCase& c : owner_states) {
        Enemy& owner = live_enemy(200, 100, 100);
        EnemyPart& part = own_part(owner, 0, 50);
        owner.state = c.owner_state;
        update_enemy_part(part, 0);
        EXPECT_EQ(part.state, c.part_state_after) << "owner state " << c.owner_state;
        reset_enemy_part(part);
        reset_enemy(owner, true);
    }
}

TEST_F(PartDriver, APartOfAnOwnerStillInState1DoesNotMoveOrAge)
{
    Enemy& owner = live_enemy(200, 100, 100);
    EnemyPart& part = own_part(owner, 0, 50);
    owner.state = enemy_spawned;
    part.x = 5;
    part.age = 7;
    update_enemy_part(part, 0);
    EXPECT_EQ(part.age, 7);
    EXPECT_EQ(part.prev_x, 0);
}

TEST_F(PartDriver, AFullPartTableFreesTheOwnerThatAsksForOneMore)
{
    for (EnemyPart& p : enemy_part_table) p.state = 2;
    Enemy& owner = live_enemy(200, 100, 100);
    attach_enemy_part(0, 1, 0, &owner, nullptr, 0, 0, 0);
    EXPECT_EQ(owner.state, enemy_free);
    EXPECT_EQ(owner.part_count_2, 0);
    update_enemy(owner, 0);
    EXPECT_EQ(owner.kind, -1);
    for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
}

TEST_F(PartDriver, AListEntryOfAnotherEnemysPartIsSkippedAndAnOwnerlessPartFreed)
{
    Enemy& owner = live_enemy(200, 100, 100);
    Enemy& other = live_enemy(300, 100, 100);
    EnemyPart& foreign = own_part(other, 0, 50);
    owner.part_list_1[0] = other.part_list_1[0];
    owner.part_count_1 = 1;
    foreign.age = 3;
    update_enemy(owner, 0);
    EXPECT_EQ(foreign.age, 3);
    EXPECT_EQ(foreign.state, 2);

    foreign.owner = nullptr;
    update_enemy(owner, 0);
    EXPECT_EQ(foreign.state, 0);
    EXPECT_EQ(foreign.kind, 0);
}

TEST_F(PartDriver, AHighlightWhoseSiblingEntryLiesPastItsListReadsTheSiblingAsGone)
{
    Enemy& owner = live_enemy(200, 100, 100);
    int slot = spawn_enemy_part(1, 12, 0, 0, 0, &owner, nullptr, 8 * 100 + 49);
    EnemyPart& glow = enemy_part_table[slot];
    glow.pose_angle = 40;  // list 1, index 40: past the 29 entries of list 1
    update_part_k12(glow);
    EXPECT_EQ(glow.state, 2);
    EXPECT_EQ(glow.frame, 8);
    EXPECT_EQ(glow.scale_percent, 50);
    EXPECT_EQ(glow.rough_radius, 64);
    update_part_k12(glow);
    EXPECT_EQ(glow.state, 3);
}

TEST_F(PartDriver, AKneeWhoseFootIsOutOfReachStillGetsAnAngle)
{
    Enemy& owner = live_enemy(200, 100, 100);
    int slot = spawn_enemy_part(0, 1, 0, 0, 0, &owner, nullptr, 0);
    EnemyPart& hip = enemy_part_table[slot];
    hip.state = 2;
    hip.interval = 10;  // bones of 10 and 10 cannot reach 500 px
    hip.counter = 10;
    hip.work_d[0] = 700;
    hip.work_d[1] = 100;
    aim_arm_part(owner, hip, 8, 0, 0, 0);
    EXPECT_TRUE(std::isfinite(hip.angle));
    // acos(1) = 0: the leg points straight at the target (angle 0), less the quarter turn of facing 0
    EXPECT_NEAR(hip.angle, 768, 1e-9);
}

}  // namespace
