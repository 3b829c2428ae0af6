// The placeholder-data generator: deterministic output, a usage line on bad
// arguments, and stage maps that are valid, carry their pieces and can be
// crossed from the start cell to the far end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "archive/archive_key.h"
#include "archive/archive_reader.h"
#include "core/assets/asset_lists.h"
#include "support/file_bytes.h"
#include "support/generated_data.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

// FNV-1a over every file's relative path and bytes, in path order.
uint64_t hash_folder(const std::string& folder, int* file_count)
{
    std::map<std::string, fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = entry.path();
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (const auto& [name, path] : files) {
        for (char c : name)
            mix(static_cast<uint8_t>(c));
        for (uint8_t byte : read_file_byte_vector(path))
            mix(byte);
    }
    *file_count = static_cast<int>(files.size());
    return hash;
}

struct Fmf {
    uint32_t width = 0, height = 0;
    int layers = 0, bits = 0;
    std::vector<uint8_t> data;
    bool valid = false;

    int chip(int layer, int x, int y) const
    {
        if (layer < 0 || layer >= layers || x < 0 || y < 0 || x >= static_cast<int>(width) ||
            y >= static_cast<int>(height))
            return -1;
        size_t index = (static_cast<size_t>(layer) * height + y) * width + x;
        if (bits == 8)
            return data[index];
        return data[index * 2] | data[index * 2 + 1] << 8;
    }
    // The picture or code number a 16-bit chip names; -1 for an empty chip.
    int number(int layer, int x, int y) const
    {
        int value = chip(layer, x, y);
        if (value < 0 || (value & 0xFF) >= 16)
            return -1;
        return (value >> 8) * 16 + (value & 0xFF);
    }
};

Fmf read_fmf(const fs::path& path)
{
    Fmf map;
    std::vector<uint8_t> bytes = read_file_byte_vector(path);
    if (bytes.size() < 20 || bytes[0] != 'F' || bytes[1] != 'M' || bytes[2] != 'F' || bytes[3] != '_')
        return map;
    auto u32 = [&bytes](int at) {
        return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    uint32_t size = u32(4);
    map.width = u32(8);
    map.height = u32(12);
    map.layers = bytes[18];
    map.bits = bytes[19];
    map.data.assign(bytes.begin() + 20, bytes.end());
    map.valid = map.data.size() == size &&
                size == map.width * map.height * static_cast<uint32_t>(map.layers) * (map.bits == 8 ? 1 : 2);
    return map;
}

std::vector<std::string> stage_folders()
{
    std::vector<std::string> folders;
    char name[32];
    for (int area = 1; area <= 8; ++area)
        for (int s = 1; s <= 4; ++s) {
            std::snprintf(name, sizeof name, "stage%02d_%02d", area, s);
            folders.push_back(name);
        }
    for (const char* variant : {"stage01_03e", "stage01_03h", "stage01_04u", "stage02_03e", "stage02_03h",
                                "stage02_04u", "stage03_02e", "stage03_02h", "stage04_02e", "stage04_02h",
                                "stage04_03e", "stage04_03h", "stage05_03e", "stage05_03h", "stage06_03e",
                                "stage06_03h"})
        folders.push_back(variant);
    for (int t = 1; t <= 10; ++t) {
        std::snprintf(name, sizeof name, "tutorial_%02d", t);
        folders.push_back(name);
    }
    return folders;
}

bool is_solid_code(int code)
{
    return (code >= 1 && code <= 8) || (code >= 17 && code <= 24) || code == 33;
}

TEST(GenerateData, SameBytesOnEveryRun)
{
    // the shared set is the first run, made by the same generator in
    // another process
    const std::string& first = generated_data_folder();
    TempWorkFolder second_folder{TempWorkFolder::no_cd};
    const std::string& second = second_folder.path();
    ToolRun run = run_tool("generate_data", in_quotes(second));
    ASSERT_EQ(run.status, 0) << run.output;
    int first_count = 0, second_count = 0;
    uint64_t first_hash = hash_folder(first, &first_count);
    uint64_t second_hash = hash_folder(second, &second_count);
    EXPECT_GT(first_count, 1000);
    EXPECT_EQ(first_count, second_count);
    EXPECT_EQ(first_hash, second_hash);

    // a line after each part, its name in a column of 18, with the files
    // written so far: every file of the set by the last, the marks that say
    // the set is whole and whose it is, written once every other file is
    const char* parts[] = {"pictures", "sounds", "texts", "maps", "screen pictures", "selection pictures",
                           "attract demo", "version marks"};
    std::istringstream lines(run.output);
    int before = 0;
    for (const char* part : parts) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << run.output;
        std::string name = part;
        std::string start = "generate_data: " + name + std::string(18 - name.size(), ' ') + " done, ";
        ASSERT_EQ(line.rfind(start, 0), 0u) << line;
        ASSERT_EQ(line.size(), start.size() + 4 + std::string(" files written").size()) << line;
        EXPECT_EQ(line.substr(start.size() + 4), " files written") << line;
        int count = std::stoi(line.substr(start.size(), 4));
        EXPECT_GT(count, before) << line;
        before = count;
    }
    EXPECT_EQ(before, second_count);
    std::string rest;
    EXPECT_FALSE(std::getline(lines, rest)) << rest;
}

