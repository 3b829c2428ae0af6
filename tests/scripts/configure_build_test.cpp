// scripts/configure-build.sh, which play.sh runs on every start: it
// configures its build folder only when that folder is not configured from
// the same source folder with the same options, so a later start goes
// straight to the build. Each case runs the real cmake on a small project
// of its own that counts its configures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/build_paths.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

// A project with no language to look for, so a configure takes a moment,
// that adds a line to its build folder's count each time it is configured.
const char* const counting_project = "cmake_minimum_required(VERSION 3.25)\n"
                                     "project(counted LANGUAGES NONE)\n"
                                     "file(APPEND ${CMAKE_BINARY_DIR}/configures.txt \"configured\\n\")\n";

}  // namespace

TEST(ConfigureBuild, ConfiguresOnlyAFolderNotConfiguredAlikeAlready)
{
    if (!on_path("cmake") || !on_path("ninja")) GTEST_SKIP() << "no cmake or no ninja on PATH";
    TempWorkFolder folder{TempWorkFolder::no_cd};
    folder.write("clone/CMakeLists.txt", counting_project);
    folder.write("other/CMakeLists.txt", counting_project);
    fs::create_directory_symlink(folder.file("clone"), folder.file("linked"));
    const std::string script = std::string(scripts_folder()) + "/configure-build.sh";
    const std::string build = folder.file("clone/build");
    struct Step {
        const char* what;
        const char* source;    // under the test's folder
        const char* options;
        const char* remove;    // under the build folder, before the step; "" none
        int status;
        int configures;        // the build folder's count after the step
    };
    // in order, on one build folder
    const Step steps[] = {
        {"a folder never configured", "clone", "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "", 0, 1},
        {"a later start", "clone", "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "", 0, 1},
        {"the clone reached through a link", "linked", "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "", 0, 1},
        {"another build type", "clone", "-DCMAKE_BUILD_TYPE=Debug", "", 0, 2},
        {"a later start with it", "clone", "-DCMAKE_BUILD_TYPE=Debug", "", 0, 2},
        {"an option the folder was never given", "clone", "-DCMAKE_BUILD_TYPE=Debug -DMG_EXTRA=ON", "", 0, 3},
        {"the same options", "clone", "-DCMAKE_BUILD_TYPE=Debug -DMG_EXTRA=ON", "", 0, 3},
        {"a configure cut short before it wrote the build system", "clone", "-DCMAKE_BUILD_TYPE=Debug",
         "build.ninja", 0, 4},
        // cmake refuses a folder another source folder configured, and says so
        {"another clone's source folder", "other", "-DCMAKE_BUILD_TYPE=Debug", "", 1, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (*step.remove) fs::remove_all(build + "/" + step.remove);
        ToolRun run = run_command("CMAKE_GENERATOR=Ninja '" + script + "' '" + folder.file(step.source) + "' '" +
                                  build + "' " + step.options);
        EXPECT_EQ(run.status, step.status) << run.output;
        std::string counted = folder.read("clone/build/configures.txt");
        int configures = 0;
        for (size_t at = 0; (at = counted.find("configured\n", at)) != std::string::npos; at += 11) ++configures;
        EXPECT_EQ(configures, step.configures) << run.output;
    }
}
