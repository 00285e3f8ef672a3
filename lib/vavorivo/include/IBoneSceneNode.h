// A scene node standing for one joint of a skinned mesh, so that other nodes can hang on a bone
// and a joint can be driven from the scene graph.
#pragma once

#include "ISceneNode.h"

namespace irr
{
namespace scene
{
//! How a bone is animated.
enum E_BONE_ANIMATION_MODE : s32
{
    //! The mesh decides (the default).
    EBAM_AUTOMATIC = 0,
    EBAM_ANIMATED,
    EBAM_UNANIMATED,
    EBAM_COUNT
};

//! The space a bone's transformation is given in; the skinned mesh treats only EBSS_GLOBAL as global.
enum E_BONE_SKINNING_SPACE : s32
{
    EBSS_LOCAL = 0,
    EBSS_GLOBAL,
    EBSS_COUNT
};

//! Names of the animation modes in scene files, ended by a null entry.
inline const c8* const BoneAnimationModeNames[] = {"automatic", "animated", "unanimated", nullptr};

class IBoneSceneNode : public ISceneNode
{
public:
    IBoneSceneNode(ISceneNode* parent, ISceneManager* mgr, s32 id = -1)
        : ISceneNode(parent, mgr, id), PositionHint(-1), ScaleHint(-1), RotationHint(-1)
    {
    }

    //! The node's name, which is the joint's name.
    virtual const c8* getBoneName() const = 0;

    //! The joint's index in the skinned mesh.
    virtual u32 getBoneIndex() const = 0;

    //! Stores the mode; always true.
    virtual bool setAnimationMode(E_BONE_ANIMATION_MODE mode) = 0;
    virtual E_BONE_ANIMATION_MODE getAnimationMode() const = 0;

    virtual void setSkinningSpace(E_BONE_SKINNING_SPACE space) = 0;
    virtual E_BONE_SKINNING_SPACE getSkinningSpace() const = 0;

    //! Updates the absolute transformation of this node, then of every descendant, parents first.
    virtual void updateAbsolutePositionOfAllChildren() = 0;

    //! A bone draws nothing.
    void render(void* /*renderData*/) override {}

    // Key search hints exchanged with the joint, so that a joint driven from the node keeps finding
    // its keys quickly; -1 when none was found yet.
    s32 PositionHint;
    s32 ScaleHint;
    s32 RotationHint;
};
} // namespace scene
} // namespace irr