// With --archive the generator packs what it wrote into data/ and removes
// those loose files (but the fonts the game registers from their disk
// path); what someone else put in data/ or data_noenc/ is neither packed nor
// removed.
TEST(GenerateData, AnArchiveTakesOnlyWhatItWroteAndLeavesTheRest)
{
    TempWorkFolder folder;
    const std::map<std::string, std::string> others = {
        {"data/readme.txt", "a player's notes"},
        {"data/mine/notes.txt", "more notes"},
        {"data/txt/area07/mine.txt", "beside a generated file"},
        {"data_noenc/mine.txt", "beside the maps"},
    };
    for (const auto& [path, text] : others) folder.write(path, text);
    ASSERT_EQ(run_data_generator("--archive '" + folder.path() + "'"), 0);
    for (const auto& [path, text] : others) EXPECT_EQ(folder.read(path), text) << path;

    // loose in data/: the others and the fonts, nothing else
    std::set<std::string> loose;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path() + "/data"))
        if (entry.is_regular_file())
            loose.insert(std::filesystem::relative(entry.path(), folder.path()).generic_string());
    for (const std::string& path : loose)
        EXPECT_TRUE(others.count(path) || std::filesystem::path(path).extension() == ".ttf") << path << " left loose";
    EXPECT_TRUE(loose.count("data/txt/DejaVuSans.ttf"));

    ArchiveState archive;
    ASSERT_TRUE(open_archive_file((folder.path() + "/data.DXA").c_str(), default_archive_key_string, &archive));
    uint64_t entry = 0, record = 0;
    EXPECT_TRUE(find_archive_file_entry(archive, "balance.txt", false, &entry, &record));
    for (const char* inner : {"readme.txt", "mine/notes.txt", "txt/area07/mine.txt"})
        EXPECT_FALSE(find_archive_file_entry(archive, inner, false, &entry, &record)) << inner << " was packed";
    EXPECT_FALSE(find_archive_file_entry(archive, "mine", true, &entry, &record));
    close_archive_file(&archive);
}

namespace {

// Every file under a folder (links not followed) with its bytes, and every
// folder, by path relative to it.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = fs::relative(entry.path(), folder).generic_string();
        if (entry.is_symlink()) found[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory()) found[name] = "folder";
        else {
            std::vector<uint8_t> bytes = read_file_byte_vector(entry.path());
            found[name] = std::string(bytes.begin(), bytes.end());
        }
    }
    return found;
}

}  // namespace

