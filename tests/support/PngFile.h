// Reading and writing whole 8-bit PNG files for tests that compare pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support
{
//! Writes RGBA pixels (top row first) as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

//! Reads a PNG file as RGB pixels (top row first) and its size; false when it cannot be read.
bool ReadPngRgb(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb);

//! Reads a PNG file as RGBA pixels (top row first, straight alpha); false when it cannot be read.
bool ReadPngRgba(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);
} // namespace test_support
