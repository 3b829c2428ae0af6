#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/assets/assets.h"
#include "core/sound/music.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "platform/kit_sys.h"
#include "platform/kit_snd.h"
#include "platform/testing/test_hooks.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"

namespace {

constexpr int hit_slot = 53;

// The common sounds and a music set of the generated data, on the kit's
// virtual clock: a sound plays for its length in virtual milliseconds.
class SoundAndMusic : public HeadlessKit {
protected:
    void SetUp() override
    {
        HeadlessKit::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(generated_data_folder());
        se_volume = 50;
        music_volume = 50;
        load_common_sounds();
        load_standard_enemy_sounds(1);
        stop_all_sounds();
        for (short& c : se_cooldown) c = 0;
        for (uint8_t& r : se_request) r = 0;
    }
    void TearDown() override
    {
        stop_music();
        free_music();
        free_se_slots(0, se_slot_count - 1);
        std::filesystem::current_path(previous);
    }
    std::filesystem::path previous;
};

}  // namespace

TEST_F(SoundAndMusic, ARequestPlaysOnceAtTheFlushAndClosesTheSlotForEightFrames)
{
    ASSERT_TRUE(se_handle[hit_slot] > 0);
    request_sound(hit_slot);
    request_sound(hit_slot);
    EXPECT_EQ(snd_is_playing(se_handle[hit_slot]), 0);
    flush_sound_requests();
    EXPECT_EQ(snd_is_playing(se_handle[hit_slot]), 1);
    EXPECT_EQ(se_play_type[hit_slot], SND_PLAY_BACKGROUND);
    EXPECT_EQ(se_cooldown[hit_slot], 7);

    request_sound(hit_slot);   // the next frame: still cooling down
    EXPECT_EQ(se_request[hit_slot], 0);
    for (int frame = 0; frame < 7; ++frame) flush_sound_requests();
    request_sound(hit_slot);
    EXPECT_EQ(se_request[hit_slot], 1);
}

TEST_F(SoundAndMusic, RequestsAreDroppedWithEffectsOffOrAnEmptySlot)
{
    struct Case {
        short volume;
        int slot;
    } cases[] = {{0, hit_slot}, {50, 47}, {50, -1}, {50, se_slot_count}};
    for (const Case& c : cases) {
        se_volume = c.volume;
        request_sound(c.slot);
        if (c.slot >= 0 && c.slot < se_slot_count) {
            EXPECT_EQ(se_request[c.slot], 0) << c.slot;
        }
    }
    flush_sound_requests();
    EXPECT_EQ(snd_is_playing(se_handle[hit_slot]), 0);
}

// A slot whose file failed to load holds -1, not the 0 of a freed slot: it
// takes the request and closes for 8 frames like a loaded one, and the
// flush's play of -1 sounds nothing and harms nothing.
TEST_F(SoundAndMusic, OnlyAFreedSlotDropsARequestAFailedLoadTakesItAndItsCooldown)
{
    constexpr int never_loaded = 47;
    constexpr int failed = 48;
    ASSERT_EQ(se_handle[never_loaded], 0);
    se_handle[failed] = snd_load("data/se/no_such_effect.wav", 3);
    ASSERT_EQ(se_handle[failed], -1);
    ASSERT_GT(se_handle[hit_slot], 0);
    struct Case {
        const char* what;
        int slot;
        uint8_t taken;
        short cooldown_after_flush;   // 8, less the flush of the requesting frame
        int playing;                  // the kit's answer for the slot's handle
    } cases[] = {
        {"freed (0): dropped", never_loaded, 0, 0, -1},
        {"failed load (-1): taken", failed, 1, 7, -1},
        {"loaded: taken and heard", hit_slot, 1, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        request_sound(c.slot);
        EXPECT_EQ(se_request[c.slot], c.taken);
        EXPECT_EQ(se_cooldown[c.slot], c.taken ? 8 : 0);
    }
    flush_sound_requests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(se_request[c.slot], 0);
        EXPECT_EQ(se_cooldown[c.slot], c.cooldown_after_flush);
        EXPECT_EQ(snd_is_playing(se_handle[c.slot]), c.playing);
    }
    // closed in the seven frames that follow; the eighth takes a request again
    for (int frame = 1; frame <= 7; ++frame) {
        for (const Case& c : cases) {
            request_sound(c.slot);
            EXPECT_EQ(se_request[c.slot], 0) << c.what << ", frame " << frame;
        }
        flush_sound_requests();
    }
    for (const Case& c : cases) {
        request_sound(c.slot);
        EXPECT_EQ(se_request[c.slot], c.taken) << c.what << ", frame 8";
    }
    se_handle[failed] = 0;
}

