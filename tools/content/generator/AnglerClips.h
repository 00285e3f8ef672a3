// The clip table of the anglers, committed here: names and ranges in milliseconds. The angler and
// rod files carry the same table, so that playing a clip on both keeps them in step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

struct ClipRange
{
    std::string name;
    int32_t start;
    int32_t end;

    int32_t length() const { return end - start; }
};

//! "idle", "throw", "take_fish", the catch, keep and release clips by size class (names from the
//! game's clip-name arrays) and "menu_selection", back to back from 0.
const std::vector<ClipRange>& AnglerClips();

//! The clip of that name in the table; throws std::out_of_range when there is none.
const ClipRange& AnglerClip(const std::string& name);

} // namespace content
