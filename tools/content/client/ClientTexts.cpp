// "kvr_str.pak": the client's text tables, "<table>.off" (a signed 16-bit count C, then C
// unsigned 16-bit offsets: offset k is where text k + 1 begins, the last one the end) and
// "<table>.bin" (the texts, UTF-8, each ending with a zero byte).
#include "ClientPacks.h"

#include "content/ByteWriter.h"
#include "content/client/ClientPackWriter.h"

#include <stdexcept>

namespace content
{

namespace
{
struct TextRow
{
    const char* text[5];
};

const TextRow kTexts[] = {
#include "client_texts.inc"
};

const char* const kTables[5] = {"EN", "DE", "FR", "IT", "SP"};
} // namespace

std::string ClientTextPack()
{
    const int count = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));
    ClientPackWriter pack;
    for (int t = 0; t < 5; ++t)
    {
        std::string bin;
        ByteWriter off;
        off.s16(count);
        for (int id = 0; id < count; ++id)
        {
            bin += kTexts[id].text[t];
            bin += '\0';
            if (bin.size() > 0xFFFF)
                throw std::length_error(std::string("text table ") + kTables[t] + " is longer than its offsets reach");
            off.u16(static_cast<long long>(bin.size()));
        }
        pack.add(std::string(kTables[t]) + ".off", off.bytes());
        pack.add(std::string(kTables[t]) + ".bin", bin);
    }
    return pack.bytes(false);
}

} // namespace content
