/*
 * Writes a mesh as XML for the XML mesh writers. It wraps the target file in a checked writer,
 * asks the file system for an XML writer over it, and lets the subclass's writeDocument emit the
 * document through m_writer. It returns true only when the checked writer saw no failed write. The
 * constructor grabs the driver and file system, and the destructor drops them.
 */
#include "loaders/CXMLMeshWriter.h"

#include "IFileSystem.h"
#include "IVideoDriver.h"
#include "IWriteFile.h"
#include "IXMLWriter.h"
#include "MemHint.h"
#include "OsServices.h"
#include "io/CCheckedWriteFile.h"

namespace irr
{
namespace scene
{

CXMLMeshWriter::CXMLMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
    : m_driver(driver), m_fileSystem(fileSystem), m_writer(nullptr)
{
    if (m_driver)
        m_driver->grab();
    if (m_fileSystem)
        m_fileSystem->grab();
}

CXMLMeshWriter::~CXMLMeshWriter()
{
    if (m_fileSystem)
        m_fileSystem->drop();
    if (m_driver)
        m_driver->drop();
}

bool CXMLMeshWriter::writeMesh(io::IWriteFile* file, IMesh* mesh, s32 /*flags*/)
{
    if (!file || !mesh)
        return false;

    io::CCheckedWriteFile* checked = new (MemHint(0)) io::CCheckedWriteFile(file);
    m_writer = m_fileSystem ? m_fileSystem->createXMLWriter(checked) : nullptr;
    if (!m_writer)
    {
        os::Printer::log("Could not write file", file->getFileName(), ELL_INFORMATION);
        checked->drop();
        return false;
    }
    os::Printer::log("Writing mesh", file->getFileName(), ELL_INFORMATION);

    writeDocument(mesh, file);

    m_writer->drop();
    // Cleared so that m_writer points at a writer only while a writeMesh call is under way.
    m_writer = nullptr;
    const bool complete = !checked->failed();
    checked->drop();
    return complete;
}

} // namespace scene
} // namespace irr
