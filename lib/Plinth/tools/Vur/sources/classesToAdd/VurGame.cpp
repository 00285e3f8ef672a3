#include "VurGame.h"

#include "VurDataFiles.h"
#include "VurUtils.h"

#include <cstring>

VurPackEntry* VurGame::s_packs = nullptr;
int VurGame::s_packCount = 0;

namespace
{

const int kPackNameBytes = 15;
const int kPackEntryBytes = kPackNameBytes + 4;

} // namespace

void VurGame::ReadPackIndex()
{
    FreePackIndex();
    FILE* file = openFile("textures");
    if (!file)
        return;
    const long size = bytesLeft(file);
    int count = 0;
    bool ok = readInt32(file, &count) && count >= 0 && long(count) * kPackEntryBytes <= size - 4;
    VurPackEntry* packs = ok ? new VurPackEntry[count > 0 ? count : 1] : nullptr;
    for (int i = 0; ok && i < count; ++i)
    {
        std::memset(packs[i].name, 0, sizeof(packs[i].name));
        ok = std::fread(packs[i].name, 1, kPackNameBytes, file) == size_t(kPackNameBytes) &&
             std::memchr(packs[i].name, 0, kPackNameBytes) != nullptr && readInt32(file, &packs[i].offset) &&
             packs[i].offset >= 0 && packs[i].offset < size;
    }
    std::fclose(file);
    if (!ok)
    {
        std::printf("Bad pack index\n");
        delete[] packs;
        return;
    }
    s_packs = packs;
    s_packCount = count;
}

void VurGame::FreePackIndex()
{
    delete[] s_packs;
    s_packs = nullptr;
    s_packCount = 0;
}
