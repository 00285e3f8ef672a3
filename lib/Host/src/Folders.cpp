/*
 * Finds the folders the program uses: the home folder, its XDG configuration and data folders
 * (each with an anglecrest subfolder), the content bundle, and Documents. setBundle and
 * setDocuments store overrides in two file-level strings, and an empty string means the computed
 * default applies. Defaults are worked out again on every call, so changes to the environment take
 * effect. Failures go through serviceFailure and reach the caller as an empty path or false.
 */
#include "host/Folders.h"

#include "ServiceSupport.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace host
{

namespace
{

namespace fs = std::filesystem;

std::string g_bundle;
std::string g_documents;

std::string programFolder()
{
    std::error_code ec;
    // /proc/self/exe links to the running executable, so its parent is the program's folder; when
    // the link can't be read, "." (the current folder) is used.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : program.parent_path().string();
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    // HOME counts only when it is absolute; otherwise the password database's entry is used, and
    // the result is empty when neither gives an absolute path.
    if (home && home[0] == '/')
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

// The program's folder under an XDG base folder: the variable's value, or the home folder's
// fallback when it is unset. Relative values are invalid and ignored, as the base-directory rules
// say. Empty without a home folder.
std::string xdgFolder(const char* variable, const fs::path& homeFallback)
{
    const char* base = std::getenv(variable);
    if (base && base[0] == '/')
        return (fs::path(base) / "anglecrest").string();
    const std::string home = homeFolder();
    return home.empty() ? std::string() : (fs::path(home) / homeFallback / "anglecrest").string();
}

std::string defaultDocuments()
{
    const std::string data = xdgFolder("XDG_DATA_HOME", fs::path(".local") / "share");
    // With XDG_DATA_HOME unset and HOME=/home/u this gives
    // /home/u/.local/share/anglecrest/Documents; without a home folder it stays empty.
    return data.empty() ? data : (fs::path(data) / "Documents").string();
}

} // namespace

std::string Folders::home()
{
    return homeFolder();
}

std::string Folders::configuration()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string Folders::bundle()
{
    return g_bundle.empty() ? programFolder() : g_bundle;
}

void Folders::setBundle(const std::string& path)
{
    g_bundle = path;
}

bool Folders::changeToBundle(std::string* error)
{
    const std::string folder = bundle();
    // chdir changes the folder for the whole process, so every relative path opened later resolves
    // inside the bundle.
    if (::chdir(folder.c_str()) != 0)
        return serviceFailure("folders", error,
                              "cannot change into the content folder " + folder + ": " + std::strerror(errno));
    return true;
}

std::string Folders::documentsPath()
{
    return g_documents.empty() ? defaultDocuments() : g_documents;
}

std::string Folders::documents()
{
    const std::string folder = documentsPath();
    if (folder.empty())
    {
        // There is no error string to fill here, so the empty result is the caller's only sign of
        // failure.
        serviceFailure("folders", nullptr, "no Documents folder: neither XDG_DATA_HOME nor a home folder is set");
        return "";
    }
    std::error_code ec;
    // An existing folder is not an error for create_directories; the is_directory check then
    // rejects a path that exists as something other than a folder.
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
    {
        serviceFailure("folders", nullptr, "cannot make the Documents folder " + folder + ": " + ec.message());
        return "";
    }
    return folder;
}

void Folders::setDocuments(const std::string& path)
{
    g_documents = path;
}

} // namespace host
