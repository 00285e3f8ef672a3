// A file written in place of another: the bytes go to a new file beside the target, which replaces
// the target in one rename only when every write, the flush, the sync and the close succeeded. A
// failed or abandoned write removes the new file and leaves the target as it was.
#pragma once

#include "CoreString.h"
#include "IWriteFile.h"

#include <cstdio>

namespace irr
{
namespace io
{

class CReplacingWriteFile : public IWriteFile
{
public:
    //! Creates the new file (a fresh name beside the target, permissions as for any new file under
    //! the umask); check isOpen() afterwards.
    explicit CReplacingWriteFile(const c8* target);
    //! Removes the new file unless it was committed.
    ~CReplacingWriteFile() override;

    CReplacingWriteFile(const CReplacingWriteFile&) = delete;
    CReplacingWriteFile& operator=(const CReplacingWriteFile&) = delete;

    //! A short write marks the file as failed.
    s32 write(const void* buffer, u32 sizeToWrite) override;
    bool seek(s32 finalPos, bool relativeMovement = false) override;
    s32 getPos() const override;
    //! The name of the new file.
    const c8* getFileName() const override;

    bool isOpen() const { return m_file != nullptr; }

    //! Flushes, syncs and closes the new file and renames it over the target; false (and the new
    //! file removed) when any of it, or any earlier write, failed. The file takes no writes after.
    bool commit();

private:
    core::stringc m_target;
    core::stringc m_name;
    FILE* m_file;
    bool m_failed;
    bool m_committed;
};

} // namespace io
} // namespace irr
