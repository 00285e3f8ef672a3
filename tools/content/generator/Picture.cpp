/*
 * Keeps pixels in a row-major vector of Rgba, draws clipped rectangles and coverage masks into it,
 * and encodes it as PNG. Encoding copies the pixels into an engine image, lets the null driver
 * write that to a scratch file, then reads the file back and deletes it. The driver is made once,
 * on the first encode, and dropped when statics are destroyed. ColourFor and Mix are small colour
 * helpers.
 */
#include "Picture.h"

#include "IImage.h"
#include "IVideoDriver.h"
#include "content/ByteWriter.h"
#include "video/CNullDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content
{

namespace
{
// One null driver for the run: it only converts and writes images.
struct DriverHolder
{
    irr::video::IVideoDriver* driver = irr::video::createNullDriver(nullptr, {16, 16});
    ~DriverHolder() { driver->drop(); }
};

irr::video::IVideoDriver* Driver()
{
    static DriverHolder holder;
    return holder.driver;
}
} // namespace

Picture::Picture(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, Rgba{0, 0, 0, 0})
{
}

// Clipped to the picture, so fill(-2, 0, 5, 1) on a 10-wide picture writes x 0 to 2 only. A zero
// or negative size writes nothing.
void Picture::fill(int x, int y, int width, int height, Rgba colour)
{
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, m_width), y1 = std::min(y + height, m_height);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
            m_pixels[static_cast<size_t>(py) * m_width + px] = colour;
}

void Picture::mask(int x, int y, int width, int height, const std::vector<uint8_t>& coverage, Rgba colour)
{
    // Clipped pixel by pixel. coverage must hold width * height bytes, row by row, and each
    // covered pixel is replaced, not blended.
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
        {
            const int px = x + col, py = y + row;
            if (px < 0 || py < 0 || px >= m_width || py >= m_height)
                continue;
            Rgba c = colour;
            c.a = coverage[static_cast<size_t>(row) * width + col];
            m_pixels[static_cast<size_t>(py) * m_width + px] = c;
        }
}

std::string Picture::encodePng(const std::string& scratchPath) const
{
    irr::video::IVideoDriver* driver = Driver();
    irr::video::IImage* image = driver->createImage(irr::video::ECF_A8R8G8B8, {m_width, m_height});
    if (!image)
        throw std::runtime_error("cannot make a " + std::to_string(m_width) + " x " + std::to_string(m_height) +
                                 " image");
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            const Rgba p = at(x, y);
            // SColor takes alpha first: (a, r, g, b).
            image->setPixel(x, y, irr::video::SColor(p.a, p.r, p.g, p.b));
        }
    const bool written = driver->writeImageToFile(image, scratchPath.c_str());
    image->drop();
    // The file is read back and removed even when writing failed, so nothing is left behind, and
    // only then is the failure checked.
    std::ifstream in(scratchPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    std::remove(scratchPath.c_str());
    if (!written || bytes.str().empty())
        throw std::runtime_error("cannot write the picture to \"" + scratchPath + "\"");
    return bytes.str();
}

Rgba ColourFor(const std::string& group, int index)
{
    // FNV-1a over the group name and index, spread over mid-bright colours.
    unsigned int h = 2166136261u;
    // The hash runs over text such as "fish#3", so the same group and index always give the same
    // colour.
    for (unsigned char c : group + "#" + std::to_string(index))
        h = (h ^ c) * 16777619u;
    // Each channel takes seven bits of the hash plus 64, which keeps it between 64 and 191; alpha
    // is always 255.
    return Rgba{static_cast<uint8_t>(64 + (h & 0x7F)), static_cast<uint8_t>(64 + ((h >> 8) & 0x7F)),
                static_cast<uint8_t>(64 + ((h >> 16) & 0x7F)), 255};
}

Rgba Mix(Rgba a, Rgba b, float t)
{
    t = std::clamp(t, 0.f, 1.f);
    // Rounds each channel: halfway from 0 to 255 gives 127.5, which becomes 128. Alpha is always
    // 255.
    const auto channel = [t](uint8_t u, uint8_t v)
    { return uint8_t(std::lround(float(u) + (float(v) - float(u)) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

} // namespace content
