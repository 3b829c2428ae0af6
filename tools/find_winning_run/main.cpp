// find_winning_run [--data FOLDER] [--ways 1-64] [--block 1-600] [--horizon FRAMES] [--attempts 1-8]
//                  [--seed N] [--difficulty 0-4] [--resume FILE --resume-until STAGE]
//                  [--stop-at STAGE] [--no-look-ahead] [--trace] [--hold-attempt ATTEMPT]
//                  main|extra|ultra OUT.rpy
//
// Finds a run on the data set that a player could have played, through the
// real title, menus and screens, with nothing but the keys of each frame:
// no hit point is mended and no state is written. On the screens it presses
// RETURN, buys armour first on the upgrade screen and sends out the
// healthiest robot of the three healthiest pairs; in the stages it looks
// ahead by forking the program (search.h), keeping the plan of moves that
// keeps the party whole, and tries a stage again when it cost too much.
// The run ends at GAME END, where the game's recorder saves the replay; that
// file is copied to OUT.rpy. After every stage the run's stream so far is
// written to OUT.rpy.partial: --resume plays the stages before STAGE on the
// keys such a file recorded (the game being deterministic, they play the
// same), and searches from there. Every entry those stages record must be
// the file's: the first that is not (a file of another difficulty, party or
// data set) stops the run, named with its stage and frame. --no-look-ahead
// plays the stages on the fighter's own rule alone, forking only the
// stages' attempts: quick and far weaker, to try the tool out.
// --hold-attempt N stops attempt N of each stage tried in attempts as it
// starts, before it plays a frame (SIGCONT lets it play on): the search
// waits for it meanwhile. It is for the tests, which must end an attempt
// before it can report however busy the machine, and for a debugger to
// take one from its start; the output's first line says which is held, so
// a search that seems to stand still says why.
//
//   main   NEW GAME at D (default 3, INSANE) through area 6, the ending stage
//          and the staff roll (10,000,000 points unlock the extra area)
//   extra  EXTRA on the title (unlocked in the work folder's options) to the
//          extra boss's fall, which unlocks ULTRA
//   ultra  NEW GAME at ULTRA (unlocked) as far as the party lasts, past
//          area 1's boss at least (a stage of area 2 starts); with
//          --stop-at the hands let go from that stage on, the party is
//          lost there and GAME END saves the run (a player who gave up)
//
// It runs in a fresh work folder (no option, save or replay file of anyone's
// is read or written) and takes minutes, not seconds: it is run on purpose,
// never whole by the tests, which resume a kept run's keys or search a
// stage or two without looking ahead. Stopped by kill (SIGTERM) or Ctrl-C
// (SIGINT), it ends every process of the search, removes its work folder,
// says on stderr where the search stood and what OUT.rpy.partial holds, and
// ends by that signal (a shell shows 143 or 130). Exit status: 0 the run
// reached its goal (or --help printed the usage), 1 it did not or could not
// start, 2 bad arguments, named with what the option takes (--resume and
// --resume-until go together; a horizon is one block to 32; a resume starts
// after the goal's first stage, at its last stage at most: 2-25, or 30 for
// extra; --difficulty is for main, the extra area being played at INSANE
// and ULTRA at ULTRA; --stop-at 1-25 is for ultra; --hold-attempt needs
// --attempts 2 or more, and is one of the attempts a stage may be tried in,
// up to twice --attempts).
#include <sys/mman.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/staff_roll_state.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "platform/testing/test_hooks.h"
#include "frame_digest.h"
#include "command_line.h"
#include "search.h"
#include "tests/support/run_digests.h"
#include "tools/scripted_play/recorded_keys.h"
#include "tools/scripted_play/screen_hands.h"
#include "work_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t run_date = 1700000000;    // the stages' seeds come from the date
constexpr int frame_budget = 1'000'000;     // a run that has stuck still ends
constexpr int stage_frame_budget = 54000;     // the stage's own time limit ends a robot by then
constexpr short title_extra_row = 1;
constexpr short ultra = 4;
constexpr short area_one_boss_stage = 4;

