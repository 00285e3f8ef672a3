// Shared by the binary model loaders: the whole file in memory, and splitting a path at its last
// separator to look for a model's textures beside it.
#pragma once

#include "CoreString.h"
#include "IReadFile.h"

#include <vector>

namespace irr
{
namespace scene
{
//! With returnPath, the text up to and including its last '/' or '\\' (empty without one);
//! otherwise the text after it (all of it without one, empty when the separator ends it).
inline core::stringc stripPathFromString(const core::stringc& text, bool returnPath)
{
    const s32 slash = text.findLast('/');
    const s32 backslash = text.findLast('\\');
    const s32 last = slash > backslash ? slash : backslash;
    if (last < 0)
        return returnPath ? core::stringc() : text;
    if (returnPath)
        return text.subString(0, last + 1);
    return text.subString(static_cast<u32>(last + 1), static_cast<s32>(text.size()) - last - 1);
}

//! The file's bytes from its current position; false when fewer than its size could be read.
inline bool readWholeFile(io::IReadFile* file, std::vector<u8>& bytes)
{
    const s32 size = file->getSize();
    bytes.assign(size > 0 ? static_cast<size_t>(size) : 0, 0);
    if (bytes.empty())
        return true;
    const s32 read = file->read(bytes.data(), static_cast<u32>(bytes.size()));
    const bool complete = read == size;
    bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
    return complete;
}
} // namespace scene
} // namespace irr
