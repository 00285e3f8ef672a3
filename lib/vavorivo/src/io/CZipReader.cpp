/*
 * Indexes a zip archive by walking its local file headers from the file's current position, then
 * opens entries on request. Each scanLocalHeader call reads one header and its name, skips the
 * extra field and seeks past the data. For entries whose sizes follow the data, it fetches those
 * sizes from the central directory; that directory is read lazily once, and its records are kept
 * sorted by local header offset. The end of central directory record is also located once, by
 * scanning the file's tail backward, and decides whether the archive counts as whole. Opened
 * stored entries are CRC-checked once and returned as a window over the archive file. Deflated
 * entries are fully inflated into memory and checked for size and CRC. Every failure to open goes
 * through refuseEntry.
 */
#include "io/CZipReader.h"

#include "OsServices.h"
#include "io/LittleEndianReader.h"

#include <climits>
#include <new>
#include <zlib.h>

namespace irr
{
namespace io
{
namespace
{
// Zip signatures and fixed record sizes; the 22-byte end record excludes its comment and the 30-
// and 46-byte headers exclude their names, extra fields and comments.
const u32 LOCAL_HEADER_SIGNATURE = 0x04034B50;
const u32 CENTRAL_HEADER_SIGNATURE = 0x02014B50;
const u32 END_OF_DIRECTORY_SIGNATURE = 0x06054B50;
const u32 DATA_DESCRIPTOR_SIGNATURE = 0x08074B50;
const u32 LOCAL_HEADER_SIZE = 30;
const u32 CENTRAL_HEADER_SIZE = 46;
const u32 END_OF_DIRECTORY_SIZE = 22;
const u16 FLAG_ENCRYPTED = 0x0001;
const u16 FLAG_DATA_DESCRIPTOR = 0x0008;
//! Longest file name kept; longer entries are skipped.
const u32 MAX_NAME_LENGTH = 1023;
//! Deflate cannot expand data by more than about 1032 to 1.
const u64 MAX_DEFLATE_RATIO = 1032;

// Reads the fields in on-disk order; the reader's position advances with each read, so the order
// of these lines is the record's layout.
void parseLocalHeader(LittleEndianReader& in, SZipFileHeader& h)
{
    h.signature = in.readU32();
    h.versionNeeded = in.readU16();
    h.generalFlags = in.readU16();
    h.compressionMethod = in.readU16();
    h.lastModTime = in.readU16();
    h.lastModDate = in.readU16();
    h.crc32 = in.readU32();
    h.compressedSize = in.readU32();
    h.uncompressedSize = in.readU32();
    h.nameLength = in.readU16();
    h.extraLength = in.readU16();
}
} // namespace

CZipReader::CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths)
    : m_file(file), m_ignoreCase(ignoreCase), m_ignorePaths(ignorePaths), m_directoryRead(false),
      m_endRecordSearched(false), m_whole(false)
{
    if (!m_file)
        return;
    m_file->grab();
    const s32 start = m_file->getPos();
    const bool firstHeader = scanLocalHeader();
    // The first call's result is kept because it decides wholeness; the loop has no body because
    // each successful scan leaves the file at the next header.
    while (firstHeader && scanLocalHeader())
    {
    }
    m_fileList.sort();
    // Whole: entries from the first byte (or an archive that is only its end record) and the end
    // record, with its comment, closing the file. A cut archive lacks the end record, junk the header.
    const SEndRecord& end = findEndRecord();
    // For example, an archive with no entries is just its end record, so the record's position
    // equals start even though no local header was found.
    m_whole = end.closesFile && (firstHeader || end.position == start);
}

CZipReader::~CZipReader()
{
    if (m_file)
        m_file->drop();
}

bool CZipReader::scanLocalHeader()
{
    const s32 headerPos = m_file->getPos();
    u8 raw[LOCAL_HEADER_SIZE];
    LittleEndianReader header = LittleEndianReader::afterRead(raw, m_file->read(raw, LOCAL_HEADER_SIZE));
    SZipFileEntry entry;
    SZipFileHeader& h = entry.header;
    parseLocalHeader(header, h);
    if (header.overran())
    {
        // A local header cut short; anything else (an end record, nothing at all) ends the scan quietly.
        if (h.signature == LOCAL_HEADER_SIGNATURE)
            os::Printer::log("Truncated zip archive", m_file->getFileName(), ELL_ERROR);
        return false;
    }
    // A different signature, such as the central directory's, is the normal end of the entries.
    if (h.signature != LOCAL_HEADER_SIGNATURE)
        return false;

    const c8* archiveName = m_file->getFileName();
    bool keep = true;
    // The entry is not kept, but its name is skipped by seeking, so the scan can continue to the
    // next entry.
    if (h.nameLength > MAX_NAME_LENGTH)
    {
        os::Printer::log("Skipping zip entry with a file name of 1024 bytes or more", archiveName, ELL_WARNING);
        keep = false;
        if (!m_file->seek(h.nameLength, true))
            return false;
    }
    else
    {
        // The buffer holds the longest accepted name; the string is built from the length, so no
        // terminator is needed.
        c8 name[MAX_NAME_LENGTH + 1];
        if (m_file->read(name, h.nameLength) != static_cast<s32>(h.nameLength))
        {
            os::Printer::log("Truncated zip archive", archiveName, ELL_ERROR);
            return false;
        }
        entry.fullName = core::stringc(name, h.nameLength);
    }
    if (h.extraLength && !m_file->seek(h.extraLength, true))
        return false;
    entry.dataPosition = m_file->getPos();

    if (h.generalFlags & FLAG_DATA_DESCRIPTOR)
    {
        // The local header holds no sizes: take them from the central directory.
        if (!readCentralDirectory())
        {
            os::Printer::log("Zip entry with a data descriptor and no readable central directory", archiveName,
                             ELL_ERROR);
            return false;
        }
        // Only localHeaderOffset takes part in operator<, so the probe's other fields stay zero.
        // binary_search relies on the sort done in readCentralDirectory.
        SDirectoryRecord probe = {static_cast<u32>(headerPos), 0, 0, 0};
        const s32 found = m_directory.binary_search(probe);
        if (found < 0)
        {
            os::Printer::log("Zip entry with a data descriptor is missing from the central directory", archiveName,
                             ELL_ERROR);
            return false;
        }
        h.crc32 = m_directory[found].crc32;
        h.compressedSize = m_directory[found].compressedSize;
        h.uncompressedSize = m_directory[found].uncompressedSize;
    }

    // Computed in 64 bits because a 32-bit sum of position and size could wrap past the size
    // check; for example, position 100 plus size 0xFFFFFFF0.
    const s64 dataEnd = static_cast<s64>(entry.dataPosition) + h.compressedSize;
    if (dataEnd > m_file->getSize())
    {
        os::Printer::log("Truncated zip archive", archiveName, ELL_ERROR);
        return false;
    }
    if (!m_file->seek(static_cast<s32>(dataEnd), false))
        return false;

    if (h.generalFlags & FLAG_DATA_DESCRIPTOR)
    {
        // CRC-32 and both sizes follow the data, optionally behind a signature.
        u8 first[4];
        const LittleEndianReader descriptor = LittleEndianReader::afterRead(first, m_file->read(first, 4));
        // When the first four bytes are the descriptor signature, 12 bytes (CRC and two sizes)
        // remain. Otherwise those four bytes were the CRC and 8 remain.
        if (descriptor.size() == 4)
            m_file->seek(descriptor.u32At(0) == DATA_DESCRIPTOR_SIGNATURE ? 12 : 8, true);
    }

    if (keep)
    {
        // The lookup name is derived before the copy is stored, because findFile and the sort work
        // on it.
        entry.extractFilename(m_ignoreCase, m_ignorePaths);
        m_fileList.push_back(entry);
    }
    return true;
}

const CZipReader::SEndRecord& CZipReader::findEndRecord()
{
    if (m_endRecordSearched)
        return m_endRecord;
    m_endRecordSearched = true;

    const s32 savedPos = m_file->getPos();
    const s32 fileSize = m_file->getSize();
    // The end record lies in the last 22 bytes plus at most 65535 bytes of comment; the one nearest
    // the end whose comment fits in the file is taken.
    s32 tailSize = static_cast<s32>(END_OF_DIRECTORY_SIZE) + 0xFFFF;
    if (tailSize > fileSize)
        tailSize = fileSize;
    // A file shorter than one end record gets no buffer; a failed allocation also leaves found
    // false.
    u8* tail = tailSize >= static_cast<s32>(END_OF_DIRECTORY_SIZE) ? new (std::nothrow) u8[tailSize] : nullptr;
    if (tail && m_file->seek(fileSize - tailSize, false) && m_file->read(tail, static_cast<u32>(tailSize)) == tailSize)
    {
        const LittleEndianReader in(tail, static_cast<u32>(tailSize));
        // Walks backward from the last place a record can start and stops at the first match, so
        // the record nearest the end wins.
        for (s32 i = tailSize - static_cast<s32>(END_OF_DIRECTORY_SIZE); i >= 0 && !m_endRecord.found; --i)
        {
            const u64 at = static_cast<u64>(i);
            // End of the record's comment: the start, plus 22, plus the comment length at offset
            // 20. With tailSize 100 and i 78, a comment of 0 gives 100, which closes the file. A
            // comment of 5 gives 105, so that candidate is skipped.
            const s32 end = i + static_cast<s32>(END_OF_DIRECTORY_SIZE) + in.u16At(at + 20);
            if (in.u32At(at) != END_OF_DIRECTORY_SIGNATURE || end > tailSize)
                continue;
            m_endRecord.found = true;
            m_endRecord.closesFile = end == tailSize;
            // Converted from a buffer index to an absolute file offset.
            m_endRecord.position = fileSize - tailSize + i;
            m_endRecord.entryCount = in.u16At(at + 10);
            m_endRecord.directorySize = in.u32At(at + 12);
            m_endRecord.directoryOffset = in.u32At(at + 16);
        }
    }
    delete[] tail;
    // The position is restored because the constructor's header walk continues from wherever the
    // file stood.
    m_file->seek(savedPos, false);
    return m_endRecord;
}

bool CZipReader::readCentralDirectory()
{
    // Later calls only report what the first read produced.
    if (m_directoryRead)
        return !m_directory.empty();
    m_directoryRead = true;

    const s32 savedPos = m_file->getPos();
    const s32 fileSize = m_file->getSize();
    const SEndRecord& end = findEndRecord();
    const u32 entryCount = end.entryCount, directorySize = end.directorySize, directoryOffset = end.directoryOffset;
    // The size check subtracts instead of adding, so directoryOffset plus directorySize cannot
    // overflow.
    if (end.found && directoryOffset <= static_cast<u32>(fileSize) &&
        directorySize <= static_cast<u32>(fileSize) - directoryOffset &&
        m_file->seek(static_cast<s32>(directoryOffset), false))
    {
        for (u32 n = 0; n < entryCount; ++n)
        {
            u8 raw[CENTRAL_HEADER_SIZE];
            const LittleEndianReader in = LittleEndianReader::afterRead(raw, m_file->read(raw, CENTRAL_HEADER_SIZE));
            // The walk stops at the first short or foreign header and keeps the records read so
            // far.
            if (in.size() != CENTRAL_HEADER_SIZE || in.u32At(0) != CENTRAL_HEADER_SIGNATURE)
                break;
            // Only entries flagged for a data descriptor are recorded. Their offset comes from
            // byte 42, the CRC from 16 and the sizes from 20 and 24.
            if (in.u16At(8) & FLAG_DATA_DESCRIPTOR)
            {
                SDirectoryRecord record = {in.u32At(42), in.u32At(16), in.u32At(20), in.u32At(24)};
                m_directory.push_back(record);
            }
            // Name, extra and comment lengths sit at bytes 28, 30 and 32 and follow the fixed 46
            // bytes.
            const s32 skip = in.u16At(28) + in.u16At(30) + in.u16At(32);
            if (!m_file->seek(skip, true))
                break;
        }
    }
    m_directory.sort();
    m_file->seek(savedPos, false);
    return !m_directory.empty();
}

IReadFile* CZipReader::openFile(const c8* filename)
{
    const s32 index = findFile(filename);
    return index >= 0 ? openFile(index) : nullptr;
}

s32 CZipReader::findFile(const c8* filename)
{
    return findArchiveEntry(m_fileList, filename, m_ignoreCase, m_ignorePaths);
}

IReadFile* CZipReader::openFile(s32 index)
{
    if (!m_file || index < 0 || index >= static_cast<s32>(m_fileList.size()))
        return nullptr;
    SZipFileEntry& entry = m_fileList[index];
    // Encryption is refused before the compression method is looked at.
    if (entry.header.generalFlags & FLAG_ENCRYPTED)
    {
        return refuseEntry(entry, "Encrypted zip entries are not supported", "is encrypted");
    }
    switch (entry.header.compressionMethod)
    {
    case 0:
        return openStored(entry);
    case 8:
        return openDeflated(entry);
    default:
        return refuseEntry(entry, "file has unsupported compression method.", "has an unknown compression method");
    }
}

IReadFile* CZipReader::openStored(SZipFileEntry& entry)
{
    const SZipFileHeader& h = entry.header;
    // The stored size must equal the compressed size and fit in s32, the window's size type.
    if (h.compressedSize != h.uncompressedSize || h.uncompressedSize > static_cast<u32>(INT_MAX))
    {
        return refuseEntry(entry, "Stored zip entry with inconsistent sizes", "has inconsistent sizes");
    }
    // The CRC pass moves the file position, which is why the data start is sought again below
    // before the window is made over m_file.
    if (!entry.checked)
    {
        // Verify the checksum once by streaming through the entry; its bytes stay where they lie.
        if (!m_file->seek(entry.dataPosition, false))
            return nullptr;
        u8 chunk[16384];
        uLong crc = crc32(0L, Z_NULL, 0);
        for (u32 left = h.uncompressedSize; left > 0;)
        {
            // Reads min(left, 16384) bytes; a zero or negative result ends the loop as truncation
            // instead of looping forever.
            const s32 got = m_file->read(chunk, left < sizeof(chunk) ? left : static_cast<u32>(sizeof(chunk)));
            if (got <= 0)
            {
                return refuseEntry(entry, "Truncated zip archive", "is cut short");
            }
            crc = crc32(crc, chunk, static_cast<uInt>(got));
            left -= static_cast<u32>(got);
        }
        if (crc != h.crc32)
        {
            return refuseEntry(entry, "Checksum error in zip entry", "does not match its checksum");
        }
        entry.checked = true;
    }
    if (!m_file->seek(entry.dataPosition, false))
        return nullptr;
    return createLimitReadFile(entry.lookupName.c_str(), m_file, static_cast<s32>(h.uncompressedSize));
}

IReadFile* CZipReader::openDeflated(const SZipFileEntry& entry)
{
    const SZipFileHeader& h = entry.header;
    const c8* name = entry.lookupName.c_str();
    // 64-bit arithmetic keeps the product from overflowing. For example, compressedSize 1000
    // allows at most 1,033,024 bytes; anything larger is refused before allocating.
    if (h.uncompressedSize >= static_cast<u32>(INT_MAX) ||
        h.uncompressedSize > static_cast<u64>(h.compressedSize) * MAX_DEFLATE_RATIO + 1024)
    {
        return refuseEntry(entry, "Error decompressing", "does not inflate to its size");
    }

    // One spare output byte shows a stream that runs longer than the recorded size.
    u8* out = new (std::nothrow) u8[h.uncompressedSize + 1];
    // At least one byte is allocated so that an entry with no compressed data still gets a valid
    // buffer.
    u8* in = new (std::nothrow) u8[h.compressedSize ? h.compressedSize : 1];
    if (!out || !in)
    {
        delete[] in;
        delete[] out;
        os::Printer::log("Not enough memory for decompressing", name, ELL_ERROR);
        return nullptr;
    }

    bool ok = m_file->seek(entry.dataPosition, false) &&
              m_file->read(in, h.compressedSize) == static_cast<s32>(h.compressedSize);
    if (ok)
    {
        z_stream stream = {};
        stream.next_in = in;
        stream.avail_in = h.compressedSize;
        stream.next_out = out;
        stream.avail_out = h.uncompressedSize + 1;
        // Negative window bits select raw deflate without a zlib header, which is how zip stores
        // deflated data.
        ok = inflateInit2(&stream, -MAX_WBITS) == Z_OK;
        if (ok)
        {
            // One Z_FINISH call suffices because the whole input and the whole output buffer are
            // supplied. A stream longer than recorded spills into the spare byte and fails the
            // total_out test.
            const int result = inflate(&stream, Z_FINISH);
            ok = result == Z_STREAM_END && stream.total_out == h.uncompressedSize;
            inflateEnd(&stream);
        }
    }
    delete[] in;
    if (!ok)
    {
        delete[] out;
        return refuseEntry(entry, "Error decompressing", "does not inflate to its size");
    }
    // The CRC is taken over exactly the recorded size, after the size itself has matched.
    if (crc32(crc32(0L, Z_NULL, 0), out, h.uncompressedSize) != h.crc32)
    {
        delete[] out;
        return refuseEntry(entry, "Checksum error in zip entry", "does not match its checksum");
    }
    return createMemoryReadFile(out, static_cast<s32>(h.uncompressedSize), entry.fullName.c_str(), true);
}

IReadFile* CZipReader::refuseEntry(const SZipFileEntry& entry, const c8* logLine, const c8* problem) const
{
    os::Printer::log(logLine, entry.lookupName.c_str(), ELL_ERROR);
    // The entry is named inside its archive, as "<archive>/<entry>".
    const core::stringc file = core::stringc(m_file ? m_file->getFileName() : "") + "/" + entry.fullName;
    // For example, the problem "is encrypted" gives the message "is damaged (it is encrypted)".
    os::DamagedFile::report(file.c_str(), (core::stringc("is damaged (it ") + problem + ")").c_str());
    return nullptr;
}

u32 CZipReader::getFileCount() const
{
    return m_fileList.size();
}

const SZipFileEntry* CZipReader::getFileInfo(u32 index) const
{
    // An out-of-range index gives null instead of an entry.
    return index < m_fileList.size() ? &m_fileList[index] : nullptr;
}

bool CZipReader::isWhole() const
{
    return m_whole;
}

IReadFile* CZipReader::getArchiveFile() const
{
    return m_file;
}

} // namespace io
} // namespace irr
