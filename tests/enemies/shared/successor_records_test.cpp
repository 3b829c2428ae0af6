// The successor a respawning area object sends once its wait is over, as
// the spawn makes it, through both waits: the given spawn id from the first
// free slot of its band (no offset), at the object's x and the placed
// height, on the object's map cell, angle 0, spawn flags 0, not map-placed,
// spawn value 0; and the alert of the successor wait, with no parameters.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/stage_event.h"
#include "core/world/enemy.h"
#include "enemies/shared/area_rules.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int waiting_id = 1;       // the band of spawn ids 0-63 (not reserved)
constexpr short waiting_offset = 3; // the waiting object sits 3 slots into it

class SuccessorRecords : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        for (StageEvent& s : stage_events) s.state = 0;
    }
    // A waiting object past its wait, 3 slots into its band, on cell (18, 6).
    static Enemy& waiting_object()
    {
        Enemy& e = *spawn_enemy(waiting_id, 0, 300, 100, -1, -1, 0, 0, waiting_offset, 0, 0);
        e.kind = memberless_kind;
        e.state = enemy_waiting;
        e.cell_column = 18;
        e.cell_row = 6;
        return e;
    }
    static const Enemy* successor(const Enemy& waiting)
    {
        for (const Enemy& e : enemy_table)
            if (e.state == enemy_spawned && &e != &waiting) return &e;
        return nullptr;
    }
    static void expect_successor(const Enemy& waiting, double placed_y)
    {
        const Enemy* next = successor(waiting);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->slot, enemy_band_start[1]);
        EXPECT_DOUBLE_EQ(next->x, 300);
        EXPECT_DOUBLE_EQ(next->y, placed_y);
        EXPECT_EQ(next->cell_column, 18);
        EXPECT_EQ(next->cell_row, 6);
        EXPECT_EQ(next->angle, 0);
        EXPECT_EQ(next->frame, 0);
        EXPECT_EQ(next->spawn_flag, 0);
        EXPECT_EQ(next->spawn_value, 0);
    }
};

TEST_F(SuccessorRecords, TheRespawnWaitSendsItsSuccessorFromTheBandsStart)
{
    Enemy& e = waiting_object();
    ASSERT_EQ(e.slot, enemy_band_start[1] + waiting_offset);
    e.state_timer = 301;
    wait_to_respawn(e, 300, 0, waiting_id, 40);
    EXPECT_EQ(e.state, enemy_free);
    expect_successor(e, 40);
}

TEST_F(SuccessorRecords, TheSuccessorWaitSendsItsSuccessorAndAlertsPlainly)
{
    const SuccessorWait w{100, 150, 512, false, waiting_id};
    Enemy& e = waiting_object();
    e.state_timer = 100;
    wait_for_successor(e, w, 70);
    const StageEvent* alert = nullptr;
    for (const StageEvent& s : stage_events)
        if (s.state != 0 && s.kind == 9) alert = &s;
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->angle, 512);
    EXPECT_DOUBLE_EQ(alert->x, 300);
    EXPECT_DOUBLE_EQ(alert->y, 0);
    EXPECT_EQ(alert->param1, 0);
    EXPECT_EQ(alert->param2, 0);
    EXPECT_EQ(alert->owner, nullptr);
    e.state_timer = 151;
    wait_for_successor(e, w, 70);
    EXPECT_EQ(e.state, enemy_free);
    expect_successor(e, 70);
}

}  // namespace
