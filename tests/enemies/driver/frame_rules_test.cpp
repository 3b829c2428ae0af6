// The per-enemy frame of the driver around a kind without a member: flash,
// knock and landing pause, the dying facing, the counts and the map cell's
// respawn delay, the wipe, and the timers.
#include <string>

#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"
#include "support/runtime_rand.h"

namespace {

class FrameRules : public OppositionTest {
protected:
    void TearDown() override
    {
        screen_flash = 0;
        respawn_hold = 0;
        OppositionTest::TearDown();
    }
};

// The hit flash fades by 16 a frame, a knock by 0.08, a landing pause by 1.
TEST_F(FrameRules, FlashKnockAndLandingPauseFade)
{
    struct Row {
        short flash;
        double knock;
        short pause;
        short flash_then;
        double knock_then;
        short pause_then;
    } const rows[] = {{40, 0.5, 3, 24, 0.42, 2}, {10, 0.05, 0, 0, 0, 0}, {16, 0.08, 1, 0, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flash);
        Enemy& e = live_enemy(300, 100, 10);
        e.flash = r.flash;
        e.contact_cooldown = r.knock;
        e.landing_pause = r.pause;
        update_enemy(e, 0);
        EXPECT_EQ(e.flash, r.flash_then);
        EXPECT_NEAR(e.contact_cooldown, r.knock_then, 1e-12);
        EXPECT_EQ(e.landing_pause, r.pause_then);
        e.state = enemy_free;
    }
}

// A dying enemy settles its facing to the nearer side.
TEST_F(FrameRules, ADyingEnemySettlesItsFacing)
{
    struct Row {
        short facing, settled;
    } const rows[] = {{127, 0}, {128, 255}, {0, 0}, {255, 255}};
    for (const Row& r : rows) {
        Enemy& e = live_enemy(300, 100, 10);
        e.state = enemy_dying;
        e.facing = r.facing;
        update_enemy(e, 0);
        EXPECT_EQ(e.facing, r.settled) << r.facing;
        e.state = enemy_free;
    }
    // a live one keeps its turn
    Enemy& live = live_enemy(300, 100, 10);
    live.facing = 100;
    update_enemy(live, 0);
    EXPECT_EQ(live.facing, 100);
}

TEST_F(FrameRules, TheFrameRemembersWhereTheEnemyWas)
{
    Enemy& e = live_enemy(300, 100, 10);
    e.prev_x = 1;
    e.prev_y = 2;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.prev_x, 300);
    EXPECT_DOUBLE_EQ(e.prev_y, 100);
}

// A solid enemy is only drawn in its band's pass (its timers stand); the
// late pass (force 1) runs its frame.
TEST_F(FrameRules, ASolidEnemyRunsOnlyInTheLatePass)
{
    Enemy& e = live_enemy(300, 100, 10);
    e.solid = 1;
    e.flash = 40;
    e.state_timer = 5;
    update_enemy(e, 0);
    EXPECT_EQ(e.state_timer, 5);
    EXPECT_EQ(e.flash, 24);   // the flash still fades
    update_enemy(e, 1);
    EXPECT_EQ(e.state_timer, 6);
}