// Where the search stands, in memory that every process of the search
// shares: the process that plays a stage writes it at the stage's first
// frame, the process that tried a stage's attempts as it lets one go on,
// and the first reads it when the search is stopped (it waits on stage 1's
// run by then, or plays).
struct Standing {
    enum How { searched, in_attempts, resumed, let_go };
    std::atomic<int> stage{0};   // 0 before the first
    std::atomic<int> how{searched};
    std::atomic<int> attempt{0};
    std::atomic<int> saved_through{0};   // the last stage whose end OUT.rpy.partial holds; 0 none
};
Standing* standing_ = nullptr;

struct Run {
    SelectionHands screens;
    const Options* options = nullptr;
    StageFrameCount count;
    short last_stage = 0;
    short traced_stage = -1;
    int stage_frames = 0;
    short stuck_stage = 0;
    short lost_stage = 0;
    bool goal_reached = false;   // the staff roll, the extra boss's fall, or area 2 on ULTRA
    bool extra_started = false;
    std::string replay_file;
    std::vector<std::string> live_stages;   // "ID DIGEST" as each stage's frame loop ended
    std::vector<int> resume_entries;
    bool resume_checking = false;   // until the first stage searched
    size_t resume_checked = 0;      // entries found equal to the file's
    size_t stage_seed_at = 0;       // the stage's seed's entry
    std::string resume_difference;  // the first entry that was not
    std::string out;   // OUT.rpy's full path
    int kit_frames = 0;
    std::chrono::steady_clock::time_point started;
};
Run* run_;

std::string partial_file(const std::string& out) { return out + ".partial"; }
// written aside first, so a stop never leaves half a run in the partial file
std::string partial_file_aside(const std::string& out) { return out + ".partial.new"; }

// What a stopped finder says, after every process of the search has ended.
void say_where_the_search_stood(int signal)
{
    const Run& g = *run_;
    std::error_code ignored;
    fs::remove(partial_file_aside(g.out), ignored);
    remove_entered_work_folder();
    const Standing& s = *standing_;
    int stage = s.stage;
    std::string where = "before the first stage";
    if (stage != 0) {
        where = "in stage " + std::to_string(stage);
        if (s.how == Standing::in_attempts) where += ", attempt " + std::to_string(s.attempt.load());
        if (s.how == Standing::resumed) where += ", on the resumed run's keys";
        if (s.how == Standing::let_go) where += ", where the hands let go";
    }
    std::string partial = partial_file(g.options->out);
    int saved = s.saved_through;
    std::string kept = "nothing was saved";
    if (saved != 0) {
        kept = "the run through stage " + std::to_string(saved) + " is saved in " + partial;
        short last = g.options->goal == Goal::extra ? extra_last_stage : ending_stage;
        if (saved < last)
            kept += " (--resume " + partial + " --resume-until " + std::to_string(saved + 1) + " goes on from there)";
    }
    std::fprintf(stderr,
                 "find_winning_run: stopped by %s %s; %s; every process of the search has ended and its work "
                 "folder is removed\n",
                 signal == SIGINT ? "SIGINT" : "SIGTERM", where.c_str(), kept.c_str());
}

// The attempt let go on is the search's run from its verdict on, in the
// stage whose attempts were tried.
void note_the_attempt_going_on(int attempt)
{
    Standing& s = *standing_;
    s.stage = stage_id;
    s.attempt = attempt;
    s.how = Standing::in_attempts;
}

std::string saved_replay_file()
{
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("replay", ignored))
        if (entry.path().extension() == ".rpy") return entry.path().string();
    return "";
}

