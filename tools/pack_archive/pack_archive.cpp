// Packs a folder into an archive the game reads in place of that folder:
//   pack_archive [options] <folder> <output.DXA> [name ...]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_writer.h"
#include "work_folder.h"

namespace {

void print_usage()
{
    std::fprintf(stderr,
                 "usage: pack_archive [--no-key] [--lz] [--huffman] [--span KIB] [--plain-header] <folder> "
                 "<output.DXA> [name ...]\n"
                 "  --no-key        store without scrambling\n"
                 "  --lz            LZ-compress every file\n"
                 "  --huffman       Huffman-code every file (after LZ when both)\n"
                 "  --span KIB      Huffman-code only the first and last KIB KiB (0-254; 255 = whole)\n"
                 "  --plain-header  store the name and file tables uncompressed\n"
                 "  name ...        pack only these paths, relative to the folder\n");
}

// Accepts only a whole decimal from 0 to 255: empty text, trailing characters ("12k" stops `end`
// at 'k') or an out-of-range value fails, leaving `span` unchanged.
bool parse_span(const char* text, uint8_t* span)
{
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 255) return false;
    *span = static_cast<uint8_t>(v);
    return true;
}

}  // namespace

// Exits 2 on a usage error and 1 when a path or the packing fails. Options may come anywhere among
// the positional arguments, whose first two are the folder and the output.
int main(int argc, char** argv)
{
    ArchiveWriteOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--no-key") == 0) {
            options.keyed = false;
        } else if (std::strcmp(a, "--lz") == 0) {
            options.lz = true;
        } else if (std::strcmp(a, "--huffman") == 0) {
            options.huffman = true;
        } else if (std::strcmp(a, "--plain-header") == 0) {
            options.compress_header = false;
        } else if (std::strcmp(a, "--span") == 0) {
            // --span takes the next argument as its value, so a missing or unreadable value is a
            // usage error rather than a positional argument.
            if (i + 1 >= argc || !parse_span(argv[++i], &options.huffman_span_kib)) {
                print_usage();
                return 2;
            }
        } else if (a[0] == '-' && a[1] == '-') {
            print_usage();
            return 2;
        } else {
            positional.emplace_back(a);
        }
    }
    if (positional.size() < 2) {
        print_usage();
        return 2;
    }
    // Every positional argument after the folder and the output is a path to pack.
    std::vector<std::string> names(positional.begin() + 2, positional.end());
    std::string error;
    // from a folder since removed a relative path leads nowhere: that is
    // said, not that the folder is missing, and before any file is packed
    for (const std::string* path : {&positional[0], &positional[1]}) {
        // The absolute path is only a check and is thrown away; the paths go to the packer as the
        // user gave them.
        if (absolute_path(*path, &error).empty()) {
            std::fprintf(stderr, "pack_archive: %s: %s\n", path->c_str(), error.c_str());
            return 1;
        }
    }
    if (!pack_archive_folder(positional[0].c_str(), names, options, positional[1].c_str(), &error)) {
        std::fprintf(stderr, "pack_archive: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
