// A light of a binary scene: the engine light node with its light data from the light record.
#pragma once

#include "collada/IObject.h"
#include "scene/nodes/CLightSceneNode.h"

namespace irr
{
namespace collada
{
struct SLight;

class CLightSceneNode : public scene::CLightSceneNode, public IObject
{
public:
    CLightSceneNode(const CColladaDatabase& database, SLight& light);

    const c8* getUID() const override { return IObject::m_id; }
    //! The light record's address.
    const void* getLightID() const { return &m_light; }

    //! The engine light data a light record describes.
    static video::SLight lightDataOf(const SLight& light, const SLightParameters* parameters);

private:
    SLight& m_light;
};

} // namespace collada
} // namespace irr