TEST_F(SoundAndMusic, PauseStopsAndResumesExactlyTheSoundingEffects)
{
    request_sound(hit_slot);
    flush_sound_requests();
    pause_sound_effects();
    EXPECT_EQ(snd_is_playing(se_handle[hit_slot]), 0);
    EXPECT_EQ(se_paused[hit_slot], 1);
    EXPECT_EQ(se_paused[0], 0);
    resume_sound_effects();
    EXPECT_EQ(snd_is_playing(se_handle[hit_slot]), 1);
    EXPECT_EQ(se_paused[hit_slot], 0);
}

TEST_F(SoundAndMusic, TheBossSlotPlaysItsIntroThenItsLoop)
{
    load_music_set(3);
    ASSERT_EQ(music_set, 3);
    ASSERT_EQ(music_intro_slot[1], 2);
    play_music_slot(0);
    EXPECT_EQ(snd_is_playing(music_handle[0]), 1);

    play_music_slot(1);
    EXPECT_EQ(music_slot, 1);
    EXPECT_EQ(music_intro_playing, 1);
    EXPECT_EQ(snd_is_playing(music_handle[0]), 0);
    EXPECT_EQ(snd_is_playing(music_handle[2]), 1);
    EXPECT_EQ(snd_is_playing(music_handle[1]), 0);

    follow_music_intro();   // the intro still sounds
    EXPECT_EQ(music_intro_playing, 1);
    sys_sleep_ms(10 * 60 * 1000);   // long past the intro's end
    follow_music_intro();
    EXPECT_EQ(music_intro_playing, 0);
    EXPECT_EQ(snd_is_playing(music_handle[1]), 1);
    EXPECT_EQ(snd_is_playing(music_handle[2]), 0);
}

TEST_F(SoundAndMusic, SwitchingSlotsDuringTheIntroNeverLeavesTwoTracksPlaying)
{
    load_music_set(3);
    play_music_slot(1);
    ASSERT_EQ(snd_is_playing(music_handle[2]), 1);
    play_music_slot(0);
    EXPECT_EQ(snd_is_playing(music_handle[2]), 0);
    EXPECT_EQ(snd_is_playing(music_handle[0]), 1);
    EXPECT_EQ(music_intro_playing, 0);
}

TEST_F(SoundAndMusic, LoadingTheSameSetOnlyResetsTheFades)
{
    load_music_set(4);
    int handle = music_handle[0];
    music_fade_level[0] = 40;
    load_music_set(4);
    EXPECT_EQ(music_handle[0], handle);
    EXPECT_EQ(music_fade_level[0], 255);
}

TEST_F(SoundAndMusic, WithMusicOffNothingIsLoadedOrStarted)
{
    music_volume = 0;
    load_music_set(5);
    EXPECT_EQ(music_set, -1);
    play_music_slot(0);
    EXPECT_EQ(music_slot, -1);
    stop_music();
    EXPECT_EQ(music_slot, -1);
}

