#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A whole file's bytes; empty when it cannot be read. The tests compare and
// hash whole data sets (some 90 MB) again and again: read through a
// stream's iterator a byte at a time, under the sanitizers, that alone took
// most of a data-set test's time.
std::string read_file_bytes(const std::string& path);
std::vector<uint8_t> read_file_byte_vector(const std::string& path);
