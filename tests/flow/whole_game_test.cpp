// The whole game through the real program, headless, in one run from the
// title, played on the keys of the kept whole runs (tests/golden/replays):
// NEW GAME on INSANE, every area's screens and stages, the ending stage and
// its staff roll, GAME END saving the replay; EXTRA on the title, the extra
// area's two stages, its results, its story and GAME END saving its own
// replay (the extra area records anew). No hit point is mended: the robots
// live or die by the keys alone, each stage frame holding the keys that the
// kept run recorded for it, the screens between them taken as the run finder
// took them. The files the game saves must be the kept files, byte for byte;
// both are then played back from the title's replay list, every stage
// frame's world digest matched against the recording and every stage's end
// against the kept expectation. A second start of the program must find the
// unlocks in the option files.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/staff_roll_state.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "frontend/replays/replay_files.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "support/build_paths.h"
#include "support/file_bytes.h"
#include "support/front_end_fixture.h"
#include "support/run_digests.h"
#include "tools/golden_trace/frame_digest.h"
#include "tools/scripted_play/recorded_keys.h"
#include "tools/scripted_play/screen_hands.h"
#include "tools/scripted_play/whole_run_hands.h"

namespace {

constexpr int frame_budget = 400000;          // a stuck run closes the window instead of hanging
constexpr int stage_frame_budget = 20000;     // a stage not cleared by then has stuck the hands
constexpr int64_t fixed_date = 1700000000;   // the stages' seeds come from the date
constexpr short insane = 3;
constexpr int unlock_score = 10000000;
constexpr short title_extra_row = 1;
constexpr short title_replay_row = 4;
constexpr short ending_stage = 25;
constexpr short extra_first_stage = 29;
constexpr short extra_last_stage = 30;

enum class Phase {
    main_run,          // the title to GAME END after the staff roll
    to_main_replay,    // the title: REPLAY, the main run's file
    main_playback,
    to_extra,          // the title: EXTRA
    extra_run,         // stages 29-30 to GAME END
    to_extra_replay,   // the title: REPLAY, the extra area's file
    extra_playback,
    done,
};

struct RunLog {
    Phase phase = Phase::main_run;
    int phase_frames = 0;
    std::vector<int> kept_main, kept_extra;   // the kept runs' entries
    SelectionHands screens;
    std::vector<std::string> main_ends, extra_ends;   // "ID DIGEST" as each played-back stage ended
    StageFrameCount count;
    int stage_frames = 0;   // of the stage now running
    short stuck_stage = 0;
    std::vector<StageFrame> recorded_main, recorded_extra, played_main, played_extra;
    std::vector<short> stages;   // each stage id in the order the run reached it
    short difficulty_played = -1;
    int score_at_staff_roll = -1;
    uint8_t extra_unlocked_after_roll = 0;
    bool staff_roll_seen = false;
    int main_score = -1, extra_score = -1;
    uint8_t ultra_after_extra = 0;
    std::string main_file, extra_file;
    bool extra_run_ended = false;
    int list_frames = -1;   // frames since the replay list was asked for
    int wanted_row = -1;
    int downs_pressed = 0;
    double seconds_recording = 0, seconds_playing = 0;
};
RunLog* log_;

void enter(RunLog& g, Phase phase)
{
    g.phase = phase;
    g.phase_frames = 0;
    g.list_frames = -1;
    g.wanted_row = -1;
    g.downs_pressed = 0;
}

std::vector<StageFrame>* digests_of(RunLog& g)
{
    switch (g.phase) {
    case Phase::main_run: return &g.recorded_main;
    case Phase::extra_run: return &g.recorded_extra;
    case Phase::main_playback: return &g.played_main;
    case Phase::extra_playback: return &g.played_extra;
    default: return nullptr;
    }
}

void note_stage(RunLog& g)
{
    if (stage_id >= 1 && (g.stages.empty() || g.stages.back() != stage_id)) g.stages.push_back(stage_id);
    if (stage_id == ending_stage && staff_roll_enemy >= 0 && !g.staff_roll_seen) {
        g.staff_roll_seen = true;
        g.score_at_staff_roll = run.score;
    }
    if (stage_id == ending_stage) g.extra_unlocked_after_roll = extra_unlocked;
}

// A live run's hands: on each stage frame the keys the kept run recorded
// at this point of its stream (the recording's own length is the place),
// the run finder's picks on the selection screens, RETURN every fourth frame
// on everything else (the logos, the story, the results, GAME END's SAVE
// REPLAY and then EXIT), INSANE on the difficulty list.
void play_live(RunLog& g, const std::vector<int>& kept, bool stage_frame, int frame, unsigned char keys[256])
{
    if (selection_screen_open != 0) {
        g.screens.press(keys);
        return;
    }
    g.screens.closed();
    if (stage_frame) {
        size_t at = static_cast<size_t>(std::max(replay_cursor, 0));
        if (replay_mode == 0 && at + 1 < kept.size()) hold_recorded_entries(kept[at], kept[at + 1], keys);
        return;
    }
    if (stage_id == 0 && title.leave == 0 && title.state == TITLE_DIFFICULTY) {
        if (frame % 4 == 0) keys[title.cursor == insane ? KEY_RETURN : title.cursor < insane ? KEY_DOWN : KEY_UP] = 1;
        return;
    }
    if (frame % 4 == 0) keys[KEY_RETURN] = 1;
}

// The replay list: once open, DOWN to the file's row, then RETURN.
void pick_replay(RunLog& g, const std::string& file, int frame, unsigned char keys[256])
{
    if (g.list_frames < 0) {
        if (choose_title_row(title_replay_row, frame, keys)) g.list_frames = 0;
        return;
    }
    ++g.list_frames;
    if (g.list_frames < 8) return;
    if (g.wanted_row < 0) {
        std::string name = std::filesystem::path(file).filename().string();
        for (int i = 0; i < replay_list_capacity && replay_names[i][0] != 0; ++i)
            if (name == replay_names[i]) g.wanted_row = i;
        if (g.wanted_row < 0) g.wanted_row = 0;
    }
    if (g.list_frames % 4 != 0) return;
    if (g.downs_pressed < g.wanted_row) {
        keys[KEY_DOWN] = 1;
        ++g.downs_pressed;
    } else {
        keys[KEY_RETURN] = 1;
    }
}

// The replay file whose name starts so, or "".
std::string find_replay_file(const char* prefix)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("replay", ignored)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) return "replay/" + name;
    }
    return "";
}

