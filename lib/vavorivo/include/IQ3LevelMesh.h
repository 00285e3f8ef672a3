// A level made of three meshes (plain faces, shader-drawn faces, and one left empty) that also
// holds the level's shader records and entities.
#pragma once

#include "IAnimatedMesh.h"
#include "IQ3Shader.h"

namespace irr
{
namespace scene
{
class IQ3LevelMesh : public IAnimatedMesh
{
public:
    //! Drops mesh index; nothing when it is already gone.
    virtual void releaseMesh(s32 index) = 0;

    //! The shader of that name, loading the script file that should hold it the first time it is
    //! asked for (the name itself when fileNameIsValid). Null when not found.
    virtual const quake3::SShader* getShader(const c8* name, bool fileNameIsValid = true) = 0;

    //! The shader of that id (the low 16 bits count); null past the last.
    virtual const quake3::SShader* getShader(u32 index) const = 0;

    //! The level's entities, sorted by class name.
    virtual const quake3::tQ3EntityList& getEntityList() = 0;
};
} // namespace scene
} // namespace irr
