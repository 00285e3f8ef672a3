// Morph-animated meshes whose frames come in named animations and a table of standard ones.
#pragma once

#include "IAnimatedMesh.h"

namespace irr
{
namespace scene
{

//! The standard animations of the table every such mesh answers.
enum EMD2_ANIMATION_TYPE : s32
{
    EMD2AT_STAND = 0,
    EMD2AT_RUN,
    EMD2AT_ATTACK,
    EMD2AT_PAIN_1,
    EMD2AT_PAIN_2,
    EMD2AT_PAIN_3,
    EMD2AT_JUMP,
    EMD2AT_FLIP,
    EMD2AT_SALUTE,
    EMD2AT_TAUNT,
    EMD2AT_WAVE,
    EMD2AT_POINT,
    EMD2AT_CROUCH_STAND,
    EMD2AT_CROUCH_WALK,
    EMD2AT_CROUCH_ATTACK,
    EMD2AT_CROUCH_PAIN,
    EMD2AT_CROUCH_DEATH,
    EMD2AT_DEATH_1,
    EMD2AT_DEATH_2,
    EMD2AT_DEATH_3,
    EMD2AT_EXTRA,
    EMD2AT_COUNT
};

class IAnimatedMeshMD2 : public IAnimatedMesh
{
public:
    ~IAnimatedMeshMD2() override {}

    //! First and last mesh frame and frames per second of a standard animation; a type outside the
    //! table leaves the outputs untouched.
    virtual void getFrameLoop(EMD2_ANIMATION_TYPE type, s32& outBegin, s32& outEnd, s32& outFPS) const = 0;

    //! The same for a named animation of the file; false, outputs untouched, when there is none.
    virtual bool getFrameLoop(const c8* name, s32& outBegin, s32& outEnd, s32& outFPS) const = 0;

    virtual s32 getAnimationCount() const = 0;

    //! The name of animation nr, or null outside the range.
    virtual const c8* getAnimationName(s32 nr) const = 0;
};

} // namespace scene
} // namespace irr
