// A platform file opened for writing or appending.
#pragma once

#include "CoreString.h"
#include "IWriteFile.h"

#include <cstdio>

namespace irr
{
namespace io
{

class CWriteFile : public IWriteFile
{
public:
    //! Creates or cuts the file, or opens it for appending (every write then lands at its end).
    CWriteFile(const c8* fileName, bool append);
    ~CWriteFile() override;

    s32 write(const void* buffer, u32 sizeToWrite) override;
    bool seek(s32 finalPos, bool relativeMovement = false) override;
    s32 getPos() const override;
    const c8* getFileName() const override;

    bool isOpen() const;

private:
    core::stringc m_fileName;
    FILE* m_file;
};

} // namespace io
} // namespace irr
