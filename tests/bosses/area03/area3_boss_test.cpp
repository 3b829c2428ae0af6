// The area-3 boss on stage 12's generated map, brought in by hand: its parts
// in their roles, the neck raising the head, the gunners' rings, and at
// ULTRA the core released at 6,600 hit points or less with the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "support/empty_map.h"
#include "support/stage_run.h"

namespace {

constexpr short boss_stage = 12;

class AreaThreeBoss : public StageRun {
protected:
    // Stage 12 with nothing of the map in play.
    static void start_empty(short level)
    {
        ASSERT_TRUE(start_stage(boss_stage, level, 7, {0}, 3));
        empty_the_map();
    }
    static void frame_of(Enemy& e)
    {
        boss_gauge_count = 0;
        boss_gauge_value[0] = boss_gauge_max[0] = 0;
        update_enemy(e, 0);
    }
};

EnemyPart* part_at(const Enemy& boss, int list, int index)
{
    short slot = list == 1 ? boss.part_list_1[static_cast<size_t>(index)] : boss.part_list_2[static_cast<size_t>(index)];
    return slot < 0 ? nullptr : &enemy_part_table[slot];
}

TEST_F(AreaThreeBoss, RisesFromBelowTheMapWithItsPartsInTheirRoles)
{
    start_empty(1);
    Enemy* boss = spawn_enemy(96, 0, player_target_x(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    frame_of(*boss);
    EXPECT_EQ(boss->state, enemy_live);
    EXPECT_EQ(boss->hp, -1);
    EXPECT_EQ(boss->y, map_height * 16.0 + 128);
    EXPECT_EQ(boss->target_y, map_height * 16.0 - 47);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(boss->work_i1, 0);               // below ULTRA the patterns start at 0
    EXPECT_EQ(boss_gauge_max[0], -1 + 8250);   // the body's -1 and the head's full hit points
    struct Role {
        int list, index, kind, frame, hp, brightness;
        short collision_class, damage_mode, circle;
        double rough_radius;
    };
    const Role roles[] = {
        {1, 0, 32, 3, -1, 192, 2, 1, 75, 96},     // hull
        // the neck, head and face are drawn at full brightness all the same
        {1, 1, 31, 1, -1, 255, 2, 1, 15, 32},     // neck segment nearest the body
        {1, 9, 31, 1, -1, 255, 2, 1, 15, 32},     // neck segment nearest the head
        {1, 10, 31, 0, 8250, 255, 2, 2, 27, 32},  // head, its face closed
        {1, 11, 31, 2, 0, 255, 0, 1, -1, 48},     // face plate
        {2, 0, 32, 4, -1, 255, 2, 1, 75, 96},     // left pod
        {2, 1, 32, 0, 0, 255, 0, 1, -1, 32},      // a gun
        {2, 4, 32, 1, 0, 255, 0, 1, -1, 96},      // left pod cover
        {2, 9, 32, 2, 0, 255, 0, 1, -1, 96},      // right pod cover
    };
    for (const Role& r : roles) {
        SCOPED_TRACE(::testing::Message() << "list " << r.list << " index " << r.index);
        EnemyPart* p = part_at(*boss, r.list, r.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, r.kind);
        EXPECT_EQ(p->frame, r.frame);
        EXPECT_EQ(p->hp, r.hp);
        EXPECT_EQ(p->brightness, r.brightness);
        EXPECT_EQ(p->collision_class, r.collision_class);
        EXPECT_EQ(p->damage_mode, r.damage_mode);
        EXPECT_EQ(p->hit_radius[0], r.circle);
        EXPECT_EQ(p->rough_radius, r.rough_radius);
    }
    // max(2, 4 x trunc(sqrt(8250))) x (NORMAL + 1) x 10 = 360 x 2 x 10
    EXPECT_EQ(part_at(*boss, 1, 10)->score_value, 7200);
}

// The parts at their places after the first frame: offsets from the body
// or the parent, parents and base angles as created; the pods have already
// taken their first circling offsets (-120 - 8, 8) and (120 + 8, 8).
TEST_F(AreaThreeBoss, CreatesItsPartsAtTheirPlaces)
{
    start_empty(1);
    pilot_expression = 1;
    pilot_blink_timer = 7;
    pilot_expression_hold = 9;
    Enemy* boss = spawn_enemy(96, 0, player_target_x(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    frame_of(*boss);
    EXPECT_EQ(boss->part_count_1, 12);
    EXPECT_EQ(boss->part_count_2, 10);
    // the body: never culled, two circles of radius 64 at (-64, 64) and
    // (64, 64), a box of 8 each way, in the air, facing left
    EXPECT_EQ(boss->rough_radius, 224);
    EXPECT_EQ(boss->margin_x, -1);
    EXPECT_EQ(boss->margin_y, -1);
    EXPECT_EQ(boss->hp_max, -1);
    const short circles[2][3] = {{64, -64, 64}, {64, 64, 64}};
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(boss->hit_radius[c], circles[c][0]);
        EXPECT_EQ(boss->hit_x[c], circles[c][1]);
        EXPECT_EQ(boss->hit_y[c], circles[c][2]);
    }
    EXPECT_EQ(boss->box_half_width, 8);
    EXPECT_EQ(boss->box_top, 8);
    EXPECT_EQ(boss->box_bottom, 8);
    EXPECT_EQ(boss->airborne, 1);
    EXPECT_EQ(boss->facing, 0);
    EXPECT_EQ(boss->counted_boss, 1);
    EXPECT_EQ(boss->phase, -1);
    EXPECT_EQ(boss->spawn_value, 0);
    EXPECT_EQ(boss->work_i0, 0);
    EXPECT_EQ(boss->work_i2, 0);
    EXPECT_EQ(boss->counter, 1);   // set to 0, then the frame counted by the driver
    EXPECT_EQ(pilot_expression, 4);
    EXPECT_EQ(pilot_blink_timer, 204);
    EXPECT_EQ(pilot_expression_hold, 0);
    struct Place {
        int list, index;
        int kind, frame;
        int parent_list, parent_index;   // -1: none
        double ox, oy, angle;
    };
    const Place places[] = {
        {1, 0, 32, 3, -1, -1, 0, 16, 0},      {1, 1, 31, 1, -1, -1, 0, 96, -1},
        {1, 9, 31, 1, -1, -1, 0, 96, -1},     {1, 11, 31, 2, 1, 10, 0, 0, -1},
        {2, 0, 32, 4, -1, -1, -128, 8, 0},    {2, 1, 32, 0, 2, 0, -2, -12, 736},
        {2, 2, 32, 0, 2, 0, -42, 6, 640},     {2, 3, 32, 0, 2, 0, -75, 36, 544},
        {2, 4, 32, 1, 2, 0, 0, 0, 0},         {2, 5, 32, 5, -1, -1, 128, 8, 0},
        {2, 6, 32, 0, 2, 5, 2, -12, 800},     {2, 7, 32, 0, 2, 5, 42, 6, 896},
        {2, 8, 32, 0, 2, 5, 75, 36, 992},     {2, 9, 32, 2, 2, 5, 0, 0, 0},
    };
    for (const Place& pl : places) {
        SCOPED_TRACE(::testing::Message() << "list " << pl.list << " index " << pl.index);
        EnemyPart* p = part_at(*boss, pl.list, pl.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, pl.kind);
        EXPECT_EQ(p->frame, pl.frame);
        EXPECT_EQ(p->parent_part, pl.parent_list < 0 ? nullptr : part_at(*boss, pl.parent_list, pl.parent_index));
        EXPECT_NEAR(p->offset_x, pl.ox, 1e-9);
        EXPECT_NEAR(p->offset_y, pl.oy, 1e-9);
        if (pl.angle >= 0) {
            EXPECT_EQ(p->base_angle, pl.angle);
        }
    }
    // on its first frame each piece of the hull is placed on the body at the
    // offset it was made with: the hull (0, 16), the pods (-112, 0), (112, 0)
    const struct {
        int index;
        double dx, dy;
    } first_places[] = {{0, 0, 16}};
    for (const auto& f : first_places) {
        EXPECT_DOUBLE_EQ(part_at(*boss, 1, f.index)->x, boss->x + f.dx);
        EXPECT_DOUBLE_EQ(part_at(*boss, 1, f.index)->y, boss->y + f.dy);
    }
    EXPECT_DOUBLE_EQ(part_at(*boss, 2, 0)->x, boss->x - 112);
    EXPECT_DOUBLE_EQ(part_at(*boss, 2, 0)->y, boss->y);
    EXPECT_DOUBLE_EQ(part_at(*boss, 2, 5)->x, boss->x + 112);
    EXPECT_DOUBLE_EQ(part_at(*boss, 2, 5)->y, boss->y);
    // the head's target marker (kind 3) and edge pointer (kind 8, first
    // parameter 64), both owned by the body and following the head
    EnemyPart* head = part_at(*boss, 1, 10);
    int markers = 0, pointers = 0;
    for (const StageEvent& v : stage_events) {
        if (v.state == 0 || v.owner_part != head) continue;
        EXPECT_EQ(v.owner, boss);
        EXPECT_EQ(v.angle, 0);
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
        EXPECT_EQ(v.param2, 0);
        if (v.kind == 3) {
            ++markers;
            EXPECT_EQ(v.param1, 0);
        } else if (v.kind == 8) {
            ++pointers;
            EXPECT_EQ(v.param1, 64);
        }
    }
    EXPECT_EQ(markers, 1);
    EXPECT_EQ(pointers, 1);
    // the neck segments' pulse angles (list index % 4) x 256, taken one
    // pulse step of 16 on
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(part_at(*boss, 1, i)->work_d[0], (i % 4) * 256 + 16);
    }
}

// Rising at 1.6 a frame straight up, the body's drawn place sways about its
// base: x = base x + 12 x cos(4 k), y = base y + 16 x sin(8 k) after k frames.
TEST_F(AreaThreeBoss, RisesStraightUpSwayingAboutItsBase)
{
    start_empty(1);
    Enemy* boss = spawn_enemy(96, 0, player_target_x(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    frame_of(*boss);
    const double base_x = player_target_x(), start_y = map_height * 16.0 + 128;
    EXPECT_EQ(boss->work_d0, base_x);
    EXPECT_EQ(boss->work_d1, start_y);
    EXPECT_EQ(boss->work_d2, 0);
    EXPECT_EQ(boss->work_d3, 0);
    EXPECT_EQ(boss->work_d4, 1.6);
    EXPECT_EQ(boss->heading, 768);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        frame_of(*boss);
        EXPECT_EQ(boss->phase, -1);   // still rising
        EXPECT_NEAR(boss->work_d1, start_y - 1.6 * k, 1e-9);
        EXPECT_NEAR(boss->work_d2, 4.0 * k, 1e-9);
        EXPECT_NEAR(boss->work_d3, 8.0 * k, 1e-9);
        EXPECT_NEAR(boss->x, base_x + 12 * cos_table[4 * k], 1e-9);
        EXPECT_NEAR(boss->y, start_y - 1.6 * k + 16 * sin_table[8 * k], 1e-9);
        // the previous distance is the one left to the goal
        EXPECT_NEAR(boss->anchor_y, start_y - 1.6 * (k - 1) - (map_height * 16.0 - 47), 1e-9);
    }
}

TEST_F(AreaThreeBoss, TheNeckRaisesTheHeadAtTheBalancedClimbSpeed)
{
    start_empty(1);
    Enemy* boss = spawn_enemy(96, 0, player_target_x(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    frame_of(*boss);
    EnemyPart* head = part_at(*boss, 1, 10);
    ASSERT_NE(head, nullptr);
    int frames = 0;
    while (head->phase != 1 && frames++ < 2000) frame_of(*boss);
    ASSERT_EQ(head->phase, 1);
    // NORMAL's sixth balance factor 900: min(16, 900 x 8 x 0.0015) = 10.8 a
    // frame, from 96; the head runs after the body and climbs at once
    EXPECT_NEAR(head->reach, 85.2, 1e-9);
    const double reaches[] = {74.4, 63.6, 52.8, 42.0};
    for (double r : reaches) {
        frame_of(*boss);
        EXPECT_NEAR(head->reach, r, 1e-9);
        EXPECT_EQ(head->base_angle, 768);   // straight up while it climbs
    }
    // with no bulge the segments sit on the line from the neck's base to the head
    frame_of(*boss);
    double bx = boss->x, by = boss->y + 96;
    for (int i = 0; i < 9; ++i) {
        EnemyPart* s = part_at(*boss, 1, 1 + i);
        EXPECT_NEAR(s->x, bx + (i + 1) / 10.0 * (head->x - bx), 1e-9);
        EXPECT_NEAR(s->y, by + (i + 1) / 10.0 * (head->y - by), 1e-9);
    }
}

TEST_F(AreaThreeBoss, AGunnerSlowsToAStopAndBurstsIntoTwoRings)
{
    start_empty(1);
    Enemy* g = spawn_enemy(161, 0, player_target_x() + 64, 96, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(g, nullptr);
    frame_of(*g);
    // NORMAL: min(16, 900 x 1.5 x 0.0015) = 2.025, less 2.025 / 200 a frame
    EXPECT_NEAR(g->work_d4, 2.025, 1e-12);
    EXPECT_NEAR(g->work_d0, 2.025 / 200, 1e-12);
    EXPECT_EQ(g->hp, 80);
    EXPECT_EQ(g->score_value, 640);
    int frames = 0;
    while (g->state == enemy_live && frames < 400) {
        frame_of(*g);
        ++frames;
    }
    EXPECT_NEAR(frames, 200, 1);
    int kind5[8] = {}, kind4[8] = {};
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        int a = static_cast<int>(b.angle);
        if (b.kind == 5 && a % 128 == 0) ++kind5[a / 128];
        if (b.kind == 4 && a % 128 == 64) ++kind4[a / 128];
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(kind5[i], 1) << "outer ring, angle " << 128 * i;
        EXPECT_EQ(kind4[i], 1) << "inner ring, angle " << 128 * i + 64;
    }
}

struct CoreCase {
    short level;
    int hp_before, damage;
    bool releases;
};

class AreaThreeBossCore : public AreaThreeBoss, public ::testing::WithParamInterface<CoreCase> {};

TEST_P(AreaThreeBossCore, TheHeadGivesItsRestToTheCoreOnlyAtUltra)
{
    const CoreCase& c = GetParam();
    start_empty(c.level);
    Enemy* boss = spawn_enemy(96, 0, player_target_x(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    frame_of(*boss);
    EXPECT_EQ(boss_count, c.level == 4 ? 2 : 1);
    EnemyPart* head = part_at(*boss, 1, 10);
    head->hp = c.hp_before;
    head->damage_mode = 1;
    damage_enemy_part(*head, c.damage);
    int left = c.hp_before - c.damage;
    frame_of(*boss);
    Enemy* core = find_enemy(34);
    if (!c.releases) {
        EXPECT_EQ(core, nullptr);
        EXPECT_EQ(head->hp, left);
        return;
    }
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(boss->state, enemy_dying);
    frame_of(*core);
    EXPECT_EQ(core->hp, left);
    EXPECT_EQ(core->hp_max, 13200);
    EXPECT_EQ(core->score_value, 22800);   // max(2, 4 x 114) x (ULTRA + 1) x 10
    EXPECT_EQ(core->counted_boss, 1);
    EXPECT_EQ(boss_gauge_value[0], left);
    EXPECT_EQ(boss_gauge_max[0], 13200);
    EXPECT_EQ(stage_clear_state, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, AreaThreeBossCore,
                         ::testing::Values(CoreCase{4, 6650, 40, false}, CoreCase{4, 6650, 50, true},
                                           CoreCase{4, 6700, 1000, true}, CoreCase{3, 6650, 1000, false}));

// The head hands the core its hit points as they stand, 0 and below too
// (one hit from above the release line); the core starts at them, at 0 when
// they are negative (no damage would lower those), and falls to its first
// hit from 0 or 1.
struct HandOverCase {
    const char* name;
    int damage;          // to a head of 6650 at ULTRA
    short handed_over;   // 6650 - damage
    int core_hp;
    bool downed_by_one;
};

class AreaThreeCoreHandOver : public AreaThreeBoss, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(AreaThreeCoreHandOver, TheCoreTakesTheHeadsHitPointsAsTheyStand)
{
    const HandOverCase& c = GetParam();
    start_empty(4);
    Enemy* boss = spawn_enemy(96, 0, player_target_x(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    frame_of(*boss);
    EnemyPart* head = part_at(*boss, 1, 10);
    head->hp = 6650;
    head->damage_mode = 1;
    damage_enemy_part(*head, c.damage);
    frame_of(*boss);
    Enemy* core = find_enemy(34);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->spawn_value, c.handed_over);
    frame_of(*core);
    ASSERT_EQ(core->state, enemy_live);
    EXPECT_EQ(core->hp, c.core_hp);
    damage_enemy(*core, 1);
    EXPECT_EQ(core->state, c.downed_by_one ? enemy_dying : enemy_live);
}

INSTANTIATE_TEST_SUITE_P(HeadLeft, AreaThreeCoreHandOver,
                         ::testing::Values(HandOverCase{"Release", 50, 6600, 6600, false},
                                           HandOverCase{"One", 6649, 1, 1, true},
                                           HandOverCase{"None", 6650, 0, 0, true},
                                           HandOverCase{"BelowNone", 7100, -450, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