// The generator writes and removes only inside the folder it is given, and
// there only the files it writes. A link where it writes a file is replaced
// by a new file, and what it pointed to keeps its bytes. A link where it would write into a folder
// (data/, data_noenc/, or one inside them) is refused and named, and
// nothing outside is written or removed; data/ and data_noenc/ are refused
// before any file is written.
TEST(GenerateData, WritesOnlyInsideItsFolderFollowingNoLink)
{
    struct Case {
        const char* name;
        const char* options;
        std::vector<std::pair<std::string, std::string>> links;   // path in the folder -> path under outside/
        int status;
        std::vector<std::string> replaced;   // links that end as regular files
        const char* refused;                 // the link named, or nullptr
        bool refused_at_once;                // no file written
    };
    const Case cases[] = {
        {"links at files it writes", "",
         {{"data/balance.txt", "text.txt"}, {"data/txt/DejaVuSans.ttf", "text.txt"},
          {"data_noenc/placeholder_version.txt", "text.txt"}},
         0, {"data/balance.txt", "data/txt/DejaVuSans.ttf", "data_noenc/placeholder_version.txt"}, nullptr, false},
        {"links at files it packs, keeps loose and at the archive", "--archive ",
         {{"data/balance.txt", "text.txt"}, {"data/txt/DejaVuSans.ttf", "text.txt"}, {"data.DXA", "archive.DXA"}}, 0,
         {"data/txt/DejaVuSans.ttf", "data.DXA"}, nullptr, false},
        {"a linked data/", "", {{"data", "folder"}}, 1, {}, "data", true},
        {"a linked data/, packed", "--archive ", {{"data", "folder"}}, 1, {}, "data", true},
        {"a linked data_noenc/", "", {{"data_noenc", "folder"}}, 1, {}, "data_noenc", true},
        {"a linked folder inside data/", "", {{"data/txt", "folder"}}, 1, {}, "data/txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkFolder folder;
        const std::string root = folder.path() + "/set";
        const fs::path outside = folder.path() + "/outside";
        // names the generator writes, in data/, data/txt/ and data_noenc/
        folder.write("outside/text.txt", "outside text");
        folder.write("outside/archive.DXA", "outside archive");
        folder.write("outside/folder/balance.txt", "outside balance");
        folder.write("outside/folder/setting.txt", "outside setting");
        folder.write("outside/folder/placeholder_version.txt", "outside version");
        for (const auto& [path, target] : c.links) {
            fs::create_directories(fs::path(root + "/" + path).parent_path());
            fs::create_symlink(outside / target, root + "/" + path);
        }
        // and, where the folders are the set's own, files of someone else's
        const std::map<std::string, std::string> others = {
            {"data/mine.txt", "notes"}, {"data/txt/mine.txt", "beside the texts"}, {"data_noenc/mine/notes.txt", "more"}};
        if (c.status == 0)
            for (const auto& [path, text] : others) folder.write("set/" + path, text);
        const std::map<std::string, std::string> outside_before = snapshot(outside);

        ToolRun run = run_tool("generate_data", c.options + in_quotes(root));
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_EQ(snapshot(outside), outside_before);
        if (c.status == 0) {
            for (const auto& [path, text] : others) EXPECT_EQ(folder.read("set/" + path), text) << path;
        }
        for (const std::string& path : c.replaced) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root + "/" + path))) << path;
            if (path == "data.DXA") {
                ArchiveState archive;
                bool opened = open_archive_file((root + "/data.DXA").c_str(), default_archive_key_string, &archive);
                EXPECT_TRUE(opened);
                uint64_t entry = 0, record = 0;
                if (opened) {
                    EXPECT_TRUE(find_archive_file_entry(archive, "balance.txt", false, &entry, &record));
                    close_archive_file(&archive);
                }
            } else {
                // the file the generator writes there, as in the shared set
                EXPECT_EQ(read_file_byte_vector(root + "/" + path), read_file_byte_vector(fs::path(generated_data_folder()) / path)) << path;
            }
        }
        if (c.refused) {
            std::string said = "generate_data: " + root + "/" + c.refused +
                               " is a link, which generate_data does not follow: it writes only inside " + root + "\n";
            EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
        }
        if (c.refused_at_once) {
            std::string written;
            for (const auto& [path, what] : snapshot(root))
                if (what != "folder" && what.rfind("link to ", 0) != 0) written += path + " ";
            EXPECT_EQ(written, "");
        }
    }
}

TEST(GenerateData, BadArgumentsFailWithoutWriting)
{
    EXPECT_NE(run_data_generator(""), 0);
    EXPECT_NE(run_data_generator("a b"), 0);
    EXPECT_NE(run_data_generator("/proc/version/inside"), 0);
}

