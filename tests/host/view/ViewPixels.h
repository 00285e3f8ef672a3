// The view's framebuffer read back as the view tree lays it out: portrait, top row first.
#pragma once

#include "host/FramebufferPixels.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace test_support
{

struct ViewPixels
{
    int width = 320;
    int height = 480;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

inline ViewPixels readViewPixels(int width = 320, int height = 480)
{
    std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
    host::readFramebufferRGBA(width, height, bottomUp.data());
    ViewPixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.resize(bottomUp.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels.rgba[size_t(y) * row], &bottomUp[size_t(height - 1 - y) * row], row);
    return pixels;
}

} // namespace test_support
