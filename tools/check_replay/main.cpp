// check_replay [--data FOLDER] [--demo] [--raster] REPLAY
//
// Plays a replay file headless, as fast as the world updates: started the
// way the replay list starts a saved run, or with --demo the way the title
// starts its attract demo (data_noenc/mihon.rpy), through the run loop
// until the replay ends. Prints the frames run, the frames per second and
// the world digest the golden traces use, after the last frame. FOLDER holds
// data/ and data_noenc/ (default: the current folder); the run works in a
// fresh temporary folder that links to them, so no option, save or replay
// file is read or written. Nothing is drawn unless --raster is given.
// Exit status: 0 played to its end, 1 a file that cannot be read or is
// refused, or a run that does not end, 2 bad arguments.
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
    std::fprintf(stderr, "usage: check_replay [--data FOLDER] [--demo] [--raster] REPLAY\n");
    return 2;
}

struct Options {
    std::string data = ".";
    std::string replay;
    bool demo = false;
    bool raster = false;
};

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

    std::error_code failed;
    std::string replay = fs::absolute(options.replay, failed).string();
    if (failed || !fs::is_regular_file(replay, failed)) {
        std::fprintf(stderr, "check_replay: %s: cannot read\n", options.replay.c_str());
        return 1;
    }
    WorkFolder work;
    if (!work.enter(options.data)) {
        std::fprintf(stderr, "check_replay: cannot make a work folder for %s\n", options.data.c_str());
        return 1;
    }
    if (!start_program()) {
        std::fprintf(stderr, "check_replay: the kit did not start\n");
        return 1;
    }
    skip_option_save = 1;
    open_window_pass(true);
    reset_as_the_scene_loop_does();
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
        auto start = std::chrono::steady_clock::now();
        run_stages();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int frames = test_get_frame_count() - first_frame;
        std::printf("frames %d\n", frames);
        std::printf("frames per second %.0f\n", seconds > 0 ? frames / seconds : 0.0);
        std::printf("digest %s\n", digest_header().c_str());
        std::printf("digest %s\n", format_digest(frames, digest_world()).c_str());
        if (frames >= frame_limit) {
            std::fprintf(stderr, "check_replay: the replay did not end within %d frames\n", frame_limit);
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
        else if (!a.empty() && a[0] != '-' && options.replay.empty()) options.replay = a;
        else return usage();
    }
    if (options.replay.empty()) return usage();
    return play(options);
}
