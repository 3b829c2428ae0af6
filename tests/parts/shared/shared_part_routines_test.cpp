// The small routines many part kinds share: keeping the aim on the owner's
// side, the owner's tilt from its gun, the player-in-front test, the bob
// about the owner, the bobbing mount, the pull-back by recoil and the lookup
// of a listed part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/world/player_state.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"
#include "support/opposition_fixture.h"

namespace {

class SharedPartRoutines : public OppositionTest {
protected:
    static EnemyPart& add_part(Enemy& owner, short index = 0)
    {
        int slot = spawn_enemy_part(index, 1, 0, 0, 0, &owner, nullptr, 0);
        owner.part_list_1[index] = static_cast<short>(slot);
        return enemy_part_table[slot];
    }
    // A live part at (40, 50), entry 0 of the owner's list 1, and a part
    // offset along by offset_x that rides it (or the owner, without one).
    static EnemyPart& add_live_parent(Enemy& owner, short facing)
    {
        EnemyPart& parent = add_part(owner, 0);
        parent.state = 2;
        parent.x = 40;
        parent.y = 50;
        parent.facing = facing;
        return parent;
    }
    static EnemyPart& add_rider(Enemy& owner, EnemyPart* parent, double offset_x)
    {
        return enemy_part_table[spawn_enemy_part(1, 1, offset_x, 0, 0, &owner, parent, 0)];
    }
};

// An owner facing 0 (127 or less) keeps aims in 256-768; one facing 255
// keeps them at 256 or less or at 768 or more. Mirrored: 512 - a.
struct MirrorCase {
    short owner_facing;
    double base, angle;
    double base_after, angle_after;
};

const MirrorCase mirror_cases[] = {
    {0, 255, 250, 257, 262},   {0, 256, 250, 256, 250},   {0, 768, 700, 768, 700},
    {0, 769, 780, 767, 756},   {0, 0, 10, 512, 502},      {127, 255, 255, 257, 257},
    {255, 256, 250, 256, 250}, {255, 257, 250, 255, 262}, {255, 767, 760, 769, 776},
    {255, 768, 760, 768, 760}, {255, 100, 90, 100, 90},
    // past 127 the owner counts as looking right
    {128, 257, 250, 255, 262}, {128, 255, 250, 255, 250},
};

TEST_F(SharedPartRoutines, MirrorPartAimKeepsTheAimOnTheOwnersSide)
{
    for (const MirrorCase& c : mirror_cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        owner.facing = c.owner_facing;
        EnemyPart& p = add_part(owner);
        p.base_angle = c.base;
        p.angle = c.angle;
        mirror_part_aim(p);
        EXPECT_DOUBLE_EQ(p.base_angle, c.base_after) << c.owner_facing << " " << c.base;
        EXPECT_DOUBLE_EQ(p.angle, c.angle_after) << c.owner_facing << " " << c.base;
        reset_enemy_part(p);
    }
}

// The tilt: a quarter of the aim, from the owner's side; 0 near the axis.
struct TiltCase {
    short owner_facing;
    double base;
    short tilt;
};

const TiltCase tilt_cases[] = {
    {255, 4, 0},     {255, 5, 1},       {255, 100, 25},    {255, 507, 126},  {255, 508, 0},
    {255, 516, 0},   {255, 517, 897},   {255, 1019, 1022}, {255, 1020, 0},   {0, 4, 0},
    {0, 5, 897},     {0, 100, 921},     {0, 507, 1022},    {0, 508, 0},      {0, 516, 0},
    {0, 517, 1025},  {0, 1019, 1150},   {0, 1020, 0},      {100, 100, 0},    {254, 100, 0},
};

TEST_F(SharedPartRoutines, SetOwnerAngleFromPartTiltsTheOwnerByAQuarterOfTheAim)
{
    for (const TiltCase& c : tilt_cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        owner.facing = c.owner_facing;
        owner.angle = 77;
        EnemyPart& p = add_part(owner);
        p.base_angle = c.base;
        set_owner_angle_from_part(p);
        EXPECT_EQ(owner.angle, c.tilt) << c.owner_facing << " " << c.base;
        reset_enemy_part(p);
    }
}

// Facing 0 looks left: the robot is in front while its aim point is at the
// part's x or left of it; facing 255 the other way; a turning part sees nothing.
struct FrontCase {
    short facing;
    double part_x;
    bool in_front;
};

const FrontCase front_cases[] = {
    {0, 300, true},   {0, 224, true},   {0, 223, false},  {255, 200, true},
    {255, 224, true}, {255, 225, false}, {1, 300, false},  {254, 200, false},
};

TEST_F(SharedPartRoutines, IsPlayerInFrontOfPartReadsTheSideThePartFaces)
{
    player.player_x = 224;
    player.hit_offset_x = 0;
    for (const FrontCase& c : front_cases) {
        EnemyPart p;
        p.facing = c.facing;
        p.x = c.part_x;
        EXPECT_EQ(is_player_in_front_of_part(p), c.in_front) << c.facing << " " << c.part_x;
    }
}

// The bob: with a = body angle (+512 for a part facing 0) + 256, x gains
// s (1.5 r cos a - recoil cos b) and y s (hit offset + r - 2 r |sin a| - recoil sin b).
struct OrbitCase {
    short body_angle;
    short part_facing;
    double recoil, base;
    double scale;
    double dx, dy;
};

const OrbitCase orbit_cases[] = {
    // r 2, hit offset 3
    {0, 255, 0, 0, 1, 0, 1},      {0, 0, 0, 0, 1, 0, 1},    {256, 255, 0, 0, 1, -3, 5},
    {256, 0, 0, 0, 1, 3, 5},      {256, 0, 2, 0, 1, 1, 5},  {256, 0, 2, 256, 1, 3, 3},
    {256, 0, 0, 0, 2, 6, 10},     {-256, 255, 0, 0, 1, 3, 5},
    // up to 127 a part counts as facing 0
    {256, 127, 0, 0, 1, 3, 5},    {256, 128, 0, 0, 1, -3, 5},
};

TEST_F(SharedPartRoutines, OrbitPartAroundOwnerAddsTheBobToThePlacedPart)
{
    for (const OrbitCase& c : orbit_cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        owner.heading_copy = c.body_angle;
        owner.hit_y_offset = 3;
        owner.depth = c.scale;
        EnemyPart& p = add_part(owner);
        p.facing = c.part_facing;
        p.recoil = c.recoil;
        p.base_angle = c.base;
        p.x = 50;
        p.y = 60;
        orbit_part_around_owner(p, 2.0);
        EXPECT_NEAR(p.x, 50 + c.dx, 1e-9) << c.body_angle << " " << c.part_facing << " " << c.recoil;
        EXPECT_NEAR(p.y, 60 + c.dy, 1e-9) << c.body_angle << " " << c.part_facing << " " << c.recoil;
        reset_enemy_part(p);
    }
}

// The bobbing mount on the frame a walker has turned to face right in
// mid-step (body angle 128): its gun still faces left, still aims left
// (512) and still carries a shot's recoil of 2. The gun takes the owner's
// facing before the bob, so the bob is a right-facing part's (a = 128 + 256,
// not 128 + 768, which would swing it the other way), and the recoil pulls it
// back along its aim before the aim is mirrored into the right half (+2 in
// x along 512, not -2 along the mirrored 0). On the owner, or on a live
// parent part (as the carrier's weapon rides its arm), mirrored as that
// faces; offset 3 along.
TEST_F(SharedPartRoutines, TheBobbingMountTurnsBeforeItBobsAndPullsBackBeforeItMirrors)
{
    struct Case {
        bool on_parent;
        double placed_x, placed_y;
    } cases[] = {{false, 320 - 3, 100}, {true, 40 - 3, 50}};
    const double h = std::sqrt(0.5);   // |cos| and |sin| of 384
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        owner.facing = 255;
        owner.heading_copy = 128;
        owner.hit_y_offset = 0;
        EnemyPart& parent = add_live_parent(owner, 255);
        EnemyPart& gun = add_rider(owner, c.on_parent ? &parent : nullptr, 3);
        gun.facing = 0;
        gun.base_angle = 512;
        gun.angle = 500;
        gun.recoil = 2;
        mount_bobbing_part(gun, c.on_parent, 2.0);
        EXPECT_EQ(gun.facing, 255) << c.on_parent;
        // 1.5 x 2 x cos 384, then 2 back along 512
        EXPECT_NEAR(gun.x, c.placed_x - 3 * h + 2, 1e-6) << c.on_parent;
        // 2 - 2 x 2 x |sin 384|; sin 512 adds nothing
        EXPECT_NEAR(gun.y, c.placed_y + 2 - 4 * h, 1e-6) << c.on_parent;
        EXPECT_DOUBLE_EQ(gun.base_angle, 0) << c.on_parent;
        EXPECT_DOUBLE_EQ(gun.angle, 12) << c.on_parent;
        reset_enemy_part(gun);
        reset_enemy_part(parent);
    }
}

