// The client's numbered texts, one table per language slot (0 and 1 English, 2 German, 3 French,
// 4 Italian, 5 Spanish), each read from two records of the text pack: "<name>.off" (a 16-bit count
// and the offsets of texts 1 … count) and "<name>.bin" (zero-terminated UTF-8 texts, "|" for a
// line break).
#pragma once

#include <cstdint>

namespace kivra
{

class StringManager
{
public:
    //! Texts above this id (taken unsigned) read "?".
    static constexpr int kLastId = 246;

    StringManager() = default;
    ~StringManager();
    StringManager(const StringManager&) = delete;
    StringManager& operator=(const StringManager&) = delete;

    //! Loads one slot's table: 0; -3 when the offsets cannot be had, -4 when the texts cannot. A
    //! missing table, or one whose count or offsets reach beyond its records, is refused (-3) and
    //! the slot's texts read "?".
    int load(int slot);
    //! Loads slots 0 to 5; 0.
    int load();
    //! Text id of the slot (-1: the client's language); "?" for an id above 246 or beyond the table.
    char* getString(int id, int slot);

    //! The manager kivra::GetString uses: the open client's (set by CKivra from its first frame
    //! until it closes; tests set their own).
    static StringManager* Current();
    static void SetCurrent(StringManager* manager);

private:
    static const int kSlots = 6;
    void clearSlot(int slot);

    int m_count = 0; //!< count of the table loaded last
    uint16_t* m_offsets[kSlots] = {};
    int m_offsetCount[kSlots] = {};
    char* m_texts[kSlots] = {};
};

//! Text id of the current manager in the slot (-1: the client's language); "?" without one.
char* GetString(int id, int slot = -1);

} // namespace kivra
