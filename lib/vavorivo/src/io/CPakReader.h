// Pak archive reader: a header pointing at a directory of fixed 64-byte records, each naming an
// uncompressed file stored in the archive. Entries open as windows onto the archive file.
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

//! The 12-byte pak header as last read.
struct SPakFileHeader
{
    c8 tag[4] = {0, 0, 0, 0};
    u32 offset = 0;
    u32 length = 0;
};

//! One directory record.
struct SPakFileEntry : SArchiveEntryName
{
    u32 pos = 0;
    u32 length = 0;
};

class CPakReader : public IReferenceCounted
{
public:
    //! Reads the directory; a null file gives no entries.
    CPakReader(IReadFile* file, bool ignoreCase, bool ignorePaths);
    ~CPakReader() override;

    //! A window onto the entry's data named by its lookup name, or null when not found.
    virtual IReadFile* openFile(const c8* filename);

    //! Index of the entry matching the request, or −1.
    s32 findFile(const c8* filename);

    //! The entries, sorted by lookup name.
    u32 getFileCount() const;
    const SPakFileEntry* getFileInfo(u32 index) const;

    //! The archive file; no reference is added.
    IReadFile* getArchiveFile() const;

private:
    //! Reads the header and the directory records; false when the file is no pak archive.
    bool scanLocalHeader();

    IReadFile* m_file;
    SPakFileHeader m_header;
    core::array<SPakFileEntry> m_fileList;
    bool m_ignoreCase;
    bool m_ignorePaths;
};

} // namespace io
} // namespace irr