TEST_F(SoundAndMusic, AFadeFromFullReachesSilenceInSixtyFourSteps)
{
    load_music_set(3);
    play_music_slot(1);
    music_fading_slot = 1;
    int steps = 0;
    while (music_fade_level[1] > 0 && steps < 100) {
        fade_music_slot(1);
        ++steps;
    }
    EXPECT_EQ(steps, 64);
    EXPECT_EQ(music_fade_level[2], 0);   // the intro follows its slot
    fade_music_slot(0);
    EXPECT_EQ(music_fade_level[0], 255);
}

// The fade moves the slot's level 4 a step toward 0 from either side, not
// past it; a slot that is not the fading one goes back to full.
TEST_F(SoundAndMusic, AFadeStepMovesTheLevelFourTowardSilence)
{
    load_music_set(3);
    struct Case {
        short before, after;
    } cases[] = {{255, 251}, {5, 1}, {4, 0}, {3, 0}, {0, 0}, {-3, 0}, {-4, 0}, {-5, -1}, {-10, -6}};
    music_fading_slot = 1;
    for (const Case& c : cases) {
        music_fade_level[1] = c.before;
        fade_music_slot(1);
        EXPECT_EQ(music_fade_level[1], c.after) << c.before;
        EXPECT_EQ(music_fade_level[2], c.after) << "the intro follows";
    }
    music_fade_level[0] = 10;
    fade_music_slot(0);
    EXPECT_EQ(music_fade_level[0], 255);
    fade_music_slot(-1);
    fade_music_slot(music_slot_count);
    music_fading_slot = -1;
}

// The tracks of each music set: its own track (looping but for the title
// and the jingles), and in the area sets the boss loop after its intro.
TEST_F(SoundAndMusic, EachMusicSetLoadsItsTracks)
{
    struct Case {
        int set;
        const char* own;
        bool loops;
        const char* boss;    // nullptr: none
        const char* intro;
    } cases[] = {
        {0, "titl", false, nullptr, nullptr},
        {1, "demo", true, nullptr, nullptr},
        {2, "select", true, nullptr, nullptr},
        {3, "area01", true, "boss", "boss_intro"},
        {5, "area03", true, "boss", "boss_intro"},
        {7, "area05", true, "boss", "boss_intro"},
        {8, "area06", true, "boss_last", "boss_last_intro"},
        {9, "areaex", true, "boss_ex", "boss_intro"},
        {10, "tutorial", true, nullptr, nullptr},
        {11, "clear", false, nullptr, nullptr},
        {12, "gameover", false, nullptr, nullptr},
        {13, "ending", false, nullptr, nullptr},
    };
    auto path_of = [](const char* name) { return std::string("data/music/") + name + ".ogg"; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_NE(music_track_path(c.set, 0), nullptr);
        EXPECT_EQ(music_track_path(c.set, 0), path_of(c.own));
        load_music_set(c.set);
        EXPECT_EQ(music_set, c.set);
        EXPECT_EQ(music_play_type[0], c.loops ? SND_PLAY_LOOP : SND_PLAY_BACKGROUND);
        if (c.boss == nullptr) {
            EXPECT_EQ(music_track_path(c.set, 1), nullptr);
            EXPECT_EQ(music_track_path(c.set, 2), nullptr);
            EXPECT_EQ(music_play_type[1], -1);
            EXPECT_EQ(music_intro_slot[1], -1);
            continue;
        }
        EXPECT_EQ(music_track_path(c.set, 1), path_of(c.boss));
        EXPECT_EQ(music_track_path(c.set, 2), path_of(c.intro));
        EXPECT_EQ(music_play_type[1], SND_PLAY_LOOP);
        EXPECT_EQ(music_play_type[2], SND_PLAY_BACKGROUND);
        EXPECT_EQ(music_intro_slot[1], 2);
        EXPECT_EQ(music_intro_slot[0], -1);
    }
    EXPECT_EQ(music_track_path(-1, 0), nullptr);
    EXPECT_EQ(music_track_path(music_set_count, 0), nullptr);
    EXPECT_EQ(music_track_path(0, music_slot_count), nullptr);
    EXPECT_EQ(music_track_path(0, -1), nullptr);
}

