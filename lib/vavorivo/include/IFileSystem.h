// The engine's file system: opens files by name through the mounted archives and the plain path,
// and makes write files, memory files, XML readers and writers, attribute lists and folder lists.
#pragma once

#include "BaseTypes.h"
#include "CoreString.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace io
{
class IAttributes;
class IFileList;
class IReadFile;
class IWriteFile;
class IXMLWriter;
template <class char_type, class super_class> class IIrrXMLReader;
typedef IIrrXMLReader<wchar_t, IReferenceCounted> IXMLReader;
typedef IIrrXMLReader<c8, IReferenceCounted> IXMLReaderUTF8;

//! Every object an operation returns carries one reference, which belongs to the caller.
class IFileSystem : public virtual IReferenceCounted
{
public:
    virtual ~IFileSystem() {}

    //! Opens a file for reading: zip archives in the order added, then pak archives, then folder
    //! archives, then the plain path. Null when none yields the file.
    virtual IReadFile* createAndOpenFile(const c8* filename) = 0;

    //! A read file over a memory block (released with delete[] when deleteMemoryWhenDropped);
    //! null for a null block.
    virtual IReadFile* createMemoryReadFile(void* memory, s32 len, const c8* fileName,
                                            bool deleteMemoryWhenDropped = false) = 0;

    //! Opens a platform file for writing (cut to nothing) or appending; null when that fails.
    virtual IWriteFile* createAndWriteFile(const c8* filename, bool append = false) = 0;

    //! Mounts a zip archive, itself opened through createAndOpenFile; false when it cannot be opened.
    virtual bool addZipFileArchive(const c8* filename, bool ignoreCase = true, bool ignorePaths = true) = 0;

    //! Mounts a zip archive as addZipFileArchive does, but only a whole one: its entries from the
    //! first byte and its end record closing the file. False, with a log line and nothing mounted,
    //! for a cut archive or a foreign file as for one that cannot be opened.
    virtual bool addWholeZipFileArchive(const c8* filename, bool ignoreCase = true, bool ignorePaths = true) = 0;

    //! Mounts a platform folder; always true (the folder is not checked).
    virtual bool addFolderFileArchive(const c8* filename, bool ignoreCase = true, bool ignorePaths = true) = 0;

    //! Mounts a pak archive, itself opened through createAndOpenFile; false when it cannot be opened.
    virtual bool addPakFileArchive(const c8* filename, bool ignoreCase = true, bool ignorePaths = true) = 0;

    //! Unmounts the newest archive of that name: zip archives, then pak archives, then folders (a
    //! folder's name ends in "/"). False when none matches.
    virtual bool removeFileArchive(const c8* filename) = 0;

    //! The process's working directory; the text stays valid until the next call.
    virtual const c8* getWorkingDirectory() = 0;

    //! Changes the process's working directory; true when the platform accepts it.
    virtual bool changeWorkingDirectoryTo(const c8* newDirectory) = 0;

    //! The resolved absolute path of an existing file, otherwise the name unchanged.
    virtual core::stringc getAbsolutePath(const core::stringc& filename) const = 0;

    //! The folder part without its closing separator: "." without a separator, "" for a name
    //! whose only separator is its first character.
    virtual core::stringc getFileDir(const core::stringc& filename) const = 0;

    //! The part after the last separator, without the extension unless keepExtension.
    virtual core::stringc getFileBasename(const core::stringc& filename, bool keepExtension = true) const = 0;

    //! The entries of the working directory.
    virtual IFileList* createFileList() const = 0;

    //! True when createAndOpenFile would find the name in an archive or on the plain path.
    virtual bool existFile(const c8* filename) const = 0;
    virtual bool existFile(const core::stringc& filename) const = 0;

    //! A wide-character XML reader over the named file, or null.
    virtual IXMLReader* createXMLReader(const c8* filename) = 0;
    virtual IXMLReader* createXMLReader(IReadFile* file) = 0;

    //! A narrow-character XML reader over the named file, or null.
    virtual IXMLReaderUTF8* createXMLReaderUTF8(const c8* filename) = 0;
    virtual IXMLReaderUTF8* createXMLReaderUTF8(IReadFile* file) = 0;

    //! An XML writer into a new file of that name, or null when it cannot be created.
    virtual IXMLWriter* createXMLWriter(const c8* filename) = 0;
    //! An XML writer into the file (a null file gives a writer that writes nothing).
    virtual IXMLWriter* createXMLWriter(IWriteFile* file) = 0;

    //! A new empty attribute list bound to the driver (which may be null).
    virtual IAttributes* createEmptyAttributes(video::IVideoDriver* driver = nullptr) = 0;
};
} // namespace io
} // namespace irr
