// Searching a folder on disk the way the game's Windows code expects:
// wildcards on the last path component, FILETIME stamps, a directory bit.
// Names come back sorted without regard to case, as NTFS lists a folder,
// so the replay list reads the same on every disk and from one run to the
// next (readdir's own order is whatever the folder's hash tree holds).
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/internal.h"
#include "platform/kit_file.h"

namespace {

constexpr int max_searches = 256;

struct DiskSearch {
    bool used;
    std::string folder;    // with a trailing '/', or empty for the current folder
    std::vector<std::string> names;   // the matching names, in their listing order
    size_t next;
};

DiskSearch searches[max_searches];
std::mutex searches_lock;

DiskSearch* search_of(intptr_t handle)
{
    if (handle <= 0 || handle > max_searches) return nullptr;
    DiskSearch* s = &searches[handle - 1];
    return s->used ? s : nullptr;
}

char fold_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool match_here(const char* pattern, const char* name)
{
    for (;;) {
        if (*pattern == '\0') return *name == '\0';
        if (*pattern == '*') {
            while (*pattern == '*') ++pattern;
            if (*pattern == '\0') return true;
            for (const char* n = name; *n; ++n) {
                if (match_here(pattern, n)) return true;
            }
            return match_here(pattern, "");
        }
        if (*name == '\0') return false;
        if (*pattern != '?' && fold_ascii(*pattern) != fold_ascii(*name)) return false;
        ++pattern;
        ++name;
    }
}

int64_t file_time_of(const struct timespec& t)
{
    constexpr int64_t seconds_1601_to_1970 = 11644473600LL;
    return (static_cast<int64_t>(t.tv_sec) + seconds_1601_to_1970) * 10000000LL + t.tv_nsec / 100;
}

// Upper-cased byte order, as NTFS compares names.
bool listed_before(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(fold_ascii(x)) < static_cast<unsigned char>(fold_ascii(y));
    });
}

// The names of the folder that match, in listing order.
std::vector<std::string> matching_names(DIR* dir, const std::string& pattern)
{
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        // only real entries: nobody needs "." and "..", and listing them
        // would make an empty folder look non-empty
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        // a longer name cannot be reported whole, and a cut name would name another file
        if (std::strlen(name) >= sizeof FileFindInfo{}.name) continue;
        if (!file_name_matches(pattern.c_str(), name)) continue;
        names.emplace_back(name);
    }
    // names that differ only in case keep a fixed order between themselves
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if (listed_before(a, b)) return true;
        if (listed_before(b, a)) return false;
        return a < b;
    });
    return names;
}

// Fills info from the next entry that still exists; false when none is left.
bool next_match(DiskSearch* s, FileFindInfo* info)
{
    while (s->next < s->names.size()) {
        const std::string& name = s->names[s->next++];
        struct stat st;
        if (stat((s->folder + name).c_str(), &st) != 0) continue;
        std::memset(info, 0, sizeof *info);
        std::memcpy(info->name, name.c_str(), name.size() + 1);
        info->attributes = S_ISDIR(st.st_mode) ? static_cast<uint32_t>(FILE_ATTRIBUTE_DIR) : 0x80u;
        // a link is reported as Windows reports one, so a caller can refuse to follow it
        struct stat own;
        if (lstat((s->folder + name).c_str(), &own) == 0 && S_ISLNK(own.st_mode)) info->attributes |= FILE_ATTRIBUTE_LINK;
        info->size = S_ISDIR(st.st_mode) ? 0 : static_cast<int64_t>(st.st_size);
        // Linux keeps no creation time in stat; the status-change time is the closest
        info->creation_time = file_time_of(st.st_ctim);
        info->last_access_time = file_time_of(st.st_atim);
        info->last_write_time = file_time_of(st.st_mtim);
        return true;
    }
    return false;
}

}  // namespace

bool file_name_matches(const char* pattern, const char* name)
{
    if (!pattern || !name) return false;
    if (match_here(pattern, name)) return true;
    // the Windows rule: "name.*" also matches "name" without an extension, so "*.*" matches everything
    size_t n = std::strlen(pattern);
    if (n >= 2 && pattern[n - 2] == '.' && pattern[n - 1] == '*') {
        std::string stem(pattern, n - 2);
        return match_here(stem.c_str(), name);
    }
    return false;
}

intptr_t file_disk_find_first(const char* pattern, FileFindInfo* info)
{
    if (!pattern || !*pattern || !info) return -1;
    std::string path = file_native_path(pattern);
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (last.empty()) return -1;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return -1;
    std::vector<std::string> names = matching_names(dir, last);
    closedir(dir);

    DiskSearch* s = nullptr;
    intptr_t handle = -1;
    {
        std::lock_guard<std::mutex> guard(searches_lock);
        for (int i = 0; i < max_searches; ++i) {
            if (!searches[i].used) {
                s = &searches[i];
                s->used = true;
                handle = i + 1;
                break;
            }
        }
    }
    if (!s) return -1;
    s->folder = folder;
    s->names = std::move(names);
    s->next = 0;
    if (!next_match(s, info)) {
        file_disk_find_close(handle);
        return -1;
    }
    return handle;
}

int file_disk_find_next(intptr_t find_handle, FileFindInfo* info)
{
    DiskSearch* s = search_of(find_handle);
    if (!s || !info) return -1;
    return next_match(s, info) ? 0 : -1;
}

int file_disk_find_close(intptr_t find_handle)
{
    std::lock_guard<std::mutex> guard(searches_lock);
    DiskSearch* s = search_of(find_handle);
    if (!s) return -1;
    s->used = false;
    s->folder.clear();
    s->names.clear();
    s->next = 0;
    return 0;
}
