// Which content kinds, and which items of each, a run writes: everything, or the subset named by
// "--only KIND[:ID,ID,...]" options.
#pragma once

#include <map>
#include <set>
#include <string>

namespace content
{

class Selection
{
public:
    //! Adds one "KIND" or "KIND:ID,ID,..." choice; false (with error set) when it is malformed.
    bool add(const std::string& choice, std::string& error);

    //! True when no choice was made: the whole bundle.
    bool everything() const { return m_kinds.empty(); }
    //! The kind is written (whole or in part).
    bool wants(const std::string& kind) const;
    //! The item of the kind is written: the whole kind was chosen, or this id.
    bool wantsItem(const std::string& kind, const std::string& id) const;
    bool wantsItem(const std::string& kind, int id) const { return wantsItem(kind, std::to_string(id)); }
    //! The kinds named by the choices, with their ids (empty for a whole kind).
    const std::map<std::string, std::set<std::string>>& kinds() const { return m_kinds; }

private:
    std::map<std::string, std::set<std::string>> m_kinds;
};

} // namespace content