// The resumed stages hold the file's keys; what the game records from them
// must be the file's entries again, or the search would go on from a run
// nobody recorded. False, with the difference kept, at the first that is not.
// Every entry recorded before a stage's end is checked by then, so the
// entries not yet checked in a stage are those after the stage before it.
bool check_resumed_entries(Run& g, int stage)
{
    if (!g.resume_difference.empty()) return false;
    size_t end = std::min(replay_stream.size(), g.resume_entries.size());
    for (; g.resume_checked < end; ++g.resume_checked) {
        size_t i = g.resume_checked;
        // the file keeps an entry's low byte, read back sign-extended
        int recorded = static_cast<signed char>(static_cast<unsigned char>(replay_stream[i] & 0xFF));
        if (recorded == g.resume_entries[i]) continue;
        std::string s = std::to_string(stage);
        std::string which = i < g.stage_seed_at    ? "before stage " + s + "'s seed (the header, upgrades and picks)"
                            : i == g.stage_seed_at ? "stage " + s + "'s seed"
                                                   : "stage " + s + " frame " +
                                                         std::to_string((i - g.stage_seed_at - 1) / 2 + 1);
        g.resume_difference = "entry " + std::to_string(i) + ", " + which + ", is " +
                              std::to_string(g.resume_entries[i]) + " in the file but " + std::to_string(recorded) +
                              " in the run";
        return false;
    }
    return true;
}

void note_stage_end(int start_stage)
{
    end_child_at_stage_end();
    // from here on this process is the run: attempts not let go have ended
    Run& g = *run_;
    if (replay_mode == 0 && replay_cursor > 0) {
        {
            std::ofstream partial(partial_file_aside(g.out), std::ios::binary);
            for (int i = 0; i < replay_cursor && i < static_cast<int>(replay_stream.size()); ++i)
                partial.put(static_cast<char>(replay_stream[static_cast<size_t>(i)] & 0xFF));
        }
        std::error_code failed;
        fs::rename(partial_file_aside(g.out), partial_file(g.out), failed);
        if (!failed) standing_->saved_through = start_stage;
    }
    g.live_stages.push_back(std::to_string(start_stage) + " " + format_digest(frame_counter, digest_world()));
    if (g.resume_checking && start_stage < g.options->resume_until && !check_resumed_entries(g, start_stage))
        test_post_quit_event();
    // a run that is lost would go on only through RETRY, which is not recorded
    if (stage_exit_reason == 1) g.lost_stage = static_cast<short>(start_stage);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - g.started).count();
    std::string party;
    for (int i = 0; i < run.party_size && i < 6; ++i) {
        int r = run.party[i];
        if (r >= 0 && r < robot_count)
            party += " " + std::to_string(r) + ":" + std::to_string(run.robot_hp[r]) + "/" +
                     std::to_string(robot_max_hp[r]);
    }
    std::printf("stage %d: %d frames, score %d, party%s; %d decisions, %.0f s\n", start_stage, frame_counter,
                run.score, party.c_str(), decisions_taken(), seconds);
    std::fflush(stdout);
}

