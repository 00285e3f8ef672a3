// The chat screen's rooms by key (the room address), in byte order of the keys. Owns the rooms.
#pragma once

#include <map>
#include <string>

namespace kivra
{

class VantorChatRoom;

class VantorChatRoomList
{
public:
    VantorChatRoomList() = default;
    ~VantorChatRoomList();
    VantorChatRoomList(const VantorChatRoomList&) = delete;
    VantorChatRoomList& operator=(const VantorChatRoomList&) = delete;

    //! Stores room under key; a room already there is replaced, not deleted.
    int Add(const char* key, VantorChatRoom* room);
    VantorChatRoom* Find(const char* key) const;
    int Count() const { return static_cast<int>(m_rooms.size()); }
    //! The index-th room in key order, or null.
    VantorChatRoom* Get(int index) const;
    //! Deletes the room under key and returns the one after it (the first after the last one);
    //! null when key is absent or the list is now empty.
    VantorChatRoom* Remove(const char* key);
    //! Deletes every room (without leaving them).
    void Clear();

private:
    std::map<std::string, VantorChatRoom*> m_rooms;
};

} // namespace kivra
