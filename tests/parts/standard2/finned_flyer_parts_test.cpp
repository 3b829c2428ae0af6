// The second set's finned flyer (part kind 10): its nose gun (frame 0) and
// three fins (frames 1-3) on their first update, the gun snapping to
// straight ahead while the flyer appears or turns round, and its bob; and,
// on a flyer spawned and flying as in play, the gun's first attack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/geometry/angles.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_rules_fixture.h"
#include "support/opposition_fixture.h"
#include "support/second_set_flyers_world.h"

namespace {

class FinnedFlyerParts : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 9;   // second sprite set
        player.destroyed_timer = 1;
    }
    static EnemyPart& add_part(Enemy& owner, int frame)
    {
        int slot = spawn_enemy_part(0, 10, 0, 0, 0, &owner, nullptr, frame);
        owner.part_list_1[0] = static_cast<short>(slot);
        owner.part_count_1 = 1;
        return enemy_part_table[slot];
    }
};

// A fin is smaller than the gun.
struct FirstUpdateCase {
    int frame;
    double rough_radius;
};

const FirstUpdateCase first_update_cases[] = {{0, 32}, {1, 16}, {2, 16}, {3, 16}};

TEST_F(FinnedFlyerParts, GunAndFinsTakeTheirRoughRadius)
{
    for (const FirstUpdateCase& c : first_update_cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        EnemyPart& p = add_part(owner, c.frame);
        update_enemy_part(p, 0);
        EXPECT_EQ(p.state, 2) << c.frame;
        EXPECT_DOUBLE_EQ(p.rough_radius, c.rough_radius) << c.frame;
        EXPECT_EQ(p.back_brightness, 255) << c.frame;
    }
}

// While the flyer appears, or while it is between facings, the gun's base
// angle is set at once: 512 for a facing up to 127, else 0. The drawn angle
// adds 512 for a facing up to 127, so it is 0 either way. An appearing
// flyer waits unseen facing 0, as its reset left it, or fades in one step
// short of a side, which is between facings too.
struct SnapCase {
    const char* name;
    short facing, appear_phase;
    double base_angle, drawn_angle;
};

const SnapCase snap_cases[] = {
    {"Appearing", 0, 2, 512, 0},
    {"TurningStillLeft", 127, 0, 512, 0},
    {"TurningAlmostRight", 128, 0, 0, 0},
};

class FinnedFlyerGunSnap : public FinnedFlyerParts, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(FinnedFlyerGunSnap, PointsStraightAhead)
{
    const SnapCase& c = GetParam();
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = c.facing;
    owner.appear_phase = c.appear_phase;
    EnemyPart& gun = add_part(owner, 0);
    gun.base_angle = 300;
    update_enemy_part(gun, 0);
    EXPECT_DOUBLE_EQ(gun.base_angle, c.base_angle);
    EXPECT_DOUBLE_EQ(gun.angle, c.drawn_angle);
}

INSTANTIATE_TEST_SUITE_P(Table, FinnedFlyerGunSnap, ::testing::ValuesIn(snap_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The gun bobs around the owner: with the owner's body angle 128 and
// a = 128 + (512 for a facing up to 127, else 0) + 256, the gun moves
// 1.5 x cos a from the owner's x (radius 1, no recoil, full scale):
// a = 896 for facing 127, 384 for facing 128, so +1.5 x 0.7071 or -1.5 x 0.7071.
struct BobCase {
    short facing;
    double dx;
};

const BobCase bob_cases[] = {{0, 1.06066}, {127, 1.06066}, {128, -1.06066}, {255, -1.06066}};

TEST_F(FinnedFlyerParts, GunBobsToTheSideItFaces)
{
    for (const BobCase& c : bob_cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        owner.facing = c.facing;
        owner.heading_copy = 128;
        EnemyPart& gun = add_part(owner, 0);
        update_enemy_part(gun, 0);
        EXPECT_NEAR(gun.x - owner.x, c.dx, 1e-4) << c.facing;
    }
}

}  // namespace

namespace {

// The gun judges the robot from where it stands this frame: put on the
// flyer first, it holds while the robot lies more than 96 off its angle as
// seen from its point O at (0, 8) (facing left), so that a gun whose wait
// has run out attacks on the very frame the flyer's dive brings the robot
// within 96 of it, from its new place. Spawned above and right of the robot
// as the map spawns it, the flyer dives toward it; the gun points straight
// ahead (512) and its first wait has long run out.
class FinnedFlyerInPlay : public second_set_flyers::SecondSetFlyerWorld {};

TEST_F(FinnedFlyerInPlay, TheGunAttacksOnTheFrameTheRobotComesWithinItsAimFromWhereItStands)
{
    place_robot(224, 150);
    Enemy& e = *spawn_enemy(second_set_flyers::standard_id_base + 10, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    const EnemyPart& gun = enemy_part_table[e.part_list_1[0]];
    auto off_aim = [](const EnemyPart& g, double base) {
        short toward = angle_to_point(rotated_offset_x(g.x, 0, 8, base),
                                      rotated_offset_y(g.y + g.hit_offset_y, 0, 8, base), player_target_x(),
                                      player_target_y());
        return std::abs(angle_difference(toward, static_cast<short>(base))) > 96;
    };
    int frame = 0;
    for (; frame < 120 && gun.phase == 0; ++frame) {
        ASSERT_GE(gun.countdown, gun.interval) << "its wait has run out";
        const double base = gun.base_angle;
        EnemyPart before = gun;
        update_enemy(e, 0);
        ASSERT_EQ(e.facing, 0);
        ASSERT_DOUBLE_EQ(base, 512);
        const bool off_now = off_aim(gun, base);
        if (gun.phase == 0) {
            EXPECT_TRUE(off_now) << frame;
        } else {
            EXPECT_FALSE(off_now) << "attacks once the robot is within its aim, seen from where it stands";
            EXPECT_TRUE(off_aim(before, base)) << "from where it stood a frame before it was not";
        }
    }
    EXPECT_GT(gun.phase, 0) << "it attacked";
    EXPECT_GT(frame, 10) << "after a dive";
}

}  // namespace
