// The tools' work folder: a fresh folder under the system's temporary one,
// linking to whichever of data/, data_noenc/ and data.DXA the data folder
// holds, entered while it lives; left and removed at its end.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/generated_data.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"
#include "tools/golden_trace/work_folder.h"

namespace {

namespace fs = std::filesystem;

// TMPDIR pointed at a folder for the test's life.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const std::string& path)
    {
        const char* old = getenv("TMPDIR");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TMPDIR", path.c_str(), 1);
    }
    ~TemporaryFolderAt()
    {
        if (had_) setenv("TMPDIR", old_.c_str(), 1);
        else unsetenv("TMPDIR");
    }

private:
    bool had_ = false;
    std::string old_;
};

}  // namespace

TEST(WorkFolder, LinksTheDataItFindsAndIsGoneAtItsEnd)
{
    struct Case {
        std::vector<std::string> held;   // by the data folder
    };
    const Case cases[] = {
        {{"data", "data_noenc"}},
        {{"data", "data_noenc", "data.DXA"}},
        {{"data.DXA"}},
        {{}},
    };
    for (const Case& c : cases) {
        std::string held;
        for (const std::string& name : c.held) held += name + " ";
        SCOPED_TRACE(held);
        TempWorkFolder folder;
        fs::create_directory(folder.path() + "/tmp");
        TemporaryFolderAt temporary(folder.path() + "/tmp");
        for (const std::string& name : c.held) {
            if (name == "data.DXA") folder.write("set/" + name, "archive");
            else folder.write("set/" + name + "/x.txt", name);
        }
        std::string entered;
        {
            WorkFolder work;
            ASSERT_TRUE(work.enter("set"));
            entered = work.path;
            EXPECT_EQ(fs::path(work.path).parent_path(), fs::path(folder.path() + "/tmp"));
            EXPECT_EQ(fs::path(work.path).filename().string().rfind("marlingrove-run-", 0), 0u) << work.path;
            EXPECT_EQ(fs::current_path(), fs::path(work.path));
            EXPECT_EQ(work.previous, folder.path());
            for (const char* name : {"data", "data_noenc", "data.DXA"}) {
                bool linked = std::find(c.held.begin(), c.held.end(), name) != c.held.end();
                EXPECT_EQ(fs::is_symlink(name), linked) << name;
                if (linked) {
                    EXPECT_EQ(fs::read_symlink(name), fs::path(folder.path() + "/set/" + name)) << name;
                }
            }
        }
        EXPECT_EQ(fs::current_path(), fs::path(folder.path()));
        EXPECT_FALSE(fs::exists(entered));
        // the data it linked to is left as it was
        for (const std::string& name : c.held) EXPECT_TRUE(fs::exists(folder.path() + "/set/" + name)) << name;
    }
}

// TMPDIR is the user's: one naming a missing folder or a file makes no work
// folder and says why (the tools print it and end with a failure, rather than
// end on an exception), and leaves the current folder as it was.
TEST(WorkFolder, SaysWhatIsWrongWithTheTemporaryFolder)
{
    TempWorkFolder folder;
    folder.write("a_file", "not a folder");
    folder.write("set/data/x.txt", "data");
    struct Case {
        const char* temporary;
        const char* said;
    };
    const Case cases[] = {
        {"missing", " is not a folder: "},
        {"a_file", " is not a folder: "},
        {"missing/deeper", " is not a folder: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temporary);
        std::string named = folder.path() + "/" + c.temporary;
        TemporaryFolderAt temporary(named);
        WorkFolder work;
        EXPECT_FALSE(work.enter("set"));
        EXPECT_EQ(work.error.rfind("TMPDIR (" + named + ")" + c.said, 0), 0u) << work.error;
        EXPECT_EQ(work.path, "");
        EXPECT_EQ(fs::current_path(), fs::path(folder.path()));
    }
    EXPECT_TRUE(fs::is_regular_file(folder.path() + "/a_file"));
    EXPECT_FALSE(fs::exists(folder.path() + "/missing"));
}

// A relative TMPDIR names a folder under the one the tool starts in; the work
// folder's path is kept whole, so it is removed though the tool stands inside
// it (or anywhere else) at the end.
TEST(WorkFolder, ARelativeTemporaryFolderIsRemovedFromWhereverTheToolStands)
{
    TempWorkFolder folder;
    fs::create_directory(folder.path() + "/tmp");
    folder.write("set/data/x.txt", "data");
    TemporaryFolderAt temporary("tmp");
    std::string entered;
    {
        WorkFolder work;
        ASSERT_TRUE(work.enter("set")) << work.error;
        entered = work.path;
        EXPECT_TRUE(fs::path(entered).is_absolute()) << entered;
        EXPECT_EQ(fs::path(entered).parent_path(), fs::path(folder.path() + "/tmp"));
        EXPECT_EQ(fs::current_path(), fs::path(entered));
        EXPECT_EQ(fs::read_symlink("data"), fs::path(folder.path() + "/set/data"));
    }
    EXPECT_FALSE(fs::exists(entered));
    EXPECT_EQ(fs::current_path(), fs::path(folder.path()));
}

// Each tool that plays in a work folder, given a TMPDIR it cannot use, says
// so and fails, rather than ending on an uncaught exception.
TEST(WorkFolder, EachToolThatPlaysSaysWhatIsWrongWithTheTemporaryFolder)
{
    TempWorkFolder folder;
    folder.write("a_file", "not a folder");
    const std::string data = generated_data_folder();
    const std::string golden = golden_folder();
    struct Tool {
        const char* name;
        std::string arguments;
    };
    const Tool tools[] = {
        {"golden_trace", "--data " + in_quotes(data) + " " + in_quotes(golden + "/stage01_walk_jump_fire.script")},
        {"check_replay", "--data " + in_quotes(data) + " " + in_quotes(golden + "/replays/main.rpy")},
        {"find_winning_run", "--data " + in_quotes(data) + " main out.rpy"},
    };
    for (const char* temporary : {"missing", "a_file"}) {
        std::string named = folder.path() + "/" + temporary;
        for (const Tool& tool : tools) {
            SCOPED_TRACE(std::string(tool.name) + " with TMPDIR " + temporary);
            ToolRun run = run_command("TMPDIR=" + in_quotes(named) + " " + in_quotes(std::string(tools_folder()) + "/" +
                                                                                     tool.name) + " " + tool.arguments);
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find("cannot make a work folder for " + data + ": TMPDIR (" + named + ") is not a folder"),
                      std::string::npos)
                << run.output;
        }
    }
    EXPECT_FALSE(fs::exists(folder.path() + "/missing"));
    EXPECT_FALSE(fs::exists(folder.path() + "/out.rpy"));
}

