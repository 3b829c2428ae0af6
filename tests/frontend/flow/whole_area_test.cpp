// A whole first area through the real program, from the title, in one run:
// NEW GAME, the story, the mode select, the upgrade screen and the sortie,
// stages 1-4 each fought to its end by a player's hands on the keys, the
// autosave, the results screen and the sortie of area 2; in area 2's first
// stage a save to slot 1 from the pause menu, then the party lost to area 2's
// enemies, the game over screen saving the replay and quitting; from
// the title the replay list plays that replay back, and LOAD resumes the run
// saved in slot 1.
//
// In area 1 the robot in play is kept whole: on every stage frame its hit
// points are mended to its maximum. Its timers cannot do it: the only one the
// damage respects while the robot stands is the hit window, and holding it
// open (with an unbeatable last hit, so every hit costs a quarter, at least 1)
// still lost the whole party by area 1's boss. Nothing else is forced. The
// same hands run in the playback and mend on exactly the same stage frames,
// so the playback must reproduce the recording from its input alone.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/stage/balance_scaling.h"
#include "core/settings/options.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "player/robots.h"
#include "support/enemy_lookup.h"
#include "support/front_end_fixture.h"
#include "support/run_digests.h"
#include "support/selection_hands.h"
#include "tools/golden_trace/frame_digest.h"

namespace {

// The whole program run (two plays of area 1 and a bit of area 2) ends well
// inside this; a stuck run closes the window instead of hanging.
constexpr int frame_budget = 150000;
constexpr int64_t fixed_date = 1700000000;   // 2023-11-14 22:13 UTC
// The stage frames a party may take to be lost in area 2.
constexpr int losing_budget = 20000;
constexpr int midboss_kind = 31;
constexpr int area_boss_kind = 32;
// The frame of area 2's first stage at which the hands pause to save.
constexpr int save_at_stage_frame = 240;
constexpr int save_slot = 1;   // slot 0 is the autosave
// The title's main menu rows.
constexpr short title_load_row = 3;
constexpr short title_replay_row = 4;
// The pause menu's rows.
constexpr short pause_return_row = 0;
constexpr short pause_save_row = 3;

void hold(unsigned char keys[256], int binding)
{
    int code = key_config[binding];
    if (code >= 0 && code < 256) keys[code] = 1;
}

// The nearest enemy within a screen's width that can touch the robot.
const Enemy* find_nearest_touching_enemy(double px)
{
    const Enemy* nearest = nullptr;
    for (const Enemy& e : enemy_table) {
        if (e.state == enemy_free || (e.collision_class != 1 && e.collision_class != 2)) continue;
        if (std::fabs(e.x - px) > 320) continue;
        if (!nearest || std::fabs(e.x - px) < std::fabs(nearest->x - px)) nearest = &e;
    }
    return nearest;
}

// A player who walks right firing, flies over what stops the walk, and once
// a boss shows keeps facing it from close by, firing. Without firing it runs
// into the nearest enemy instead.
struct KeyFighter {
    double last_x = 0;
    int still = 0, climbing = 0, turn_wait = 0;
    bool fire = true;

