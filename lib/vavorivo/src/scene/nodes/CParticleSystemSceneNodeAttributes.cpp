// The particle system node's scene-file attributes and its copies.
#include "scene/nodes/CParticleSystemSceneNode.h"

#include "IAnimatedMeshSceneNode.h"
#include "IAttributes.h"
#include "MemHint.h"
#include "scene/particles/CParticleAnimatedMeshSceneNodeEmitter.h"
#include "scene/particles/CParticleBoxEmitter.h"
#include "scene/particles/CParticleCylinderEmitter.h"
#include "scene/particles/CParticleMeshEmitter.h"
#include "scene/particles/CParticlePointEmitter.h"
#include "scene/particles/CParticleRingEmitter.h"
#include "scene/particles/CParticleSphereEmitter.h"

#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
//! The emitters and affectors made when attributes are read, before their own values are read.
const core::vector3df DEFAULT_DIRECTION(0.0f, 0.03f, 0.0f);
const video::SColor DEFAULT_MIN_COLOR(0xFF000000);
const video::SColor DEFAULT_MAX_COLOR(0xFFFFFFFF);
} // namespace

// The order written here is the order deserializeAttributes walks by index: the emitter's own
// attributes right after "Emitter", then each "Affector" entry directly followed by that
// affector's attributes.
void CParticleSystemSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addBool("GlobalParticles", m_particlesAreGlobal);
    out->addFloat("ParticleWidth", m_particleSize.Width);
    out->addFloat("ParticleHeight", m_particleSize.Height);

    // Without an emitter the value is one past the last name, written as an empty literal.
    out->addEnum("Emitter", m_emitter ? static_cast<s32>(m_emitter->getType()) : static_cast<s32>(EPET_COUNT),
                 ParticleEmitterTypeNames);
    // With no emitter, only the enum entry is written and no emitter attributes follow.
    if (m_emitter)
        m_emitter->serializeAttributes(out, options);

    for (auto it = m_affectors.begin(); it != m_affectors.end(); ++it)
    {
        out->addEnum("Affector", static_cast<s32>((*it)->getType()), ParticleAffectorTypeNames);
        (*it)->serializeAttributes(out, nullptr);
    }

    // An editor gets an empty slot to pick a new affector in.
    if (options && options->Flags == io::EARWF_FOR_EDITOR)
        out->addEnum("Affector", static_cast<s32>(EPAT_NONE), ParticleAffectorTypeNames);
}

void CParticleSystemSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    m_particlesAreGlobal = in->getAttributeAsBool("GlobalParticles");
    m_particleSize.Width = in->getAttributeAsFloat("ParticleWidth");
    m_particleSize.Height = in->getAttributeAsFloat("ParticleHeight");

    // Without an "Emitter" entry, the current emitter and affectors are left exactly as they were.
    if (in->findAttribute("Emitter") < 0)
        return;

    // The old emitter is released first, so an emitter kind not handled below leaves the node with
    // none.
    setEmitter(nullptr);
    IParticleEmitter* emitter = nullptr;
    // Only point and box emitters are rebuilt. Any other kind gives no emitter, and the affector
    // scan then starts at index 1.
    switch (in->getAttributeAsEnumeration("Emitter", ParticleEmitterTypeNames))
    {
    case EPET_POINT:
        emitter = createPointEmitter(DEFAULT_DIRECTION, 5, 10, DEFAULT_MIN_COLOR, DEFAULT_MAX_COLOR, 2000, 4000, 0);
        break;
    case EPET_BOX:
        emitter = createBoxEmitter(core::aabbox3df(-10, 0, -10, 5, 30, 10), DEFAULT_DIRECTION, 5, 10, DEFAULT_MIN_COLOR,
                                   DEFAULT_MAX_COLOR, 2000, 4000, 0);
        break;
    default:
        break;
    }
    s32 index = 1;
    if (emitter)
    {
        setEmitter(emitter);
        // The node's grab keeps the emitter alive after this drop, so reading its attributes on
        // the next line is still valid.
        emitter->drop();
        // The emitter reads from the attribute list, and its return value plus one is where the
        // affector scan begins.
        index = emitter->deserializeAttributes(0, in, nullptr) + 1;
    }

    // When an "Emitter" entry is present, the affectors are always replaced, even if no "Affector"
    // entries follow.
    removeAllAffectors();
    // The scan runs only over consecutive entries named "Affector" and stops at the first entry
    // with another name or at the end of the list.
    while (index >= 0 && static_cast<u32>(index) < in->getAttributeCount())
    {
        const c8* name = in->getAttributeName(index);
        if (!name || std::strcmp(name, "Affector") != 0)
            break;
        IParticleAffector* affector = nullptr;
        // An unknown kind, such as the empty slot written for an editor, makes no affector and
        // only steps past its own entry. If attributes follow it, their names end the scan on the
        // next pass.
        switch (in->getAttributeAsEnumeration(index, ParticleAffectorTypeNames))
        {
        case EPAT_FADE_OUT:
            affector = createFadeOutParticleAffector(video::SColor(0x00000000), 1000);
            break;
        case EPAT_GRAVITY:
            affector = createGravityAffector(core::vector3df(0.0f, -0.03f, 0.0f), 1000);
            break;
        case EPAT_SIZE:
            affector = createSizeAffector(1.0f, 0.0f, 1000, 0);
            break;
        case EPAT_SPIN:
            affector = createSpinAffector(1000, 0.0f);
            break;
        default:
            break;
        }
        ++index;
        if (affector)
        {
            // The affector's return value becomes the next index as it is, with no one added,
            // unlike the emitter's.
            index = affector->deserializeAttributes(index, in, options);
            addAffector(affector);
            affector->drop();
        }
    }
}

