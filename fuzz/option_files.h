// Shared by the option and hi-score fuzzers. The readers take their files
// from Option/ under the current folder, so each input is cut into one piece
// per file at 0xFF bytes (which no number holds) and the pieces are written
// there before the read; a file without a piece is removed.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fuzz_options {

// The folder the readers' Option/ lives in, made once per process and
// removed at exit. Memory-backed when there is one: the writers flush every
// file to the disk.
inline std::string& scratch_folder()
{
    static std::string folder;
    return folder;
}

inline std::string& start_folder()
{
    static std::string folder;
    return folder;
}

inline void remove_scratch_folder()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratch_folder(), ignored);
}

inline void make_scratch_folder()
{
    char shm[] = "/dev/shm/mg_fuzz_options_XXXXXX";
    char tmp[] = "/tmp/mg_fuzz_options_XXXXXX";
    const char* folder = mkdtemp(shm);
    if (!folder) folder = mkdtemp(tmp);
    if (!folder) std::abort();
    scratch_folder() = folder;
    start_folder() = std::filesystem::current_path().string();
    if (mkdir((scratch_folder() + "/Option").c_str(), 0777) != 0) std::abort();
    std::atexit(remove_scratch_folder);
}

// Each input is read inside the scratch folder; the process is back in the
// folder it started in between inputs and before a failed check aborts, so
// libFuzzer's corpus and crash files stay where it was told to put them.
inline void enter_scratch_folder()
{
    if (chdir(scratch_folder().c_str()) != 0) std::abort();
}

inline void leave_scratch_folder()
{
    if (chdir(start_folder().c_str()) != 0) std::abort();
}

inline void check(bool holds)
{
    if (holds) return;
    leave_scratch_folder();
    remove_scratch_folder();   // libFuzzer keeps the input; the files it made are of no use
    std::abort();
}

inline std::string option_file(const std::string& name) { return "Option/" + name + ".dat"; }

inline std::vector<std::string> cut_into_pieces(const uint8_t* data, size_t size)
{
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) pieces.emplace_back();
        else pieces.back().push_back(static_cast<char>(data[i]));
    }
    if (size == 0) pieces.clear();
    return pieces;
}

// Piece i becomes file names[i]; returns each file's text, or nothing for
// a file that is not there.
inline std::vector<std::string> write_option_files(const uint8_t* data, size_t size,
                                                   const std::vector<std::string>& names, std::vector<bool>* present)
{
    std::vector<std::string> pieces = cut_into_pieces(data, size);
    present->assign(names.size(), false);
    for (size_t i = 0; i < names.size(); ++i) {
        std::string path = option_file(names[i]);
        if (i >= pieces.size()) {
            std::remove(path.c_str());
            continue;
        }
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) std::abort();
        if (!pieces[i].empty() && std::fwrite(pieces[i].data(), 1, pieces[i].size(), f) != pieces[i].size())
            std::abort();
        std::fclose(f);
        (*present)[i] = true;
    }
    pieces.resize(names.size());
    return pieces;
}

// What a well-formed option file holds, worked out apart from the reader
// with the C library: blanks, an optional sign, decimal digits that fit a
// long long, blanks, and under 64 bytes in all.
inline bool number_in_file(bool present, const std::string& text, long long* number)
{
    if (!present || text.size() >= 64) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE) return false;
    for (const char* p = end; p < begin + text.size(); ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != '\v' && *p != '\f') return false;
    }
    *number = n;
    return true;
}

// The number in the file when the field of type T can hold it.
template <typename T>
bool field_number(bool present, const std::string& text, T* value)
{
    long long n;
    if (!number_in_file(present, text, &n)) return false;
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return false;
    *value = static_cast<T>(n);
    return true;
}

}  // namespace fuzz_options
