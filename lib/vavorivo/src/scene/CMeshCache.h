// The mesh cache: entries of a lower-cased name and a mesh, kept in name order lazily for lookups.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IMeshCache.h"

namespace irr
{
namespace scene
{

class CMeshCache : public IMeshCache
{
public:
    ~CMeshCache() override;

    void addMesh(const c8* filename, IAnimatedMesh* mesh) override;
    void removeMesh(const IAnimatedMesh* const mesh) override;
    void removeMesh(const IMesh* const mesh) override;
    u32 getMeshCount() const override;
    s32 getMeshIndex(const IAnimatedMesh* const mesh) const override;
    s32 getMeshIndex(const IMesh* const mesh) const override;
    IAnimatedMesh* getMeshByIndex(u32 index) override;
    IAnimatedMesh* getMeshByFilename(const c8* filename) override;
    const c8* getMeshFilename(u32 index) const override;
    const c8* getMeshFilename(const IAnimatedMesh* const mesh) const override;
    const c8* getMeshFilename(const IMesh* const mesh) const override;
    bool setMeshFilename(u32 index, const c8* filename) override;
    bool setMeshFilename(const IAnimatedMesh* const mesh, const c8* filename) override;
    bool setMeshFilename(const IMesh* const mesh, const c8* filename) override;
    bool isMeshLoaded(const c8* filename) override;
    void clear() override;
    void clearUnusedMeshes() override;

private:
    //! Entries compare by name only, with the text ordering.
    struct SMeshCacheEntry
    {
        bool operator<(const SMeshCacheEntry& other) const { return Name < other.Name; }

        core::stringc Name;
        IAnimatedMesh* Mesh;
    };

    //! The key of a name: A to Z lower-cased, nothing else changed; null is the empty key.
    static core::stringc makeKey(const c8* filename);

    s32 findEntry(const IAnimatedMesh* mesh) const;
    s32 findEntry(const IMesh* mesh) const;
    void removeEntry(s32 index);
    const c8* nameAt(s32 index) const;
    bool rename(s32 index, const c8* filename);

    core::array<SMeshCacheEntry> m_meshes;
};

} // namespace scene
} // namespace irr
