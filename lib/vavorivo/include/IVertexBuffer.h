// A reference-counted run of vertices whose kind can be chosen, and changed, at run time.
#pragma once

#include "EHardwareBufferFlags.h"
#include "IReferenceCounted.h"
#include "S3DVertex.h"

namespace irr
{
namespace scene
{

class IVertexBuffer : public virtual IReferenceCounted
{
public:
    virtual void* getData() = 0;
    virtual video::E_VERTEX_TYPE getType() const = 0;
    //! Rebuilds the list as the given kind (0, 1 or 2), keeping position, normal, colour and the
    //! first texture coordinates of every vertex.
    virtual void setType(video::E_VERTEX_TYPE vertexType) = 0;
    //! Bytes per vertex.
    virtual u32 stride() const = 0;
    virtual u32 size() const = 0;
    //! Appends a whole vertex of the buffer's kind, which the reference must designate.
    virtual void push_back(const video::S3DVertex& element) = 0;
    //! The vertex at an index below size(), seen as its standard part.
    virtual video::S3DVertex& operator[](const u32 index) const = 0;
    //! The last vertex of a non-empty buffer, seen as its standard part.
    virtual video::S3DVertex& getLast() = 0;
    virtual void set_used(u32 usedNow) = 0;
    virtual void reallocate(u32 new_size) = 0;
    virtual u32 allocated_size() const = 0;
    virtual video::S3DVertex* pointer() = 0;
    virtual E_HARDWARE_MAPPING getHardwareMappingHint() const = 0;
    virtual void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint) = 0;
    //! Tells the driver that the data changed.
    virtual void setDirty() = 0;
    virtual u32 getChangedID() const = 0;

    virtual ~IVertexBuffer() {}
};

} // namespace scene
} // namespace irr
