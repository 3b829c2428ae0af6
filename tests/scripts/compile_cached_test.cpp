// cmake/compile-cached.sh, which runs every compile of a build through the
// compiler cache: a build folder inside the clone or beside it, at any
// depth, reached through a link or not, takes what another one cached, and
// so does a build that fails on warnings (test.sh's) from one that lets them
// pass (play.sh's); a warning fails a compile only in the build that asks it
// to, however the compiler colours it, and leaves no object behind there, so
// the next build warns again. An object taken from the cache names its
// sources as they lie in the clone, so a debugger started in the clone
// finds them though the folder the object was first compiled in is gone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>

#include "support/build_paths.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

// A count of the cache's statistics (ccache --print-stats).
long cache_count(const std::string& settings, const std::string& name)
{
    std::istringstream lines(run_command(settings + " ccache --print-stats").output);
    for (std::string key, value; lines >> key >> value;)
        if (key == name) return std::stol(value);
    return -1;
}

const std::string launcher = std::string(scripts_folder()) + "/../cmake/compile-cached.sh";

// One compile of CLONE/core/SOURCE.cpp through the launcher, from inside
// BUILD as Ninja runs it (it enters the folder, leaving PWD to name the
// folder it was started in), BUILD linking its one-letter view of CLONE as
// the build's configuration makes it. COMPILER is the compiler with its flags.
ToolRun compile_through_launcher(const std::string& settings, const std::string& clone, const std::string& build,
                                    int warnings_fail, const std::string& compiler, const std::string& source)
{
    fs::create_directories(build + "/objects");
    if (!fs::exists(fs::symlink_status(build + "/s"))) fs::create_directory_symlink(clone, build + "/s");
    return run_command(settings + " env -C '" + build + "' '" + launcher + "' '" + clone + "' '" + build + "' " +
                    std::to_string(warnings_fail) + " ccache " + compiler + " -I'" + clone + "' -c '" + clone +
                    "/core/" + source + ".cpp' -o objects/" + source + ".o");
}

}  // namespace

TEST(CompileCached, EveryBuildFolderTakesWhatAnotherCachedAndOnlyAskedForWarningsFail)
{
    if (!on_path("ccache") || !on_path("c++")) GTEST_SKIP() << "no ccache or no c++ on PATH";
    TempWorkFolder folder{TempWorkFolder::no_cd};
    // clones of one tree in folders of their own, as CI's clone and a
    // player's stand
    for (const char* clone : {"first", "second/clone", "third"}) {
        folder.write(std::string(clone) + "/core/part.h", "int part();\n");
        folder.write(std::string(clone) + "/core/part.cpp", "#include \"core/part.h\"\nint part() { return 1; }\n");
        folder.write(std::string(clone) + "/core/warns.cpp", "int warns() { int unused; return 2; }\n");
    }
    // a cache of the test's own, so that what it counts is its own compiles
    const std::string settings = "CCACHE_DIR='" + folder.file("cache") + "'";
    auto compile = [&](const std::string& clone, const std::string& build, int warnings_fail,
                       const std::string& source) {
        return compile_through_launcher(settings, clone, build, warnings_fail, "c++ -Wall", source);
    };
    const std::string first = folder.file("first"), second = folder.file("second/clone"), third = folder.file("third");
    // a clone and a build folder each reached through a link, as the user's
    // shell names them (a clone linked into a home folder, a build folder
    // on another disk)
    const std::string linked_clone = folder.file("linked"), linked_build = folder.file("build-link");
    fs::create_directory_symlink(first, linked_clone);
    fs::create_directories(folder.file("elsewhere/build"));
    fs::create_directory_symlink(folder.file("elsewhere/build"), linked_build);
    struct Build {
        const char* name;
        std::string clone, folder;
        int warnings_fail;
        long hits_after;   // the cache's direct hits once it compiled part.cpp
    };
    const Build builds[] = {
        {"the first, in its clone", first, first + "/build", 0, 0},
        {"another clone's, beside it", second, folder.file("second/build"), 0, 1},
        {"the first clone's again, beside it at another depth", first, folder.file("builds/first/release"), 0, 2},
        {"a third clone's, deeper in it, failing on warnings", third, third + "/out/build", 1, 3},
        {"the first clone's, in it, the clone reached through a link", linked_clone, linked_clone + "/linked-build", 0,
         4},
        {"the third clone's, its build folder reached through a link", third, linked_build, 0, 5},
    };
    for (const Build& build : builds) {
        SCOPED_TRACE(build.name);
        ToolRun compiled = compile(build.clone, build.folder, build.warnings_fail, "part");
        EXPECT_EQ(compiled.status, 0) << compiled.output;
        EXPECT_TRUE(fs::exists(build.folder + "/objects/part.o"));
        EXPECT_EQ(cache_count(settings, "direct_cache_hit"), build.hits_after);
    }

    // a compile that warns: the warning shows either way; it fails, and
    // leaves no object, only where warnings fail, cached or not
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "compiled" : "from the cache");
        ToolRun passes = compile(first, first + "/build", 0, "warns");
        EXPECT_EQ(passes.status, 0) << passes.output;
        EXPECT_NE(passes.output.find("warning: unused variable"), std::string::npos) << passes.output;
        EXPECT_TRUE(fs::exists(first + "/build/objects/warns.o"));
        ToolRun fails = compile(second, folder.file("second/build"), 1, "warns");
        EXPECT_EQ(fails.status, 1) << fails.output;
        EXPECT_NE(fails.output.find("warning: unused variable"), std::string::npos) << fails.output;
        EXPECT_NE(fails.output.find("a warning fails the compile in this build"), std::string::npos) << fails.output;
        EXPECT_FALSE(fs::exists(folder.file("second/build/objects/warns.o")));
        EXPECT_FALSE(fs::exists(folder.file("second/build/objects/warns.o.said")));
    }
    EXPECT_EQ(cache_count(settings, "direct_cache_hit"), 8);
}

