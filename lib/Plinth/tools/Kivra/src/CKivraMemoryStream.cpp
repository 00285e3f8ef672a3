/*
 * Loads a whole record or bundle file into an owned buffer when the stream is built. Reads,
 * in-place writes and seeks are then served from that buffer, with the position kept within 0 …
 * length. Close frees the buffer and leaves an empty stream.
 */
#include "CKivraMemoryStream.h"

#include "CKivraFileStream.h"
#include "CKivraResFile.h"
#include "CKivraResourceManager.h"

#include <cstring>
#include <new>

namespace kivra
{

CKivraMemoryStream::CKivraMemoryStream(const char* name)
{
    // The packs come first; the bundle file is opened only when no open pack has the name.
    if (!loadRecord(name))
        loadFile(name);
}

// True when an open pack holds the name (the stream is then that record, or empty when the record
// is damaged); false sends the caller to the bundle file.
bool CKivraMemoryStream::loadRecord(const char* name)
{
    CKivraResourceManager* manager = CKivraResourceManager::Current();
    if (!manager)
        return false;
    const ResEntry* entry = nullptr;
    CKivraResFile* file = nullptr;
    int size = 0;
    if (!manager->FindRecord(name, &entry, &file, size))
        return false;
    const uint32_t stored = static_cast<uint32_t>(size);
    // A stored size of 0, or one above what the record's bytes could hold, gives an empty stream
    // without allocating.
    if (stored == 0 || stored > file->GetRecordSizeLimit(entry))
        return true;
    // The buffer is zero-filled, so any bytes the record does not supply read as 0.
    uint8_t* buffer = new (std::nothrow) uint8_t[stored]();
    if (!buffer)
        return true;
    if (file->ReadRecord(entry, buffer, stored) != 0)
    {
        delete[] buffer;
        return true;
    }
    m_buffer = buffer;
    m_length = static_cast<int>(stored);
    m_ownsBuffer = true;
    return true;
}

void CKivraMemoryStream::loadFile(const char* name)
{
    CKivraFileStream file;
    if (!file.Open(name, 1))
        return;
    const int length = file.GetLength();
    // Files over the record limit are refused, so both sources stay under the same cap.
    if (length <= 0 || uint32_t(length) > CKivraResFile::kMaxRecordSize)
        return;
    uint8_t* buffer = new (std::nothrow) uint8_t[size_t(length)];
    if (!buffer)
        return;
    if (file.Read(buffer, length) != length)
    {
        delete[] buffer;
        return;
    }
    m_buffer = buffer;
    m_length = length;
    m_ownsBuffer = true;
}

int CKivraMemoryStream::SetPosition(int position)
{
    return moveTo(position);
}

int CKivraMemoryStream::Skip(int count)
{
    // The sum is 64-bit so a large count cannot overflow. Example: with length 10 and position 8,
    // Skip(5) stops at 10 and returns 0.
    return moveTo(static_cast<int64_t>(m_position) + count);
}

int CKivraMemoryStream::moveTo(int64_t target)
{
    const bool within = target >= 0 && target <= m_length;
    m_position = target < 0 ? 0 : target > m_length ? m_length : static_cast<int>(target);
    return within ? 1 : 0;
}

int CKivraMemoryStream::Read(void* destination, int count)
{
    if (!destination || count <= 0)
        return 0;
    // m_position never exceeds m_length, so n is at least 0. Example: with length 10 and position
    // 8, a Read of 5 copies 2 bytes, zeroes 3 and returns 2.
    const int n = count < m_length - m_position ? count : m_length - m_position;
    if (n > 0)
        std::memcpy(destination, m_buffer + m_position, size_t(n));
    if (n < count)
        std::memset(static_cast<uint8_t*>(destination) + (n > 0 ? n : 0), 0, size_t(count - (n > 0 ? n : 0)));
    m_position += n > 0 ? n : 0;
    return n > 0 ? n : 0;
}

int CKivraMemoryStream::Write(const void* source, int count)
{
    if (!source || count <= 0)
        return 0;
    // Writes overwrite bytes in place and never grow the buffer; on an empty stream nothing is
    // written.
    const int n = count < m_length - m_position ? count : m_length - m_position;
    if (n <= 0)
        return 0;
    std::memcpy(m_buffer + m_position, source, size_t(n));
    m_position += n;
    return n;
}

void CKivraMemoryStream::Close()
{
    // A second Close finds nothing owned and only resets the fields.
    if (m_ownsBuffer)
        delete[] m_buffer;
    m_buffer = nullptr;
    m_ownsBuffer = false;
    m_length = 0;
    m_position = 0;
}

} // namespace kivra
