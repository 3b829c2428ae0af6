/*
 * Provides one generated data set shared by every test process. generated_data_folder serializes
 * processes with an exclusive flock on a lock file in the cache folder. It compares the
 * generator's stamp (its size and modification time) with the one stored beside the set, and
 * reruns the generator into a cleared set folder when they differ. The path is then cached in
 * data_folder, so each process takes the lock at most once.
 */
#include "support/generated_data.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/build_paths.h"

namespace {

std::string data_folder;

void remove_folder(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}   // namespace

int run_data_generator(const std::string& arguments)
{
    // Single quotes around the tool path keep spaces in the build folder intact for the shell; the
    // generator's error output is discarded.
    std::string command = std::string("'") + tools_folder() + "/generate_data' " + arguments + " 2>/dev/null";
    int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

namespace {

// The generator's own identity: a rebuilt generator makes a new data set.
std::string generator_stamp()
{
    struct stat info;
    std::string path = std::string(tools_folder()) + "/generate_data";
    if (stat(path.c_str(), &info) != 0) return "";
    return std::to_string(info.st_size) + "-" + std::to_string(info.st_mtim.tv_sec) + "-" +
           std::to_string(info.st_mtim.tv_nsec);
}

std::string read_text(const std::string& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

}   // namespace

// CTest runs every test in a process of its own, so the set is generated once
// into the build folder and shared, under a lock, by every later process.
const std::string& generated_data_folder()
{
    if (!data_folder.empty())
        return data_folder;
    std::filesystem::path cache = test_data_cache_folder();
    std::filesystem::create_directories(cache);
    int lock = open((cache / "lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock < 0 || flock(lock, LOCK_EX) != 0)
        throw std::runtime_error("cannot lock the test data folder");
    std::string stamp = generator_stamp();
    std::filesystem::path set = cache / "set";
    // An empty stamp, when the generator cannot be stat'ed, never matches, so the set is rebuilt;
    // a stamp such as 52000-10-250, unchanged since the last run, skips generation.
    if (stamp.empty() || read_text((cache / "stamp").string()) != stamp) {
        remove_folder(set.string());
        std::filesystem::remove(cache / "stamp");
        std::filesystem::create_directories(set);
        if (run_data_generator("'" + set.string() + "'") != 0) {
            close(lock);
            throw std::runtime_error("generate_data failed");
        }
        // The stamp is written only after success, so a failed or interrupted generation leaves
        // none and the next process tries again.
        std::ofstream(cache / "stamp") << stamp << "\n";
    }
    close(lock);
    data_folder = set.string();
    return data_folder;
}
