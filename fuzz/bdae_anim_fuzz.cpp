// Loads the input as a binary scene file in place, links its index words as after a load and
// evaluates every animation the root holds through its track and its shared kind, at times around
// and between its keys, so the sanitizers see any read outside the key arrays.
#include "ResFile.h"
#include "SColladaRecords.h"
#include "SMaterial.h"
#include "collada/ColladaRegistry.h"
#include "collada/ResIndexWords.h"
#include "collada/animation/CAnimationTrack.h"
#include "collada/animation/IAnimationTrackEx.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace irr;
using namespace irr::collada;

namespace
{
const s32 Times[] = {-2147483647 - 1, -1, 0, 1, 499, 500, 1000, 2147483647};

// Every value kind reads or writes at most a material or a few floats; gets only, so no target
// beyond a value buffer is needed.
struct Value
{
    video::SMaterial Material;
    f32 Floats[8] = {};

    void* forSize(s32 size) { return size == s32(sizeof(video::SMaterial)) ? static_cast<void*>(&Material) : Floats; }
};

void evaluate(const res::File& image, const SAnimation& animation)
{
    Value value;
    if (CAnimationTrack* track = registry::constructAnimationTrack(image, animation))
    {
        void* out = value.forSize(track->getValueSize());
        for (s32 time : Times)
        {
            s32 key = 0;
            track->getValue(time, out, key, true);
            track->getValue(time, out, 0.5f, true);
        }
        track->drop();
    }
    SAnimationKeys keys;
    IAnimationTrackEx* kind = registry::getAnimationTrackEx(registry::getAnimationKind(image, animation));
    if (!kind || !registry::resolveAnimationKeys(image, animation, keys))
        return;
    void* out = value.forSize(kind->getValueSize());
    for (s32 time : Times)
    {
        s32 key = 0;
        kind->getValue(keys, time, out, key, true);
        kind->getValue(keys, Times[0], time, out, key, true);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<u32> block((size + 3) / 4);
    if (size)
        std::memcpy(block.data(), data, size);
    res::File image;
    image.setImage(block.data(), u32(size));
    if (image.Init() != 0)
        return 0;
    image.setValid(true);
    SCollada* root = image.root<SCollada>();
    if (!root)
        return 0;
    linkIndexWords(image, *root, false);
    for (SAnimation& animation : image.items(root->Animations))
        evaluate(image, animation);
    return 0;
}
