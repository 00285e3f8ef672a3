/*
 * Opens a pak archive: the constructor takes a reference on the file, reads the header and
 * directory into m_fileList, and sorts that list for findArchiveEntry. openFile seeks the archive
 * to an entry and wraps it in a limited window. That window takes its start from the archive's
 * current position, so the seek must come first. Entries whose data would run past the end of the
 * file are left out of the list.
 */
#include "io/CPakReader.h"

#include "OsServices.h"
#include "io/LittleEndianReader.h"

#include <vector>

namespace irr
{
namespace io
{
namespace
{
// The header is a 4-byte tag plus a u32 offset and a u32 length. A record is a 56-byte name plus a
// u32 position and a u32 length.
const u32 HEADER_SIZE = 12;
const u32 RECORD_SIZE = 64;
const u32 NAME_SIZE = 56;
} // namespace

CPakReader::CPakReader(IReadFile* file, bool ignoreCase, bool ignorePaths)
    : m_file(file), m_ignoreCase(ignoreCase), m_ignorePaths(ignorePaths)
{
    if (!m_file)
        return;
    m_file->grab();
    scanLocalHeader();
    // The sort runs even when the scan fails, which leaves the list empty or holding whatever was
    // read.
    m_fileList.sort();
}

CPakReader::~CPakReader()
{
    if (m_file)
        m_file->drop();
}

bool CPakReader::scanLocalHeader()
{
    m_header = SPakFileHeader();
    u8 raw[HEADER_SIZE] = {};
    const s32 got = m_file->read(raw, HEADER_SIZE);
    LittleEndianReader header = LittleEndianReader::afterRead(raw, got);
    header.readBytes(m_header.tag, 4);
    m_header.offset = header.readU32();
    m_header.length = header.readU32();
    // Only the first two tag bytes are checked.
    if (header.overran() || m_header.tag[0] != 'P' || m_header.tag[1] != 'A')
        return false;

    const c8* archiveName = m_file->getFileName();
    const u32 fileSize = static_cast<u32>(m_file->getSize());
    if (m_header.offset > fileSize)
    {
        os::Printer::log("Pak directory lies past the end of the file", archiveName, ELL_ERROR);
        return false;
    }
    // Example: file size 1000, offset 900 and length 200 is cut to 100 bytes, with an error
    // logged.
    u32 directoryLength = m_header.length;
    if (directoryLength > fileSize - m_header.offset)
    {
        os::Printer::log("Pak directory runs past the end of the file", archiveName, ELL_ERROR);
        directoryLength = fileSize - m_header.offset;
    }
    if (!m_file->seek(static_cast<s32>(m_header.offset), false))
        return false;

    // The directory, held within the file's size above; the records read whole are listed.
    std::vector<u8> directory(directoryLength - directoryLength % RECORD_SIZE);
    // The size is rounded down to whole records, so 100 bytes hold one 64-byte record. An empty
    // directory is never read.
    const s32 read = directory.empty() ? 0 : m_file->read(directory.data(), static_cast<u32>(directory.size()));
    LittleEndianReader records = LittleEndianReader::afterRead(directory.data(), read);
    while (records.remaining() >= RECORD_SIZE)
    {
        SPakFileEntry entry;
        c8 name[NAME_SIZE];
        records.readBytes(name, NAME_SIZE);
        entry.fullName = core::stringc(name, NAME_SIZE);
        entry.pos = records.readU32();
        entry.length = records.readU32();
        // Written as a subtraction so that pos plus length cannot overflow u32.
        if (entry.pos > fileSize || entry.length > fileSize - entry.pos)
        {
            os::Printer::log("Skipping pak entry whose data lies past the end of the file", entry.fullName.c_str(),
                             ELL_ERROR);
            // The record's bytes are already consumed, so continuing moves on to the next record.
            continue;
        }
        entry.extractFilename(m_ignoreCase, m_ignorePaths);
        m_fileList.push_back(entry);
    }
    return true;
}

IReadFile* CPakReader::openFile(const c8* filename)
{
    const s32 index = findFile(filename);
    if (index < 0)
        return nullptr;
    const SPakFileEntry& entry = m_fileList[index];
    // All windows share m_file; each seeks it before reading, so this seek only fixes the new
    // window's start.
    if (!m_file->seek(static_cast<s32>(entry.pos), false))
        return nullptr;
    return createLimitReadFile(entry.lookupName.c_str(), m_file, static_cast<s32>(entry.length));
}

s32 CPakReader::findFile(const c8* filename)
{
    return findArchiveEntry(m_fileList, filename, m_ignoreCase, m_ignorePaths);
}

u32 CPakReader::getFileCount() const
{
    return m_fileList.size();
}

const SPakFileEntry* CPakReader::getFileInfo(u32 index) const
{
    return index < m_fileList.size() ? &m_fileList[index] : nullptr;
}

IReadFile* CPakReader::getArchiveFile() const
{
    // The caller must not drop the result without first grabbing it.
    return m_file;
}

} // namespace io
} // namespace irr
