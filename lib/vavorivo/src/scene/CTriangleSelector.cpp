// The plain triangle selector.
#include "scene/CTriangleSelector.h"

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "ISceneNode.h"
#include "S3DVertexComponentArrays.h"

namespace irr
{
namespace scene
{
namespace
{
//! Index j of a buffer's index array, read at the buffer's own width.
u32 indexAt(const void* indices, video::E_INDEX_TYPE type, u32 j)
{
    // Any index type other than EIT_32BIT is read as 16-bit. For a 16-bit array holding 5, 6, 7, j
    // = 1 gives 6.
    if (type == video::EIT_32BIT)
        return static_cast<const u32*>(indices)[j];
    return static_cast<const u16*>(indices)[j];
}

//! Appends the triangles of the buffer whose vertex positions position(i) gives.
template <class F>
void appendTriangles(const IMeshBuffer* buffer, u32 vertexCount, core::array<core::triangle3df>& out, F&& position)
{
    // A buffer without an index array adds no triangles, even if it has vertices.
    const void* indices = buffer->getIndices();
    if (!indices)
        return;
    const video::E_INDEX_TYPE type = buffer->getIndexType();
    const u32 n = buffer->getIndexCount();
    // The test j + 2 < n keeps the loop to whole triples. With n = 7, j takes 0 and 3, and index 6
    // is never read.
    for (u32 j = 0; j + 2 < n; j += 3)
    {
        const u32 i0 = indexAt(indices, type, j);
        const u32 i1 = indexAt(indices, type, j + 1);
        const u32 i2 = indexAt(indices, type, j + 2);
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
            continue;
        // Stored reversed so that the collision manager's facing normal (C - A) x (B - A) equals
        // (p1 - p0) x (p2 - p0) of the mesh's own order.
        out.push_back(core::triangle3df(position(i2), position(i1), position(i0)));
    }
}
} // namespace

// All indices are counted first so the array is reserved once. indexTotal / 3 is an upper bound,
// because partial triples and out-of-range triangles lower the final count.
CTriangleSelector::CTriangleSelector(const IMesh* mesh, const ISceneNode* node) : m_sceneNode(node)
{
    if (!mesh)
        return;
    u32 indexTotal = 0;
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        if (const IMeshBuffer* buffer = mesh->getMeshBuffer(i))
            indexTotal += buffer->getIndexCount();
    m_triangles.reallocate(indexTotal / 3);

    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        if (const IMeshBuffer* buffer = mesh->getMeshBuffer(i))
            addBuffer(buffer);
}

CTriangleSelector::CTriangleSelector(const ISceneNode* node) : m_sceneNode(node) {}

void CTriangleSelector::addBuffer(const IMeshBuffer* buffer)
{
    const u32 vertexCount = buffer->getVertexCount();
    // Ordinary vertex structs are read through getPosition. Component-array buffers need an
    // accessor for their position stream.
    if (buffer->getVertexType() != video::EVT_COMPONENT_ARRAYS)
    {
        appendTriangles(buffer, vertexCount, m_triangles, [buffer](u32 i) { return buffer->getPosition(i); });
        return;
    }

    const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
    if (!arrays)
        return;
    // The float accessor is tried first and the 16-bit one only if it does not return 0. If
    // neither returns 0, the buffer adds nothing.
    video::S3DVertexComponentArrays::SAccessorEx<core::vector3d, f32> floats;
    if (arrays->getPositionAccessor(floats) == 0)
    {
        appendTriangles(buffer, vertexCount, m_triangles, [&floats](u32 i) { return floats[i]; });
        return;
    }
    video::S3DVertexComponentArrays::SAccessorEx<core::vector3d, s16> shorts;
    if (arrays->getPositionAccessor(shorts) == 0)
        appendTriangles(buffer, vertexCount, m_triangles, [&shorts](u32 i) { return shorts.getValue(i); });
}

void CTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                     const core::matrix4* transform) const
{
    // A size above the stored count is cut to the count. A negative arraySize becomes 0, so
    // nothing is written and the count reported is 0.
    s32 n = static_cast<s32>(m_triangles.size());
    if (arraySize < n)
        n = arraySize < 0 ? 0 : arraySize;

    // With neither a transform nor a node, m stays identity and the stored triangles are copied
    // unchanged.
    core::matrix4 m;
    if (transform)
        m = *transform;
    if (m_sceneNode)
        m *= m_sceneNode->getAbsoluteTransformation();

    for (s32 i = 0; i < n; ++i)
    {
        const core::triangle3df& t = m_triangles[i];
        m.transformVect(triangles[i].pointA, t.pointA);
        m.transformVect(triangles[i].pointB, t.pointB);
        m.transformVect(triangles[i].pointC, t.pointC);
    }
    // Reports the number written, which is less than getTriangleCount when the array was too
    // small.
    outTriangleCount = n;
}

void CTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                     const core::aabbox3df& /*box*/, const core::matrix4* transform) const
{
    // Through the virtual slot, so that the bounding-box selector refreshes its triangles.
    getTriangles(triangles, arraySize, outTriangleCount, transform);
}

void CTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                     const core::line3df& /*line*/, const core::matrix4* transform) const
{
    // Also dispatches virtually and ignores the line, so a bounding-box selector answers every
    // line query with all twelve of its triangles.
    getTriangles(triangles, arraySize, outTriangleCount, transform);
}
} // namespace scene
} // namespace irr
