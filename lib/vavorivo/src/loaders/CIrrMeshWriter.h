// Writes one static mesh as an ".irrmesh" document, the engine's own XML mesh format, which
// CIrrMeshFileLoader reads back.
#pragma once

#include "AABBox3d.h"
#include "CoreString.h"
#include "loaders/CXMLMeshWriter.h"
#include "Vector2d.h"
#include "Vector3d.h"

namespace irr
{
namespace scene
{
class IMeshBuffer;

class CIrrMeshWriter : public CXMLMeshWriter
{
public:
    CIrrMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem);

    EMESH_WRITER_TYPE getType() const override;

private:
    void writeDocument(IMesh* mesh, io::IWriteFile* file) override;
    void writeMeshBuffer(const IMeshBuffer* buffer);
    void writeBoundingBox(const core::aabbox3df& box);
    //! "x y" with six fraction digits each.
    core::stringw getVectorAsStringLine(const core::vector2df& v) const;
    //! "x y z" with six fraction digits each.
    core::stringw getVectorAsStringLine(const core::vector3df& v) const;
};

} // namespace scene
} // namespace irr
