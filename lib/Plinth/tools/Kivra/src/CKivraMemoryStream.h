// A stream over bytes in memory: a record of the open packs, or a whole bundle file. Reads and
// writes stop at the end of the buffer; what lies beyond reads as 0.
#pragma once

#include "CKivraTypedStream.h"

#include <cstdint>

namespace kivra
{

class CKivraMemoryStream : public CKivraTypedStream
{
public:
    //! The record name of the open packs (CKivraResourceManager::Current), else the bundle file of
    //! that name; an empty stream when neither exists or the record is damaged.
    explicit CKivraMemoryStream(const char* name);
    ~CKivraMemoryStream() override { Close(); }
    CKivraMemoryStream(const CKivraMemoryStream&) = delete;
    CKivraMemoryStream& operator=(const CKivraMemoryStream&) = delete;

    int GetLength() override { return m_length; }
    int GetPosition() override { return m_position; }
    //! Moves to position (kept within 0 … length); 1 when it was within, else 0.
    int SetPosition(int position) override;
    int Skip(int count) override;
    bool IsReadOnly() override { return false; }
    int Read(void* destination, int count) override;
    int Write(const void* source, int count) override;
    void Close() override;

    //! The start of the buffer (null for an empty stream).
    const uint8_t* GetBuffer() const { return m_buffer; }

private:
    bool loadRecord(const char* name);
    void loadFile(const char* name);
    int moveTo(int64_t target);

    uint8_t* m_buffer = nullptr;
    int m_position = 0;
    int m_length = 0;
    bool m_ownsBuffer = false;
};

} // namespace kivra
