// Shared by the binary scene benchmarks: a generated file's bytes opened as the engine's resource
// file, read in place from a memory copy the file owns. A file that does not open ends the run.
#pragma once

#include "IReadFile.h"
#include "MemHint.h"
#include "collada/CResFile.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace bdae_bench
{

inline irr::collada::CResFile* OpenBytes(const std::string& bytes, const char* name)
{
    irr::u8* memory = new irr::u8[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), memory);
    irr::io::IReadFile* source = irr::io::createMemoryReadFile(memory, irr::s32(bytes.size()), name, true);
    irr::collada::CResFile* file = new (irr::MemHint(0)) irr::collada::CResFile(name, source, false);
    source->drop();
    if (!file->isValid())
        std::abort();
    return file;
}

} // namespace bdae_bench
