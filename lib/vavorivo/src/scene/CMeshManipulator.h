// The mesh manipulator: edits meshes and mesh buffers in place and builds new meshes from them.
// It keeps no state; the driver makes one and hands it out.
#pragma once

#include "IMeshBuffer.h"
#include "IMeshManipulator.h"

namespace irr
{
namespace scene
{

class CMeshManipulator : public IMeshManipulator
{
public:
    // Per-vertex operations and counts.
    void flipSurfaces(IMesh* mesh) const override;
    void setVertexColorAlpha(IMesh* mesh, s32 alpha) const override;
    void setVertexColors(IMesh* mesh, video::SColor color) const override;
    void recalculateNormals(IMesh* mesh, bool smooth = false, bool angleWeighted = false) const override;
    void recalculateNormals(IMeshBuffer* buffer, bool smooth = false, bool angleWeighted = false) const override;
    void scale(IMesh* mesh, const core::vector3df& factor) const override;
    void scale(IMeshBuffer* buffer, const core::vector3df& factor) const override;
    void scaleTCoords(IMesh* mesh, const core::vector2df& factor, u32 level = 1) const override;
    void scaleTCoords(IMeshBuffer* buffer, const core::vector2df& factor, u32 level = 1) const override;
    void transform(IMesh* mesh, const core::matrix4& m) const override;
    void transform(IMeshBuffer* buffer, const core::matrix4& m) const override;
    void makePlanarTextureMapping(IMesh* mesh, f32 resolution = 0.001f) const override;
    u32 getPolyCount(IMesh* mesh) const override;
    u32 getPolyCount(IAnimatedMesh* mesh) const override;

    // Copies and conversions.
    SMesh* createMeshCopy(IMesh* mesh) const override;
    IMesh* createMeshWithTangents(IMesh* mesh, bool recalculateNormals = false, bool smooth = false,
                                  bool angleWeighted = false) const override;
    IMesh* createMeshWith2TCoords(IMesh* mesh) const override;
    IMesh* createMeshUniquePrimitives(IMesh* mesh) const override;
    IMesh* createMeshWelded(IMesh* mesh, f32 tolerance = core::ROUNDING_ERROR_32) const override;
    IAnimatedMesh* createAnimatedMesh(IMesh* mesh, E_ANIMATED_MESH_TYPE type = EAMT_UNKNOWN) const override;

    //! Normal, tangent and binormal at corner p1 of the triangle (p1, p2, p3) with texture
    //! coordinates (t1, t2, t3); tangent and binormal are flipped to face away from the normal.
    //! The skinned mesh's tangent pass uses it too.
    static void calculateTangents(core::vector3df& normal, core::vector3df& tangent, core::vector3df& binormal,
                                  const core::vector3df& vt1, const core::vector3df& vt2, const core::vector3df& vt3,
                                  const core::vector2df& tc1, const core::vector2df& tc2, const core::vector2df& tc3);

    //! Largest vertex count a buffer with 16-bit indices can address.
    static const u32 MaxVerticesPer16BitBuffer = 65536;

    //! Reads the indices of a buffer of either width.
    class SIndexReader
    {
    public:
        explicit SIndexReader(const IMeshBuffer* buffer);
        u32 operator[](u32 i) const { return m_16 ? m_16[i] : m_32[i]; }
        u32 size() const { return m_count; }

    private:
        const u16* m_16;
        const u32* m_32;
        u32 m_count;
    };

    //! (p2 - p0) x (p1 - p0), normalised unless of zero length.
    static core::vector3df faceNormal(const core::vector3df& p0, const core::vector3df& p1, const core::vector3df& p2);

    //! Interior angles in radians at the three corners; a corner on an edge of zero length gets 0.
    static core::vector3df cornerAngles(const core::vector3df& p0, const core::vector3df& p1,
                                        const core::vector3df& p2);
};

} // namespace scene
} // namespace irr
