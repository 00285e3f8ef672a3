// A window onto a part of another read file (stored zip entries, pak entries).
#pragma once

#include "CoreString.h"
#include "IReadFile.h"

namespace irr
{
namespace io
{

//! The window keeps its own position and seeks the underlying file before every read, so several
//! windows on one archive file never disturb each other.
class CLimitReadFile : public IReadFile
{
public:
    //! The window starts at the file's current position; it holds a reference on the file.
    CLimitReadFile(IReadFile* alreadyOpenedFile, s32 areaSize, const c8* name);
    ~CLimitReadFile() override;

    s32 read(void* buffer, u32 sizeToRead) override;
    //! Relative moves are clamped to the window; absolute targets outside it fail.
    bool seek(s32 finalPos, bool relativeMovement = false) override;
    s32 getSize() const override;
    s32 getPos() const override;
    const c8* getFileName() const override;

private:
    core::stringc m_fileName;
    s32 m_areaSize;
    s32 m_areaStart;
    s32 m_pos;
    IReadFile* m_file;
};

} // namespace io
} // namespace irr
