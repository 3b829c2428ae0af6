#include "support/file_bytes.h"

#include <fstream>

std::string read_file_bytes(const std::string& path)
{
    std::string bytes;
    std::ifstream in(path, std::ios::binary);
    if (!in) return bytes;
    // in blocks to the end, not by the size first: a log still being
    // written, or a pipe, has no size to go by
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<size_t>(in.gcount()));
    return bytes;
}

std::vector<uint8_t> read_file_byte_vector(const std::string& path)
{
    std::string bytes = read_file_bytes(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
