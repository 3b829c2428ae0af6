// The scripts play.sh runs before the game starts: the one that says, before
// the build, that no display would open the game's window, and the one that
// writes the placeholder data set where there is none and writes it anew
// only over a set the generator wrote.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/build_paths.h"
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
// FAKE_VERSION, and writes a set carrying that version in both folders'
// marks, as the real one does, with one file of its own in each, written
// over whatever is there; like the real one, it removes nothing.
std::string write_fake_generator(const TempWorkFolder& folder)
{
    folder.write("generator",
                 "#!/bin/sh\n"
                 "if [ \"$1\" = --version ]; then echo \"$FAKE_VERSION\"; exit 0; fi\n"
                 "mkdir -p \"$1/data\" \"$1/data_noenc\"\n"
                 "printf '%s\\r\\n' \"$FAKE_VERSION\" > \"$1/data/placeholder_version.txt\"\n"
                 "printf '%s\\r\\n' \"$FAKE_VERSION\" > \"$1/data_noenc/placeholder_version.txt\"\n"
                 "echo written > \"$1/data/written.txt\"\n"
                 "echo written > \"$1/data_noenc/written.txt\"\n");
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkFolder folder{TempWorkFolder::no_cd};
        std::string generator = write_fake_generator(folder);
        for (const auto& [path, text] : c.before) folder.write("game/" + path, text);
        ScriptRun r = run("FAKE_VERSION=" + std::to_string(c.generator_version) + " " + scripts_folder() +
                          "/place-placeholder-data.sh '" + folder.path() + "/game' '" + generator + "'");
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_EQ(folder.read("game/data/written.txt") == "written\n", c.written) << r.output;
        if (c.written) {
            EXPECT_EQ(folder.read("game/data/placeholder_version.txt"), std::to_string(c.generator_version) + "\r\n");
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
