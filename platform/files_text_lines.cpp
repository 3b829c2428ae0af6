// Text files read line by line, the way the game's data texts are written:
// lines end at CR LF (a lone LF or CR is part of the line) or at a NUL.
//
// The whole file is read through the installed access table at open and
// decoded to UTF-8 at once, so the line rules see the game's UTF-8 bytes
// whatever the file's encoding. Rules beyond the game's own:
// - a last line without CR LF is still a line;
// - a line of exactly capacity - 1 bytes is returned whole and its CR LF
//   consumed, so the next read does not return an empty line;
// - a line cut by the capacity is cut before a UTF-8 character rather than
//   inside it, unless not even one character fits in the buffer.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/kit_sys.h"
#include "platform/kit_file.h"

namespace {

constexpr int max_text_files = 256;

struct TextFile {
    bool open;
    std::string text;   // UTF-8
    size_t cursor;
};

TextFile text_files[max_text_files];
std::mutex text_files_lock;

TextFile* text_file_of(int handle)
{
    if (handle <= 0 || handle > max_text_files) return nullptr;
    TextFile* f = &text_files[handle - 1];
    return f->open ? f : nullptr;
}

// Bytes of the UTF-8 character at text[at], never past the end; 1 for a stray byte.
size_t character_length(const std::string& text, size_t at)
{
    size_t n = static_cast<size_t>(sys_utf8_len(reinterpret_cast<const unsigned char*>(text.c_str() + at)));
    return n > text.size() - at ? 1 : n;
}

}  // namespace

int file_open(const char* path)
{
    std::vector<uint8_t> bytes;
    // every text the game opens is part of its data set: a missing one is named
    if (!file_load_bytes(path, &bytes)) {
        report_load_failure("text file", path, "the file is missing or cannot be read");
        return 0;
    }
    size_t bom = 0;
    int code_page = text_detect_code_page(bytes.data(), bytes.size(), &bom);
    std::string text;
    text_convert_to_utf8(bytes.data() + bom, bytes.size() - bom, code_page, &text);

    std::lock_guard<std::mutex> guard(text_files_lock);
    for (int i = 0; i < max_text_files; ++i) {
        if (!text_files[i].open) {
            text_files[i].open = true;
            text_files[i].text = std::move(text);
            text_files[i].cursor = 0;
            return i + 1;
        }
    }
    report_load_failure("text file", path, "too many text files are open");
    return 0;
}

int file_read_line(int handle, char* buffer, int capacity)
{
    TextFile* f = text_file_of(handle);
    if (!f || !buffer || capacity <= 0) return -1;
    const std::string& text = f->text;
    size_t at = f->cursor;
    if (at >= text.size()) return -1;

    const size_t room = static_cast<size_t>(capacity) - 1;
    size_t length = 0;
    for (;;) {
        if (at >= text.size()) break;
        if (text[at] == '\0') {
            ++at;
            break;
        }
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            at += 2;
            break;
        }
        if (length == room) break;
        size_t n = character_length(text, at);
        if (length + n > room) {
            if (length > 0) break;
            n = room;   // a buffer too small for one character still makes progress
        }
        std::memcpy(buffer + length, text.data() + at, n);
        length += n;
        at += n;
    }
    buffer[length] = '\0';
    f->cursor = at;
    return static_cast<int>(length);
}

int file_close(int handle)
{
    std::lock_guard<std::mutex> guard(text_files_lock);
    TextFile* f = text_file_of(handle);
    if (!f) return -1;
    f->open = false;
    std::string().swap(f->text);
    f->cursor = 0;
    return 0;
}
