// Asking the driver for the computed vertices of a proxy buffer and giving them back: shared by the
// meshes that compute their vertices on the processor (skinned, morphing).
#pragma once

#include "IMeshBuffer.h"
#include "IVideoDriver.h"
#include "collada/CMeshBufferProxy.h"
#include "collada/IColladaMesh.h"

namespace irr
{
namespace collada
{

//! Driver answer bit: storage was handed out and must be filled (and, for this frame, given back).
const u32 ProcessBufferTaken = 4;

//! Position, and normal when the buffer's material is lit.
inline u32 processComponentsOf(const scene::IMeshBuffer& buffer)
{
    return video::EVA_POSITION | (buffer.getMaterial().getFlag(video::EMF_LIGHTING) ? video::EVA_NORMAL : 0u);
}

//! Kept storage while registering, this frame's scratch storage while drawing, for the buffer's
//! vertex range into the given arrays; the driver's answer.
inline u32 requestProcessBuffer(video::IVideoDriver& driver, const scene::IMeshBuffer& buffer,
                                video::S3DVertexComponentArrays& arrays,
                                scene::IColladaMesh::E_PREPARE_BUFFER_STEP step, video::IDriverBinding** binding,
                                bool allowCreate = false)
{
    return driver.getProcessBuffer(
        buffer.getVertexIndexStart(), buffer.getVertexIndexEnd(), processComponentsOf(buffer),
        step == scene::IColladaMesh::EPBS_REGISTER ? video::EPBT_PERSISTENT : video::EPBT_TEMPORARY, arrays, binding,
        allowCreate);
}

inline u32 requestProcessBuffer(video::IVideoDriver& driver, CMeshBufferProxy& proxy,
                                scene::IColladaMesh::E_PREPARE_BUFFER_STEP step, video::IDriverBinding** binding,
                                bool allowCreate = false)
{
    return requestProcessBuffer(driver, proxy, proxy.getArrays(), step, binding, allowCreate);
}

//! Gives the position block of the buffer's arrays back (only one the driver handed out) and
//! forgets their position and normal streams.
inline void releaseProcessBuffer(video::IVideoDriver* driver, const scene::IMeshBuffer& buffer,
                                 video::S3DVertexComponentArrays& arrays)
{
    if (driver && arrays.Position.Data)
        driver->releaseProcessBuffer(video::EPBT_TEMPORARY, arrays.Position.Data, buffer.getVertexIndexStart(),
                                     arrays.Position.Stride);
    arrays.Position.Data = nullptr;
    arrays.Normal.Data = nullptr;
}

inline void releaseProcessBuffer(video::IVideoDriver* driver, CMeshBufferProxy& proxy)
{
    releaseProcessBuffer(driver, proxy, proxy.getArrays());
}

//! The source position of vertex v, whether stored as floats or quantised.
struct SPositionReader
{
    video::S3DVertexComponentArrays::SAccessorEx<core::vector3d, f32> Floats;
    video::S3DVertexComponentArrays::SAccessorEx<core::vector3d, s16> Shorts;
    bool Quantised = false;
    bool Valid = false;

    explicit SPositionReader(const video::S3DVertexComponentArrays& arrays)
    {
        Valid = arrays.getPositionAccessor(Floats) == 0;
        if (!Valid)
            Valid = Quantised = arrays.getPositionAccessor(Shorts) == 0;
    }
    core::vector3df operator()(u32 v) const { return Quantised ? Shorts.getValue(v) : Floats.getValue(v); }
};

inline const video::S3DVertexComponentArrays* arraysOf(const scene::IMeshBuffer* buffer)
{
    return buffer && buffer->getVertexType() == video::EVT_COMPONENT_ARRAYS
               ? static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices())
               : nullptr;
}
} // namespace collada
} // namespace irr
