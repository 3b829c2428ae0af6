// Stage events: the stage-start banner, the message windows with their
// typewriter, and the music switches.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/geometry/angles.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/settings/input.h"
#include "core/stage/message_window.h"
#include "core/sound/music.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_state.h"
#include "core/geometry/terrain.h"
#include "core/world/world_reset.h"
#include "platform/kit_sys.h"
#include "core/world/player_state.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"
#include "support/temp_folder.h"

namespace {

class StageEventsTest : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(generated_data_folder());
        build_angle_tables();
        reset_stage_objects();
        load_language_list();
        language_index = 0;
        stage_id = 1;
        scroll_x = scroll_y = 0;
        scripted_input = 0;
        boss_script_state = -1;
        player = PlayerState{};
        message_length = 0;
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    // Runs the pool until the event ends; returns the updates it lived.
    static int run_until_free(int slot, int limit)
    {
        int updates = 0;
        while (stage_events[slot].state != 0 && updates < limit) {
            update_stage_events();
            ++updates;
        }
        return updates;
    }

    std::string previous_;
};

bool on_character_boundary(const char* line, int bytes)
{
    return (static_cast<unsigned char>(line[bytes]) & 0xC0) != 0x80;
}

TEST_F(StageEventsTest, AreaBannerReadsThePlanetAndLiftsTheVeil)
{
    spawn_stage_event(0, 0, 0, 0, nullptr, nullptr, 0, 0);
    update_stage_events();
    const StageEvent& v = stage_events[0];
    EXPECT_EQ(banner_event, 0);
    EXPECT_STREQ(message_lines[0], "VERDANT");
    EXPECT_EQ(v.param2, 100);   // the banner's dot
    EXPECT_EQ(v.angle, 60);
    EXPECT_EQ(scripted_input, 1);
    EXPECT_EQ(v.overlay_alpha, 255);
    EXPECT_EQ(run_until_free(0, 400) + 1, 192);
    EXPECT_EQ(banner_event, -1);
    EXPECT_EQ(pause_locked, 0);
    EXPECT_EQ(scripted_input, 0);
    update_stage_events();
    EXPECT_EQ(stage_event_count, 0);
}

TEST_F(StageEventsTest, LaterStagesOfAnAreaOnlyFadeIn)
{
    stage_id = 2;
    banner_event = -1;
    spawn_stage_event(0, 0, 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(run_until_free(0, 400), 96);
    EXPECT_EQ(banner_event, -1);
    EXPECT_EQ(scripted_input, 0);
}

TEST_F(StageEventsTest, WarningTypesTheBossTextAndCloses)
{
    spawn_stage_event(2, 0, 0, 0, nullptr, nullptr, 0, 0);
    update_stage_events();
    ASSERT_EQ(message_length, 3 * 128);
    EXPECT_EQ(message_y, 128);
    int shown = 0, age = 1;
    bool typed_out_before_closing = false;
    while (stage_events[0].state != 0 && age < 400) {
        update_stage_events();
        ++age;
        if (stage_events[0].state == 0) break;
        int now = message_shown_bytes(0);
        EXPECT_GE(now, shown);
        EXPECT_LE(now - shown, 1);   // ASCII: one character per frame
        shown = now;
        typed_out_before_closing = typed_out_before_closing || message_typed_out();
    }
    EXPECT_EQ(age, 321);
    EXPECT_TRUE(typed_out_before_closing);
    EXPECT_EQ(shown, 7);   // "WARNING"
    EXPECT_EQ(stage_events[0].state, 0);
    EXPECT_EQ(message_length, 0);
}

TEST_F(StageEventsTest, TutorialMessageTypesWholeCharactersAndClosesWithTheDirector)
{
    stage_id = 201;
    language_index = 1;   // the Japanese texts of the generated data
    boss_script_state = 3;
    spawn_stage_event(4, 3, 0, 0, nullptr, nullptr, 0, 0);
    update_stage_events();
    ASSERT_GT(message_length, 0);
    EXPECT_EQ(message_x, 56);
    int last_cursor = message_cursor;
    // a wide character takes two frames and a line's end two more: four
    // lines of 128 bytes type out well within 1200 frames
    for (int frame = 0; frame < 1200 && !message_typed_out(); ++frame) {
        update_stage_events();
        ASSERT_EQ(stage_events[0].state, 2);
        for (int line = 0; line < 2; ++line)
            EXPECT_TRUE(on_character_boundary(message_lines[line], message_shown_bytes(line)));
        if (last_cursor >= 0 && message_cursor / 128 == last_cursor / 128) {
            EXPECT_LE(message_cursor - last_cursor, 4);   // never more than one character a frame
        }
        last_cursor = message_cursor;
    }
    EXPECT_TRUE(message_typed_out());
    boss_script_state = 4;
    update_stage_events();
    EXPECT_EQ(stage_events[0].state, 0);
}

// A tutorial message spawned in the stage's first frames (0-3) while the
// lesson drives the robot starts under an opaque overlay; later, with the
// player's own hands, while the staff roll blanks the input, or outside the
// tutorial it starts clear.
TEST_F(StageEventsTest, ATutorialMessageStartsOpaqueOnlyInTheFirstFramesUnderScriptedInput)
{
    struct Row {
        short stage;
        int frame;
        short scripted;
        short overlay_after;
    };
    const Row rows[] = {
        {201, 0, 1, 255}, {201, 3, 1, 255}, {201, 4, 1, 0}, {201, 3, 0, 0},
        {201, 3, 2, 0},   {207, 2, 1, 255}, {1, 0, 1, 0},
    };
    language_index = 1;   // the Japanese texts of the generated data
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << r.stage << " frame " << r.frame << " scripted " << r.scripted);
        reset_stage_objects();
        stage_id = r.stage;
        frame_counter = r.frame;
        scripted_input = r.scripted;
        boss_script_state = 3;
        // outside the tutorial the area's boss text stands in for a lesson
        spawn_stage_event(4, r.stage >= 201 ? 3 : -1, 0, 0, nullptr, nullptr, 0, 0);
        update_stage_events();
        ASSERT_GT(message_length, 0);
        ASSERT_EQ(stage_events[0].state, 2);
        EXPECT_EQ(stage_events[0].overlay_alpha, r.overlay_after);
    }
}

