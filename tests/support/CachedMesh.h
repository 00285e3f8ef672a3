// Puts a test's mesh into a scene manager's mesh cache under a name, as a loader would.
#pragma once

#include "IMeshCache.h"
#include "ISceneManager.h"
#include "SAnimatedMesh.h"

namespace test_support
{
//! Caches the mesh as the one frame of an animated mesh of that name. The caller's reference goes
//! to the cache; the mesh is returned.
template <class M> M* cacheMesh(irr::scene::ISceneManager* smgr, const char* name, M* mesh)
{
    auto* animated = new irr::scene::SAnimatedMesh();
    animated->addMesh(mesh);
    mesh->drop();
    smgr->getMeshCache()->addMesh(name, animated);
    animated->drop();
    return mesh;
}
} // namespace test_support
