// The animated mesh node: the animation clock, frame range and materials (CAnimatedMeshSceneNode.cpp),
// drawing and debug data (CAnimatedMeshSceneNodeRender.cpp), and the joints, transitions, tags,
// shadow and morph animations of the mesh families (CAnimatedMeshSceneNodeJoints.cpp).
#pragma once

#include "IAnimatedMeshSceneNode.h"
#include "IShadowVolumeSceneNode.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class ISkinnedMesh;

class CAnimatedMeshSceneNode : public IAnimatedMeshSceneNode
{
public:
    //! Without parent or scene manager; the clock starts now and the mesh, when given, plays whole
    //! and looped at 25 frames per second.
    CAnimatedMeshSceneNode(IAnimatedMesh* mesh, s32 id, const core::vector3df& position = core::vector3df(0, 0, 0),
                           const core::quaternion& rotation = core::quaternion(),
                           const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f));

    ~CAnimatedMeshSceneNode() override;

    // Animation clock and range.
    void setCurrentFrame(f32 frame) override;
    bool setFrameLoop(s32 begin, s32 end) override;
    void setAnimationSpeed(f32 framesPerSecond) override { m_framesPerSecond = framesPerSecond * 0.001f; }
    f32 getFrameNr() const override { return m_currentFrameNr; }
    s32 getStartFrame() const override { return m_startFrame; }
    s32 getEndFrame() const override { return m_endFrame; }
    void setLoopMode(bool playAnimationLooped) override { m_looping = playAnimationLooped; }
    void setAnimationEndCallback(IAnimationEndCallBack* callback = nullptr) override;

    // Mesh and materials.
    void setReadOnlyMaterials(bool readonly) override { m_readOnlyMaterials = readonly; }
    bool isReadOnlyMaterials() const override { return m_readOnlyMaterials; }
    void setMesh(IAnimatedMesh* mesh) override;
    IAnimatedMesh* getMesh() override { return m_mesh; }
    void setRenderFromIdentity(bool on) override { m_renderFromIdentity = on; }
    video::SMaterial& getMaterial(u32 i) override;
    u32 getMaterialCount() const override { return m_materials.size(); }
    //! The mesh's box, or the node's own box without a mesh.
    const core::aabbox3df& getBoundingBox() const override;

    // Scene node walks.
    void OnRegisterSceneNode() override;
    void OnAnimate(u32 timeMs) override;
    void render(void* renderData) override;
    //! Also moves this node's tags when its mesh is a tagged one.
    void updateAbsolutePosition(bool recursive = false) override;
    //! Forgets the shadow or the bone entry of a removed child.
    bool removeChild(ISceneNode* child) override;
    ESCENE_NODE_TYPE getType() const override { return ESNT_ANIMATED_MESH; }

    //! A copy of the node with its state and copies of its children; its joint list refers to its
    //! own bone children. The caller holds it.
    ISceneNode* clone() override;

    //! The node's attributes, then "Mesh", "Looping", "ReadOnlyMaterials" and "FramesPerSecond"
    //! (frames per millisecond, as stored).
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    // Shadow, joints, tags and morph animations.
    ISceneNode* addShadowVolumeSceneNode(const IMesh* shadowMesh = nullptr, s32 id = -1, bool zfailmethod = true,
                                         f32 infinity = 10000.0f) override;
    IBoneSceneNode* getJointNode(const c8* jointName) override;
    IBoneSceneNode* getJointNode(u32 jointID) override;
    u32 getJointCount() const override;
    IBoneSceneNode* getMS3DJointNode(const c8* jointName) override { return getJointNode(jointName); }
    IBoneSceneNode* getXJointNode(const c8* jointName) override { return getJointNode(jointName); }
    bool setMD2Animation(EMD2_ANIMATION_TYPE anim) override;
    bool setMD2Animation(const c8* animationName) override;
    SMD3TagTransform* getMD3TagTransformation(const core::stringc& tagName) override;
    void setJointMode(E_JOINT_UPDATE_ON_RENDER mode) override;
    void setTransitionTime(f32 time) override;
    void animateJoints(bool calculateAbsolutePositions = true) override;

private:
    //! The frame for the clock time, advancing a running transition and telling the end callback.
    f32 buildFrameNr(u32 timeMs);

    //! Saves the bones' transformations and starts blending from them, when joints and a
    //! transition time exist.
    void beginTransition();

    //! Makes the bone children once, for a skinned mesh.
    void checkJoints();

    //! The save list at least as long as the joint list.
    void growTransitionSaves();

    //! The current mesh seen as one of its families, or null when it is not one.
    ISkinnedMesh* skinnedMesh() const;
    IAnimatedMeshMD2* md2Mesh() const;
    IAnimatedMeshMD3* md3Mesh() const;

    //! Sets the world transformation buffer i is drawn with (render from identity, or the skin
    //! transformation of a skinned buffer); otherwise leaves it alone.
    void setBufferTransform(video::IVideoDriver* driver, ISkinnedMesh* skinned, u32 i);

    //! Draws each buffer of m with its material in the given pass.
    void drawBuffers(video::IVideoDriver* driver, const IMesh* m, ISkinnedMesh* skinned, bool transparentPass);
    //! Draws every buffer additively.
    void drawHalfTransparent(video::IVideoDriver* driver, const IMesh* m, ISkinnedMesh* skinned);
    void drawDebugData(video::IVideoDriver* driver, const IMesh* m, ISkinnedMesh* skinned, f32 frame);
    void drawNormals(video::IVideoDriver* driver, const IMesh* m, ISkinnedMesh* skinned);
    void drawSkeleton(video::IVideoDriver* driver, ISkinnedMesh* skinned, f32 frame);

    core::array<video::SMaterial> m_materials;
    core::aabbox3df m_box;
    IAnimatedMesh* m_mesh;
    //! Clock time at which the animation stood at the start frame.
    u32 m_beginFrameTime;
    s32 m_startFrame;
    s32 m_endFrame;
    //! Frames per millisecond; negative plays backwards.
    f32 m_framesPerSecond;
    f32 m_currentFrameNr;
    E_JOINT_UPDATE_ON_RENDER m_jointMode;
    bool m_jointsUsed;
    //! Length of a blend between animations, in milliseconds.
    u32 m_transitionTime;
    //! 1 / transition time while a transition runs, else 0.
    f32 m_transiting;
    //! Progress of the running transition, 0 to 1.
    f32 m_transitingBlend;
    bool m_looping;
    bool m_readOnlyMaterials;
    IAnimationEndCallBack* m_loopCallBack;
    //! Render calls since the node last registered: shadow and debug data go with the first.
    u32 m_passCount;
    //! The shadow child, held besides the child list's reference.
    IShadowVolumeSceneNode* m_shadow;
    //! One bone node per joint, in joint order; each entry holds a reference, so that a bone taken
    //! out of the tree elsewhere never leaves the list pointing at a freed node.
    core::array<IBoneSceneNode*> m_jointChildSceneNodes;
    //! The bones' relative transformations when the last transition began.
    core::array<core::matrix4> m_pretransitingSave;
    bool m_renderFromIdentity;
    //! The parent's tag this node hangs on.
    core::stringc m_md3TagName;
    SMD3QuaterionTagList m_md3TagList;
};

} // namespace scene
} // namespace irr
