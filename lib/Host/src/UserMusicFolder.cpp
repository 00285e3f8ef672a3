#include "host/MusicLibrary.h"

#include "host/Folders.h"

#include <filesystem>
#include <fstream>

namespace host
{

namespace
{
constexpr size_t kMaxUserDirsBytes = 64u << 10;

// The value of XDG_MUSIC_DIR in a user-dirs.dirs file: "$HOME/<path>" or "/<path>", in double
// quotes, one assignment a line, '#' starting a comment. Empty when absent or malformed.
std::string musicDirOf(const std::string& file, const std::string& home)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    size_t read = 0;
    std::string found;
    while (read < kMaxUserDirsBytes && std::getline(in, line))
    {
        read += line.size() + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        const std::string key = "XDG_MUSIC_DIR=";
        if (line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"')
            continue;
        value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
        {
            if (home.empty())
                continue;
            value = home + value.substr(5);
        }
        else if (value.empty() || value[0] != '/')
            continue;
        found = value; // the last assignment wins, as in a shell
    }
    return found;
}
} // namespace

std::string userMusicFolder()
{
    namespace fs = std::filesystem;
    const std::string home = Folders::home();
    // The program's configuration folder sits in the user's configuration home.
    const std::string program = Folders::configuration();
    const std::string fromFile =
        program.empty() ? std::string()
                        : musicDirOf((fs::path(program).parent_path() / "user-dirs.dirs").string(), home);
    if (fromFile.empty())
        return home.empty() ? std::string() : (fs::path(home) / "Music").string();
    fs::path folder = fs::path(fromFile).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    // A music folder set to the home folder itself is switched off.
    return folder == fs::path(home).lexically_normal() ? std::string() : folder.string();
}

} // namespace host
