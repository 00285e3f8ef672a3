// The art sprites: every frame is one module, a coloured box with the frame's number in it.
// Ids that share a picture share its modules: module i is as large as the largest frame i of
// those ids, so each of them finds all the modules it uses.
#include "Module.h"
#include "Picture.h"
#include "ShelfPacker.h"
#include "SpriteShapes.h"

#include "PackNames.h"

#include <algorithm>
#include <map>

namespace content
{

namespace
{
SpriteDesc MakeSprite(int id, const std::vector<PackedRect>& modules)
{
    const SpriteShape shape = ShapeOf(id);
    SpriteDesc sprite;
    sprite.flags = SPRITE_MODULES | SPRITE_FRAMES;
    if (shape.anims > 0)
        sprite.flags |= SPRITE_ANIMS;
    for (const PackedRect& m : modules)
        sprite.modules.push_back({m.x, m.y, m.width, m.height});
    for (int f = 0; f < shape.frames; ++f)
    {
        sprite.fmodules.push_back({f, 0, 0, 0});
        SpriteFrameDesc frame;
        frame.fmoduleCount = 1;
        frame.firstFModule = f;
        frame.rect = {0, 0, modules[f].width, modules[f].height};
        sprite.frames.push_back(frame);
    }
    // Animation a steps through frames 4a, 4a + 1, ... (wrapping), three thirtieths each.
    for (int a = 0; a < shape.anims; ++a)
    {
        const int length = AnimLength(id, a);
        sprite.anims.push_back({length, static_cast<int>(sprite.aframes.size())});
        for (int k = 0; k < length; ++k)
            sprite.aframes.push_back({(4 * a + k) % shape.frames, 3, 0, 0, 0});
    }
    return sprite;
}
} // namespace

void WriteSprites(Context& context)
{
    // The art ids of each picture.
    std::map<std::string, std::vector<int>> pictures;
    for (int id = 0; id < GameData::kSpriteCount; ++id)
        if (ShapeOf(id).frames > 0)
            pictures[GameData::GetSpritePicture(id)].push_back(id);

    for (const auto& picture : pictures)
    {
        const std::vector<int>& ids = picture.second;
        if (std::none_of(ids.begin(), ids.end(), [&](int id) { return context.selection.wantsItem("sprites", id); }))
            continue;

        std::vector<std::pair<int, int>> sizes;
        for (int id : ids)
            for (int f = 0; f < ShapeOf(id).frames; ++f)
            {
                int w, h;
                FrameSize(id, f, w, h);
                if (static_cast<int>(sizes.size()) <= f)
                    sizes.resize(f + 1, {0, 0});
                sizes[f] = {std::max(sizes[f].first, w), std::max(sizes[f].second, h)};
            }
        const ShelfLayout layout = PackShelves(sizes, 1);

        Picture art(layout.width, layout.height);
        for (size_t i = 0; i < layout.rects.size(); ++i)
        {
            const PackedRect& r = layout.rects[i];
            art.numberedBox(r.x, r.y, r.width, r.height, ColourFor(picture.first, static_cast<int>(i)),
                            static_cast<int>(i));
        }
        context.bundle.addPicture(picture.first, art.width(), art.height(),
                                  art.encodePng(context.bundle.path(".scratch.png")));
        for (int id : ids)
            if (context.selection.wantsItem("sprites", id))
                context.bundle.setSprite(id, MakeSprite(id, layout.rects));
    }
}

} // namespace content
