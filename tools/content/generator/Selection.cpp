/*
 * Keeps the command line's choices, "kind" or "kind:id1,id2", as a map from kind to a set of ids,
 * where an empty set means the whole kind. wants and wantsItem answer from that map unless
 * everything() holds.
 */
#include "Selection.h"

#include <sstream>

namespace content
{

bool Selection::add(const std::string& choice, std::string& error)
{
    const size_t colon = choice.find(':');
    const std::string kind = choice.substr(0, colon);
    if (kind.empty())
    {
        error = "no kind in \"" + choice + "\"";
        return false;
    }
    // The kind is entered before its ids are checked, so a failing choice still leaves its kind in
    // the map, with any ids read before the error.
    std::set<std::string>& ids = m_kinds[kind];
    if (colon == std::string::npos)
        return true;
    std::istringstream list(choice.substr(colon + 1));
    std::string id;
    bool any = false;
    // getline ends quietly after a trailing comma, so "kind:a," is taken as {a}, while "kind:a,,b"
    // fails on the empty id.
    while (std::getline(list, id, ','))
    {
        if (id.empty())
        {
            error = "empty id in \"" + choice + "\"";
            return false;
        }
        ids.insert(id);
        any = true;
    }
    if (!any)
    {
        error = "no ids after the colon in \"" + choice + "\"";
        return false;
    }
    return true;
}

bool Selection::wants(const std::string& kind) const
{
    return everything() || m_kinds.count(kind) != 0;
}

bool Selection::wantsItem(const std::string& kind, const std::string& id) const
{
    if (everything())
        return true;
    auto found = m_kinds.find(kind);
    // A set that once got ids stays narrowed: a later bare kind adds nothing, while ids added
    // after a bare kind narrow it.
    return found != m_kinds.end() && (found->second.empty() || found->second.count(id) != 0);
}

} // namespace content
