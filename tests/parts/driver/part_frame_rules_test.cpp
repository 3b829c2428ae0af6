// The driver's frame of one part around its member: the common timers
// (age, recoil, flash, countdown, burn) and their edges, the owner's swept
// flag, the parent's draw flags and the state kept with owner and parent.
#include <gtest/gtest.h>

#include <string>

#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

constexpr double owner_x = 200, owner_y = 100;

using PartFrame = OppositionTest;


// One frame of the common timers: the values set before update_enemy_part and the values expected
// after it.
struct TimerCase {
    const char* name;
    int age;
    double recoil;
    short hit_flash;
    int countdown;
    short appear_phase;
    int age_after;
    double recoil_after;
    short flash_after;
    int countdown_after;
};

// Age steps by 1 (5 to 6). Recoil drops by 0.5 and stops at 0 (2.0 to 1.5; 0.3 and 0.5 to 0). A
// positive flash drops by 16 and stops at 0 (100 to 84; 10 and 16 to 0), while a negative one
// rises by 16 (-20 to -4). The countdown rises by 1 (7 to 8) but holds at 7 while the owner is
// appearing. In AgeWraps both age and countdown come out 0.
const TimerCase timer_cases[] = {
    {"Plain", 5, 2.0, 100, 7, 0, 6, 1.5, 84, 8},
    {"RecoilBelowAStep", 5, 0.3, 10, 7, 0, 6, 0.0, 0, 8},
    {"RecoilOfAStep", 5, 0.5, 16, 7, 0, 6, 0.0, 0, 8},
    {"NoRecoil", 5, 0.0, 0, 7, 0, 6, 0.0, 0, 8},
    {"AgeWraps", 268435454, 0.0, 0, 268435454, 0, 0, 0.0, 0, 0},
    {"OwnerAppearing", 5, 0.0, 0, 7, 1, 6, 0.0, 0, 7},
    {"FlashBelowZero", 5, 0.0, -20, 7, 0, 6, 0.0, -4, 8},
};

class PartFrameTimers : public PartFrame, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(PartFrameTimers, EachFrameRunsTheCommonTimers)
{
    const TimerCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    EnemyPart& p = own_part(owner, 0, 50);
    // Kind 24 runs no member, so only the driver's own timers touch the part.
    p.kind = 24;
    owner.appear_phase = c.appear_phase;
    p.age = c.age;
    p.recoil = c.recoil;
    p.hit_flash = c.hit_flash;
    p.countdown = c.countdown;
    // These must come back as prev_x and prev_y, showing that the driver saves the position the
    // frame started from.
    p.x = 3;
    p.y = 4;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.age, c.age_after);
    EXPECT_DOUBLE_EQ(p.recoil, c.recoil_after);
    EXPECT_EQ(p.hit_flash, c.flash_after);
    EXPECT_EQ(p.countdown, c.countdown_after);
    EXPECT_DOUBLE_EQ(p.prev_x, 3);
    EXPECT_DOUBLE_EQ(p.prev_y, 4);
}

