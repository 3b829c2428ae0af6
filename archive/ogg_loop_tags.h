// Loop regions of Ogg Vorbis music from its "LOOPSTART=" and "LOOPLENGTH="
// comments, in samples per channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct OggLoopRegion {
    int64_t start;   // -1 and -1: no region
    int64_t end;
};

// The decimal value after a tag: leading blanks and a sign allowed, digits
// up to the first other character, saturated at the 64-bit limits.
int64_t parse_loop_tag_value(std::string_view text);

// The region the comments give, scanned in order (a later tag replaces an
// earlier one). total_samples < 0 when the stream's length is unknown; a
// region reaching past the end is cut there, one starting past it is none.
OggLoopRegion find_ogg_loop_region(const std::string_view* comments, int count, int64_t total_samples);

// The kit's loop-region reader over a stream's comments.
int read_ogg_loop_region(const char* const* texts, const int* lengths, int count, int64_t total_samples,
                         int64_t* loop_start, int64_t* loop_length);

// Opens Ogg Vorbis bytes held in memory and reads their loop region as the
// kit would. seekable 0 opens them as a stream vorbisfile cannot seek, whose
// length is unknown. 1 with a region, 0 without one, -1 when the bytes are no
// Ogg Vorbis. *total_samples (-1 unknown) and *rate are filled whenever the
// bytes open; any out pointer may be nullptr.
int read_loop_region_of_ogg_bytes(const uint8_t* bytes, size_t size, int seekable, int64_t* loop_start,
                                  int64_t* loop_length, int64_t* total_samples, int* rate);