// The state timer wraps at 268435455; the activity counter counts while the
// enemy is awake and not appearing, and wraps likewise.
TEST_F(FrameRules, TheTimersCountAndWrap)
{
    struct Row {
        int timer, counter;
        unsigned char awake;
        short appear_phase;
        int timer_then, counter_then;
    } const rows[] = {
        {5, 7, 1, 0, 6, 8},
        {268435453, 268435453, 1, 0, 268435454, 268435454},
        {268435454, 268435454, 1, 0, 0, 0},
        {5, 7, 1, 1, 6, 7},
        {5, 7, 0, 0, 6, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        Enemy& e = live_enemy(-500, 100, 10);   // outside its margins: asleep stays asleep
        e.awake = r.awake;
        e.margin_x = e.margin_y = 48;
        e.state_timer = r.timer;
        e.counter = r.counter;
        e.appear_phase = r.appear_phase;
        update_enemy(e, 0);
        EXPECT_EQ(e.state_timer, r.timer_then);
        EXPECT_EQ(e.counter, r.counter_then);
        e.state = enemy_free;
    }
}

// The boss's respawn hold runs down by 1 on each awake enemy's frame.
TEST_F(FrameRules, TheRespawnHoldRunsDownOnAwakeFrames)
{
    Enemy& e = live_enemy(300, 100, 10);
    respawn_hold = 3;
    update_enemy(e, 0);
    EXPECT_EQ(respawn_hold, 2);
    respawn_hold = 0;
    update_enemy(e, 0);
    EXPECT_EQ(respawn_hold, 0);
}

// The wipe of a boss's death takes every wipeable enemy not yet dying, on
// the frame the flash is full.
TEST_F(FrameRules, TheWipeTakesWipeableEnemiesAtAFullFlash)
{
    struct Row {
        short flash;
        unsigned char wipe;
        short state, state_then;
    } const rows[] = {
        {255, 1, enemy_live, enemy_dying}, {254, 1, enemy_live, enemy_live}, {300, 1, enemy_live, enemy_dying},
        {255, 0, enemy_live, enemy_live},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.flash << " " << int(r.wipe));
        Enemy& e = live_enemy(300, 100, 10);
        e.wipe_flag = r.wipe;
        e.state = r.state;
        e.state_timer = 5;
        screen_flash = r.flash;
        update_enemy(e, 0);
        EXPECT_EQ(e.state, r.state_then);
        // a wiped enemy's frame ends there
        EXPECT_EQ(e.state_timer, r.state_then == enemy_dying ? 5 : 6);
        e.state = enemy_free;
    }
}

// A live enemy holds its map cell: the cell's respawn timer and delay are
// its own delay; a cell outside the map is left.
TEST_F(FrameRules, ALiveEnemyWritesItsRespawnDelayToItsCell)
{
    struct Row {
        int column, row;
        bool written;
    } const rows[] = {{3, 4, true}, {0, 0, true}, {99, 49, true}, {-1, 4, false}, {3, -1, false}, {100, 4, false},
                      {3, 50, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.column << "," << r.row);
        Enemy& e = live_enemy(300, 100, 10);
        e.cell_column = static_cast<short>(r.column);
        e.cell_row = static_cast<short>(r.row);
        e.respawn_delay = 77;
        map_respawn_timer[4][3] = 5;
        map_respawn_delay[4][3] = 5;
        update_enemy(e, 0);
        if (r.written) {
            EXPECT_EQ(map_respawn_timer[r.row][r.column], 77);
            EXPECT_EQ(map_respawn_delay[r.row][r.column], 77);
            map_respawn_timer[r.row][r.column] = 0;
            map_respawn_delay[r.row][r.column] = 0;
        } else {
            EXPECT_EQ(map_respawn_timer[4][3], 5);
            EXPECT_EQ(map_respawn_delay[4][3], 5);
        }
        e.state = enemy_free;
    }
}

// A map-placed enemy counts itself live this frame; one no longer live
// lowers the count of those left.
TEST_F(FrameRules, AMapPlacedEnemyCountsItselfByKind)
{
    Enemy& e = live_enemy(300, 100, 10);
    e.spawn_flag = 1;
    KindCount* count = kind_count_of(e.kind);
    ASSERT_NE(count, nullptr);
    count->live_now = 2;
    count->live_left = 5;
    update_enemy(e, 0);
    EXPECT_EQ(count->live_now, 3);
    EXPECT_EQ(count->live_left, 5);
    e.state = enemy_dying;
    update_enemy(e, 0);
    EXPECT_EQ(count->live_now, 3);
    EXPECT_EQ(count->live_left, 4);
    Enemy& other = live_enemy(320, 100, 10);
    update_enemy(other, 0);
    EXPECT_EQ(count->live_now, 3);
    count->live_now = count->live_left = 0;
}