    void step(int frame, unsigned char keys[256])
    {
        if (fire && frame % 30 < 26) hold(keys, BIND_SHOT);
        const Enemy* boss = find_enemy(midboss_kind);
        if (!boss) boss = find_enemy(area_boss_kind);
        double px = player.player_x;
        if (!fire) boss = find_nearest_touching_enemy(px);
        double tx = boss ? boss->x : px + 1000;
        double range = boss && fire ? 140 : 0;
        bool left = tx < px;
        if (std::fabs(tx - px) > range) {
            hold(keys, left ? BIND_LEFT : BIND_RIGHT);
            still = std::fabs(px - last_x) < 0.5 ? still + 1 : 0;
        } else {
            still = 0;
        }
        last_x = px;
        if (still > 40) {
            climbing = 30;
            still = 0;
        }
        if (climbing > 0) {
            --climbing;
            hold(keys, BIND_UP);
        }
        if (turn_wait > 0) --turn_wait;
        bool facing_left = player.body_facing == 0;
        bool facing_right = player.body_facing == 255;
        if (turn_wait == 0 && ((left && facing_right) || (!left && facing_left))) {
            hold(keys, BIND_TURN);
            turn_wait = 20;
        }
    }
};

// One stage frame's fingerprint, keyed by the stage and its own frame count.
// Where the hands are in the program's run.
enum class Phase {
    area_one,        // the title to area 2's first stage
    settle,          // area 2's first stage, before the save
    pausing,         // pressing PAUSE until the menu opens
    to_save_row,     // the pause menu's cursor to SAVE
    saving,          // the save screen: slot 1
    resuming,        // the pause menu's cursor to RETURN
    losing,          // walking into the enemies, not firing
    game_over,       // SAVE REPLAY, then QUIT
    to_replay_list,  // the title: REPLAY, the first file
    playback,
    to_load,         // the title: LOAD, slot 1
    loaded,          // the resumed run: the story, the upgrade screen, the sortie, a few frames of the stage
};

struct Saved {
    bool taken = false;
    Checkpoint checkpoint = {};   // what the slot holds: the run as area 2's first stage began
    short difficulty = -1;
};

struct RunLog {
    Phase phase = Phase::area_one;
    int phase_frames = 0;
    KeyFighter fighter;
    KeyFighter loser;
    // stage frames: not paused, no screen open, the stage running; a story
    // (which starts its own frame count at 0) is not one
    StageFrameCount count;
    std::vector<StageFrame> recorded, played;

    std::vector<short> stages;            // each stage id in the order the run reached it
    int screens_opened[6] = {};           // selection screens opened before each stage
    bool selection_was_open = false;
    int last_screen_frame = 0;
    bool cleared[5] = {};
    short autosave_stage[5] = {-1, -1, -1, -1, -1};   // the autosave's stage when each stage cleared
    short difficulty_played = -1;
    int score_at_area_end = -1;
    int party_hp_at_area_end[3] = {-1, -1, -1};
    int party_at_area_end[3] = {-1, -1, -1};
    int party_size_at_area_end = 0;
    int score_at_area_two_screens = -1;
    int area_two_sortie_frames = 0;

    Saved saved;
    int frames_lost_in = -1;            // stage frames of area 2's first stage after the save
    int robots_lost = 0;
    short lost_in_stage = -1;           // the party may walk on through a stage before it is lost
    int recorded_score = -1;            // the score as the party was lost
    bool replay_file_seen = false;
    std::string replay_file;
    int played_score = -1;
    bool playback_started = false;
    bool playback_reached_title = false;
    bool playback_left = false;   // the playback left the recording

