/*
 * Reads a pack file. It has an 8-byte header holding the record count and the compression, then a
 * hash-sorted table of count + 1 hash and offset pairs whose last offset marks the end of the
 * data, then records that each start with a 4-byte size. Open checks the table, FindRecord
 * binary-searches it by name hash, and the size and read methods take the entry FindRecord
 * returns. The open stream is kept for those reads until Close.
 */
#include "CKivraResFile.h"

#include "CKivraFileStream.h"

#include <zlib.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <new>

namespace kivra
{

namespace
{
const int kHeaderSize = 8;
const int kEntrySize = 8;
const int kSizeField = 4;
} // namespace

CKivraResFile::~CKivraResFile()
{
    Close();
}

uint32_t CKivraResFile::HashName(const char* name)
{
    // Case and slash direction do not matter, so "A/b" and "a\b" hash alike. Bytes are added as
    // signed chars, so bytes above 127 add negative values; for example "ab" gives 97 * 31 + 98 =
    // 3105.
    uint32_t h = 0;
    for (const char* p = name; p && *p; ++p)
    {
        int c = std::tolower(static_cast<unsigned char>(*p));
        if (c == '/')
            c = '\\';
        h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    }
    return h;
}

bool CKivraResFile::Open(const char* name)
{
    Close();
    CKivraFileStream* stream = new CKivraFileStream();
    if (!stream->Open(name, 1))
    {
        delete stream;
        return false;
    }
    const int64_t length = stream->GetLength();
    const int32_t count = stream->ReadIntLE();
    const int32_t compression = stream->ReadIntLE();
    // The table must fit in the file, the compression be known, and the offsets rise from the end
    // of the table to at most the end of the file with room for each record's size field.
    bool good = length >= kHeaderSize && count >= 0 && (compression == 0 || compression == 1) &&
                (int64_t(count) + 1) * kEntrySize <= length - kHeaderSize;
    // Example: count 2 needs 24 table bytes after the 8-byte header, so the file must hold at
    // least 32 bytes and the first offset must be at least 32.
    ResEntry* table = good ? new (std::nothrow) ResEntry[size_t(count) + 1] : nullptr;
    if (table)
    {
        std::unique_ptr<uint8_t[]> raw(new (std::nothrow) uint8_t[(size_t(count) + 1) * kEntrySize]);
        const int rawSize = (count + 1) * kEntrySize;
        good = raw && stream->Read(raw.get(), rawSize) == rawSize;
        int64_t previous = kHeaderSize + int64_t(rawSize);
        for (int i = 0; good && i <= count; ++i)
        {
            table[i].hash = byteorder::fromLE(&raw[size_t(i) * kEntrySize], 4);
            table[i].offset = static_cast<int32_t>(byteorder::fromLE(&raw[size_t(i) * kEntrySize + 4], 4));
            const int64_t offset = table[i].offset;
            // No offset may come before the previous record's size field. The last offset, the end
            // marker, may equal the file length and needs no size field.
            good = offset >= previous && offset <= length && (i == count || offset + kSizeField <= length);
            previous = i == count ? offset : offset + kSizeField;
        }
    }
    if (!good || !table)
    {
        delete[] table;
        delete stream;
        return false;
    }
    m_count = count;
    m_compression = compression;
    m_table = table;
    m_stream = stream;
    return true;
}

const ResEntry* CKivraResFile::FindRecord(const char* name) const
{
    if (!name || !m_table || m_count <= 0 || std::strlen(name) > size_t(kMaxNameLength))
        return nullptr;
    const uint32_t hash = HashName(name);
    int low = 0;
    int high = m_count - 1;
    int middle = m_count / 2;
    // The search relies on the table being sorted by hash; when two names share a hash, the first
    // entry met is returned.
    while (m_table[middle].hash != hash)
    {
        if (high <= low)
            return nullptr;
        if (hash < m_table[middle].hash)
            high = middle - 1;
        else
            low = middle + 1;
        if (high < low)
            return nullptr;
        middle = (low + high) / 2;
    }
    return &m_table[middle];
}

int CKivraResFile::indexOf(const ResEntry* entry) const
{
    // The end marker at index m_count is not a record, so every caller can read m_table[i + 1] as
    // the record's end.
    if (!entry || !m_table || entry < m_table || entry >= m_table + m_count)
        return -1;
    return static_cast<int>(entry - m_table);
}

uint32_t CKivraResFile::GetRecordSize(const ResEntry* entry)
{
    const int i = indexOf(entry);
    if (i < 0 || !m_stream->SetPosition(entry->offset))
        return 0;
    return m_stream->ReadUIntLE();
}

uint32_t CKivraResFile::GetRecordSizeLimit(const ResEntry* entry) const
{
    const int i = indexOf(entry);
    if (i < 0)
        return 0;
    // Example: 100 compressed bytes give a limit of 100 * 1032 + 64 = 103264, clamped to
    // kMaxRecordSize.
    const uint64_t length = static_cast<uint64_t>(m_table[i + 1].offset - entry->offset - kSizeField);
    // zlib's deflate never shrinks data by more than about 1032 to 1.
    const uint64_t limit = m_compression == 0 ? length : length * 1032 + 64;
    return static_cast<uint32_t>(limit < kMaxRecordSize ? limit : kMaxRecordSize);
}

int CKivraResFile::ReadRecord(const ResEntry* entry, void* destination, uint32_t size)
{
    const int i = indexOf(entry);
    if (i < 0 || !destination)
        return -1;
    const uint32_t dataLength = static_cast<uint32_t>(m_table[i + 1].offset - entry->offset - kSizeField);
    if (m_compression == 0)
    {
        // Uncompressed records are copied as stored after the size field and must fit in size; the
        // method returns 0 on success and -1 otherwise.
        if (dataLength > size)
            return -1;
        if (!m_stream->SetPosition(entry->offset + kSizeField))
            return -1;
        return m_stream->Read(destination, int(dataLength)) == int(dataLength) ? 0 : -1;
    }
    if (m_compression != 1 || dataLength > kMaxRecordSize || !m_stream->SetPosition(entry->offset))
        return -1;
    const uint32_t storedSize = m_stream->ReadUIntLE();
    std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[dataLength ? dataLength : 1]);
    if (!packed || m_stream->Read(packed.get(), int(dataLength)) != int(dataLength))
        return -1;
    // The output lands in a scratch buffer first, so a damaged stream leaves destination as it was.
    std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[size ? size : 1]);
    uLongf outLength = size;
    // uncompress fails when the output would exceed size, and the result must also match the
    // stored size exactly.
    if (!out || uncompress(out.get(), &outLength, packed.get(), dataLength) != Z_OK || outLength != storedSize)
        return -1;
    std::memcpy(destination, out.get(), outLength);
    return 0;
}

void CKivraResFile::Close()
{
    delete[] m_table;
    m_table = nullptr;
    delete m_stream;
    m_stream = nullptr;
    m_count = 0;
}

} // namespace kivra
