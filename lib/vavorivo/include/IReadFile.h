// Reading side of every file the engine touches: platform files, memory blocks and windows onto
// archive files all answer the same small interface.
#pragma once

#include "BaseTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace io
{

//! A file opened for reading. Positions and sizes are byte counts.
class IReadFile : public virtual IReferenceCounted
{
public:
    //! Copies up to sizeToRead bytes from the current position; returns the number copied
    //! (fewer at the end of the file, 0 at or past it).
    virtual s32 read(void* buffer, u32 sizeToRead) = 0;

    //! Moves to finalPos from the start, or by finalPos from the current position when
    //! relativeMovement is true. Returns whether the move succeeded.
    virtual bool seek(s32 finalPos, bool relativeMovement = false) = 0;

    virtual s32 getSize() const = 0;
    virtual s32 getPos() const = 0;

    //! The name the file was opened under; owned by the file.
    virtual const c8* getFileName() const = 0;

    //! The file's bytes in memory, from its first byte, or null when it does not lie in memory.
    //! When position is given and there is a buffer, the current position is stored in it.
    virtual void* getBuffer(s32* position = nullptr)
    {
        (void)position;
        return nullptr;
    }

    //! The bytes of a named resource that travels with this file (size stored in size), or null.
    //! No file kind of the engine carries any.
    virtual void* getExternalBuffer(const c8* name, s32* size)
    {
        (void)name;
        (void)size;
        return nullptr;
    }

    //! True when the whole file lies in writable memory that getBuffer hands out.
    virtual bool isAllInMemory() const { return false; }

    virtual ~IReadFile() {}
};

//! Opens a platform file for reading; null when it cannot be opened.
IReadFile* createReadFile(const c8* fileName);

//! A read file over a memory block (never copied). With deleteMemoryWhenDropped the file frees the
//! block with delete[] when it is destroyed, so such a block must come from new[].
IReadFile* createMemoryReadFile(void* memory, s32 size, const c8* fileName, bool deleteMemoryWhenDropped);

//! A window of areaSize bytes onto an open file, starting at that file's current position. The
//! window keeps its own position and a reference on the file; null when the file is null.
IReadFile* createLimitReadFile(const c8* fileName, IReadFile* alreadyOpenedFile, s32 areaSize);

} // namespace io
} // namespace irr
