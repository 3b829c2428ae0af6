// The scripts play.sh runs before the game starts: the one that says, before
// the build, that no display would open the game's window, and the one that
// writes the placeholder data set where there is none and writes it anew
// only over a set the generator wrote.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"
#include "support/file_bytes.h"
#include "support/generated_data.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct ScriptRun {
    int status = -1;
    std::string output;   // stdout and stderr together
};

// Runs a shell command line with nothing of the test's display settings.
ScriptRun run(const std::string& line)
{
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " + line + " 2>&1";
    ScriptRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A listening socket at `path`, as a display server makes one; closed at the end.
class ListeningSocket {
public:
    explicit ListeningSocket(const std::string& path)
    {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || path.size() >= sizeof address.sun_path) return;
        path.copy(address.sun_path, path.size());
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) listen(fd_, 1);
    }
    ~ListeningSocket()
    {
        if (fd_ >= 0) close(fd_);
    }

private:
    int fd_ = -1;
};

const std::string check_display = std::string(scripts_folder()) + "/check-display.sh";

std::string no_display_line(const std::string& named)
{
    return "play.sh: no display could be opened (" + named +
           "): the game cannot start here; it is built and its data written all the same, for a start where a "
           "display opens.\n";
}

}  // namespace

// Before the build, play.sh says in the game's own words that no display
// would open its window: DISPLAY unset or empty or naming a display of this
// machine whose socket is not there, a Wayland display it cannot reach. A
// display it can reach, one of another machine, which only a connection
// would tell, or a video driver named on purpose, say nothing. It never fails.
TEST(CheckDisplay, SaysInTheGamesWordsThatNoDisplayWouldOpenItsWindow)
{
    TempWorkFolder folder{TempWorkFolder::no_cd};
    fs::create_directory(folder.path() + "/runtime");
    ListeningSocket wayland_socket(folder.path() + "/runtime/wayland-7");
    const std::string runtime = folder.path() + "/runtime";
    struct Case {
        std::string settings;
        std::string said;   // empty: nothing
    };
    const Case cases[] = {
        {"", no_display_line("DISPLAY is not set")},
        {"DISPLAY=", no_display_line("DISPLAY is empty")},
        {"DISPLAY=:99999", no_display_line("DISPLAY=:99999")},
        {"DISPLAY=:99999.0", no_display_line("DISPLAY=:99999.0")},
        {"WAYLAND_DISPLAY=wayland-7", no_display_line("WAYLAND_DISPLAY=wayland-7, XDG_RUNTIME_DIR is not set")},
        {"WAYLAND_DISPLAY=wayland-7 XDG_RUNTIME_DIR=runtime",
         no_display_line("WAYLAND_DISPLAY=wayland-7, XDG_RUNTIME_DIR=runtime is no absolute folder")},
        {"DISPLAY=:99999 WAYLAND_DISPLAY=wayland-8 XDG_RUNTIME_DIR=" + runtime,
         no_display_line("DISPLAY=:99999, WAYLAND_DISPLAY=wayland-8")},
        {"WAYLAND_DISPLAY=wayland-7 XDG_RUNTIME_DIR=" + runtime, ""},
        {"DISPLAY=:99999 WAYLAND_DISPLAY=" + runtime + "/wayland-7", ""},
        {"DISPLAY=elsewhere:0", ""},
        {"SDL_VIDEODRIVER=dummy", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        ScriptRun r = run(c.settings + " " + check_display);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.output, c.said);
    }
}

