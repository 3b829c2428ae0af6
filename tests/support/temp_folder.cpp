/*
 * Creates a uniquely named folder under the system temporary folder with mkdtemp and removes it
 * with everything in it when the object is destroyed. With cd_into, the constructor also makes it
 * the current directory, and the destructor changes back before removing it. file, write and read
 * all resolve names against the folder's own path, so they work whichever directory is current.
 */
#include "support/temp_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempWorkFolder::TempWorkFolder(Cd cd)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "marlingrove-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in pattern's own buffer, so afterwards pattern holds the name of
    // the folder it created.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (cd == cd_into) {
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(path_);
    }
}

TempWorkFolder::~TempWorkFolder()
{
    std::error_code ignored;
    // The error codes keep the destructor from throwing, and leaving the folder first means it is
    // not the current directory when it is removed.
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempWorkFolder::file(const std::string& relative) const
{
    return (std::filesystem::path(path_) / relative).string();
}

std::string TempWorkFolder::write(const std::string& relative, const std::string& bytes) const
{
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(full.parent_path());
    // a new file, never a write through: the file may be linked from the
    // shared data set, which other tests read
    std::error_code ignored;
    std::filesystem::remove(full, ignored);
    std::ofstream(full, std::ios::binary) << bytes;
    return full.string();
}

std::string TempWorkFolder::read(const std::string& relative) const
{
    std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
