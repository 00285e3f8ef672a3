/*
 * Writes a file through a uniquely named sibling of the target and moves it over the target only
 * on a successful commit. The constructor opens the sibling, write() latches any short write into
 * m_failed, and commit() flushes, syncs and closes before renaming. m_committed tells the
 * destructor whether the sibling must still be removed, so an abandoned object or a failed commit
 * leaves only the old target.
 */
#include "io/CReplacingWriteFile.h"

#include "io/PlatformFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace irr
{
namespace io
{
namespace
{
//! Opens a new file named prefix and six random letters or digits, refusing existing names.
FILE* createUniqueFile(const core::stringc& prefix, core::stringc& name)
{
    static const c8 symbols[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::minstd_rand random(seed());
    // Only a name collision earns another try; 100 collisions in a row give up with an empty name.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        name = prefix;
        for (int i = 0; i < 6; ++i)
            name += symbols[random() % (sizeof(symbols) - 1)];
        // 0666 under the umask, as for any file the program makes.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
        {
            // When the descriptor cannot be wrapped, the just-created file is closed and removed,
            // and the null result ends the search.
            FILE* file = ::fdopen(fd, "wb");
            if (!file)
            {
                ::close(fd);
                ::unlink(name.c_str());
            }
            return file;
        }
        // Any failure other than an existing name ends the loop at once.
        if (errno != EEXIST)
            break;
    }
    name = "";
    return nullptr;
}
} // namespace

CReplacingWriteFile::CReplacingWriteFile(const c8* target)
    : m_target(target ? target : ""), m_file(nullptr), m_failed(false), m_committed(false)
{
    if (!m_target.empty())
        m_file = createUniqueFile(m_target + ".", m_name);
}

CReplacingWriteFile::~CReplacingWriteFile()
{
    if (m_file)
        std::fclose(m_file);
    // Also covers a commit that failed, since m_committed is then false and the sibling still
    // exists.
    if (!m_committed && !m_name.empty())
        ::unlink(m_name.c_str());
}

s32 CReplacingWriteFile::write(const void* buffer, u32 sizeToWrite)
{
    const s32 written = writePlatformFile(m_file, buffer, sizeToWrite);
    if (static_cast<u32>(written) != sizeToWrite)
        m_failed = true;
    return written;
}

bool CReplacingWriteFile::seek(s32 finalPos, bool relativeMovement)
{
    return seekPlatformFile(m_file, finalPos, relativeMovement);
}

s32 CReplacingWriteFile::getPos() const
{
    return platformFilePos(m_file);
}

const c8* CReplacingWriteFile::getFileName() const
{
    return m_name.c_str();
}

bool CReplacingWriteFile::commit()
{
    if (!m_file)
        return false;
    // A write failure already latched skips the flush and sync, but the close on the next line
    // still runs.
    bool ok = !m_failed && std::fflush(m_file) == 0 && !std::ferror(m_file) && ::fsync(::fileno(m_file)) == 0;
    // Closing comes before ok so it happens whatever ok is.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    // Rename only after a clean close, so the target never sees a partly written file.
    ok = ok && std::rename(m_name.c_str(), m_target.c_str()) == 0;
    m_committed = ok;
    return ok;
}

} // namespace io
} // namespace irr