namespace {

// A stand-in for the data generator: it answers --version with
// FAKE_VERSION, and writes a set as the real one does: both folders marked
// unfinished first, one file of its own in each, written over whatever is
// there, then the version in both folders' marks and the unfinished marks
// gone; like the real one, it removes nothing else. With FAKE_FAILS set it
// fails after its first file, as the real one does on a full disk, or,
// when FAKE_FAILS names a signal (KILL), is ended by it there, saying
// nothing. With FAKE_VERSION_WAITS set, asked its version it creates that
// file and sleeps a minute before it answers.
std::string write_fake_generator(const TempWorkFolder& folder)
{
    folder.write("generator",
                 "#!/bin/sh\n"
                 "if [ \"$1\" = --version ]; then\n"
                 "  if [ -n \"$FAKE_VERSION_WAITS\" ]; then : > \"$FAKE_VERSION_WAITS\"; sleep 60; fi\n"
                 "  echo \"$FAKE_VERSION\"; exit 0\n"
                 "fi\n"
                 "mkdir -p \"$1/data\" \"$1/data_noenc\"\n"
                 "echo unfinished > \"$1/data/placeholder_unfinished.txt\"\n"
                 "echo unfinished > \"$1/data_noenc/placeholder_unfinished.txt\"\n"
                 "echo written > \"$1/data/written.txt\"\n"
                 "case $FAKE_FAILS in\n"
                 "  '') ;;\n"
                 "  [A-Z]*) kill -s \"$FAKE_FAILS\" $$ ;;\n"
                 "  *) echo 'generate_data: failed' >&2; exit 1 ;;\n"
                 "esac\n"
                 "echo written > \"$1/data_noenc/written.txt\"\n"
                 "printf '%s\\r\\n' \"$FAKE_VERSION\" > \"$1/data/placeholder_version.txt\"\n"
                 "printf '%s\\r\\n' \"$FAKE_VERSION\" > \"$1/data_noenc/placeholder_version.txt\"\n"
                 "rm \"$1/data/placeholder_unfinished.txt\" \"$1/data_noenc/placeholder_unfinished.txt\"\n");
    fs::permissions(folder.path() + "/generator", fs::perms::owner_all);
    return folder.path() + "/generator";
}

}  // namespace

