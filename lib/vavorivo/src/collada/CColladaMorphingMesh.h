// A mesh blending a base mesh with morph targets by weights, on the processor: per drawn buffer
// and frame the weighted sum of positions and normals goes into a driver process buffer, seen
// through proxies that share everything else with the base.
#pragma once

#include "ResPointer.h"
#include "collada/IColladaMesh.h"

namespace irr
{
namespace video
{
class IDriverBinding;
} // namespace video

namespace collada
{
class CMeshBufferProxy;
struct SController;
struct SMorph;

class CColladaMorphingMesh : public scene::IColladaMesh
{
public:
    //! Builds the base and the targets (owned by this mesh alone); a target whose buffer count or
    //! vertex ranges differ from the base's keeps its weight slot but takes no part.
    CColladaMorphingMesh(const CColladaDatabase& database, SController& controller, bool onDemand,
                         video::IVideoDriver* driver);
    ~CColladaMorphingMesh() override;

    s32 getType() const override { return 1; }
    u32 getMeshBufferCount() const override { return m_proxies.size(); }
    scene::IMeshBuffer* getMeshBuffer(u32 i) const override;
    using IColladaMesh::getMeshBuffer;
    const core::aabbox3df& getBoundingBox() const override;
    u32 onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver, u32 buffer) override;
    void releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer) override;
    //! Writes buffer i's blended vertices into its current position and normal streams.
    void morph(u32 buffer);

    //! Entry 0 is the base (its weight recomputed by every morph), 1 to T the targets.
    u32 getTargetCount() const { return m_targets.size(); }
    //! Where a weight track writes target entry n's weight; null beyond the entries.
    f32* getWeight(u32 entry) { return entry < m_targets.size() ? &m_targets[entry].Weight : nullptr; }
    scene::IColladaMesh* getBase() const { return m_targets.empty() ? nullptr : m_targets[0].Mesh; }

private:
    struct STarget
    {
        scene::IColladaMesh* Mesh;
        f32 Weight;
        //! False for a target that does not match the base's buffers.
        bool Usable;
    };

    void instanciateMesh(SController& controller);
    void prepareMorphBuffers(bool onDemand, video::IVideoDriver* driver);
    bool matchesBase(const scene::IColladaMesh& target) const;

    core::array<CMeshBufferProxy*> m_proxies;
    core::array<video::IDriverBinding*> m_bindings;
    core::array<STarget> m_targets;
    SMorph* m_morph;
    core::aabbox3df m_emptyBox;
};

} // namespace collada
} // namespace irr
