// A write file that forwards to another and remembers whether any write fell short, so that a
// writer whose output format has no error path of its own can still report a failed save.
#pragma once

#include "IWriteFile.h"

namespace irr
{
namespace io
{

class CCheckedWriteFile : public IWriteFile
{
public:
    //! Grabs the file; it is dropped with this object.
    explicit CCheckedWriteFile(IWriteFile* file);
    ~CCheckedWriteFile() override;

    s32 write(const void* buffer, u32 sizeToWrite) override;
    bool seek(s32 finalPos, bool relativeMovement = false) override;
    s32 getPos() const override;
    const c8* getFileName() const override;

    //! True once any write wrote fewer bytes than asked.
    bool failed() const { return m_failed; }
    //! Bytes written so far.
    u32 written() const { return m_written; }

private:
    IWriteFile* m_file;
    u32 m_written;
    bool m_failed;
};

} // namespace io
} // namespace irr
