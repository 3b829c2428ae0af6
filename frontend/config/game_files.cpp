/*
 * Recognises and deletes the files the game writes by matching names against per-folder patterns,
 * ignoring letter case. Paths are the current working folder plus a fixed sub-folder name. A
 * delete first refuses a folder that is a link, or the saves folder when Option is one. It then
 * lists the matching plain files through the kit find calls and deletes them only afterwards.
 */
#include "frontend/config/game_files.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/world/scene_state.h"
#include "platform/kit_file.h"

// Indexed by GameFolder, so the order must stay that of the enum.
const char* const game_folder_names[game_folder_count] = {"Option/sav", "replay", "ScreenShots", "Option"};

namespace {

constexpr int folder_path_capacity = 1024;
constexpr int save_slot_last = 60;

bool same_letters(const char* a, const char* b, size_t n)
{
    // tolower takes the bytes as unsigned char, so bytes above 127 never reach it as negative
    // values.
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool same_name(const char* a, const char* b)
{
    size_t n = std::strlen(a);
    return n == std::strlen(b) && same_letters(a, b, n);
}

// name = prefix, then min_digits..max_digits decimal digits, then suffix (letters' case ignored).
bool matches_numbered(const char* name, const char* prefix, int min_digits, int max_digits, const char* suffix)
{
    size_t p = std::strlen(prefix), s = std::strlen(suffix), n = std::strlen(name);
    // The length check keeps the prefix and suffix from overlapping. "save07.dat" gives p 4, s 4
    // and 2 digits.
    if (n < p + s || !same_letters(name, prefix, p) || !same_letters(name + n - s, suffix, s)) return false;
    int digits = static_cast<int>(n - p - s);
    if (digits < min_digits || digits > max_digits) return false;
    for (int i = 0; i < digits; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[p + static_cast<size_t>(i)]))) return false;
    return true;
}

bool is_save_slot(const char* name)
{
    if (!matches_numbered(name, "save", 2, 2, ".dat")) return false;
    // atoi reads the two digits after "save": "save00.dat" to "save60.dat" pass and "save61.dat"
    // fails.
    return std::atoi(name + 4) <= save_slot_last;
}

// "%s-%09dpts.rpy" with a difficulty name or EXTRA
bool is_replay(const char* name)
{
    const char* prefixes[] = {"EASY-", "NORMAL-", "HARD-", "INSANE-", "ULTRA-", "EXTRA-"};
    for (const char* prefix : prefixes)
        if (matches_numbered(name, prefix, 9, 9, "pts.rpy")) return true;
    return false;
}

// "SS%04d.bmp"; the number grows past four digits after 9999 shots
bool is_screenshot(const char* name) { return matches_numbered(name, "SS", 4, 10, ".bmp"); }

bool is_option_file(const char* name)
{
    static const char* const single[] = {"volumese.dat", "volumemusic.dat", "screen.dat", "lang.dat", "story.dat",
                                         "extra.dat",    "ultra.dat",       "tutorial.dat", "ed.dat",  "savess.dat"};
    for (const char* s : single)
        if (same_name(name, s)) return true;
    // atoi reads after "confKey": confKey0 to confKey13 pass, and so does a zero-padded form such
    // as confKey05.
    if (matches_numbered(name, "confKey", 1, 2, ".dat")) return std::atoi(name + 7) < 14;
    if (matches_numbered(name, "confPad", 1, 1, ".dat")) return true;
    // Only score0 to score5 pass.
    if (matches_numbered(name, "score", 1, 1, ".dat")) return std::atoi(name + 5) < 6;
    return false;
}

// The game's own folder: the working folder the option files were read from.
std::string game_folder_path(GameFolder folder)
{
    char root[folder_path_capacity] = {};
    // A nonzero return gives an empty path, which folder_is_linked treats as linked, so nothing in
    // that folder is deleted.
    if (file_get_current_dir(root, sizeof root) != 0) return std::string();
    return std::string(root) + "/" + game_folder_names[folder];
}

bool folder_is_linked(GameFolder folder)
{
    // Option/sav lies in Option: a linked Option leads out of the game's folder too
    std::string path = game_folder_path(folder);
    if (path.empty() || file_is_link(path.c_str())) return true;
    if (folder == folder_saves) return file_is_link(game_folder_path(folder_options).c_str()) == 1;
    return false;
}

}  // namespace

bool is_game_file(GameFolder folder, const char* name)
{
    switch (folder) {
    case folder_saves: return is_save_slot(name);
    case folder_replays: return is_replay(name);
    case folder_screenshots: return is_screenshot(name);
    case folder_options: return is_option_file(name);
    default: return false;
    }
}

int delete_files_in_folder(GameFolder folder)
{
    // A value outside the enum is rejected before it indexes game_folder_names.
    if (folder < 0 || folder >= game_folder_count || folder_is_linked(folder)) return 0;
    std::string path = game_folder_path(folder);
    // The names are gathered first and deleted only after the search is closed, so the deletes
    // never run while the folder is being listed.
    std::vector<std::string> names;
    FileFindInfo info;
    intptr_t search = file_disk_find_first((path + "/*").c_str(), &info);
    // -1 means no search was opened: nothing is listed and 0 is returned.
    if (search == -1) return 0;
    do {
        // Directories and links are both left out by their attributes, so neither is followed or
        // deleted.
        bool plain_file = (info.attributes & (FILE_ATTRIBUTE_DIR | FILE_ATTRIBUTE_LINK)) == 0;
        if (plain_file && is_game_file(folder, info.name)) names.push_back(info.name);
    } while (file_disk_find_next(search, &info) == 0);
    file_disk_find_close(search);
    int deleted = 0;
    for (const std::string& name : names)
        if (file_delete((path + "/" + name).c_str()) == 0) ++deleted;
    return deleted;
}
