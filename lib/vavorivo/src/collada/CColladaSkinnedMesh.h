// A mesh deformed by a skeleton: linear blend skinning of a source mesh (static or morphing) on
// the processor, into the driver's process buffers, buffer by buffer and frame by frame. The
// joints are scene nodes found by scope id below the node the mesh is attached to.
#pragma once

#include "Matrix4.h"
#include "ResPointer.h"
#include "collada/IColladaSkinnedMesh.h"

namespace irr
{
namespace video
{
class IDriverBinding;
} // namespace video
namespace collada
{
class CMeshBufferProxy;
class IRootSceneNode;
struct SController;
struct SSkin;
} // namespace collada

namespace scene
{
class ISceneNode;

class CColladaSkinnedMesh : public IColladaSkinnedMesh
{
public:
    //! Builds the source and resolves the influences once; pairs naming a joint or weight out of
    //! range are dropped. With processBuffersOnDemand false, kept buffers are taken from the driver.
    CColladaSkinnedMesh(const collada::CColladaDatabase& database, collada::SController& controller,
                        res::vector<res::String>* strings, collada::IRootSceneNode* root, bool processBuffersOnDemand,
                        video::IVideoDriver* driver);
    ~CColladaSkinnedMesh() override;

    s32 getType() const override { return 2; }
    u32 getMeshBufferCount() const override { return m_buffers.size(); }
    IMeshBuffer* getMeshBuffer(u32 i) const override;
    using IColladaSkinnedMesh::getMeshBuffer;
    //! In world space; recomputed after a pose change.
    const core::aabbox3df& getBoundingBox() const override;
    void onAnimate(u32 timeMs) override;
    u32 onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver, u32 buffer) override;
    void releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer) override;
    void skin(u32 buffer) override;
    void setIsSkinningEnabled(bool on) override;

    //! Joints are looked up below this node from now on.
    void attach(ISceneNode* node);

    bool isBindShapeIdentity() const { return m_bindShapeIdentity; }
    const core::matrix4& getBindShapeMatrix() const { return m_bindShape; }
    bool isPoseChanged() const { return m_poseChanged; }
    IColladaMesh* getSource() const { return m_source; }

private:
    struct SJoint
    {
        core::matrix4 Matrix;
        //! The joint node's absolute transformation, or null when not found.
        const core::matrix4* Absolute;
        const c8* ScopeId;
        core::matrix4 InverseBind;
        //! Minimum and maximum in joint space, or null.
        const f32* Box;
    };
    struct SInfluence
    {
        u32 Joint;
        f32 Weight;
    };
    struct SSkinnedBuffer
    {
        collada::CMeshBufferProxy* Proxy;
        //! Index of the buffer's first vertex's first influence.
        u32 Offset;
        video::IDriverBinding* Binding;
    };

    void resolveSkin();
    void prepareSkinBuffers(bool processBuffersOnDemand, video::IVideoDriver* driver);
    void prepareSkeletonMtxPtrCache();
    void prepareSkeletonMtxCache();
    void computeBoundingBox();

    collada::SSkin* m_skin;
    core::matrix4 m_bindShape;
    bool m_bindShapeIdentity;
    bool m_poseChanged;
    bool m_jointsUnresolved;
    bool m_sourceNeedsRelease;
    core::array<SJoint> m_joints;
    //! Per source vertex: the number of its influences kept.
    core::array<u8> m_counts;
    core::array<SInfluence> m_influences;
    core::aabbox3df m_box;
    core::array<SSkinnedBuffer> m_buffers;
    IColladaMesh* m_source;
    res::vector<res::String>* m_strings;
    ISceneNode* m_node;
    //! The root whose lists may hold the source (not grabbed).
    collada::IRootSceneNode* m_root;
};

} // namespace scene
} // namespace irr
