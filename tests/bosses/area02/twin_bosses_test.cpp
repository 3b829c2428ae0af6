// The area-2 twin bosses of stage 8: the director's warning and the twins it
// brings, what each carries in, their jumps to the robot's side away from
// each other, their wrecks, the liquid line and the map-placed twin. What
// they do as the extra area's twins do: their landings, their two gauges and
// the stage clearing only when both are down, is in
// tests/bosses/common/walker_twins_fight_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/bosses/common/walker_twins_floor.h"

namespace {

TEST_F(Twins, TheDirectorRaisesTheLiquidLineWarnsAndBringsBothTwins)
{
    Enemy& d = bring_director();
    EXPECT_EQ(d.state, enemy_live);
    EXPECT_EQ(d.collision_class, 0);
    EXPECT_EQ(d.wipe_flag, 0);
    // unseen and never culled, awake from the start, waiting
    EXPECT_EQ(d.rough_radius, 0);
    EXPECT_EQ(d.margin_x, -1);
    EXPECT_EQ(d.margin_y, -1);
    EXPECT_EQ(d.awake, 1);
    EXPECT_EQ(d.phase, 0);
    EXPECT_EQ(boss_script_state, 0);
    EXPECT_EQ(boss_script_value, d.slot);
    // the liquid line: id 216, kind 24 in slots 800-959, at the map's last row
    ASSERT_EQ(kind_in_band(24, 4), 1);
    for (int s = enemy_band_start[4]; s < enemy_band_end[4]; ++s) {
        if (enemy_table[s].kind != 24) continue;
        EXPECT_DOUBLE_EQ(enemy_table[s].x, 0);
        EXPECT_DOUBLE_EQ(enemy_table[s].y, 50 * 16 - 16);
        // at angle 0, in no map cell, with no flags, spawn flag or value
        EXPECT_EQ(enemy_table[s].angle, 0);
        EXPECT_EQ(enemy_table[s].cell_column, -1);
        EXPECT_EQ(enemy_table[s].cell_row, -1);
        EXPECT_EQ(enemy_table[s].spawn_flag, 0);
        EXPECT_EQ(enemy_table[s].spawn_value, 0);
        EXPECT_EQ(enemy_table[s].frame, 0) << "no spawn flags";
        EXPECT_EQ(s, enemy_band_start[4]) << "the first free slot of its band";
    }

    // the stage's opening: the timer is held, nothing is raised
    frame_counter = 240;
    run({&d}, 100);
    EXPECT_EQ(events_of_kind(2), 0);
    EXPECT_EQ(boss_script_state, 0);

    // past it the timer reads 1: the WARNING and the music switch
    frame_counter = 241;
    run({&d}, 1);
    EXPECT_EQ(events_of_kind(2), 1);
    EXPECT_EQ(events_of_kind(5), 1);
    // the switch to the boss music: second parameter 1
    for (const StageEvent& v : stage_events)
        if (v.state != 0 && v.kind == 5) {
            EXPECT_EQ(v.param1, 0);
            EXPECT_EQ(v.param2, 1);
        }
    // both made at angle 0 and (0, 0), owned by nothing; the warning's
    // parameters are both 0
    for (const StageEvent& v : stage_events) {
        if (v.state == 0 || (v.kind != 2 && v.kind != 5)) continue;
        SCOPED_TRACE(v.kind);
        EXPECT_EQ(v.angle, 0);
        EXPECT_DOUBLE_EQ(v.x, 0);
        EXPECT_DOUBLE_EQ(v.y, 0);
        EXPECT_EQ(v.owner, nullptr);
        if (v.kind == 2) {
            EXPECT_EQ(v.param1, 0);
            EXPECT_EQ(v.param2, 0);
        }
    }
    EXPECT_EQ(boss_script_state, 2);
    EXPECT_EQ(boss_count, 0);

    // the twins once the timer passes 320: 320 more frames
    run({&d}, 319);
    EXPECT_EQ(kind_in_band(31, 2), 0);
    run({&d}, 1);
    EXPECT_EQ(kind_in_band(31, 2), 2);
    EXPECT_EQ(boss_count, 2);
    EXPECT_EQ(d.phase, 1);
    EXPECT_EQ(d.state, enemy_live) << "the director stays";
    ASSERT_EQ(d.slot, enemy_band_start[2]);
    struct Expected {
        int row;
        double x;
    } expected[2] = {{0, -128}, {1, 100 * 16 + 128}};
    int found = 0;
    for (int s = enemy_band_start[2]; s < enemy_band_end[2]; ++s) {
        const Enemy& e = enemy_table[s];
        if (e.kind != 31 || e.state == enemy_free) continue;
        ASSERT_LT(found, 2);
        EXPECT_EQ(e.cell_row, expected[found].row);
        EXPECT_EQ(e.cell_column, -1);
        EXPECT_EQ(e.angle, 0);
        EXPECT_DOUBLE_EQ(e.x, expected[found].x);
        EXPECT_DOUBLE_EQ(e.y, spawn_y);
        EXPECT_EQ(e.spawn_flag, 0);
        EXPECT_EQ(e.spawn_value, 0);
        // the first free slots of their band, after the director's own
        EXPECT_EQ(s, d.slot + 1 + found);
        ++found;
    }
}

// The WARNING (and the music switch) comes on the director's first counted
// frame only while fewer than two twins are known to fight; it then marks
// both as fighting.
TEST_F(Twins, TheWarningComesOnlyWhileFewerThanTwoTwinsFight)
{
    const struct {
        short state_before;
        int warnings;
    } cases[] = {{0, 1}, {1, 1}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state_before);
        SetUp();
        Enemy& d = bring_director();
        frame_counter = 241;
        boss_script_state = c.state_before;
        run({&d}, 1);
        EXPECT_EQ(events_of_kind(2), c.warnings);
        EXPECT_EQ(events_of_kind(5), c.warnings);
        EXPECT_EQ(boss_script_state, 2);
        TearDown();
    }
}

