// Writes any mesh as STL, text or binary: one facet per whole triangle of every buffer, with a
// unit normal computed from its corners. The solid's name is the mesh's name in the mesh cache.
#pragma once

#include "CoreString.h"
#include "IMeshWriter.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class ISceneManager;

//! The writeMesh flag bit that asks for the binary form.
const s32 STL_WRITE_BINARY = 2;

class CSTLMeshWriter : public IMeshWriter
{
public:
    //! Grabs the manager (when not null); its mesh cache names the mesh.
    explicit CSTLMeshWriter(ISceneManager* manager);
    ~CSTLMeshWriter() override;

    EMESH_WRITER_TYPE getType() const override;
    //! Binary when the flags hold STL_WRITE_BINARY, else text. False for a null file or mesh and
    //! when any write fell short.
    bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = 0) override;

private:
    bool writeMeshBinary(io::IWriteFile* file, IMesh* mesh, s32 flags);
    bool writeMeshASCII(io::IWriteFile* file, IMesh* mesh, s32 flags);
    void writeFace(io::IWriteFile* file, const core::vector3df& v1, const core::vector3df& v2,
                   const core::vector3df& v3);
    //! "x y z" with six fraction digits each, and a line feed.
    void getVectorAsStringLine(const core::vector3df& v, core::stringc& s) const;
    core::stringc meshName(IMesh* mesh) const;

    ISceneManager* m_manager;
};

} // namespace scene
} // namespace irr