    bool load_list_open = false;
    bool loaded_seen = false;
    RunState loaded_run = {};
    short loaded_stage = -1;
    short loaded_difficulty = -1;
    short loaded_replay_mode = -1;
    int loaded_stage_frames = 0;
};
RunLog* log_;

void enter(RunLog& g, Phase phase)
{
    g.phase = phase;
    g.phase_frames = 0;
}

// The autosave's line: the date (5 numbers), the difficulty, then two
// checkpoints of 56 numbers, each opening with its stage id; -1 when the
// file is missing or short.
short autosave_checkpoint_stage()
{
    std::ifstream in("Option/sav/save00.dat");
    long long number = 0;
    for (int i = 0; i <= 6 + 56; ++i)
        if (!(in >> number)) return -1;
    return static_cast<short>(number);
}

void log_area_one(RunLog& g)
{
    if (stage_id >= 1 && (g.stages.empty() || g.stages.back() != stage_id)) g.stages.push_back(stage_id);
    if (stage_id >= 1 && stage_id <= 4) {
        if (stage_clear_state == 2 && !g.cleared[stage_id]) {
            g.cleared[stage_id] = true;
            g.autosave_stage[stage_id] = autosave_checkpoint_stage();
        }
        g.score_at_area_end = run.score;
        g.party_size_at_area_end = run.party_size;
        for (int i = 0; i < 3; ++i) {
            int robot = i < run.party_size ? run.party[i] : -1;
            g.party_at_area_end[i] = robot;
            g.party_hp_at_area_end[i] = robot >= 0 && robot < robot_count ? run.robot_hp[robot] : -1;
        }
    }
    bool open = selection_screen_open != 0;
    // each screen counts its own frames from 0 (its first frame may still
    // show the count it was left), and one may follow another with no frame
    // between them
    bool starting = open && frame_counter < 3;
    bool new_screen = starting && !(g.selection_was_open && g.last_screen_frame < 3);
    if (new_screen && stage_id >= 1 && stage_id <= 5) ++g.screens_opened[stage_id];
    g.selection_was_open = open;
    g.last_screen_frame = frame_counter;
    if (open) {
        if (g.difficulty_played < 0) g.difficulty_played = difficulty;
        if (stage_id == 5 && g.score_at_area_two_screens < 0) g.score_at_area_two_screens = run.score;
        if (stage_id == 5 && g.screens_opened[5] == 2) ++g.area_two_sortie_frames;
    }
}

// The recorded run's hands from area 2's first stage frame to the game over
// screen's QUIT.
void area_two_hands(RunLog& g, bool stage_frame, int frame, unsigned char keys[256])
{
    bool tick = g.phase_frames % 4 == 0;
    switch (g.phase) {
    case Phase::settle:
        if (stage_frame && frame_counter >= save_at_stage_frame) enter(g, Phase::pausing);
        break;
    case Phase::pausing:
        // the area's banner and the opening fade hold the pause back
        if (paused == 1) enter(g, Phase::to_save_row);
        else if (tick) keys[KEY_ESCAPE] = 1;
        break;
    case Phase::to_save_row:
        if (!tick) break;
        if (pause_cursor != pause_save_row) {
            keys[KEY_DOWN] = 1;
        } else {
            keys[KEY_RETURN] = 1;
            enter(g, Phase::saving);
        }
        break;
    case Phase::saving:
        // the slot list takes input from its third frame; its cursor starts on slot 1
        if (g.phase_frames == 8) keys[KEY_RETURN] = 1;
        if (!g.saved.taken && std::filesystem::exists("Option/sav/save01.dat")) {
            g.saved.taken = true;
            g.saved.checkpoint = checkpoints[1];
            g.saved.difficulty = difficulty;
            enter(g, Phase::resuming);
        }
        break;
    case Phase::resuming:
        // the save screen stays 64 frames after the write, deaf to the keys;
        // the pause menu's cursor moves only once it is back
        if (paused == 0) {
            g.loser.fire = false;
            enter(g, Phase::losing);
        } else if (tick) {
            keys[pause_cursor != pause_return_row ? KEY_UP : KEY_RETURN] = 1;
        }
        break;
    case Phase::losing:
        if (stage_frame) {
            g.recorded_score = run.score;
            g.frames_lost_in = g.phase_frames;
            g.loser.step(frame, keys);
            if (g.phase_frames > losing_budget) test_post_quit_event();
        } else if (leave_stage == 1 && stage_exit_reason == 1) {
            g.robots_lost = run.party_size - run.robots_remaining;
            g.lost_in_stage = stage_id;
            enter(g, Phase::game_over);
        }
        break;
    case Phase::game_over:
        // the menu takes input from its 16th frame, the cursor on SAVE REPLAY;
        // saving moves it to RETRY, and UP from there wraps to QUIT
        if (g.phase_frames == 30) keys[KEY_RETURN] = 1;
        if (g.phase_frames == 36) {
            char name[64];
            std::snprintf(name, sizeof name, "replay/%s-%09dpts.rpy", difficulty_names[difficulty], run.score);
            g.replay_file = name;
            g.replay_file_seen = std::filesystem::exists(name);
        }
        if (g.phase_frames == 40) keys[KEY_UP] = 1;
        if (g.phase_frames == 50) keys[KEY_RETURN] = 1;
        if (g.phase_frames > 50 && title_menu_open()) enter(g, Phase::to_replay_list);
        break;
    default: break;
    }
}

void whole_run_hands(int frame, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    RunLog& g = *log_;
    ++g.phase_frames;
    bool stage_frame = is_stage_frame(g.count);
    bool recording = g.phase < Phase::to_replay_list;

    // the same on both runs' stage frames: the fingerprint of what the frame
    // did, then the robot in play mended in area 1
    if (stage_frame && (recording || g.phase == Phase::playback)) {
        std::vector<StageFrame>& frames = recording ? g.recorded : g.played;
        if (frames.empty() || frames.back().stage != stage_id || frames.back().frame != frame_counter)
            frames.push_back({stage_id, frame_counter, digest_world()});
    }
    if (stage_frame && stage_id >= 1 && stage_id <= 4 && g.phase != Phase::loaded) {
        int r = run.current_robot;
        if (r >= 0 && r < robot_count) run.robot_hp[r] = robot_max_hp[r];
    }

    if (g.phase == Phase::area_one) {
        log_area_one(g);
        if (stage_frame && stage_id == 5) enter(g, Phase::settle);
    }
    if (g.phase == Phase::area_one) {
        if (selection_screen_open != 0) {
            press_through_selection(keys);
            return;
        }
        if (frame % 4 == 0) keys[KEY_RETURN] = 1;   // the logos, the title, the story, the results
        if (stage_frame && stage_id >= 1 && stage_id <= 4) g.fighter.step(frame, keys);
        return;
    }
    if (recording) {
        area_two_hands(g, stage_frame, frame, keys);
        return;
    }

    switch (g.phase) {
    case Phase::to_replay_list:
        // the list holds the one file; RETURN on the title's row opens it and
        // the next RETURN picks its first entry
        if (replay_mode == 1 && stage_id >= 1) {
            g.playback_started = true;
            enter(g, Phase::playback);
            break;
        }
        choose_title_row(title_replay_row, frame, keys);
        break;
    case Phase::playback:
        // hands off: OK fast-forwards a replay and CANCEL ends it, which the
        // hands press once the playback has left the recording, so a lost
        // playback does not run on to the stage's time limit
        if (stage_frame) g.played_score = run.score;
        if (stage_frame && !g.playback_left && !g.played.empty()) {
            size_t i = g.played.size() - 1;
            const StageFrame& p = g.played[i];
            g.playback_left = i >= g.recorded.size() || p.stage != g.recorded[i].stage ||
                              p.frame != g.recorded[i].frame ||
                              std::memcmp(&p.digest, &g.recorded[i].digest, sizeof p.digest) != 0;
        }
        if (g.playback_left && g.phase_frames % 4 == 0) hold(keys, BIND_CANCEL);
        if (title_menu_open()) {
            g.playback_reached_title = true;
            enter(g, Phase::to_load);
        }
        break;
    case Phase::to_load:
        if (stage_id == 5 && replay_mode == 3) {
            enter(g, Phase::loaded);
            break;
        }
        // the load list runs inside the title's frame: the title's state
        // stays as it was while the list is open
        if (!g.load_list_open) {
            if (choose_title_row(title_load_row, frame, keys)) {
                g.load_list_open = true;
                g.phase_frames = 0;
            }
        } else {
            // the list's cursor starts on the AUTO slot, slot 1 is below it
            if (g.phase_frames == 8) keys[KEY_DOWN] = 1;
            if (g.phase_frames == 16) keys[KEY_RETURN] = 1;
        }
        break;
    case Phase::loaded:
        if (!g.loaded_seen) {
            g.loaded_seen = true;
            g.loaded_run = run;
            g.loaded_stage = stage_id;
            g.loaded_difficulty = difficulty;
            g.loaded_replay_mode = replay_mode;
        }
        if (selection_screen_open != 0) {
            press_through_selection(keys);
            break;
        }
        if (stage_frame && ++g.loaded_stage_frames == 60) test_post_quit_event();
        if (!stage_frame && g.phase_frames % 4 == 0) hold(keys, BIND_CANCEL);   // skips the story
        break;
    default: break;
    }
}

}  // namespace

