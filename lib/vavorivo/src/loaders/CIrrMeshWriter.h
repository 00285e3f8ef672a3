// Writes one static mesh as an ".irrmesh" document, the engine's own XML mesh format, which
// CIrrMeshFileLoader reads back.
#pragma once

#include "AABBox3d.h"
#include "CoreString.h"
#include "IMeshWriter.h"
#include "Vector2d.h"
#include "Vector3d.h"

namespace irr
{
namespace io
{
class IFileSystem;
class IXMLWriter;
} // namespace io

namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class IMeshBuffer;

class CIrrMeshWriter : public IMeshWriter
{
public:
    //! Grabs both (either may be null); the driver describes materials, the file system makes the
    //! XML writer.
    CIrrMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem);
    ~CIrrMeshWriter() override;

    EMESH_WRITER_TYPE getType() const override;
    //! False for a null file or mesh, when no XML writer can be made, or when any write fell
    //! short. The flags are not used. The file stays open.
    bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = 0) override;

private:
    void writeMeshBuffer(const IMeshBuffer* buffer);
    void writeBoundingBox(const core::aabbox3df& box);
    //! "x y" with six fraction digits each.
    core::stringw getVectorAsStringLine(const core::vector2df& v) const;
    //! "x y z" with six fraction digits each.
    core::stringw getVectorAsStringLine(const core::vector3df& v) const;

    video::IVideoDriver* m_driver;
    io::IFileSystem* m_fileSystem;
    //! The XML writer of the writeMesh call under way.
    io::IXMLWriter* m_writer;
};

} // namespace scene
} // namespace irr
