/*
 * Encodes UTF-16 strings as a count, then for each string a byte length followed by a byte-order
 * mark and its code units.
 */
#include "content/StringPackWriter.h"

#include "content/ByteWriter.h"

namespace content
{

std::string EncodeStringPack(const std::vector<std::u16string>& strings)
{
    ByteWriter out;
    out.u32(static_cast<long long>(strings.size()));
    for (const std::u16string& text : strings)
    {
        // An empty string is a zero length with no mark. Otherwise the length includes the mark,
        // so "ab" gives 2 + 2 × 2 = 6.
        if (text.empty())
        {
            out.u32(0);
            continue;
        }
        out.u32(2 + 2 * static_cast<long long>(text.size())).u16(0xFEFF);
        for (char16_t unit : text)
            out.u16(unit);
    }
    return out.bytes();
}

} // namespace content
