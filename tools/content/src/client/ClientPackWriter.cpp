/*
 * Collects named records and writes them as one pack: a count and a compression flag, then a table
 * of name hashes with offsets, then the records. Records are identified by NameHash alone, so add
 * refuses two names with the same hash. Each record holds its uncompressed length followed by its
 * bytes, which are compressed with zlib when asked.
 */
#include "content/client/ClientPackWriter.h"
#include "content/ByteWriter.h"

#include <zlib.h>

#include <cctype>
#include <stdexcept>

namespace content
{

// Case and slash direction do not matter. Each byte enters as a signed value, so bytes from 0x80
// up subtract. Example: "ab" gives 97 × 31 + 98 = 3105, the same as "AB".
uint32_t ClientPackWriter::NameHash(const std::string& name)
{
    uint32_t h = 0;
    for (char c : name)
    {
        int b = std::tolower(static_cast<unsigned char>(c));
        if (b == '/')
            b = '\\';
        h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(b)));
    }
    return h;
}

void ClientPackWriter::add(const std::string& name, const std::string& data)
{
    // Names must be 1 to 127 bytes long.
    if (name.empty() || name.size() > 127)
        throw std::invalid_argument("pack record name \"" + name + "\" is empty or longer than 127 bytes");
    const uint32_t hash = NameHash(name);
    const auto found = m_records.find(hash);
    if (found != m_records.end())
        throw std::invalid_argument("pack records \"" + found->second.name + "\" and \"" + name +
                                    "\" have the same name hash");
    m_records.emplace(hash, Record{name, data});
}

namespace
{
std::string DeflateRecord(const std::string& data)
{
    // compress2 produces a zlib stream with header and checksum, and hands back in size the number
    // of bytes it actually wrote.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib cannot compress a pack record");
    out.resize(size);
    return out;
}
} // namespace

std::string ClientPackWriter::bytes(bool deflate) const
{
    ByteWriter records;
    ByteWriter table;
    // Records start after the 8-byte header and the table. The table holds one 8-byte pair per
    // record plus a closing pair. Example: with 2 records the data starts at 8 + 8 × 3 = 32.
    const long long start = 8 + 8 * (static_cast<long long>(m_records.size()) + 1);
    for (const auto& entry : m_records)
    {
        table.u32(entry.first).u32(start + static_cast<long long>(records.size()));
        records.u32(static_cast<long long>(entry.second.data.size()));
        records.raw(deflate ? DeflateRecord(entry.second.data) : entry.second.data);
    }
    // The closing pair has hash 0 and the offset just past the last record, which is the total
    // pack length. Each record's extent is therefore the gap up to the next offset.
    table.u32(0).u32(start + static_cast<long long>(records.size()));
    // The check comes after all records are written, because only then is the full size known.
    if (start + static_cast<long long>(records.size()) > 0x7FFFFFFF)
        throw std::length_error("pack larger than its 32-bit offsets");
    ByteWriter pack;
    pack.u32(static_cast<long long>(m_records.size())).u32(deflate ? 1 : 0);
    pack.raw(table.bytes()).raw(records.bytes());
    return pack.bytes();
}

} // namespace content
