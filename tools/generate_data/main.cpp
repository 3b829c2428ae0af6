// generate_data [--archive] <folder>: writes the placeholder data set (data/
// and data_noenc/) into the folder; with --archive, data/ is packed into
// data.DXA beside it and only the language fonts stay loose, since the game
// registers them from their disk path. Each file is written new in place
// of whatever had its name, a link included, and no link below the folder
// is followed: a linked data/ or data_noenc/, or a linked folder inside
// them where a file goes, is refused. The set is marked whole (its version
// in data/ and data_noenc/) only once every file is written (generator.h).
// generate_data --version prints the data set's version.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/archive_writer.h"
#include "generator.h"
#include "work_folder.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: generate_data [--archive] <folder> | generate_data --version\n");
    return 2;
}

// Packs what it wrote in data/ into data.DXA and removes those loose files
// but the fonts. A file it did not write (a player's notes, a file of
// another set) is neither packed nor removed.
bool pack_data_folder(const std::string& root)
{
    namespace fs = std::filesystem;
    const std::string prefix = "data/";
    std::vector<std::string> names;
    for (const std::string& path : output_paths_written())
        if (path.rfind(prefix, 0) == 0) names.push_back(path.substr(prefix.size()));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string error;
    std::string data = root + "/data";
    // a link is replaced, not written through
    std::string packed = root + "/data.DXA";
    struct stat info {};
    if (lstat(packed.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && unlink(packed.c_str()) != 0) {
        std::fprintf(stderr, "generate_data: cannot replace %s: %s\n", packed.c_str(), std::strerror(errno));
        return false;
    }
    if (!pack_archive_folder(data.c_str(), names, ArchiveWriteOptions{}, packed.c_str(), &error)) {
        std::fprintf(stderr, "generate_data: cannot pack %s: %s\n", data.c_str(), error.c_str());
        return false;
    }
    std::error_code failed;
    for (const std::string& name : names) {
        fs::path path = fs::path(data) / name;
        if (path.extension() != ".ttf") fs::remove(path, failed);
        if (failed) {
            std::fprintf(stderr, "generate_data: cannot remove %s: %s\n", path.c_str(), failed.message().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%d\n", placeholder_data_version);
        return 0;
    }
    bool archive = argc == 3 && std::strcmp(argv[1], "--archive") == 0;
    if (argc != 2 && !archive) return usage();
    std::string root = argv[argc - 1];
    if (root.empty() || root[0] == '-') return usage();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // the attract demo is recorded in a work folder left for the working
    // folder at its end: one that is gone is said before a file is written
    std::string error;
    if (current_working_folder(&error).empty()) {
        std::fprintf(stderr, "generate_data: %s\n", error.c_str());
        return 1;
    }
    mkdir(root.c_str(), 0755);
    struct stat info {};
    if (stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "generate_data: cannot use folder %s\n", root.c_str());
        return 1;
    }
    // refused before a file is written, so no half-made set is left behind
    if (refuse_linked_output_folder(root, "data") || refuse_linked_output_folder(root, "data_noenc")) return 1;
    // a stop leaves no work folder of the attract demo's behind
    remove_work_folder_on_stop_signals();
    if (!mark_output_unfinished(root)) {
        std::fprintf(stderr, "generate_data: failed\n");
        return 1;
    }
    // a count after each part, so that a first start on a slow disk shows it is moving
    const struct {
        const char* name;
        bool (*write)(const std::string&);
    } parts[] = {
        {"pictures", generate_pictures}, {"sounds", generate_sounds}, {"texts", generate_texts},
        {"maps", generate_maps}, {"screen pictures", generate_frontend_pictures},
        {"selection pictures", generate_selection_pictures}, {"attract demo", generate_demo_replay},
    };
    for (const auto& part : parts) {
        if (!part.write(root)) {
            std::fprintf(stderr, "generate_data: failed\n");
            return 1;
        }
        std::printf("generate_data: %-18s done, %4d files written\n", part.name, output_files_written());
        std::fflush(stdout);
    }
    if (!mark_output_whole(root)) {
        std::fprintf(stderr, "generate_data: failed\n");
        return 1;
    }
    std::printf("generate_data: %-18s done, %4d files written\n", "version marks", output_files_written());
    if (archive && !pack_data_folder(root)) return 1;
    return 0;
}
