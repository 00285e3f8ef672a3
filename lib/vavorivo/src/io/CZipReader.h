// Zip archive reader: indexes an archive by walking its local file headers from the first byte
// and opens entries as windows (stored) or as inflated memory files (deflated).
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IReadFile.h"
#include "IReferenceCounted.h"
#include "io/SArchiveEntryName.h"

namespace irr
{
namespace io
{

//! A local file header as the reader uses it (30 bytes on disk, little-endian).
struct SZipFileHeader
{
    u32 signature = 0;
    u16 versionNeeded = 0;
    u16 generalFlags = 0;
    u16 compressionMethod = 0;
    u16 lastModTime = 0;
    u16 lastModDate = 0;
    u32 crc32 = 0;
    u32 compressedSize = 0;
    u32 uncompressedSize = 0;
    u16 nameLength = 0;
    u16 extraLength = 0;
};

//! One indexed entry.
struct SZipFileEntry : SArchiveEntryName
{
    //! Absolute offset of the entry's data in the archive file.
    s32 dataPosition = 0;
    //! The local header, with the sizes and CRC taken from the central directory for entries that
    //! keep them in a data descriptor.
    SZipFileHeader header;
    //! A stored entry's checksum has been verified once.
    bool checked = false;
};

class CZipReader : public virtual IReferenceCounted
{
public:
    //! Reads the index of the archive (expected at its start); a null file gives no entries.
    CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths);
    ~CZipReader() override;

    //! findFile, then openFile(index); null when not found or not openable.
    virtual IReadFile* openFile(const c8* filename);

    //! Index of the entry matching the request, or −1.
    s32 findFile(const c8* filename);

    //! A stored entry as a window named by its lookup name, a deflated one inflated into a memory
    //! file named by its full name; null (with a log line) when the entry cannot be read.
    IReadFile* openFile(s32 index);

    //! The entries, sorted by lookup name.
    u32 getFileCount() const;
    const SZipFileEntry* getFileInfo(u32 index) const;

    //! Whether the archive is whole: its first local header (or, with no entries, its end record) at
    //! its first byte and its end of central directory record, with its comment, closing the file.
    //! A cut archive or a foreign file is not, though it mounts with what could be read of it.
    bool isWhole() const;

    //! The archive file (null for a folder archive); no reference is added.
    IReadFile* getArchiveFile() const;

protected:
    //! Indexes one local header; false at the end of the entries (or at damage).
    bool scanLocalHeader();

    //! Reads the central directory once, keeping the sizes of entries written with a data
    //! descriptor; false when it cannot be read.
    bool readCentralDirectory();

    IReadFile* openStored(SZipFileEntry& entry);
    IReadFile* openDeflated(const SZipFileEntry& entry);

    //! Logs the line for an entry that cannot be read, reports it as a damaged file named
    //! "<archive>/<entry>" (problem says what is wrong with it, after "it") and gives null.
    IReadFile* refuseEntry(const SZipFileEntry& entry, const c8* logLine, const c8* problem) const;

    IReadFile* m_file;
    bool m_ignoreCase;
    bool m_ignorePaths;
    core::array<SZipFileEntry> m_fileList;

private:
    //! Sizes of an entry as the central directory records them, keyed by its local header offset.
    struct SDirectoryRecord
    {
        u32 localHeaderOffset;
        u32 crc32;
        u32 compressedSize;
        u32 uncompressedSize;
        bool operator<(const SDirectoryRecord& other) const { return localHeaderOffset < other.localHeaderOffset; }
    };

    //! The end of central directory record nearest the file's end whose comment fits in the file.
    struct SEndRecord
    {
        bool found = false;
        //! Its comment ends exactly at the file's end.
        bool closesFile = false;
        s32 position = 0;
        u16 entryCount = 0;
        u32 directorySize = 0;
        u32 directoryOffset = 0;
    };

    //! Searches the file's tail for the end record once; the file position is kept.
    const SEndRecord& findEndRecord();

    core::array<SDirectoryRecord> m_directory;
    bool m_directoryRead;
    SEndRecord m_endRecord;
    bool m_endRecordSearched;
    bool m_whole;
};

} // namespace io
} // namespace irr
