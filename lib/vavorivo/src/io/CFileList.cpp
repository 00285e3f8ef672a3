/*
 * Takes a snapshot of the working directory when the list is built, then answers index queries
 * over that snapshot. The constructor reads the folder with getcwd, opendir and readdir, labels
 * each entry as a folder or file, and sorts with FileEntry's operator<. Full paths are built on
 * first request and kept in the entry.
 */
#include "io/CFileList.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace irr
{
namespace io
{
namespace
{
s32 foldedChar(c8 c)
{
    // The cast through s8 sign-extends, so bytes above 127 compare as negative and sort before
    // plain ASCII; only 'A' to 'Z' are folded, by adding 32.
    s32 value = static_cast<s8>(c);
    if (value >= 'A' && value <= 'Z')
        value += 32;
    return value;
}
} // namespace

core::stringc CFileList::readWorkingDirectory()
{
    // The buffer starts at 256 characters and doubles after each failure, at most 8 attempts.
    size_t size = 256;
    for (u32 attempt = 0; attempt < 8; ++attempt, size *= 2)
    {
        std::vector<c8> buffer(size);
        // getcwd fails when the buffer is too small, so sizes 256, 512 and so on up to 32768 are
        // tried before giving up with empty text.
        if (getcwd(buffer.data(), buffer.size()))
            return core::stringc(buffer.data());
    }
    return core::stringc();
}

bool CFileList::FileEntry::operator<(const FileEntry& other) const
{
    if (isDirectory != other.isDirectory)
        return isDirectory;
    const c8* a = Name.c_str();
    const c8* b = other.Name.c_str();
    // Compares the case-folded characters pair by pair, so "abc" comes before "ABD" because 'c' <
    // 'd'.
    for (; *a && *b; ++a, ++b)
    {
        const s32 ca = foldedChar(*a);
        const s32 cb = foldedChar(*b);
        if (ca != cb)
            return ca < cb;
    }
    // Reached when one name is a prefix of the other: "ab" sorts before "abc", and equal names
    // give false both ways.
    return !*a && *b;
}

CFileList::CFileList()
{
    FileEntry parent;
    parent.Name = "..";
    parent.isDirectory = true;
    m_files.push_back(parent);

    m_path = readWorkingDirectory();
    if (m_path.empty())
        return;

    DIR* dir = opendir(m_path.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir))
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        FileEntry file;
        file.Name = entry->d_name;
        // Relative to the working directory, which is the listed folder.
        struct stat info;
        // When stat fails, the directory entry's own type is used instead, so an entry is still
        // labelled even if it cannot be examined.
        if (stat(entry->d_name, &info) == 0)
            file.isDirectory = S_ISDIR(info.st_mode);
        else
            file.isDirectory = entry->d_type == DT_DIR;
        m_files.push_back(file);
    }
    closedir(dir);
    m_files.sort();
}

core::stringc CFileList::joinPath(const core::stringc& folder, const core::stringc& name)
{
    core::stringc path = folder;
    // For example "/home" and "a" give "/home/a", "/" and "a" give "/a", and an empty folder gives
    // just the name.
    if (!path.empty() && path.lastChar() != '/')
        path += '/';
    path += name;
    return path;
}

u32 CFileList::getFileCount() const
{
    return m_files.size();
}

const c8* CFileList::getFileName(u32 index) const
{
    return index < m_files.size() ? m_files[index].Name.c_str() : nullptr;
}

const c8* CFileList::getFullFileName(u32 index)
{
    if (index >= m_files.size())
        return nullptr;
    FileEntry& entry = m_files[index];
    // FullName stays empty until it is built here, so it is shorter than Name only on the first
    // call; later calls return the stored text.
    if (entry.FullName.size() < entry.Name.size())
    {
        entry.FullName = joinPath(m_path, entry.Name);
    }
    return entry.FullName.c_str();
}

bool CFileList::isDirectory(u32 index) const
{
    return index < m_files.size() && m_files[index].isDirectory;
}
} // namespace io
} // namespace irr