INSTANTIATE_TEST_SUITE_P(Table, PartFrameTimers, ::testing::ValuesIn(timer_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Burn: the glow climbs by 8 toward 128; a live, hittable part of its own
// hit points loses 6 a frame (0 on the last); any other part's burn ends.
struct BurnCase {
    const char* name;
    short burn;
    short glow;
    short collision_class;
    short damage_mode;
    uint8_t collidable;
    int hp;
    short burn_after;
    short glow_after;
    int hp_after;
    short flash_after;
};

// Burning takes burn 3 to 2, glow 0 to 8 and hit points 50 to 44, and flashes at 128. On burn 1
// the glow caps at 128 (124 plus 8) and the hit points stay 50, yet the flash still comes. A
// class-1 part, a part whose hits count on the owner, an uncollidable part or one at 0 hit points
// ends its burn at once with no flash. One hit point still burns, down to -5. With burn 0 or
// below, the glow falls to 0 and the burn value is left as it is.
const BurnCase burn_cases[] = {
    {"Burning", 3, 0, 2, 1, 1, 50, 2, 8, 44, 128},
    {"LastFrameDealsNothingButFlashes", 1, 124, 2, 1, 1, 50, 0, 128, 50, 128},
    {"GlowAtFull", 2, 128, 3, 1, 1, 50, 1, 128, 44, 128},
    {"ClassOne", 3, 0, 1, 1, 1, 50, 0, 8, 50, 0},
    {"HitsOnTheOwner", 3, 0, 2, 0, 1, 50, 0, 8, 50, 0},
    {"NotCollidable", 3, 0, 2, 1, 0, 50, 0, 8, 50, 0},
    {"NoHitPoints", 3, 0, 2, 1, 1, 0, 0, 8, 0, 0},
    {"OneHitPoint", 3, 0, 2, 1, 1, 1, 2, 8, -5, 0},
    {"NotBurning", 0, 60, 2, 1, 1, 50, 0, 0, 50, 0},
    {"NegativeBurn", -2, 60, 2, 1, 1, 50, -2, 0, 50, 0},
};

class PartFrameBurn : public PartFrame, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(PartFrameBurn, BurnDamagesOnlyALiveHittablePart)
{
    const BurnCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    owner.awake = 0;   // no shot tests
    EnemyPart& p = own_part(owner, 0, c.hp);
    p.burn = c.burn;
    p.burn_glow = c.glow;
    p.collision_class = c.collision_class;
    p.damage_mode = c.damage_mode;
    p.collidable = c.collidable;
    // the kind-1 gun places itself (collidable 1) first; keep the case's value
    if (!c.collidable) p.kind = 24;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.burn, c.burn_after);
    EXPECT_EQ(p.burn_glow, c.glow_after);
    EXPECT_EQ(p.hp, c.hp_after);
    EXPECT_EQ(p.hit_flash, c.flash_after);
}

INSTANTIATE_TEST_SUITE_P(Table, PartFrameBurn, ::testing::ValuesIn(burn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only damage mode 0 with collision class 1 or 2 sets the owner's far_parts. Class 0, or damage
// mode 1 or 2, leaves it 0.
TEST_F(PartFrame, APartWhoseHitsCountOnTheOwnerMarksTheOwnerForTheSweptTest)
{
    struct Case {
        short collision_class, damage_mode;
        uint8_t flag;
    } cases[] = {{2, 0, 1}, {1, 0, 1}, {0, 0, 0}, {2, 1, 0}, {2, 2, 0}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& p = own_part(owner, 0, 10);
        p.collision_class = c.collision_class;
        p.damage_mode = c.damage_mode;
        update_enemy_part(p, 0);
        EXPECT_EQ(owner.far_parts, c.flag) << c.collision_class << " " << c.damage_mode;
    }
}

// The child's own flags are overwritten: its behind_when_right of 1 becomes the parent's 0.
TEST_F(PartFrame, APartTakesItsParentsDrawFlags)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& parent = own_part(owner, 0, 10);
    EnemyPart& child = own_part(owner, 1, 10);
    child.parent_part = &parent;
    parent.behind_when_left = 1;
    parent.behind_when_right = 0;
    child.behind_when_right = 1;
    update_enemy_part(child, 0);
    EXPECT_EQ(child.behind_when_left, 1);
    EXPECT_EQ(child.behind_when_right, 0);
}

// An owner at 3 or 4 turns a part at 2 or 1 into 3, but a part already at 5 keeps its state. A
// parent at 3 gives 3. A parent or owner at 0 frees the part, and a freed parent wins even over a
// dying owner.
TEST_F(PartFrame, TheStateFollowsTheOwnerAndTheParent)
{
    struct Case {
        short part_state;
        short owner_state;
        short parent_state;   // -1: no parent
        short after;
    } cases[] = {
        {2, enemy_live, -1, 2}, {2, 3, -1, 3},  {2, 4, -1, 3}, {2, enemy_live, 2, 2}, {2, enemy_live, 3, 3},
        {2, enemy_live, 0, 0},  {5, 3, -1, 5},  {1, 3, -1, 3},
        {2, 3, 0, 0},   // a freed parent wins over a dying owner
        {2, enemy_free, -1, 0},
    };
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& parent = own_part(owner, 0, 10);
        EnemyPart& p = own_part(owner, 1, 10);
        p.kind = 24;   // no member: only the driver moves it
        p.state = c.part_state;
        if (c.parent_state >= 0) {
            p.parent_part = &parent;
            parent.state = c.parent_state;
        }
        owner.state = c.owner_state;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.state, c.after) << c.part_state << " " << c.owner_state << " " << c.parent_state;
        // Both parts are reset after each case so that no live part carries over into the next
        // one.
        reset_enemy_part(p);
        reset_enemy_part(parent);
    }
}

}  // namespace
