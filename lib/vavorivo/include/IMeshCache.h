// Remembers every loaded or generated mesh under the name it was asked for, so that asking for
// the same name again returns the same mesh.
#pragma once

#include "IAnimatedMesh.h"

namespace irr
{
namespace scene
{

class IMeshCache : public virtual IReferenceCounted
{
public:
    virtual ~IMeshCache() {}

    //! Takes a reference on the mesh and enters it under the lower-cased name; a name may be entered
    //! twice.
    virtual void addMesh(const c8* filename, IAnimatedMesh* mesh) = 0;

    //! Drops and removes the first entry of the mesh; the other entries keep their order.
    virtual void removeMesh(const IAnimatedMesh* const mesh) = 0;
    //! The same for the entry whose frame-0 mesh is the given one.
    virtual void removeMesh(const IMesh* const mesh) = 0;

    virtual u32 getMeshCount() const = 0;

    //! Position of the first entry of the mesh, or -1.
    virtual s32 getMeshIndex(const IAnimatedMesh* const mesh) const = 0;
    virtual s32 getMeshIndex(const IMesh* const mesh) const = 0;

    //! The mesh of an entry, or null when the index is not below the count.
    virtual IAnimatedMesh* getMeshByIndex(u32 index) = 0;

    //! The mesh entered under the name (compared lower-cased), or null. Puts the entries in name
    //! order first.
    virtual IAnimatedMesh* getMeshByFilename(const c8* filename) = 0;

    //! The stored name, or null when absent. Valid until an entry is added, removed or renamed, or
    //! the entries are sorted by a lookup.
    virtual const c8* getMeshFilename(u32 index) const = 0;
    virtual const c8* getMeshFilename(const IAnimatedMesh* const mesh) const = 0;
    virtual const c8* getMeshFilename(const IMesh* const mesh) const = 0;

    //! Renames an entry (lower-cased) and puts the entries back in name order; false when the
    //! entry was not found.
    virtual bool setMeshFilename(u32 index, const c8* filename) = 0;
    virtual bool setMeshFilename(const IAnimatedMesh* const mesh, const c8* filename) = 0;
    virtual bool setMeshFilename(const IMesh* const mesh, const c8* filename) = 0;

    virtual bool isMeshLoaded(const c8* filename) = 0;

    //! Drops every mesh and removes every entry.
    virtual void clear() = 0;

    //! Drops and removes the meshes that only the cache holds.
    virtual void clearUnusedMeshes() = 0;
};

} // namespace scene
} // namespace irr
