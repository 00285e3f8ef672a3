// Shared body of the archive fuzz targets: mounts the input with the reader twice (case and
// paths kept, then ignored), opens every indexed entry and reads it to its end.
#pragma once

#include "IReadFile.h"
#include "MemHint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Reader, class OpenEntry>
void fuzzArchive(const uint8_t* data, size_t size, const char* name, OpenEntry openEntry)
{
    using namespace irr;
    std::vector<uint8_t> bytes(data, data + size);
    io::IReadFile* file = io::createMemoryReadFile(bytes.data(), static_cast<s32>(bytes.size()), name, false);
    for (int flags = 0; flags < 2; ++flags)
    {
        file->seek(0);
        Reader* reader = new (MemHint(0)) Reader(file, flags != 0, flags != 0);
        for (u32 i = 0; i < reader->getFileCount(); ++i)
        {
            io::IReadFile* entry = openEntry(reader, i);
            if (!entry)
                continue;
            u8 chunk[4096];
            while (entry->read(chunk, sizeof(chunk)) > 0)
            {
            }
            entry->seek(-1, true);
            entry->drop();
        }
        reader->drop();
    }
    file->drop();
}
