/*
 * Builds the scene node of one emitter instance: its UID comes from the emitter record's id
 * string, and construction registers it in the root's particle-system list. prepareMaterial turns
 * the bound material records into shared material objects, and attach binds the named forces found
 * under a root. Of these, prepareMaterial must run before getMaterial returns anything other than
 * the base node's material. Drawing only resets the world transformation.
 */
#include "collada/CParticleSystemSceneNode.h"

#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CMaterial.h"
#include "collada/CResFile.h"
#include "collada/IRootSceneNode.h"
#include "collada/particle_system/CForceSceneNode.h"

namespace irr
{
namespace collada
{

namespace
{
//! The alpha-blending types a particle system draws as textured vertex alpha.
bool drawsAsVertexAlpha(video::E_MATERIAL_TYPE type)
{
    // These four types are the ones a newly built particle material switches to textured vertex
    // alpha.
    return type == video::EMT_TRANSPARENT_ALPHA_CHANNEL || type == video::EMT_TRANSPARENT_VERTEX_ALPHA ||
           type == video::EMT_TRANSPARENT_REFLECTION_2_LAYER || type == video::EMT_2D_ALPHA;
}
} // namespace

CParticleSystemSceneNode::CParticleSystemSceneNode(const CColladaDatabase& database, SEmitter& emitter,
                                                   res::vector<res::String>* forces, IRootSceneNode* root)
    : scene::ISceneNode(-1, core::vector3df(0, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3df(1, 1, 1)),
      IObject(database), m_emitter(emitter), m_forceURLs(forces), m_root(root), m_box(-1, -1, -1, 1, 1, 1)
{
    const CResFile* file = m_database.getResFile();
    const c8* id = file ? file->getFile().get(emitter.Id) : nullptr;
    // An empty UID when the file is missing or names no id, so getUID never returns null.
    IObject::m_id = id ? id : "";
    if (m_root)
        m_root->m_particleSystems.push_back(this);
}

CParticleSystemSceneNode::~CParticleSystemSceneNode()
{
    // Each entry holds the one reference findOrConstruct handed over; null entries are kept for
    // records that gave no material.
    for (u32 i = 0; i < m_materials.size(); ++i)
        if (m_materials[i])
            m_materials[i]->drop();
}

video::SMaterial& CParticleSystemSceneNode::getMaterial(u32 i)
{
    CMaterial* material = getMaterialObject(i);
    // Falls back to the base node's material for an index past the list or one whose record gave
    // no material.
    return material ? material->getCurrentMaterial() : scene::ISceneNode::getMaterial(i);
}

void CParticleSystemSceneNode::render(void*)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    if (driver)
        driver->setTransform(video::ETS_WORLD, core::matrix4());
}

void CParticleSystemSceneNode::prepareMaterial()
{
    // One slot per bound record, reserved up front.
    m_materials.reallocate(m_boundMaterials.size());
    const CResFile* file = m_database.getResFile();
    for (u32 i = 0; i < m_boundMaterials.size(); ++i)
    {
        SMaterial* record = m_boundMaterials[i];
        const c8* id = record && file ? file->getFile().get(record->Id) : nullptr;
        bool built = false;
        CMaterial* material = CMaterial::findOrConstruct(m_database, id, m_root, &built);
        // Only a material built here changes: one a mesh node built first keeps its type.
        if (material && built)
        {
            video::SMaterial& engine = material->getCurrentMaterial();
            if (drawsAsVertexAlpha(engine.MaterialType))
                engine.setMaterialType(video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
        }
        // Pushed even when null, so index i still matches bound record i.
        m_materials.push_back(material);
    }
}

void CParticleSystemSceneNode::attach(scene::ISceneNode* root)
{
    // A missing list or resource file gives an empty span, and no force is bound.
    const res::Span<res::String> urls = m_forceURLs && m_database.getResFile()
                                            ? m_database.getResFile()->getFile().items(*m_forceURLs)
                                            : res::Span<res::String>{nullptr, 0};
    m_forces.set_used(urls.Size);
    for (u32 i = 0; i < urls.Size; ++i)
    {
        // Every slot starts null and is never filled here; binding goes through the force node.
        m_forces[i] = nullptr;
        const c8* url = m_database.getResFile()->getFile().get(urls[i]);
        // The first character of the URL is skipped before the UID lookup, so "#a" finds the node
        // "a"; an empty URL is skipped.
        scene::ISceneNode* holder = root && url && *url ? root->getSceneNodeFromUID(url + 1) : nullptr;
        if (!holder)
            continue;
        // Only direct children of the named node are checked, and each force child among them is
        // bound.
        for (scene::ISceneNode* child : holder->getChildren())
            if (child->getType() == particle_system::ESNT_COLLADA_FORCE)
                static_cast<particle_system::CForceSceneNode*>(child)->bind(this);
    }
}

} // namespace collada
} // namespace irr
