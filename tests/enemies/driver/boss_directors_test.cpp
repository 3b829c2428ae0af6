// The extra boss's director (kind 31 of the extra area's second stage): it
// waits out the stage's opening, raises the warning and the boss music once,
// and sends the boss 320 frames on.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/stage_event.h"
#include "core/world/aux_object.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int director_id = 95;   // kind 31 in the band of slots 160-479
constexpr int boss_kind = 32;     // spawn id 160: kind 32 in the band of slots 480-799
constexpr short extra_boss_stage = 30;
constexpr int warning_event = 2, music_event = 5;

int live_events_of_kind(int kind)
{
    int n = 0;
    for (const StageEvent& s : stage_events)
        if (s.state != 0 && s.kind == kind) ++n;
    return n;
}

int live_bosses()
{
    int n = 0;
    for (const Enemy& e : enemy_table)
        if (e.state != 0 && e.kind == boss_kind && e.slot >= 480 && e.slot < 800) ++n;
    return n;
}

struct DirectorCase {
    const char* name;
    int frame_counter;          // the stage's frame; 240 or less holds the director's timer at 0
    short script_state;         // boss_script_state before: 2 means a warning is already up
    int warned_at;              // the director's state timer on the frame it warns; -1 never
    int boss_at;                // the state timer on the frame the boss comes; -1 never
};

const DirectorCase director_cases[] = {
    {"AfterTheOpening", 241, 0, 1, 321},
    {"WarningAlreadyUp", 241, 2, -1, 321},
    {"DuringTheOpening", 240, 0, -1, -1},
};

class ExtraBossDirector : public OppositionTest, public ::testing::WithParamInterface<DirectorCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = extra_boss_stage;
        for (StageEvent& s : stage_events) s.state = 0;
    }
    void TearDown() override
    {
        boss_script_state = 0;
        frame_counter = 0;
        OppositionTest::TearDown();
    }
};