// play.sh's data step: a set is written where there is none, and written
// anew only where the one there is the generator's own of another version
// (its data/ marked; its data_noenc/ marked too, or from before version 23,
// which marked data/ only, and then only while each file there that the
// generator writes holds what it writes). It is written over the older set, which loses
// only the files the generator writes again: every other file, in data/ and
// data_noenc/, stays byte for byte. A real set, loose or packed (with any
// older placeholder data/ beside the archive), stays as it is; a data_noenc/
// of someone else's with no data/ beside it, which the generator would write
// into, stops it, and so does a mark that holds no version, touching nothing.
// A set the generator began and did not finish (its unfinished mark there,
// whatever version marks an older set left) is written again, saying so; a
// generator that fails fails the step, never leaving it to pass with the set
// short, and one ended by a signal, which says nothing, is said to have been.
TEST(PlacePlaceholderData, WritesOverOnlyASetTheGeneratorWroteAndKeepsEveryOtherFile)
{
    struct Case {
        const char* name;
        int generator_version;
        std::vector<std::pair<std::string, std::string>> before;   // files in game/
        int status;
        bool written;                         // the generator ran: data/written.txt holds its text
        std::vector<std::string> kept;        // files of `before` still there, as they were
        std::vector<std::string> rewritten;   // files of `before` the generator wrote again
        const char* said;                     // part of the output
        const char* generator_fails = "";     // FAKE_FAILS: 1, or the signal that ends it
    };
    const std::vector<std::pair<std::string, std::string>> others = {
        {"data/mine.txt", "notes"}, {"data/txt/mine.txt", "beside the texts"},
        {"data_noenc/map.fmf", "real"}, {"data_noenc/mine/notes.txt", "more notes"}};
    auto with_others = [&others](std::vector<std::pair<std::string, std::string>> files) {
        files.insert(files.end(), others.begin(), others.end());
        return files;
    };
    std::vector<std::string> other_paths;
    for (const auto& [path, text] : others) other_paths.push_back(path);
    const Case cases[] = {
        {"no set", 23, {}, 0, true, {}, {}, "writing the placeholder data set"},
        {"this version's set", 23,
         {{"data/placeholder_version.txt", "23\r\n"}, {"data_noenc/placeholder_version.txt", "23\r\n"},
          {"data/mine.txt", "notes"}},
         0, false, {"data/mine.txt", "data/placeholder_version.txt"}, {}, ""},
        // (its data_noenc/ holds what the generator writes: no file there has changed since)
        {"an older set that marked data/ only", 23,
         {{"data/placeholder_version.txt", "22\r\n"}, {"data/written.txt", "old"}, {"data_noenc/written.txt", "written\n"}},
         0, true, {}, {"data/written.txt", "data_noenc/written.txt"}, "writing the placeholder data set"},
        // a data_noenc/ with a file the generator writes, but not as it writes it, is someone else's
        {"an older data/ that marked itself only, beside someone else's data_noenc", 23,
         {{"data/placeholder_version.txt", "22\r\n"}, {"data/written.txt", "old"}, {"data_noenc/written.txt", "real"},
          {"data_noenc/mine.txt", "mine"}},
         1, false, {"data/placeholder_version.txt", "data/written.txt", "data_noenc/written.txt", "data_noenc/mine.txt"},
         {}, "leaves both alone"},
        {"an older set that marked both", 24,
         {{"data/placeholder_version.txt", "23\r\n"}, {"data_noenc/placeholder_version.txt", "23\r\n"},
          {"data_noenc/written.txt", "old"}},
         0, true, {}, {"data_noenc/written.txt"}, "writing the placeholder data set"},
        {"an older data/ beside someone else's data_noenc", 24,
         {{"data/placeholder_version.txt", "23\r\n"}, {"data_noenc/mine.txt", "mine"}},
         1, false, {"data_noenc/mine.txt", "data/placeholder_version.txt"}, {}, "leaves both alone"},
        {"a real loose set", 23, {{"data/balance.txt", "real"}, {"data_noenc/placeholder_version.txt", "22\r\n"}},
         0, false, {"data/balance.txt", "data_noenc/placeholder_version.txt"}, {}, ""},
        {"a real packed set", 23, {{"data.DXA", "packed"}, {"data_noenc/map.fmf", "real"}}, 0, false,
         {"data.DXA", "data_noenc/map.fmf"}, {}, ""},
        {"someone else's data_noenc alone", 23, {{"data_noenc/map.fmf", "real"}}, 1, false, {"data_noenc/map.fmf"},
         {}, "leaves it alone"},
        {"the generator's data_noenc alone", 23,
         {{"data_noenc/placeholder_version.txt", "23\r\n"}, {"data_noenc/written.txt", "old"}}, 0, true, {},
         {"data_noenc/written.txt"}, "writing the placeholder data set"},
        // files the generator did not write, in an older set it wrote
        {"an older set that marked data/ only, holding others' files", 23,
         with_others({{"data/placeholder_version.txt", "22\r\n"}, {"data/written.txt", "old"}}), 0, true, other_paths,
         {"data/written.txt"}, "writing the placeholder data set"},
        {"an older set that marked both, holding others' files", 24,
         with_others({{"data/placeholder_version.txt", "23\r\n"}, {"data_noenc/placeholder_version.txt", "23\r\n"},
                      {"data_noenc/written.txt", "old"}}),
         0, true, other_paths, {"data_noenc/written.txt"}, "writing the placeholder data set"},
        // a real set packed into a game/ that held an older placeholder data/
        {"a real packed set beside a data/ that marked itself only", 23,
         {{"data.DXA", "packed"}, {"data/placeholder_version.txt", "22\r\n"}, {"data/written.txt", "old"},
          {"data_noenc/map.fmf", "real"}},
         0, false, {"data.DXA", "data/placeholder_version.txt", "data/written.txt", "data_noenc/map.fmf"}, {},
         "writes no placeholder set beside it"},
        {"a real packed set beside a data/ that marked both", 24,
         {{"data.DXA", "packed"}, {"data/placeholder_version.txt", "23\r\n"}, {"data_noenc/map.fmf", "real"}}, 0,
         false, {"data.DXA", "data/placeholder_version.txt", "data_noenc/map.fmf"}, {},
         "writes no placeholder set beside it"},
        // a mark that holds no version tells nothing of whose the folders are
        {"a data/ mark that is no version", 23,
         {{"data/placeholder_version.txt", "22a\r\n"}, {"data/mine.txt", "notes"}, {"data_noenc/mine.txt", "mine"}},
         1, false, {"data/placeholder_version.txt", "data/mine.txt", "data_noenc/mine.txt"}, {},
         "holds no data set version"},
        {"an empty data/ mark", 23, {{"data/placeholder_version.txt", ""}, {"data/mine.txt", "notes"}}, 1, false,
         {"data/placeholder_version.txt", "data/mine.txt"}, {}, "holds no data set version"},
        {"a data_noenc/ mark that is no version", 23,
         {{"data/placeholder_version.txt", "22\r\n"}, {"data_noenc/placeholder_version.txt", "x\r\n"},
          {"data_noenc/mine.txt", "mine"}},
         1, false, {"data/placeholder_version.txt", "data_noenc/placeholder_version.txt", "data_noenc/mine.txt"}, {},
         "holds no data set version"},
        // sets the generator began and did not finish: a first one, marked
        // nothing but unfinished, which would otherwise read as a real set
        {"a first set left unfinished", 23,
         {{"data/placeholder_unfinished.txt", "unfinished\n"}, {"data_noenc/placeholder_unfinished.txt", "unfinished\n"},
          {"data/written.txt", "half"}},
         0, true, {}, {"data/written.txt"}, "was left unfinished"},
        // one written over an older set, whose version marks are still there
        {"a newer set left unfinished over an older one", 24,
         with_others({{"data/placeholder_version.txt", "23\r\n"}, {"data_noenc/placeholder_version.txt", "23\r\n"},
                      {"data/placeholder_unfinished.txt", "unfinished\n"},
                      {"data_noenc/placeholder_unfinished.txt", "unfinished\n"}, {"data/written.txt", "half"}}),
         0, true, other_paths, {"data/written.txt"}, "was left unfinished"},
        // this version's set, written again by hand and stopped: its own
        // version marks say nothing while it is marked unfinished
        {"this version's set left unfinished", 23,
         {{"data/placeholder_version.txt", "23\r\n"}, {"data_noenc/placeholder_version.txt", "23\r\n"},
          {"data/placeholder_unfinished.txt", "unfinished\n"}, {"data_noenc/written.txt", "half"}},
         0, true, {}, {"data_noenc/written.txt"}, "was left unfinished"},
        // stopped between its two unfinished marks: nothing else was written yet
        {"a set stopped after its first unfinished mark", 23,
         {{"data/placeholder_unfinished.txt", "unfinished\n"}, {"data_noenc/mine.txt", "mine"}}, 0, true,
         {"data_noenc/mine.txt"}, {}, "was left unfinished"},
        // the archive is read first, whatever is loose beside it
        {"a packed set beside an unfinished data/", 23,
         {{"data.DXA", "packed"}, {"data/placeholder_unfinished.txt", "unfinished\n"}}, 0, false,
         {"data.DXA", "data/placeholder_unfinished.txt"}, {}, ""},
        // a generator that fails: the step fails, saying so, and the set it
        // began stays marked unfinished for the next start
        {"no set, the generator failing", 23, {}, 1, false, {}, {}, "the data generator failed (it said why above)",
         "1"},
        {"a set left unfinished, the generator failing again", 23,
         {{"data/placeholder_unfinished.txt", "unfinished\n"}, {"data_noenc/placeholder_unfinished.txt", "unfinished\n"}},
         1, false, {"data/placeholder_unfinished.txt", "data_noenc/placeholder_unfinished.txt"}, {},
         "the data generator failed", "1"},
        // a generator ended from outside (a kill, the system out of memory)
        {"no set, the generator killed", 23, {}, 1, false, {}, {},
         "the data generator was ended by signal 9 (SIGKILL);", "KILL"},
        {"an older set, the generator ended by SIGTERM", 24,
         {{"data/placeholder_version.txt", "23\r\n"}, {"data_noenc/placeholder_version.txt", "23\r\n"}}, 1, false,
         {}, {}, "the data generator was ended by signal 15 (SIGTERM);", "TERM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkFolder folder{TempWorkFolder::no_cd};
        std::string generator = write_fake_generator(folder);
        for (const auto& [path, text] : c.before) folder.write("game/" + path, text);
        ScriptRun r = run("FAKE_FAILS=" + std::string(c.generator_fails) +
                          " FAKE_VERSION=" + std::to_string(c.generator_version) + " " + scripts_folder() +
                          "/place-placeholder-data.sh '" + folder.path() + "/game' '" + generator + "'");
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_EQ(fs::exists(folder.file("game/data_noenc/written.txt")) &&
                      folder.read("game/data_noenc/written.txt") == "written\n",
                  c.written) << r.output;
        if (c.written) {
            EXPECT_EQ(folder.read("game/data/placeholder_version.txt"), std::to_string(c.generator_version) + "\r\n");
            EXPECT_FALSE(fs::exists(folder.file("game/data/placeholder_unfinished.txt")));
            EXPECT_FALSE(fs::exists(folder.file("game/data_noenc/placeholder_unfinished.txt")));
        }
        if (*c.generator_fails) {
            EXPECT_TRUE(fs::exists(folder.file("game/data/placeholder_unfinished.txt"))) << r.output;
            EXPECT_EQ(r.output.find("it said why above") != std::string::npos, std::string(c.generator_fails) == "1")
                << r.output;
        }
        for (const std::string& path : c.kept) {
            std::string text;
            for (const auto& [p, t] : c.before)
                if (p == path) text = t;
            EXPECT_EQ(folder.read("game/" + path), text) << path;
        }
        for (const std::string& path : c.rewritten) EXPECT_EQ(folder.read("game/" + path), "written\n") << path;
    }
}

namespace {

const std::string place_data = std::string(scripts_folder()) + "/place-placeholder-data.sh";
const std::string real_generator = std::string(tools_folder()) + "/generate_data";

// The data step as play.sh runs it, over GAME with the real generator.
ScriptRun run_data_step(const std::string& game, const std::string& settings = "")
{
    return run(settings + " '" + place_data + "' '" + game + "' '" + real_generator + "'");
}

// Each regular file under FOLDER by its path there, with its bytes.
std::map<std::string, std::string> files_under(const std::string& folder)
{
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = read_file_bytes(entry.path());
    return files;
}

// What GAME lacks, or holds otherwise, of the whole placeholder set (the
// one the tests share, from the same generator), and what it holds that
// the set has not: empty for a whole set and nothing else.
std::string short_of_the_whole_set(const std::string& game)
{
    std::map<std::string, std::string> whole = files_under(generated_data_folder()), here = files_under(game);
    std::string differences;
    int listed = 0;
    auto note = [&](const std::string& what) {
        if (++listed <= 5) differences += what + "\n";
    };
    for (const auto& [path, bytes] : whole) {
        auto found = here.find(path);
        if (found == here.end()) note("missing: " + path);
        else if (found->second != bytes) note("differs: " + path);
    }
    for (const auto& [path, bytes] : here)
        if (!whole.count(path)) note("not the set's: " + path);
    if (listed > 5) differences += "and " + std::to_string(listed - 5) + " more\n";
    return differences;
}

// The last part the generator said it finished, "" when none.
std::string last_part_done(const std::string& output)
{
    std::string last;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::string head = "generate_data: ";
        size_t done = line.find(" done,");
        if (line.rfind(head, 0) == 0 && done != std::string::npos) {
            last = line.substr(head.size(), done - head.size());
            last.erase(last.find_last_not_of(' ') + 1);
        }
    }
    return last;
}

// A part of the generator's work, and a file it writes (the last, or near
// it), where a folder in the file's place stops the generator in that part
// as a full disk or a refused link would.
struct GeneratorPart {
    const char* name;
    const char* part_before;   // the part the generator says it finished last
    const char* file;
};

const GeneratorPart generator_parts[] = {
    {"pictures", "", "data/weapon/widebeam_eff.bmp"},
    {"sounds", "pictures", "data/music/ending.ogg"},
    {"texts", "sounds", "data/txt/area07/setting.txt"},
    {"maps", "texts", "data_noenc/map/stage08_04/mini00/map01.fmf"},
    {"screen_pictures", "maps", "data/story/ch09e.bmp"},
    {"selection_pictures", "screen pictures", "data/jiki/intro/intro.bmp"},
    {"attract_demo", "selection pictures", "data_noenc/mihon.rpy"},
};

void PrintTo(const GeneratorPart& part, std::ostream* out) { *out << part.name; }

class StoppedGeneration : public ::testing::TestWithParam<GeneratorPart> {};

}  // namespace