// --version prints the version the data set carries, alone; anything but
// one folder, or --archive and one folder, is refused with the usage line
// (status 2), and a folder that cannot be made fails (status 1), named
// without the slashes it was given with.
TEST(GenerateData, PrintsItsVersionAndRefusesOtherArguments)
{
    std::ifstream in(fs::path(generated_data_folder()) / "data/placeholder_version.txt");
    std::string carried;
    std::getline(in, carried);
    if (!carried.empty() && carried.back() == '\r') carried.pop_back();
    ASSERT_FALSE(carried.empty());
    ToolRun version = run_tool("generate_data", "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, carried + "\n");

    for (const char* arguments : {"", "a b", "-x", "--archive", "--archive -x", "--version x", "--archive a b",
                                  "a --archive", "--ver"}) {
        ToolRun run = run_tool("generate_data", arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.output, "usage: generate_data [--archive] <folder> | generate_data --version\n") << arguments;
    }
    for (const char* folder : {"/proc/version/inside", "/proc/version/inside//", "--archive /proc/version/inside/"}) {
        ToolRun run = run_tool("generate_data", folder);
        EXPECT_EQ(run.status, 1) << folder;
        EXPECT_EQ(run.output, "generate_data: cannot use folder /proc/version/inside\n") << folder;
    }
}

TEST(GenerateData, CarriesItsVersionAndCrLfTexts)
{
    const std::string& root = generated_data_folder();
    std::vector<uint8_t> version = read_file_byte_vector(fs::path(root) / "data/placeholder_version.txt");
    ASSERT_GE(version.size(), 3u);
    EXPECT_EQ(version[version.size() - 2], '\r');
    EXPECT_EQ(version.back(), '\n');
    for (const char* text : {"data/txt/setting.txt", "data/balance.txt", "data/txt/area07/setting.txt",
                             "data/txt_jp/textSetting.txt", "data/txt/planets.txt"}) {
        std::vector<uint8_t> bytes = read_file_byte_vector(fs::path(root) / text);
        ASSERT_FALSE(bytes.empty()) << text;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << text;
            }
        }
    }
    EXPECT_TRUE(fs::exists(fs::path(root) / "data/txt/ipag.ttf"));
    EXPECT_TRUE(fs::exists(fs::path(root) / "data/txt/DejaVuSans.ttf"));
}

// The texts a newcomer reads before and around play say what they are for:
// none of the tutorial question, the locked notices, the pause menu's help,
// the game-over hints and the tutorial's messages, in either language, is
// a stand-in line of the kind the data set once carried.
TEST(GenerateData, TheTextsANewcomerReadsAreNoStandIns)
{
    const fs::path root = generated_data_folder();
    const char* stand_ins[] = {"Notice line", "placeholder line", "(placeholder)", "Placeholder", "Pause menu help",
                               "Hint 0", "お知らせ", "（仮）", "仮の", "ポーズメニュー説明"};
    std::vector<fs::path> files;
    for (const char* language : {"en", "jp"}) {
        fs::path folder = root / "data" / (std::string("txt_") + language);
        for (const char* name : {"before_tutorial.txt", "before_extra.txt", "before_ultra.txt", "gameover.txt"})
            files.push_back(folder / name);
        for (int n = 1; n <= 8; ++n) files.push_back(folder / ("PauseMenu" + std::to_string(n) + ".txt"));
        for (const auto& entry : fs::directory_iterator(folder / "tutorial")) files.push_back(entry.path());
    }
    EXPECT_GE(files.size(), 2u * (4 + 8 + 20));   // the director raises 22 messages
    for (const fs::path& file : files) {
        std::vector<uint8_t> bytes = read_file_byte_vector(file);
        ASSERT_FALSE(bytes.empty()) << file;
        std::string text(bytes.begin(), bytes.end());
        for (const char* stand_in : stand_ins) EXPECT_EQ(text.find(stand_in), std::string::npos) << file << ": " << stand_in;
    }
}

// The question before the tutorial: line 1 asks, line 2 is the title's first
// entry, which starts the tutorial, line 3 its second, which opens the key
// and pad set-up first. Each entry names what it does and not the other's.
TEST(GenerateData, TheTutorialQuestionOffersToStartFirstAndToSetUpKeysAndPadSecond)
{
    const struct {
        const char* language;
        std::vector<std::string> start_words, set_up_words;
    } languages[] = {
        {"en", {"start"}, {"keys", "pad"}},
        {"jp", {"始め"}, {"キー", "パッド", "設定"}},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        fs::path file = fs::path(generated_data_folder()) / "data" / (std::string("txt_") + l.language) / "before_tutorial.txt";
        std::vector<uint8_t> bytes = read_file_byte_vector(file);
        std::vector<std::string> lines(1);
        for (uint8_t b : bytes) {
            if (b == '\n') lines.emplace_back();
            else if (b != '\r') lines.back() += static_cast<char>(b);
        }
        ASSERT_GE(lines.size(), 3u);
        const std::string& start = lines[1];
        const std::string& set_up = lines[2];
        for (const std::string& word : l.start_words) {
            EXPECT_NE(start.find(word), std::string::npos) << start << ": " << word;
            EXPECT_EQ(set_up.find(word), std::string::npos) << set_up << ": " << word;
        }
        for (const std::string& word : l.set_up_words) {
            EXPECT_NE(set_up.find(word), std::string::npos) << set_up << ": " << word;
            EXPECT_EQ(start.find(word), std::string::npos) << start << ": " << word;
        }
    }
}

