// The particle system of an emitter instance. It takes part in the scene graph and holds its record,
// its materials and the forces named as acting on it, but emits, simulates and draws nothing: it
// never registers for drawing.
#pragma once

#include "CoreArray.h"
#include "ISceneNode.h"
#include "collada/IObject.h"

namespace irr
{
namespace collada
{
class CMaterial;
class IRootSceneNode;
struct SEmitter;
struct SMaterial;

namespace particle_system
{
class CForceSceneNode;
} // namespace particle_system

constexpr scene::ESCENE_NODE_TYPE ESNT_COLLADA_PARTICLE_SYSTEM =
    scene::ESCENE_NODE_TYPE(MAKE_IRR_ID('d', 'a', 'e', 'p'));

class CParticleSystemSceneNode : public scene::ISceneNode, public IObject
{
public:
    //! No parent, id -1, at the origin; appended to the root's particle-system list.
    CParticleSystemSceneNode(const CColladaDatabase& database, SEmitter& emitter, res::vector<res::String>* forces,
                             IRootSceneNode* root);
    ~CParticleSystemSceneNode() override;

    void initParticleSystem() {}
    void OnRegisterSceneNode() override {}
    u32 getParticleCount() const { return 0; }
    scene::ISceneNode* clone() override { return nullptr; }
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    const c8* getUID() const override { return IObject::m_id; }
    scene::ESCENE_NODE_TYPE getType() const override { return ESNT_COLLADA_PARTICLE_SYSTEM; }
    u32 getMaterialCount() const override { return m_materials.size(); }
    //! Material i after its layer 0 took its image's current texture.
    video::SMaterial& getMaterial(u32 i) override;
    //! Draws nothing: only the world transformation becomes the identity.
    void render(void* data) override;

    //! Appends a material record (may be null) to the bound records.
    void bindMaterial(SMaterial* material) { m_boundMaterials.push_back(material); }
    //! Takes one material per bound record from the root's list, building the missing ones; a
    //! material built here that blends by alpha draws as a textured vertex-alpha material.
    void prepareMaterial();
    //! Binds each force the record names to this system (found by UID below the root).
    void attach(scene::ISceneNode* root);

    SEmitter& getRecord() const { return m_emitter; }
    //! The material object i, or null.
    CMaterial* getMaterialObject(u32 i) const { return i < m_materials.size() ? m_materials[i] : nullptr; }

private:
    SEmitter& m_emitter;
    res::vector<res::String>* m_forceURLs;
    IRootSceneNode* m_root;
    core::array<SMaterial*> m_boundMaterials;
    core::array<CMaterial*> m_materials;
    core::array<particle_system::CForceSceneNode*> m_forces;
    core::aabbox3df m_box;
};

} // namespace collada
} // namespace irr
