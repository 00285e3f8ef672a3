// Writing side of the engine's files.
#pragma once

#include "BaseTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace io
{

//! A file opened for writing or appending.
class IWriteFile : public virtual IReferenceCounted
{
public:
    //! Writes sizeToWrite bytes; returns the number written.
    virtual s32 write(const void* buffer, u32 sizeToWrite) = 0;

    //! Moves to finalPos from the start, or by finalPos when relativeMovement is true.
    virtual bool seek(s32 finalPos, bool relativeMovement = false) = 0;

    virtual s32 getPos() const = 0;

    //! The name the file was opened under; owned by the file.
    virtual const c8* getFileName() const = 0;

    virtual ~IWriteFile() {}
};

//! Creates (or cuts to nothing) a platform file, or opens it for appending; null on failure.
IWriteFile* createWriteFile(const c8* fileName, bool append);

} // namespace io
} // namespace irr
