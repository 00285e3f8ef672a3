/*
 * Holds a painting's swatch colours and turns them into mesh paint and an RGBA texture: use()
 * paints a mesh with one swatch, and pixels() lays the swatches side by side, kSwatchSize columns
 * each, crossed by a lighter band.
 */
#include "content/models/Painting.h"

#include <algorithm>

namespace content
{
namespace models
{

Painting::Painting(std::string fileName, std::vector<Colour> swatches)
    : m_fileName(std::move(fileName)), m_swatches(std::move(swatches))
{
}

void Painting::use(MeshBuilder& mesh, int swatch, Colour shade) const
{
    // A painting without swatches still gives coordinates inside the texture.
    const int count = std::max(1, swatchCount());
    // With 3 swatches, a swatch of 5 becomes 2 and -1 becomes 0; with none, count is 1 and the
    // index 0.
    mesh.paint(shade, std::clamp(swatch, 0, count - 1), count);
}

std::vector<uint8_t> Painting::pixels() const
{
    std::vector<uint8_t> out;
    out.reserve(size_t(width()) * size_t(height()) * 4);
    // Moves a channel a quarter of the way to 255: 100 becomes 100 + 155/4 = 138, and 255 stays
    // 255.
    auto lighter = [](uint8_t c) { return uint8_t(c + (255 - c) / 4); };
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
        {
            const Colour& c = m_swatches[size_t(x / kSwatchSize)];
            const bool band = y >= kSwatchSize * 3 / 8 && y < kSwatchSize * 5 / 8;
            out.insert(out.end(),
                       {band ? lighter(c.r) : c.r, band ? lighter(c.g) : c.g, band ? lighter(c.b) : c.b, c.a});
        }
    return out;
}

} // namespace models
} // namespace content
