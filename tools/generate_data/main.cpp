// generate_data <folder>: writes the placeholder data set (data/ and
// data_noenc/) into the folder.
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "generator.h"

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: generate_data <folder>\n");
        return 2;
    }
    std::string root = argv[1];
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    mkdir(root.c_str(), 0755);
    struct stat info {};
    if (stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "generate_data: cannot use folder %s\n", root.c_str());
        return 1;
    }
    if (!generate_pictures(root) || !generate_sounds(root) || !generate_texts(root) || !generate_maps(root)) {
        std::fprintf(stderr, "generate_data: failed\n");
        return 1;
    }
    return 0;
}