// No text file of the generated set, in either language, holds a stand-in
// where the game's own words belong: no "placeholder" in any case, no
// numbered dummy block, line, page or speaker, no lorem ipsum, and in the
// Japanese files no provisional text (仮の..., （仮）, ダミー).
TEST(GenerateData, NoGeneratedTextHoldsAStandIn)
{
    const fs::path root = generated_data_folder();
    const char* stand_ins[] = {"placeholder", "text block", "second line", "notice line", "story number",
                               "conversation, page", "pilot 0", "pilot 1", "pilot 9", "lorem", "ipsum",
                               "dummy", "仮の", "（仮）", "仮テキスト", "ダミー", "パイロット 0", "パイロット 1"};
    int texts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        ++texts;
        std::vector<uint8_t> bytes = read_file_byte_vector(entry.path());
        std::string text(bytes.begin(), bytes.end());
        // ASCII letters to lower case; the bytes of other scripts stay as they are
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        for (const char* stand_in : stand_ins)
            EXPECT_EQ(text.find(stand_in), std::string::npos) << entry.path() << ": " << stand_in;
    }
    // the two languages' menus, screens, stories and lessons and the shared lists
    EXPECT_GE(texts, 100);
}

TEST(GenerateData, MusicCarriesLoopTags)
{
    std::vector<uint8_t> ogg = read_file_byte_vector(fs::path(generated_data_folder()) / "data/music/area01.ogg");
    std::string text(ogg.begin(), ogg.end());
    EXPECT_EQ(text.compare(0, 4, "OggS"), 0);
    EXPECT_NE(text.find("LOOPSTART="), std::string::npos);
    EXPECT_NE(text.find("LOOPLENGTH="), std::string::npos);
}

namespace {

uint32_t little_endian(const std::vector<uint8_t>& bytes, size_t at, int count)
{
    uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | bytes[at + static_cast<size_t>(i)];
    return v;
}

}  // namespace

// Each music track is two seconds at the sound effects' sample rate, in
// one channel, looping from its first half second to its end; each file's
// Ogg pages carry the serial number 0x4D470000 plus the track's number, so
// the bytes are the same on every run.
TEST(GenerateData, EachMusicTrackLoopsItsLastSecondAndAHalf)
{
    const fs::path root = generated_data_folder();
    std::vector<uint8_t> effect = read_file_byte_vector(root / "data/se/menu/ok.wav");
    ASSERT_GE(effect.size(), 44u);
    const uint32_t rate = little_endian(effect, 24, 4);
    ASSERT_GT(rate, 0u);
    ASSERT_GT(music_file_count, 0);
    for (int track = 0; track < music_file_count; ++track) {
        SCOPED_TRACE(music_files[track]);
        std::vector<uint8_t> ogg = read_file_byte_vector(root / music_files[track]);
        ASSERT_GE(ogg.size(), 58u);
        std::string text(ogg.begin(), ogg.end());
        // the identification header opens the first page's body
        size_t body = 27 + ogg[26];
        ASSERT_EQ(text.compare(body, 7, "\x01vorbis"), 0);
        EXPECT_EQ(ogg[body + 11], 1) << "channels";
        EXPECT_EQ(little_endian(ogg, body + 12, 4), rate);
        EXPECT_NE(text.find("LOOPSTART=" + std::to_string(rate / 2)), std::string::npos);
        EXPECT_NE(text.find("LOOPLENGTH=" + std::to_string(2 * rate - rate / 2)), std::string::npos);
        // every page, and the last one's granule position: the samples in all
        uint64_t last_granule = 0;
        int pages = 0;
        for (size_t at = 0; at + 27 <= ogg.size(); ++pages) {
            ASSERT_EQ(text.compare(at, 4, "OggS"), 0) << "page at " << at;
            EXPECT_EQ(little_endian(ogg, at + 14, 4), 0x4D470000u + static_cast<uint32_t>(track));
            last_granule = little_endian(ogg, at + 6, 4) | static_cast<uint64_t>(little_endian(ogg, at + 10, 4)) << 32;
            size_t segments = ogg[at + 26], size = 27 + segments;
            for (size_t i = 0; i < segments; ++i) size += ogg[at + 27 + i];
            at += size;
        }
        EXPECT_GE(pages, 3);
        EXPECT_EQ(last_granule, 2u * rate);
    }
}

