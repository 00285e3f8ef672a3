// A snapshot of the entries of the working directory, taken when the list is made.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IFileList.h"

namespace irr
{
namespace io
{
class CFileList : public IFileList
{
public:
    //! Lists the working directory now: "..", then every entry but "." and "..", sorted with
    //! folders first and names compared ignoring ASCII case.
    CFileList();

    u32 getFileCount() const override;
    const c8* getFileName(u32 index) const override;
    const c8* getFullFileName(u32 index) override;
    bool isDirectory(u32 index) const override;

    //! The folder and the name with one "/" between them (none added after a closing "/").
    static core::stringc joinPath(const core::stringc& folder, const core::stringc& name);

    //! The working directory, however long; empty when it cannot be read.
    static core::stringc readWorkingDirectory();

private:
    struct FileEntry
    {
        core::stringc Name;
        //! Empty until getFullFileName builds it.
        core::stringc FullName;
        bool isDirectory;

        //! Folders before files; then names character by character, "A" to "Z" folded to lower case.
        bool operator<(const FileEntry& other) const;
    };

    core::stringc m_path;
    core::array<FileEntry> m_files;
};
} // namespace io
} // namespace irr
