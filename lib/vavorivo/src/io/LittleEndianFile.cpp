#include "io/LittleEndianFile.h"

#include "IReadFile.h"

#include <cstring>

namespace irr
{
namespace io
{

LittleEndianFile::LittleEndianFile(IReadFile* file)
{
    if (!file || file->getSize() <= 0 || !file->seek(0))
        return;
    m_bytes.resize(static_cast<size_t>(file->getSize()));
    const s32 got = file->read(m_bytes.data(), static_cast<u32>(m_bytes.size()));
    m_bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
}

size_t LittleEndianFile::copy(u64 offset, void* out, size_t size) const
{
    const size_t there = available(offset, size);
    if (there)
        std::memcpy(out, m_bytes.data() + offset, there);
    std::memset(static_cast<u8*>(out) + there, 0, size - there);
    return there;
}

f32 LittleEndianFile::f32At(u64 offset) const
{
    const u32 bits = u32At(offset);
    f32 value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

std::vector<c8> LittleEndianFile::textAt(u64 offset, size_t width) const
{
    std::vector<c8> text;
    for (size_t i = 0; i < width; ++i)
    {
        const c8 c = static_cast<c8>(u8At(offset + i));
        if (!c)
            break;
        text.push_back(c);
    }
    text.push_back(0);
    return text;
}

} // namespace io
} // namespace irr