namespace {

std::vector<int> heard_volumes;

void note_volume(const char* line)
{
    std::string text = line;
    if (text.rfind("volume ", 0) == 0) heard_volumes.push_back(std::stoi(text.substr(text.rfind(' ') + 1)));
}

}  // namespace

// A fade step sets the slot and its intro to the full music volume (the
// option's 0-100 spread over 0-255) times the new level over 255, truncated;
// a level below zero is heard as silence.
TEST_F(SoundAndMusic, AFadeStepSetsTheTrackVolumeFromItsLevel)
{
    load_music_set(3);
    play_music_slot(1);
    struct Case {
        short option;
        short fading_slot;
        short before;
        int volume;
    } cases[] = {
        {90, 1, 255, 229 * 251 / 255},   // 225
        {50, 1, 100, 127 * 96 / 255},    // 47
        {100, -1, 40, 255},              // not the fading slot: back to full
        {80, -1, 0, 204},
        {90, 1, -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        music_volume = c.option;
        music_fading_slot = c.fading_slot;
        music_fade_level[1] = c.before;
        heard_volumes.clear();
        test_set_draw_recorder(note_volume);
        fade_music_slot(1);
        test_set_draw_recorder(nullptr);
        EXPECT_EQ(heard_volumes, (std::vector<int>{c.volume, c.volume}));   // the slot, then its intro
    }
    music_fading_slot = -1;
    music_volume = 50;
}

namespace {

std::vector<std::string> heard_plays;

void note_play(const char* line)
{
    std::string text = line;
    if (text.rfind("play ", 0) == 0) heard_plays.push_back(text);
}

}  // namespace

// Every start of a music track plays it from its beginning: the stage loop,
// the boss intro, the boss loop once the intro is over, and the intro again
// when the boss slot is started while its intro still sounds (its loop is
// not sounding yet) or after the music was switched away in mid-intro.
TEST_F(SoundAndMusic, EveryTrackStartsFromItsBeginning)
{
    enum Step { start_stage, start_boss, wait_out_intro, start_boss_again, a_moment_later };
    struct Case {
        const char* what;
        std::vector<Step> before;   // not recorded
        Step step;
        std::vector<std::string> plays;
    } cases[] = {
        {"the stage loop", {}, start_stage, {"play data/music/area01.ogg type 3 from start 1"}},
        {"the boss intro", {start_stage}, start_boss, {"play data/music/boss_intro.ogg type 1 from start 1"}},
        {"the boss loop after its intro",
         {start_boss},
         wait_out_intro,
         {"play data/music/boss.ogg type 3 from start 1"}},
        {"the intro started again while it sounds",
         {start_boss, a_moment_later},
         start_boss_again,
         {"play data/music/boss_intro.ogg type 1 from start 1"}},
        {"the intro after a switch in mid-intro",
         {start_boss, a_moment_later, start_stage},
         start_boss,
         {"play data/music/boss_intro.ogg type 1 from start 1"}},
    };
    auto run = [](Step step) {
        switch (step) {
        case start_stage: play_music_slot(0); break;
        case start_boss:
        case start_boss_again: play_music_slot(1); break;
        case wait_out_intro:
            sys_sleep_ms(10 * 60 * 1000);
            follow_music_intro();
            break;
        case a_moment_later:
            sys_sleep_ms(1);
            follow_music_intro();
            EXPECT_EQ(snd_is_playing(music_handle[2]), 1) << "the intro still sounds";
            break;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load_music_set(3);
        for (Step s : c.before) run(s);
        heard_plays.clear();
        test_set_draw_recorder(note_play);
        run(c.step);
        test_set_draw_recorder(nullptr);
        EXPECT_EQ(heard_plays, c.plays);
        stop_music();
    }
}

// Once the intro has handed over to the loop, stopping or pausing the music
// stops the loop itself, and a pause resumes the loop, not the intro; while
// the intro still plays they stop and resume the intro.
TEST_F(SoundAndMusic, PauseAndStopTakeTheTrackThatSounds)
{
    struct Case {
        bool intro_over;
        bool pause;   // else stop
        int sounding, silent;
    } cases[] = {{true, true, 1, 2}, {true, false, 1, 2}, {false, true, 2, 1}, {false, false, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.intro_over ? "after" : "during") << " the intro, "
                                        << (c.pause ? "pause" : "stop"));
        load_music_set(3);
        ASSERT_EQ(music_intro_slot[1], 2);
        play_music_slot(1);
        if (c.intro_over) {
            sys_sleep_ms(10 * 60 * 1000);
            follow_music_intro();
            ASSERT_EQ(music_intro_playing, 0);
        }
        ASSERT_EQ(snd_is_playing(music_handle[c.sounding]), 1);
        if (c.pause) pause_music();
        else stop_music();
        EXPECT_EQ(snd_is_playing(music_handle[c.sounding]), 0);
        EXPECT_EQ(snd_is_playing(music_handle[c.silent]), 0);
        if (c.pause) {
            resume_music();
            EXPECT_EQ(snd_is_playing(music_handle[c.sounding]), 1);
            EXPECT_EQ(snd_is_playing(music_handle[c.silent]), 0);
        }
        stop_music();
    }
}

// Loading a set first empties every slot: a set without boss tracks leaves
// slots 1 and 2 with no handle, no play type and no intro; freeing the music
// forgets the set, so the same set loads again.
TEST_F(SoundAndMusic, LoadingASetEmptiesTheSlotsItDoesNotFill)
{
    load_music_set(3);
    ASSERT_NE(music_handle[1], 0);
    ASSERT_NE(music_handle[2], 0);
    load_music_set(0);
    EXPECT_NE(music_handle[0], 0);
    for (int s = 1; s < music_slot_count; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(music_handle[s], 0);
        EXPECT_EQ(music_play_type[s], -1);
        EXPECT_EQ(music_intro_slot[s], -1);
    }
    free_music();
    EXPECT_EQ(music_set, -1);
    for (int s = 0; s < music_slot_count; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(music_handle[s], 0);
        EXPECT_EQ(music_play_type[s], -1);
        EXPECT_EQ(music_intro_slot[s], -1);
    }
    load_music_set(0);
    EXPECT_EQ(music_set, 0);
    EXPECT_NE(music_handle[0], 0);
    EXPECT_EQ(music_play_type[0], SND_PLAY_BACKGROUND);
}

// Every slot takes part in the pause, the first and the last one too.
TEST_F(SoundAndMusic, PauseAndResumeReachTheFirstAndLastSlots)
{
    for (int slot : {0, se_slot_count - 1}) {
        SCOPED_TRACE(slot);
        if (se_handle[slot] == 0 || se_handle[slot] == -1) continue;
        stop_all_sounds();
        request_sound(slot);
        flush_sound_requests();
        ASSERT_EQ(snd_is_playing(se_handle[slot]), 1);
        pause_sound_effects();
        EXPECT_EQ(snd_is_playing(se_handle[slot]), 0);
        EXPECT_EQ(se_paused[slot], 1);
        resume_sound_effects();
        EXPECT_EQ(snd_is_playing(se_handle[slot]), 1);
        EXPECT_EQ(se_paused[slot], 0);
        for (short& c : se_cooldown) c = 0;
    }
    EXPECT_TRUE(se_handle[0] != 0 && se_handle[0] != -1) << "slot 0 holds a common sound";
}

// The pause's resume plays on the track that sounded, with its own play type
// and the from-start flag 0, so it goes on where it stopped.
TEST_F(SoundAndMusic, AResumedTrackGoesOnWhereItStopped)
{
    struct Case {
        const char* what;
        int slot;
        bool intro_over;
        std::vector<std::string> plays;
    } cases[] = {
        {"the stage loop", 0, false, {"play data/music/area01.ogg type 3 from start 0"}},
        {"the boss intro", 1, false, {"play data/music/boss_intro.ogg type 1 from start 0"}},
        {"the boss loop", 1, true, {"play data/music/boss.ogg type 3 from start 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load_music_set(3);
        play_music_slot(c.slot);
        if (c.intro_over) {
            sys_sleep_ms(10 * 60 * 1000);
            follow_music_intro();
        }
        pause_music();
        heard_plays.clear();
        test_set_draw_recorder(note_play);
        resume_music();
        test_set_draw_recorder(nullptr);
        EXPECT_EQ(heard_plays, c.plays);
        stop_music();
    }
}

namespace {

// The kit requests of one call whose lines begin with `prefix` (a word and a
// space), with the sound's path left out.
std::vector<std::string> requests_of(const char* prefix, void (*call)())
{
    static std::vector<std::string> lines;
    static const char* wanted;
    lines.clear();
    wanted = prefix;
    test_set_draw_recorder([](const char* line) {
        std::string text = line;
        if (text.rfind(wanted, 0) != 0) return;
        std::string word(wanted);
        word.pop_back();   // the prefix's closing space
        size_t path_end = text.find(' ', word.size() + 1);
        lines.push_back(path_end == std::string::npos ? word : word + text.substr(path_end));
    });
    call();
    test_set_draw_recorder(nullptr);
    return lines;
}

}  // namespace

// An effect is played as background sound from its start at the flush; the
// pause's resume goes on where it stopped, with the play type the flush gave;
// after all sounds were stopped nothing is left to resume.
TEST_F(SoundAndMusic, EffectsStartAtTheFlushAndGoOnAfterAPause)
{
    using Lines = std::vector<std::string>;
    request_sound(hit_slot);
    EXPECT_EQ(requests_of("play ", flush_sound_requests), Lines{"play type 1 from start 1"});
    pause_sound_effects();
    EXPECT_EQ(requests_of("play ", resume_sound_effects), Lines{"play type 1 from start 0"});
    pause_sound_effects();
    stop_all_sounds();
    EXPECT_EQ(se_paused[hit_slot], 0);
    EXPECT_EQ(se_play_type[hit_slot], 0);
    EXPECT_EQ(requests_of("play ", resume_sound_effects), Lines{});
    // a request while the effect still sounds starts it again from its start
    for (short& c : se_cooldown) c = 0;
    request_sound(hit_slot);
    flush_sound_requests();
    for (short& c : se_cooldown) c = 0;
    request_sound(hit_slot);
    EXPECT_EQ(requests_of("stop ", flush_sound_requests), Lines{"stop"});
    EXPECT_EQ(snd_is_playing(se_handle[hit_slot]), 1);
}

// The effect volume: a slot's own level (or 100 when set in full) times the
// option's percentage, handed to the kit out of 255, over the slots from the
// first up to but not including the end.
TEST_F(SoundAndMusic, EffectVolumeScalesEachSlotsLevelByTheOption)
{
    struct Case {
        bool full;
        short level, option, want_level;
        int want_kit;
    } cases[] = {{true, 80, 50, 50, 127},    {false, 80, 50, 40, 102}, {false, 100, 100, 100, 255},
                 {false, 100, 50, 50, 127}, {true, 0, 30, 30, 76}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.full ? "full " : "") << c.level << " at " << c.option);
        for (short& v : se_slot_volume) v = c.level;
        se_volume = c.option;
        static int first, end;
        first = hit_slot;
        end = hit_slot + 1;
        static bool full;
        full = c.full;
        std::vector<std::string> lines = requests_of("volume ", [] { apply_se_volume(first, end, full); });
        EXPECT_EQ(lines, std::vector<std::string>{"volume " + std::to_string(c.want_kit)});
        EXPECT_EQ(se_slot_volume[hit_slot], c.want_level);
        EXPECT_EQ(se_slot_volume[hit_slot + 1], c.level);
        EXPECT_EQ(se_slot_volume[hit_slot - 1], c.level);
    }
    se_volume = 50;
}
