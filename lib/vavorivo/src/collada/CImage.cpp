/*
 * Builds image wrappers from the resource file and shares them through the root's image list. The
 * constructor takes the id and a starting texture word: a still image's own word, or the first
 * word of a sequence's source at index 1. findOrConstruct reuses a listed image with the same id
 * or builds one through a copy of the database. getTexture maps the current word to a texture on
 * each call.
 */
#include "collada/CImage.h"

#include "collada/CResFile.h"
#include "collada/IRootSceneNode.h"

#include <cstring>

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
    // A missing sequence or fewer than two sources gives no word, so the frame stays 0.
    return sources.Size >= 2 ? file.get(sources[1].Elements.Data) : nullptr;
}
} // namespace

CImage::CImage(const CColladaDatabase& database, SImage* image) : IObject(database), m_frame(0), m_image(image)
{
    const CResFile* file = database.getResFile();
    if (!file || !image)
        return;
    m_id = file->getFile().get(image->Id);
    if (!m_id)
        m_id = "";
    if (const u32* word = textureWord(file->getFile(), *image))
        m_frame = *word;
}

CImage* CImage::findOrConstruct(const CColladaDatabase& database, const c8* id, IRootSceneNode* root)
{
    if (!id)
        return nullptr;
    if (root)
        for (CImage* image : root->m_images)
            if (std::strcmp(image->getId(), id) == 0)
            {
                // A match found in the list comes back with an added reference, so the caller
                // drops it just as it would a new one.
                image->grab();
                return image;
            }
    CColladaDatabase builder(database);
    CImage* image = builder.constructImage(id, root);
    if (image && root)
    {
        // The list keeps the first reference; the caller gets its own.
        root->m_images.push_back(image);
        image->grab();
    }
    return image;
}

video::ITexture* CImage::getTexture() const
{
    const CResFile* file = m_database.getResFile();
    return file ? file->getTexture(m_frame) : nullptr;
}

} // namespace collada
} // namespace irr
