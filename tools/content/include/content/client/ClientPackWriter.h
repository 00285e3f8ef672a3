// The community client's hashed resource packs ("kvr_*.pak"): records found by a 32-bit hash of
// their name, stored as they are or deflated with zlib, all records of a pack alike.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace content
{

class ClientPackWriter
{
public:
    //! The client's name hash: lower-cased, "/" read as "\\", h = h * 31 + signed byte.
    static uint32_t NameHash(const std::string& name);

    //! Adds a record; throws std::invalid_argument for a name longer than 127 bytes or one whose
    //! hash another record already has (the client could not tell the two apart).
    void add(const std::string& name, const std::string& data);

    //! The pack: count, compression (0 stored, 1 zlib), the table sorted by unsigned hash with
    //! the end offset as its last entry, then each record as its size followed by its data.
    std::string bytes(bool deflate) const;

private:
    struct Record
    {
        std::string name;
        std::string data;
    };
    std::map<uint32_t, Record> m_records;
};

} // namespace content
