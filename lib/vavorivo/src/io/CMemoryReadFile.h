// A memory block read as a file.
#pragma once

#include "CoreString.h"
#include "IReadFile.h"

namespace irr
{
namespace io
{

class CMemoryReadFile : public IReadFile
{
public:
    //! The block is never copied. With deleteMemoryWhenDropped it is freed with delete[] (as an
    //! array of bytes) when the file is destroyed. A null block or a negative length reads as empty.
    CMemoryReadFile(void* memory, s32 len, const c8* fileName, bool deleteMemoryWhenDropped);
    ~CMemoryReadFile() override;

    s32 read(void* buffer, u32 sizeToRead) override;
    //! Targets below 0 or beyond the length fail and leave the position; the length itself is allowed.
    bool seek(s32 finalPos, bool relativeMovement = false) override;
    s32 getSize() const override;
    s32 getPos() const override;
    const c8* getFileName() const override;

    //! The start of the block whatever the position; the position is stored in position when given.
    void* getBuffer(s32* position = nullptr) override;
    bool isAllInMemory() const override;

private:
    void* m_buffer;
    s32 m_len;
    s32 m_pos;
    core::stringc m_fileName;
    bool m_deleteMemoryWhenDropped;
};

} // namespace io
} // namespace irr