// The real generator stopped in each of its parts writing a first set: the
// data step as play.sh runs it then writes the set again, saying why, and
// it is whole. A set short of files never passes as one: the game would
// fail in its first stage on the first file missing. (A generator that
// fails again fails the step: the stand-in's cases above.)
TEST_P(StoppedGeneration, TheNextDataStepWritesTheSetWholeOrFails)
{
    const GeneratorPart& part = GetParam();
    TempWorkFolder folder{TempWorkFolder::no_cd};
    const std::string game = folder.file("game");
    fs::create_directories(game + "/" + part.file);

    ScriptRun stopped = run("'" + real_generator + "' '" + game + "'");
    EXPECT_EQ(stopped.status, 1) << stopped.output;
    EXPECT_EQ(last_part_done(stopped.output), part.part_before) << stopped.output;
    EXPECT_NE(stopped.output.find("generate_data: cannot write " + game + "/" + part.file), std::string::npos)
        << stopped.output;
    EXPECT_FALSE(fs::exists(game + "/data/placeholder_version.txt")) << "a set short of files was marked whole";
    EXPECT_FALSE(fs::exists(game + "/data_noenc/placeholder_version.txt")) << "a set short of files was marked whole";

    fs::remove(game + "/" + part.file);
    ScriptRun mended = run_data_step(game);
    EXPECT_EQ(mended.status, 0) << mended.output;
    EXPECT_NE(mended.output.find("was left unfinished"), std::string::npos) << mended.output;
    EXPECT_EQ(short_of_the_whole_set(game), "");

    ScriptRun next = run_data_step(game);
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(next.output, "") << "a whole set of this version is left as it is";
}

