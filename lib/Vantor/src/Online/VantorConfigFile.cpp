/*
 * Turns the text of a "key: value" file into ordered entries. ParseConfigText walks the text line
 * by line, and TrimFront strips leading spaces from each side and caps its length. ReadConfigFile
 * loads the whole file and hands it to the parser.
 */
#include "VantorConfigFile.h"

#include <fstream>
#include <sstream>

namespace vantor
{

namespace
{
std::string TrimFront(const std::string& text, size_t maxChars)
{
    // Only spaces are skipped, and substr caps the rest at maxChars: " abc" with maxChars 2 gives
    // "ab". A side of nothing but spaces becomes empty.
    const size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start, maxChars);
}
} // namespace

ConfigEntries ParseConfigText(const std::string& text)
{
    ConfigEntries out;
    size_t pos = 0;
    for (bool first = true; pos < text.size(); first = false)
    {
        size_t end = text.find('\n', pos);
        // A file whose lines end with '\r' alone has an empty first line when cut at '\n'.
        if (first && end == pos)
            end = text.find('\r', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line holding only "\r" is also empty once the '\r' is dropped, so no entry after a
        // blank line is ever returned.
        if (line.empty())
            break;
        const size_t colon = line.find(':');
        // A line without a colon is all key, with an empty value.
        const std::string key = colon == std::string::npos ? line : line.substr(0, colon);
        const std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
        out.emplace_back(TrimFront(key, kConfigKeyChars), TrimFront(value, kConfigValueChars));
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return out;
}

bool ReadConfigFile(const std::string& path, ConfigEntries& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    out = ParseConfigText(text.str());
    return true;
}

} // namespace vantor
