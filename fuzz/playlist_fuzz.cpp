// Reads the input as the saved playlist file.
#include "CSong.h"
#include "CStorageItemVector.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> copy(data, data + size);
    FILE* file = size ? fmemopen(copy.data(), size, "rb") : nullptr;
    if (!file)
        return 0;
    std::vector<CSong> songs;
    CStorageItemVector<CSong> item(&songs);
    item.Load(file);
    std::fclose(file);
    if (!songs.empty() && songs.size() * CSong::kStoredBytes + 4 > size)
        __builtin_trap(); // a song that the file does not hold
    for (const CSong& song : songs)
        if (strnlen(song.m_name, CSong::kNameBytes) >= static_cast<size_t>(CSong::kNameBytes))
            __builtin_trap();
    return 0;
}
