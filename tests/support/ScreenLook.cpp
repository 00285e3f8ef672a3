/*
 * Holds a grabbed window's pixels and maps points of the 480 x 320 picture onto them. The
 * constructor works out the scale and the centring margins once, and at, share and centre reach
 * the pixels through them with windowRect and pixel. difference compares two looks pixel by pixel,
 * and save unpacks the 0xRRGGBB words into opaque RGBA for WritePng. A look whose pixel count does
 * not match its size stays empty: at then gives black, share gives 0, and centre finds no hits.
 */
#include "support/ScreenLook.h"

#include "support/PngFile.h"

#include <algorithm>
#include <cstdlib>

namespace test_support
{

namespace
{
const double kPictureWidth = 480.0;
const double kPictureHeight = 320.0;
} // namespace

ScreenLook::ScreenLook(std::vector<uint32_t> pixels, int width, int height)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return;
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    // For a 960 x 480 window the scale is min(2, 1.5) = 1.5, so the picture is 720 x 480, with
    // m_left = 120 and m_top = 0.
    m_scale = std::min(width / kPictureWidth, height / kPictureHeight);
    m_left = (width - kPictureWidth * m_scale) / 2.0;
    m_top = (height - kPictureHeight * m_scale) / 2.0;
}

Rgb ScreenLook::pixel(int px, int py) const
{
    if (px < 0 || py < 0 || px >= m_width || py >= m_height)
        return {};
    const uint32_t v = m_pixels[static_cast<size_t>(py) * static_cast<size_t>(m_width) + static_cast<size_t>(px)];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

Rgb ScreenLook::at(double x, double y) const
{
    // Adding 0.5 samples the middle of a picture point; at scale 1.5 with left 120, x = 10 gives
    // 135.75, which is pixel 135.
    return pixel(static_cast<int>(m_left + (x + 0.5) * m_scale), static_cast<int>(m_top + (y + 0.5) * m_scale));
}

void ScreenLook::windowRect(int x0, int y0, int x1, int y1, int& px0, int& py0, int& px1, int& py1) const
{
    // Truncated, then clamped, so a rectangle reaching past the window is cut to its edges.
    px0 = std::clamp(static_cast<int>(m_left + x0 * m_scale), 0, m_width);
    py0 = std::clamp(static_cast<int>(m_top + y0 * m_scale), 0, m_height);
    px1 = std::clamp(static_cast<int>(m_left + x1 * m_scale), 0, m_width);
    py1 = std::clamp(static_cast<int>(m_top + y1 * m_scale), 0, m_height);
}

double ScreenLook::share(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const
{
    int px0 = 0, py0 = 0, px1 = 0, py1 = 0;
    windowRect(x0, y0, x1, y1, px0, py0, px1, py1);
    // A rectangle that is empty or wholly clipped returns 0 here rather than dividing by zero.
    if (px1 <= px0 || py1 <= py0)
        return 0.0;
    size_t hits = 0;
    for (int py = py0; py < py1; ++py)
        for (int px = px0; px < px1; ++px)
            hits += test(pixel(px, py)) ? 1 : 0;
    return static_cast<double>(hits) / (static_cast<double>(px1 - px0) * static_cast<double>(py1 - py0));
}

int ScreenLook::centre(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test, double& x,
                       double& y) const
{
    int px0 = 0, py0 = 0, px1 = 0, py1 = 0;
    windowRect(x0, y0, x1, y1, px0, py0, px1, py1);
    double sumX = 0.0, sumY = 0.0;
    int hits = 0;
    for (int py = py0; py < py1; ++py)
        for (int px = px0; px < px1; ++px)
            if (test(pixel(px, py)))
            {
                sumX += px;
                sumY += py;
                ++hits;
            }
    if (hits > 0)
    {
        // Converts the mean window pixel back to picture points. With no hits, x and y are left
        // untouched, so a caller's starting values stay in place.
        x = (sumX / hits - m_left) / m_scale;
        y = (sumY / hits - m_top) / m_scale;
    }
    return hits;
}

double ScreenLook::difference(const ScreenLook& other) const
{
    // Looks of different sizes, or empty ones, count as wholly different.
    if (m_pixels.size() != other.m_pixels.size() || m_pixels.empty())
        return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < m_pixels.size(); ++i)
    {
        const uint32_t a = m_pixels[i], b = other.m_pixels[i];
        const int dr = std::abs(static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF));
        const int dg = std::abs(static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF));
        const int db = std::abs(static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF));
        // The summed channel difference must exceed 24: three channels off by 8 each give 24 and
        // do not count, while off by 9 each give 27 and do.
        differing += dr + dg + db > 24 ? 1 : 0;
    }
    return static_cast<double>(differing) / static_cast<double>(m_pixels.size());
}

bool ScreenLook::save(const std::string& path) const
{
    if (m_pixels.empty())
        return false;
    std::vector<uint8_t> rgba;
    rgba.reserve(m_pixels.size() * 4);
    for (uint32_t v : m_pixels)
    {
        // The cast to uint8_t keeps the low byte, which is the channel after the shift.
        rgba.push_back(static_cast<uint8_t>(v >> 16));
        rgba.push_back(static_cast<uint8_t>(v >> 8));
        rgba.push_back(static_cast<uint8_t>(v));
        rgba.push_back(0xFF);
    }
    return WritePng(path, m_width, m_height, rgba);
}

} // namespace test_support
