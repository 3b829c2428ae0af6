// The driver's view rules: the margins, waking and sleeping, the removal off
// screen with visible parts, the solid list, and the touch of the robot.
#include <string>

#include "core/settings/input.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

using ViewRules = OppositionTest;

// The screen coordinate outside the 448 x 224 play field by more than the
// margin; at depth 2 the distance from the view centre is halved first; a
// negative margin is never outside.
TEST_F(ViewRules, AnEnemyIsOutsideItsMarginsOnlyPastThem)
{
    struct Row {
        double x, y, margin, depth;
        bool outside;
    } const rows[] = {
        {-48, 100, 48, 1, false},  {-49, 100, 48, 1, true},  {496, 100, 48, 1, false}, {497, 100, 48, 1, true},
        {200, -48, 48, 1, false},  {200, -49, 48, 1, true},  {200, 272, 48, 1, false}, {200, 273, 48, 1, true},
        {768, 100, 48, 2, false},  {770, 100, 48, 2, true},  {200, 544, 48, 2, true},  {200, 432, 48, 2, false},
        {-5000, 100, -1, 1, false}, {200, 5000, -1, 1, false},
        // a margin of 0 is the play field itself
        {0, 100, 0, 1, false},      {-1, 100, 0, 1, true},    {448, 100, 0, 1, false},  {449, 100, 0, 1, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " margin " << r.margin << " depth " << r.depth);
        Enemy& e = live_enemy(r.x, r.y, 10);
        e.margin_x = e.margin_y = r.margin;
        e.depth = r.depth;
        EXPECT_EQ(is_enemy_outside_margins(e), r.outside);
        e.state = enemy_free;
    }
}

TEST_F(ViewRules, AnEnemyWakesInsideItsMarginsAndSleepsOutsideOnlyWhenItLeaves)
{
    struct Row {
        unsigned char awake, leave;
        double x;
        unsigned char awake_then, deactivated;
    } const rows[] = {
        {1, 1, 600, 0, 0}, {1, 0, 600, 1, 0}, {0, 0, 200, 1, 1}, {0, 1, 600, 0, 0}, {1, 1, 200, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.awake) << int(r.leave) << " " << r.x);
        Enemy& e = live_enemy(r.x, 100, 10);
        e.margin_x = e.margin_y = 48;
        e.awake = r.awake;
        e.leave_off_screen = r.leave;
        update_enemy_activation(e);
        EXPECT_EQ(e.awake, r.awake_then);
        // the member's own deactivation puts any awake enemy outside to sleep
        e.awake = 1;
        deactivate_enemy_off_screen(e);
        EXPECT_EQ(e.awake, r.deactivated);
        e.state = enemy_free;
    }
}

