// Writes meshes in one file format.
#pragma once

#include "ESceneNodeTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace io
{
class IWriteFile;
} // namespace io

namespace scene
{
class IMesh;

//! Mesh writer codes: four characters, the first in the lowest byte.
enum EMESH_WRITER_TYPE : u32
{
    //! The engine's own XML mesh format (".irrmesh").
    EMWT_IRR_MESH = MAKE_IRR_ID('i', 'r', 'r', 'm'),
    //! COLLADA XML.
    EMWT_COLLADA = MAKE_IRR_ID('c', 'o', 'l', 'l'),
    //! STL text.
    EMWT_STL = MAKE_IRR_ID('s', 't', 'l', 0)
};

class IMeshWriter : public virtual IReferenceCounted
{
public:
    ~IMeshWriter() override {}

    virtual EMESH_WRITER_TYPE getType() const = 0;

    //! Writes the mesh to the file; flags are the writer's own options. False on failure.
    virtual bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = 0) = 0;
};
} // namespace scene
} // namespace irr