namespace {

// The entries of a folder whose names start with the work folder's.
std::vector<std::string> work_folders_in(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("marlingrove-run-", 0) == 0) found.push_back(entry.path().string());
    return found;
}

const char* const working_folder_gone = "the working folder no longer exists";

}  // namespace

// A process standing in a folder that has since been removed makes no work
// folder: it says the working folder is gone, and TMPDIR is left as it was.
TEST(WorkFolder, SaysTheWorkingFolderIsGoneAndMakesNothing)
{
    TempWorkFolder folder;
    fs::create_directory(folder.path() + "/tmp");
    folder.write("set/data/x.txt", "data");
    TemporaryFolderAt temporary(folder.path() + "/tmp");
    fs::create_directory(folder.path() + "/gone");
    fs::current_path(folder.path() + "/gone");
    fs::remove(folder.path() + "/gone");
    {
        WorkFolder work;
        EXPECT_FALSE(work.enter(folder.path() + "/set"));
        EXPECT_EQ(work.error.rfind(working_folder_gone, 0), 0u) << work.error;
        EXPECT_EQ(work.path, "");
    }
    fs::current_path(folder.path());
    EXPECT_TRUE(fs::is_empty(folder.path() + "/tmp"));
}

// Each tool that plays in a work folder, started from a folder that is then
// removed (by the shell that starts it, standing in it), says so and fails,
// rather than ending on an uncaught exception with its work folder left in
// TMPDIR; it writes nothing. The data generator says so before it writes a
// file. A path given relative to the removed folder (a file to write, a run
// or a script to read, a folder to pack) can lead nowhere: that says the
// same, not that the path or the data folder is at fault, and the packer
// says it before it packs a file.
TEST(WorkFolder, EachToolStartedInARemovedFolderSaysSoAndLeavesNothing)
{
    TempWorkFolder folder;
    fs::create_directory(folder.path() + "/tmp");
    const std::string data = generated_data_folder();
    const std::string golden = golden_folder();
    const std::string out = folder.path() + "/out";
    const std::string set = folder.path() + "/set";
    folder.write("set/txt/a.txt", "alpha\n");
    struct Tool {
        const char* name;
        std::string arguments;
    };
    const Tool tools[] = {
        {"golden_trace", "--data " + in_quotes(data) + " " + in_quotes(golden + "/stage01_walk_jump_fire.script")},
        {"check_replay", "--data " + in_quotes(data) + " " + in_quotes(golden + "/replays/main.rpy")},
        {"find_winning_run", "--data " + in_quotes(data) + " main " + in_quotes(out)},
        {"fit_golden_script", "--data " + in_quotes(data) + " " +
                                  in_quotes(golden + "/stage01_walk_jump_fire.script") + " " + in_quotes(out)},
        {"generate_data", in_quotes(out)},
        {"golden_trace", "--data " + in_quotes(data) + " --draws draws.txt " +
                             in_quotes(golden + "/stage01_walk_jump_fire.script")},
        {"check_replay", "--data " + in_quotes(data) + " main.rpy"},
        {"find_winning_run", "--data " + in_quotes(data) + " main out.rpy"},
        {"find_winning_run", "--data " + in_quotes(data) + " --resume run.rpy --resume-until 5 main " + in_quotes(out)},
        {"fit_golden_script", "--data " + in_quotes(data) + " " + in_quotes(golden + "/stage01_walk_jump_fire.script") +
                                  " out.script"},
        {"golden_trace", "--data " + in_quotes(data) + " stage01_walk_jump_fire.script"},
        {"fit_golden_script", "--data " + in_quotes(data) + " stage01_walk_jump_fire.script " + in_quotes(out)},
        {"pack_archive", "set " + in_quotes(out)},
        {"pack_archive", in_quotes(set) + " out.DXA"},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(std::string(tool.name) + " " + tool.arguments);
        const std::string gone = folder.path() + "/gone";
        fs::create_directory(gone);
        ToolRun run = run_command("cd " + in_quotes(gone) + " && rmdir " + in_quotes(gone) + " && TMPDIR=" +
                                  in_quotes(folder.path() + "/tmp") + " exec " +
                                  in_quotes(std::string(tools_folder()) + "/" + tool.name) + " " + tool.arguments);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(working_folder_gone), std::string::npos) << run.output;
        EXPECT_EQ(work_folders_in(folder.path() + "/tmp"), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(gone));
        EXPECT_FALSE(fs::exists(out));
    }
}
