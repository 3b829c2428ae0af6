// A small set of files that exercises every path of the archive codecs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_writer.h"

// Fills the buffer from a linear congruential generator: each step updates the 32-bit state,
// wrapping modulo 2^32, and keeps bits 16 to 23 as the byte, so a given size and seed always give
// the same bytes.
inline std::vector<uint8_t> pseudo_random_bytes(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return bytes;
}

inline std::vector<uint8_t> bytes_of(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

inline std::vector<ArchiveInputFile> sample_archive_files()
{
    std::string repeated;
    // Four hundred lines that differ only in a number cycling through 0 to 6 and a frame count
    // give long runs of repeated text.
    for (int i = 0; i < 400; ++i) repeated += "enemy " + std::to_string(i % 7) + " fires at frame " + std::to_string(i) + "\r\n";
    std::vector<ArchiveInputFile> files;
    files.push_back({"txt/setting.txt", bytes_of("area=1\r\nlives=3\r\n")});
    files.push_back({"txt/area07/staff.txt", bytes_of(repeated)});
    // A file with no bytes at all.
    files.push_back({"empty.bin", {}});
    files.push_back({"noise.bin", pseudo_random_bytes(70000, 7)});
    files.push_back({"exact2k.bin", pseudo_random_bytes(2048, 3)});     // one KiB span: coded whole
    files.push_back({"over2k.bin", pseudo_random_bytes(2049, 4)});      // one KiB span: coded in part
    files.push_back({"run.bin", std::vector<uint8_t>(5000, 0xAB)});     // distance-1 matches
    files.push_back({"img/\xE6\xA9\x9F\xE4\xBD\x93/Robot.png", bytes_of("not really a picture")});
    // A folder with no files under it is added as its own input, flagged as a directory and given
    // no data.
    ArchiveInputFile empty_folder;
    empty_folder.path = "snd/unused";
    empty_folder.is_directory = true;
    files.push_back(empty_folder);
    return files;
}
