#include "AnglerClips.h"

#include "WorldTables.h"

#include <stdexcept>

namespace content
{

namespace
{
std::vector<ClipRange> Build()
{
    // "throw" is longer than 900 ms (the cast sound starts after 700 ms and the lure leaves after
    // 900); keeping and releasing take longer than 1000 ms.
    std::vector<std::pair<std::string, int32_t>> lengths = {{"idle", 2000}, {"throw", 1400}, {"take_fish", 1200}};
    for (int size = 0; size < 3; ++size)
        lengths.push_back({F_SIZE_ANIM_NAME[size], 1200 + 300 * size});
    for (int size = 0; size < 3; ++size)
        lengths.push_back({F_KEEP_ANIM_NAME[size], 1500 + 300 * size});
    for (int size = 0; size < 3; ++size)
        lengths.push_back({F_RELEASE_ANIM_NAME[size], 1500 + 300 * size});
    lengths.push_back({"menu_selection", 1600});
    std::vector<ClipRange> clips;
    int32_t at = 0;
    for (const auto& [name, length] : lengths)
    {
        clips.push_back({name, at, at + length});
        at += length;
    }
    return clips;
}
} // namespace

const std::vector<ClipRange>& AnglerClips()
{
    static const std::vector<ClipRange> clips = Build();
    return clips;
}

const ClipRange& AnglerClip(const std::string& name)
{
    for (const ClipRange& clip : AnglerClips())
        if (clip.name == name)
            return clip;
    throw std::out_of_range("no angler clip \"" + name + "\"");
}

} // namespace content
