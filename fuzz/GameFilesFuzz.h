// For the fuzz targets of the game's own files: a folder of the run's own, removed at exit, that
// serves as the Documents folder and, while a reader runs, as the working directory (the bundle),
// and writing the input into it under a file name.
#pragma once

#include "content/MissionScriptWriter.h"
#include "host/Folders.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace game_files_fuzz
{

class Folder
{
public:
    Folder()
    {
        char pattern[] = "/tmp/game-files-fuzz-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            m_path = made;
    }
    ~Folder()
    {
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

//! The run's folder, made the Documents folder; empty when it could not be made.
inline const std::string& Documents()
{
    static const Folder folder;
    if (!folder.path().empty())
        host::Folders::setDocuments(folder.path());
    return folder.path();
}

//! Writes the bytes as the named file of the run's folder.
inline bool WriteInput(const std::string& name, const uint8_t* data, size_t size)
{
    if (Documents().empty())
        return false;
    FILE* out = std::fopen((Documents() + "/" + name).c_str(), "wb");
    if (!out)
        return false;
    const bool ok = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && ok;
}

//! Writes the default mission table as the bundle's "scripts.dat".
inline bool WriteDefaultScripts()
{
    static const std::string scripts = content::EncodeMissionScripts(content::DefaultMissionScripts());
    return WriteInput("scripts.dat", reinterpret_cast<const uint8_t*>(scripts.data()), scripts.size());
}

//! Works in the run's folder for its lifetime, then returns to the previous working directory.
class InFolder
{
public:
    InFolder()
    {
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)))
            m_previous = cwd;
        m_entered = !Documents().empty() && chdir(Documents().c_str()) == 0;
    }
    ~InFolder()
    {
        if (m_entered && !m_previous.empty() && chdir(m_previous.c_str()) != 0)
            std::abort();
    }
    bool entered() const { return m_entered; }

private:
    std::string m_previous;
    bool m_entered = false;
};

} // namespace game_files_fuzz