IParticleEmitter* CParticleSystemSceneNode::copyEmitter(IParticleEmitter* emitter)
{
    // The kind reported by getType picks the class to cast to. An emitter whose class does not
    // match its reported kind, or any kind not listed, yields null.
    switch (emitter->getType())
    {
    case EPET_POINT:
        if (auto* e = dynamic_cast<CParticlePointEmitter*>(emitter))
            return new (MemHint(0)) CParticlePointEmitter(e->getSettings());
        break;
    case EPET_BOX:
        if (auto* e = dynamic_cast<CParticleBoxEmitter*>(emitter))
            return new (MemHint(0)) CParticleBoxEmitter(e->getBox(), e->getSettings());
        break;
    case EPET_CYLINDER:
        if (auto* e = dynamic_cast<CParticleCylinderEmitter*>(emitter))
            return new (MemHint(0)) CParticleCylinderEmitter(e->getCenter(), e->getRadius(), e->getNormal(),
                                                             e->getLength(), e->getOutlineOnly(), e->getSettings());
        break;
    case EPET_MESH:
        if (auto* e = dynamic_cast<CParticleMeshEmitter*>(emitter))
            return new (MemHint(0)) CParticleMeshEmitter(e->getMeshForCopy(), e->getSource(), e->getSettings());
        break;
    case EPET_ANIMATED_MESH:
        if (auto* e = dynamic_cast<CParticleAnimatedMeshSceneNodeEmitter*>(emitter))
        {
            IAnimatedMeshSceneNode* copy = nullptr;
            if (e->getNodeForCopy())
            {
                // This runs on the new node, so the cloned source belongs to it. Any earlier clone
                // is dropped before being replaced.
                if (m_emitterSourceCopy)
                    m_emitterSourceCopy->drop();
                m_emitterSourceCopy = e->getNodeForCopy()->clone();
                // If the clone is not an animated mesh node, the new emitter gets a null source
                // node.
                copy = dynamic_cast<IAnimatedMeshSceneNode*>(m_emitterSourceCopy);
            }
            return new (MemHint(0)) CParticleAnimatedMeshSceneNodeEmitter(copy, e->getSource(), e->getSettings());
        }
        break;
    case EPET_RING:
        if (auto* e = dynamic_cast<CParticleRingEmitter*>(emitter))
            return new (MemHint(0))
                CParticleRingEmitter(e->getCenter(), e->getRadius(), e->getRingThickness(), e->getSettings());
        break;
    case EPET_SPHERE:
        if (auto* e = dynamic_cast<CParticleSphereEmitter*>(emitter))
            return new (MemHint(0)) CParticleSphereEmitter(e->getCenter(), e->getRadius(), e->getSettings());
        break;
    default:
        break;
    }
    return nullptr;
}

ISceneNode* CParticleSystemSceneNode::clone()
{
    core::vector3df euler;
    // The rotation goes back to angles because the constructor only accepts angles.
    m_relativeRotation.toEuler(euler);
    CParticleSystemSceneNode* copy =
        new (MemHint(0)) CParticleSystemSceneNode(false, m_id, m_relativeTranslation, euler, m_relativeScale);
    copy->cloneMembers(this);
    copy->m_buffer.Material = m_buffer.Material;
    // The affectors are shared, not copied: each one is grabbed again, and changing one changes
    // both nodes.
    for (auto it = m_affectors.begin(); it != m_affectors.end(); ++it)
        copy->addAffector(*it);
    copy->m_particleSize = m_particleSize;
    // Copying the last time means the copy's first step measures dt from the same moment instead
    // of only starting its clock.
    copy->m_lastEmitTime = m_lastEmitTime;
    copy->m_particlesAreGlobal = m_particlesAreGlobal;

    if (m_emitter)
    {
        // When the copy fails, the clone simply has no emitter. It is called on the copy so that
        // any cloned source node is held by the new node.
        if (IParticleEmitter* e = copy->copyEmitter(m_emitter))
        {
            copy->setEmitter(e);
            e->drop();
        }
    }
    return copy;
}
} // namespace scene
} // namespace irr
