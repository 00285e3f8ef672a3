// An RGBA picture drawn by the generator: filled rectangles and coverage masks (glyphs) in a
// colour; written as PNG through the engine's writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

struct Rgba
{
    uint8_t r, g, b, a;
};

class Picture
{
public:
    //! Transparent black.
    Picture(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgba at(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

    //! Parts outside the picture are left out.
    void fill(int x, int y, int width, int height, Rgba colour);
    //! A coverage mask (row by row, 0 to 255) placed at (x, y): colour with the mask as alpha.
    void mask(int x, int y, int width, int height, const std::vector<uint8_t>& coverage, Rgba colour);

    //! The picture as PNG bytes, through the engine's null driver; scratchPath is a file the
    //! encoder may use and removes. Throws std::runtime_error when writing fails.
    std::string encodePng(const std::string& scratchPath) const;

private:
    int m_width, m_height;
    std::vector<Rgba> m_pixels;
};

//! The colour t of the way from a to b (t clamped to 0..1), opaque.
Rgba Mix(Rgba a, Rgba b, float t);

//! A distinct, stable colour for an item of a named group.
Rgba ColourFor(const std::string& group, int index);

} // namespace content
