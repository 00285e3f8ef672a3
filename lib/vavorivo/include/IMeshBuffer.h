// The unit the video driver draws: one material, a run of vertices of one kind, a run of indices
// and a bounding box, with the hints and change counters the driver uses for device copies, and
// a slot in which the driver may leave a binding.
#pragma once

#include "AABBox3d.h"
#include "EHardwareBufferFlags.h"
#include "EPrimitiveTypes.h"
#include "IDriverBinding.h"
#include "IReferenceCounted.h"
#include "S3DVertex.h"
#include "SMaterial.h"

namespace irr
{
namespace scene
{

class IMeshBuffer : public virtual IReferenceCounted
{
public:
    IMeshBuffer() : DriverBinding(nullptr) {}

    //! A copy starts without a binding.
    IMeshBuffer(const IMeshBuffer&) : IReferenceCounted(), DriverBinding(nullptr) {}
    IMeshBuffer& operator=(const IMeshBuffer&) { return *this; }

    //! Deletes the binding with the buffer.
    virtual ~IMeshBuffer()
    {
        delete DriverBinding;
        DriverBinding = nullptr;
    }

    virtual E_PRIMITIVE_TYPE getPrimitiveType() const = 0;
    virtual video::SMaterial& getMaterial() = 0;
    virtual const video::SMaterial& getMaterial() const = 0;
    virtual video::E_VERTEX_TYPE getVertexType() const = 0;
    virtual const void* getVertices() const = 0;
    virtual void* getVertices() = 0;
    virtual u32 getVertexCount() const = 0;
    //! The first vertex the indices address.
    virtual u32 getVertexIndexStart() const { return 0; }
    //! One past the last vertex the indices address.
    virtual u32 getVertexIndexEnd() const { return getVertexCount(); }
    virtual video::E_INDEX_TYPE getIndexType() const = 0;
    virtual const void* getIndices() const = 0;
    virtual void* getIndices() = 0;
    virtual u32 getIndexCount() const = 0;
    virtual const core::aabbox3df& getBoundingBox() const = 0;
    virtual void setBoundingBox(const core::aabbox3df& box) = 0;
    virtual void recalculateBoundingBox() = 0;
    virtual const core::vector3df& getPosition(u32 i) const = 0;
    virtual core::vector3df& getPosition(u32 i) = 0;
    virtual const core::vector3df& getNormal(u32 i) const = 0;
    virtual core::vector3df& getNormal(u32 i) = 0;
    virtual const core::vector2df& getTCoords(u32 i, u32 set = 0) const = 0;
    virtual core::vector2df& getTCoords(u32 i, u32 set = 0) = 0;
    //! Appends vertices of the buffer's own kind and 16-bit indices.
    virtual void append(const void* const vertices, u32 numVertices, const u16* const indices, u32 numIndices) = 0;
    virtual void append(const IMeshBuffer* const other) = 0;
    virtual E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const = 0;
    virtual E_HARDWARE_MAPPING getHardwareMappingHint_Index() const = 0;
    virtual void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint,
                                        E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) = 0;
    //! Tells the driver that the data changed and its device copy must be renewed.
    virtual void setDirty(E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) = 0;
    virtual u32 getChangedID_Vertex() const = 0;
    virtual u32 getChangedID_Index() const = 0;

    //! The driver's binding slot, written by drivers through const buffers; the buffer owns what
    //! the driver leaves there.
    mutable video::IDriverBinding* DriverBinding;

protected:
    //! Tells the binding that the last reference went.
    void onDelete() override
    {
        if (DriverBinding)
            DriverBinding->onDelete();
    }
};

} // namespace scene
} // namespace irr
