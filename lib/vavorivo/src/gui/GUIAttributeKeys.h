// Numbered attribute keys of the elements that keep lists ("Item3Text") and the count read
// before such a list, which outside data may set to anything.
#pragma once

#include "CoreString.h"
#include "IAttributes.h"

#include <string>

namespace irr
{
namespace gui
{
//! prefix, then i in decimal digits, then suffix.
inline core::stringc indexedKey(const char* prefix, u32 i, const char* suffix = "")
{
    return core::stringc((std::string(prefix) + std::to_string(i) + suffix).c_str());
}

//! The count stored under key, no less than 0 and no more than the list has attributes: every
//! entry needs at least one, so a larger count cannot be real.
inline u32 boundedCount(io::IAttributes* in, const char* key)
{
    const s32 count = in->getAttributeAsInt(key);
    if (count <= 0)
        return 0;
    const u32 limit = in->getAttributeCount();
    return static_cast<u32>(count) < limit ? static_cast<u32>(count) : limit;
}
} // namespace gui
} // namespace irr
