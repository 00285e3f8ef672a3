#include "collada/CImage.h"

#include "collada/CResFile.h"

namespace irr
{
namespace collada
{

namespace
{
// The texture word of a still image, or of an image sequence's first frame (source 1).
const u32* textureWord(const res::File& file, SImage& image)
{
    if (image.IsAnimated != 1)
        return &image.Texture;
    SImageAnimation* sequence = file.get(image.Sequence);
    const res::Span<SSource> sources = sequence ? file.items(sequence->Animation.Sources) : res::Span<SSource>{};
    return sources.Size >= 2 ? file.get(sources[1].Elements.Data) : nullptr;
}
} // namespace

CImage::CImage(const CColladaDatabase& database, SImage* image) : IObject(database), m_texture(nullptr), m_image(image)
{
    const CResFile* file = database.getResFile();
    if (!file || !image)
        return;
    m_id = file->getFile().get(image->Id);
    if (!m_id)
        m_id = "";
    if (const u32* word = textureWord(file->getFile(), *image))
        m_texture = file->getTexture(*word);
}

} // namespace collada
} // namespace irr