// GAME END after a run: RETURN until the replay file is written (SAVE
// REPLAY, after the results and the story that may come first), then RETURN
// once more for EXIT, then hands off until the title's menu is up.
void finish_run(RunLog& g, const char* prefix, std::string* file, int frame, unsigned char keys[256])
{
    if (file->empty()) {
        *file = find_replay_file(prefix);
        g.phase_frames = 0;
        if (file->empty() && frame % 4 == 0) keys[KEY_RETURN] = 1;
        return;
    }
    if (g.phase_frames == 12) keys[KEY_RETURN] = 1;
}

// Each played-back stage's end, as the replay checker writes it.
void note_stage_end(int start_stage)
{
    RunLog& g = *log_;
    std::vector<std::string>* ends = g.phase == Phase::main_playback    ? &g.main_ends
                                     : g.phase == Phase::extra_playback ? &g.extra_ends
                                                                        : nullptr;
    if (ends) ends->push_back(std::to_string(start_stage) + " " + format_digest(frame_counter, digest_world()));
}

std::string kept_path(const char* name) { return std::string(golden_folder()) + "/replays/" + name; }

// The "stage ..." lines of a kept expectation, without their word.
std::vector<std::string> kept_stage_ends(const char* name)
{
    std::vector<std::string> ends;
    std::ifstream in(kept_path(name));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("stage ", 0) == 0) ends.push_back(line.substr(6));
    return ends;
}

