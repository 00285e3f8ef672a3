/*
 * Provides the engine file system over three lists of mounted readers (zip, pak and folder) and
 * the platform's own files. Lookups by name ask every zip reader, then every pak reader, then
 * every folder reader, each in the order added, and use the plain path only when none answers.
 * Each list holds one reference per reader, which is dropped on removal or in the destructor. The
 * path helpers split names at either slash kind, and the XML helpers wrap files opened through the
 * same lookup.
 */
#include "io/CFileSystem.h"

#include "IReadFile.h"
#include "IWriteFile.h"
#include "IXMLReader.h"
#include "MemHint.h"
#include "OsServices.h"
#include "io/CAttributes.h"
#include "io/CFileList.h"
#include "io/CPakReader.h"
#include "io/CUnZipReader.h"
#include "io/CXMLWriter.h"
#include "io/CZipReader.h"
#include "io/PlatformFile.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace irr
{
namespace io
{

namespace
{
// Opens the archive file through the file system (so an archive may lie inside another one) and
// appends a reader over it; the reader keeps its own reference on the file. A reader refused by
// accept is dropped with a log line and nothing is mounted.
template <class TReader>
bool addArchive(IFileSystem* fileSystem, core::array<TReader*>& archives, const c8* filename, bool ignoreCase,
                bool ignorePaths, bool (*accept)(const TReader&) = nullptr)
{
    // Because the name goes through createAndOpenFile, an archive is first looked for inside
    // archives that are already mounted.
    IReadFile* file = fileSystem->createAndOpenFile(filename);
    if (!file)
        return false;
    TReader* reader = new (MemHint(0)) TReader(file, ignoreCase, ignorePaths);
    file->drop();
    if (!reader)
        return false;
    // With no accept function, every reader that was made is mounted.
    if (accept && !accept(*reader))
    {
        os::Printer::log("Not mounting an archive that is not whole", filename, ELL_ERROR);
        reader->drop();
        return false;
    }
    archives.push_back(reader);
    return true;
}

// Drops and removes the newest reader whose name matches; false when none does.
template <class TReader, class TName>
bool removeArchive(core::array<TReader*>& archives, const c8* filename, TName nameOf)
{
    // The search runs from the end, so if a name is mounted twice the later one is removed first;
    // one call removes one reader.
    for (s32 i = static_cast<s32>(archives.size()) - 1; i >= 0; --i)
    {
        const c8* name = nameOf(archives[static_cast<u32>(i)]);
        // A reader with no archive file gives a null name and never matches.
        if (name && std::strcmp(name, filename) == 0)
        {
            archives[static_cast<u32>(i)]->drop();
            archives.erase(static_cast<u32>(i));
            return true;
        }
    }
    return false;
}

template <class TReader> const c8* archiveFileName(TReader* reader)
{
    IReadFile* file = reader->getArchiveFile();
    return file ? file->getFileName() : nullptr;
}

template <class TReader> void dropAll(core::array<TReader*>& archives)
{
    for (u32 i = 0; i < archives.size(); ++i)
        archives[i]->drop();
    archives.clear();
}

// A reader made by create over the file the file system opens for the name; the reader holds the
// file while it needs it, so the file system's own reference is dropped. Null when nothing opens.
template <class TReader>
TReader* readerForName(IFileSystem* fileSystem, const c8* filename, TReader* (*create)(IReadFile*))
{
    IReadFile* file = fileSystem->createAndOpenFile(filename);
    if (!file)
        return nullptr;
    TReader* reader = create(file);
    file->drop();
    return reader;
}

// Position of the last "/" or backslash, or −1.
s32 lastSeparator(const core::stringc& name)
{
    const s32 slash = name.findLast('/');
    const s32 backslash = name.findLast('\\');
    return slash > backslash ? slash : backslash;
}
} // namespace

CFileSystem::CFileSystem()
{
    m_zipFileSystem.setAllocGranularity(1);
    m_pakFileSystem.setAllocGranularity(1);
    m_unzipFileSystem.setAllocGranularity(1);
}

CFileSystem::~CFileSystem()
{
    dropAll(m_zipFileSystem);
    dropAll(m_pakFileSystem);
    dropAll(m_unzipFileSystem);
}

FILE* CFileSystem::open(const c8* name, const c8* mode)
{
    return openPlatformFile(name, mode);
}

// The first reader that opens the name wins, so an earlier archive hides the same name in later
// ones and on disk; a null name gives null.
IReadFile* CFileSystem::createAndOpenFile(const c8* filename)
{
    if (!filename)
        return nullptr;
    for (u32 i = 0; i < m_zipFileSystem.size(); ++i)
        if (IReadFile* file = m_zipFileSystem[i]->openFile(filename))
            return file;
    for (u32 i = 0; i < m_pakFileSystem.size(); ++i)
        if (IReadFile* file = m_pakFileSystem[i]->openFile(filename))
            return file;
    for (u32 i = 0; i < m_unzipFileSystem.size(); ++i)
        if (IReadFile* file = m_unzipFileSystem[i]->openFile(filename))
            return file;
    return createReadFile(filename);
}

IReadFile* CFileSystem::createMemoryReadFile(void* memory, s32 len, const c8* fileName, bool deleteMemoryWhenDropped)
{
    // Null memory gives null without making a file.
    if (!memory)
        return nullptr;
    return io::createMemoryReadFile(memory, len, fileName, deleteMemoryWhenDropped);
}

IWriteFile* CFileSystem::createAndWriteFile(const c8* filename, bool append)
{
    return createWriteFile(filename, append);
}

bool CFileSystem::addZipFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths)
{
    return addArchive(this, m_zipFileSystem, filename, ignoreCase, ignorePaths);
}

bool CFileSystem::addWholeZipFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths)
{
    return addArchive<CZipReader>(this, m_zipFileSystem, filename, ignoreCase, ignorePaths,
                                  [](const CZipReader& reader) { return reader.isWhole(); });
}

