/*
 * Assembles one skinned mesh from per-slot module meshes. Each slot holds at most one module,
 * built from a category's controller. Changing a slot drops the old module, builds the new one and
 * regroups every module into merged buffers, one group per equal material for as long as the
 * vertices fit 16-bit indices. Each merged buffer owns one zeroed block, with interleaved vertices
 * followed by rebased indices, and a CColladaMeshBufferRef that draws it. When preparing a merged
 * buffer takes a process buffer, skin points each module's position and normal streams into that
 * buffer's range and lets the module skin itself.
 */
#include "collada/CColladaModularSkinnedMesh.h"

#include "IVideoDriver.h"
#include "MemHint.h"
#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CColladaMeshBufferRef.h"
#include "collada/CMaterial.h"
#include "collada/CMeshBufferProxy.h"
#include "collada/CResFile.h"
#include "collada/IRootSceneNode.h"
#include "collada/ProxyProcessBuffers.h"
#include "OsServices.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace irr
{
namespace scene
{

namespace
{
//! Slots a file may ask for beyond its categories; they can never hold a module.
const u32 MaxExtraSlots = 256;
//! Vertices one merged buffer may hold: its indices are 16-bit.
const u32 MaxMergedVertices = 65536;

u32 roundUp4(u32 n)
{
    // Rounds up to a multiple of 4: 13 gives 16, and 16 stays 16.
    return (n + 3u) & ~3u;
}

//! The texture coordinates of vertex v as floats (quantised ones read through their scale and
//! offset); false for a stream of another kind.
bool readTexCoords(const video::S3DVertexComponentArrays::STexCoordComponent& stream, u32 v, f32 out[2])
{
    // Vertex v of the stream, counted in whole strides from its data start.
    const u8* at = static_cast<const u8*>(stream.Data) + std::size_t(v) * stream.Stride;
    if (stream.Type == video::EVCT_FLOAT)
    {
        // Two floats, read by byte copy so that the element needs no alignment.
        std::memcpy(out, at, 8);
        return true;
    }
    if (stream.Type == video::EVCT_SHORT)
    {
        s16 q[2];
        std::memcpy(q, at, 4);
        // Two signed shorts, each turned into a float as offset plus scale times the stored value.
        out[0] = stream.Offset.X + stream.Scale.X * f32(q[0]);
        out[1] = stream.Offset.Y + stream.Scale.Y * f32(q[1]);
        return true;
    }
    return false;
}

//! The module's one buffer, as the proxy its skinned mesh gives.
collada::CMeshBufferProxy* moduleBuffer(IColladaSkinnedMesh* module)
{
    // Null when the module is null or its first buffer is not a proxy; such a module cannot be
    // placed in a slot.
    return module ? dynamic_cast<collada::CMeshBufferProxy*>(module->getMeshBuffer(0)) : nullptr;
}

//! The module's own vertices: its buffer's range, not the whole mesh's vertex count (a buffer
//! may start past the mesh's first vertex).
u32 moduleVertexCount(const collada::CMeshBufferProxy* proxy)
{
    if (!proxy)
        return 0;
    const u32 first = proxy->getVertexIndexStart();
    const u32 end = proxy->getVertexIndexEnd();
    // A buffer spanning vertices 10 to 25 gives 15; an empty or reversed range gives 0.
    return end > first ? end - first : 0;
}

//! The vertices of the module's source buffer, or null.
const video::S3DVertexComponentArrays* sourceArrays(collada::CMeshBufferProxy* proxy)
{
    return proxy ? collada::arraysOf(proxy->getProxiedBuffer()) : nullptr;
}

u8* offsetBy(void* data, u32 count, u32 stride, bool backwards)
{
    // The shift is signed so that a backward move below the pointer's value stays correct.
    const std::intptr_t shift = std::intptr_t(count) * std::intptr_t(stride);
    return reinterpret_cast<u8*>(reinterpret_cast<std::intptr_t>(data) + (backwards ? -shift : shift));
}
} // namespace

CColladaModularSkinnedMesh::CColladaModularSkinnedMesh(const collada::CColladaDatabase& database,
                                                       collada::SInstanceModularSkin* instance,
                                                       collada::IRootSceneNode* root, int, bool, video::IVideoDriver*)
    : IColladaSkinnedMesh(database), m_instance(instance), m_root(root), m_categoryCount(0), m_box(-1, -1, -1, 1, 1, 1),
      m_boxChanged(true)
{
    // Without an instance or a loaded image the mesh keeps no slots, and the default box stands.
    const collada::CResFile* file = m_database.getResFile();
    if (!instance || !file)
        return;
    const res::File& image = file->getFile();
    m_categoryCount = image.items(instance->Categories).Size;
    u32 extra = instance->ExtraSlots;
    if (extra > MaxExtraSlots)
    {
        os::Printer::log("Modular skin: slots beyond the categories limited to 256", ELL_WARNING);
        extra = MaxExtraSlots;
    }
    // Slots are sized without a rebuild; the per-category assignments below rebuild the buffers
    // themselves.
    setModuleCount(m_categoryCount + extra, false);
    for (u32 slot = 0; slot < m_categoryCount; ++slot)
        setCategoryModule(s32(slot), getModuleId(image.get(category(s32(slot))->Module)));
    computeBoundingBox();
}

CColladaModularSkinnedMesh::~CColladaModularSkinnedMesh()
{
    // Merged buffers go first, since their draw buffers refer to the modules' materials.
    destroyBuffers();
    for (u32 slot = 0; slot < m_modules.size(); ++slot)
        dropModule(slot);
}

const collada::SModularSkinCategory* CColladaModularSkinnedMesh::category(s32 index) const
{
    if (index < 0 || u32(index) >= m_categoryCount)
        return nullptr;
    // Only called after the range check, which needs a loaded image and an instance from
    // construction.
    return &m_database.getResFile()->getFile().items(m_instance->Categories)[u32(index)];
}

const c8* CColladaModularSkinnedMesh::getCategoryName(s32 index) const
{
    const collada::SModularSkinCategory* record = category(index);
    return record ? m_database.getResFile()->getFile().get(record->Name) : nullptr;
}

s32 CColladaModularSkinnedMesh::getCategoryModuleCount(s32 index) const
{
    const collada::SModularSkinCategory* record = category(index);
    return record ? s32(m_database.getResFile()->getFile().items(record->Modules).Size) : 0;
}

const c8* CColladaModularSkinnedMesh::getModuleName(s32 index, s32 module) const
{
    const collada::SModularSkinCategory* record = category(index);
    if (!record || module < 0)
        return nullptr;
    const res::File& image = m_database.getResFile()->getFile();
    const res::Span<collada::SModularSkinModule> modules = image.items(record->Modules);
    if (u32(module) >= modules.Size)
        return nullptr;
    const collada::SInstanceController* controller = image.get(modules[u32(module)].Controller);
    return controller ? image.get(controller->URL) : nullptr;
}

s32 CColladaModularSkinnedMesh::getModuleId(const c8* name) const
{
    // Returns the number within the first category that lists the name, or -1 if none does.
    if (!name)
        return -1;
    for (u32 c = 0; c < m_categoryCount; ++c)
        for (s32 m = 0, count = getCategoryModuleCount(s32(c)); m < count; ++m)
        {
            const c8* candidate = getModuleName(s32(c), m);
            if (candidate && std::strcmp(candidate, name) == 0)
                return m;
        }
    return -1;
}

s32 CColladaModularSkinnedMesh::getCurrentModuleId(s32 slot) const
{
    return slot >= 0 && u32(slot) < m_moduleIds.size() ? m_moduleIds[u32(slot)] : -1;
}

IColladaSkinnedMesh* CColladaModularSkinnedMesh::getModuleMesh(s32 slot) const
{
    return slot >= 0 && u32(slot) < m_modules.size() ? m_modules[u32(slot)] : nullptr;
}

const core::array<s32>* CColladaModularSkinnedMesh::getMergedSlots(u32 buffer) const
{
    return buffer < m_buffers.size() ? &m_buffers[buffer]->Slots : nullptr;
}

IMeshBuffer* CColladaModularSkinnedMesh::getMeshBuffer(u32 i) const
{
    return i < m_buffers.size() ? m_buffers[i]->Buffer : nullptr;
}

void CColladaModularSkinnedMesh::dropModule(u32 slot)
{
    IColladaSkinnedMesh* module = m_modules[slot];
    // The slot is cleared before the module is dropped, so nothing is left pointing at it.
    m_modules[slot] = nullptr;
    m_moduleIds[slot] = -1;
    if (!module)
        return;
    // The root's lists hold plain pointers: they must not keep a module that goes away.
    if (m_root)
        m_root->forgetMesh(module);
    module->drop();
}

void CColladaModularSkinnedMesh::setModuleCount(u32 count, bool update)
{
    const u32 before = m_modules.size();
    // Slots beyond the new count lose their modules before the arrays shrink.
    for (u32 slot = count; slot < before; ++slot)
        dropModule(slot);
    m_moduleIds.set_used(count);
    m_modules.set_used(count);
    for (u32 slot = before; slot < count; ++slot)
    {
        m_moduleIds[slot] = -1;
        m_modules[slot] = nullptr;
    }
    // Only shrinking changes which modules exist; new slots start empty.
    if (update && count < before)
        updateBuffer(!m_prepared);
}

void CColladaModularSkinnedMesh::setCategoryModule(s32 slot, s32 module)
{
    // Asking again for the slot's current module does nothing, so nothing is rebuilt.
    if (slot < 0 || u32(slot) >= m_modules.size() || m_moduleIds[u32(slot)] == module)
        return;
    dropModule(u32(slot));
    // A negative module leaves the span empty, so the slot is only cleared.
    const collada::SModularSkinCategory* record = module >= 0 ? category(slot) : nullptr;
    const res::File* image = record ? &m_database.getResFile()->getFile() : nullptr;
    const res::Span<collada::SModularSkinModule> modules =
        image ? image->items(record->Modules) : res::Span<collada::SModularSkinModule>{nullptr, 0};
    if (u32(module) < modules.Size)
    {
        collada::SInstanceController* controller = image->get(modules[u32(module)].Controller);
        // The controller is built through a local copy of the database.
        collada::CColladaDatabase database(m_database);
        IColladaMesh* built = controller ? database.constructController(controller, m_root) : nullptr;
        auto* skinned = dynamic_cast<IColladaSkinnedMesh*>(built);
        // A result that is not a skinned mesh with a proxy buffer is forgotten by the root and
        // dropped, and the slot stays empty.
        if (skinned && moduleBuffer(skinned))
        {
            m_modules[u32(slot)] = skinned;
            m_moduleIds[u32(slot)] = module;
        }
        else if (built)
        {
            if (m_root)
                m_root->forgetMesh(built);
            built->drop();
        }
    }
    // Every change rebuilds all merged buffers. They are built on demand, without positions or
    // normals, unless a process buffer is currently held.
    updateBuffer(!m_prepared);
}

void CColladaModularSkinnedMesh::destroyBuffers()
{
    for (u32 i = 0; i < m_buffers.size(); ++i)
    {
        SModularMeshBuffer* merged = m_buffers[i];
        if (merged->Buffer)
            merged->Buffer->drop();
        // The block holds the vertices and indices that the draw buffer points at, so the draw
        // buffer is dropped before it.
        delete[] merged->Block;
        delete merged->Binding;
        delete merged;
    }
    m_buffers.clear();
}

video::SMaterial CColladaModularSkinnedMesh::materialOf(IColladaSkinnedMesh& module)
{
    collada::SMaterial* binding = module.getMaterialBinding(0);
    const c8* id = binding ? m_database.getResFile()->getFile().get(binding->Id) : nullptr;
    collada::CMaterial* shared = collada::CMaterial::findOrConstruct(m_database, id, m_root);
    // Without a shared object the module's own buffer material is used.
    if (!shared)
        return module.getMeshBuffer(0)->getMaterial();
    const video::SMaterial material = shared->getCurrentMaterial();
    // Only a copy of the material is kept, so the reference findOrConstruct gave is released here.
    shared->drop();
    return material;
}

void CColladaModularSkinnedMesh::updateBuffer(bool onDemand)
{
    destroyBuffers();
    m_materialBindings.clear();

    // Grouping: modules with equal materials share a merged buffer, as long as its 16-bit indices
    // can still reach every vertex.
    for (u32 slot = 0; slot < m_modules.size(); ++slot)
    {
        IColladaSkinnedMesh* module = m_modules[slot];
        if (!module)
            continue;
        const u32 vertices = moduleVertexCount(moduleBuffer(module));
        // The copy is compared whole with each group's material.
        const video::SMaterial material = materialOf(*module);
        SModularMeshBuffer* group = nullptr;
        // Example: modules of 40000 and 30000 vertices with equal materials need two groups, since
        // 70000 exceeds 65536.
        for (u32 k = 0; k < m_buffers.size() && !group; ++k)
            if (m_buffers[k]->Material == material && m_buffers[k]->VertexCount + vertices <= MaxMergedVertices)
                group = m_buffers[k];
        if (!group)
        {
            group = new (MemHint(0)) SModularMeshBuffer;
            group->Material = material;
            m_buffers.push_back(group);
            // One binding per merged buffer: that of the module that opened the group.
            m_materialBindings.push_back(module->getMaterialBinding(0));
        }
        group->Slots.push_back(s32(slot));
        group->VertexCount += vertices;
    }

    // Building stops at the first group whose block cannot be allocated, and later groups are left
    // unbuilt.
    for (u32 k = 0; k < m_buffers.size(); ++k)
        if (!buildMerged(*m_buffers[k], onDemand))
            break;
    m_boxChanged = true;
}

bool CColladaModularSkinnedMesh::buildMerged(SModularMeshBuffer& merged, bool onDemand)
{
    // Layout: what any module of the group has, in the block's order.
    bool normals = false;
    bool tex0 = false;
    bool tex1 = false;
    bool colour0 = false;
    bool colour1 = false;
    u32 n = 0;
    u32 m = 0;
    collada::CMeshBufferProxy* first = nullptr;
    // A stream any module has gets a place in the layout. Vertices count each module's range, but
    // only 16-bit indices are counted.
    for (u32 i = 0; i < merged.Slots.size(); ++i)
    {
        collada::CMeshBufferProxy* b = moduleBuffer(m_modules[u32(merged.Slots[i])]);
        const video::S3DVertexComponentArrays* a = sourceArrays(b);
        if (!b)
            continue;
        if (!first)
            first = b;
        if (a)
        {
            normals = normals || a->Normal.Data;
            tex0 = tex0 || a->TexCoord[0].Data;
            tex1 = tex1 || a->TexCoord[1].Data;
            colour0 = colour0 || a->Color0.Data;
            colour1 = colour1 || a->Color1.Data;
        }
        n += moduleVertexCount(b);
        if (b->getIndexType() == video::EIT_16BIT)
            m += b->getIndexCount();
    }
    if (!first)
        return true;
    // On demand, the block holds neither positions nor normals; those streams stay null.
    normals = normals && !onDemand;
    const u32 positionBytes = onDemand ? 0 : 12;
    const u32 normalAt = positionBytes;
    const u32 tex0At = normalAt + (normals ? 12 : 0);
    const u32 tex1At = tex0At + (tex0 ? 8 : 0);
    const u32 colour0At = tex1At + (tex1 ? 8 : 0);
    const u32 colour1At = colour0At + (colour0 ? 4 : 0);
    // Example with normals, tex0 and colour0: position 0, normal 12, tex0 24, colour0 32, stride
    // 36.
    const u32 v = colour1At + (colour1 ? 4 : 0);

    // One zeroed block: streams a module lacks read as zeros.
    const u32 indexAt = roundUp4(n * v);
    merged.Size = indexAt + 2 * m;
    if (merged.Size)
    {
        merged.Block = new (std::nothrow) u8[merged.Size]();
        if (!merged.Block)
        {
            os::Printer::log("Modular skin: no memory for a merged buffer", ELL_ERROR);
            merged.Size = 0;
            return false;
        }
    }

    video::S3DVertexComponentArrays arrays;
    const auto place = [&](video::S3DVertexComponentArrays::SComponent& stream, bool present, u32 at)
    {
        // An absent stream is set to null and keeps its stride.
        stream.Data = present ? merged.Block + at : nullptr;
        if (present)
            stream.Stride = v;
    };
    place(arrays.Position, !onDemand, 0);
    place(arrays.Normal, normals, normalAt);
    place(arrays.TexCoord[0], tex0, tex0At);
    place(arrays.TexCoord[1], tex1, tex1At);
    place(arrays.Color0, colour0, colour0At);
    place(arrays.Color1, colour1, colour1At);

    u16* indices = merged.Block ? reinterpret_cast<u16*>(merged.Block + indexAt) : nullptr;
    u32 written = 0;
    u32 offset = 0;
    for (u32 i = 0; i < merged.Slots.size(); ++i)
    {
        collada::CMeshBufferProxy* b = moduleBuffer(m_modules[u32(merged.Slots[i])]);
        if (!b)
            continue;
        const video::S3DVertexComponentArrays* a = sourceArrays(b);
        const u32 f = b->getVertexIndexStart();
        const u32 c = moduleVertexCount(b);
        for (u32 k = 0; a && k < c; ++k)
        {
            // Positions and normals are not copied: skin writes them into the block.
            u8* vertex = merged.Block + std::size_t(offset + k) * v;
            for (u32 set = 0; set < 2; ++set)
            {
                const bool present = set == 0 ? tex0 : tex1;
                f32 uv[2];
                if (present && a->TexCoord[set].Data && readTexCoords(a->TexCoord[set], f + k, uv))
                    std::memcpy(vertex + (set == 0 ? tex0At : tex1At), uv, 8);
            }
            // Only 4-byte unsigned colours are copied; others stay zero.
            if (colour0 && a->Color0.Data && a->Color0.Type == video::EVCT_UBYTE)
                std::memcpy(vertex + colour0At, static_cast<const u8*>(a->Color0.Data) + (f + k) * a->Color0.Stride, 4);
            if (colour1 && a->Color1.Data && a->Color1.Type == video::EVCT_UBYTE)
                std::memcpy(vertex + colour1At, static_cast<const u8*>(a->Color1.Data) + (f + k) * a->Color1.Stride, 4);
        }
        // The module's indices count from its first vertex; in the block they count from its place.
        if (b->getIndexType() == video::EIT_16BIT)
        {
            const u16* from = static_cast<const u16*>(b->getIndices());
            for (u32 k = 0; from && k < b->getIndexCount(); ++k)
            {
                const u32 index = from[k];
                // Example: a module whose range starts at 10 with 15 vertices, placed at 100,
                // turns index 12 into 102; an index outside its range becomes 100.
                indices[written++] = u16(index >= f && index - f < c ? index - f + offset : offset);
            }
        }
        offset += c;
    }

    // The draw buffer uses the first module's material and refers to this mesh's box, which is
    // shared by all merged buffers.
    merged.Buffer = new (MemHint(0)) CColladaMeshBufferRef(first->getMaterial(), arrays, 0, n, indices, written, m_box);
    return true;
}

void CColladaModularSkinnedMesh::computeBoundingBox()
{
    // With no modules the box keeps its last value.
    bool any = false;
    for (u32 slot = 0; slot < m_modules.size(); ++slot)
    {
        if (!m_modules[slot])
            continue;
        const core::aabbox3df& box = m_modules[slot]->getBoundingBox();
        if (any)
            m_box.addInternalBox(box);
        else
            m_box = box;
        any = true;
    }
    m_boxChanged = false;
}

const core::aabbox3df& CColladaModularSkinnedMesh::getBoundingBox() const
{
    if (m_boxChanged)
        const_cast<CColladaModularSkinnedMesh*>(this)->computeBoundingBox();
    return m_box;
}

void CColladaModularSkinnedMesh::onAnimate(u32 timeMs)
{
    for (u32 slot = 0; slot < m_modules.size(); ++slot)
        if (m_modules[slot])
            m_modules[slot]->onAnimate(timeMs);
    // Animation moves vertices, so the box is recomputed at its next read.
    m_boxChanged = true;
}

u32 CColladaModularSkinnedMesh::onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver* driver,
                                                            u32 buffer)
{
    // Answers 16 when nothing is to be done: skinning off, no driver, or no draw buffer.
    if (!m_skinningEnabled || !driver || buffer >= m_buffers.size() || !m_buffers[buffer]->Buffer)
        return 16;
    SModularMeshBuffer& merged = *m_buffers[buffer];
    auto& arrays = *static_cast<video::S3DVertexComponentArrays*>(merged.Buffer->getVertices());
    const u32 answer = collada::requestProcessBuffer(*driver, *merged.Buffer, arrays, step, &merged.Binding);
    if (answer & collada::ProcessBufferTaken)
    {
        m_prepared = true;
        // Skinning runs into the arrays the request just filled.
        skin(buffer);
    }
    return answer;
}

void CColladaModularSkinnedMesh::releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer)
{
    if (buffer >= m_buffers.size() || !m_buffers[buffer]->Buffer)
        return;
    CColladaMeshBufferRef& draw = *m_buffers[buffer]->Buffer;
    collada::releaseProcessBuffer(driver, draw, *static_cast<video::S3DVertexComponentArrays*>(draw.getVertices()));
    m_prepared = false;
}

