// The area-4 gunship's pod launcher (part kind 25, stage 13, NORMAL) rule
// by rule: what its set-up overwrites, the slide back while idle, and the
// released roller's record field by field.
#include <gtest/gtest.h>

#include <string>

#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/parts/area04/area4_gunship_world.h"

namespace {

constexpr double owner_y = 112;

// Set up out of reach: collision class 0 whatever it was made with.
TEST_F(GunshipParts, PodStartsOutOfReach)
{
    Enemy& owner = live_enemy(324, owner_y, 100);
    EnemyPart& pod = add_part(owner, 0, 25, 0);
    pod.collision_class = 2;
    pod.hp = 3;
    player.destroyed_timer = 1;
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.collision_class, 0);
    EXPECT_EQ(pod.hp, 140);
    EXPECT_DOUBLE_EQ(pod.angle, 0);
}

// Idle (phase 0 or less) a pod left out slides back toward 0 by 1.0 a frame
// and stops there.
TEST_F(GunshipParts, IdlePodSlidesBackByOneAFrame)
{
    struct Row {
        short phase;
        double offset_before, offset_after;
    };
    const Row rows[] = {{0, -5, -4}, {0, -0.5, 0}, {-1, -3, -2}};
    for (const Row& r : rows) {
        SetUp();
        Enemy& owner = live_enemy(324, owner_y, 100);
        EnemyPart& pod = add_part(owner, 0, 25, 0);
        player.destroyed_timer = 1;
        update_enemy_part(pod, 0);
        pod.phase = r.phase;
        pod.offset_x = r.offset_before;
        update_enemy_part(pod, 0);
        EXPECT_DOUBLE_EQ(pod.offset_x, r.offset_after) << r.offset_before;
        EXPECT_EQ(pod.phase, r.phase);
    }
}

struct RollerCase {
    const char* name;
    double owner_x;
    short facing;
    double roller_dx;
};

const RollerCase roller_cases[] = {
    {"FacingLeft", 324, 0, -30},
    {"FacingRight", 124, 255, 30},
};

class PodRoller : public GunshipParts, public ::testing::WithParamInterface<RollerCase> {};

// The roller is spawn id 217: kind 25 in the band 800-959, in its first
// slot (no slot offset); angle 0; 9 out from the pod, itself pushed out
// 21 on the owner's side, so 30 from the owner, level
// with it; its frame is the spawn flags, the pod's picture + 8; its map
// row carries the facing, no map column, no flag byte, the pod's hit
// points as its value.
TEST_P(PodRoller, CarriesThePodsPictureFacingAndHitPoints)
{
    const RollerCase& c = GetParam();
    Enemy& owner = live_enemy(c.owner_x, owner_y, 100);
    owner.facing = c.facing;
    EnemyPart& pod = add_part(owner, 0, 25, 0);
    player.destroyed_timer = 1;
    update_enemy_part(pod, 0);
    pod.offset_x = -21;
    pod.phase = 14;
    pod.hp = 61;
    for (short picture = 0; picture <= 7; ++picture) {
        // a picture that does not step on this age
        if (pod.age % 4 == 0) update_enemy_part(pod, 0);
        pod.offset_x = -21;
        pod.phase = 14;
        pod.hp = 61;
        pod.state = 2;
        pod.frame = picture;
        for (Enemy& e : enemy_table)
            if (e.kind == 25) reset_enemy(e, true);
        update_enemy_part(pod, 0);
        const Enemy& roller = enemy_table[800];
        SCOPED_TRACE(picture);
        ASSERT_EQ(roller.kind, 25);
        EXPECT_EQ(roller.frame, picture + 8);
        EXPECT_EQ(roller.angle, 0);
        EXPECT_DOUBLE_EQ(roller.x, c.owner_x + c.roller_dx);
        EXPECT_DOUBLE_EQ(roller.y, owner_y);
        EXPECT_EQ(roller.cell_column, -1);
        EXPECT_EQ(roller.cell_row, c.facing);
        EXPECT_EQ(roller.spawn_flag, 0);
        EXPECT_EQ(roller.spawn_value, 61);
        EXPECT_EQ(live_in(enemy_table, [](const Enemy& e) { return e.kind == 25; }), 1);
        EXPECT_EQ(pod.frame, picture);
    }
}

INSTANTIATE_TEST_SUITE_P(Area4, PodRoller, ::testing::ValuesIn(roller_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
