// A platform file opened for reading.
#pragma once

#include "CoreString.h"
#include "IReadFile.h"

#include <cstdio>

namespace irr
{
namespace io
{

class CReadFile : public IReadFile
{
public:
    //! Opens the file; an empty name, a missing file or one too large for 32-bit positions
    //! leaves it unopened (see isOpen).
    explicit CReadFile(const c8* fileName);
    ~CReadFile() override;

    s32 read(void* buffer, u32 sizeToRead) override;
    //! A seek beyond the end succeeds; a later read then returns 0.
    bool seek(s32 finalPos, bool relativeMovement = false) override;
    s32 getSize() const override;
    s32 getPos() const override;
    //! The name exactly as it was given.
    const c8* getFileName() const override;

    virtual bool isOpen() const;

private:
    FILE* m_file;
    s32 m_fileSize;
    core::stringc m_fileName;
};

} // namespace io
} // namespace irr