TEST_F(SharedPartRoutines, PullBackMovesThePartAgainstItsBaseAngleByRecoilTimesScale)
{
    struct Case {
        double base, recoil, depth;
        double dx, dy;
    } cases[] = {{0, 3, 1, -3, 0}, {256, 3, 1, 0, -3}, {512, 2, 1, 2, 0}, {0, 3, 2, -6, 0}, {0, 0, 1, 0, 0}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        owner.depth = c.depth;
        EnemyPart& p = add_part(owner);
        p.base_angle = c.base;
        p.recoil = c.recoil;
        p.x = 10;
        p.y = 20;
        pull_part_back_by_recoil(p);
        EXPECT_NEAR(p.x, 10 + c.dx, 1e-9);
        EXPECT_NEAR(p.y, 20 + c.dy, 1e-9);
        reset_enemy_part(p);
    }
}

TEST_F(SharedPartRoutines, PlaceWithRecoilPlacesOnTheParentWhenThereIsOne)
{
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = 0;
    EnemyPart& child = add_rider(owner, &add_live_parent(owner, 0), 5);
    child.recoil = 1;
    place_part_with_recoil(child);
    EXPECT_NEAR(child.x, 40 + 5 - 1, 1e-9);
    EXPECT_NEAR(child.y, 50, 1e-9);
    child.parent_part = nullptr;
    place_part_with_recoil(child);
    EXPECT_NEAR(child.x, 320 + 5 - 1, 1e-9);
    EXPECT_NEAR(child.y, 100, 1e-9);
}

