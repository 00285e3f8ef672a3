// The view of one loaded binary scene file through which a scene is built.
//
// Stand-in: only the version-check setting exists so far; the scene database's construction of
// nodes, meshes and animators fills this class in later.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace collada
{

class CColladaDatabase
{
public:
    //! What loading does with a file of another version: 0 loads it after a warning, 1 refuses it.
    static s32 VersionCheckBehavior;

    static void setVersionCheckBehavior(s32 behavior) { VersionCheckBehavior = behavior; }
};

} // namespace collada
} // namespace irr
