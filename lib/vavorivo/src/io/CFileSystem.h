// The engine's file system: archives mounted in three groups (zip, pak, folder), each asked in the
// order added, before the plain path.
#pragma once

#include "CoreArray.h"
#include "IFileSystem.h"

#include <cstdio>

namespace irr
{
namespace io
{
class CPakReader;
class CUnZipReader;
class CZipReader;

class CFileSystem : public IFileSystem
{
public:
    CFileSystem();
    ~CFileSystem() override;

    IReadFile* createAndOpenFile(const c8* filename) override;
    IReadFile* createMemoryReadFile(void* memory, s32 len, const c8* fileName,
                                    bool deleteMemoryWhenDropped = false) override;
    IWriteFile* createAndWriteFile(const c8* filename, bool append = false) override;
    bool addZipFileArchive(const c8* filename, bool ignoreCase = true, bool ignorePaths = true) override;
    bool addWholeZipFileArchive(const c8* filename, bool ignoreCase = true, bool ignorePaths = true) override;
    bool addFolderFileArchive(const c8* filename, bool ignoreCase = true, bool ignorePaths = true) override;
    bool addPakFileArchive(const c8* filename, bool ignoreCase = true, bool ignorePaths = true) override;
    bool removeFileArchive(const c8* filename) override;
    const c8* getWorkingDirectory() override;
    bool changeWorkingDirectoryTo(const c8* newDirectory) override;
    core::stringc getAbsolutePath(const core::stringc& filename) const override;
    core::stringc getFileDir(const core::stringc& filename) const override;
    core::stringc getFileBasename(const core::stringc& filename, bool keepExtension = true) const override;
    IFileList* createFileList() const override;
    bool existFile(const c8* filename) const override;
    bool existFile(const core::stringc& filename) const override;
    IXMLReader* createXMLReader(const c8* filename) override;
    IXMLReader* createXMLReader(IReadFile* file) override;
    IXMLReaderUTF8* createXMLReaderUTF8(const c8* filename) override;
    IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file) override;
    IXMLWriter* createXMLWriter(const c8* filename) override;
    IXMLWriter* createXMLWriter(IWriteFile* file) override;
    IAttributes* createEmptyAttributes(video::IVideoDriver* driver = nullptr) override;

    //! Where read and write files open platform files: fopen with the name and mode unchanged.
    static FILE* open(const c8* name, const c8* mode);

private:
    //! Filled and returned by getWorkingDirectory (the empty text when the platform cannot tell).
    core::stringc m_workingDirectory;
    core::array<CZipReader*> m_zipFileSystem;
    core::array<CPakReader*> m_pakFileSystem;
    core::array<CUnZipReader*> m_unzipFileSystem;
};

//! A new file system without archives (one reference for the caller).
IFileSystem* createFileSystem();
} // namespace io
} // namespace irr
