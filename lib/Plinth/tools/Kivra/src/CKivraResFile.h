// One open resource pack: a table of records found by the hash of their names, each stored whole
// or as a zlib stream. Packs are outside data: the table and every record are checked before use.
#pragma once

#include <cstdint>

namespace kivra
{

class CKivraFileStream;

//! One entry of a pack's record table.
struct ResEntry
{
    uint32_t hash = 0;
    int32_t offset = 0;
};

class CKivraResFile
{
public:
    //! Longest record name, in bytes.
    static const int kMaxNameLength = 127;
    //! Largest record data accepted, in bytes.
    static const uint32_t kMaxRecordSize = 64u * 1024 * 1024;

    CKivraResFile() {}
    virtual ~CKivraResFile();
    CKivraResFile(const CKivraResFile&) = delete;
    CKivraResFile& operator=(const CKivraResFile&) = delete;

    //! The hash of a record name: lower case, "/" taken as "\", h = h * 31 + signed byte.
    static uint32_t HashName(const char* name);

    //! Opens the bundle's pack file and reads its table. False (the pack stays closed) when the
    //! file is missing or its header or table is damaged.
    bool Open(const char* name);
    //! The table entry of the record, or null (also for names over kMaxNameLength bytes).
    const ResEntry* FindRecord(const char* name) const;
    //! The data size stored at the start of the record; 0 when it cannot be read.
    uint32_t GetRecordSize(const ResEntry* entry);
    //! The largest stored size the record's data can honestly give: its length when stored, the
    //! most zlib can inflate it to when compressed, never above kMaxRecordSize.
    uint32_t GetRecordSizeLimit(const ResEntry* entry) const;
    //! Fills destination (size bytes) with the record's data. 0 when filled; -1 when the record
    //! is longer than size (nothing is read), damaged or of an unknown compression.
    int ReadRecord(const ResEntry* entry, void* destination, uint32_t size);
    void Close();

    int GetCount() const { return m_count; }
    int GetCompression() const { return m_compression; }

private:
    int indexOf(const ResEntry* entry) const;

    int m_count = 0;
    ResEntry* m_table = nullptr;
    CKivraFileStream* m_stream = nullptr;
    int m_compression = 0;
};

} // namespace kivra
