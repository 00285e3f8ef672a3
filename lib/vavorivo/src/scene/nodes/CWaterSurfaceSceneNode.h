// A mesh node whose vertices rise and fall in a travelling wave. The node draws a private copy of its
// mesh and rewrites the copy's heights from the untouched source mesh once per frame.
#pragma once

#include "scene/nodes/CMeshSceneNode.h"

namespace irr
{
namespace scene
{
class CWaterSurfaceSceneNode : public CMeshSceneNode
{
public:
    //! rotation: Euler angles in radians. Attaches itself under the parent when one is given; with a
    //! mesh, the node draws a copy made by the manager's mesh manipulator.
    CWaterSurfaceSceneNode(f32 waveHeight, f32 waveSpeed, f32 waveLength, IMesh* mesh, ISceneNode* parent,
                           ISceneManager* manager, s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                           const core::vector3df& rotation = core::vector3df(0, 0, 0),
                           const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));
    ~CWaterSurfaceSceneNode() override;

    //! Registers in the automatic pass, moves the wave to the scene time, then registers as a mesh node.
    void OnRegisterSceneNode() override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_WATER_SURFACE; }

    //! "WaveLength", "WaveSpeed", "WaveHeight", the mesh node's attributes, and "Mesh" naming the
    //! source mesh.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! Reads the wave values and the mesh node's attributes; the (new) mesh gets a fresh copy.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    //! Makes the node's current mesh the source and draws a fresh copy of it.
    void takeSourceFromMesh();
    void animateSurface();

    f32 m_waveLength;
    f32 m_waveSpeed;
    f32 m_waveHeight;
    IMesh* m_originalMesh;
};

} // namespace scene
} // namespace irr
