// Pieces the binary scene module's mesh buffers share: the hints and change counters a buffer keeps
// for the driver, and element access into component arrays.
#pragma once

#include "EHardwareBufferFlags.h"
#include "IMeshBuffer.h"
#include "S3DVertexComponentArrays.h"

#include <cstddef>

namespace irr
{
namespace scene
{

//! Hardware-mapping hints and change ids; ids start at 1, hints at EHM_NEVER.
struct SBufferChangeState
{
    E_HARDWARE_MAPPING VertexHint = EHM_NEVER;
    E_HARDWARE_MAPPING IndexHint = EHM_NEVER;
    u32 VertexChangeId = 1;
    u32 IndexChangeId = 1;

    void setHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer)
    {
        if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
            VertexHint = hint;
        if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
            IndexHint = hint;
    }

    void setDirty(E_BUFFER_TYPE buffer)
    {
        if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
            ++VertexChangeId;
        if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
            ++IndexChangeId;
    }
};

//! A mesh buffer that keeps its own hints and change ids.
class CChangeTrackingMeshBuffer : public IMeshBuffer
{
public:
    E_HARDWARE_MAPPING getHardwareMappingHint_Vertex() const override { return m_state.VertexHint; }
    E_HARDWARE_MAPPING getHardwareMappingHint_Index() const override { return m_state.IndexHint; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) override
    {
        m_state.setHint(hint, buffer);
    }
    void setDirty(E_BUFFER_TYPE buffer = EBT_VERTEX_AND_INDEX) override { m_state.setDirty(buffer); }
    u32 getChangedID_Vertex() const override { return m_state.VertexChangeId; }
    u32 getChangedID_Index() const override { return m_state.IndexChangeId; }

protected:
    SBufferChangeState m_state;
};

//! Element i of a stream: its data + i * stride, read as T.
template <class T> T& elementOf(const video::S3DVertexComponentArrays::SComponent& stream, u32 i)
{
    return *reinterpret_cast<T*>(static_cast<u8*>(stream.Data) + std::size_t(i) * stream.Stride);
}

//! The texture-coordinate stream of a set; sets beyond the record's read set 0.
inline const video::S3DVertexComponentArrays::STexCoordComponent&
texCoordsOf(const video::S3DVertexComponentArrays& arrays, u32 set)
{
    return arrays.TexCoord[set < video::VERTEX_COMPONENT_TEXCOORD_SETS ? set : 0];
}

} // namespace scene
} // namespace irr
