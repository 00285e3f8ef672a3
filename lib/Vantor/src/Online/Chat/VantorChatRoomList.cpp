/*
 * Keeps the chat screen's rooms in a map keyed by text, with a null key treated as the empty key.
 * The list deletes each room it removes or clears, and the destructor clears it.
 */
#include "VantorChatRoomList.h"

#include "VantorChatRoom.h"

#include <iterator>

namespace kivra
{

VantorChatRoomList::~VantorChatRoomList()
{
    Clear();
}

int VantorChatRoomList::Add(const char* key, VantorChatRoom* room)
{
    m_rooms[key ? key : ""] = room;
    return 1;
}

VantorChatRoom* VantorChatRoomList::Find(const char* key) const
{
    auto it = m_rooms.find(key ? key : "");
    return it == m_rooms.end() ? nullptr : it->second;
}

VantorChatRoom* VantorChatRoomList::Get(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    // Get walks index steps from the first entry, so its cost grows with the index.
    return std::next(m_rooms.begin(), index)->second;
}

VantorChatRoom* VantorChatRoomList::Remove(const char* key)
{
    auto it = m_rooms.find(key ? key : "");
    if (it == m_rooms.end())
        return nullptr;
    delete it->second;
    it = m_rooms.erase(it);
    if (m_rooms.empty())
        return nullptr;
    // With keys "a", "b" and "c", removing "b" returns the room under "c", and removing "c" wraps
    // round to the room under "a".
    return it == m_rooms.end() ? m_rooms.begin()->second : it->second;
}

void VantorChatRoomList::Clear()
{
    for (auto& entry : m_rooms)
        delete entry.second;
    m_rooms.clear();
}

} // namespace kivra
