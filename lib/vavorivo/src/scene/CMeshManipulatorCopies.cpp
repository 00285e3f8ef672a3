// Mesh manipulator operations that build new meshes: copies, conversions to other vertex kinds,
// welding and the one-frame animated mesh. The source mesh is never changed.
#include "OsServices.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "scene/CMeshManipulator.h"

#include <utility>

namespace irr
{
namespace scene
{

namespace
{

template <class T> struct VertexKind
{
    typedef T Vertex;
};

//! Calls f(VertexKind<T>()) with the vertex struct of the buffer's kind; false for kinds other than
//! 0, 1 and 2 and for buffers with 32-bit indices, which the copies do not take.
template <class F> bool withVertexKind(const IMeshBuffer* buffer, F f)
{
    if (buffer->getIndexType() != video::EIT_16BIT)
        return false;
    switch (buffer->getVertexType())
    {
    case video::EVT_STANDARD:
        f(VertexKind<video::S3DVertex>());
        return true;
    case video::EVT_2TCOORDS:
        f(VertexKind<video::S3DVertex2TCoords>());
        return true;
    case video::EVT_TANGENTS:
        f(VertexKind<video::S3DVertexTangents>());
        return true;
    default:
        return false;
    }
}

//! A new, empty mesh with the source's box.
SMesh* newMeshLike(const IMesh* source)
{
    SMesh* mesh = new (MemHint(0)) SMesh;
    mesh->BoundingBox = source->getBoundingBox();
    return mesh;
}

//! A new buffer of kind T with the source's material and box.
template <class T> CMeshBuffer<T>* newBufferLike(const IMeshBuffer* source)
{
    CMeshBuffer<T>* buffer = new (MemHint(0)) CMeshBuffer<T>;
    buffer->Material = source->getMaterial();
    buffer->BoundingBox = source->getBoundingBox();
    return buffer;
}

//! The mesh becomes the buffer's only owner.
void addAndDrop(SMesh* mesh, IMeshBuffer* buffer)
{
    mesh->addMeshBuffer(buffer);
    buffer->drop();
}

//! A member-wise copy of a buffer of kind T: material, vertices, indices, box, hints and, for the
//! plain buffer, the change counters and array capacities as well.
template <class T> IMeshBuffer* copyBuffer(const IMeshBuffer* source)
{
    if (const CMeshBuffer<T>* plain = dynamic_cast<const CMeshBuffer<T>*>(source))
        return new (MemHint(0)) CMeshBuffer<T>(*plain);

    CMeshBuffer<T>* copy = newBufferLike<T>(source);
    const T* vertices = static_cast<const T*>(source->getVertices());
    copy->Vertices.reallocate(source->getVertexCount());
    for (u32 i = 0; i < source->getVertexCount(); ++i)
        copy->Vertices.push_back(vertices[i]);
    const u16* indices = static_cast<const u16*>(source->getIndices());
    copy->Indices.reallocate(source->getIndexCount());
    for (u32 i = 0; i < source->getIndexCount(); ++i)
        copy->Indices.push_back(indices[i]);
    copy->setHardwareMappingHint(source->getHardwareMappingHint_Vertex(), EBT_VERTEX);
    copy->setHardwareMappingHint(source->getHardwareMappingHint_Index(), EBT_INDEX);
    return copy;
}

//! True when every index addresses a vertex of the buffer; a conversion that reads vertices through
//! the indices logs and passes over a buffer that fails this.
bool indicesAddressVertices(const IMeshBuffer* buffer)
{
    const u16* indices = static_cast<const u16*>(buffer->getIndices());
    for (u32 i = 0; i < buffer->getIndexCount(); ++i)
    {
        if (indices[i] >= buffer->getVertexCount())
        {
            os::Printer::log("Cannot convert mesh buffer, an index addresses no vertex", ELL_ERROR);
            return false;
        }
    }
    return true;
}

// Vertex conversions: a vertex of the target kind copied whole, the others built from their
// standard part.

video::S3DVertex2TCoords to2TCoords(const video::S3DVertex& v)
{
    return video::S3DVertex2TCoords(v.Pos, core::vector3df(0.f, 0.f, 0.f), v.Color, v.TCoords, v.TCoords);
}

video::S3DVertex2TCoords to2TCoords(const video::S3DVertex2TCoords& v)
{
    return v;
}

video::S3DVertexTangents toTangents(const video::S3DVertex& v)
{
    return video::S3DVertexTangents(v);
}

video::S3DVertexTangents toTangents(const video::S3DVertexTangents& v)
{
    return v;
}

//! Builds buffers holding one vertex per source index (the first count indices; the vertex kind
//! is what convert makes of a source vertex of kind In) and the indices 0, 1, 2, ...; finish(buffer)
//! completes each before it joins the mesh. A run longer than 16-bit indices address is split at
//! triangle boundaries into several buffers, each with the source's material and box, instead of
//! letting the indices wrap.
template <class In, class Convert, class Finish>
void expandPerIndex(SMesh* result, const IMeshBuffer* source, u32 count, Convert convert, Finish finish)
{
    typedef decltype(convert(std::declval<const In&>())) Out;
    const In* vertices = static_cast<const In*>(source->getVertices());
    const u16* indices = static_cast<const u16*>(source->getIndices());
    const u32 maxRun = CMeshManipulator::MaxVerticesPer16BitBuffer;
    const u32 run = count <= maxRun ? count : maxRun - maxRun % 3;

    u32 first = 0;
    do
    {
        const u32 n = count - first < run ? count - first : run;
        CMeshBuffer<Out>* buffer = newBufferLike<Out>(source);
        buffer->Vertices.reallocate(n);
        buffer->Indices.reallocate(n);
        for (u32 i = 0; i < n; ++i)
        {
            buffer->Vertices.push_back(convert(vertices[indices[first + i]]));
            buffer->Indices.push_back(static_cast<u16>(i));
        }
        finish(buffer);
        addAndDrop(result, buffer);
        first += n;
    } while (first < count);
}

//! A new mesh with the source's box, to which build(VertexKind<T>(), source buffer, result mesh)
//! adds what it makes of each source buffer that withVertexKind takes. The others are passed over,
//! with skippedMessage logged as an error when there is one; null buffers silently.
template <class Build> SMesh* buildFromBuffers(IMesh* mesh, const c8* skippedMessage, Build build)
{
    if (!mesh)
        return nullptr;
    SMesh* result = newMeshLike(mesh);
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const IMeshBuffer* source = mesh->getMeshBuffer(b);
        if (!source)
            continue;
        const bool taken = withVertexKind(source, [&](auto kind) { build(kind, source, result); });
        if (!taken && skippedMessage)
            os::Printer::log(skippedMessage, ELL_ERROR);
    }
    return result;
}

//! A new mesh with one vertex per source index in each buffer (see expandPerIndex); the trailing
//! indices of a run that is no whole number of triangles are left out when wholeTriangles is set.
template <class Convert, class Finish>
SMesh* expandMesh(IMesh* mesh, bool wholeTriangles, Convert convert, Finish finish)
{
    return buildFromBuffers(mesh, nullptr,
                            [&](auto kind, const IMeshBuffer* source, SMesh* result)
                            {
                                typedef typename decltype(kind)::Vertex T;
                                if (!indicesAddressVertices(source))
                                    return;
                                u32 count = source->getIndexCount();
                                if (wholeTriangles)
                                    count -= count % 3;
                                expandPerIndex<T>(result, source, count, convert, finish);
                            });
}

// Welding: whether two vertices are the same within the tolerance (texture coordinates within
// the rounding error, colours exactly). The comparison runs for every pair of vertices, so the
// position test, which rejects most pairs, is kept inline even in unoptimised builds.

#define MESH_WELD_INLINE inline __attribute__((always_inline))

MESH_WELD_INLINE bool near(f32 a, f32 b, f32 tolerance)
{
    return a + tolerance >= b && a - tolerance <= b;
}

MESH_WELD_INLINE bool sameVertex(const video::S3DVertex& a, const video::S3DVertex& b, f32 tolerance)
{
    return near(a.Pos.X, b.Pos.X, tolerance) && near(a.Pos.Y, b.Pos.Y, tolerance) &&
           near(a.Pos.Z, b.Pos.Z, tolerance) && a.Normal.equals(b.Normal, tolerance) &&
           a.TCoords.equals(b.TCoords, core::ROUNDING_ERROR_32) && a.Color == b.Color;
}

MESH_WELD_INLINE bool sameVertex(const video::S3DVertex2TCoords& a, const video::S3DVertex2TCoords& b, f32 tolerance)
{
    return sameVertex(static_cast<const video::S3DVertex&>(a), b, tolerance) &&
           a.TCoords2.equals(b.TCoords2, core::ROUNDING_ERROR_32);
}

MESH_WELD_INLINE bool sameVertex(const video::S3DVertexTangents& a, const video::S3DVertexTangents& b, f32 tolerance)
{
    return sameVertex(static_cast<const video::S3DVertex&>(a), b, tolerance) &&
           a.Tangent.equals(b.Tangent, tolerance) && a.Binormal.equals(b.Binormal, tolerance);
}

//! The welded copy of a buffer of kind T: each vertex is compared with every earlier one and
//! takes the place of the first that matches. More distinct vertices than 16-bit indices address
//! would wrap the indices, so such a buffer is copied unwelded instead.
template <class T> IMeshBuffer* weldBuffer(const IMeshBuffer* source, f32 tolerance)
{
    const T* vertices = static_cast<const T*>(source->getVertices());
    const u32 vertexCount = source->getVertexCount();

    CMeshBuffer<T>* buffer = newBufferLike<T>(source);
    buffer->Vertices.reallocate(vertexCount);
    core::array<u32> redirect(vertexCount);
    for (u32 i = 0; i < vertexCount; ++i)
    {
        const T& vertex = vertices[i];
        const T* earlier = vertices;
        while (earlier != &vertex && !sameVertex(vertex, *earlier, tolerance))
            ++earlier;
        if (earlier != &vertex)
        {
            redirect.push_back(redirect[static_cast<u32>(earlier - vertices)]);
        }
        else
        {
            // Past this count the buffer is kept unwelded, so welding further is of no use.
            if (buffer->Vertices.size() == CMeshManipulator::MaxVerticesPer16BitBuffer)
                break;
            redirect.push_back(buffer->Vertices.size());
            buffer->Vertices.push_back(vertices[i]);
        }
    }

    if (redirect.size() < vertexCount)
    {
        os::Printer::log("Welded mesh buffer has too many vertices for 16-bit indices, kept unwelded", ELL_WARNING);
        buffer->drop();
        return copyBuffer<T>(source);
    }

    // An index that addresses no vertex stays as it was; it addressed nothing in the source either.
    const u16* indices = static_cast<const u16*>(source->getIndices());
    buffer->Indices.reallocate(source->getIndexCount());
    for (u32 j = 0; j < source->getIndexCount(); ++j)
        buffer->Indices.push_back(static_cast<u16>(indices[j] < vertexCount ? redirect[indices[j]] : indices[j]));
    return buffer;
}

} // namespace

SMesh* CMeshManipulator::createMeshCopy(IMesh* mesh) const
{
    return buildFromBuffers(mesh, nullptr,
                            [](auto kind, const IMeshBuffer* source, SMesh* result)
                            {
                                typedef typename decltype(kind)::Vertex T;
                                addAndDrop(result, copyBuffer<T>(source));
                            });
}

IMesh* CMeshManipulator::createMeshUniquePrimitives(IMesh* mesh) const
{
    return expandMesh(
        mesh, true, [](const auto& v) { return v; }, [](auto*) {});
}

IMesh* CMeshManipulator::createMeshWith2TCoords(IMesh* mesh) const
{
    return expandMesh(
        mesh, false, [](const auto& v) { return to2TCoords(v); }, [](auto*) {});
}

IMesh* CMeshManipulator::createMeshWithTangents(IMesh* mesh, bool recalculateNormals, bool smooth,
                                                bool angleWeighted) const
{
    // Every vertex belongs to exactly one triangle: corners 3t, 3t + 1 and 3t + 2 of triangle t.
    const auto computeTangents = [=](SMeshBufferTangents* buffer)
    {
        video::S3DVertexTangents* v = buffer->Vertices.pointer();
        const u32 count = buffer->Vertices.size() - buffer->Vertices.size() % 3;
        const core::vector3df zero(0.f, 0.f, 0.f);
        if (smooth)
        {
            for (u32 i = 0; i < buffer->Vertices.size(); ++i)
            {
                v[i].Tangent = zero;
                v[i].Binormal = zero;
                if (recalculateNormals)
                    v[i].Normal = zero;
            }
        }
        for (u32 i = 0; i < count; i += 3)
        {
            video::S3DVertexTangents* c[3] = {&v[i], &v[i + 1], &v[i + 2]};
            core::vector3df weights(1.f, 1.f, 1.f);
            if (smooth)
            {
                if (c[0]->Pos.equals(c[1]->Pos) || c[0]->Pos.equals(c[2]->Pos) || c[1]->Pos.equals(c[2]->Pos))
                    continue;
                if (angleWeighted)
                    weights = cornerAngles(c[0]->Pos, c[1]->Pos, c[2]->Pos);
            }
            const f32 w[3] = {weights.X, weights.Y, weights.Z};
            for (u32 k = 0; k < 3; ++k)
            {
                const video::S3DVertexTangents& a = *c[k];
                const video::S3DVertexTangents& b2 = *c[(k + 1) % 3];
                const video::S3DVertexTangents& b3 = *c[(k + 2) % 3];
                core::vector3df normal, tangent, binormal;
                calculateTangents(normal, tangent, binormal, a.Pos, b2.Pos, b3.Pos, a.TCoords, b2.TCoords, b3.TCoords);
                if (smooth)
                {
                    c[k]->Tangent += tangent * w[k];
                    c[k]->Binormal += binormal * w[k];
                    if (recalculateNormals)
                        c[k]->Normal += normal * w[k];
                }
                else
                {
                    c[k]->Tangent = tangent;
                    c[k]->Binormal = binormal;
                    if (recalculateNormals)
                        c[k]->Normal = normal;
                }
            }
        }
        if (smooth)
        {
            for (u32 i = 0; i < buffer->Vertices.size(); ++i)
            {
                if (recalculateNormals)
                    v[i].Normal.normalize();
                v[i].Tangent.normalize();
                v[i].Binormal.normalize();
            }
        }
    };

    return expandMesh(
        mesh, false, [](const auto& v) { return toTangents(v); }, computeTangents);
}

void CMeshManipulator::calculateTangents(core::vector3df& normal, core::vector3df& tangent, core::vector3df& binormal,
                                         const core::vector3df& vt1, const core::vector3df& vt2,
                                         const core::vector3df& vt3, const core::vector2df& tc1,
                                         const core::vector2df& tc2, const core::vector2df& tc3)
{
    const core::vector3df edge1 = vt1 - vt2;
    const core::vector3df edge2 = vt3 - vt1;
    normal = edge1.crossProduct(edge2);
    normal.normalize();

    const f32 deltaX1 = tc1.X - tc2.X;
    const f32 deltaX2 = tc3.X - tc1.X;
    binormal = (edge1 * deltaX2) - (edge2 * deltaX1);
    binormal.normalize();

    const f32 deltaY1 = tc1.Y - tc2.Y;
    const f32 deltaY2 = tc3.Y - tc1.Y;
    tangent = (edge1 * deltaY2) - (edge2 * deltaY1);
    tangent.normalize();

    if (tangent.crossProduct(binormal).dotProduct(normal) > 0.f)
    {
        tangent *= -1.f;
        binormal *= -1.f;
    }
}

IMesh* CMeshManipulator::createMeshWelded(IMesh* mesh, f32 tolerance) const
{
    return buildFromBuffers(mesh, "Cannot create welded mesh, vertex type unsupported",
                            [tolerance](auto kind, const IMeshBuffer* source, SMesh* result)
                            {
                                typedef typename decltype(kind)::Vertex T;
                                addAndDrop(result, weldBuffer<T>(source, tolerance));
                            });
}

IAnimatedMesh* CMeshManipulator::createAnimatedMesh(IMesh* mesh, E_ANIMATED_MESH_TYPE type) const
{
    SAnimatedMesh* animated = new (MemHint(0)) SAnimatedMesh;
    animated->Type = type;
    animated->addMesh(mesh);
    animated->recalculateBoundingBox();
    return animated;
}

} // namespace scene
} // namespace irr