void whole_game_hands(int frame, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    RunLog& g = *log_;
    ++g.phase_frames;
    short stage_before = g.count.last_stage;
    bool stage_frame = is_stage_frame(g.count);
    if (stage_frame && stage_id != stage_before) g.stage_frames = 0;
    if (std::vector<StageFrame>* digests = digests_of(g); stage_frame && digests) {
        if (digests->empty() || digests->back().stage != stage_id || digests->back().frame != frame_counter)
            digests->push_back({stage_id, frame_counter, digest_world()});
        if (++g.stage_frames > stage_frame_budget && g.stuck_stage == 0) {
            g.stuck_stage = stage_id;
            test_post_quit_event();
        }
    }
    switch (g.phase) {
    case Phase::main_run:
        note_stage(g);
        if (stage_id >= 1 && g.difficulty_played < 0) g.difficulty_played = difficulty;
        if (stage_id >= 1 && stage_id <= 24) g.main_score = run.score;
        if (stage_id == ending_stage) g.main_score = run.score;
        if (g.staff_roll_seen && stage_id == 0) {
            if (!g.main_file.empty() && title_menu_open()) {
                enter(g, Phase::to_main_replay);
                break;
            }
            finish_run(g, difficulty_names[insane], &g.main_file, frame, keys);
            break;
        }
        play_live(g, g.kept_main, stage_frame, frame, keys);
        break;
    case Phase::to_extra:
        if (stage_id == extra_first_stage) {
            enter(g, Phase::extra_run);
            break;
        }
        choose_title_row(title_extra_row, frame, keys);
        break;
    case Phase::extra_run:
        note_stage(g);
        if (stage_id >= extra_first_stage) g.extra_score = run.score;   // 31 holds the results' bonus
        if (stage_id == extra_last_stage + 1) g.ultra_after_extra = ultra_unlocked;
        if (stage_id == extra_last_stage + 1) g.extra_run_ended = true;
        if (g.extra_run_ended && stage_id == 0) {
            if (!g.extra_file.empty() && title_menu_open()) {
                enter(g, Phase::to_extra_replay);
                break;
            }
            finish_run(g, "EXTRA-", &g.extra_file, frame, keys);
            break;
        }
        play_live(g, g.kept_extra, stage_frame, frame, keys);
        break;
    case Phase::to_main_replay:
        if (replay_mode == 1 && stage_id >= 1) {
            enter(g, Phase::main_playback);
            break;
        }
        pick_replay(g, g.main_file, frame, keys);
        break;
    case Phase::to_extra_replay:
        if (replay_mode == 1 && stage_id >= 1) {
            enter(g, Phase::extra_playback);
            break;
        }
        pick_replay(g, g.extra_file, frame, keys);
        break;
    case Phase::main_playback:
        if (title_menu_open()) enter(g, Phase::to_extra);
        break;
    case Phase::extra_playback:
        if (title_menu_open()) {
            enter(g, Phase::done);
            test_post_quit_event();
        }
        break;
    case Phase::done: break;
    }
}

std::vector<short> stage_ids_of(const std::vector<StageFrame>& frames)
{
    std::vector<short> ids;
    for (const StageFrame& f : frames)
        if (ids.empty() || ids.back() != f.stage) ids.push_back(f.stage);
    return ids;
}

std::vector<StageFrame> before_stage(const std::vector<StageFrame>& frames, short stage)
{
    std::vector<StageFrame> kept;
    for (const StageFrame& f : frames)
        if (f.stage < stage) kept.push_back(f);
    return kept;
}

}  // namespace

