// Writer of zip archives as the engine's archive reader expects them: entries back to back from
// the first byte, each stored or deflated with its CRC-32 and sizes in its local header (no data
// descriptors), a fixed time stamp, then the central directory. Entry names are plain file names
// (no folders), unique ignoring letter case, since lookups ignore both.
#pragma once

#include <string>
#include <vector>

namespace content
{

class ZipWriter
{
public:
    //! Adds an entry, deflated or stored. Throws std::invalid_argument for an empty name, a name
    //! with a folder, of 1024 bytes or more, or equal to an earlier one ignoring case.
    void add(const std::string& name, const std::string& bytes, bool deflate);

    //! The entry names in the order added.
    std::vector<std::string> names() const;

    //! The whole archive.
    std::string finish() const;

private:
    struct Entry
    {
        std::string name;
        std::string data;
        unsigned int crc;
        size_t size;
        bool deflated;
    };
    std::vector<Entry> m_entries;
};

//! The CRC-32 of zip archives.
unsigned int Crc32(const std::string& bytes);

//! Raw deflate (no zlib header), maximum compression; throws std::runtime_error on failure.
std::string Deflate(const std::string& bytes);

} // namespace content
