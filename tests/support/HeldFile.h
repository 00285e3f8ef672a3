// A file whose reader waits until the test lets it read: a named pipe in its place. Whoever opens
// it to read is held there until release() writes the content and closes it, so that a test can
// look at a program while a worker thread is still reading (a slow disk, made deterministic).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

namespace test_support
{

class HeldFile
{
public:
    explicit HeldFile(std::string path) : m_path(std::move(path)) { m_made = mkfifo(m_path.c_str(), 0600) == 0; }
    //! Lets a reader still held go with an empty file.
    ~HeldFile()
    {
        if (m_made && !m_released)
            handOver("", 1);
        unlink(m_path.c_str());
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool made() const { return m_made; }

    //! Waits for the reader (a minute at most), hands it the content and closes the file; the
    //! reader then sees its end. False when no reader came.
    bool release(const std::string& content)
    {
        if (!m_made || m_released)
            return false;
        m_released = true;
        return handOver(content, 60000);
    }

private:
    bool handOver(const std::string& content, int attempts)
    {
        int fd = -1;
        for (int attempt = 0; attempt < attempts && fd < 0; ++attempt)
        {
            fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0 && errno == ENXIO)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            else if (fd < 0)
                return false;
        }
        if (fd < 0)
            return false;
        const bool written = write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
        close(fd);
        return written;
    }

    std::string m_path;
    bool m_made = false;
    bool m_released = false;
};

} // namespace test_support
