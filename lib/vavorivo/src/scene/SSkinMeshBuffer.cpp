// The skinned mesh's buffer: one vertex list per kind, reached through the current kind.
#include "SSkinMeshBuffer.h"

namespace irr
{
namespace scene
{
namespace
{
//! Appends every vertex of from to to, converted by To's constructor from a standard vertex, then
//! empties and frees from.
template <class To, class From> void moveVertices(core::array<From>& from, core::array<To>& to)
{
    // Reserves the combined count once so the push_back calls below do not regrow the array; e.g.
    // 3 vertices already in to plus 4 in from gives a capacity of 7.
    to.reallocate(to.size() + from.size());
    for (u32 i = 0; i < from.size(); ++i)
        to.push_back(To(static_cast<const video::S3DVertex&>(from[i])));
    // Clearing the source leaves only the destination list holding vertices after a move.
    from.clear();
}

//! Calls f with the buffer's vertex list of the current kind and returns its answer.
template <class F> decltype(auto) withVertices(const SSkinMeshBuffer& buffer, F&& f)
{
    // Any vertex type other than the two named cases reads the standard list.
    switch (buffer.VertexType)
    {
    case video::EVT_2TCOORDS:
        return f(buffer.Vertices_2TCoords);
    case video::EVT_TANGENTS:
        return f(buffer.Vertices_Tangents);
    default:
        return f(buffer.Vertices_Standard);
    }
}
} // namespace

SSkinMeshBuffer::SSkinMeshBuffer(video::E_VERTEX_TYPE vertexType)
    : m_changedIdVertex(1), m_changedIdIndex(1), m_mappingHintVertex(EHM_NEVER), m_mappingHintIndex(EHM_NEVER),
      VertexType(vertexType)
{
}

const void* SSkinMeshBuffer::getVertices() const
{
    return withVertices(*this, [](const auto& v) -> const void* { return v.const_pointer(); });
}

void* SSkinMeshBuffer::getVertices()
{
    // Reuses the const lookup and casts const away, so both overloads always pick the list the
    // same way.
    return const_cast<void*>(static_cast<const SSkinMeshBuffer*>(this)->getVertices());
}

u32 SSkinMeshBuffer::getVertexCount() const
{
    return withVertices(*this, [](const auto& v) { return v.size(); });
}

const video::S3DVertex* SSkinMeshBuffer::getVertex(u32 i) const
{
    // The index is not range-checked here; callers must keep i below getVertexCount().
    return withVertices(*this, [i](const auto& v) -> const video::S3DVertex* { return &v[i]; });
}

video::S3DVertex* SSkinMeshBuffer::getVertex(u32 i)
{
    return const_cast<video::S3DVertex*>(static_cast<const SSkinMeshBuffer*>(this)->getVertex(i));
}

void SSkinMeshBuffer::recalculateBoundingBox()
{
    const u32 count = getVertexCount();
    if (count == 0)
    {
        // An empty buffer gets a box collapsed at the origin instead of keeping a stale extent.
        BoundingBox.reset(0.f, 0.f, 0.f);
        return;
    }
    // Starting from the first vertex rather than the origin keeps the origin out of the box; e.g.
    // (2,2,2) and (4,5,6) give exactly (2,2,2) to (4,5,6).
    BoundingBox.reset(getVertex(0)->Pos);
    for (u32 i = 1; i < count; ++i)
        BoundingBox.addInternalPoint(getVertex(i)->Pos);
}

void SSkinMeshBuffer::setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer)
{
    // EBT_VERTEX_AND_INDEX passes both tests and sets both hints.
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        m_mappingHintVertex = newMappingHint;
    if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
        m_mappingHintIndex = newMappingHint;
}

void SSkinMeshBuffer::setDirty(E_BUFFER_TYPE buffer)
{
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        ++m_changedIdVertex;
    if (buffer == EBT_INDEX || buffer == EBT_VERTEX_AND_INDEX)
        ++m_changedIdIndex;
}

void SSkinMeshBuffer::MoveTo_2TCoords()
{
    // Only a standard buffer moves; a 2TCoords or tangent buffer is left as it is.
    if (VertexType != video::EVT_STANDARD)
        return;
    moveVertices(Vertices_Standard, Vertices_2TCoords);
    VertexType = video::EVT_2TCOORDS;
}

void SSkinMeshBuffer::MoveTo_Tangents()
{
    // Tangents is the last kind; a tangent buffer returns without change.
    if (VertexType == video::EVT_STANDARD)
        moveVertices(Vertices_Standard, Vertices_Tangents);
    else if (VertexType == video::EVT_2TCOORDS)
        moveVertices(Vertices_2TCoords, Vertices_Tangents);
    else
        return;
    // The type changes only after the move, so withVertices never reads an empty list.
    VertexType = video::EVT_TANGENTS;
}

} // namespace scene
} // namespace irr
