#include "support/GeneratedBundle.h"

#include "support/TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

namespace test_support
{
namespace
{
// 64-bit FNV-1a: a stable name for a selection, the same in every test program.
std::string KeyOf(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

// Holds an exclusive lock on a file while it lives: one writer per selection at a time.
class FileLock
{
public:
    explicit FileLock(const std::string& path) : m_fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (m_fd >= 0)
            flock(m_fd, LOCK_EX);
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            close(m_fd); // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}
} // namespace

bool GenerateBundle(const std::string& testGenerator, const std::string& out, const std::string& options)
{
    // ./test.sh names the generator of the optimised build it has just made from the same tree: it
    // writes the same bundles in a fifth of the sanitised generator's time. Run on their own, the
    // tests use the test build's generator.
    const char* optimised = std::getenv("ANGLECREST_OPTIMISED_CONTENT_GENERATOR");
    const std::string generator = optimised && *optimised ? optimised : testGenerator;
    // A rebuilt generator makes new bundles: its size and time of change are part of the key.
    struct stat program;
    if (stat(generator.c_str(), &program) != 0)
        return false;
    const std::string build = KeyOf(std::to_string(program.st_size) + " " + std::to_string(program.st_mtim.tv_sec) +
                                    "." + std::to_string(program.st_mtim.tv_nsec));
    const std::filesystem::path root = std::filesystem::path(ANGLECREST_BINARY_DIR) / "tests" / "generated-bundles";
    const std::filesystem::path cache = root / build;
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (std::filesystem::create_directory(cache, error))
    {
        // The first test of a new generator build drops the bundles of the earlier builds.
        for (const auto& entry : std::filesystem::directory_iterator(root, error))
            if (entry.path() != cache)
                std::filesystem::remove_all(entry.path(), error);
    }
    const std::string cached = (cache / KeyOf(options)).string();
    {
        FileLock lock(cached + ".lock");
        if (!lock.held())
            return false;
        if (!std::filesystem::is_directory(cached, error))
        {
            // Written beside its place and renamed in whole, so that a failed or interrupted run
            // never leaves a partial bundle that a later test would take.
            const std::string partial = cached + ".partial";
            std::filesystem::remove_all(partial, error);
            if (runCommand(generator + " --out " + Quoted(partial) + options + " > /dev/null") != 0 ||
                rename(partial.c_str(), cached.c_str()) != 0)
            {
                std::filesystem::remove_all(partial, error);
                return false;
            }
        }
    }
    return runCommand("mkdir -p " + Quoted(out) + " && cp -R " + Quoted(cached) + "/. " + Quoted(out)) == 0;
}
} // namespace test_support