void hands(int, unsigned char keys[256], int* pad_bits)
{
    answer_stop_signal();
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    Run& g = *run_;
    const Options& o = *g.options;
    ++g.kit_frames;
    if (g.kit_frames > frame_budget || (g.lost_stage != 0 && o.goal != Goal::ultra) || !g.resume_difference.empty()) {
        test_post_quit_event();
        return;
    }
    // the staff roll runs on the ending stage's own frames
    if (stage_id == ending_stage && staff_roll_enemy >= 0) g.goal_reached = g.goal_reached || o.goal == Goal::main;
    if (stage_id == extra_last_stage + 1) g.goal_reached = g.goal_reached || o.goal == Goal::extra;
    bool stage_frame = is_stage_frame(g.count);
    if (o.look.trace && stage_id != g.traced_stage) {
        std::fprintf(stderr, "kit frame %d: stage id %d\n", g.kit_frames, stage_id);
        g.traced_stage = stage_id;
    }
    if (stage_frame) {
        if (o.goal == Goal::ultra && stage_id > area_one_boss_stage && stage_id < ending_stage) g.goal_reached = true;
        if (g.resume_checking && stage_id >= o.resume_until) g.resume_checking = false;
        if (stage_id != g.last_stage) {
            // the stage's seed came just before its frames, two entries each
            size_t frames = 2 * static_cast<size_t>(std::max(frame_counter, 0));
            g.stage_seed_at = replay_stream.size() > frames ? replay_stream.size() - frames - 1 : 0;
        }
        if (g.resume_checking && replay_mode == 0 && !check_resumed_entries(g, stage_id)) {
            test_post_quit_event();
            return;
        }
        size_t at = static_cast<size_t>(std::max(replay_cursor, 0));
        bool resumed = stage_id < o.resume_until && replay_mode == 0 && at + 1 < g.resume_entries.size();
        bool searched = !resumed && (o.stop_at == 0 || stage_id < o.stop_at);
        if (stage_id != g.last_stage) {
            g.last_stage = stage_id;
            g.stage_frames = 0;
            if (searched) start_stage_search(o.look);
            // in the process that plays the stage: its attempt, or this one
            Standing& s = *standing_;
            s.attempt = searched ? stage_attempt() : 0;
            s.how = resumed                ? Standing::resumed
                    : !searched            ? Standing::let_go
                    : stage_attempt() != 0 ? Standing::in_attempts
                                           : Standing::searched;
            s.stage = stage_id;
        }
        if (++g.stage_frames > stage_frame_budget && g.stuck_stage == 0) {
            g.stuck_stage = stage_id;
            test_post_quit_event();
            return;
        }
        if (resumed) hold_recorded_entries(g.resume_entries[at], g.resume_entries[at + 1], keys);
        else if (searched) play_stage_frame(o.look, keys);
        return;
    }
    if (selection_screen_open != 0) {
        g.screens.press(keys);
        return;
    }
    g.screens.closed();
    // GAME END (or, for a party lost, GAME OVER) saved the run: done, before
    // the next RETURN can choose RETRY
    if (stage_id == 0 || g.lost_stage != 0) {
        std::string file = saved_replay_file();
        if (!file.empty()) {
            g.replay_file = file;
            test_post_quit_event();
            return;
        }
    }
    if (stage_id == 0) {
        if (title.leave == 0 && title.state == TITLE_DIFFICULTY) {
            short wanted = o.goal == Goal::ultra ? ultra : o.difficulty;
            if (g.kit_frames % 4 == 0)
                keys[title.cursor == wanted ? KEY_RETURN : title.cursor < wanted ? KEY_DOWN : KEY_UP] = 1;
            return;
        }
        if (o.goal == Goal::extra && !g.extra_started && title_menu_open()) {
            choose_title_row(title_extra_row, g.kit_frames, keys);
            return;
        }
    }
    if (stage_id == extra_first_stage) g.extra_started = true;
    // the logos, the story, the results, GAME END's SAVE REPLAY
    if (g.kit_frames % 4 == 0) keys[KEY_RETURN] = 1;
}

void write_option_file(const char* name, const char* value)
{
    std::error_code ignored;
    fs::create_directories("Option", ignored);
    std::ofstream(std::string("Option/") + name) << value << "\n";
}