// Off screen by its rough radius an enemy is removed, unless one of its
// parts (drawn: an owner, live, a picture, not clear) is still in view.
TEST_F(ViewRules, AnEnemyOffScreenGoesUnlessAVisiblePartIsInView)
{
    struct Row {
        const char* name;
        double x;
        int part_state, part_frame, part_blend;
        bool owned;
        int removed;
    } const rows[] = {
        {"InViewStays", 200, 0, 0, 0, true, 0},
        {"OutWithoutPartsGoes", -100, 0, 0, 0, true, 1},
        {"OutWithAVisiblePartStays", -100, 2, 0, 255, true, 0},
        {"AClearPartDoesNotHoldIt", -100, 2, 0, 0, true, 1},
        {"AHiddenPartDoesNotHoldIt", -100, 2, -1, 255, true, 1},
        {"AnUnownedPartDoesNotHoldIt", -100, 2, 0, 255, false, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = live_enemy(r.x, 100, 10);
        e.rough_radius = 32;
        if (r.part_state != 0) {
            EnemyPart& p = own_part(e, 0, 10);
            p.x = 100;
            p.y = 100;
            p.state = static_cast<short>(r.part_state);
            p.frame = r.part_frame;
            p.blend_value = static_cast<short>(r.part_blend);
            if (!r.owned) p.owner = nullptr;
        }
        EXPECT_EQ(remove_enemy_off_screen(e), r.removed);
        EXPECT_EQ(e.state, r.removed ? enemy_free : enemy_live);
        remove_enemy(e);
    }
}

TEST_F(ViewRules, SolidEnemiesTakeTheFirstFreeEntryOfTheList)
{
    for (short& s : solid_enemy_list) s = -1;
    solid_enemy_count = 0;
    Enemy& a = live_enemy(100, 100, 10);
    Enemy& b = live_enemy(200, 100, 10);
    register_solid_enemy(a);
    register_solid_enemy(b);
    EXPECT_EQ(a.solid, 2);
    EXPECT_EQ(a.solid_index, 0);
    EXPECT_EQ(b.solid_index, 1);
    EXPECT_EQ(solid_enemy_list[0], a.slot);
    EXPECT_EQ(solid_enemy_list[1], b.slot);
    EXPECT_EQ(solid_enemy_count, 2);
    remove_enemy(a);
    EXPECT_EQ(solid_enemy_list[0], -1);
    Enemy& c = live_enemy(300, 100, 10);
    register_solid_enemy(c);
    EXPECT_EQ(c.solid_index, 0);
    EXPECT_EQ(solid_enemy_count, 2);
    // a full list refuses the next one, which is freed
    for (short& s : solid_enemy_list) s = 7;
    Enemy& d = live_enemy(400, 100, 10);
    register_solid_enemy(d);
    EXPECT_EQ(d.state, enemy_free);
    EXPECT_EQ(d.solid, 0);
    for (short& s : solid_enemy_list) s = -1;
    solid_enemy_count = 0;
}

// The robot's body point: its hit offset ahead of it by its facing, none
// while it turns; its hit offset below.
TEST_F(ViewRules, TheRobotsBodyPointFollowsItsFacing)
{
    player.hit_offset_x = 5;
    player.hit_offset_y = 7;
    struct Row {
        short facing;
        double x;
    } const rows[] = {{0, 229}, {255, 219}, {128, 224}};
    for (const Row& r : rows) {
        player.body_facing = r.facing;
        EXPECT_DOUBLE_EQ(robot_body_x(), r.x) << r.facing;
        EXPECT_DOUBLE_EQ(robot_body_y(), 119);
    }
}

// A body that touches the robot hurts it (unless it is shielded) and, with a
// negative contact damage, dies of it, even when the robot is shielded but
// not when the robot has no hit points left; nothing touches while the robot
// is down, scripted or switching, nor a solid enemy.
struct TouchRow {
    const char* name;
    int destroyed_timer, scripted, switching;
    unsigned char awake;
    short solid;
    short field_slot;
    int robot_hp;
    bool touched, hurts, dies;
};

const TouchRow touch_rows[] = {
    {"Touches", 0, 0, 0, 1, 0, -1, 100, true, true, true},
    {"ShieldedItStillDies", 0, 0, 0, 1, 0, 3, 100, true, false, true},
    {"RobotDown", 5, 0, 0, 1, 0, -1, 100, false, false, false},
    {"Scripted", 0, 1, 0, 1, 0, -1, 100, false, false, false},
    {"Switching", 0, 0, 1, 1, 0, -1, 100, false, false, false},
    {"Solid", 0, 0, 0, 1, 1, -1, 100, false, false, false},
    {"RobotWithoutHitPoints", 0, 0, 0, 1, 0, -1, 0, true, false, false},
};

class TouchRobot : public OppositionTest, public ::testing::WithParamInterface<TouchRow> {};

TEST_P(TouchRobot, HurtsTheRobotAndDiesOfItByItsContactDamage)
{
    const TouchRow& r = GetParam();
    Enemy& e = live_enemy(224, 112, 1000);   // the touch's own 75 leaves it standing
    e.awake = r.awake;
    e.solid = r.solid;
    e.contact_damage = -20;
    player.destroyed_timer = r.destroyed_timer;
    scripted_input = static_cast<short>(r.scripted);
    player.switching = static_cast<short>(r.switching);
    player.energy_field_slot = r.field_slot;
    run.robot_hp[0] = r.robot_hp;
    update_enemy_band(enemy_band_start[1], enemy_band_high_water[1]);
    EXPECT_EQ(e.hp, r.touched ? 925 : 1000);
    EXPECT_EQ(run.robot_hp[0] < r.robot_hp, r.hurts);
    EXPECT_EQ(e.state, r.dies ? enemy_dying : enemy_live);
    scripted_input = 0;
    player.switching = 0;
    player.destroyed_timer = 0;
    player.energy_field_slot = -1;
}

INSTANTIATE_TEST_SUITE_P(Table, TouchRobot, ::testing::ValuesIn(touch_rows),
                         [](const ::testing::TestParamInfo<TouchRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A part touching the robot hurts it once: its contact damage is spent.
TEST_F(ViewRules, APartTouchingTheRobotHurtsItOnce)
{
    Enemy& e = live_enemy(224, 112, 1000);
    e.hit_radius[0] = -1;   // only its part, kept on the owner, reaches the robot
    EnemyPart& p = own_part(e, 0, 1000);
    p.contact_damage = 30;
    update_enemy_band(enemy_band_start[1], enemy_band_high_water[1]);
    EXPECT_EQ(p.contact_damage, 0);
    EXPECT_LT(run.robot_hp[0], 100);
    EXPECT_EQ(e.state, enemy_live);
}

}  // namespace
