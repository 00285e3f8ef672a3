/*
 * Blends a base mesh with morph targets on the processor. The constructor builds the base and the
 * targets through the database and wraps each base buffer in a proxy whose position and normal
 * streams start empty. When the driver hands a proxy process storage during a prepare step, morph
 * fills that storage with the weighted sum. Entry 0 of m_targets is the base and the later entries
 * are the targets. m_proxies and m_bindings grow in pairs, one slot per base buffer. m_prepared is
 * set when storage is registered or taken, and cleared on release.
 */
#include "collada/CColladaMorphingMesh.h"

#include "IDriverBinding.h"
#include "MemHint.h"
#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CColladaDatabase.h"
#include "collada/CResFile.h"
#include "collada/ProxyProcessBuffers.h"
#include "collada/SourceGuard.h"

namespace irr
{
namespace collada
{

CColladaMorphingMesh::CColladaMorphingMesh(const CColladaDatabase& database, SController& controller, bool onDemand,
                                           video::IVideoDriver* driver)
    : IColladaMesh(database), m_morph(nullptr), m_emptyBox(0, 0, 0, 0, 0, 0)
{
    // This must run before prepareMorphBuffers, which reads the base from m_targets. Without a
    // resource file, a morph record or a base, m_targets stays empty, so no proxies are made and
    // the mesh reports zero buffers.
    instanciateMesh(controller);
    prepareMorphBuffers(onDemand, driver);
}

CColladaMorphingMesh::~CColladaMorphingMesh()
{
    for (u32 i = 0; i < m_proxies.size(); ++i)
    {
        if (m_proxies[i])
            m_proxies[i]->drop();
        delete m_bindings[i];
    }
    for (u32 i = 0; i < m_targets.size(); ++i)
        if (m_targets[i].Mesh)
            m_targets[i].Mesh->drop();
}

void CColladaMorphingMesh::instanciateMesh(SController& controller)
{
    const CResFile* file = m_database.getResFile();
    if (!file)
        return;
    const res::File& image = file->getFile();
    const c8* id = image.get(controller.Id);
    m_id = id ? id : "";
    m_morph = image.getAs<SMorph>(controller.Data);
    if (!m_morph)
        return;

    // The base; one that leads back to a controller under construction is refused.
    CColladaDatabase& db = const_cast<CColladaDatabase&>(m_database);
    // The guard lives until the method returns, so it also covers the construction of the targets
    // below.
    SourceGuard guard(&controller);
    const c8* name = image.get(m_morph->BaseSource);
    scene::IColladaMesh* base = nullptr;
    if (name && *name == '#' && guard.isFirst())
    {
        // A '#' reference is tried as geometry first and only then as a named controller. A
        // controller that is already open is skipped, which leaves the base null and builds no
        // targets.
        base = db.constructGeometry(name + 1, nullptr);
        SController* named = base ? nullptr : db.findController(name + 1);
        if (named && !SourceGuard::isOpen(named))
            base = db.constructController(named, nullptr);
    }
    if (!base)
        return;
    m_targets.push_back(STarget{base, 1.f, true});

    // A negative TargetCount counts as no targets.
    const u32 count = m_morph->TargetCount > 0 ? u32(m_morph->TargetCount) : 0;
    const res::Ptr<SGeometry>* targets = count ? image.get(m_morph->Targets, count) : nullptr;
    // If the weights do not resolve, every target gets weight 0 and is skipped by morph.
    const f32* weights = count ? image.get(m_morph->Weights, count) : nullptr;
    for (u32 i = 0; targets && i < count; ++i)
    {
        scene::IColladaMesh* mesh = db.constructGeometry(image.get(targets[i]), nullptr);
        // A target that fails to build still takes its slot, with a null mesh and Usable false.
        // This keeps entry n lined up with the image's target n for getWeight.
        m_targets.push_back(STarget{mesh, weights ? weights[i] : 0.f, mesh && matchesBase(*mesh)});
    }
    for (u32 i = 0; i < base->getMeshBufferCount(); ++i)
        m_materialBindings.push_back(nullptr);
}

bool CColladaMorphingMesh::matchesBase(const scene::IColladaMesh& target) const
{
    // Only called once the base is entry 0, so this dereference has a mesh behind it.
    const scene::IColladaMesh& base = *m_targets[0].Mesh;
    if (target.getMeshBufferCount() != base.getMeshBufferCount())
        return false;
    for (u32 i = 0; i < base.getMeshBufferCount(); ++i)
    {
        const scene::IMeshBuffer* a = base.getMeshBuffer(i);
        const scene::IMeshBuffer* b = target.getMeshBuffer(i);
        // A null base buffer accepts anything. Otherwise the target's buffer must exist, span the
        // same vertex range and expose component arrays.
        if (a && (!b || a->getVertexIndexStart() != b->getVertexIndexStart() ||
                  a->getVertexIndexEnd() != b->getVertexIndexEnd() || !arraysOf(b)))
            return false;
    }
    return true;
}

void CColladaMorphingMesh::prepareMorphBuffers(bool onDemand, video::IVideoDriver* driver)
{
    scene::IColladaMesh* base = getBase();
    for (u32 i = 0; base && i < base->getMeshBufferCount(); ++i)
    {
        scene::IMeshBuffer* buffer = base->getMeshBuffer(i);
        // The proxy reports the base's bounding box as its own.
        CMeshBufferProxy* proxy = buffer ? new (MemHint(0)) CMeshBufferProxy(buffer, &base->getBoundingBox()) : nullptr;
        m_proxies.push_back(proxy);
        m_bindings.push_back(nullptr);
        if (!proxy)
            continue;
        // With no streams, morph returns early, so nothing is written until the driver supplies
        // position and normal storage.
        proxy->getArrays().Position.Data = proxy->getArrays().Normal.Data = nullptr;
        if (!onDemand && driver)
        {
            // When buffers are not made on demand, they are registered up front, and the binding
            // lands in the slot pushed just above.
            requestProcessBuffer(*driver, *proxy, EPBS_REGISTER, &m_bindings.getLast(), true);
            m_prepared = true;
        }
    }
}

scene::IMeshBuffer* CColladaMorphingMesh::getMeshBuffer(u32 i) const
{
    return i < m_proxies.size() ? m_proxies[i] : nullptr;
}

const core::aabbox3df& CColladaMorphingMesh::getBoundingBox() const
{
    return getBase() ? getBase()->getBoundingBox() : m_emptyBox;
}

u32 CColladaMorphingMesh::onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
                                                      u32 buffer)
{
    if (!driver || buffer >= m_proxies.size() || !m_proxies[buffer])
        return 16;
    const u32 answer = requestProcessBuffer(*driver, *m_proxies[buffer], step, &m_bindings[buffer]);
    // Blending runs only when storage was actually handed out, so it always writes into the
    // driver's streams.
    if (answer & ProcessBufferTaken)
    {
        m_prepared = true;
        morph(buffer);
    }
    return answer;
}

void CColladaMorphingMesh::releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer)
{
    if (buffer < m_proxies.size() && m_proxies[buffer])
        collada::releaseProcessBuffer(driver, *m_proxies[buffer]);
    // Cleared even for an index with no proxy.
    m_prepared = false;
}

