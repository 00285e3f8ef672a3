// The bone scene node: one joint of a skinned mesh in the scene graph. It draws nothing; the
// animated mesh node moves it from its joint or moves the joint from it.
#pragma once

#include "IBoneSceneNode.h"

namespace irr
{
namespace scene
{

class CBoneSceneNode : public IBoneSceneNode
{
public:
    //! At the parent's origin, named after the bone; hints -1, automatic animation, local space.
    CBoneSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id = -1, u32 boneIndex = 0,
                   const c8* boneName = nullptr);

    const c8* getBoneName() const override { return getName(); }
    u32 getBoneIndex() const override { return m_boneIndex; }

    bool setAnimationMode(E_BONE_ANIMATION_MODE mode) override;
    E_BONE_ANIMATION_MODE getAnimationMode() const override { return m_animationMode; }

    void setSkinningSpace(E_BONE_SKINNING_SPACE space) override { m_skinningSpace = space; }
    E_BONE_SKINNING_SPACE getSkinningSpace() const override { return m_skinningSpace; }

    //! The fixed box (-1,-1,-1)-(1,1,1).
    const core::aabbox3df& getBoundingBox() const override { return m_box; }

    //! Runs the animators and animates the children, unless invisible. The absolute transformation
    //! is left to whoever moves the bone, and freezing is not looked at.
    void OnAnimate(u32 timeMs) override;

    void updateAbsolutePositionOfAllChildren() override;

    //! The node's attributes, then "BoneIndex" and "AnimationMode".
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;

    //! "BoneIndex", "AnimationMode" and "BoneName", then the node's attributes, whose "Name" wins.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

    //! A copy of the bone with its index, modes, hints and copies of its children, without parent or
    //! scene manager; the caller holds it. An animated mesh node's copy finds its bones this way.
    ISceneNode* clone() override;

private:
    static void updateSubtree(ISceneNode* node);

    u32 m_boneIndex;
    core::aabbox3df m_box;
    E_BONE_ANIMATION_MODE m_animationMode;
    E_BONE_SKINNING_SPACE m_skinningSpace;
};

} // namespace scene
} // namespace irr
