// What the XML mesh writers share: the driver and file system they hold, and a writeMesh that makes
// the XML writer over a checked file, lets the format write its document, and reports whether every
// write went through.
#pragma once

#include "IMeshWriter.h"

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

class CXMLMeshWriter : public IMeshWriter
{
public:
    //! Grabs both (either may be null); the driver describes materials, the file system makes the
    //! XML writer.
    CXMLMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem);
    ~CXMLMeshWriter() override;

    //! False for a null file or mesh, when no XML writer can be made, or when any write fell
    //! short. The flags are not used. The file stays open.
    bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = 0) final;

protected:
    //! Writes the whole document of mesh through m_writer; file is there for log lines.
    virtual void writeDocument(IMesh* mesh, io::IWriteFile* file) = 0;

    video::IVideoDriver* m_driver;
    io::IFileSystem* m_fileSystem;
    //! The XML writer of the writeMesh call under way.
    io::IXMLWriter* m_writer;
};

} // namespace scene
} // namespace irr
