// The one painted texture of a model: a strip of colour swatches side by side, each with a lighter
// band across its middle. A mesh painted with a swatch keeps its texture coordinates inside it.
#pragma once

#include "content/models/Geometry.h"
#include "content/models/MeshBuilder.h"

#include <string>
#include <vector>

namespace content
{
namespace models
{

class Painting
{
public:
    //! Side of a swatch in pixels.
    static constexpr int kSwatchSize = 16;

    //! The texture's file name (as the model's image names it) and its swatches.
    Painting(std::string fileName, std::vector<Colour> swatches);

    const std::string& fileName() const { return m_fileName; }
    int swatchCount() const { return int(m_swatches.size()); }

    //! Makes the mesh's next primitives use swatch `swatch`, with the vertex colour `shade`.
    void use(MeshBuilder& mesh, int swatch, Colour shade = Colour()) const;

    int width() const { return kSwatchSize * swatchCount(); }
    int height() const { return kSwatchSize; }
    //! RGBA bytes, top row first.
    std::vector<uint8_t> pixels() const;

private:
    std::string m_fileName;
    std::vector<Colour> m_swatches;
};

} // namespace models
} // namespace content
