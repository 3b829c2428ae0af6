// check_replay [--data FOLDER] [--demo] [--raster] [--expect FILE | --write-expect FILE] REPLAY
//
// Plays a replay file headless, as fast as the world updates: started the
// way the replay list starts a saved run, or with --demo the way the title
// starts its attract demo (data_noenc/mihon.rpy), through the run loop
// until the replay ends. Prints the frames run, the frames per second, the
// final score, each stage's world digest as its frame loop ended (the
// digest the golden traces use) and the digest after the last frame. FOLDER
// holds data/ and data_noenc/ (default: the current folder); the run works
// in a fresh temporary folder that links to them, so no option, save or
// replay file is read or written. Nothing is drawn unless --raster is given.
//
// A playback that needs frames after its stream is used up, or that ends
// with entries left unread, did not play back what was recorded: both fail.
// (A run played to the ending stage stops there by design and leaves the
// ending stage's entries unread.) --expect compares the frames, the score,
// every stage's end digest and the count of entries left unread with a file
// that --write-expect wrote (either path leads from the current folder), and
// names the first stage whose end differs; the unread count is what tells a
// run played to the ending stage from one with entries added after it or
// some of its ending stage's cut away.
// Exit status: 0 played to its end as expected, 1 a file that cannot be
// read or is refused, a run that does not end, or one that diverged, 2 bad
// arguments.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "frame_digest.h"
#include "frontend/replays/replay_files.h"
#include "platform/testing/test_hooks.h"
#include "player/robots.h"
#include "work_folder.h"

namespace {

namespace fs = std::filesystem;

// About nine hours of play: a replay that runs longer never ends.
constexpr int frame_limit = 2'000'000;
constexpr const char* replay_link_name = "check.rpy";

int usage()
{
    std::fprintf(stderr,
                 "usage: check_replay [--data FOLDER] [--demo] [--raster] [--expect FILE | --write-expect FILE] "
                 "REPLAY\n");
    return 2;
}

struct Options {
    std::string data = ".";
    std::string replay;
    std::string expect;
    std::string write_expect;
    bool demo = false;
    bool raster = false;
};

// What a playback leaves: the lines an expectation file holds.
struct RunEnd {
    int frames = 0;
    int score = 0;
    long unread = 0;                   // entries of the stream the playback never read
    std::vector<std::string> stages;   // "ID DIGEST" as each stage's frame loop ended
};

RunEnd* run_end_;
bool reached_ending_stage_;

void note_stage_end(int start_stage)
{
    run_end_->stages.push_back(std::to_string(start_stage) + " " + format_digest(frame_counter, digest_world()));
    // only the advance to the ending stage raises it during a playback
    reached_ending_stage_ = replay_ended != 0;
}

// A playback past its stream has diverged already; without its recorded
// input it could run on for hours, so the window is closed at once. The
// script presses nothing: a playback reads its actions from the stream.
void stop_past_the_stream(int, unsigned char*, int*)
{
    if (replay_frames_past_end > 0) test_post_quit_event();
}

bool write_expectation(const std::string& path, const RunEnd& end)
{
    std::ofstream out(path);
    out << "# the end of a replay as check_replay --write-expect saw it; stage ID then " << digest_header() << "\n";
    out << "frames " << end.frames << "\n";
    out << "score " << end.score << "\n";
    out << "unread " << end.unread << "\n";
    for (const std::string& stage : end.stages) out << "stage " << stage << "\n";
    return static_cast<bool>(out);
}

// An expectation written before it held the unread count has no such line
// and is refused: it would pass a run with entries added or cut.
bool read_expectation(const std::string& path, RunEnd* end)
{
    std::ifstream in(path);
    if (!in) return false;
    bool frames = false, score = false, unread = false;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("frames ", 0) == 0) {
            end->frames = std::atoi(line.c_str() + 7);
            frames = true;
        } else if (line.rfind("score ", 0) == 0) {
            end->score = std::atoi(line.c_str() + 6);
            score = true;
        } else if (line.rfind("unread ", 0) == 0) {
            end->unread = std::atol(line.c_str() + 7);
            unread = true;
        } else if (line.rfind("stage ", 0) == 0) {
            end->stages.push_back(line.substr(6));
        } else {
            return false;
        }
    }
    return frames && score && unread;
}

std::string stage_of(const std::string& stage_line) { return stage_line.substr(0, stage_line.find(' ')); }

// The first difference between what was expected and what the playback
// left, in the order a reader needs it: the first stage that ended
// differently names where the run went astray; "" when all agree.
std::string compare_ends(const RunEnd& expected, const RunEnd& got)
{
    size_t stages = std::max(expected.stages.size(), got.stages.size());
    for (size_t i = 0; i < stages; ++i) {
        if (i >= got.stages.size())
            return "stage " + stage_of(expected.stages[i]) + " was expected but the playback ended before it";
        if (i >= expected.stages.size())
            return "stage " + stage_of(got.stages[i]) + " was played but not expected";
        if (expected.stages[i] != got.stages[i])
            return "stage " + stage_of(expected.stages[i]) + " ended differently: expected " + expected.stages[i] +
                   ", got " + got.stages[i];
    }
    if (expected.score != got.score)
        return "score " + std::to_string(got.score) + ", expected " + std::to_string(expected.score);
    if (expected.frames != got.frames)
        return "frames " + std::to_string(got.frames) + ", expected " + std::to_string(expected.frames);
    if (expected.unread != got.unread)
        return std::to_string(got.unread) + " entries left unread, expected " + std::to_string(expected.unread);
    return "";
}

