// The root of a binary scene as the registry of the scene's shared objects. The node and mesh
// lists hold plain pointers (the scene graph and the mesh nodes own those objects); the material
// and image lists hold one reference per entry.
#pragma once

#include "CoreList.h"
#include "collada/IObject.h"

#include <initializer_list>

namespace irr
{
class IReferenceCounted;

namespace scene
{
class ISceneNode;
class IColladaMesh;
} // namespace scene

namespace collada
{
class CImage;

class IRootSceneNode : public IObject
{
public:
    explicit IRootSceneNode(const CColladaDatabase& database) : IObject(database) {}

    //! Appends a skinned mesh.
    virtual void addSkinnedMesh(scene::IColladaMesh* mesh) { m_skinnedMeshes.push_back(mesh); }
    //! Takes a mesh that is going away out of the skinned and morphing lists.
    void forgetMesh(scene::IColladaMesh* mesh)
    {
        for (core::list<scene::IColladaMesh*>* meshes : {&m_skinnedMeshes, &m_morphingMeshes})
            for (auto it = meshes->begin(); it != meshes->end();)
                it = *it == mesh ? meshes->erase(it) : ++it;
    }

    core::list<scene::ISceneNode*> m_particleSystems;
    core::list<scene::IColladaMesh*> m_skinnedMeshes;
    core::list<scene::IColladaMesh*> m_morphingMeshes;
    core::list<scene::ISceneNode*> m_cameras;
    //! Materials (one reference each).
    core::list<IReferenceCounted*> m_materials;
    //! Images (one reference each).
    core::list<CImage*> m_images;
    core::list<scene::ISceneNode*> m_lights;
};

} // namespace collada
} // namespace irr
