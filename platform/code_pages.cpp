// Text encodings: the code pages the game and the archive layer name, and
// the decoding of text files into the UTF-8 the game works in.
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <iconv.h>

#include "platform/internal.h"
#include "platform/kit_sys.h"

namespace {

// Only these five code pages can be converted; any other gives nullptr, which makes
// sys_convert_code_page return -1.
const char* iconv_name_of(int code_page)
{
    switch (code_page) {
    case 932: return "CP932";
    case 65001: return "UTF-8";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 1252: return "CP1252";
    default: return nullptr;
    }
}

// UTF-16 in either byte order works in two-byte units, which sets both how a terminated source is
// measured and how many zero bytes end the output.
int unit_size_of(int code_page) { return (code_page == 1200 || code_page == 1201) ? 2 : 1; }

// Source length when the caller passes a terminated string (src_len < 0).
size_t terminated_length(const char* src, int code_page)
{
    if (unit_size_of(code_page) == 1) return std::strlen(src);
    size_t n = 0;
    while (src[n] != '\0' || src[n + 1] != '\0') n += 2;
    return n;
}

// Example: U+00E9 takes the two-byte branch, 0xC0 | 3 and 0x80 | 0x29, giving the bytes C3 A9.
void append_code_point(std::string* out, uint32_t cp)
{
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

constexpr uint32_t replacement_character = 0xFFFD;

void utf16_to_utf8(const uint8_t* data, size_t n, bool big_endian, std::string* out)
{
    auto unit_at = [&](size_t i) {
        return big_endian ? static_cast<uint32_t>(data[i] << 8 | data[i + 1])
                          : static_cast<uint32_t>(data[i + 1] << 8 | data[i]);
    };
    size_t i = 0;
    // A byte order mark left in data is decoded like any other unit, as U+FEFF.
    while (i + 1 < n) {
        uint32_t u = unit_at(i);
        i += 2;
        // A high surrogate joins the next unit when that is a low one: D83D then DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = U+1F600. With no unit after it, or a unit that is not
        // low, it falls through to the replacement below.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
            uint32_t low = unit_at(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                append_code_point(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        // a lone surrogate has no UTF-8 form
        append_code_point(out, (u >= 0xD800 && u <= 0xDFFF) ? replacement_character : u);
    }
    // an odd trailing byte is half a character
    if (i < n) append_code_point(out, replacement_character);
}

// Through iconv, replacing each byte it cannot decode so one bad byte does not lose the file.
void legacy_to_utf8(const uint8_t* data, size_t n, int code_page, std::string* out)
{
    // If iconv has no converter for the name, the bytes go through unchanged rather than being
    // dropped.
    iconv_t cd = iconv_open("UTF-8", iconv_name_of(code_page));
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        out->append(reinterpret_cast<const char*>(data), n);
        return;
    }
    char* in = const_cast<char*>(reinterpret_cast<const char*>(data));
    size_t in_left = n;
    char chunk[4096];
    while (in_left > 0) {
        char* dst = chunk;
        size_t dst_left = sizeof chunk;
        size_t r = iconv(cd, &in, &in_left, &dst, &dst_left);
        // Whatever iconv wrote is kept before the error test, so text ahead of a bad byte is not
        // lost; E2BIG only means the chunk filled, and the loop goes round again with in and
        // in_left already advanced.
        out->append(chunk, sizeof chunk - dst_left);
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // EILSEQ, or EINVAL for a lead byte cut off at the end
            append_code_point(out, replacement_character);
            ++in;
            --in_left;
            // Resetting the converter's state after skipping one byte lets the next call start
            // afresh at the following byte.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
}

}  // namespace

bool text_is_valid_utf8(const uint8_t* data, size_t n)
{
    size_t i = 0;
    while (i < n) {
        uint8_t b = data[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        uint32_t cp;
        // C0, C1 and F5 to FF never start a sequence, and a stray continuation byte (80 to BF)
        // reaches the same final false.
        if (b >= 0xC2 && b <= 0xDF) extra = 1, cp = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF) extra = 2, cp = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4) extra = 3, cp = b & 0x07;
        else return false;
        // Every continuation byte must lie inside the buffer, i.e. i + extra < n.
        if (i + extra >= n) return false;   // cut off at the end
        for (int k = 1; k <= extra; ++k) {
            if ((data[i + k] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (data[i + k] & 0x3F);
        }
        // overlong forms, surrogates and values past U+10FFFF are not UTF-8
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

int text_detect_code_page(const uint8_t* data, size_t n, size_t* bom_length)
{
    size_t bom = 0;
    int code_page;
    if (n >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
        bom = 3;
        code_page = 65001;
    } else if (n >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        bom = 2;
        code_page = 1200;
    } else if (n >= 2 && data[0] == 0xFE && data[1] == 0xFF) {
        bom = 2;
        code_page = 1201;
    } else {
        // Without a byte order mark, text that passes as UTF-8 is taken as UTF-8, empty input
        // included, and anything else is read as code page 932.
        code_page = text_is_valid_utf8(data, n) ? 65001 : 932;
    }
    // bom_length may be null; the code page is returned either way.
    if (bom_length) *bom_length = bom;
    return code_page;
}

void text_convert_to_utf8(const uint8_t* data, size_t n, int code_page, std::string* out)
{
    switch (code_page) {
    case 1200: utf16_to_utf8(data, n, false, out); break;
    case 1201: utf16_to_utf8(data, n, true, out); break;
    case 932:
    case 1252: legacy_to_utf8(data, n, code_page, out); break;
    default:
        // UTF-8 goes to the game byte for byte, even where it is malformed
        out->append(reinterpret_cast<const char*>(data), n);
        break;
    }
}

int sys_convert_code_page(const char* src, int src_len, int src_code_page, char* dst, int dst_capacity,
                          int dst_code_page)
{
    // dst gets a zero first byte before any check, so an early failure leaves it starting with a
    // terminator.
    if (dst && dst_capacity > 0) dst[0] = '\0';
    const char* from = iconv_name_of(src_code_page);
    const char* to = iconv_name_of(dst_code_page);
    if (!src || !dst || dst_capacity <= 0 || !from || !to) return -1;
    size_t n = src_len < 0 ? terminated_length(src, src_code_page) : static_cast<size_t>(src_len);

    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
    // no code page here takes more than 4 bytes for one source byte
    std::vector<char> converted(n * 4 + 16);
    char* in = const_cast<char*>(src);
    size_t in_left = n;
    char* out = converted.data();
    size_t out_left = converted.size();
    size_t r = iconv(cd, &in, &in_left, &out, &out_left);
    // The second call, with no input, writes any closing shift sequence the target needs.
    if (r != static_cast<size_t>(-1)) r = iconv(cd, nullptr, nullptr, &out, &out_left);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return -1;

    size_t length = converted.size() - out_left;
    // Two zero bytes end UTF-16 output and one ends the others; the returned length leaves them
    // out. Example: "AB" to UTF-16LE is 4 bytes and needs a capacity of 6.
    size_t terminator = static_cast<size_t>(unit_size_of(dst_code_page));
    // Output that does not fit gives -1 and nothing is copied.
    if (length + terminator > static_cast<size_t>(dst_capacity)) return -1;
    std::memcpy(dst, converted.data(), length);
    std::memset(dst + length, 0, terminator);
    return static_cast<int>(length);
}
