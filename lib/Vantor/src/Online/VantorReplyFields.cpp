/*
 * Implements the reply readers: Split turns data into fields, and Field, IntField and DoubleField
 * read one by index, giving "" or 0 when it is absent, so callers may index past a short reply.
 */
#include "VantorReplyFields.h"

#include <algorithm>
#include <cstdlib>

namespace vantor
{
namespace reply
{

std::vector<std::string> Split(const std::string& text, char sep)
{
    // Starting with one field means n separators give n+1 fields, so "a||b" gives "a", "" and "b".
    std::vector<std::string> out(1);
    for (char c : text)
    {
        if (c == sep)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::string Field(const std::vector<std::string>& fields, size_t index, size_t chars)
{
    return index < fields.size() ? fields[index].substr(0, chars) : std::string();
}

int IntField(const std::vector<std::string>& fields, size_t index)
{
    // atoi reads leading digits only and gives 0 for a field without any.
    return index < fields.size() ? std::atoi(fields[index].c_str()) : 0;
}

double DoubleField(const std::vector<std::string>& fields, size_t index)
{
    return index < fields.size() ? std::atof(fields[index].c_str()) : 0.0;
}

int Count(const std::string& text, char sep)
{
    return static_cast<int>(std::count(text.begin(), text.end(), sep));
}

int Rows(int announced)
{
    return std::max(0, std::min(announced, kMaxRows));
}

int HeldRows(int announced, const std::vector<std::string>& fields, size_t first)
{
    // A trailing empty field comes from a closing separator and is not a row.
    const size_t count = !fields.empty() && fields.back().empty() ? fields.size() - 1 : fields.size();
    const size_t held = count > first ? count - first : 0;
    return static_cast<int>(std::min(static_cast<size_t>(Rows(announced)), held));
}

std::string AvatarId(const std::string& id, const std::string& suffix, size_t chars)
{
    // Ids not beginning with 's' are only cut; "s1:2" with suffix "x" becomes "s1@2-x".
    if (id.empty() || id[0] != 's')
        return id.substr(0, chars);
    std::string out = id + "-" + suffix;
    std::replace(out.begin(), out.end(), ':', '@');
    return out.substr(0, chars);
}

} // namespace reply
} // namespace vantor
