// A snapshot of the entries of a folder.
#pragma once

#include "BaseTypes.h"
#include "IReferenceCounted.h"

namespace irr
{
namespace io
{
//! The entries of the working directory as they were when the list was made: the parent entry
//! "..", then the folders and the files, each group in name order ignoring ASCII case.
class IFileList : public virtual IReferenceCounted
{
public:
    virtual ~IFileList() {}

    //! Number of entries, ".." included.
    virtual u32 getFileCount() const = 0;

    //! The entry's name, or null when index is not below the count.
    virtual const c8* getFileName(u32 index) const = 0;

    //! The entry's full path (folder and name), built on first use; null when index is not below
    //! the count. The text stays valid while the list lives.
    virtual const c8* getFullFileName(u32 index) = 0;

    //! True when the entry is a folder; false when index is not below the count.
    virtual bool isDirectory(u32 index) const = 0;
};
} // namespace io
} // namespace irr
