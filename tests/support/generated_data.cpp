#include "support/generated_data.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

std::string data_folder;

void remove_data_folder()
{
    if (!data_folder.empty())
        remove_folder(data_folder);
}

}   // namespace

std::string make_temp_folder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "marlingrove-data-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void remove_folder(const std::string& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

int run_data_generator(const std::string& arguments)
{
    std::string command = std::string("'") + MG_TOOLS_DIR + "/generate_data' " + arguments + " 2>/dev/null";
    int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

const std::string& generated_data_folder()
{
    if (data_folder.empty()) {
        std::string folder = make_temp_folder();
        if (run_data_generator("'" + folder + "'") != 0) {
            remove_folder(folder);
            throw std::runtime_error("generate_data failed");
        }
        data_folder = folder;
        std::atexit(remove_data_folder);
    }
    return data_folder;
}
