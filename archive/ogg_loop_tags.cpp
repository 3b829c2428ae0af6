// Reads the loop tags through vorbisfile's comment list, from an open file
// or from bytes held in memory.
#include "archive/ogg_loop_tags.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <vorbis/vorbisfile.h>

namespace {

// Tags match case-sensitively and only at the start of a comment.
constexpr std::string_view loop_start_tag = "LOOPSTART=";
constexpr std::string_view loop_length_tag = "LOOPLENGTH=";

// at is the read position. Reads and seeks keep it within [0, size].
struct MemoryStream {
    const uint8_t* bytes;
    size_t size;
    size_t at;
};

// Works like fread: it returns whole items, at most count and at most as many as remain. Example:
// size 4, 10 bytes left and count 3 give 2 items, and at moves 8 bytes. A partial item is left
// unread.
size_t read_memory(void* buffer, size_t size, size_t count, void* source)
{
    MemoryStream* m = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    size_t n = std::min(count, (m->size - m->at) / size);
    if (n > 0) std::memcpy(buffer, m->bytes + m->at, n * size);
    m->at += n * size;
    return n;
}

int seek_memory(void* source, ogg_int64_t offset, int whence)
{
    MemoryStream* m = static_cast<MemoryStream*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                            : static_cast<ogg_int64_t>(m->size);
    // Refuses any target outside [0, size]. Example: size 100, at 40, SEEK_CUR with -50 gives -10
    // and returns -1.
    if (offset < -base || offset > static_cast<ogg_int64_t>(m->size) - base) return -1;
    m->at = static_cast<size_t>(base + offset);
    return 0;
}

long tell_memory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->at); }

}  // namespace

int64_t parse_loop_tag_value(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // accumulate as a negative number so INT64_MIN fits; saturate on overflow
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        // The test is exact: because the division truncates toward zero, it holds just when value
        // * 10 - digit would fall below INT64_MIN.
        if (value < (INT64_MIN + digit) / 10) {
            value = INT64_MIN;
            while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') ++i;
            break;
        }
        value = value * 10 - digit;
    }
    if (negative) return value;
    return value == INT64_MIN ? INT64_MAX : -value;
}

// A start or length that is negative, or a length of 0, counts as absent. Example with 1000
// samples: start 100 and length 50 give [100, 150); start 100 alone gives [100, 1000); length 50
// alone gives [0, 50); start 2000 gives none.
OggLoopRegion find_ogg_loop_region(const std::string_view* comments, int count, int64_t total_samples)
{
    int64_t start = -1;
    int64_t length = -1;
    for (int i = 0; i < count; ++i) {
        std::string_view c = comments[i];
        if (c.substr(0, loop_start_tag.size()) == loop_start_tag) {
            start = parse_loop_tag_value(c.substr(loop_start_tag.size()));
        } else if (c.substr(0, loop_length_tag.size()) == loop_length_tag) {
            length = parse_loop_tag_value(c.substr(loop_length_tag.size()));
        }
    }
    OggLoopRegion region = {-1, -1};
    if (start >= 0 && length > 0) {
        // Clamps so start + length cannot overflow.
        region = {start, length > INT64_MAX - start ? INT64_MAX : start + length};
    } else if (start >= 0) {
        if (total_samples < 0) return {-1, -1};   // "to the end" of a stream of unknown end
        region = {start, total_samples};
    } else if (length > 0) {
        region = {0, length};
    } else {
        return region;
    }
    // tags may name samples the stream does not have
    if (total_samples >= 0) {
        if (region.start >= total_samples) return {-1, -1};
        if (region.end > total_samples) region.end = total_samples;
    }
    return region;
}

// A null text, or a length not above 0, becomes an empty comment. Returns 1 and fills both outputs
// only for a non-empty region.
int read_ogg_loop_region(const char* const* texts, const int* lengths, int count, int64_t total_samples,
                         int64_t* loop_start, int64_t* loop_length)
{
    if (!texts || !lengths || count <= 0 || !loop_start || !loop_length) return 0;
    std::vector<std::string_view> comments;
    comments.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const char* text = texts[i];
        int length = lengths[i];
        comments.emplace_back(text ? text : "", text && length > 0 ? static_cast<size_t>(length) : 0);
    }
    // Any negative total is passed on as -1, meaning unknown.
    OggLoopRegion region = find_ogg_loop_region(comments.data(), count, total_samples >= 0 ? total_samples : -1);
    if (region.start < 0 || region.end <= region.start) return 0;
    *loop_start = region.start;
    *loop_length = region.end - region.start;
    return 1;
}

int read_loop_region_of_ogg_bytes(const uint8_t* bytes, size_t size, int seekable, int64_t* loop_start,
                                  int64_t* loop_length, int64_t* total_samples, int* rate)
{
    if (!bytes && size > 0) return -1;
    MemoryStream stream = {bytes, size, 0};
    // Without seek and tell, vorbisfile reads the bytes as an unseekable stream, and ov_pcm_total
    // then fails, giving a total of -1. No close callback is given; the caller keeps the bytes.
    ov_callbacks callbacks = {read_memory, seekable ? seek_memory : nullptr, nullptr,
                              seekable ? tell_memory : nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) return -1;
    ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total_samples) *total_samples = total >= 0 ? static_cast<int64_t>(total) : -1;
    const vorbis_info* info = ov_info(&file, -1);
    if (rate) *rate = info ? static_cast<int>(info->rate) : 0;
    int64_t start = -1, length = -1;
    vorbis_comment* comment = ov_comment(&file, -1);
    int found = comment ? read_ogg_loop_region(comment->user_comments, comment->comment_lengths, comment->comments,
                                               total >= 0 ? static_cast<int64_t>(total) : -1, &start, &length)
                        : 0;
    // The comment pointers belong to the open file, so the region is read into locals before
    // ov_clear frees them.
    ov_clear(&file);
    // The loop outputs are written only when a region was found; the total and rate were written
    // above.
    if (found) {
        if (loop_start) *loop_start = start;
        if (loop_length) *loop_length = length;
    }
    return found;
}
