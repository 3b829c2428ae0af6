// The rules the area enemies share, called straight: the score formula, the
// respawning objects' wait and alerts, the map counts, the map edge and the
// part table entries.
#include <cstring>
#include <string>

#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/shared/area_rules.h"
#include "support/opposition_fixture.h"

namespace {

// Each test starts with every stage event cleared, so the alert counts below see only what the
// call under test raised. Each test ends with the tile tables zeroed, because the solid-column
// test ends with a tile still set in row 0.
class AreaRules : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        for (StageEvent& s : stage_events) s.state = 0;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        OppositionTest::TearDown();
    }
    // Returns the first live stage event of kind 9, the alert these waits raise, or null if there
    // is none. Tests read it only after alerts() has reported a count above zero.
    static const StageEvent* alert()
    {
        for (const StageEvent& s : stage_events)
            if (s.state != 0 && s.kind == 9) return &s;
        return nullptr;
    }
    // Counting rather than finding lets a row check that exactly one alert came, or none at all.
    static int alerts()
    {
        int n = 0;
        for (const StageEvent& s : stage_events) n += s.state != 0 && s.kind == 9;
        return n;
    }
    // live_enemy records are live and tests set them to waiting, so the only spawned record is a
    // successor the call has just sent. Tests free it by slot afterwards so the next row searches
    // a clean table.
    static const Enemy* spawned_successor()
    {
        for (const Enemy& e : enemy_table)
            if (e.state == enemy_spawned) return &e;
        return nullptr;
    }
};

// Difficulty is a global the formula reads. For example, 16 hit points score 320 at difficulty 1
// and 160 at difficulty 0. Zero and one hit point still score 40 and 80.
TEST_F(AreaRules, TheScoreIsFourTimesTheRootOfTheHitPointsAtLeastTwo)
{
    struct Row {
        int hp;
        short difficulty;
        int score;
    } const rows[] = {{0, 1, 40}, {1, 1, 80}, {15, 1, 240}, {16, 1, 320}, {16, 0, 160}, {100, 4, 2000}};
    for (const Row& r : rows) {
        difficulty = r.difficulty;
        EXPECT_EQ(area_score_value(r.hp), r.score) << r.hp << " at " << r.difficulty;
    }
}

TEST_F(AreaRules, ARespawningObjectWaitsUnseenOrGoesForGoodOnceTheStageIsWon)
{
    struct Row {
        short clear_state;
        short state, frame;
    } const rows[] = {{0, enemy_waiting, -1}, {1, enemy_free, 3}, {2, enemy_free, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.clear_state);
        // With the stage not won, the record waits with frame -1 and its timer reset to 0. Once
        // stage_clear_state is 1 or 2 it is freed, and its frame 3 and timer 50 are left as they
        // were.
        stage_clear_state = r.clear_state;
        Enemy& e = live_enemy(300, 100, 10);
        e.state_timer = 50;
        e.frame = 3;
        begin_respawn_wait(e);
        EXPECT_EQ(e.state, r.state);
        EXPECT_EQ(e.frame, r.frame);
        EXPECT_EQ(e.state_timer, r.state == enemy_waiting ? 0 : 50);
        e.state = enemy_free;
    }
    // Restores the global so later tests see a stage that is not won.
    stage_clear_state = 0;
}