TEST_F(StageEventsTest, MessageOutsideTheTutorialClosesAfterItsReadingTime)
{
    load_message_text(-1);   // the window keeps the last text outside the tutorial
    spawn_stage_event(4, 0, 0, 0, nullptr, nullptr, 0, 0);
    int updates = run_until_free(0, 2000);
    EXPECT_GT(updates, 500);
    EXPECT_LT(updates, 2000);
    EXPECT_EQ(message_length, 0);
    // and with no text at all it closes at once
    spawn_stage_event(4, 0, 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(run_until_free(0, 10), 1);
}

TEST_F(StageEventsTest, TypewriterStepsOverEveryUtf8WidthAndStopsAtTheLastLine)
{
    std::memset(message_lines, 0, sizeof message_lines);
    std::strcpy(message_lines[0], "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80" "b");   // a, e acute, a kanji, an emoji, b
    message_length = 128;
    message_cursor = 0;
    message_wait = 0;
    // one frame for ASCII, two for every wider character, two more for the line's end
    const int expected[] = {1, 1, 3, 3, 6, 6, 10, 11, 12, 128, 129};
    for (int cursor : expected) {
        advance_message_text();
        EXPECT_EQ(message_cursor, cursor);
    }
    for (int i = 0; i < 100; ++i) advance_message_text();
    EXPECT_EQ(message_cursor, 128 + 64);
    EXPECT_TRUE(message_typed_out());
}

TEST_F(StageEventsTest, SixteenLinesAtMostAndTheCursorNeverReadsPastThem)
{
    TempWorkFolder folder;   // the message file is read relative to it
    std::string text;
    for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "\r\n";
    folder.write("data/txt/area01/boss.txt", text);
    load_message_text(-1);
    EXPECT_EQ(message_length, 16 * 128);
    EXPECT_STREQ(message_lines[15], "line 15");
    int frames = 0;
    while (!message_typed_out() && frames < 10000) {
        advance_message_text();
        ++frames;
    }
    EXPECT_EQ(message_shown_bytes(15), 7);
    EXPECT_EQ(message_cursor, 16 * 128 + 64);
}

class MusicEventsTest : public StageEventsTest {
protected:
    void SetUp() override
    {
        StageEventsTest::SetUp();
        music_volume = 100;
        music_set = -1;
        load_music_set(3);
        play_music_slot(0);
        ASSERT_EQ(music_slot, 0);
    }
    void TearDown() override
    {
        stop_music();
        StageEventsTest::TearDown();
    }
};

TEST_F(MusicEventsTest, SwitchFadesTheStageMusicOutAndStartsTheBossSlot)
{
    spawn_stage_event(5, 0, 0, 0, nullptr, nullptr, 0, 1);
    update_stage_events();
    EXPECT_EQ(music_fading_slot, 0);
    int updates = 1 + run_until_free(0, 200);
    EXPECT_EQ(updates, 64);   // 255 falls to 0 by 4 a frame
    EXPECT_EQ(music_slot, 1);
    EXPECT_EQ(music_intro_playing, 1);
    EXPECT_EQ(music_fading_slot, -1);
    for (short level : music_fade_level) EXPECT_EQ(level, 255);
}

TEST_F(MusicEventsTest, SwitchToThePlayingSlotOnlyResetsTheFades)
{
    music_fade_level[0] = 100;
    spawn_stage_event(5, 0, 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(run_until_free(0, 200), 1);
    EXPECT_EQ(music_slot, 0);
    EXPECT_EQ(music_fade_level[0], 255);
}

TEST_F(MusicEventsTest, SwitchWhileTheRobotIsDestroyedStopsTheMusic)
{
    player.destroyed_timer = 5;
    spawn_stage_event(5, 0, 0, 0, nullptr, nullptr, 0, 1);
    run_until_free(0, 200);
    EXPECT_EQ(music_slot, -1);
}

// From any slot: the switch notes the slot that plays when it starts, fades
// that one out (4 a frame from 255, so 64 frames) and then starts its own.
TEST_F(MusicEventsTest, SwitchFromTheThirdSlotFadesItOutFirst)
{
    play_music_slot(2);
    spawn_stage_event(5, 0, 0, 0, nullptr, nullptr, 0, 0);
    update_stage_events();
    EXPECT_EQ(stage_events[0].cull_size, -1);
    EXPECT_EQ(stage_events[0].frame, -1);
    EXPECT_EQ(stage_events[0].param1, 2);
    EXPECT_EQ(music_fading_slot, 2);
    EXPECT_EQ(music_fade_level[2], 251);
    int updates = 1 + run_until_free(0, 200);
    EXPECT_EQ(updates, 64);
    EXPECT_EQ(music_slot, 0);
    EXPECT_EQ(music_fading_slot, -1);
}

// A switch that starts while its slot is already being faded by another ends
// at once and leaves the music alone.
TEST_F(MusicEventsTest, SwitchStartingDuringAFadeOfTheSameSlotEndsAtOnce)
{
    music_fading_slot = 0;
    music_fade_level[0] = 100;
    spawn_stage_event(5, 0, 0, 0, nullptr, nullptr, 0, 2);
    update_stage_events();
    EXPECT_EQ(stage_events[0].state, 0);
    EXPECT_EQ(music_slot, 0);
    EXPECT_EQ(music_fading_slot, -1);
    EXPECT_EQ(music_fade_level[0], 255);
}

// The fade event fades the slot that plays when it starts and stops the music,
// whichever of the three slots that is.
TEST_F(MusicEventsTest, FadeEventFadesTheSlotThatPlaysAndStopsIt)
{
    for (short slot : {2, 0, 1}) {
        SCOPED_TRACE(slot);
        play_music_slot(slot);
        ASSERT_EQ(music_slot, slot);
        spawn_stage_event(6, 0, 0, 0, nullptr, nullptr, 0, 0);
        update_stage_events();
        EXPECT_EQ(stage_events[0].cull_size, -1);
        EXPECT_EQ(stage_events[0].frame, -1);
        EXPECT_EQ(stage_events[0].param1, slot);
        EXPECT_EQ(music_fading_slot, slot);
        EXPECT_EQ(music_fade_level[slot], 251);
        int updates = 1 + run_until_free(0, 200);
        EXPECT_EQ(updates, 64);
        EXPECT_EQ(music_slot, -1);
        EXPECT_EQ(music_fading_slot, -1);
        for (short level : music_fade_level) EXPECT_EQ(level, 255);
    }
}

// A fade-out that starts while its slot is already being faded ends at once
// and leaves that fade to the other event; one whose slot gives way to
// another mid-fade ends there and the new slot plays on.
TEST_F(MusicEventsTest, AFadeOutEndsAtOnceDuringAFadeOrWhenItsSlotGivesWay)
{
    music_fading_slot = 0;
    spawn_stage_event(6, 0, 0, 0, nullptr, nullptr, 0, 0);
    update_stage_events();
    EXPECT_EQ(stage_events[0].state, 0);
    EXPECT_EQ(music_slot, 0);
    EXPECT_EQ(music_fading_slot, 0);

    music_fading_slot = -1;
    spawn_stage_event(6, 0, 0, 0, nullptr, nullptr, 0, 0);
    update_stage_events();
    ASSERT_EQ(stage_events[0].state, 2);
    play_music_slot(2);
    update_stage_events();
    EXPECT_EQ(stage_events[0].state, 0);
    EXPECT_EQ(music_slot, 2);
}

TEST_F(MusicEventsTest, VictoryFadesTheBossMusicOutUnderItsVeil)
{
    play_music_slot(1);
    spawn_stage_event(1, 0, 0, 0, nullptr, nullptr, 0, 0);
    for (int i = 0; i < 200; ++i) update_stage_events();
    EXPECT_EQ(music_slot, -1);
    EXPECT_EQ(stage_events[0].overlay_alpha, 255);
    EXPECT_EQ(stage_events[0].state, 2);   // the banner stays until the stage ends
}

}  // namespace

TEST_F(StageEventsTest, PointerAimsAtTheOwnersOwnPointTheTargetSignAddsTheHitOffset)
{
    // the owner's body lies below the view, its hit-y offset lifts its
    // circles and picture back into it
    Enemy& owner = enemy_table[10];
    owner.state = 2;
    owner.awake = 1;
    owner.x = 200;
    owner.y = 300;
    owner.hit_y_offset = -150;
    spawn_stage_event(8, 0, 0, 0, &owner, nullptr, 0, 0);   // pointer, margin 0
    spawn_stage_event(3, 0, 0, 0, &owner, nullptr, 0, 0);   // target sign, no offset of its own
    update_stage_events();
    // the pointer sits on the bottom edge (216) under the point and turns down toward it
    EXPECT_EQ(stage_events[0].x, 200);
    EXPECT_EQ(stage_events[0].y, 216);
    EXPECT_EQ(stage_events[0].angle, 255);
    // the sign follows the point its hit offset gives
    EXPECT_EQ(stage_events[1].x, 200);
    EXPECT_EQ(stage_events[1].y, 150);
}

namespace {

// A live, awake owner at (x, y), alive long enough to be signed.
Enemy& signed_owner(double x, double y)
{
    Enemy& owner = enemy_table[12];
    owner.state = 2;
    owner.awake = 1;
    owner.x = x;
    owner.y = y;
    owner.hit_y_offset = 0;
    owner.state_timer = 3;
    return owner;
}

}  // namespace

// The target sign keeps the offset it was spawned with from its owner's
// point, shows nothing until the owner is awake and past its second frame,
// cycles four frames (one every 4 counted updates; +4 left of the view's
// centre) and ends after its 281st counted update.
TEST_F(StageEventsTest, TargetSignFollowsItsOwnerAndCyclesItsFramesForItsCount)
{
    Enemy& owner = signed_owner(300, 100);
    spawn_stage_event(3, 0, 10, -20, &owner, nullptr, 0, 0);
    update_stage_events();
    const StageEvent& v = stage_events[0];
    EXPECT_EQ(v.cull_size, 128);
    EXPECT_EQ(v.x, 310);
    EXPECT_EQ(v.y, 80);
    EXPECT_EQ(v.param1, 1);
    EXPECT_EQ(v.frame, 0);
    owner.x = 100;   // left of the view's centre (224)
    owner.y = 50;
    const short frames[] = {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0};   // counted updates 2-16
    for (int i = 0; i < 15; ++i) {
        update_stage_events();
        EXPECT_EQ(v.x, 110) << i;
        EXPECT_EQ(v.y, 30) << i;
        EXPECT_EQ(v.frame, frames[i] + 4) << "counted update " << i + 2;
    }
    owner.x = 300;
    int lived = 16;
    while (v.state != 0 && lived < 400) {
        update_stage_events();
        ++lived;
    }
    EXPECT_EQ(lived, 281);
}

TEST_F(StageEventsTest, TargetSignWaitsForAnAwakeOwnerPastItsSecondFrame)
{
    struct Case {
        int state_timer;
        uint8_t awake;
        int owner_state;
        short param1;   // after one update
        short frame;
        int state;
    } cases[] = {
        {2, 1, 2, 0, -1, 2}, {3, 1, 2, 1, 0, 2}, {3, 0, 2, 0, -1, 2},
        {3, 1, 1, 1, 0, 2},  {3, 1, 3, 0, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state_timer << " " << int(c.awake) << " " << c.owner_state);
        reset_stage_objects();
        Enemy& owner = signed_owner(300, 100);
        owner.state_timer = c.state_timer;
        owner.awake = c.awake;
        owner.state = c.owner_state;
        spawn_stage_event(3, 0, 0, 0, &owner, nullptr, 0, 0);
        update_stage_events();
        EXPECT_EQ(stage_events[0].param1, c.param1);
        EXPECT_EQ(stage_events[0].frame, c.frame);
        EXPECT_EQ(stage_events[0].state, c.state);
    }
}

// The first count waits for the owner to come within 128 px left and right
// and 32 px above and below the screen; later ones count wherever it is.
TEST_F(StageEventsTest, TargetSignStartsCountingOnlyNearTheScreen)
{
    struct Case {
        double x, y;
        short param1;
    } cases[] = {
        {-128, 100, 1}, {-129, 100, 0}, {576, 100, 1}, {577, 100, 0},
        {200, -32, 1},  {200, -33, 0},  {200, 256, 1}, {200, 257, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        reset_stage_objects();
        Enemy& owner = signed_owner(c.x, c.y);
        spawn_stage_event(3, 0, 0, 0, &owner, nullptr, 0, 0);
        update_stage_events();
        EXPECT_EQ(stage_events[0].param1, c.param1);
    }
    reset_stage_objects();
    Enemy& owner = signed_owner(200, 100);
    spawn_stage_event(3, 0, 0, 0, &owner, nullptr, 0, 0);
    update_stage_events();
    owner.x = 5000;
    update_stage_events();
    EXPECT_EQ(stage_events[0].param1, 2);
}

// The owner pointer: frame 4 (empty) while the owner's point is within the
// margin of the view; outside it, it sits on the edge (x 8-440, y 16-216)
// and steps frames 0-3 on every third age.
TEST_F(StageEventsTest, OwnerPointerShowsEmptyInViewAndCyclesOnTheEdgeOutside)
{
    Enemy& owner = signed_owner(200, 100);
    spawn_stage_event(8, 0, 0, 0, &owner, nullptr, 20, 0);
    update_stage_events();
    const StageEvent& v = stage_events[0];
    EXPECT_EQ(v.cull_size, 16);
    EXPECT_EQ(v.frame, 4);
    owner.x = 469;   // 21 past the right edge: outside a margin of 20
    owner.y = -30;
    const short frames[] = {4, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0};   // ages 2-15
    for (int i = 0; i < 14; ++i) {
        update_stage_events();
        EXPECT_EQ(v.x, 440) << i;
        EXPECT_EQ(v.y, 16) << i;
        EXPECT_EQ(v.frame, frames[i]) << "age " << i + 2;
    }
    owner.x = 468;   // exactly on the margin: in view again
    owner.y = 100;
    update_stage_events();
    EXPECT_EQ(v.frame, 4);
    owner.state = 3;
    update_stage_events();
    EXPECT_EQ(v.state, 0);
}

// The decoy pointer (a negative margin): frame 9 (empty) while the decoy is
// within 8 px of the view, frames 5-8 on the edge (y from 8) outside it, and
// gone once the decoy is.
TEST_F(StageEventsTest, DecoyPointerCyclesItsOwnFramesAndEndsWithTheDecoy)
{
    player.decoy_active = 1;
    player.decoy_x = 100;
    player.decoy_y = 100;
    spawn_stage_event(8, 0, 0, 0, nullptr, nullptr, -1, 0);
    update_stage_events();
    const StageEvent& v = stage_events[0];
    EXPECT_EQ(v.frame, 9);
    player.decoy_x = -9;
    player.decoy_y = -50;
    const short frames[] = {9, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 5};   // ages 2-15
    for (int i = 0; i < 14; ++i) {
        update_stage_events();
        EXPECT_EQ(v.x, 8) << i;
        EXPECT_EQ(v.y, 8) << i;
        EXPECT_EQ(v.frame, frames[i]) << "age " << i + 2;
    }
    player.decoy_x = -8;
    player.decoy_y = 100;
    update_stage_events();
    EXPECT_EQ(v.frame, 9);
    player.decoy_active = 0;
    update_stage_events();
    EXPECT_EQ(v.state, 0);
}

// The boss text comes from the stage's area folder (area 201 for every
// tutorial stage); a tutorial text number outside the tutorial loads nothing.
TEST_F(StageEventsTest, BossTextComesFromTheStagesAreaFolder)
{
    struct Case {
        short stage;
        const char* line;
    } cases[] = {
        {1, "A large enemy approaches area 1."},   {4, "A large enemy approaches area 1."},
        {5, "A large enemy approaches area 2."},   {8, "A large enemy approaches area 2."},
        {21, "A large enemy approaches area 6."},  {24, "A large enemy approaches area 6."},
        {29, "A large enemy approaches area 8."},  {200, "A large enemy approaches area 50."},
        {201, "A large enemy approaches area 201."}, {206, "A large enemy approaches area 201."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        clear_message_window();
        stage_id = c.stage;
        load_message_text(-1);
        if (c.stage == 200) {
            EXPECT_EQ(message_length, 0);   // no folder for a stage past the last area
            continue;
        }
        EXPECT_STREQ(message_lines[1], c.line);
        EXPECT_EQ(message_length, 3 * message_line_bytes);
        EXPECT_EQ(message_cursor, message_start_wait);
        EXPECT_EQ(message_wait, 0);
    }
    clear_message_window();
    message_cursor = 5;
    stage_id = 3;
    load_message_text(1);
    EXPECT_EQ(message_length, 0);
    EXPECT_EQ(message_cursor, 5);
}

// The alert signs pop up over base..base + 5 one frame every 6 ages, bounce
// between base + 3 and base + 5 until age 64, then sink and end back at
// the base (age 84).
TEST_F(StageEventsTest, AlertSignsPopUpBounceAndSink)
{
    const short offsets[] = {1, 2, 3, 4, 5, 4, 3, 4, 5, 4, 3, 2, 1};   // ages 6, 12, ... 78
    const int saved_width = map_width, saved_height = map_height;
    struct Case {
        short stage;
        int kind;
        short angle;
        short base;
        double x, y;   // where it stands (-1: as spawned)
    } cases[] = {
        {1, 9, 768, 0, 40, 32},      // from the top
        {1, 9, 256, 6, 40, 16.0 * 50 - 32},   // from the bottom of the map
        {13, 11, 512, 0, 32, 70},    // area 4 only: from the left
        {14, 11, 0, 6, 16.0 * 98, 70},   // from the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " angle " << c.angle);
        reset_stage_objects();
        stage_id = c.stage;
        map_width = 100;
        map_height = 50;
        spawn_stage_event(c.kind, c.angle, 40, 70, nullptr, nullptr, 0, 0);
        update_stage_events();
        const StageEvent& v = stage_events[0];
        EXPECT_EQ(v.cull_size, 24);
        EXPECT_EQ(v.angle, 0);
        EXPECT_EQ(v.param1, c.base);
        EXPECT_EQ(v.frame, c.base);
        EXPECT_DOUBLE_EQ(v.x, c.x);
        EXPECT_DOUBLE_EQ(v.y, c.y);
        for (int age = 2; age <= 84; ++age) {
            update_stage_events();
            if (age % 6 == 0 && age < 84) {
                EXPECT_EQ(v.frame, c.base + offsets[age / 6 - 1]) << "age " << age;
            }
            EXPECT_EQ(v.state != 0, age < 84) << "age " << age;
        }
    }
    // the bottom sign of a stage with a liquid line stands on it
    reset_stage_objects();
    stage_id = 1;
    master_enemy_index = 30;
    enemy_table[30].spawn_value = 20;
    spawn_stage_event(9, 0, 40, 70, nullptr, nullptr, 0, 0);
    update_stage_events();
    EXPECT_DOUBLE_EQ(stage_events[0].y, 16.0 * 21 - 32);
    master_enemy_index = -1;
    // a stage clear takes every sign down
    stage_clear_state = 1;
    update_stage_events();
    EXPECT_EQ(stage_events[0].state, 0);
    stage_clear_state = 0;
    map_width = saved_width;
    map_height = saved_height;
}

TEST_F(StageEventsTest, SideAlertsStayIdleOutsideAreaFour)
{
    for (short stage : {12, 17, 201}) {
        SCOPED_TRACE(stage);
        reset_stage_objects();
        stage_id = stage;
        spawn_stage_event(11, 512, 40, 70, nullptr, nullptr, 0, 0);
        for (int i = 0; i < 100; ++i) update_stage_events();
        EXPECT_EQ(stage_events[0].state, 1);
        EXPECT_DOUBLE_EQ(stage_events[0].x, 40);
    }
}

// The arrival blink steps a frame every 12 ages and ends at frame 12.
TEST_F(StageEventsTest, ArrivalBlinkStepsEveryTwelveAgesAndEnds)
{
    spawn_stage_event(7, 0, 40, 70, nullptr, nullptr, 0, 0);
    update_stage_events();
    const StageEvent& v = stage_events[0];
    EXPECT_EQ(v.cull_size, 24);
    EXPECT_EQ(v.frame, 0);
    for (int age = 2; age <= 144; ++age) {
        update_stage_events();
        if (age < 144) {
            EXPECT_EQ(v.frame, age / 12) << "age " << age;
        }
        EXPECT_EQ(v.state != 0, age < 144) << "age " << age;
    }
    spawn_stage_event(7, 0, 40, 70, nullptr, nullptr, 0, 0);
    update_stage_events();
    stage_clear_state = 1;
    update_stage_events();
    EXPECT_EQ(stage_events[0].state, 0);
    stage_clear_state = 0;
}

// The spin-zoom banner: it comes in from 500 percent by 20 an update (down
// to 100), brightens by 16 (up to 255) and turns from 896 by 8 to 0; the
// VICTORY banner does so up to age 127 and then goes back out, under a veil
// that darkens by 2 an update.
TEST_F(StageEventsTest, TheVictoryBannerSpinsInThenOutUnderItsVeil)
{
    music_slot = 0;   // no fade event of its own
    spawn_stage_event(1, 0, 0, 0, nullptr, nullptr, 0, 0);
    struct Step {
        int age;
        double scale;
        short blend, angle, veil;
    } steps[] = {
        {1, 480, 16, 904, 2},    {2, 460, 32, 912, 4},     {15, 200, 240, 1016, 30}, {16, 180, 255, 0, 32},
        {20, 100, 255, 0, 40},   {127, 100, 255, 0, 254},  {128, 120, 239, 0, 255},  {129, 140, 223, 0, 255},
        {142, 400, 15, 0, 255},  {143, 420, 0, 0, 255},    {147, 500, 0, 0, 255},  {150, 500, 0, 0, 255},
    };
    const StageEvent& v = stage_events[0];
    int age = 0;
    for (const Step& s : steps) {
        while (age < s.age) {
            update_stage_events();
            ++age;
        }
        SCOPED_TRACE(age);
        EXPECT_DOUBLE_EQ(v.scale, s.scale);
        EXPECT_EQ(v.blend_value, s.blend);
        EXPECT_EQ(v.angle, s.angle);
        EXPECT_EQ(v.overlay_alpha, s.veil);
        EXPECT_EQ(v.cull_size, 70);
        EXPECT_EQ(v.state, 2);
    }
    music_slot = -1;
}

// The GO prompt: shown from age 128 (328 in tutorial stage 207) to 308 (508),
// or at once when spawned with an even angle; it stands at its offset from
// the view's centre and cycles the four frames from 4 x its parameter, one
// every 4 ages; gone once faded out.
TEST_F(StageEventsTest, TheGoPromptShowsInItsWindowAndCyclesItsFrames)
{
    struct Case {
        short stage;
        short angle;
        int first_shown;   // the update on which it first brightens
        int gone;          // the update that frees it
    } cases[] = {
        {1, 1, 128, 324},
        {1, 0, 1, 324 - 127},
        {207, 1, 328, 524},
        {207, 0, 1, 524 - 327},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " angle " << c.angle);
        reset_stage_objects();
        stage_id = c.stage;
        scroll_x = -40;
        scroll_y = -10;
        spawn_stage_event(10, c.angle, 12, -30, nullptr, nullptr, 2, 0);
        const StageEvent& v = stage_events[0];
        int update = 0;
        short last_frame = 8;
        while (v.state != 0 && update < 800) {
            update_stage_events();
            ++update;
            if (update == 1) {
                EXPECT_EQ(v.cull_size, 70);
                EXPECT_EQ(v.param1, 8);
                EXPECT_EQ(v.param2, 11);
                EXPECT_DOUBLE_EQ(v.x, 224 + 40 + 12);
                EXPECT_DOUBLE_EQ(v.y, 112 + 10 - 30);
            }
            if (update == c.first_shown - 1) {
                EXPECT_EQ(v.blend_value, 0);
            }
            if (update == c.first_shown) {
                EXPECT_EQ(v.blend_value, 16);
            }
            // a frame step every fourth age, back to 8 after 11
            if (v.age % 4 == 0) {
                EXPECT_EQ(v.frame, last_frame == 11 ? 8 : last_frame + 1) << "update " << update;
            } else {
                EXPECT_EQ(v.frame, last_frame) << "update " << update;
            }
            last_frame = v.frame;
        }
        EXPECT_EQ(update, c.gone);
    }
    scroll_x = scroll_y = 0;
}

// The typewriter's bookkeeping: each line shows the bytes the cursor has
// passed on it (128 bytes a line), never more than its text; the waits before
// and after the lines and the jump past a line's end start the next
// character's wait afresh.
TEST_F(StageEventsTest, TheTypewriterShowsWhatItsCursorPassed)
{
    clear_message_window();
    std::strcpy(message_lines[0], "HELLO");
    std::strcpy(message_lines[1], "WORLD!!");
    message_length = 2 * message_line_bytes;
    struct Case {
        int cursor;
        int line0, line1, line2;
    } cases[] = {{-5, 0, 0, 0}, {0, 0, 0, 0}, {3, 3, 0, 0}, {5, 5, 0, 0}, {6, 5, 0, 0},
                 {128, 5, 0, 0}, {130, 5, 2, 0}, {300, 5, 7, 0}};
    for (const Case& c : cases) {
        message_cursor = c.cursor;
        EXPECT_EQ(message_shown_bytes(0), c.line0) << c.cursor;
        EXPECT_EQ(message_shown_bytes(1), c.line1) << c.cursor;
        EXPECT_EQ(message_shown_bytes(2), c.line2) << c.cursor;
        EXPECT_EQ(message_shown_bytes(-1), 0);
        EXPECT_EQ(message_shown_bytes(message_line_count), 0);
    }

    // before the lines: a step a frame, the wait cleared
    message_cursor = -3;
    message_wait = 5;
    advance_message_text();
    EXPECT_EQ(message_cursor, -2);
    EXPECT_EQ(message_wait, 0);
    // past a line's text: on to the next line
    message_cursor = 6;
    message_wait = 5;
    advance_message_text();
    EXPECT_EQ(message_cursor, 128);
    EXPECT_EQ(message_wait, 0);
    // a plain character: one a frame
    message_cursor = 129;
    message_wait = 5;
    advance_message_text();
    EXPECT_EQ(message_cursor, 130);
    EXPECT_EQ(message_wait, 0);
    // after the lines: the closing wait, then typed out at length + 64
    message_cursor = message_length + 62;
    message_wait = 5;
    advance_message_text();
    EXPECT_EQ(message_cursor, message_length + 63);
    EXPECT_EQ(message_wait, 0);
    EXPECT_FALSE(message_typed_out());
    advance_message_text();
    EXPECT_TRUE(message_typed_out());
    advance_message_text();
    EXPECT_EQ(message_cursor, message_length + 64);
    clear_message_window();
}

// The first stage of the extra area and of the tutorial opens with the
// spin-zoom banner: the pause is locked and the robot held until age 128,
// the veil lifts from age 96 by 4, and the banner ends at age 192.
TEST_F(StageEventsTest, TheExtraAreaAndTutorialOpenWithTheSpinZoomBanner)
{
    for (short stage : {25, 29, 201}) {
        SCOPED_TRACE(stage);
        reset_stage_objects();
        stage_id = stage;
        pause_locked = 0;
        spawn_stage_event(0, 0, 0, 0, nullptr, nullptr, 0, 0);
        const StageEvent& v = stage_events[0];
        update_stage_events();
        EXPECT_EQ(pause_locked, 1);
        EXPECT_EQ(v.frame, 0);
        EXPECT_DOUBLE_EQ(v.scale, 480);
        EXPECT_EQ(v.blend_value, 16);
        EXPECT_EQ(scripted_input, 1);
        EXPECT_EQ(v.overlay_alpha, 255);
        for (int age = 2; age <= 200 && v.state != 0; ++age) {
            update_stage_events();
            if (age == 96) {
                EXPECT_EQ(v.overlay_alpha, 251);
            }
            if (age == 127) {
                EXPECT_EQ(scripted_input, 1);
                EXPECT_EQ(v.blend_value, 255);
            }
            if (age == 128) {
                EXPECT_EQ(scripted_input, 0);
                EXPECT_EQ(v.blend_value, 239);
            }
            if (age == 191) {
                EXPECT_EQ(v.state, 2);
            }
            if (age == 192) {
                EXPECT_EQ(v.state, 0);
                EXPECT_EQ(pause_locked, 0);
            }
        }
        EXPECT_EQ(v.state, 0);
    }
    scripted_input = 0;
}

// The tutorial's message window stands at the view's centre across and 48
// down the field (120 with a frame other than 0), still while the world shakes.
TEST_F(StageEventsTest, TheTutorialMessageStandsStillAtItsPlace)
{
    stage_id = 201;
    language_index = 1;
    boss_script_state = 3;
    scroll_x = -30;
    scroll_y = -20;
    screen_shake.offset_x = 3;
    screen_shake.offset_y = -2;
    spawn_stage_event(4, 3, 0, 0, nullptr, nullptr, 0, 0);
    update_stage_events();
    const StageEvent& v = stage_events[0];
    ASSERT_EQ(v.state, 2);
    EXPECT_DOUBLE_EQ(v.x, 224 + 30 - 3);
    EXPECT_DOUBLE_EQ(v.y, 48 + 20 + 2);
    stage_events[0].frame = 1;
    update_stage_events();
    EXPECT_DOUBLE_EQ(v.y, 120 + 20 + 2);
    screen_shake = ScreenShake{};
    scroll_x = scroll_y = 0;
    boss_script_state = -1;
}

// The pool's count is one past the highest live event of a kind 0 or more: a
// spawn raises it to its slot + 1, the walk lowers it to what is still live,
// a negative kind is updated but never counted, and a full pool takes no more.
TEST_F(StageEventsTest, ThePoolCountsUpToTheHighestLiveCountedEvent)
{
    spawn_stage_event(7, 0, 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(stage_event_count, 1);
    spawn_stage_event(7, 0, 0, 0, nullptr, nullptr, 0, 0);
    spawn_stage_event(-1, 0, 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(stage_event_count, 3);
    EXPECT_EQ(stage_events[2].kind, -1);
    EXPECT_EQ(stage_events[2].state, 1);
    update_stage_events();
    EXPECT_EQ(stage_event_count, 2);      // the negative kind in slot 2 does not count
    EXPECT_EQ(stage_events[2].age, 1);    // but it was walked
    stage_events[1].state = 0;
    update_stage_events();
    EXPECT_EQ(stage_event_count, 1);
    // a free slot below the count is refilled first
    spawn_stage_event(7, 0, 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(stage_events[1].state, 1);
    EXPECT_EQ(stage_event_count, 2);
    // the stage-start event (kind 0) counts like any other
    reset_stage_objects();
    stage_id = 2;
    spawn_stage_event(0, 0, 0, 0, nullptr, nullptr, 0, 0);
    update_stage_events();
    EXPECT_EQ(stage_event_count, 1);
    // an emptied pool drops the count to 0 and a negative count is put back to 0
    stage_events[0].state = 0;
    update_stage_events();
    EXPECT_EQ(stage_event_count, 0);
    stage_event_count = -3;
    update_stage_events();
    EXPECT_EQ(stage_event_count, 0);
    // the age wraps at 65535
    spawn_stage_event(-1, 0, 0, 0, nullptr, nullptr, 0, 0);
    stage_event_count = 1;
    stage_events[0].state = 2;
    stage_events[0].age = 65533;
    update_stage_events();
    EXPECT_EQ(stage_events[0].age, 65534);
    stage_event_count = 1;
    update_stage_events();
    EXPECT_EQ(stage_events[0].age, 0);
    // 32 slots at most
    reset_stage_objects();
    for (int i = 0; i < 33; ++i) spawn_stage_event(-1, static_cast<short>(i), 0, 0, nullptr, nullptr, 0, 0);
    EXPECT_EQ(stage_event_count, 32);
    EXPECT_EQ(stage_events[31].angle, 31);
    for (const StageEvent& v : stage_events) EXPECT_EQ(v.state, 1);
    reset_stage_objects();
}

// What each kind sets up on its first update: its cull size, its frame, and
// where it stands (the view's centre is 224 - scroll x, 112 - scroll y; the
// WARNING stands 32 higher, both stay still against the shake).
TEST_F(StageEventsTest, EachKindSetsUpItsCullSizeFrameAndPlace)
{
    struct Row {
        int kind;
        short stage;
        short angle;
        short cull, frame;
        double x, y;
    } rows[] = {
        {0, 1, 0, 50, 5, 224 + 30, 112 + 20},   // the area banner
        {0, 2, 0, 50, 4, 224 + 30, 112 + 20},   // a later stage of the area
        {0, 6, 0, 50, 4, 224 + 30, 112 + 20},
        {0, 5, 0, 50, 5, 224 + 30, 112 + 20},   // the second area's banner
        {0, 25, 0, 50, 0, 224 + 30, 112 + 20},  // the extra area's spin-zoom
        {0, 211, 0, 50, 0, 224 + 30, 112 + 20}, // counted by tens in the tutorial
        {0, 212, 0, 50, 4, 224 + 30, 112 + 20},
        {1, 1, 0, 70, 0, 224 + 30, 112 + 20},
        {2, 1, 0, 32, 0, 224 + 30 - 3, 112 + 20 - 32 + 2},
        {4, 1, 0, 32, 0, 224 + 30 - 3, 48 + 20 + 2},
    };
    music_slot = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " stage " << r.stage);
        reset_stage_objects();
        stage_id = r.stage;
        scroll_x = -30;
        scroll_y = -20;
        screen_shake.offset_x = 3;
        screen_shake.offset_y = -2;
        load_message_text(-1);   // the message window keeps the area's text outside the tutorial
        spawn_stage_event(r.kind, r.angle, 5, 6, nullptr, nullptr, 0, 0);
        update_stage_events();
        const StageEvent& v = stage_events[0];
        EXPECT_EQ(v.state, 2);
        EXPECT_EQ(v.cull_size, r.cull);
        EXPECT_EQ(v.frame, r.frame);
        EXPECT_DOUBLE_EQ(v.x, r.x);
        EXPECT_DOUBLE_EQ(v.y, r.y);
    }
    screen_shake = ScreenShake{};
    scroll_x = scroll_y = 0;
    music_slot = -1;
    scripted_input = 0;
    pause_locked = 0;
    banner_event = -1;
    clear_message_window();
}

// The stage-start veils: the overlay lifts by 4 an update (at once for a
// later stage, from age 96 for a banner), the banner's own veil by 16, and
// the robot is let go at age 32 (later stage) or 128 (banner).
TEST_F(StageEventsTest, TheStageStartVeilsLiftAndLetTheRobotGo)
{
    struct Step {
        int age;
        short overlay, veil, scripted, state;
    };
    struct Case {
        short stage;
        std::vector<Step> steps;
    } cases[] = {
        {2, {{1, 251, 255, 1, 2}, {31, 131, 255, 1, 2}, {32, 127, 255, 0, 2}, {63, 3, 255, 0, 2}, {64, 0, 255, 0, 2},
             {95, 0, 255, 0, 2}, {96, 0, 255, 0, 0}}},
        {1, {{1, 255, 239, 1, 2}, {15, 255, 15, 1, 2}, {16, 255, 0, 1, 2}, {95, 255, 0, 1, 2}, {96, 251, 0, 1, 2},
             {127, 127, 0, 1, 2}, {128, 123, 0, 0, 2}, {159, 0, 0, 0, 2}, {191, 0, 0, 0, 2}, {192, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        reset_stage_objects();
        stage_id = c.stage;
        spawn_stage_event(0, 0, 0, 0, nullptr, nullptr, 0, 0);
        const StageEvent& v = stage_events[0];
        int age = 0;
        for (const Step& s : c.steps) {
            while (age < s.age) {
                update_stage_events();
                ++age;
            }
            SCOPED_TRACE(age);
            EXPECT_EQ(v.overlay_alpha, s.overlay);
            EXPECT_EQ(v.param1, s.veil);
            EXPECT_EQ(scripted_input, s.scripted);
            EXPECT_EQ(v.state, s.state);
        }
    }
    scripted_input = 0;
    banner_event = -1;
}

// The WARNING's frame steps 0..7 every 4 ages; it shows up to age 303 and
// fades from 304; another text in the window ends it at once without
// emptying the window.
TEST_F(StageEventsTest, TheWarningCyclesItsFramesShowsTo303AndYieldsToAnotherText)
{
    spawn_stage_event(2, 0, 0, 0, nullptr, nullptr, 0, 0);
    const StageEvent& v = stage_events[0];
    update_stage_events();
    EXPECT_EQ(message_x, 28);
    EXPECT_EQ(v.param1, 3 * 128);
    EXPECT_EQ(v.blend_mode, 2);
    for (int age = 2; age <= 305; ++age) {
        update_stage_events();
        ASSERT_EQ(v.state, 2);
        EXPECT_EQ(v.frame, (age / 4) % 8) << "age " << age;
        if (age == 303) {
            EXPECT_EQ(v.blend_value, 255);
            EXPECT_DOUBLE_EQ(v.scale, 100);
        }
        if (age == 304) {
            EXPECT_EQ(v.blend_value, 239);
            EXPECT_DOUBLE_EQ(v.scale, 120);
        }
    }
    message_length = 2 * 128;
    update_stage_events();
    EXPECT_EQ(v.state, 0);
    EXPECT_EQ(message_length, 2 * 128);
    clear_message_window();
}

// Outside the tutorial the window stays 500 updates after its text is typed
// out and closes on the next; a screen flash of 255 closes it at once.
TEST_F(StageEventsTest, TheMessageWindowReadsFiveHundredUpdatesOrClosesOnTheFlash)
{
    load_message_text(-1);
    spawn_stage_event(4, 0, 0, 0, nullptr, nullptr, 0, 0);
    const StageEvent& v = stage_events[0];
    update_stage_events();
    EXPECT_EQ(message_y, 18);
    EXPECT_EQ(v.param2, 0);
    int typed_at = 0;
    for (int update = 2; update < 2000 && v.state != 0; ++update) {
        update_stage_events();
        if (typed_at == 0 && message_typed_out()) typed_at = update;
        if (typed_at != 0 && update == typed_at + 499) {
            EXPECT_EQ(v.state, 2);
            EXPECT_EQ(v.param2, 500);
        }
        if (typed_at != 0 && update == typed_at + 500) {
            EXPECT_EQ(v.state, 0);
            EXPECT_EQ(message_length, 0);
        }
    }
    EXPECT_GT(typed_at, 0);
    EXPECT_EQ(v.state, 0);

    for (short flash : {254, 255}) {
        SCOPED_TRACE(flash);
        reset_stage_objects();
        load_message_text(-1);
        screen_flash = flash;
        spawn_stage_event(4, 0, 0, 0, nullptr, nullptr, 0, 0);
        update_stage_events();
        EXPECT_EQ(stage_events[0].state, flash >= 255 ? 0 : 2);
        EXPECT_EQ(message_length, flash >= 255 ? 0 : 3 * 128);
    }
    screen_flash = 0;
    clear_message_window();
}

// The alert sign reads the liquid line of the master enemy in slot 0 too.
TEST_F(StageEventsTest, TheAlertSignReadsTheLiquidLineOfSlotZero)
{
    master_enemy_index = 0;
    enemy_table[0].spawn_value = 10;
    spawn_stage_event(9, 0, 40, 70, nullptr, nullptr, 0, 0);
    update_stage_events();
    EXPECT_DOUBLE_EQ(stage_events[0].y, 16.0 * 11 - 32);
    master_enemy_index = -1;
    enemy_table[0] = Enemy{};
}
