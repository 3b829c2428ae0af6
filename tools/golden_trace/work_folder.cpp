#include "work_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool WorkFolder::enter(const std::string& data)
{
    std::string pattern = (fs::temp_directory_path() / "marlingrove-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    path = pattern;
    std::error_code failed;
    for (const char* name : {"data", "data_noenc", "data.DXA"}) {
        fs::path source = fs::absolute(fs::path(data) / name, failed);
        if (fs::exists(source, failed)) fs::create_symlink(source, fs::path(path) / name, failed);
        if (failed) return false;
    }
    previous = fs::current_path().string();
    fs::current_path(path, failed);
    return !failed;
}

WorkFolder::~WorkFolder()
{
    std::error_code ignored;
    if (!previous.empty()) fs::current_path(previous, ignored);
    if (!path.empty()) fs::remove_all(path, ignored);
}