// A map-placed enemy that leaves is removed once it and its parts are out of
// the view; others sleep outside their margins.
TEST_F(FrameRules, ALeavingMapPlacedEnemyIsRemovedOutOfView)
{
    struct Row {
        unsigned char spawn_flag, leave;
        double x;
        short state;
        unsigned char awake;
    } const rows[] = {
        {1, 1, -200, enemy_free, 1}, {1, 1, 300, enemy_live, 1}, {1, 0, -200, enemy_live, 1},
        {0, 1, -200, enemy_live, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.spawn_flag) << int(r.leave) << " " << r.x);
        Enemy& e = live_enemy(r.x, 100, 10);
        e.spawn_flag = r.spawn_flag;
        e.leave_off_screen = r.leave;
        e.margin_x = e.margin_y = 48;
        e.awake = 1;
        update_enemy(e, 0);
        EXPECT_EQ(e.state, r.state);
        EXPECT_EQ(e.awake, r.awake);
        e.state = enemy_free;
    }
}

}  // namespace

namespace {

// Area 6's liquid line runs area 2's line and bobs 1.6 faster (4.8 a frame
// in all, wrapped into 0-1024); every scaled_interval(18, 2) frames of its
// state timer, while the stage is not won, it drops a liquid drop (spawn id
// 214, flags 8) at y 0 and x 224 + rand % 801 - 400.
class Area6LiquidLine : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 21;
        master_enemy_index = -1;
    }
    void TearDown() override
    {
        master_enemy_index = -1;
        stage_clear_state = 0;
        OppositionTest::TearDown();
    }
    static int drops()
    {
        int n = 0;
        for (const Enemy& d : enemy_table) n += d.state == enemy_spawned && d.kind == 22 && d.slot >= 800;
        return n;
    }
};

TEST_F(Area6LiquidLine, BobsFasterThanAreaTwosLine)
{
    Enemy& e = *spawn_enemy(192 + 24, 0, 0, 300, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    struct Row {
        double phase, phase_then;
    } const rows[] = {{100, 104.8}, {1019, 1023.8}, {1020, 0.8}, {-10, 1018.8}};
    for (const Row& r : rows) {
        e.work_d2 = r.phase;
        e.state_timer = 1;
        update_enemy(e, 0);
        EXPECT_NEAR(e.work_d2, r.phase_then, 1e-9) << r.phase;
    }
}

TEST_F(Area6LiquidLine, DropsALiquidDropEveryIntervalUnlessTheStageIsWon)
{
    Enemy& e = *spawn_enemy(192 + 24, 0, 0, 300, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    const int interval = scaled_interval(18, 2);
    struct Row {
        int timer;
        short clear;
        int drops;
    } const rows[] = {{interval * 3, 0, 1}, {interval * 3 + 1, 0, 0}, {interval * 3 - 1, 0, 0}, {interval * 2, 1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        for (Enemy& d : enemy_table)
            if (d.kind == 22) d.state = enemy_free;
        stage_clear_state = r.clear;
        e.state_timer = r.timer;
        sys_srand(7);
        RuntimeRand rr{7};
        update_enemy(e, 0);
        EXPECT_EQ(drops(), r.drops);
        EXPECT_EQ(e.phase, 0);
        for (const Enemy& d : enemy_table)
            if (d.state == enemy_spawned && d.kind == 22 && d.slot >= 800) {
                EXPECT_DOUBLE_EQ(d.x, 224 + (rr.next() % 801 - 400));
                EXPECT_DOUBLE_EQ(d.y, 0);
                EXPECT_EQ(d.frame, 8);
                EXPECT_EQ(d.angle, 0);
                EXPECT_EQ(d.cell_column, -1);
                EXPECT_EQ(d.cell_row, -1);
                EXPECT_EQ(d.spawn_flag, 0);
                EXPECT_EQ(d.spawn_value, 0);
            }
    }
}

}  // namespace
