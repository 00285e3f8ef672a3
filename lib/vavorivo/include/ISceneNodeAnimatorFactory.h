// Makes scene node animators by type code or type name, as scene files name them.
#pragma once

#include "ESceneNodeAnimatorTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace scene
{
class ISceneNode;
class ISceneNodeAnimator;

class ISceneNodeAnimatorFactory : public virtual IReferenceCounted
{
public:
    ~ISceneNodeAnimatorFactory() override {}

    //! An animator of the type for the target node, or null for a type the factory does not make.
    virtual ISceneNodeAnimator* createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) = 0;
    virtual ISceneNodeAnimator* createSceneNodeAnimator(const c8* typeName, ISceneNode* target) = 0;

    virtual u32 getCreatableSceneNodeAnimatorTypeCount() const = 0;

    //! ESNAT_UNKNOWN for an index out of range.
    virtual ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32 idx) const = 0;

    //! Null for an index out of range or an unknown type.
    virtual const c8* getCreateableSceneNodeAnimatorTypeName(u32 idx) const = 0;
    virtual const c8* getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const = 0;
};
} // namespace scene
} // namespace irr
