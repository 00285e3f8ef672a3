// A folder of the platform file system mounted as an archive: a lookup opens the folder name
// joined with the requested name.
#pragma once

#include "io/CZipReader.h"

namespace irr
{
namespace io
{
class IFileSystem;

class CUnZipReader : public CZipReader
{
public:
    //! The folder name gets a closing "/" unless it already ends in "/" or a backslash.
    CUnZipReader(IFileSystem* parent, const c8* basename, bool ignoreCase, bool ignorePaths);

    //! Opens the folder name followed by the request exactly as given; the file reports the
    //! requested name. Null when it cannot be opened.
    IReadFile* openFile(const c8* filename) override;

    //! 1 when the file opens, otherwise −1 (a hit marker, not an index).
    s32 findFile(const c8* filename);

    //! The folder name as stored, always ending in a separator.
    const core::stringc& getFolderName() const;

private:
    // The owning file system (no reference).
    [[maybe_unused]] IFileSystem* m_parent;
    core::stringc m_basename;
};

} // namespace io
} // namespace irr