void CColladaModularSkinnedMesh::skin(u32 buffer)
{
    if (buffer >= m_buffers.size() || !m_buffers[buffer]->Buffer)
        return;
    SModularMeshBuffer& merged = *m_buffers[buffer];
    const auto& arrays = *static_cast<const video::S3DVertexComponentArrays*>(merged.Buffer->getVertices());
    void* p = arrays.Position.Data;
    void* n = arrays.Normal.Data;
    const u32 sp = arrays.Position.Stride;
    const u32 sn = arrays.Normal.Stride;
    if (!p)
        return;
    for (u32 i = 0; i < merged.Slots.size(); ++i)
    {
        IColladaSkinnedMesh* module = m_modules[u32(merged.Slots[i])];
        collada::CMeshBufferProxy* proxy = moduleBuffer(module);
        if (!proxy)
            continue;
        const u32 f = proxy->getVertexIndexStart();
        const u32 c = moduleVertexCount(proxy);
        video::S3DVertexComponentArrays& to = proxy->getArrays();
        const video::S3DVertexComponentArrays::SComponent position = to.Position;
        const video::S3DVertexComponentArrays::SComponent normal = to.Normal;
        // The module writes from its first vertex on: its first vertex lands at p.
        to.Position.Data = offsetBy(p, f, sp, true);
        to.Position.Stride = sp;
        to.Normal.Data = n ? offsetBy(n, f, sn, true) : nullptr;
        to.Normal.Stride = sn;
        module->skin(0);
        // The module's own streams are restored after each skin call.
        to.Position = position;
        to.Normal = normal;
        // Modules are laid out in slot order, as buildMerged placed them, so p moves on by the
        // module's c vertices.
        p = offsetBy(p, c, sp, false);
        if (n)
            n = offsetBy(n, c, sn, false);
    }
}

void CColladaModularSkinnedMesh::setIsSkinningEnabled(bool on)
{
    // Without a held process buffer nothing changes, not even this mesh's own flag.
    if (!m_prepared)
        return;
    for (u32 slot = 0; slot < m_modules.size(); ++slot)
        if (m_modules[slot])
            m_modules[slot]->setIsSkinningEnabled(on);
    IColladaSkinnedMesh::setIsSkinningEnabled(on);
}

} // namespace scene
} // namespace irr
