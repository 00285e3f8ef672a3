// Interface of nodes that show an animated mesh: the animation clock and frame range, the joints of
// skinned meshes as bone children, the tags of tagged meshes and the named animations of morph
// meshes.
#pragma once

#include "IAnimatedMeshMD2.h"
#include "IAnimatedMeshMD3.h"
#include "IBoneSceneNode.h"
#include "ISceneNode.h"

namespace irr
{
namespace scene
{
class IAnimatedMesh;
class IAnimatedMeshSceneNode;
class IMesh;

//! How the joints of a skinned mesh and the node's bone children follow each other.
enum E_JOINT_UPDATE_ON_RENDER : s32
{
    //! Neither follows the other.
    EJUOR_NONE = 0,
    //! After the mesh is animated, the joints' transformations are copied into the bones.
    EJUOR_READ,
    //! The bones' transformations are copied into the mesh before it is skinned.
    EJUOR_CONTROL,
    EJUOR_COUNT
};

//! Told when a node's animation that does not loop stands at its end.
class IAnimationEndCallBack : public virtual IReferenceCounted
{
public:
    //! Called on every animation step while the animation stands past its end.
    virtual void animationEnded(IAnimatedMeshSceneNode* node) = 0;
};

class IAnimatedMeshSceneNode : public ISceneNode
{
public:
    IAnimatedMeshSceneNode(s32 id = -1, const core::vector3df& position = core::vector3df(0, 0, 0),
                           const core::quaternion& rotation = core::quaternion(),
                           const core::vector3df& scale = core::vector3df(1.0f, 1.0f, 1.0f))
        : ISceneNode(id, position, rotation, scale)
    {
    }

    //! Jumps to a frame within the range; the clock restarts from there.
    virtual void setCurrentFrame(f32 frame) = 0;

    //! Plays from begin to end (swapped when end comes first), clamped to the mesh's frames; false
    //! without a mesh.
    virtual bool setFrameLoop(s32 begin, s32 end) = 0;

    //! Negative speeds play backwards.
    virtual void setAnimationSpeed(f32 framesPerSecond) = 0;

    //! A stencil shadow volume child of the mesh's shape (the node's mesh when none is given), or
    //! null when the driver has no stencil buffer or the node already has a shadow.
    virtual ISceneNode* addShadowVolumeSceneNode(const IMesh* shadowMesh = nullptr, s32 id = -1,
                                                 bool zfailmethod = true, f32 infinity = 10000.0f) = 0;

    //! The bone child of the joint of that name (skinned meshes), or null.
    virtual IBoneSceneNode* getJointNode(const c8* jointName) = 0;

    //! The bone child at that index of the joint list, or null.
    virtual IBoneSceneNode* getJointNode(u32 jointID) = 0;

    //! The skinned mesh's joint count; 0 for other meshes.
    virtual u32 getJointCount() const = 0;

    // Both as getJointNode(name).
    virtual IBoneSceneNode* getMS3DJointNode(const c8* jointName) = 0;
    virtual IBoneSceneNode* getXJointNode(const c8* jointName) = 0;

    //! Plays a standard animation of a morph mesh; false for other meshes.
    virtual bool setMD2Animation(EMD2_ANIMATION_TYPE anim) = 0;

    //! Plays a named animation of a morph mesh; false for other meshes or an unknown name.
    virtual bool setMD2Animation(const c8* animationName) = 0;

    //! The current frame.
    virtual f32 getFrameNr() const = 0;
    virtual s32 getStartFrame() const = 0;
    virtual s32 getEndFrame() const = 0;

    virtual void setLoopMode(bool playAnimationLooped) = 0;

    //! Holds a reference to the callback; null removes it.
    virtual void setAnimationEndCallback(IAnimationEndCallBack* callback = nullptr) = 0;

    virtual void setReadOnlyMaterials(bool readonly) = 0;
    virtual bool isReadOnlyMaterials() const = 0;

    //! Null keeps the current mesh.
    virtual void setMesh(IAnimatedMesh* mesh) = 0;
    virtual IAnimatedMesh* getMesh() = 0;

    //! The node's absolute transformation of the named tag of a tagged mesh.
    virtual SMD3TagTransform* getMD3TagTransformation(const core::stringc& tagName) = 0;

    virtual void setJointMode(E_JOINT_UPDATE_ON_RENDER mode) = 0;

    //! Blends from the current pose into each newly started animation over this time; 0 is ignored.
    virtual void setTransitionTime(f32 time) = 0;

    //! Moves the bone children to the current frame (blended while a transition runs).
    virtual void animateJoints(bool calculateAbsolutePositions = true) = 0;

    //! Draws the buffers with the identity world transformation.
    virtual void setRenderFromIdentity(bool on) = 0;
};

} // namespace scene
} // namespace irr