void CColladaMorphingMesh::morph(u32 buffer)
{
    if (buffer >= m_proxies.size() || !m_proxies[buffer] || m_targets.empty())
        return;
    // Normalised: the base takes what the targets leave.
    m_targets[0].Weight = 1.f;
    // With Method 0 the weights are normalised. For example, targets at 0.3 and 0.5 leave the base
    // 0.2. With any other method the base keeps weight 1.
    if (m_morph && m_morph->Method == 0)
        for (u32 k = 1; k < m_targets.size(); ++k)
            m_targets[0].Weight -= m_targets[k].Weight;

    CMeshBufferProxy& proxy = *m_proxies[buffer];
    video::S3DVertexComponentArrays& to = proxy.getArrays();
    if (!to.Position.Data)
        return;
    const u32 first = proxy.getVertexIndexStart();
    const u32 end = proxy.getVertexIndexEnd();
    // The first entry that counts writes, the later ones add; with none the result is zeros.
    bool written = false;
    for (u32 k = 0; k < m_targets.size(); ++k)
    {
        const STarget& entry = m_targets[k];
        if (entry.Weight == 0.f || !entry.Usable)
            continue;
        // Entries that reach this point have a mesh: the base always does, and Usable requires
        // one.
        const video::S3DVertexComponentArrays* from = arraysOf(entry.Mesh->getMeshBuffer(buffer));
        if (!from)
            continue;
        const SPositionReader position(*from);
        if (!position.Valid)
            continue;
        // Normals blend only when both sides have a normal stream and the source stream holds
        // floats.
        const bool normals = to.Normal.Data && from->Normal.Data && from->Normal.Type == video::EVCT_FLOAT;
        // If the first contributing entry brings no usable normals, the normals are zeroed so that
        // later entries add onto zero instead of leftover data.
        if (!written && !normals && to.Normal.Data)
            for (u32 v = first; v < end; ++v)
                scene::elementOf<core::vector3df>(to.Normal, v) = core::vector3df(0.f, 0.f, 0.f);
        const f32 w = entry.Weight;
        for (u32 v = first; v < end; ++v)
        {
            core::vector3df& p = scene::elementOf<core::vector3df>(to.Position, v);
            // A weight of exactly 1 skips the multiply.
            const core::vector3df value = w == 1.f ? position(v) : position(v) * w;
            p = written ? p + value : value;
            if (!normals)
                continue;
            core::vector3df& n = scene::elementOf<core::vector3df>(to.Normal, v);
            const core::vector3df& source = scene::elementOf<core::vector3df>(from->Normal, v);
            const core::vector3df weighted = w == 1.f ? source : source * w;
            n = written ? n + weighted : weighted;
        }
        written = true;
    }
    if (written)
        return;
    // Reached when nothing contributed, for example when targets at 0.4 and 0.6 give a Method 0
    // base weight of 0 and every target is unusable.
    for (u32 v = first; v < end; ++v)
    {
        scene::elementOf<core::vector3df>(to.Position, v) = core::vector3df(0.f, 0.f, 0.f);
        if (to.Normal.Data)
            scene::elementOf<core::vector3df>(to.Normal, v) = core::vector3df(0.f, 0.f, 0.f);
    }
}

} // namespace collada
} // namespace irr