// What the tutorial stages with a lesson place: the director, the mid-boss
// of the last one, and the item of the item lessons (the energy field's
// item, code 178, is not counted among the plain items 176 and 177).
struct TutorialLesson {
    const char* folder;
    int enemies, items;
};
const TutorialLesson tutorial_lessons[] = {
    {"tutorial_01", 1, 0}, {"tutorial_02", 1, 0}, {"tutorial_03", 1, 1},
    {"tutorial_04", 1, 1}, {"tutorial_05", 1, 0}, {"tutorial_06", 2, 0},
};

// The area-5 boss arena holds only the director of its fight.
const TutorialLesson bare_arenas[] = {{"stage05_04", 1, 0}};

const TutorialLesson* tutorial_lesson_of(const std::string& folder)
{
    for (const TutorialLesson& t : tutorial_lessons)
        if (folder == t.folder) return &t;
    for (const TutorialLesson& t : bare_arenas)
        if (folder == t.folder) return &t;
    return nullptr;
}

TEST(GenerateData, EveryStageMapIsValidCarriesItsPiecesAndCanBeCrossed)
{
    const fs::path maps = fs::path(generated_data_folder()) / "data_noenc/map";
    for (const std::string& folder : stage_folders()) {
        SCOPED_TRACE(folder);
        Fmf background = read_fmf(maps / folder / "mapbg.fmf");
        ASSERT_TRUE(background.valid);
        EXPECT_EQ(background.layers, 3);
        EXPECT_LE(background.width, 160u);
        EXPECT_LE(background.height, 48u);
        Fmf map = read_fmf(maps / folder / "map.fmf");
        ASSERT_TRUE(map.valid);
        ASSERT_EQ(map.layers, 4);
        ASSERT_EQ(map.bits, 16);
        ASSERT_LE(map.width, 640u);
        ASSERT_LE(map.height, 320u);
        const int width = static_cast<int>(map.width);
        const int height = static_cast<int>(map.height);

        int starts = 0, start_x = -1, start_y = -1, enemies = 0, items = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int code = map.number(3, x, y);
                if (code == 128) {
                    ++starts;
                    start_x = x;
                    start_y = y;
                }
                if (code == 176 || code == 177)
                    ++items;
                if (map.number(2, x, y) > 0)
                    ++enemies;
                if (code >= 64 && code <= 79) {
                    int below = map.number(3, x, y + 1);
                    int alternatives = below < 0 ? 1 : below - 79;
                    bool area_wide = map.number(3, x + 1, y) == 96;
                    for (int p = 0; p < alternatives; ++p) {
                        char piece[96];
                        if (area_wide)
                            std::snprintf(piece, sizeof piece, "area%02d/mini%02d/map%02d.fmf",
                                          std::stoi(folder.substr(5, 2)), code - 64, p);
                        else
                            std::snprintf(piece, sizeof piece, "%s/mini%02d/map%02d.fmf", folder.c_str(), code - 64, p);
                        Fmf stamped = read_fmf(maps / piece);
                        EXPECT_TRUE(stamped.valid && stamped.layers == 4) << piece;
                        EXPECT_LE(x + static_cast<int>(stamped.width), width) << piece;
                    }
                }
            }
        }
        EXPECT_EQ(starts, 1);
        if (const TutorialLesson* lesson = tutorial_lesson_of(folder)) {
            // a lesson's stage (or a bare arena) holds what it uses and nothing more
            EXPECT_EQ(enemies, lesson->enemies);
            EXPECT_EQ(items, lesson->items);
        } else {
            EXPECT_GT(enemies, 3);
            EXPECT_GT(items, 0);
        }
        ASSERT_GE(start_x, 1);
        EXPECT_FALSE(is_solid_code(map.number(3, start_x, start_y)));

        // the hard ground rising from the map's bottom never has a pit, and
        // between neighbours it climbs at most one tile (breakable walls and
        // platforms stand apart from it)
        auto ground_top = [&map, height](int x) {
            int y = height - 1;
            while (y >= 0 && is_solid_code(map.number(3, x, y)) && map.number(1, x, y) >= 128)
                --y;
            return y + 1;
        };
        for (int x = 2; x < width - 2; ++x) {
            int here = ground_top(x);
            int next = ground_top(x + 1);
            ASSERT_LT(here, height) << "pit at column " << x;
            EXPECT_LE(here - next, 1) << "wall at column " << x + 1;
        }
    }
}

