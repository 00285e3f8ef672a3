/*
 * Builds a flat ZIP archive in memory. ZipWriter::add checks each name, compresses the bytes when
 * asked, and records the CRC and size of the uncompressed data. finish then writes each local
 * header followed by its data, then the central directory pointing back to those headers, then the
 * end record. Entries keep the order they were added in, and every entry gets the same fixed time
 * stamp.
 */
#include "content/ZipWriter.h"

#include "content/ByteWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace content
{

namespace
{
// Every entry carries 1980-01-01 00:00 so that archives are the same from run to run.
const int kDosTime = 0;
const int kDosDate = (0 << 9) | (1 << 5) | 1;
const int kVersion = 20;

std::string Lower(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}
} // namespace

unsigned int Crc32(const std::string& bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    return static_cast<unsigned int>(
        crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string Deflate(const std::string& bytes)
{
    z_stream stream{};
    // A negative window size selects raw deflate data with no zlib header or checksum, which is
    // the form ZIP method 8 stores.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate cannot start");
    // deflateBound sizes the buffer for the worst case, so one Z_FINISH call is expected to end
    // the stream; any other result is reported as a failure.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // The output is trimmed and the stream released before the result is checked, so the zlib
    // state is freed on the error path as well.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate did not finish");
    return out;
}

void ZipWriter::add(const std::string& name, const std::string& bytes, bool deflate)
{
    // Names must be single path components. Names with a slash or backslash, empty names and names
    // of 1024 bytes or more are refused.
    if (name.empty() || name.size() >= 1024 || name.find_first_of("/\\") != std::string::npos)
        throw std::invalid_argument("bad archive entry name \"" + name + "\"");
    // Names are compared ignoring case, so adding "A.txt" after "a.txt" throws.
    const std::string lower = Lower(name);
    for (const Entry& e : m_entries)
        if (Lower(e.name) == lower)
            throw std::invalid_argument("archive entry \"" + name + "\" repeats \"" + e.name + "\" ignoring case");
    // The CRC and size always describe the uncompressed bytes, while data holds what is actually
    // stored.
    m_entries.push_back({name, deflate ? Deflate(bytes) : bytes, Crc32(bytes), bytes.size(), deflate});
}

std::vector<std::string> ZipWriter::names() const
{
    std::vector<std::string> names;
    for (const Entry& e : m_entries)
        names.push_back(e.name);
    return names;
}

std::string ZipWriter::finish() const
{
    ByteWriter out;
    std::vector<long long> offsets;
    for (const Entry& e : m_entries)
    {
        // Each header's offset is noted before the header is written, because its central
        // directory entry needs it.
        offsets.push_back(static_cast<long long>(out.size()));
        out.u32(0x04034b50).u16(kVersion).u16(0).u16(e.deflated ? 8 : 0).u16(kDosTime).u16(kDosDate);
        out.u32(e.crc).u32(static_cast<long long>(e.data.size())).u32(static_cast<long long>(e.size));
        out.u16(static_cast<long long>(e.name.size())).u16(0).raw(e.name).raw(e.data);
    }
    // The central directory starts right after the last entry's data. Its offset and size go into
    // the end record.
    const long long directory = static_cast<long long>(out.size());
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const Entry& e = m_entries[i];
        out.u32(0x02014b50).u16(kVersion).u16(kVersion).u16(0).u16(e.deflated ? 8 : 0).u16(kDosTime).u16(kDosDate);
        out.u32(e.crc).u32(static_cast<long long>(e.data.size())).u32(static_cast<long long>(e.size));
        out.u16(static_cast<long long>(e.name.size())).u16(0).u16(0).u16(0).u16(0).u32(0).u32(offsets[i]);
        out.raw(e.name);
    }
    const long long directorySize = static_cast<long long>(out.size()) - directory;
    const long long count = static_cast<long long>(m_entries.size());
    // Disk numbers are zero, and the entry count is written twice: once for this disk and once as
    // the total. There is no archive comment.
    out.u32(0x06054b50).u16(0).u16(0).u16(count).u16(count).u32(directorySize).u32(directory).u16(0);
    return out.bytes();
}

} // namespace content