// Waiting 300: the alert 48 frames before (timer 252), the successor once
// the timer is past 300, from the record's own cell at the placed height.
TEST_F(AreaRules, TheWaitAlertsFortyEightFramesAheadAndSendsTheSuccessorAfterIt)
{
    struct Row {
        int timer;
        int alerts;
        bool successor;
    } const rows[] = {{251, 0, false}, {252, 1, false}, {253, 0, false}, {300, 0, false}, {301, 0, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        // Cleared on every row, since an alert left from the 252 row would otherwise be counted on
        // the rows after it.
        for (StageEvent& s : stage_events) s.state = 0;
        Enemy& e = live_enemy(300, 100, 10);
        e.state = enemy_waiting;
        e.cell_column = 18;
        e.cell_row = 6;
        e.state_timer = r.timer;
        wait_to_respawn(e, 300, 5, 1, 40);
        EXPECT_EQ(alerts(), r.alerts);
        if (r.alerts) {
            EXPECT_EQ(alert()->angle, 0);
            EXPECT_DOUBLE_EQ(alert()->x, 300);
            EXPECT_DOUBLE_EQ(alert()->y, 0);
            EXPECT_EQ(alert()->param1, 5);
            EXPECT_EQ(alert()->param2, 0);
            EXPECT_EQ(alert()->owner, nullptr);
        }
        // The record is freed on the very call that sends its successor, so the cell holds at most
        // one of them.
        EXPECT_EQ(e.state, r.successor ? enemy_free : enemy_waiting);
        const Enemy* next = spawned_successor();
        EXPECT_EQ(next != nullptr, r.successor);
        if (next) {
            EXPECT_DOUBLE_EQ(next->x, 300);
            EXPECT_DOUBLE_EQ(next->y, 40);
            EXPECT_EQ(next->cell_column, 18);
            EXPECT_EQ(next->cell_row, 6);
            EXPECT_EQ(next->frame, 0);
            EXPECT_EQ(next->spawn_flag, 0);
            EXPECT_EQ(next->angle, 0);
            // The successor is found through a const pointer, so it is freed through its slot in
            // the table.
            enemy_table[next->slot].state = enemy_free;
        }
        e.state = enemy_free;
    }
}

// With neither respawn_hold nor stage_clear_state set, a timer of 100 reads 100 after the call.
// With either one set it reads 99, so the wait makes no headway.
TEST_F(AreaRules, TheWaitHoldsWhileABossHoldsRespawnsOrTheStageIsWon)
{
    struct Row {
        short hold, clear;
        int timer_then;
    } const rows[] = {{1, 0, 99}, {0, 1, 99}, {0, 0, 100}};
    for (const Row& r : rows) {
        respawn_hold = r.hold;
        stage_clear_state = r.clear;
        Enemy& e = live_enemy(300, 100, 10);
        e.state = enemy_waiting;
        e.state_timer = 100;
        wait_to_respawn(e, 300, 0, 1, 40);
        EXPECT_EQ(e.state_timer, r.timer_then) << r.hold << " " << r.clear;
        e.state = enemy_free;
    }
    respawn_hold = 0;
    stage_clear_state = 0;
}

TEST_F(AreaRules, TheWaitFromTheTopAlertsAtTheTopEdge)
{
    Enemy& e = live_enemy(260, 100, 10);
    e.state = enemy_waiting;
    e.state_timer = 152;
    // A wait of 200 alerts at timer 152, which is 200 less 48. Here the alert comes at angle 768
    // at the record's x, while raise_alert_from_bottom gives angle 256 at the x it is passed and y
    // 0.
    wait_to_respawn_from_top(e, 200, 1, 40);
    ASSERT_EQ(alerts(), 1);
    EXPECT_EQ(alert()->angle, 768);
    EXPECT_DOUBLE_EQ(alert()->x, 260);
    EXPECT_EQ(alert()->param1, 0);
    raise_alert_from_bottom(90);
    int bottom = 0;
    for (const StageEvent& s : stage_events)
        if (s.state != 0 && s.kind == 9 && s.angle == 256) {
            ++bottom;
            EXPECT_DOUBLE_EQ(s.x, 90);
            EXPECT_DOUBLE_EQ(s.y, 0);
            EXPECT_EQ(s.param1, 0);
            EXPECT_EQ(s.param2, 0);
        }
    EXPECT_EQ(bottom, 1);
}

TEST_F(AreaRules, ASuccessorWaitAlertsOnItsFrameAndHoldsOnlyForABossWhenAsked)
{
    // The third value is the alert angle, which the rows check as alert()->angle: 512 for held and
    // 0 for free_running. The alert comes exactly at timer 100 and the successor only once the
    // timer has passed 150.
    const SuccessorWait held{100, 150, 512, true, 1};
    const SuccessorWait free_running{100, 150, 0, false, 1};
    struct Row {
        const SuccessorWait* w;
        // Under respawn_hold, held's timer goes from 100 to 99 with no alert. free_running ignores
        // the hold and alerts at 100.
        short hold;
        int timer;
        int timer_then, alerts;
        bool successor;
    } const rows[] = {
        {&held, 1, 100, 99, 0, false},        {&free_running, 1, 100, 100, 1, false},
        {&held, 0, 100, 100, 1, false},       {&held, 0, 99, 99, 0, false},
        {&held, 0, 150, 150, 0, false},       {&held, 0, 151, 151, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        for (StageEvent& s : stage_events) s.state = 0;
        respawn_hold = r.hold;
        Enemy& e = live_enemy(300, 100, 10);
        e.state = enemy_waiting;
        e.state_timer = r.timer;
        wait_for_successor(e, *r.w, 70);
        EXPECT_EQ(e.state_timer, r.timer_then);
        EXPECT_EQ(alerts(), r.alerts);
        if (r.alerts) {
            EXPECT_EQ(alert()->angle, r.w->alert_angle);
            EXPECT_EQ(alert()->param1, 0);
        }
        const Enemy* next = spawned_successor();
        EXPECT_EQ(next != nullptr, r.successor);
        if (next) {
            EXPECT_DOUBLE_EQ(next->y, 70);
            enemy_table[next->slot].state = enemy_free;
        }
        e.state = enemy_free;
    }
    respawn_hold = 0;
}

// An unbreakable solid tile (durability 0 or less) in the column or either
// neighbour, any row; a breakable one does not count.
TEST_F(AreaRules, ASolidColumnNearIsAnUnbreakableTileWithinOneColumn)
{
    // Each tile sits in the bottom row, yet the check covers every row, as the row-0 case at the
    // end shows. Columns 9 to 11 count for column 10. Durability 5 makes the tile breakable, so it
    // does not count, while -1 does.
    struct Row {
        int tile_column;
        int durability;
        unsigned char near;
    } const rows[] = {{9, 0, 1}, {10, 0, 1}, {11, 0, 1}, {8, 0, 0}, {12, 0, 0}, {10, 5, 0}, {10, -1, 1}};
    for (const Row& r : rows) {
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        tile_collision[map_height - 1][r.tile_column] = 1;
        tile_durability[map_height - 1][r.tile_column] = r.durability;
        EXPECT_EQ(has_solid_column_near(10), r.near) << r.tile_column << " " << r.durability;
    }
    // Only the collision table is cleared here. Durability 0 at column 10 then makes the row-0
    // tile unbreakable.
    std::memset(tile_collision, 0, sizeof tile_collision);
    EXPECT_EQ(has_solid_column_near(10), 0);
    tile_collision[0][10] = 1;
    EXPECT_EQ(has_solid_column_near(10), 1);
}

TEST_F(AreaRules, TheMapCountRefusesAndSendsAwayOnlyMapPlacedEnemies)
{
    // Only spawn_flag 1 records are touched. For example, live_last 3 is refused and live_last 2
    // is not. With live_left 3, timer 511 leaves the flag at 0 and timer 512 sets it to 1.
    struct Row {
        unsigned char spawn_flag;
        int live_last, live_left, timer;
        bool refused;
        unsigned char leaves;
    } const rows[] = {
        {1, 2, 2, 0, false, 0},   {1, 3, 3, 511, true, 0}, {1, 4, 3, 512, true, 1},
        {1, 0, 4, 0, false, 1},   {0, 9, 9, 600, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.live_last << " " << r.live_left << " " << r.timer);
        Enemy& e = live_enemy(300, 100, 10);
        e.spawn_flag = r.spawn_flag;
        e.state_timer = r.timer;
        // 7 is a marker value: if it survives, set_leave_by_map_count did not write the flag.
        e.leave_off_screen = 7;
        KindCount* count = kind_count_of(e.kind);
        ASSERT_NE(count, nullptr);
        count->live_last = r.live_last;
        count->live_left = r.live_left;
        set_leave_by_map_count(e, 3);
        EXPECT_EQ(e.leave_off_screen, r.spawn_flag ? r.leaves : 7);
        EXPECT_EQ(refuse_over_map_count(e, 3), r.refused);
        EXPECT_EQ(e.state, r.refused ? enemy_free : enemy_live);
        e.state = enemy_free;
        // The kind's count is shared by every record of that kind, so it is zeroed before the next
        // row and the next test.
        count->live_last = count->live_left = 0;
    }
}

TEST_F(AreaRules, TheMapEdgeIsTheTopGoingUpOrTheBottomGoingDown)
{
    struct Row {
        double y, vy;
        bool edge;
    } const rows[] = {{0, -1, true}, {0.5, -1, false}, {0, 1, false}, {-3, 0, false},
                      {800, 1, true}, {799.5, 1, false}, {800, -1, false}};
    for (const Row& r : rows) {
        Enemy& e = live_enemy(300, r.y, 10);
        e.vy = r.vy;
        EXPECT_EQ(is_at_map_edge(e), r.edge) << r.y << " " << r.vy;
        e.state = enemy_free;
    }
}

// An entry of an owner's part table: made with its spawn index, kind,
// offsets, angle and frame, entered at its position of its list (the count
// raised to cover it), on the part at its parent's position.
TEST_F(AreaRules, APartEntryIsMadeAndEnteredWhereItsSpecSays)
{
    Enemy& e = live_enemy(300, 100, 10);
    // The first two values pick list and position: hip goes to list 2 at position 3, which raises
    // part_count_2 to 4. The last value is the frame. Foot's eighth and ninth values, 2 and 3,
    // name hip's place as its parent, and hip's 0 and 0 give no parent.
    const AreaPartSpec hip{2, 3, 5, 27, -6, 9, 256, 0, 0, 4};
    const AreaPartSpec foot{1, 1, 2, 27, 0, 16, 768, 2, 3, 7};
    EnemyPart* h = add_area_part(e, hip);
    // The foot must come after the hip, since its parent is looked up at a place only the hip
    // fills.
    EnemyPart* f = add_area_part(e, foot);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(e.part_count_2, 4);
    EXPECT_EQ(e.part_count_1, 2);
    EXPECT_EQ(&enemy_part_table[e.part_list_2[3]], h);
    EXPECT_EQ(&enemy_part_table[e.part_list_1[1]], f);
    EXPECT_EQ(h->list_index, 5);
    EXPECT_EQ(h->kind, 27);
    EXPECT_DOUBLE_EQ(h->offset_x, -6);
    EXPECT_DOUBLE_EQ(h->offset_y, 9);
    EXPECT_DOUBLE_EQ(h->base_angle, 256);
    EXPECT_EQ(h->frame, 4);
    EXPECT_EQ(h->parent_part, nullptr);
    EXPECT_EQ(h->owner, &e);
    EXPECT_EQ(f->list_index, 2);
    EXPECT_EQ(f->parent_part, h);
    EXPECT_EQ(f->frame, 7);
    // an entry at a lower position leaves the counts
    const AreaPartSpec low{2, 0, 0, 27, 0, 0, 0, 0, 0, 0};
    add_area_part(e, low);
    EXPECT_EQ(e.part_count_2, 4);
}

}  // namespace

namespace {

// A full part table frees the owner, and the entry stays as it was.
TEST_F(AreaRules, AFullPartTableFreesTheOwner)
{
    Enemy& e = live_enemy(300, 100, 10);
    // Marking every part slot busy leaves add_area_part no free part to take.
    for (EnemyPart& p : enemy_part_table) p.state = 1;
    const AreaPartSpec spec{1, 0, 0, 27, 0, 0, 0, 0, 0, 0};
    // -1 acts as a sentinel: if it survives, the failed add wrote nothing into the owner's list.
    e.part_list_1[0] = -1;
    EXPECT_EQ(add_area_part(e, spec), nullptr);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(e.part_list_1[0], -1);
    EXPECT_EQ(e.part_count_1, 0);
    // Restores the pool so later tests can take parts again.
    for (EnemyPart& p : enemy_part_table) p.state = 0;
}

}  // namespace
