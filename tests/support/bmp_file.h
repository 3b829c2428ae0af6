#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a 32-bit BMP with an alpha mask (a version-4 header, rows
// bottom-up), the form the kit loads a picture's alpha from; pixels
// 0xAARRGGBB, row by row from the top.
void write_bmp(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
