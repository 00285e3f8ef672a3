// Names of the numbered attribute lists of animators (Point1, Point2, ..., Texture1, ...).
#pragma once

#include "IAttributeExchangingObject.h"

#include <cstdio>

namespace irr
{
namespace scene
{
//! The name of entry index (0-based) of a numbered list: the prefix and index + 1 in decimal.
struct SNumberedName
{
    SNumberedName(const c8* prefix, u32 index) { std::snprintf(Text, sizeof(Text), "%s%u", prefix, index + 1); }
    c8 Text[32];
};

//! Whether writing adds one empty entry after the held ones, for an editor to fill.
inline bool writesEditorSlot(const io::SAttributeReadWriteOptions* options)
{
    return options && options->Flags == io::EARWF_FOR_EDITOR;
}
} // namespace scene
} // namespace irr
