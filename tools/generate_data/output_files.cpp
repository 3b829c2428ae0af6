#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "generator.h"

namespace {

bool make_parent_folders(const std::string& path)
{
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/')
            continue;
        std::string folder = path.substr(0, i);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

int files_written = 0;
std::vector<std::string> paths_written;

}   // namespace

int output_files_written() { return files_written; }

const std::vector<std::string>& output_paths_written() { return paths_written; }

bool write_output_file(const std::string& root, const std::string& relative_path, const void* bytes, size_t size)
{
    std::string path = root + "/" + relative_path;
    if (!make_parent_folders(path))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = std::fwrite(bytes, 1, size, file) == size;
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "generate_data: cannot write %s\n", path.c_str());
    else {
        ++files_written;
        paths_written.push_back(relative_path);
    }
    return ok;
}

bool write_output_text(const std::string& root, const std::string& relative_path,
                       const std::vector<std::string>& lines)
{
    std::string text;
    bool ascii = true;
    for (const std::string& line : lines) {
        for (unsigned char c : line)
            ascii = ascii && c < 0x80;
        text += line;
        text += "\r\n";
    }
    // a byte-order mark spares the reader guessing between UTF-8 and
    // Shift-JIS; plain ASCII files go without, as number readers expect
    if (!ascii)
        text.insert(0, "\xEF\xBB\xBF");
    return write_output_file(root, relative_path, text.data(), text.size());
}
