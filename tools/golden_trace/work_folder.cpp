#include "work_folder.h"

#include <stdlib.h>
#include <string.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

WorkFolder* entered = nullptr;

// Leaves the folder, should the process stand in it (a folder cannot be
// removed from inside on every file system), and removes it.
void leave_and_remove(WorkFolder& work)
{
    std::error_code ignored;
    if (!work.previous.empty()) fs::current_path(work.previous, ignored);
    if (!work.path.empty()) fs::remove_all(work.path, ignored);
    work.path.clear();
    work.previous.clear();
}

}  // namespace

std::string current_working_folder(std::string* error)
{
    std::error_code failed;
    std::string here = fs::current_path(failed).string();
    if (failed == std::errc::no_such_file_or_directory)
        *error = "the working folder no longer exists (it was removed after the tool was started in it)";
    else if (failed)
        *error = "cannot tell the working folder: " + failed.message();
    return failed ? std::string() : here;
}

bool WorkFolder::enter(const std::string& data)
{
    // the folder to come back to, before anything is made: a tool started in
    // a folder since removed says so rather than ending on an exception
    previous = current_working_folder(&error);
    if (previous.empty()) return false;
    // TMPDIR is the user's to set: a folder that is missing, or a file, is
    // said plainly rather than ending the tool with an exception
    std::error_code failed;
    fs::path temporary = fs::temp_directory_path(failed);
    const char* named = std::getenv("TMPDIR");
    std::string where = named && *named ? std::string("TMPDIR (") + named + ")" : "the temporary folder";
    if (failed) {
        error = where + " is not a folder: " + failed.message();
        return false;
    }
    temporary = fs::absolute(temporary, failed);
    std::string pattern = (temporary / "marlingrove-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder in " + where + ": " + strerror(errno);
        return false;
    }
    path = pattern;
    entered = this;
    for (const char* name : {"data", "data_noenc", "data.DXA"}) {
        fs::path source = fs::absolute(fs::path(data) / name, failed);
        if (fs::exists(source, failed)) fs::create_symlink(source, fs::path(path) / name, failed);
        if (failed) {
            error = "cannot link " + source.string() + " into " + path + ": " + failed.message();
            return false;
        }
    }
    fs::current_path(path, failed);
    if (failed) error = "cannot enter " + path + ": " + failed.message();
    return !failed;
}

WorkFolder::~WorkFolder()
{
    if (entered == this) entered = nullptr;
    leave_and_remove(*this);
}

void remove_entered_work_folder()
{
    if (!entered) return;
    leave_and_remove(*entered);
    entered = nullptr;
}
