// The placeholder data set as a player gets it, file by file. The golden
// traces and kept runs were recorded on these maps, and the pictures and
// texts are what a newcomer sees, so the set changes only on purpose: after
// a meant change, run scripts/regenerate-data-manifest.sh and commit
// tests/golden/data_manifest.txt on its own, saying why.
//
// Pictures are compared by their pixels, not their bytes, and the music by
// nothing but its presence: the PNG and Ogg encoders belong to the system's
// libraries, whose output may differ from one version to the next while the
// picture or the sound stays the same. The fonts are copied from the system.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_decode.h"
#include "support/build_paths.h"
#include "support/file_bytes.h"
#include "support/generated_data.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string manifest_path = std::string(golden_folder()) + "/data_manifest.txt";

uint64_t fnv1a(const uint8_t* bytes, size_t size)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

std::string lower_extension(const fs::path& path)
{
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// One line per file: its path, then what is compared of it.
std::string describe_file(const std::string& name, const fs::path& path)
{
    std::string ext = lower_extension(path);
    std::vector<uint8_t> bytes = read_file_byte_vector(path);
    char line[64];
    if (ext == ".ogg" || ext == ".ttf") return name + " present";
    if (ext == ".png") {
        DecodedImage image{};
        if (!decode_image(bytes.data(), bytes.size(), &image)) return name + " undecodable";
        std::snprintf(line, sizeof line, " pixels %dx%d %016llx", image.width, image.height,
                      static_cast<unsigned long long>(fnv1a(image.rgba.data(), image.rgba.size())));
        return name + line;
    }
    std::snprintf(line, sizeof line, " bytes %zu %016llx", bytes.size(),
                  static_cast<unsigned long long>(fnv1a(bytes.data(), bytes.size())));
    return name + line;
}

std::map<std::string, std::string> describe_folder(const std::string& folder)
{
    std::map<std::string, std::string> lines;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::string name = fs::relative(entry.path(), folder).generic_string();
            lines[name] = describe_file(name, entry.path());
        }
    return lines;
}

std::map<std::string, std::string> read_manifest()
{
    std::map<std::string, std::string> lines;
    std::ifstream in(manifest_path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        lines[line.substr(0, line.find(' '))] = line;
    }
    return lines;
}

}  // namespace

TEST(DataManifest, TheGeneratedSetIsTheOneCommitted)
{
    std::map<std::string, std::string> made = describe_folder(generated_data_folder());
    if (std::getenv("MG_WRITE_DATA_MANIFEST")) {
        std::ofstream out(manifest_path, std::ios::trunc);
        out << "# The placeholder data set, file by file: see tests/tools/data_manifest_test.cpp.\n";
        for (const auto& [name, line] : made)
            out << line << '\n';
        ASSERT_TRUE(out.good()) << manifest_path;
        return;
    }
    std::map<std::string, std::string> kept = read_manifest();
    ASSERT_FALSE(kept.empty()) << "no " << manifest_path << ": run scripts/regenerate-data-manifest.sh";
    std::ostringstream differences;
    int count = 0;
    auto note = [&](const std::string& was, const std::string& now) {
        if (++count <= 20) differences << "  kept: " << was << "\n  made: " << now << '\n';
    };
    for (const auto& [name, line] : kept) {
        auto it = made.find(name);
        if (it == made.end())
            note(line, "(missing)");
        else if (it->second != line)
            note(line, it->second);
    }
    for (const auto& [name, line] : made)
        if (!kept.count(name)) note("(none)", line);
    EXPECT_EQ(count, 0) << count << " files differ from the committed set:\n"
                        << differences.str()
                        << "if the change is meant, run scripts/regenerate-data-manifest.sh and commit the "
                           "manifest on its own, saying why";
}

TEST(DataManifest, APictureIsComparedByItsPixelsAndABinaryFileByItsBytes)
{
    TempWorkFolder temporary{TempWorkFolder::no_cd};
    const std::string& folder = temporary.path();
    const uint8_t bmp_header[] = {'B', 'M', 1, 2, 3};
    {
        std::ofstream(folder + "/a.dat", std::ios::binary).write(reinterpret_cast<const char*>(bmp_header), 5);
        std::ofstream(folder + "/b.ogg", std::ios::binary) << "anything";
        std::ofstream(folder + "/c.PNG", std::ios::binary) << "not a picture";
    }
    // FNV-1a of 'B' 'M' 1 2 3, worked out by hand from its two constants.
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bmp_header)
        hash = (hash ^ b) * 1099511628211ull;
    char expected[64];
    std::snprintf(expected, sizeof expected, "a.dat bytes 5 %016llx", static_cast<unsigned long long>(hash));
    std::map<std::string, std::string> lines = describe_folder(folder);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines["a.dat"], expected);
    EXPECT_EQ(lines["b.ogg"], "b.ogg present");
    EXPECT_EQ(lines["c.PNG"], "c.PNG undecodable");
}
