// Makes scene nodes by type code or type name, as scene files name them.
#pragma once

#include "ESceneNodeTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace scene
{
class ISceneNode;

//! A node made here belongs to the given parent; the caller gets no reference.
class ISceneNodeFactory : public virtual IReferenceCounted
{
public:
    ~ISceneNodeFactory() override {}

    //! Null for a type the factory does not make.
    virtual ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent = nullptr) = 0;
    virtual ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent = nullptr) = 0;

    virtual u32 getCreatableSceneNodeTypeCount() const = 0;

    //! ESNT_UNKNOWN for an index out of range.
    virtual ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 idx) const = 0;

    //! Null for an index out of range or an unknown type.
    virtual const c8* getCreateableSceneNodeTypeName(u32 idx) const = 0;
    virtual const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const = 0;
};
} // namespace scene
} // namespace irr
