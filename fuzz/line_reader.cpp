// Arbitrary bytes read as a text file, line by line, at assorted buffer
// sizes. The file is served from memory through an installed access table,
// so nothing touches the disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/kit_sys.h"
#include "platform/kit_file.h"

namespace {

const uint8_t* served_data;
size_t served_size;
size_t served_at;
bool served_open;

constexpr int served_handle = static_cast<int>(0xF0000001u);   // shaped like an archive handle

int serve_open(const char*)
{
    if (served_open) return 0;
    served_open = true;
    served_at = 0;
    return served_handle;
}

int serve_close(int handle)
{
    if (handle != served_handle || !served_open) return -1;
    served_open = false;
    return 0;
}

size_t serve_read(void* buffer, size_t element_size, size_t count, int handle)
{
    if (handle != served_handle || !served_open || element_size == 0) return 0;
    size_t n = (served_size - served_at) / element_size;
    if (n > count) n = count;
    std::memcpy(buffer, served_data + served_at, n * element_size);
    served_at += n * element_size;
    return n;
}

bool valid_utf8(const char* s, size_t n)
{
    size_t i = 0;
    while (i < n) {
        int len = sys_utf8_len(reinterpret_cast<const unsigned char*>(s + i));
        uint8_t b = static_cast<uint8_t>(s[i]);
        if (len == 1 && b >= 0x80) return false;
        if (i + static_cast<size_t>(len) > n) return false;
        i += static_cast<size_t>(len);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    static const int capacities[] = {5, 6, 7, 8, 13, 16, 64, 257, 2, 3, 4};
    uint8_t pick = data[0];
    // with the high bit set, only buffers that hold any character, so no
    // read may cut one; else small ones too, which must cut to make progress
    bool whole_characters = (pick & 0x80) != 0;
    const int ncap = whole_characters ? 8 : sizeof capacities / sizeof capacities[0];
    served_data = data + 1;
    served_size = size - 1;

    static FileAccessTable table = *file_get_disk_access_table();
    table.open = serve_open;
    table.close = serve_close;
    table.read = serve_read;
    file_install_access_table(&table);

    int handle = file_open("fuzz.txt");
    if (handle <= 0) std::abort();
    if (served_open) std::abort();   // the whole file is taken at open and its handle given back

    // a UTF-8 mark passes the bytes through as they are; every other
    // decoding yields valid UTF-8, which a cut must keep whole
    bool utf8_mark = served_size >= 3 && served_data[0] == 0xEF && served_data[1] == 0xBB && served_data[2] == 0xBF;
    std::vector<char> buffer(300);
    // every read that is not the end consumes at least one byte of the
    // decoded text, which is at most 3 bytes per byte read (+ a replacement)
    size_t reads_allowed = served_size * 4 + 8;
    for (size_t reads = 0;; ++reads) {
        if (reads > reads_allowed) std::abort();
        int capacity = capacities[(pick + reads * 7) % ncap];
        std::memset(buffer.data(), 0x5A, buffer.size());
        int n = file_read_line(handle, buffer.data(), capacity);
        if (n == -1) {
            for (char c : buffer) {
                if (c != 0x5A) std::abort();   // the end leaves the buffer alone
            }
            if (file_read_line(handle, buffer.data(), capacity) != -1) std::abort();
            break;
        }
        if (n < 0 || n > capacity - 1) std::abort();
        if (buffer[static_cast<size_t>(n)] != '\0') std::abort();
        if (std::strlen(buffer.data()) != static_cast<size_t>(n)) std::abort();
        if (static_cast<uint8_t>(buffer[static_cast<size_t>(capacity)]) != 0x5A) std::abort();
        if (std::strstr(buffer.data(), "\r\n")) std::abort();
        if (!utf8_mark && whole_characters && !valid_utf8(buffer.data(), static_cast<size_t>(n))) std::abort();
    }
    if (file_close(handle) != 0) std::abort();
    if (file_close(handle) != -1) std::abort();
    file_install_access_table(nullptr);
    return 0;
}
