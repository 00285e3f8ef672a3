/*
 * Puts models and their textures into the bundle's "data". AddModel checks the selection, encodes
 * the model, then by default hands its painting to AddPainting, which copies the RGBA bytes into a
 * Picture for AddPicture to encode as PNG. Every PNG passes through the same ".scratch.png" in the
 * bundle, so pictures are encoded one at a time.
 */
#include "ModelFiles.h"

#include "Picture.h"

#include <stdexcept>

namespace content
{

std::string TextureNameFor(const std::string& modelFile)
{
    // Only the last dot counts, so "a.b.bdae" becomes "a.b.png"; a name with no dot just gets
    // ".png" added.
    const size_t dot = modelFile.rfind('.');
    return (dot == std::string::npos ? modelFile : modelFile.substr(0, dot)) + ".png";
}

void AddPainting(Context& context, const models::Painting& painting)
{
    Picture picture(painting.width(), painting.height());
    const std::vector<uint8_t> pixels = painting.pixels();
    for (int y = 0; y < painting.height(); ++y)
        for (int x = 0; x < painting.width(); ++x)
        {
            // Four bytes per pixel, rows one after another, in r, g, b, a order.
            const uint8_t* p = &pixels[(size_t(y) * size_t(painting.width()) + size_t(x)) * 4];
            picture.fill(x, y, 1, 1, Rgba{p[0], p[1], p[2], p[3]});
        }
    AddPicture(context, painting.fileName(), picture);
}

void AddPicture(Context& context, const std::string& name, const Picture& picture)
{
    context.bundle.addPicture(name, picture.width(), picture.height(),
                              picture.encodePng(context.bundle.path(".scratch.png")));
}

void AddModel(Context& context, const char* kind, const ModelFile& file, bool withTexture)
{
    // When the item is not wanted, nothing is encoded and its texture is not written either.
    if (!context.selection.wantsItem(kind, file.fileName))
        return;
    std::string bytes, error;
    if (!file.model.encode(bytes, &error))
        throw std::runtime_error(file.fileName + ": " + error);
    context.bundle.addToData(file.fileName, bytes, true);
    if (withTexture)
        AddPainting(context, file.painting);
}

} // namespace content