// Each twin enters from beyond its map edge already jumping (its landing:
// tests/bosses/common/walker_twins_fight_test.cpp), counted, with its hit
// points, its value and its parts.
TEST_F(Twins, EachTwinEntersJumpingWithItsParts)
{
    bring_director();
    boss_script_state = 2;
    boss_count = 2;
    Enemy& left = bring_twin(0, -128);
    Enemy& right = bring_twin(1, 100 * 16 + 128);
    for (Enemy* e : {&left, &right}) {
        EXPECT_EQ(e->state, enemy_live);
        EXPECT_EQ(e->hp, 7800);
        EXPECT_EQ(e->score_value, 3520 * 2);     // difficulty 1
        EXPECT_DOUBLE_EQ(e->y, spawn_y - 54);
        EXPECT_EQ(e->counted_boss, 1);
        EXPECT_EQ(e->liquid_damage, 1);
        EXPECT_EQ(e->phase, 1) << "enters already jumping";
        EXPECT_EQ(e->airborne, 1);
    }
    EXPECT_EQ(boss_count, 2) << "the twins leave the director's count";
    EXPECT_EQ(left.frame, 0);
    EXPECT_EQ(right.frame, 3);
    // the lists: seven behind; twin 0 bomb bay and spread gun, twin 1 the
    // mount, its three barrels and the gatling
    EXPECT_EQ(left.part_count_1, 7);
    EXPECT_EQ(right.part_count_1, 7);
    EXPECT_EQ(left.part_count_2, 5);
    EXPECT_EQ(right.part_count_2, 8);
    EXPECT_EQ(part(left, 2, 3)->kind, 32);
    EXPECT_EQ(part(left, 2, 4)->kind, 31);
    EXPECT_EQ(part(right, 2, 6)->kind, 34);
    EXPECT_EQ(part(right, 2, 7)->kind, 33);
    EXPECT_EQ(part(left, 1, 5)->kind, 32);
    EXPECT_EQ(part(right, 1, 5)->kind, 34);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(part(right, 1, i)->brightness, 192) << i;
}

// A jump lands 112 px from the robot on the side away from the other twin's
// published x; with no other twin known, on the far side from itself.
struct FlankCase {
    double twin_x;
    short stage_state;    // 2 both fighting, 1 one left
    double other_x;
    double landing_x;     // column of robot -/+ 112, centred
};

const FlankCase flank_cases[] = {
    {88, 2, 376, 120},    // other right of the robot: 112 left (column 7)
    {88, 2, 100, 344},    // other left of it: 112 right (column 21)
    {88, 2, 224, 344},    // other exactly at it counts as left of it
    {88, 2, 225, 120},    // a pixel right of it
    {88, 1, 376, 344},    // alone, left of the robot: the far side
    {376, 1, 88, 120},    // alone, right of it: the far side
};

class TwinFlank : public Twins, public ::testing::WithParamInterface<FlankCase> {};