// With colour asked for (CMAKE_COLOR_DIAGNOSTICS, or a terminal that asks),
// the compiler wraps a warning's words in escape codes: the warning still
// fails the compile where warnings fail, compiled or from the cache, under
// gcc and clang, and passes where they do not.
TEST(CompileCached, AWarningFailsTheCompileHoweverTheCompilerColoursIt)
{
    if (!on_path("ccache") || !on_path("c++")) GTEST_SKIP() << "no ccache or no c++ on PATH";
    TempWorkFolder folder{TempWorkFolder::no_cd};
    folder.write("clone/core/warns.cpp", "int warns() { int unused; return 2; }\n");
    const std::string settings = "CCACHE_DIR='" + folder.file("cache") + "'";
    const std::string clone = folder.file("clone");
    struct Case {
        const char* compiler;   // with its flags
        bool coloured;
    };
    // colour asked for as CMAKE_COLOR_DIAGNOSTICS asks each compiler
    const Case cases[] = {
        {"c++ -Wall", false},
        {"c++ -Wall -fdiagnostics-color=always", true},
        {"clang++ -Wall", false},
        {"clang++ -Wall -fcolor-diagnostics", true},
    };
    std::string not_found;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.compiler);
        std::string compiler = std::string(c.compiler).substr(0, std::string(c.compiler).find(' '));
        if (!on_path(compiler)) {
            not_found += " " + compiler;
            continue;
        }
        // a build that fails on warnings and one that does not, of their own
        const std::string fails_in = folder.file("fails/" + std::to_string(i)),
                          passes_in = folder.file("passes/" + std::to_string(i));
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "compiled" : "from the cache");
            ToolRun fails = compile_through_launcher(settings, clone, fails_in, 1, c.compiler, "warns");
            EXPECT_EQ(fails.status, 1) << fails.output;
            EXPECT_EQ(fails.output.find("\x1b[") != std::string::npos, c.coloured) << fails.output;
            EXPECT_NE(fails.output.find("a warning fails the compile in this build"), std::string::npos)
                << fails.output;
            EXPECT_FALSE(fs::exists(fails_in + "/objects/warns.o"));
            ToolRun passes = compile_through_launcher(settings, clone, passes_in, 0, c.compiler, "warns");
            EXPECT_EQ(passes.status, 0) << passes.output;
            EXPECT_NE(passes.output.find("unused"), std::string::npos) << passes.output;
            EXPECT_TRUE(fs::exists(passes_in + "/objects/warns.o"));
        }
    }
    if (!not_found.empty()) GTEST_SKIP() << "not on PATH:" << not_found;
}

// Two clones of one tree: the first builds and is removed, build folder and
// all; the second's build takes every object from the cache and links a
// program. A debugger started in the second clone lists the program's
// functions, from a source file and from a header, from its own sources.
TEST(CompileCached, ADebuggerStartedInTheCloneFindsTheSourcesOfObjectsTakenFromAnotherBuild)
{
    if (!on_path("ccache") || !on_path("c++") || !on_path("gdb")) GTEST_SKIP() << "no ccache, c++ or gdb on PATH";
    TempWorkFolder folder{TempWorkFolder::no_cd};
    for (const char* clone : {"gone", "kept"}) {
        folder.write(std::string(clone) + "/core/part.h",
                     "inline int part_in_header(int x)\n{\n    return x + 40;  // from the header\n}\n");
        folder.write(std::string(clone) + "/core/part.cpp",
                     "#include \"core/part.h\"\nint part(int x)\n{\n    return part_in_header(x) * 3;  // from the "
                     "source\n}\n");
        folder.write(std::string(clone) + "/core/main.cpp", "int part(int x);\nint main() { return part(2); }\n");
    }
    const std::string settings = "CCACHE_DIR='" + folder.file("cache") + "'";
    for (const char* clone : {"gone", "kept"}) {
        SCOPED_TRACE(clone);
        for (const char* source : {"part", "main"}) {
            ToolRun compiled = compile_through_launcher(settings, folder.file(clone), folder.file(clone) + "/build",
                                                           0, "c++ -g -O0", source);
            ASSERT_EQ(compiled.status, 0) << compiled.output;
        }
        if (std::string(clone) == "gone") fs::remove_all(folder.file("gone"));
    }
    ASSERT_EQ(cache_count(settings, "direct_cache_hit"), 2) << "the second build compiled on its own";
    const std::string kept = folder.file("kept");
    ToolRun linked = run_command("cd '" + kept + "/build' && c++ objects/part.o objects/main.o -o program");
    ASSERT_EQ(linked.status, 0) << linked.output;
    ToolRun listed = run_command("cd '" + kept + "' && gdb -nx -batch -iex 'set debuginfod enabled off' " +
                                 "-ex 'list part' -ex 'list part_in_header' build/program");
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("return part_in_header(x) * 3;  // from the source"), std::string::npos)
        << listed.output;
    EXPECT_NE(listed.output.find("return x + 40;  // from the header"), std::string::npos) << listed.output;
    EXPECT_EQ(listed.output.find("No such file"), std::string::npos) << listed.output;
}
