// One look at the program's window: its pixels as grabbed, read at points and areas of the 480 x 320
// landscape picture the window shows fitted into it (aspect kept, centred), as a person looking at
// the screen would name places on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_support
{

struct Rgb
{
    int r = 0, g = 0, b = 0;
};

class ScreenLook
{
public:
    ScreenLook() = default;
    //! Pixels 0xRRGGBB row by row, of a window width x height; empty() when they do not match.
    ScreenLook(std::vector<uint32_t> pixels, int width, int height);

    bool empty() const { return m_pixels.empty(); }
    //! The colour at a point of the landscape picture (black outside it).
    Rgb at(double x, double y) const;
    //! The share of the window's pixels inside the picture's rectangle [x0, x1) x [y0, y1) that
    //! satisfy the test; 0 for an empty rectangle.
    double share(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const;
    //! The middle, in picture points, of the pixels inside the rectangle that satisfy the test, and
    //! how many there are (in window pixels).
    int centre(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test, double& x, double& y) const;
    //! The share of the picture's pixels that differ by more than a little from the other look's
    //! (1 when the sizes differ).
    double difference(const ScreenLook& other) const;
    //! Writes the window's pixels as a PNG file.
    bool save(const std::string& path) const;

private:
    //! The window pixel's rectangle covering the picture's rectangle, clipped to the window.
    void windowRect(int x0, int y0, int x1, int y1, int& px0, int& py0, int& px1, int& py1) const;
    Rgb pixel(int px, int py) const;

    std::vector<uint32_t> m_pixels;
    int m_width = 0, m_height = 0;
    double m_scale = 1.0, m_left = 0.0, m_top = 0.0;
};

} // namespace test_support
