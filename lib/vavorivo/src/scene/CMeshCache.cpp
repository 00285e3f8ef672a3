/*
 * Keeps animated meshes under lower-cased file names, and holds one reference per entry: taken on
 * add, dropped on removal, clear or destruction. Lookups by mesh scan the entries linearly, and a
 * plain mesh is matched against the frame-0 mesh of each entry. Lookups by name use the array's
 * binary search, which may sort the entries first, and a rename sorts them again. Indices returned
 * earlier can therefore go stale after an add, a name lookup, a rename or a removal.
 */
#include "scene/CMeshCache.h"

namespace irr
{
namespace scene
{

CMeshCache::~CMeshCache()
{
    clear();
}

// A null name becomes an empty key. Lower-casing makes name lookups ignore case, so "Data/Tree.X"
// is stored as "data/tree.x".
core::stringc CMeshCache::makeKey(const c8* filename)
{
    core::stringc key(filename ? filename : "");
    key.make_lower();
    return key;
}

void CMeshCache::addMesh(const c8* filename, IAnimatedMesh* mesh)
{
    // An entry without a mesh would break every later walk over the entries.
    if (!mesh)
        return;
    // This reference belongs to the cache. Adding the same mesh twice creates two entries holding
    // two references.
    mesh->grab();
    SMeshCacheEntry entry;
    entry.Name = makeKey(filename);
    entry.Mesh = mesh;
    m_meshes.push_back(entry);
}

s32 CMeshCache::findEntry(const IAnimatedMesh* mesh) const
{
    for (u32 i = 0; i < m_meshes.size(); ++i)
        if (m_meshes[i].Mesh == mesh)
            return static_cast<s32>(i);
    return -1;
}

s32 CMeshCache::findEntry(const IMesh* mesh) const
{
    // Without this, an animated mesh without frames would match a null mesh.
    if (!mesh)
        return -1;
    for (u32 i = 0; i < m_meshes.size(); ++i)
        if (m_meshes[i].Mesh && m_meshes[i].Mesh->getMesh(0, 255, -1, -1) == mesh)
            return static_cast<s32>(i);
    return -1;
}

void CMeshCache::removeEntry(s32 index)
{
    if (index < 0)
        return;
    // The entry's reference is dropped before the entry is erased; a negative index, meaning not
    // found, is ignored earlier.
    m_meshes[static_cast<u32>(index)].Mesh->drop();
    m_meshes.erase(static_cast<u32>(index));
}

void CMeshCache::removeMesh(const IAnimatedMesh* const mesh)
{
    if (mesh)
        removeEntry(findEntry(mesh));
}

void CMeshCache::removeMesh(const IMesh* const mesh)
{
    if (mesh)
        removeEntry(findEntry(mesh));
}

u32 CMeshCache::getMeshCount() const
{
    return m_meshes.size();
}

s32 CMeshCache::getMeshIndex(const IAnimatedMesh* const mesh) const
{
    return findEntry(mesh);
}

s32 CMeshCache::getMeshIndex(const IMesh* const mesh) const
{
    return findEntry(mesh);
}

IAnimatedMesh* CMeshCache::getMeshByIndex(u32 index)
{
    return index < m_meshes.size() ? m_meshes[index].Mesh : nullptr;
}

IAnimatedMesh* CMeshCache::getMeshByFilename(const c8* filename)
{
    SMeshCacheEntry key;
    key.Name = makeKey(filename);
    key.Mesh = nullptr;
    // The array's search sorts the entries first when they are not known to be in order.
    const s32 index = m_meshes.binary_search(key);
    // A negative result means no entry has that key.
    return index >= 0 ? m_meshes[static_cast<u32>(index)].Mesh : nullptr;
}

const c8* CMeshCache::nameAt(s32 index) const
{
    // Non-negative indices must be in range; every caller passes a findEntry result or an index it
    // has checked.
    return index >= 0 ? m_meshes[static_cast<u32>(index)].Name.c_str() : nullptr;
}

const c8* CMeshCache::getMeshFilename(u32 index) const
{
    return index < m_meshes.size() ? nameAt(static_cast<s32>(index)) : nullptr;
}

const c8* CMeshCache::getMeshFilename(const IAnimatedMesh* const mesh) const
{
    return nameAt(findEntry(mesh));
}

const c8* CMeshCache::getMeshFilename(const IMesh* const mesh) const
{
    return nameAt(findEntry(mesh));
}

bool CMeshCache::rename(s32 index, const c8* filename)
{
    if (index < 0)
        return false;
    m_meshes[static_cast<u32>(index)].Name = makeKey(filename);
    // The changed name can break the order, so the array is marked unsorted and sorted at once.
    m_meshes.set_sorted(false);
    m_meshes.sort();
    return true;
}

bool CMeshCache::setMeshFilename(u32 index, const c8* filename)
{
    // The range check runs first, so rename only sees a valid index.
    return index < m_meshes.size() && rename(static_cast<s32>(index), filename);
}

bool CMeshCache::setMeshFilename(const IAnimatedMesh* const mesh, const c8* filename)
{
    return rename(findEntry(mesh), filename);
}

bool CMeshCache::setMeshFilename(const IMesh* const mesh, const c8* filename)
{
    return rename(findEntry(mesh), filename);
}

bool CMeshCache::isMeshLoaded(const c8* filename)
{
    return getMeshByFilename(filename) != nullptr;
}

void CMeshCache::clear()
{
    for (u32 i = 0; i < m_meshes.size(); ++i)
        m_meshes[i].Mesh->drop();
    m_meshes.clear();
}

void CMeshCache::clearUnusedMeshes()
{
    u32 i = 0;
    // The index advances only when nothing is removed, because erasing shifts the next entry into
    // slot i.
    while (i < m_meshes.size())
    {
        // The cache's own reference is the only one: nobody else uses the mesh.
        if (m_meshes[i].Mesh->getReferenceCount() == 1)
            removeEntry(static_cast<s32>(i));
        else
            ++i;
    }
}

} // namespace scene
} // namespace irr
