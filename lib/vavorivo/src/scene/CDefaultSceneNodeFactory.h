// The scene manager's own node factory: maps the engine's node type codes and names to the scene
// manager's add operations, with default settings that scene files then overwrite.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "ISceneNodeFactory.h"

namespace irr
{
namespace scene
{
class ISceneManager;

class CDefaultSceneNodeFactory : public ISceneNodeFactory
{
public:
    //! Keeps the manager without a reference: the manager owns the factory.
    explicit CDefaultSceneNodeFactory(ISceneManager* mgr);

    //! Makes a node of the type under the parent through the scene manager; null for a type without
    //! an add operation.
    ISceneNode* addSceneNode(ESCENE_NODE_TYPE type, ISceneNode* parent = nullptr) override;

    //! The same for the type named exactly (case-sensitive) typeName.
    ISceneNode* addSceneNode(const c8* typeName, ISceneNode* parent = nullptr) override;

    u32 getCreatableSceneNodeTypeCount() const override;
    ESCENE_NODE_TYPE getCreateableSceneNodeType(u32 idx) const override;
    const c8* getCreateableSceneNodeTypeName(u32 idx) const override;
    const c8* getCreateableSceneNodeTypeName(ESCENE_NODE_TYPE type) const override;

private:
    struct SSceneNodeTypePair
    {
        SSceneNodeTypePair(ESCENE_NODE_TYPE type, const c8* name) : Type(type), TypeName(name) {}

        ESCENE_NODE_TYPE Type;
        core::stringc TypeName;
    };

    core::array<SSceneNodeTypePair> m_supportedSceneNodeTypes;
    ISceneManager* m_manager;
};
} // namespace scene
} // namespace irr