TEST_F(SharedPartRoutines, ListedPartFindsOnlyTheOwnersOwnEntries)
{
    Enemy& owner = live_enemy(320, 100, 100);
    Enemy& other = live_enemy(100, 100, 100);
    EnemyPart& first = add_part(owner, 0);
    int slot2 = spawn_enemy_part(3, 1, 0, 0, 0, &owner, nullptr, 0);
    owner.part_list_2[3] = static_cast<short>(slot2);
    int foreign = spawn_enemy_part(1, 1, 0, 0, 0, &other, nullptr, 0);
    owner.part_list_1[1] = static_cast<short>(foreign);
    owner.part_list_1[enemy_part_list_1_size - 1] = owner.part_list_1[0];
    owner.part_list_2[enemy_part_list_2_size - 1] = static_cast<short>(slot2);

    EXPECT_EQ(listed_part(owner, 0, 0), &first);
    EXPECT_EQ(listed_part(owner, 1, 3), &enemy_part_table[slot2]);
    EXPECT_EQ(listed_part(owner, 2, 3), &enemy_part_table[slot2]);   // any list but 0 is list 2
    EXPECT_EQ(listed_part(owner, 0, 1), nullptr);                      // another enemy's part
    EXPECT_EQ(listed_part(owner, 0, 2), nullptr);                      // an empty entry
    EXPECT_EQ(listed_part(owner, 0, -1), nullptr);
    EXPECT_EQ(listed_part(owner, 0, enemy_part_list_1_size - 1), &first);
    EXPECT_EQ(listed_part(owner, 0, enemy_part_list_1_size), nullptr);
    EXPECT_EQ(listed_part(owner, 1, enemy_part_list_2_size - 1), &enemy_part_table[slot2]);
    EXPECT_EQ(listed_part(owner, 1, enemy_part_list_2_size), nullptr);
    owner.part_list_1[2] = enemy_part_capacity;
    EXPECT_EQ(listed_part(owner, 0, 2), nullptr);
    owner.part_list_1[2] = static_cast<short>(enemy_part_capacity - 1);
    enemy_part_table[enemy_part_capacity - 1].owner = &owner;
    EXPECT_EQ(listed_part(owner, 0, 2), &enemy_part_table[enemy_part_capacity - 1]);
}

}  // namespace