// The title's NEW GAME (difficulty under the cursor), every screen before
// each stage, stages 1-3 ended by the mid-boss and stage 4 by the area's
// boss, the results and area 2's screens; area 2's first stage saved to a
// slot and lost; the replay saved at game over and played back from the
// replay list; the slot loaded from the title.
TEST_F(FrontEnd, AWholeAreaFromTheTitleThroughGameOverItsReplayAndASavedRun)
{
    folder.write("Option/tutorial.dat", "1\n");   // the full title menu; the story runs
    // the stages' seeds come from the date: a fixed one plays the same run each time
    struct FixedDate {
        FixedDate() { test_fix_date_time(fixed_date); }
        ~FixedDate() { test_fix_date_time(0); }
    } fixed_date_guard;
    RunLog g;
    log_ = &g;
    hands().extra = whole_run_hands;
    keep_running = 1;
    title = TitleScene{};
    use_hands({});
    hands().start = 0;
    test_close_window_after_frames(frame_budget);
    EXPECT_EQ(game_main(), 0);

    // --- area 1, recorded
    const std::vector<short> expected_stages = {1, 2, 3, 4, 5};
    EXPECT_EQ(g.stages, expected_stages);
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(g.cleared[s]) << "stage " << s << " never cleared";
    // A run's start shows the mode select and the sortie; the area's other
    // stages go straight in; area 2 opens with the upgrade screen, then its sortie.
    const int expected_screens[6] = {0, 2, 0, 0, 0, 2};
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(g.screens_opened[s], expected_screens[s]) << "stage " << s;
    EXPECT_GE(g.area_two_sortie_frames, 30) << "area 2's sortie never opened";
    // the autosave is written at each stage's start, before it is played
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(g.autosave_stage[s], s) << "stage " << s;

    // Results of the area: each living robot of the party earns
    // trunc(hp * 50000 / max + 100000), a destroyed one nothing; the sum
    // times difficulty + 1. A whole robot earns 150000.
    ASSERT_GE(g.difficulty_played, 0);
    ASSERT_LE(g.difficulty_played, 4);
    ASSERT_EQ(g.party_size_at_area_end, 3);
    int expected_total = 0;
    for (int i = 0; i < 3; ++i) {
        int robot = g.party_at_area_end[i];
        ASSERT_GE(robot, 0);
        ASSERT_LT(robot, robot_count);
        int hp = g.party_hp_at_area_end[i];
        EXPECT_GE(hp, 1) << "party place " << i << " was lost in area 1";
        if (hp >= 1) expected_total += static_cast<int>(hp * 50000.0 / robot_max_hp[robot] + 100000);
    }
    EXPECT_GT(expected_total, 3 * 100000);
    EXPECT_LE(expected_total, 3 * 150000);
    const int expected_bonus = (g.difficulty_played + 1) * expected_total;
    EXPECT_EQ(g.score_at_area_two_screens - g.score_at_area_end, expected_bonus);

    // --- area 2's first stage: saved to slot 1, then lost
    ASSERT_TRUE(g.saved.taken) << "the save to slot " << save_slot << " never reached the disk";
    EXPECT_EQ(g.saved.checkpoint.stage_id, 5);
    // the stage's checkpoint is taken before area 2's screens: the score
    // holds the area's bonus
    EXPECT_EQ(g.saved.checkpoint.run.score, g.score_at_area_two_screens);
    SaveSlotHeader header = {};
    ASSERT_EQ(read_save_slot(save_slot, 1, &header), 1);
    EXPECT_EQ(header.stage_id, 5);
    EXPECT_EQ(header.score, g.saved.checkpoint.run.score);
    EXPECT_EQ(header.difficulty, g.difficulty_played);
    EXPECT_EQ(g.robots_lost, 3) << "the run did not end with the party lost";
    // walking on without firing, the party may clear a stage of area 2
    // before it is lost; the autosave holds the stage it was lost in
    ASSERT_GE(g.lost_in_stage, 5);
    ASSERT_LE(g.lost_in_stage, 8);
    ASSERT_EQ(read_save_slot(0, 1, &header), 1);
    EXPECT_EQ(header.stage_id, g.lost_in_stage);
    EXPECT_EQ(header.difficulty, g.difficulty_played);
    EXPECT_GE(g.frames_lost_in, 0);
    EXPECT_LE(g.frames_lost_in, losing_budget);
    ASSERT_GE(g.recorded_score, g.saved.checkpoint.run.score);

    // --- the replay: saved at game over under the final score, played back
    char expected_name[64];
    std::snprintf(expected_name, sizeof expected_name, "replay/%s-%09dpts.rpy", difficulty_names[g.difficulty_played],
                  g.recorded_score);
    EXPECT_EQ(g.replay_file, expected_name);
    EXPECT_TRUE(g.replay_file_seen) << expected_name << " was not written at SAVE REPLAY";
    EXPECT_TRUE(std::filesystem::exists(expected_name));

    ASSERT_TRUE(g.playback_started) << "the replay list did not start the replay";
    EXPECT_TRUE(g.playback_reached_title) << "the playback did not end at the title";
    EXPECT_EQ(g.played_score, g.recorded_score);
    // every stage of the run is in the fingerprints, each from its first frame
    std::vector<short> fingerprinted;
    for (const StageFrame& f : g.recorded) {
        if (fingerprinted.empty() || fingerprinted.back() != f.stage) {
            fingerprinted.push_back(f.stage);
            EXPECT_EQ(f.frame, 1) << "stage " << f.stage << " fingerprinted from frame " << f.frame;
        }
    }
    std::vector<short> stages_played;
    for (short s = 1; s <= g.lost_in_stage; ++s) stages_played.push_back(s);
    EXPECT_EQ(fingerprinted, stages_played);
    EXPECT_EQ(first_difference(g.recorded, g.played), "");

    // --- slot 1 loaded from the title: area 2's first stage again, as saved
    ASSERT_TRUE(g.loaded_seen) << "LOAD did not resume the run";
    EXPECT_EQ(g.loaded_stage, 5);
    EXPECT_EQ(g.loaded_replay_mode, 3);
    EXPECT_EQ(g.loaded_difficulty, g.saved.difficulty);
    const RunState& want = g.saved.checkpoint.run;
    EXPECT_EQ(g.loaded_run.score, want.score);
    EXPECT_EQ(g.loaded_run.party_size, want.party_size);
    EXPECT_EQ(g.loaded_run.robots_remaining, want.robots_remaining);
    EXPECT_EQ(g.loaded_run.current_robot, want.current_robot);
    for (int i = 0; i < want.party_size; ++i) EXPECT_EQ(g.loaded_run.party[i], want.party[i]) << "party place " << i;
    for (int r = 0; r < robot_count; ++r) EXPECT_EQ(g.loaded_run.robot_hp[r], want.robot_hp[r]) << "robot " << r;
    EXPECT_GE(g.loaded_stage_frames, 60) << "the loaded stage did not run";
}