TEST_P(ExtraBossDirector, WarnsOnceOnItsSecondFrameAndSendsTheBossAfter320)
{
    const DirectorCase& c = GetParam();
    frame_counter = c.frame_counter;
    boss_script_state = c.script_state;
    Enemy& e = *spawn_enemy(director_id, 0, 800, 120, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(live_events_of_kind(warning_event), 0);
    int warned_at = -1, boss_at = -1;
    for (int f = 0; f < 400 && e.state == enemy_live; ++f) {
        int timer = e.state_timer;
        int warnings = live_events_of_kind(warning_event), music = live_events_of_kind(music_event);
        update_enemy(e, 0);
        if (live_events_of_kind(warning_event) > warnings) {
            EXPECT_EQ(warned_at, -1) << "a second warning at state timer " << timer;
            EXPECT_EQ(live_events_of_kind(music_event), music + 1);
            EXPECT_EQ(boss_script_state, 2);
            warned_at = timer;
        }
        if (boss_at < 0 && live_bosses() > 0) boss_at = timer;
    }
    EXPECT_EQ(warned_at, c.warned_at);
    EXPECT_EQ(boss_at, c.boss_at);
    if (c.boss_at >= 0) {
        EXPECT_EQ(e.state, enemy_free);
        EXPECT_EQ(live_bosses(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExtraBossDirector, ::testing::ValuesIn(director_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// What every director is made with: never hit, never culled, never wiped,
// awake, staying, phase 0.
void expect_director_set_up(const Enemy& e)
{
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.rough_radius, 0);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_DOUBLE_EQ(e.margin_x, -1);
    EXPECT_DOUBLE_EQ(e.margin_y, -1);
    EXPECT_EQ(e.awake, 1);
    EXPECT_EQ(e.leave_off_screen, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.wipe_flag, 0);
}

const StageEvent* first_event_of_kind(int kind)
{
    for (const StageEvent& s : stage_events)
        if (s.state != 0 && s.kind == kind) return &s;
    return nullptr;
}

// The warning (kind 2) and the boss music (kind 5, its second parameter 1)
// both at (0, 0) with no owner.
void expect_warning_and_music()
{
    const StageEvent* warning = first_event_of_kind(warning_event);
    const StageEvent* music = first_event_of_kind(music_event);
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(music, nullptr);
    for (const StageEvent* s : {warning, music}) {
        EXPECT_EQ(s->owner, nullptr);
        EXPECT_DOUBLE_EQ(s->x, 0);
        EXPECT_DOUBLE_EQ(s->y, 0);
        EXPECT_EQ(s->angle, 0);
        EXPECT_EQ(s->param1, 0);
    }
    EXPECT_EQ(warning->param2, 0);
    EXPECT_EQ(music->param2, 1);
}

// A record the directors send: angle 0, spawn flags 0, not map-placed,
// spawn value 0, on no map cell but the row that names a twin.
void expect_sent_plainly(const Enemy& e, int row)
{
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.spawn_flag, 0);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.cell_column, -1);
    EXPECT_EQ(e.cell_row, row);
}

class BossDirectors : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        for (StageEvent& s : stage_events) s.state = 0;
    }
    void TearDown() override
    {
        boss_script_state = 0;
        boss_script_value = 0;
        frame_counter = 0;
        OppositionTest::TearDown();
    }
    static const Enemy* spawned_of_kind(int kind, int first_slot)
    {
        for (const Enemy& e : enemy_table)
            if (e.state == enemy_spawned && e.kind == kind && e.slot >= first_slot) return &e;
        return nullptr;
    }
};

// The generic director (kind 31 of an area's fourth stage) warns on its
// first frame and sends the boss (spawn id 96, kind 32) where it stands on
// the frame its state timer is above 320.
TEST_F(BossDirectors, TheGenericDirectorWarnsAtOnceAndSendsTheBossPast320)
{
    stage_id = 4;
    Enemy& e = *spawn_enemy(95, 0, 300, 80, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    expect_director_set_up(e);
    expect_warning_and_music();
    struct Row {
        int timer;
        bool boss;
    } const rows[] = {{319, false}, {320, false}, {321, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        e.state_timer = r.timer;
        update_enemy(e, 0);
        const Enemy* boss = spawned_of_kind(32, 160);
        EXPECT_EQ(boss != nullptr, r.boss);
        EXPECT_EQ(e.state, r.boss ? enemy_free : enemy_live);
        if (boss) {
            EXPECT_DOUBLE_EQ(boss->x, 300);
            EXPECT_DOUBLE_EQ(boss->y, 80);
            expect_sent_plainly(*boss, -1);
        }
    }
}

// The extra boss's director stands 8 px up at the map's right end, and its
// boss takes slot 513 onward, where it stands.
TEST_F(BossDirectors, TheExtraBossDirectorStandsAtTheMapEndAndSendsItsBossFromSlot513)
{
    stage_id = extra_boss_stage;
    frame_counter = 241;
    Enemy& e = *spawn_enemy(director_id, 0, 800, 120, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    expect_director_set_up(e);
    EXPECT_DOUBLE_EQ(e.x, 100 * 16);
    EXPECT_DOUBLE_EQ(e.y, 112);
    update_enemy(e, 0);
    expect_warning_and_music();
    e.state_timer = 321;
    update_enemy(e, 0);
    const Enemy* boss = spawned_of_kind(boss_kind, 480);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->slot, 513);
    EXPECT_DOUBLE_EQ(boss->x, 1600);
    EXPECT_DOUBLE_EQ(boss->y, 112);
    expect_sent_plainly(*boss, -1);
}

// The extra mid-boss director (kind 32 of the extra area's first stage)
// waits for the robot's own x to reach its own, then sends the twin
// mid-bosses (spawn id 95, kind 31) 336 px to each side at y 48, the left
// one on map row 0 and the right one on row 1, and counts two bosses.
TEST_F(BossDirectors, TheExtraMidbossDirectorSendsTheTwinsOnceTheRobotReachesIt)
{
    stage_id = 29;
    Enemy& e = *spawn_enemy(96, 0, 400, 120, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    expect_director_set_up(e);
    EXPECT_EQ(boss_script_state, 0);
    EXPECT_EQ(boss_script_value, e.slot);
    EXPECT_EQ(first_event_of_kind(warning_event), nullptr);
    player.player_x = 399;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(spawned_of_kind(31, 160), nullptr);
    player.player_x = 400;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 2);
    EXPECT_EQ(boss_count, 2);
    EXPECT_EQ(boss_script_state, 2);
    int twins = 0;
    for (const Enemy& t : enemy_table)
        if (t.state == enemy_spawned && t.kind == 31) {
            ++twins;
            bool left = t.x < 400;
            EXPECT_DOUBLE_EQ(t.x, left ? 400 - 336 : 400 + 336);
            EXPECT_DOUBLE_EQ(t.y, 48);
            expect_sent_plainly(t, left ? 0 : 1);
        }
    EXPECT_EQ(twins, 2);
    update_enemy(e, 0);
    int after = 0;
    for (const Enemy& t : enemy_table) after += t.state == enemy_spawned && t.kind == 31;
    EXPECT_EQ(after, 2) << "the twins come once";
}

}  // namespace

namespace {

// Kind 14 places the item its spawn flags name where it was placed and is
// gone at once, except in the extra area (stage ids 29-32 below 201).
TEST_F(BossDirectors, AnItemPlacerLeavesItsItemOutsideTheExtraArea)
{
    struct Row {
        short stage;
        int items;
    } const rows[] = {{1, 1}, {28, 1}, {29, 0}, {32, 0}, {33, 1}, {201, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        for (AuxObject& a : aux_objects) a.state = 0;
        stage_id = r.stage;
        Enemy& e = *spawn_enemy(64 + 14, 0, 150, 90, -1, -1, 3, 0, 0, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_free);
        int items = 0;
        for (const AuxObject& a : aux_objects)
            if (a.state != 0) {
                ++items;
                EXPECT_EQ(a.kind, 3);
                EXPECT_DOUBLE_EQ(a.x, 150);
                EXPECT_DOUBLE_EQ(a.y, 90);
            }
        EXPECT_EQ(items, r.items);
        update_enemy(e, 0);
    }
    stage_id = 1;
}

}  // namespace

namespace {

// In the ending stage's area a kind-32 record is freed on its first frame.
TEST_F(BossDirectors, TheEndingStageFreesItsKind32Record)
{
    stage_id = 25;
    Enemy& e = *spawn_enemy(96, 0, 300, 80, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_EQ(e.kind, 32);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    stage_id = 1;
}

}  // namespace
