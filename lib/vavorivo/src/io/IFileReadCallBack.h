// Source of the bytes an XML reader reads at creation.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace io
{

class IFileReadCallBack
{
public:
    virtual ~IFileReadCallBack() {}

    //! Copies up to sizeToRead bytes; returns the number copied.
    virtual s32 read(void* buffer, s32 sizeToRead) = 0;

    //! Size of the whole source in bytes.
    virtual s32 getSize() = 0;
};

} // namespace io
} // namespace irr
