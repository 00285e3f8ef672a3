// The README's map of the source tree stays true: every path it names in backticks exists.
// A path without a top folder is read against the folders named before it in the same item
// (`lib/vavorivo/` … `src/` … `core/`); generated folders (build/), placeholders (<area>),
// environment paths and commands with arguments are not paths of the tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const fs::path kRoot = ANGLECREST_SOURCE_DIR;

bool IsTopLevel(const std::string& token)
{
    for (const char* top : {"lib/", "src/", "tests/", "tools/", "bench/", "fuzz/", "scripts/", "cmake/", "docs/"})
        if (token.rfind(top, 0) == 0)
            return true;
    return false;
}

bool IsTreePath(const std::string& token)
{
    if (token.find('/') == std::string::npos && token.find('.') == std::string::npos)
        return false;
    if (token.find_first_of(" <>$~*:\"") != std::string::npos || token.rfind("build/", 0) == 0 ||
        token.rfind("-", 0) == 0 || token.rfind("./build/", 0) == 0)
        return false;
    // A file name on its own needs a slash or a known source suffix.
    static const std::regex kFile(R"(^[A-Za-z0-9_./-]+\.(cpp|h|sh|py|txt|md|inc)$)");
    return token.find('/') != std::string::npos || std::regex_match(token, kFile);
}

// The README's items: list items and numbered steps run until the next one or a blank line.
std::vector<std::string> Items(const std::string& text)
{
    std::vector<std::string> items;
    std::istringstream in(text);
    std::string line, current;
    static const std::regex kStart(R"(^(- |\d+\. |#))");
    while (std::getline(in, line))
    {
        if (line.empty() || std::regex_search(line, kStart))
        {
            if (!current.empty())
                items.push_back(current);
            current.clear();
        }
        current += line + "\n";
    }
    if (!current.empty())
        items.push_back(current);
    return items;
}

std::vector<std::string> MissingPaths(const std::string& readme)
{
    std::vector<std::string> missing;
    static const std::regex kTicked("`([^`]+)`");
    for (const std::string& item : Items(readme))
    {
        std::vector<fs::path> bases;
        for (std::sregex_iterator it(item.begin(), item.end(), kTicked), end; it != end; ++it)
        {
            std::string token = (*it)[1];
            if (!IsTreePath(token))
                continue;
            // "./x" names a file at the top of the tree.
            const bool atTop = token.rfind("./", 0) == 0;
            if (atTop)
                token.erase(0, 2);
            // The item's own folders first: `src/` after `lib/vavorivo/` is the engine's.
            fs::path found;
            for (auto base = bases.rbegin(); base != bases.rend() && found.empty(); ++base)
                if (fs::exists(kRoot / *base / token))
                    found = *base / token;
            if (found.empty() && (atTop || IsTopLevel(token)) && fs::exists(kRoot / token))
                found = token;
            if (found.empty())
            {
                missing.push_back(token);
                continue;
            }
            bases.push_back(fs::is_directory(kRoot / found) ? found : found.parent_path());
        }
    }
    return missing;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(ReadmePaths, EveryNamedPathExists)
{
    const std::string readme = ReadFile(kRoot / "README.md");
    ASSERT_NE(readme.find("## Where things are"), std::string::npos);
    for (const std::string& path : MissingPaths(readme))
        ADD_FAILURE() << "README.md names " << path << ", which is not in the tree";
}

TEST(ReadmePaths, ReadsRelativePathsAgainstTheItemsFolders)
{
    // A made-up README: the checker itself must find what is missing.
    const std::string text = "- `lib/vavorivo/`: `include/` and `src/` with `core/`, `nowhere/`.\n"
                             "- `core/` alone, `lib/absent/`, `build/play/` (generated),\n"
                             "  `tests/<layer>/` (a pattern), `cd build && ctest` (a command).\n"
                             "1. `src/game/AnglecrestGame.cpp` then `Actors/CPlayer.cpp`, `./play.sh`.\n";
    const std::vector<std::string> expected = {"nowhere/", "core/", "lib/absent/"};
    EXPECT_EQ(expected, MissingPaths(text));
}