// Every standard kind with a member of its sprite set stands on some stage
// map of that set (areas 3 and 6 use the second set), so every one of them
// runs when the stages are played. Kind 14, the item, comes from the item
// codes instead. The second set has no member for kinds 3, 4 and 11, and its
// drone (kind 9) is only thrown by a carrier's hatch: none of these is placed.
TEST(GenerateData, EveryStandardKindOfASpriteSetIsPlacedOnAStageOfThatSet)
{
    const fs::path maps = fs::path(generated_data_folder()) / "data_noenc/map";
    std::set<int> placed[2];
    for (const std::string& folder : stage_folders()) {
        if (folder.compare(0, 5, "stage") != 0) continue;
        int area = std::stoi(folder.substr(5, 2));
        int set = area == 3 || area == 6 ? 1 : 0;
        Fmf map = read_fmf(maps / folder / "map.fmf");
        ASSERT_TRUE(map.valid) << folder;
        for (int y = 0; y < static_cast<int>(map.height); ++y) {
            for (int x = 0; x < static_cast<int>(map.width); ++x) {
                int n = map.number(2, x, y);
                if (n <= 0) continue;
                int code = n - 1;
                int kind = code >= 192 ? code - 192 : code >= 128 ? code - 128 : code >= 64 ? code - 64 : code;
                if (kind <= 20) placed[set].insert(kind);
            }
        }
    }
    const std::set<int> first = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20};
    const std::set<int> second = {0, 1, 2, 5, 6, 7, 8, 10, 12, 13, 15, 16, 17, 18, 19, 20};
    EXPECT_EQ(placed[0], first);
    EXPECT_EQ(placed[1], second);
}

struct AreaPlacement {
    const char* folder;
    int liquid_lines;          // kind 24, each spawning on the first frame (object code 144)
    int launchers_or_pods;     // kind 21 in the band from slot 480 (id 149)
    int vents;                 // kind 25 in that band (id 153)
    int jet_walkers;           // kind 26 in the band from slot 160 (id 90)
};

// Areas 2 and 3 place their own kinds where a player meets them: three
// launchers, two vents and two jet walkers on stages 1-3 of area 2, three
// missile pods on every area-3 stage (and maybe one more among the picks),
// and the liquid line once on stages 1-3 of area 2. Stage 4 of area 2 is the
// twins' short arena: none of the area's kinds, and its director brings the
// liquid line itself.
TEST(GenerateData, AreasTwoAndThreePlaceTheirOwnKindsAndTheLiquidLine)
{
    const AreaPlacement cases[] = {
        {"stage02_01", 1, 3, 2, 2}, {"stage02_02", 1, 3, 2, 2}, {"stage02_03", 1, 3, 2, 2},
        {"stage02_03h", 1, 3, 2, 2}, {"stage02_04", 0, 0, 0, 0}, {"stage02_04u", 0, 0, 0, 0},
        {"stage03_01", 0, 3, 0, 0}, {"stage03_02", 0, 3, 0, 0}, {"stage03_03", 0, 3, 0, 0},
        {"stage03_04", 0, 3, 0, 0},
    };
    const fs::path maps = fs::path(generated_data_folder()) / "data_noenc/map";
    for (const AreaPlacement& c : cases) {
        SCOPED_TRACE(c.folder);
        Fmf map = read_fmf(maps / c.folder / "map.fmf");
        ASSERT_TRUE(map.valid);
        int lines = 0, first_frame_lines = 0, band_480_kind_21 = 0, vents = 0, walkers = 0, other_area_kinds = 0;
        for (int y = 0; y < static_cast<int>(map.height); ++y) {
            for (int x = 0; x < static_cast<int>(map.width); ++x) {
                int code = map.number(2, x, y) - 1;
                if (code < 0) continue;
                int kind = code >= 128 ? code - 128 : code >= 64 ? code - 64 : code;
                lines += kind == 24;
                first_frame_lines += kind == 24 && map.number(3, x, y) == 144;
                band_480_kind_21 += code == 149;
                vents += code == 153;
                walkers += code == 90;
                // the picks no longer hold area kinds in the band that shots pass through
                other_area_kinds += code >= 21 && code <= 26;
            }
        }
        EXPECT_EQ(lines, c.liquid_lines);
        EXPECT_EQ(first_frame_lines, c.liquid_lines);
        EXPECT_GE(band_480_kind_21, c.launchers_or_pods);
        EXPECT_EQ(vents, c.vents);
        EXPECT_EQ(walkers, c.jet_walkers);
        EXPECT_EQ(other_area_kinds, 0);
    }
}

}   // namespace