INSTANTIATE_TEST_SUITE_P(Parts, StoppedGeneration, ::testing::ValuesIn(generator_parts),
                         [](const ::testing::TestParamInfo<GeneratorPart>& info) { return std::string(info.param.name); });

namespace {

// What TMPDIR holds: names.
std::vector<std::string> entries_of(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

bool holds_entry_starting(const std::string& folder, const std::string& start)
{
    for (const std::string& name : entries_of(folder))
        if (name.rfind(start, 0) == 0) return true;
    return false;
}

// The data step over GAME with TMPDIR as given, in a process group of its
// own, stopped with SIGINT to the whole group as Ctrl-C in a terminal stops
// it, once `now_stop` says so (it is asked every 2 ms), and Ctrl-C pressed
// again as `again` says. The wait for that ends with the step: a step that
// ends first was not stopped.
struct StoppedStep {
    bool stopped = false;
    int status = -1;
    std::string output;
};

// When Ctrl-C is pressed again after the first: never, once some
// milliseconds later, or every 2 ms until the step ends.
struct Again {
    enum { never, once, and_again } when = never;
    int after_ms = 0;
};

template <typename Moment>
StoppedStep stop_data_step(const std::string& game, const std::string& temporary, const std::string& log,
                           Moment now_stop, Again again = {}, const std::string& generator = real_generator,
                           const std::vector<std::string>& environment = {})
{
    StoppedStep step;
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        setenv("TMPDIR", temporary.c_str(), 1);
        for (const std::string& setting : environment)
            setenv(setting.substr(0, setting.find('=')).c_str(), setting.substr(setting.find('=') + 1).c_str(), 1);
        signal(SIGINT, SIG_DFL);
        execl(place_data.c_str(), place_data.c_str(), game.c_str(), generator.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) return step;
    setpgid(child, child);
    int status = 0;
    std::chrono::steady_clock::time_point first;
    bool pressed_again = false;
    while (waitpid(child, &status, WNOHANG) != child) {
        if (!step.stopped && now_stop()) {
            kill(-child, SIGINT);
            step.stopped = true;
            first = std::chrono::steady_clock::now();
        } else if (step.stopped && again.when == Again::and_again) {
            kill(-child, SIGINT);
        } else if (step.stopped && again.when == Again::once && !pressed_again &&
                   std::chrono::steady_clock::now() - first >= std::chrono::milliseconds(again.after_ms)) {
            kill(-child, SIGINT);
            pressed_again = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    step.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    step.output = read_file_bytes(log);
    return step;
}

}  // namespace

// Ctrl-C at any moment of the data step leaves nothing in TMPDIR: not the
// scratch set it writes to tell whether an unmarked data_noenc/ is the
// generator's, nor the folder the generator records the attract demo in,
// however often Ctrl-C is pressed again while the step cleans up (some
// 90 MB of scratch set to remove). A stop says it was one (not that the
// folder is someone else's, nor that the generator was ended); a stop
// while the set is written leaves it marked unfinished, and the next step
// writes it whole.
TEST(PlacePlaceholderData, AStopAtAnyMomentLeavesNothingInTheTemporaryFolder)
{
    TempWorkFolder folder{TempWorkFolder::no_cd};
    const std::string game = folder.file("game"), temporary = folder.file("tmp"), log = folder.file("step.log");
    fs::create_directories(temporary);
    // an older set that marked data/ only: its unmarked data_noenc/ is
    // checked against a scratch set before the set is written over it
    folder.write("game/data/placeholder_version.txt", "22\r\n");
    fs::create_directories(game + "/data_noenc");
    auto scratch = [&] { return holds_entry_starting(temporary, "marlingrove-data-check."); };
    auto recording = [&] { return holds_entry_starting(temporary, "marlingrove-run-"); };
    auto writing = [&] { return fs::exists(game + "/data/placeholder_unfinished.txt"); };
    struct Moment {
        const char* name;
        std::function<bool()> now;
        bool leaves_it_unfinished;
        Again again = {};
    };
    // (the set is written only after every moment of its scratch check)
    const Moment moments[] = {
        {"writing the scratch set", scratch, false},
        {"writing the scratch set, Ctrl-C again 20 ms later", scratch, false, {Again::once, 20}},
        {"writing the scratch set, Ctrl-C again 150 ms later", scratch, false, {Again::once, 150}},
        {"writing the scratch set, Ctrl-C again and again", scratch, false, {Again::and_again}},
        {"recording the scratch set's attract demo", [&] { return scratch() && recording(); }, false},
        {"recording the scratch set's attract demo, Ctrl-C again and again",
         [&] { return scratch() && recording(); }, false, {Again::and_again}},
        {"writing the set", [&] { return writing() && !scratch(); }, true},
        {"recording the set's attract demo", [&] { return writing() && recording(); }, true},
        {"recording the set's attract demo, Ctrl-C again and again", [&] { return writing() && recording(); }, true,
         {Again::and_again}},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        StoppedStep step = stop_data_step(game, temporary, log, moment.now, moment.again);
        ASSERT_TRUE(step.stopped) << "the step ended before the moment came:\n" << step.output;
        EXPECT_EQ(step.status, 130) << step.output;
        EXPECT_NE(step.output.find("play.sh: the data step was stopped"), std::string::npos) << step.output;
        EXPECT_EQ(step.output.find("leaves both alone"), std::string::npos) << step.output;
        EXPECT_EQ(step.output.find("the data generator"), std::string::npos) << step.output;
        EXPECT_EQ(entries_of(temporary), std::vector<std::string>{});
        EXPECT_EQ(writing(), moment.leaves_it_unfinished);
    }
    ScriptRun whole = run_data_step(game, "TMPDIR='" + temporary + "'");
    EXPECT_EQ(whole.status, 0) << whole.output;
    EXPECT_NE(whole.output.find("was left unfinished"), std::string::npos) << whole.output;
    EXPECT_EQ(short_of_the_whole_set(game), "");
    EXPECT_EQ(entries_of(temporary), std::vector<std::string>{});
}

// Ctrl-C while the data step asks the generator its version, before it has
// looked at anything: it says it was stopped, as at any later moment, and
// leaves the game folder as it was.
TEST(PlacePlaceholderData, AStopWhileItAsksTheGeneratorsVersionSaysSo)
{
    TempWorkFolder folder{TempWorkFolder::no_cd};
    const std::string game = folder.file("game"), temporary = folder.file("tmp"), asked = folder.file("asked");
    fs::create_directories(temporary);
    folder.write("game/data/placeholder_version.txt", "22\r\n");
    const std::string generator = write_fake_generator(folder);
    StoppedStep step = stop_data_step(
        game, temporary, folder.file("step.log"), [&] { return fs::exists(asked); }, {}, generator,
        {"FAKE_VERSION=23", "FAKE_VERSION_WAITS=" + asked});
    ASSERT_TRUE(step.stopped) << "the step ended before it asked:\n" << step.output;
    EXPECT_EQ(step.status, 130) << step.output;
    EXPECT_NE(step.output.find("play.sh: the data step was stopped (signal 2)"), std::string::npos) << step.output;
    EXPECT_EQ(files_under(game), (std::map<std::string, std::string>{{"data/placeholder_version.txt", "22\r\n"}}));
    EXPECT_EQ(entries_of(temporary), std::vector<std::string>{});
}

// The real generator refused a file at each of its first steps, as a full
// disk, no inode left or a used-up quota refuses its first mark (here it
// may hold only a few files open at once): whatever it began, no folder of
// it is left empty and unmarked, where it would read as someone else's set
// and the data step would pass over it, leaving the game to start with
// every file missing. The step that follows writes the set whole.
TEST(PlacePlaceholderData, AGeneratorRefusedAtItsFirstStepsLeavesNoFolderThatReadsAsASet)
{
    int stopped_part_way = 0;
    for (int open_files = 3; open_files <= 8; ++open_files) {
        SCOPED_TRACE("at most " + std::to_string(open_files) + " files open");
        TempWorkFolder folder{TempWorkFolder::no_cd};
        const std::string game = folder.file("game"), temporary = folder.file("tmp");
        fs::create_directories(temporary);
        // Its own TMPDIR: with too few files to open it cannot remove the
        // folder it records the attract demo in, which goes with the test's.
        ScriptRun refused = run("TMPDIR='" + temporary + "' sh -c \"ulimit -n " + std::to_string(open_files) +
                                " && exec '" + real_generator + "' '" + game + "'\"");
        // (under the sanitizers their own reports may end it first)
        if (refused.status != 0 && fs::exists(game)) ++stopped_part_way;
        ScriptRun mended = run_data_step(game);
        EXPECT_EQ(mended.status, 0) << refused.output << mended.output;
        EXPECT_EQ(short_of_the_whole_set(game), "") << refused.output << mended.output;
        std::vector<std::string> names = entries_of(game);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"data", "data_noenc"})) << refused.output;
    }
    EXPECT_GT(stopped_part_way, 0) << "no limit stopped the generator once it had begun";
}