// `out` is o.out made absolute.
int find_run(const Options& o, const std::string& out)
{
    if (o.look.hold_attempt != 0) {
        std::printf("holding attempt %d of each stage stopped as it starts (SIGCONT lets it play on)\n",
                    o.look.hold_attempt);
        // before the first fork, which would copy an unwritten line
        std::fflush(stdout);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Run g;
    g.options = &o;
    g.out = out;
    run_ = &g;
    static Standing unshared;   // were no shared memory to be had, a stop would know less
    void* shared = mmap(nullptr, sizeof(Standing), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    standing_ = shared == MAP_FAILED ? &unshared : new (shared) Standing;
    // before the work folder is made, so a stop always removes it
    stop_search_on_signals(say_where_the_search_stood);
    when_an_attempt_goes_on(note_the_attempt_going_on);
    WorkFolder work;
    if (!work.enter(o.data)) {
        std::fprintf(stderr, "find_winning_run: cannot make a work folder for %s: %s\n", o.data.c_str(),
                     work.error.c_str());
        return 1;
    }
    write_option_file("tutorial.dat", "1");   // the full title menu
    if (o.goal == Goal::extra) write_option_file("extra.dat", "1");
    if (o.goal == Goal::ultra) write_option_file("ultra.dat", "1");
    test_use_virtual_clock(1);
    test_sound_set_output(2);
    test_use_raster(0);
    test_fix_date_time(run_date);

    if (!o.resume.empty()) {
        g.resume_entries = read_replay_entries(o.resume);
        if (g.resume_entries.size() < 3) {
            std::fprintf(stderr, "find_winning_run: %s: no run to resume\n", o.resume.c_str());
            return 1;
        }
        g.resume_checking = true;
    }
    g.started = std::chrono::steady_clock::now();
    stage_end_observer = note_stage_end;
    test_set_input_script(hands);
    keep_running = 1;
    int status = game_main();
    answer_stop_signal();
    test_set_input_script(nullptr);
    stage_end_observer = nullptr;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - g.started).count();
    std::printf("%d decisions, %d children, %.0f s\n", decisions_taken(), children_run(), seconds);
    if (!g.resume_difference.empty()) {
        std::fprintf(stderr, "find_winning_run: %s: %s: the file is not this run's\n", o.resume.c_str(),
                     g.resume_difference.c_str());
        return 1;
    }
    if (status != 0) {
        std::fprintf(stderr, "find_winning_run: the program failed (%d)\n", status);
        return 1;
    }
    if (g.lost_stage != 0 && o.goal != Goal::ultra) {
        std::fprintf(stderr, "find_winning_run: the party was lost in stage %d\n", g.lost_stage);
        return 1;
    }
    if (g.stuck_stage != 0) {
        std::fprintf(stderr, "find_winning_run: stuck in stage %d\n", g.stuck_stage);
        return 1;
    }
    if (g.replay_file.empty()) {
        std::fprintf(stderr, "find_winning_run: no replay was saved\n");
        return 1;
    }
    std::error_code failed;
    fs::copy_file(g.replay_file, out, fs::copy_options::overwrite_existing, failed);
    if (failed) {
        std::fprintf(stderr, "find_winning_run: %s: cannot write\n", o.out.c_str());
        return 1;
    }
    std::printf("saved %s as %s\n", fs::path(g.replay_file).filename().c_str(), o.out.c_str());
    // what the live run saw at each stage's end, for the playback to match
    std::ofstream live(out + ".live");
    live << "# the live run's stage ends, stage ID then " << digest_header() << "\n";
    live << "score " << run.score << "\n";
    for (const std::string& line : g.live_stages) live << "stage " << line << "\n";
    if (!g.goal_reached) {
        const char* goal = o.goal == Goal::main    ? "the staff roll"
                           : o.goal == Goal::extra ? "the extra boss's fall"
                                                   : "area 1's boss's fall";
        std::fprintf(stderr, "find_winning_run: the run ended before its goal, %s\n", goal);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!read_options(argc, argv, o)) return 2;
    if (o.help) return 0;
    // the search goes on in a folder of its own
    std::string error, out = absolute_path(o.out, &error);
    if (!out.empty() && !o.resume.empty()) {
        std::string given = o.resume;
        o.resume = absolute_path(given, &error);
        if (o.resume.empty()) {
            std::fprintf(stderr, "find_winning_run: --resume %s: %s\n", given.c_str(), error.c_str());
            return 1;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "find_winning_run: %s: %s\n", o.out.c_str(), error.c_str());
        return 1;
    }
    return find_run(o, out);
}