bool CFileSystem::addPakFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths)
{
    return addArchive(this, m_pakFileSystem, filename, ignoreCase, ignorePaths);
}

bool CFileSystem::addFolderFileArchive(const c8* filename, bool ignoreCase, bool ignorePaths)
{
    CUnZipReader* reader = new (MemHint(0)) CUnZipReader(this, filename, ignoreCase, ignorePaths);
    if (reader)
        m_unzipFileSystem.push_back(reader);
    return true;
}

bool CFileSystem::removeFileArchive(const c8* filename)
{
    if (!filename)
        return false;
    // The search stops at the first list with a match: zip readers are tried first, then pak
    // readers, then folders, matched by the folder name they were given.
    return removeArchive(m_zipFileSystem, filename, archiveFileName<CZipReader>) ||
           removeArchive(m_pakFileSystem, filename, archiveFileName<CPakReader>) ||
           removeArchive(m_unzipFileSystem, filename,
                         [](CUnZipReader* reader) { return reader->getFolderName().c_str(); });
}

const c8* CFileSystem::getWorkingDirectory()
{
    // The directory is read again on each call, so a change of directory made in between is seen;
    // the pointer stays valid until the next call.
    m_workingDirectory = CFileList::readWorkingDirectory();
    return m_workingDirectory.c_str();
}

bool CFileSystem::changeWorkingDirectoryTo(const c8* newDirectory)
{
    // A null name gives false without calling chdir, which returns 0 on success.
    return newDirectory && chdir(newDirectory) == 0;
}

core::stringc CFileSystem::getAbsolutePath(const core::stringc& filename) const
{
    c8 resolved[PATH_MAX];
    // realpath resolves relative parts and links, and it fails when the path does not exist; in
    // that case the name is returned unchanged.
    if (realpath(filename.c_str(), resolved))
        return core::stringc(resolved);
    return filename;
}

core::stringc CFileSystem::getFileDir(const core::stringc& filename) const
{
    // For example "a/b/c.txt" gives "a/b", and "c.txt", which has no separator, gives ".".
    const s32 s = lastSeparator(filename);
    if (s < 0)
        return core::stringc(".");
    return filename.subString(0, s);
}

core::stringc CFileSystem::getFileBasename(const core::stringc& filename, bool keepExtension) const
{
    const s32 length = static_cast<s32>(filename.size());
    const s32 s = lastSeparator(filename);
    // Only a dot in the last path component starts an extension.
    s32 extension = 0;
    if (!keepExtension)
    {
        const s32 dot = filename.findLast('.');
        if (dot > s)
            extension = length - dot;
    }

    if (s >= 0)
    {
        const s32 n = length - s - 1 - extension;
        // A trailing separator, or nothing left once the extension is removed, gives the empty
        // string; for example "dir/.cfg" has n = 8 − 3 − 1 − 4 = 0.
        if (n < 1 || s == length - 1)
            return core::stringc();
        return filename.subString(static_cast<u32>(s + 1), n);
    }
    if (extension == 0)
        return filename;
    return filename.subString(0, length - extension);
}

IFileList* CFileSystem::createFileList() const
{
    return new (MemHint(0)) CFileList();
}

bool CFileSystem::existFile(const c8* filename) const
{
    if (!filename)
        return false;
    for (u32 i = 0; i < m_zipFileSystem.size(); ++i)
        if (m_zipFileSystem[i]->findFile(filename) != -1)
            return true;
    for (u32 i = 0; i < m_pakFileSystem.size(); ++i)
        if (m_pakFileSystem[i]->findFile(filename) != -1)
            return true;
    for (u32 i = 0; i < m_unzipFileSystem.size(); ++i)
        if (m_unzipFileSystem[i]->findFile(filename) != -1)
            return true;
    // Only reached when no mounted reader knows the name; the file counts as existing if it can be
    // opened for reading, and it is closed again at once.
    FILE* file = open(filename, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool CFileSystem::existFile(const core::stringc& filename) const
{
    return existFile(filename.c_str());
}

IXMLReader* CFileSystem::createXMLReader(const c8* filename)
{
    return readerForName(this, filename, createIXMLReader);
}

IXMLReader* CFileSystem::createXMLReader(IReadFile* file)
{
    // A null file gives null instead of a reader.
    return file ? createIXMLReader(file) : nullptr;
}

IXMLReaderUTF8* CFileSystem::createXMLReaderUTF8(const c8* filename)
{
    return readerForName(this, filename, createIXMLReaderUTF8);
}

IXMLReaderUTF8* CFileSystem::createXMLReaderUTF8(IReadFile* file)
{
    return file ? createIXMLReaderUTF8(file) : nullptr;
}

IXMLWriter* CFileSystem::createXMLWriter(const c8* filename)
{
    IWriteFile* file = createAndWriteFile(filename, false);
    if (!file)
        return nullptr;
    IXMLWriter* writer = createXMLWriter(file);
    file->drop();
    return writer;
}

IXMLWriter* CFileSystem::createXMLWriter(IWriteFile* file)
{
    return new (MemHint(0)) CXMLWriter(file);
}

IAttributes* CFileSystem::createEmptyAttributes(video::IVideoDriver* driver)
{
    return new (MemHint(0)) CAttributes(driver);
}

IFileSystem* createFileSystem()
{
    return new (MemHint(0)) CFileSystem();
}
} // namespace io
} // namespace irr
