/*
 * Serves files from a platform folder as an archive. Each lookup joins the stored folder name with
 * the request and opens it as a plain file that reports the requested name; findFile reuses
 * openFile as an existence test.
 */
#include "io/CUnZipReader.h"

#include "MemHint.h"
#include "io/CUnzipReadFile.h"

namespace irr
{
namespace io
{

CUnZipReader::CUnZipReader(IFileSystem* parent, const c8* basename, bool ignoreCase, bool ignorePaths)
    : CZipReader(nullptr, ignoreCase, ignorePaths), m_parent(parent), m_basename(basename)
{
    const c8 last = m_basename.lastChar();
    if (last != '/' && last != '\\')
        m_basename += '/';
}

IReadFile* CUnZipReader::openFile(const c8* filename)
{
    if (!filename)
        return nullptr;
    core::stringc path = m_basename;
    path += filename;
    // A file that fails to open is released here, so callers get either an open file or null.
    CUnzipReadFile* file = new (MemHint(0)) CUnzipReadFile(path.c_str(), filename);
    if (file && file->isOpen())
        return file;
    if (file)
        file->drop();
    return nullptr;
}

s32 CUnZipReader::findFile(const c8* filename)
{
    IReadFile* file = openFile(filename);
    if (!file)
        return -1;
    // The probe file is only for the test and is released at once.
    file->drop();
    return 1;
}

const core::stringc& CUnZipReader::getFolderName() const
{
    return m_basename;
}

} // namespace io
} // namespace irr
