// Stencil shadow volumes of the parent mesh node: once per frame the shadow mesh's triangles are
// gathered and one volume per nearby shadow-casting light is built in the parent's local space, by
// extruding the edges of every face that looks away from the light (and, in depth-fail mode,
// adding front and back caps). The shadow pass hands the volumes to the driver's stencil drawing.
#pragma once

#include "CoreArray.h"
#include "IShadowVolumeSceneNode.h"

namespace irr
{
namespace scene
{
class CShadowVolumeSceneNode : public IShadowVolumeSceneNode
{
public:
    //! One volume: consecutive triples of vertices are triangles.
    struct SShadowVolume
    {
        core::array<core::vector3df> vertices;
        //! Vertices written this frame.
        s32 count = 0;
        //! Vertices allocated: five per gathered index of the frame that last allocated them.
        s32 capacity = 0;
    };

    //! Made under the parent at its origin; the shadow mesh is grabbed.
    CShadowVolumeSceneNode(const IMesh* shadowMesh, ISceneNode* parent, ISceneManager* mgr, s32 id, bool zfail,
                           f32 infinity);
    ~CShadowVolumeSceneNode() override;

    //! Registers for the shadow pass when visible.
    void OnRegisterSceneNode() override;
    //! Draws the volumes built this frame with the parent's transformation.
    void render(void* renderData) override;
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_SHADOW_VOLUME; }

    void setShadowMesh(const IMesh* mesh) override;
    void updateShadowVolumes() override;

    //! The volumes built by the last update, in light order.
    u32 getVolumeCount() const { return static_cast<u32>(m_volumesUsed); }
    const SShadowVolume& getVolume(u32 i) const { return m_shadowVolumes[i]; }

    //! The largest vertex count a shadow mesh may have: gathered indices are 16-bit.
    static const u32 MAX_SHADOW_VERTICES = 65535;

private:
    //! Builds the next volume for a light given in the parent's local space.
    void createShadowVolume(const core::vector3df& light);
    //! Collects the edges of the faces looking away from the light and, with caps, writes their caps.
    void createZPassVolume(s32 faceCount, s32& edgeCount, core::vector3df light, SShadowVolume* volume, bool caps);
    //! Gathers positions and indices of every buffer of the shadow mesh; false when it cannot cast.
    bool gatherShadowMesh();

    core::aabbox3df m_box;
    core::array<SShadowVolume> m_shadowVolumes;
    core::array<core::vector3df> m_vertices;
    core::array<u16> m_indices;
    core::array<u16> m_edges;
    const IMesh* m_shadowMesh;
    s32 m_indexCount;
    s32 m_vertexCount;
    s32 m_volumesUsed;
    f32 m_infinity;
    bool m_useZFailMethod;
    //! The held mesh was reported as too large to cast; reset by setShadowMesh.
    bool m_reportedTooLarge;
};
} // namespace scene
} // namespace irr