bool read_bytes(const std::string& path, std::vector<unsigned char>* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// What the scene loop resets before the title, and the title on its way out.
void reset_as_the_scene_loop_does()
{
    reset_scene_state();
    reset_run_state(0);
    analog_control = 0;
}

// The attract demo: one byte per entry, sign-extended, from stage 1.
bool start_demo(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!read_bytes(path, &bytes)) return false;
    std::vector<uint16_t> entries;
    entries.reserve(bytes.size());
    for (unsigned char b : bytes) entries.push_back(static_cast<uint16_t>(static_cast<int16_t>(static_cast<signed char>(b))));
    return start_replay_playback(entries, 2);
}

// A saved run, read by the replay list's own loader from the replay folder
// of the work folder, where the file is linked.
bool start_saved_replay(const std::string& path)
{
    std::error_code failed;
    fs::create_directories("replay", failed);
    if (!failed) fs::create_symlink(path, fs::path("replay") / replay_link_name, failed);
    if (failed) return false;
    replay_mode = 1;
    return load_replay_file(replay_link_name);
}

int play(const Options& options)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_use_virtual_clock(1);
    test_sound_set_output(2);
    test_use_raster(options.raster ? 1 : 0);

    std::string error;
    std::string replay = absolute_path(options.replay, &error);
    if (replay.empty()) {
        std::fprintf(stderr, "check_replay: %s: %s\n", options.replay.c_str(), error.c_str());
        return 1;
    }
    std::error_code failed;
    if (!fs::is_regular_file(replay, failed)) {
        std::fprintf(stderr, "check_replay: %s: cannot read\n", options.replay.c_str());
        return 1;
    }
    // the run works in a folder of its own, removed at its end: the paths the
    // user gave lead from the folder the checker was run in (the replay's
    // did not fail to, so neither do these)
    std::string expect = options.expect, write_expect = options.write_expect;
    for (std::string* path : {&expect, &write_expect})
        if (!path->empty()) *path = absolute_path(*path, &error);
    WorkFolder work;
    if (!work.enter(options.data)) {
        std::fprintf(stderr, "check_replay: cannot make a work folder for %s: %s\n", options.data.c_str(),
                     work.error.c_str());
        return 1;
    }
    if (!start_program()) {
        std::fprintf(stderr, "check_replay: the kit did not start\n");
        return 1;
    }
    skip_option_save = 1;
    open_window_pass(true);
    reset_as_the_scene_loop_does();
    RunEnd expected;
    if (!expect.empty() && !read_expectation(expect, &expected)) {
        std::fprintf(stderr,
                     "check_replay: %s: no expectation that can be read (it needs its frames, score and unread lines; "
                     "--write-expect writes them)\n",
                     options.expect.c_str());
        close_window_pass();
        end_program();
        return 1;
    }
    bool started = options.demo ? start_demo(replay) : start_saved_replay(replay);
    int status = 0;
    if (!started) {
        std::fprintf(stderr, "check_replay: %s: no replay that can be played (unreadable, or its header is refused)\n",
                     options.replay.c_str());
        status = 1;
    } else {
        fade_alpha = 0;
        keep_running = 1;
        int first_frame = test_get_frame_count();
        test_close_window_after_frames(first_frame + frame_limit);
        RunEnd got;
        run_end_ = &got;
        reached_ending_stage_ = false;
        stage_end_observer = note_stage_end;
        test_set_input_script(stop_past_the_stream);
        auto start = std::chrono::steady_clock::now();
        run_stages();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        stage_end_observer = nullptr;
        test_set_input_script(nullptr);
        int frames = test_get_frame_count() - first_frame;
        got.frames = frames;
        got.score = run.score;
        long unread = static_cast<long>(replay_stream.size()) - replay_cursor;
        got.unread = unread;
        std::printf("frames %d\n", frames);
        std::printf("frames per second %.0f\n", seconds > 0 ? frames / seconds : 0.0);
        std::printf("score %d\n", got.score);
        std::printf("unread %ld\n", unread);
        std::printf("stage ID %s\n", digest_header().c_str());
        for (const std::string& stage : got.stages) std::printf("stage %s\n", stage.c_str());
        std::printf("digest %s\n", digest_header().c_str());
        std::printf("digest %s\n", format_digest(frames, digest_world()).c_str());
        if (frames >= frame_limit) {
            std::fprintf(stderr, "check_replay: the replay did not end within %d frames\n", frame_limit);
            status = 1;
        } else if (replay_frames_past_end > 0) {
            std::fprintf(stderr, "check_replay: diverged: the playback ran %d frame%s past the end of its stream\n",
                         replay_frames_past_end, replay_frames_past_end == 1 ? "" : "s");
            status = 1;
        } else if (unread > 0 && !reached_ending_stage_) {
            std::fprintf(stderr, "check_replay: diverged: the playback ended with %ld of its %zu entries unread\n",
                         unread, replay_stream.size());
            status = 1;
        }
        if (!expect.empty()) {
            std::string difference = compare_ends(expected, got);
            if (!difference.empty()) {
                std::fprintf(stderr, "check_replay: not as expected: %s\n", difference.c_str());
                status = 1;
            }
        }
        if (!write_expect.empty() && status == 0 && !write_expectation(write_expect, got)) {
            std::fprintf(stderr, "check_replay: %s: cannot write\n", options.write_expect.c_str());
            status = 1;
        }
    }
    close_window_pass();
    end_program();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) options.data = argv[++i];
        else if (a == "--demo") options.demo = true;
        else if (a == "--raster") options.raster = true;
        else if (a == "--expect" && i + 1 < argc) options.expect = argv[++i];
        else if (a == "--write-expect" && i + 1 < argc) options.write_expect = argv[++i];
        else if (!a.empty() && a[0] != '-' && options.replay.empty()) options.replay = a;
        else return usage();
    }
    if (options.replay.empty() || (!options.expect.empty() && !options.write_expect.empty())) return usage();
    return play(options);
}