TEST_P(TwinFlank, AJumpLandsOnTheRobotsSideAwayFromTheOtherTwin)
{
    const FlankCase& c = GetParam();
    Enemy& d = bring_director();
    boss_script_state = c.stage_state;
    Enemy& e = bring_twin(0, c.twin_x);
    ASSERT_TRUE(land_all({&e}));
    e.counter = 1024;
    int frames = 0;
    for (; frames < 400 && e.phase == 0; ++frames) {
        d.work_d1 = c.other_x;
        run({&e}, 1);
    }
    ASSERT_EQ(e.phase, 1) << "no jump";
    EXPECT_EQ(e.target_x, c.landing_x);
    EXPECT_DOUBLE_EQ(d.work_d0, c.landing_x) << "a jumping twin publishes where it lands";
}

INSTANTIATE_TEST_SUITE_P(Sides, TwinFlank, ::testing::ValuesIn(flank_cases));

// With no floor the wreck falls until it passes the view bottom by its rough radius, 64.
TEST_F(Twins, AWreckWithNoFloorFallsPastTheViewBottomBy64)
{
    bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(0, 88);
    ASSERT_TRUE(land_all({&e}));
    std::memset(tile_collision, 0, sizeof tile_collision);
    damage_enemy(e, 7800);
    run({&e}, 1);
    double last_y = e.y;
    for (int f = 0; f < 600 && e.state == 4; ++f) {
        last_y = e.y;
        run({&e}, 1);
    }
    EXPECT_EQ(e.state, 6);
    EXPECT_LT(last_y, 224 + 64);
    EXPECT_GE(e.y, 224 + 64);
}

TEST_F(Twins, FeetBelowTheLiquidLineCostTenHitPointsAFrame)
{
    Enemy& d = bring_director();
    boss_script_state = 2;
    Enemy& e = bring_twin(0, 88);
    ASSERT_TRUE(land_all({&e}));
    int hp = e.hp;
    master_enemy_index = d.slot;
    d.y = e.y + e.box_bottom - 1;
    run({&e}, 3);
    EXPECT_EQ(e.hp, hp - 30);
    d.y = e.y + e.box_bottom;
    run({&e}, 3);
    EXPECT_EQ(e.hp, hp - 30);
    master_enemy_index = -1;
}

// A twin's map row is its index: picture frames from 3 x r, part kinds
// 31 + 2 x r and 32 + 2 x r, gauge r. The director gives 0 or 1; a twin
// placed by a map cell can have any row, and taken as its index a row of 4
// or more would write its gauge past the gauge table (4 slots) and ask for
// part kinds no member runs. Such a twin is taken as twin 0.
TEST_F(Twins, AMapPlacedTwinOnAnyOtherRowIsTwinZero)
{
    ASSERT_LE(boss_gauge_slots, 5) << "row 5 lies past the gauge table";
    const struct {
        int row, gauge, first_part_kind;
    } rows[] = {{0, 0, 31}, {1, 1, 33}, {5, 0, 31}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        SetUp();
        bring_director();
        Enemy& e = bring_twin(r.row, 88);
        clear_gauges();
        run({&e}, 1);
        EXPECT_EQ(boss_gauge_max[r.gauge], 7800);
        EXPECT_EQ(part(e, 2, 0)->kind, r.first_part_kind);
        TearDown();
    }
}

}  // namespace