TEST_F(FrontEnd, TheWholeGameFromTheTitleThroughTheExtraAreaAndBothReplaysPlayedBack)
{
    folder.write("Option/tutorial.dat", "1\n");   // the full title menu; the story runs
    struct FixedDate {
        FixedDate() { test_fix_date_time(fixed_date); }
        ~FixedDate() { test_fix_date_time(0); }
    } fixed_date_guard;
    RunLog g;
    log_ = &g;
    g.kept_main = read_replay_entries(kept_path("main.rpy"));
    g.kept_extra = read_replay_entries(kept_path("extra.rpy"));
    ASSERT_GT(g.kept_main.size(), 2u) << kept_path("main.rpy");
    ASSERT_GT(g.kept_extra.size(), 2u) << kept_path("extra.rpy");
    stage_end_observer = note_stage_end;
    struct ObserverGuard {
        ~ObserverGuard() { stage_end_observer = nullptr; }
    } observer_guard;
    hands().extra = [](int f, unsigned char* keys, int* pad) { whole_game_hands(f, keys, pad); };
    keep_running = 1;
    title = TitleScene{};
    use_hands({});
    hands().start = 0;
    test_close_window_after_frames(frame_budget);
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(game_main(), 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string reached;
    for (short s : g.stages) reached += " " + std::to_string(s);
    std::string lengths;
    for (const StageFrame& f : g.recorded_main)
        if (&f == &g.recorded_main.back() || (&f)[1].stage != f.stage)
            lengths += " " + std::to_string(f.stage) + ":" + std::to_string(f.frame);
    std::printf("stage lengths:%s\n", lengths.c_str());
    ASSERT_EQ(g.stuck_stage, 0) << "the hands stuck in stage " << g.stuck_stage;
    ASSERT_TRUE(g.phase == Phase::done)
        << "the run stopped in phase " << static_cast<int>(g.phase) << "; stages:" << reached << "; stage id "
        << stage_id << ", frame " << frame_counter;

    // --- the main run: every stage in order, the ending stage, the staff roll
    std::vector<short> main_ids;
    for (short s = 1; s <= ending_stage; ++s) main_ids.push_back(s);
    std::vector<short> expected_stages = main_ids;
    expected_stages.push_back(extra_first_stage);
    expected_stages.push_back(extra_last_stage);
    expected_stages.push_back(extra_last_stage + 1);   // the id after the last stage, for its results
    EXPECT_EQ(g.stages, expected_stages);
    EXPECT_EQ(g.difficulty_played, insane);
    EXPECT_TRUE(g.staff_roll_seen);
    ASSERT_GE(g.score_at_staff_roll, unlock_score) << "the run scored too little to unlock the extra area";
    EXPECT_EQ(g.extra_unlocked_after_roll, 1);
    // GAME END saved the run under its difficulty and final score
    char name[64];
    format_replay_file_name(0, insane, g.main_score, name, sizeof name);
    EXPECT_EQ(g.main_file, name);
    EXPECT_TRUE(read_file_bytes(g.main_file) == read_file_bytes(kept_path("main.rpy")))
        << g.main_file << " is not the kept main run: the keys no longer play the game the same";

    // --- its playback matches the recording on every stage frame; it ends
    // after stage 24, before the ending stage
    EXPECT_EQ(stage_ids_of(g.recorded_main), main_ids);
    main_ids.pop_back();
    EXPECT_EQ(stage_ids_of(g.played_main), main_ids);
    EXPECT_EQ(first_difference(before_stage(g.recorded_main, ending_stage), g.played_main), "");
    EXPECT_EQ(g.main_ends, kept_stage_ends("main.expect"));

    // --- the unlocks are in the option files, and a new start reads them
    EXPECT_EQ(folder.read("Option/extra.dat"), "1\n");
    uint8_t ultra = ultra_unlocked;
    std::string ultra_file = folder.read("Option/ultra.dat");
    extra_unlocked = 0;
    ultra_unlocked = 0;
    test_set_input_script(nullptr);
    keep_running = 1;
    test_close_window_after_frames(5);
    ASSERT_EQ(game_main(), 0);
    EXPECT_EQ(extra_unlocked, 1);
    EXPECT_EQ(ultra_unlocked, ultra);
    EXPECT_EQ(ultra_file, ultra == 1 ? "1\n" : "0\n");

    std::printf("whole run: %zu stage frames to the staff roll, score %d; %.1f s\n", g.recorded_main.size(),
                g.main_score, seconds);

    // --- the extra area: its own recording, saved under EXTRA at its GAME
    // END, played back frame for frame; its boss unlocked ULTRA
    format_replay_file_name(1, insane, g.extra_score, name, sizeof name);
    EXPECT_EQ(g.extra_file, name);
    EXPECT_TRUE(read_file_bytes(g.extra_file) == read_file_bytes(kept_path("extra.rpy")))
        << g.extra_file << " is not the kept extra run";
    EXPECT_EQ(g.extra_ends, kept_stage_ends("extra.expect"));
    const std::vector<short> extra_ids = {extra_first_stage, extra_last_stage};
    EXPECT_EQ(stage_ids_of(g.recorded_extra), extra_ids);
    EXPECT_EQ(first_difference(g.recorded_extra, g.played_extra), "");
    EXPECT_EQ(g.ultra_after_extra, 1);
    EXPECT_EQ(ultra, 1);
    std::printf("extra area: %zu stage frames, score %d\n", g.recorded_extra.size(), g.extra_score);
}
