// CSong: a song of the user's saved playlist: the library's persistent id of the item and its name.
// Stored as 264 bytes: the id (8 bytes, little-endian), the name (255 bytes, zero-terminated, the
// rest zero) and one zero byte of padding.
#pragma once

class CSong
{
public:
    static const int kNameBytes = 255;
    static const int kStoredBytes = 264;

    //! Id 0 and an empty name.
    CSong();
    //! A name longer than 254 bytes is kept as its first 251 bytes and "..."; a null name is empty.
    CSong(unsigned long long id, const char* name);

    //! The record's 264 bytes.
    void Write(unsigned char* out) const;
    //! Reads a record's 264 bytes; the name ends at its terminator or at its last byte.
    void Read(const unsigned char* in);

    unsigned long long m_id;
    char m_name[kNameBytes];
};
