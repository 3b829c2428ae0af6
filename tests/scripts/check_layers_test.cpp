// scripts/check-layers.sh, which test.sh runs before the build: it refuses an
// include of a header from a library above the including one, and the test
// hooks anywhere but in the kit, over every file the clone tracks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/build_paths.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

// A clone of its own: the script, and the files given, tracked.
void make_clone(const TempWorkFolder& clone, const std::vector<std::pair<std::string, std::string>>& files)
{
    fs::create_directories(clone.path() + "/scripts");
    fs::copy_file(std::string(scripts_folder()) + "/check-layers.sh", clone.path() + "/scripts/check-layers.sh");
    for (const auto& [path, text] : files) clone.write(path, text);
}

ToolRun check_layers(const TempWorkFolder& clone)
{
    std::string in_clone = "cd " + in_quotes(clone.path()) + " && ";
    ToolRun added = run_command(in_clone + "git init -q . && git add -A");
    if (added.status != 0) return added;
    return run_command(in_clone + "bash scripts/check-layers.sh");
}

}  // namespace

TEST(CheckLayers, RefusesAnIncludeFromAboveAndTheTestHooksOutsideTheKit)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        int status;
        const char* said;   // on a refusal, the line that names it
    };
    const Case cases[] = {
        {"each library including those below it and its own",
         {{"core/a.h", "#include \"platform/kit_gfx.h\"\n#include \"archive/archive.h\"\n"},
          {"flow/b.cpp", "#include \"bosses/x.h\"\n#include \"enemies/y.h\"\n#include <vector>\n"},
          {"bosses/c.cpp", "  #  include   \"parts/z.h\"  // its neighbour, by design\n"},
          {"platform/d.cpp", "#include \"platform/testing/test_hooks.h\"\n"}},
         0, ""},
        {"the world model including the flow",
         {{"core/a.cpp", "#include \"core/a.h\"\n#include \"flow/main_routine.h\"\n"}},
         1, "core/a.cpp includes flow/main_routine.h, which lies above it"},
        {"the archive including the world model, spaced out",
         {{"archive/a.h", "\t# include \"core/b.h\"\n"}}, 1, "archive/a.h includes core/b.h, which lies above it"},
        {"game code including a test's own header", {{"flow/a.cpp", "#include \"support/headless.h\"\n"}}, 1,
         "flow/a.cpp includes support/headless.h, which lies above it"},
        {"the front end including the test hooks",
         {{"frontend/a.h", "#include \"platform/testing/test_hooks.h\"\n"}}, 1,
         "frontend/a.h includes the test hooks platform/testing/test_hooks.h"},
        {"an include commented out, and files that are not code",
         {{"core/a.cpp", "// #include \"flow/b.h\"\n"}, {"core/notes.txt", "#include \"flow/b.h\"\n"}}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkFolder clone;
        make_clone(clone, c.files);
        ToolRun run = check_layers(clone);
        EXPECT_EQ(run.status, c.status) << run.output;
        if (*c.said) {
            EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        }
    }
}

// A list of files longer than one command line takes is read in more than one
// pass; a refusal in the last still fails the check.
TEST(CheckLayers, RefusesAnIncludeInTheLastOfMoreFilesThanOneCommandTakes)
{
    TempWorkFolder clone;
    std::vector<std::pair<std::string, std::string>> files;
    const std::string long_name(120, 'n');
    for (int i = 0; i < 3000; ++i) files.push_back({"core/" + long_name + std::to_string(10000 + i) + ".h", ""});
    files.push_back({"player/zz_last.cpp", "#include \"bullets/shots.h\"\n"});
    make_clone(clone, files);
    ToolRun run = check_layers(clone);
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("player/zz_last.cpp includes bullets/shots.h, which lies above it"), std::string::npos)
        << run.output;
}