// The upgrade screen's BOOST page gives the energy a frame of boost uses and
// a frame without it regains at each level 0 to 3, as the stage start sets
// them: used (6 - level) x 4, regained level x 8 + 24.
TEST(GenerateData, TheBoostPageGivesTheEnergyUsedAndRegainedAtEachLevel)
{
    const struct {
        const char* language;
        const char* used;
        const char* regained;
    } languages[] = {{"en", "used ", "regained "}, {"jp", "消費 ", "回復 "}};
    const std::vector<int> used = {24, 20, 16, 12};
    const std::vector<int> regained = {24, 32, 40, 48};
    // the figures of the block's line that starts with the label, in order
    auto figures_after = [](const std::vector<std::string>& block, const std::string& label) {
        std::vector<int> numbers;
        for (const std::string& line : block) {
            if (line.compare(0, label.size(), label) != 0) continue;
            int value = -1;
            for (char c : line.substr(label.size())) {
                if (c >= '0' && c <= '9') {
                    value = (value < 0 ? 0 : value * 10) + (c - '0');
                } else if (value >= 0) {
                    numbers.push_back(value);
                    value = -1;
                }
            }
            if (value >= 0) numbers.push_back(value);
        }
        return numbers;
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        fs::path file = fs::path(generated_data_folder()) / "data" / (std::string("txt_") + l.language) / "upgrade.txt";
        std::vector<uint8_t> bytes = read_file_byte_vector(file);
        ASSERT_FALSE(bytes.empty()) << file;
        // blocks start after a "----" line; the track's name is a block's first line
        std::vector<std::vector<std::string>> blocks;
        std::string line;
        for (uint8_t b : bytes) {
            if (b == '\r') continue;
            if (b != '\n') {
                line += static_cast<char>(b);
                continue;
            }
            if (line == "----")
                blocks.emplace_back();
            else if (!blocks.empty())
                blocks.back().push_back(line);
            line.clear();
        }
        const std::vector<std::string>* boost = nullptr;
        for (const auto& block : blocks)
            if (!block.empty() && block[0] == "BOOST") boost = &block;
        ASSERT_NE(boost, nullptr) << "no BOOST block";
        EXPECT_EQ(figures_after(*boost, l.used), used);
        EXPECT_EQ(figures_after(*boost, l.regained), regained);
    }
}

// Files the game opens by name outside the asset lists are all written: each
// area's boss warning (areas 1-8 and the tutorial's 201), naming its area,
// and the pictures of the sortie, upgrade and mode-select screens.
TEST(GenerateData, WritesEveryFileTheScreensAndTheWarningOpenByName)
{
    const fs::path root = generated_data_folder();
    for (int area : {1, 2, 3, 4, 5, 6, 7, 8, 201}) {
        char path[64];
        std::snprintf(path, sizeof path, "data/txt/area%02d/boss.txt", area);
        std::vector<uint8_t> bytes = read_file_byte_vector(root / path);
        std::string text(bytes.begin(), bytes.end());
        EXPECT_NE(text.find("area " + std::to_string(area) + "."), std::string::npos) << path;
    }
    for (const char* picture :
         {"data/jiki/intro/intro.bmp", "data/jiki/intro/waku.bmp", "data/jiki/intro/cursor.bmp",
          "data/jiki/intro/cursor_.bmp", "data/jiki/upgrade/upgrade.bmp", "data/jiki/upgrade/upgrade_rep.bmp",
          "data/jiki/upgrade/cursor.bmp", "data/jiki/modeselect/select.bmp", "data/jiki/modeselect/cursor.bmp"}) {
        EXPECT_FALSE(read_file_byte_vector(root / picture).empty()) << picture;
    }
}
