// The shared wrapper of one image record: its identifier, its current texture and the record. A
// still image shows its own texture; an image sequence starts on its first frame, and the scene's
// image-sequence track moves it on by writing the frame's texture word into the current-frame
// slot. Materials and that track share the object through the root's image list.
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

class IRootSceneNode;

class CImage : public IReferenceCounted, public IObject
{
public:
    CImage(const CColladaDatabase& database, SImage* image);

    //! The image of the id shared through the root's list, built and appended to the list when
    //! missing (the list keeps that first reference); one reference for the caller, or null when
    //! the file has no image of that id. Without a root the caller holds the only reference.
    static CImage* findOrConstruct(const CColladaDatabase& database, const c8* id, IRootSceneNode* root);

    //! The texture of the current frame; not referenced: the resource file holds it.
    video::ITexture* getTexture() const;
    //! Where an image-sequence track writes the texture word (in the file's texture table) of the
    //! frame to show.
    u32* getCurrentFrameSlot() { return &m_frame; }
    SImage* getImage() const { return m_image; }

private:
    //! The texture word shown; 0 is none.
    u32 m_frame;
    SImage* m_image;
};

} // namespace collada
} // namespace irr
