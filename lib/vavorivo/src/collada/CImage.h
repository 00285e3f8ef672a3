// The shared wrapper of one image record: its identifier, its texture (for an image sequence the
// first frame's) and the record. Materials keep them in the root's image list.
#pragma once

#include "IReferenceCounted.h"
#include "collada/IObject.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace collada
{

class CImage : public IReferenceCounted, public IObject
{
public:
    CImage(const CColladaDatabase& database, SImage* image);

    //! Not referenced: the resource file holds it.
    video::ITexture* getTexture() const { return m_texture; }
    SImage* getImage() const { return m_image; }

private:
    video::ITexture* m_texture;
    SImage* m_image;
};

} // namespace collada
} // namespace irr
