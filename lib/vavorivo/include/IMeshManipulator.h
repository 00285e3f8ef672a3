// The driver's mesh tools: edits of meshes and mesh buffers in place, triangle counts, and new
// meshes built from existing ones (copies, conversions to other vertex kinds, welding).
#pragma once

#include "IAnimatedMesh.h"
#include "Matrix4.h"
#include "SColor.h"
#include "Vector2d.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class IMeshBuffer;
class SMesh;

//! Every operation works only on its arguments; a null mesh or buffer does nothing (counts are 0,
//! copies are null).
class IMeshManipulator : public virtual IReferenceCounted
{
public:
    //! Reverses the winding of every triangle (swaps its second and third index).
    virtual void flipSurfaces(IMesh* mesh) const = 0;

    //! Sets the alpha of every vertex colour to the low byte of alpha.
    virtual void setVertexColorAlpha(IMesh* mesh, s32 alpha) const = 0;

    virtual void setVertexColors(IMesh* mesh, video::SColor color) const = 0;

    //! Flat: each corner gets its triangle's face normal. Smooth: the sum of the face normals of
    //! the triangles using the vertex (each weighted by the corner's angle when angleWeighted),
    //! normalised.
    virtual void recalculateNormals(IMesh* mesh, bool smooth = false, bool angleWeighted = false) const = 0;
    virtual void recalculateNormals(IMeshBuffer* buffer, bool smooth = false, bool angleWeighted = false) const = 0;

    //! Scales the positions and sets the boxes from the result.
    virtual void scale(IMesh* mesh, const core::vector3df& factor) const = 0;
    virtual void scale(IMeshBuffer* buffer, const core::vector3df& factor) const = 0;
    virtual void scaleMesh(IMesh* mesh, const core::vector3df& factor) const { scale(mesh, factor); }

    //! Level 1 scales the first texture coordinates; any other level the second pair of
    //! two-coordinate buffers only.
    virtual void scaleTCoords(IMesh* mesh, const core::vector2df& factor, u32 level = 1) const = 0;
    virtual void scaleTCoords(IMeshBuffer* buffer, const core::vector2df& factor, u32 level = 1) const = 0;

    //! Transforms positions by the matrix and rotates normals by its upper 3x3 part (then
    //! normalised), and sets the boxes from the result.
    virtual void transform(IMesh* mesh, const core::matrix4& m) const = 0;
    virtual void transform(IMeshBuffer* buffer, const core::matrix4& m) const = 0;
    virtual void transformMesh(IMesh* mesh, const core::matrix4& m) const { transform(mesh, m); }

    //! A deep copy of every buffer, owned by the caller.
    virtual SMesh* createMeshCopy(IMesh* mesh) const = 0;

    //! Texture coordinates projected from each triangle's dominant axis.
    virtual void makePlanarTextureMapping(IMesh* mesh, f32 resolution = 0.001f) const = 0;

    //! A copy with tangent vertices, one per index, and their tangents and binormals computed.
    virtual IMesh* createMeshWithTangents(IMesh* mesh, bool recalculateNormals = false, bool smooth = false,
                                          bool angleWeighted = false) const = 0;

    //! A copy with two-coordinate vertices, one per index.
    virtual IMesh* createMeshWith2TCoords(IMesh* mesh) const = 0;

    //! A copy in which every triangle has its own three vertices.
    virtual IMesh* createMeshUniquePrimitives(IMesh* mesh) const = 0;

    //! A copy in which vertices equal within the tolerance are merged.
    virtual IMesh* createMeshWelded(IMesh* mesh, f32 tolerance = core::ROUNDING_ERROR_32) const = 0;

    //! Number of triangles (index count / 3 per buffer).
    virtual u32 getPolyCount(IMesh* mesh) const = 0;
    //! Number of triangles of frame 0; 0 without frames.
    virtual u32 getPolyCount(IAnimatedMesh* mesh) const = 0;

    //! A one-frame animated mesh of the given type holding the mesh.
    virtual IAnimatedMesh* createAnimatedMesh(IMesh* mesh, E_ANIMATED_MESH_TYPE type = EAMT_UNKNOWN) const = 0;

    virtual ~IMeshManipulator() {}
};

} // namespace scene
} // namespace irr
