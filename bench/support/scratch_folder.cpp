/*
 * Creates a uniquely named temporary folder, optionally makes it the working folder, and on
 * destruction goes back and deletes it.
 */
#include "scratch_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const char* label, bool enter)
{
    std::error_code failed;
    fs::path temporary = fs::temp_directory_path(failed);
    if (failed) return;
    std::string pattern = (temporary / (std::string("mg-bench-") + label + "-XXXXXX")).string();
    // mkdtemp fills in the XXXXXX in the buffer itself. On failure path_ stays empty, so ok() is
    // false.
    if (!mkdtemp(pattern.data())) return;
    path_ = fs::absolute(pattern, failed);
    if (failed) path_ = pattern;
    if (!enter) return;
    previous_ = fs::current_path(failed);
    fs::current_path(path_, failed);
    // Clearing previous_ keeps the destructor from trying to change back.
    if (failed) previous_.clear();
}

ScratchFolder::~ScratchFolder()
{
    if (path_.empty()) return;
    std::error_code ignored;
    // Goes back before removing, so the folder being deleted is not the working folder.
    if (!previous_.empty()) fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}