namespace {

// Each twin's parts as it enters: twin r's own kind k = 31 + 2r (its
// missile box and front weapons k + 1); list 1 drawn at brightness 192.
// The knees hang one hip bone (20) below their hips once placed.
struct TwinPart {
    int list, index;
    int kind_offset;      // added to k
    int frame;
    int parent_index;     // in the same list, -1 none
    double ox, oy;
    double angle;
};

const TwinPart shared_parts[] = {
    {1, 0, 0, 9, -1, 0, -21, 0},     // shoulder gun
    {1, 1, 0, 0, -1, 0, 12, 256},    // back hip
    {1, 3, 0, 3, 1, 0, 20, 256},     // back knee
    {1, 2, 0, 2, 3, 0, 49, 256},     // back foot
    {1, 5, 1, 8, -1, 16, -32, 0},    // missile box
    {1, 6, 0, 10, -1, 0, 0, 0},      // holder
    {2, 0, 0, 0, -1, 0, 12, 768},    // front hip
    {2, 2, 0, 3, 0, 0, 20, 768},     // front knee
    {2, 1, 0, 2, 2, 0, 49, 768},     // front foot
};

TEST_F(Twins, EachTwinMakesItsPartsInPlace)
{
    bring_director();
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        Enemy& e = bring_twin(r, r == 0 ? 88 : 376);
        const int k = 31 + 2 * r;
        EXPECT_EQ(e.rough_radius, 64);
        // 7800 hit points; circles 26 at (0, -28), 22 at (0, 0), 22 at (3, 39);
        // a box 32 wide each way, 43 up and 62 down
        EXPECT_EQ(e.hp_max, 7800);
        const short circles[3][3] = {{26, 0, -28}, {22, 0, 0}, {22, 3, 39}};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(e.hit_radius[k], circles[k][0]) << k;
            EXPECT_EQ(e.hit_x[k], circles[k][1]) << k;
            EXPECT_EQ(e.hit_y[k], circles[k][2]) << k;
        }
        EXPECT_EQ(e.box_half_width, 32);
        EXPECT_EQ(e.box_top, 43);
        EXPECT_EQ(e.box_bottom, 62);
        EXPECT_EQ(e.margin_x, -1);
        EXPECT_EQ(e.margin_y, -1);
        EXPECT_EQ(e.homing_circle, 0);
        EXPECT_EQ(e.liquid_damage, 1);
        EXPECT_EQ(e.draw_variant, 1);
        EXPECT_EQ(e.part_count_1, 7);
        for (const TwinPart& t : shared_parts) {
            SCOPED_TRACE(::testing::Message() << "list " << t.list << " index " << t.index);
            EnemyPart* p = part(e, t.list, t.index);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->kind, k + t.kind_offset);
            EXPECT_EQ(p->parent_part, t.parent_index < 0 ? nullptr : part(e, t.list, t.parent_index));
            EXPECT_EQ(p->offset_x, t.ox);
            EXPECT_EQ(p->offset_y, t.oy);
            EXPECT_EQ(p->brightness, t.list == 1 ? 192 : 255);
            // the legs keep the angle they were made with as their pose
            if (t.frame == 0 || t.frame == 3) {
                EXPECT_EQ(p->pose_angle, static_cast<short>(t.angle));
            }
        }
        // the missile box sits 16 px along and 32 up on the twin, not drawn back
        EnemyPart* box = part(e, 1, 5);
        EXPECT_DOUBLE_EQ(std::abs(box->x - e.x), 16);
        EXPECT_DOUBLE_EQ(box->y, e.y - 32);
        // the jump flame rides on the back foot
        EnemyPart* flame = part(e, 1, 4);
        ASSERT_NE(flame, nullptr);
        EXPECT_EQ(flame->kind, 14);
        EXPECT_EQ(flame->parent_part, part(e, 1, 2));
        EXPECT_EQ(flame->offset_x, 4);
        EXPECT_EQ(flame->offset_y, 15);
        EXPECT_EQ(flame->brightness, 192);
        // made with the value 100 (a flame its owner forces) at angle 256
        EXPECT_EQ(flame->counter, 100);
        EXPECT_DOUBLE_EQ(flame->work_d[1], 256);
        // the holder keeps the twin's index and its weapons' list places
        EnemyPart* holder = part(e, 1, 6);
        EXPECT_EQ(holder->interval, r);
        EXPECT_EQ(holder->counter, r);
        EXPECT_EQ(holder->work_i[0], r == 0 ? 3 : 6);
        EXPECT_EQ(holder->work_i[1], r == 0 ? 4 : 7);
        // twin 1's three barrels sit on its mount, 8 px back: 8 above, 8
        // below and level
        if (r == 1) {
            EnemyPart* mount = part(e, 2, 6);
            const struct {
                int index;
                double oy;
                int frame;
            } barrels[] = {{3, -8, 1}, {4, 8, 1}, {5, 0, 2}};
            for (const auto& b : barrels) {
                EnemyPart* p = part(e, 2, b.index);
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->kind, k + 1);
                EXPECT_EQ(p->frame, b.frame);
                EXPECT_EQ(p->parent_part, mount);
                EXPECT_EQ(p->offset_x, -8);
                EXPECT_EQ(p->offset_y, b.oy);
            }
            EXPECT_EQ(mount->offset_y, -21);
            EXPECT_EQ(part(e, 2, 7)->offset_y, -21);
        } else {
            EXPECT_EQ(part(e, 2, 3)->offset_y, -21);
            EXPECT_EQ(part(e, 2, 4)->offset_y, -21);
        }
    }
}

}  // namespace
