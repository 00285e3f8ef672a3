// Per-vertex operations of the mesh manipulator: winding, vertex colours, normals, scaling,
// transformation, texture coordinates and triangle counts.
#include "scene/CMeshManipulator.h"

#include "S3DVertexComponentArrays.h"

#include <cmath>

namespace irr
{
namespace scene
{

namespace
{

//! Calls f(i0, i1, i2) for every whole triangle of the buffer's index list whose three indices
//! address vertices of the buffer; trailing indices and triangles reaching past the vertices are
//! passed over.
template <class F> void forEachTriangle(const IMeshBuffer* buffer, F f)
{
    // Works with either index width through SIndexReader. The count is rounded down to whole
    // triangles, so 8 indices give 6 and two triangles, and the last two indices are never read.
    const CMeshManipulator::SIndexReader indices(buffer);
    const u32 vertexCount = buffer->getVertexCount();
    const u32 count = indices.size() - indices.size() % 3;
    for (u32 i = 0; i < count; i += 3)
    {
        const u32 i0 = indices[i];
        const u32 i1 = indices[i + 1];
        const u32 i2 = indices[i + 2];
        // A triangle that names a vertex past the end is skipped whole, so none of its three
        // corners is written.
        if (i0 < vertexCount && i1 < vertexCount && i2 < vertexCount)
            f(i0, i1, i2);
    }
}

//! Calls f(colour) for every vertex of an interleaved buffer, or of a buffer of separate streams
//! whose colour stream holds four bytes a vertex, then tells the driver that the vertices changed.
//! Buffers without such colours are left alone.
template <class F> void forEachVertexColor(IMeshBuffer* buffer, F f)
{
    const u32 count = buffer->getVertexCount();
    // Separate streams expose colours only through an accessor, so this branch has no fixed stride
    // to walk.
    if (buffer->getVertexType() == video::EVT_COMPONENT_ARRAYS)
    {
        const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
        video::S3DVertexComponentArrays::SAccessor<video::SColor> colours;
        // Returning here also skips setDirty, so a buffer whose colours cannot be reached is not
        // marked as changed.
        if (!arrays || arrays->Color0.Type != video::EVCT_UBYTE || arrays->getColor0Accessor(colours) != 0)
            return;
        for (u32 i = 0; i < count; ++i)
            f(colours[i]);
    }
    else
    {
        // A pitch of 0 marks a vertex type with no known interleaved layout, and such a buffer is
        // left as it is.
        const u32 pitch = video::getVertexPitchFromType(buffer->getVertexType());
        if (!pitch)
            return;
        u8* data = static_cast<u8*>(buffer->getVertices());
        // Each step moves one pitch, whatever the kind, and reads Color through the S3DVertex
        // layout at the start of that vertex.
        for (u32 i = 0; i < count; ++i)
            f(reinterpret_cast<video::S3DVertex*>(data + i * pitch)->Color);
    }
    buffer->setDirty(EBT_VERTEX);
}

//! Calls op(buffer) for every buffer of the mesh, in order; null buffers are passed over.
template <class F> void forEachBuffer(IMesh* mesh, F op)
{
    if (!mesh)
        return;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        if (IMeshBuffer* buffer = mesh->getMeshBuffer(b))
            op(buffer);
}

//! The box of the buffer's positions, set on the buffer; false (and nothing set) without vertices.
bool setBoxFromPositions(IMeshBuffer* buffer)
{
    const u32 count = buffer->getVertexCount();
    if (!count)
        return false;
    // The box is seeded from the first position rather than the default box, so it holds exactly
    // the positions and never a stray extent.
    core::aabbox3df box(buffer->getPosition(0));
    for (u32 i = 1; i < count; ++i)
        box.addInternalPoint(buffer->getPosition(i));
    buffer->setBoundingBox(box);
    return true;
}

//! The union of the buffers' boxes set on the mesh; (-1,-1,-1)-(1,1,1) without buffers.
void setMeshBoxFromBuffers(IMesh* mesh)
{
    core::aabbox3df box;
    bool first = true;
    forEachBuffer(mesh,
                  [&](IMeshBuffer* buffer)
                  {
                      // The first buffer replaces the default box instead of being merged into it.
                      // Otherwise the result would always contain (-1,-1,-1)-(1,1,1).
                      if (first)
                          box = buffer->getBoundingBox();
                      else
                          box.addInternalBox(buffer->getBoundingBox());
                      first = false;
                  });
    mesh->setBoundingBox(box);
}

} // namespace

CMeshManipulator::SIndexReader::SIndexReader(const IMeshBuffer* buffer)
    : m_16(nullptr), m_32(nullptr), m_count(buffer->getIndexCount())
{
    // Any index type other than 32-bit is read as 16-bit, and operator[] picks its array by
    // whichever pointer is set.
    if (buffer->getIndexType() == video::EIT_32BIT)
        m_32 = static_cast<const u32*>(buffer->getIndices());
    else
        m_16 = static_cast<const u16*>(buffer->getIndices());
}

core::vector3df CMeshManipulator::faceNormal(const core::vector3df& p0, const core::vector3df& p1,
                                             const core::vector3df& p2)
{
    // For p0=(0,0,0), p1=(1,0,0), p2=(0,1,0) this gives (0,1,0)x(1,0,0) = (0,0,-1). Swapping p1
    // and p2 gives the opposite side.
    return (p2 - p0).crossProduct(p1 - p0).normalize();
}

core::vector3df CMeshManipulator::cornerAngles(const core::vector3df& p0, const core::vector3df& p1,
                                               const core::vector3df& p2)
{
    // Each value is the squared length of the edge facing one corner: a faces p0, b faces p1 and c
    // faces p2.
    const f32 a = p1.getDistanceFromSQ(p2);
    const f32 b = p0.getDistanceFromSQ(p2);
    const f32 c = p0.getDistanceFromSQ(p1);
    // The angle between the two edges of squared lengths s and t facing the edge of squared length
    // o. Without either edge the angle is undefined; it then weighs nothing. Rounding may push the
    // cosine just past +-1, hence the clamp.
    const auto angle = [](f32 o, f32 s, f32 t) -> f32
    {
        const f32 d = 2.f * std::sqrt(s) * std::sqrt(t);
        if (d == 0.f)
            return 0.f;
        return std::acos(core::clamp((s + t - o) / d, -1.f, 1.f));
    };
    // This applies the law of cosines at each corner. For p0=(0,0,0), p1=(1,0,0), p2=(0,1,0), a=2
    // and b=c=1. At p0 that is acos((1+1-2)/2) = pi/2, and at p1 it is acos((2+1-1)/(2*sqrt2)) =
    // pi/4.
    return core::vector3df(angle(a, b, c), angle(b, a, c), angle(c, a, b));
}

void CMeshManipulator::flipSurfaces(IMesh* mesh) const
{
    forEachBuffer(mesh,
                  [](IMeshBuffer* buffer)
                  {
                      // Indices that make no whole triangle are left as they are.
                      const u32 count = buffer->getIndexCount() - buffer->getIndexCount() % 3;
                      // Swapping the second and third corner reverses the winding, so faceNormal
                      // of each triangle turns to the other side.
                      if (buffer->getIndexType() == video::EIT_32BIT)
                      {
                          u32* idx = static_cast<u32*>(buffer->getIndices());
                          for (u32 i = 0; i < count; i += 3)
                              core::swap(idx[i + 1], idx[i + 2]);
                      }
                      else
                      {
                          u16* idx = static_cast<u16*>(buffer->getIndices());
                          for (u32 i = 0; i < count; i += 3)
                              core::swap(idx[i + 1], idx[i + 2]);
                      }
                  });
}

void CMeshManipulator::setVertexColorAlpha(IMesh* mesh, s32 alpha) const
{
    forEachBuffer(
        mesh, [alpha](IMeshBuffer* buffer)
        { forEachVertexColor(buffer, [alpha](video::SColor& c) { c.setAlpha(static_cast<u32>(alpha) & 0xFF); }); });
}

void CMeshManipulator::setVertexColors(IMesh* mesh, video::SColor color) const
{
    forEachBuffer(mesh, [color](IMeshBuffer* buffer)
                  { forEachVertexColor(buffer, [color](video::SColor& c) { c = color; }); });
}

void CMeshManipulator::recalculateNormals(IMesh* mesh, bool smooth, bool angleWeighted) const
{
    forEachBuffer(mesh, [&](IMeshBuffer* buffer) { recalculateNormals(buffer, smooth, angleWeighted); });
}

void CMeshManipulator::recalculateNormals(IMeshBuffer* buffer, bool smooth, bool angleWeighted) const
{
    if (!buffer)
        return;

    if (!smooth)
    {
        // Each corner takes its triangle's normal; a shared vertex keeps the last one.
        forEachTriangle(buffer,
                        [buffer](u32 i0, u32 i1, u32 i2)
                        {
                            const core::vector3df n =
                                faceNormal(buffer->getPosition(i0), buffer->getPosition(i1), buffer->getPosition(i2));
                            buffer->getNormal(i0) = n;
                            buffer->getNormal(i1) = n;
                            buffer->getNormal(i2) = n;
                        });
        return;
    }

    // Normals are summed below, so they must start at zero. A vertex used by no triangle keeps a
    // zero normal.
    const u32 vertexCount = buffer->getVertexCount();
    for (u32 i = 0; i < vertexCount; ++i)
        buffer->getNormal(i).set(0.f, 0.f, 0.f);

    forEachTriangle(buffer,
                    [buffer, angleWeighted](u32 i0, u32 i1, u32 i2)
                    {
                        const core::vector3df& p0 = buffer->getPosition(i0);
                        const core::vector3df& p1 = buffer->getPosition(i1);
                        const core::vector3df& p2 = buffer->getPosition(i2);
                        const core::vector3df n = faceNormal(p0, p1, p2);
                        // Without angle weights every adjacent face counts the same, whatever its
                        // shape. With them, a face counts by its angle at that corner.
                        const core::vector3df w =
                            angleWeighted ? cornerAngles(p0, p1, p2) : core::vector3df(1.f, 1.f, 1.f);
                        buffer->getNormal(i0) += n * w.X;
                        buffer->getNormal(i1) += n * w.Y;
                        buffer->getNormal(i2) += n * w.Z;
                    });

    // Summing first and normalising last averages the directions of all faces that share the
    // vertex.
    for (u32 i = 0; i < vertexCount; ++i)
        buffer->getNormal(i).normalize();
}

void CMeshManipulator::scale(IMesh* mesh, const core::vector3df& factor) const
{
    if (!mesh)
        return;
    forEachBuffer(mesh, [&](IMeshBuffer* buffer) { scale(buffer, factor); });
    // Each buffer's box is rebuilt first, then the mesh box is taken as their union, so this order
    // matters.
    setMeshBoxFromBuffers(mesh);
}

void CMeshManipulator::scale(IMeshBuffer* buffer, const core::vector3df& factor) const
{
    if (!buffer)
        return;
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        buffer->getPosition(i) *= factor;
    // A buffer without vertices gets the default box.
    if (!setBoxFromPositions(buffer))
        buffer->setBoundingBox(core::aabbox3df());
}

void CMeshManipulator::scaleTCoords(IMesh* mesh, const core::vector2df& factor, u32 level) const
{
    forEachBuffer(mesh, [&](IMeshBuffer* buffer) { scaleTCoords(buffer, factor, level); });
}

void CMeshManipulator::scaleTCoords(IMeshBuffer* buffer, const core::vector2df& factor, u32 level) const
{
    if (!buffer)
        return;
    const u32 count = buffer->getVertexCount();
    // Level 1 scales the first coordinate set through the buffer interface. Any other level scales
    // only the second set, and only on 2TCOORDS buffers; other buffers are left unchanged.
    if (level == 1)
    {
        for (u32 i = 0; i < count; ++i)
            buffer->getTCoords(i, 0) *= factor;
    }
    else if (buffer->getVertexType() == video::EVT_2TCOORDS)
    {
        video::S3DVertex2TCoords* v = static_cast<video::S3DVertex2TCoords*>(buffer->getVertices());
        for (u32 i = 0; i < count; ++i)
            v[i].TCoords2 *= factor;
    }
}

void CMeshManipulator::transform(IMesh* mesh, const core::matrix4& m) const
{
    if (!mesh)
        return;
    forEachBuffer(mesh, [&](IMeshBuffer* buffer) { transform(buffer, m); });
    setMeshBoxFromBuffers(mesh);
}

void CMeshManipulator::transform(IMeshBuffer* buffer, const core::matrix4& m) const
{
    if (!buffer)
        return;
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        // The position gets the full matrix, translation included, while the normal gets rotation
        // and scale only.
        m.transformVect(buffer->getPosition(i));
        // The upper 3x3 part, not its inverse transpose, then back to unit length.
        core::vector3df& n = buffer->getNormal(i);
        m.rotateVect(n);
        n.normalize();
    }
    // A buffer without vertices keeps its old box here.
    setBoxFromPositions(buffer);
}

void CMeshManipulator::makePlanarTextureMapping(IMesh* mesh, f32 resolution) const
{
    forEachBuffer(mesh,
                  [resolution](IMeshBuffer* buffer)
                  {
                      forEachTriangle(buffer,
                                      [buffer, resolution](u32 i0, u32 i1, u32 i2)
                                      {
                                          const u32 corners[3] = {i0, i1, i2};
                                          const core::vector3df n =
                                              faceNormal(buffer->getPosition(i0), buffer->getPosition(i1),
                                                         buffer->getPosition(i2));
                                          // The triangle is projected onto the plane across its
                                          // largest normal axis. For n=(0.6,0,0.8) the Z term wins
                                          // and the coordinates come from X and Y. With the
                                          // default 0.001, X=500 maps to 0.5.
                                          const f32 nx = std::fabs(n.X);
                                          const f32 ny = std::fabs(n.Y);
                                          const f32 nz = std::fabs(n.Z);
                                          for (u32 k = 0; k < 3; ++k)
                                          {
                                              const core::vector3df& p = buffer->getPosition(corners[k]);
                                              core::vector2df& t = buffer->getTCoords(corners[k], 0);
                                              // Ties between axes, such as a normal at 45 degrees,
                                              // fall through to the XY projection. A vertex shared
                                              // by several triangles keeps the coordinates from
                                              // the last of them.
                                              if (nx > ny && nx > nz)
                                                  t.set(p.Y * resolution, p.Z * resolution);
                                              else if (ny > nx && ny > nz)
                                                  t.set(p.X * resolution, p.Z * resolution);
                                              else
                                                  t.set(p.X * resolution, p.Y * resolution);
                                          }
                                      });
                  });
}

u32 CMeshManipulator::getPolyCount(IMesh* mesh) const
{
    u32 count = 0;
    // Each buffer adds its index count divided by 3, rounded down, so 8 indices count as 2. The
    // primitive type is not consulted.
    forEachBuffer(mesh, [&count](IMeshBuffer* buffer) { count += buffer->getIndexCount() / 3; });
    return count;
}

u32 CMeshManipulator::getPolyCount(IAnimatedMesh* mesh) const
{
    // An animated mesh is counted by its frame 0 at detail 255. Without frames it counts 0.
    if (!mesh || mesh->getFrameCount() == 0)
        return 0;
    return getPolyCount(mesh->getMesh(0, 255, -1, -1));
}

} // namespace scene
} // namespace irr
