// A mesh: an ordered set of mesh buffers with a bounding box.
#pragma once

#include "AABBox3d.h"
#include "CoreString.h"
#include "EMaterialFlags.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace video
{
class SMaterial;
}

namespace scene
{
class IMeshBuffer;

class IMesh : public virtual IReferenceCounted
{
public:
    virtual ~IMesh() {}

    virtual u32 getMeshBufferCount() const = 0;

    //! The buffer at an index below getMeshBufferCount().
    virtual IMeshBuffer* getMeshBuffer(u32 nr) const = 0;

    //! A buffer whose material equals the given one, or null.
    virtual IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const = 0;

    virtual const core::aabbox3df& getBoundingBox() const = 0;
    virtual void setBoundingBox(const core::aabbox3df& box) = 0;

    //! Sets one material flag on the material of every buffer.
    virtual void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) = 0;

    //! A text the mesh's maker may attach; empty unless a mesh kind keeps one.
    virtual core::stringc getUserProperty() const { return core::stringc(); }
};

} // namespace scene
} // namespace irr
