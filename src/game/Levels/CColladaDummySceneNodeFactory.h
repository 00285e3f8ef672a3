// Lets the scene reader make the level's placeholder nodes by name or by type code.
#pragma once

#include "ISceneNodeFactory.h"

namespace irr
{
namespace scene
{
class ISceneManager;
}
} // namespace irr

class CColladaDummySceneNodeFactory : public irr::scene::ISceneNodeFactory
{
public:
    //! The manager is not held: it holds the factory once the factory is registered.
    explicit CColladaDummySceneNodeFactory(irr::scene::ISceneManager* manager) : m_manager(manager) {}

    //! A placeholder under the parent (the scene root when null) for 'cdsn'; null for other types.
    irr::scene::ISceneNode* addSceneNode(irr::scene::ESCENE_NODE_TYPE type,
                                         irr::scene::ISceneNode* parent = nullptr) override;
    //! The same by type name, compared exactly.
    irr::scene::ISceneNode* addSceneNode(const irr::c8* typeName, irr::scene::ISceneNode* parent = nullptr) override;

    irr::u32 getCreatableSceneNodeTypeCount() const override { return 1; }
    irr::scene::ESCENE_NODE_TYPE getCreateableSceneNodeType(irr::u32 index) const override;
    const irr::c8* getCreateableSceneNodeTypeName(irr::u32 index) const override;
    const irr::c8* getCreateableSceneNodeTypeName(irr::scene::ESCENE_NODE_TYPE type) const override;

private:
    irr::scene::ISceneManager* m_manager;
};
