// A force acting on particle systems (gravity, wind, deflector). Forces carry their record and
// take part in the scene graph; what they do to particles is not part of this engine, so binding
// one to a particle system does nothing and they draw nothing.
#pragma once

#include "ISceneNode.h"
#include "collada/IObject.h"

namespace irr
{
namespace collada
{
class CParticleSystemSceneNode;
struct SForce;

namespace particle_system
{

constexpr scene::ESCENE_NODE_TYPE ESNT_COLLADA_FORCE = scene::ESCENE_NODE_TYPE(MAKE_IRR_ID('d', 'a', 'e', 'f'));

class CForceSceneNode : public scene::ISceneNode, public IObject
{
public:
    //! No parent, id -1, at the origin, with an empty identifier.
    CForceSceneNode(const CColladaDatabase& database, SForce& force)
        : scene::ISceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1)),
          IObject(database), m_force(force), m_box(-1, -1, -1, 1, 1, 1)
    {
    }

    virtual void bind(CParticleSystemSceneNode* /*system*/) {}
    void render(void* /*data*/) override {}
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    scene::ESCENE_NODE_TYPE getType() const override { return ESNT_COLLADA_FORCE; }

    SForce& getRecord() const { return m_force; }

private:
    SForce& m_force;
    core::aabbox3df m_box;
};

} // namespace particle_system
} // namespace collada
} // namespace irr
