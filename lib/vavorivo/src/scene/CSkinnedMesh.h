// The skinned mesh: joints, keys and their animation (CSkinnedMesh.cpp, CSkinnedMeshAnimation.cpp),
// composing the global matrices and deforming the buffers (CSkinnedMeshSkinning.cpp).
#pragma once

#include "ISkinnedMesh.h"

namespace irr
{
namespace scene
{

class CSkinnedMesh : public ISkinnedMesh
{
public:
    //! An empty mesh: no buffers, no joints.
    CSkinnedMesh();

    //! Deletes every joint and drops every buffer.
    ~CSkinnedMesh() override;

    CSkinnedMesh(const CSkinnedMesh&) = delete;
    CSkinnedMesh& operator=(const CSkinnedMesh&) = delete;

    // IMesh and IAnimatedMesh.
    u32 getMeshBufferCount() const override { return m_localBuffers.size(); }
    IMeshBuffer* getMeshBuffer(u32 nr) const override;
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override;
    const core::aabbox3df& getBoundingBox() const override { return m_boundingBox; }
    void setBoundingBox(const core::aabbox3df& box) override { m_boundingBox = box; }
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override;
    //! The animation frame count rounded down.
    u32 getFrameCount() const override;
    //! Frame -1 only returns the mesh; any other frame animates and skins it first. The detail and
    //! loop arguments are ignored.
    IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) override;
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_SKINNED; }

    // ISkinnedMesh.
    u32 getJointCount() const override { return m_allJoints.size(); }
    const c8* getJointName(u32 number) const override;
    s32 getJointNumber(const c8* name) const override;
    bool useAnimationFrom(const ISkinnedMesh* mesh) override;
    void updateNormalsWhenAnimating(bool on) override { m_animateNormals = on; }
    void setInterpolationMode(E_INTERPOLATION_MODE mode) override { m_interpolationMode = mode; }
    void animateMesh(f32 frame, f32 blend) override;
    void skinMesh() override;
    void convertMeshToTangents() override;
    bool setHardwareSkinning(bool on) override;
    core::array<SSkinMeshBuffer*>& getMeshBuffers() override { return m_localBuffers; }
    core::array<SJoint*>& getAllJoints() override { return m_allJoints; }
    const core::array<SJoint*>& getAllJoints() const override { return m_allJoints; }
    void finalize() override;
    SSkinMeshBuffer* createBuffer() override;
    SJoint* createJoint(SJoint* parent = nullptr) override;
    SJointWeight* createWeight(SJoint* joint) override;
    SJointPositionKey* createPositionKey(SJoint* joint) override;
    SJointScaleKey* createScaleKey(SJoint* joint) override;
    SJointRotationKey* createRotationKey(SJoint* joint) override;
    bool isStatic() override { return !m_hasAnimation; }
    void recoverJointsFromMesh(core::array<IBoneSceneNode*>& jointChildSceneNodes) override;
    void transferJointsToMesh(const core::array<IBoneSceneNode*>& jointChildSceneNodes) override;
    void transferOnlyJointsHintsToMesh(const core::array<IBoneSceneNode*>& jointChildSceneNodes) override;
    void createJoints(core::array<IBoneSceneNode*>& jointChildSceneNodes, ISceneNode* meshNode,
                      ISceneManager* sceneManager) override;

    //! The local animated matrix of every joint from its animated position, rotation and scale (or its
    //! local matrix when nothing animates it).
    void buildAll_LocalAnimatedMatrices();

    //! The global animated matrices from the roots down; called with neither argument.
    void buildAll_GlobalAnimatedMatrices(SJoint* joint = nullptr, SJoint* parentJoint = nullptr);

    //! The rotation matrix of a quaternion with a translation: the joints' local animated form.
    static void buildRotationTranslation(const core::quaternion& rotation, const core::vector3df& position,
                                         core::matrix4& out);

    //! The rotation of a matrix as a normalised quaternion, the inverse of the rotation part of
    //! buildRotationTranslation; the axes' scale is taken out first.
    static core::quaternion rotationOf(const core::matrix4& m);

private:
    //! Whether the joint exists and has a position, scale or rotation key.
    static bool hasKeys(const SJoint* joint);

    //! Whether any animation source has keys or any joint weights; the frame count; and, the first
    //! time animation is found, the weights' preparation.
    void checkForAnimation();

    //! Drops weights that name no vertex, records the bind pose and normalises the strengths.
    void prepareWeights();

    //! Removes redundant keys and pads each list to frame 0 and the frame count.
    void normalizeKeys();

    //! The start of the joint tree walks: without a joint (and without a parent) the walk is run
    //! from every root. True when the call was of that form and is done.
    bool startFromRoots(SJoint* joint, SJoint* parentJoint, void (CSkinnedMesh::*walk)(SJoint*, SJoint*));

    //! The global matrices and inverse bind matrices from the roots down.
    void calculateGlobalMatrices(SJoint* joint, SJoint* parentJoint);

    //! Each attached buffer takes its joint's global animated matrix.
    void moveAttachedBuffers();

    //! One list of moved flags per buffer, one flag per current vertex, all clear.
    void resetMovedFlags();

    //! Looks up and interpolates the joint's animation source for the frame; values without keys
    //! reaching the frame are left as they were.
    void getFrameData(f32 frame, SJoint* joint, core::vector3df& position, s32& positionHint, core::vector3df& scale,
                      s32& scaleHint, core::quaternion& rotation, s32& rotationHint) const;

    //! Deforms the vertices weighted to the joint and its descendants.
    void skinJoint(SJoint* joint);

    //! The vertex a weight names, or null when it lies outside the buffers as they are now.
    video::S3DVertex* weightedVertex(const SJointWeight& weight);

    //! The buffers skinning writes into: always the local buffers.
    core::array<SSkinMeshBuffer*>* m_skinningBuffers;
    core::array<SSkinMeshBuffer*> m_localBuffers;
    core::array<SJoint*> m_allJoints;
    core::array<SJoint*> m_rootJoints;
    //! One flag per vertex of each buffer: set when a skinning pass has written the vertex.
    core::array<core::array<u8>> m_movedFlags;
    //! The mesh whose joints animate ours (useAnimationFrom), held while they are in use.
    const ISkinnedMesh* m_animationSourceMesh;
    f32 m_animationFrames;
    f32 m_lastAnimatedFrame;
    bool m_hasAnimation;
    bool m_preparedForSkinning;
    //! The key lists were cleaned and padded by a finalize.
    bool m_keysNormalized;
    bool m_animateNormals;
    bool m_hardwareSkinning;
    E_INTERPOLATION_MODE m_interpolationMode;
    core::aabbox3df m_boundingBox;
};

} // namespace scene
} // namespace irr
