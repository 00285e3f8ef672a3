// The art sprites: every frame is one module, painted by its role (art/FrameRoles); frames no
// screen draws are blank. Ids that share a picture share its modules: module i is as large as
// the largest frame of those ids that draws it, so each of them finds all the modules it uses.
#include "Module.h"
#include "Picture.h"
#include "ShelfPacker.h"
#include "SpriteShapes.h"
#include "art/Canvas.h"
#include "art/FrameRoles.h"
#include "art/Painters.h"
#include "render/RenderedPictures.h"

#include "PackNames.h"

#include <algorithm>
#include <map>
#include <set>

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
        const int module = art::ModuleOf(id, f);
        sprite.fmodules.push_back({module, 0, 0, 0});
        SpriteFrameDesc frame;
        frame.fmoduleCount = 1;
        frame.firstFModule = f;
        frame.rect = {0, 0, modules[module].width, modules[module].height};
        sprite.frames.push_back(frame);
    }
    for (int a = 0; a < shape.anims; ++a)
    {
        const int length = AnimLength(id, a);
        sprite.anims.push_back({length, static_cast<int>(sprite.aframes.size())});
        for (int k = 0; k < length; ++k)
        {
            int x, y;
            AnimOffset(id, a, k, x, y);
            sprite.aframes.push_back({AnimFrame(id, a, k), 3, x, y, 0});
        }
    }
    return sprite;
}

// Paints module m of a picture shared by the ids: the first id whose frame there has a role.
void PaintModule(art::Canvas& canvas, const std::vector<int>& ids, int module, const PackedRect& r)
{
    for (int id : ids)
    {
        const int frame = art::FrameOf(id, module);
        if (frame < 0 || frame >= ShapeOf(id).frames)
            continue;
        if (const art::FrameRole* role = art::RoleOf(id, frame))
        {
            canvas.begin(r.x, r.y, r.width, r.height);
            role->paint(canvas, {0, 0, static_cast<double>(r.width), static_cast<double>(r.height)},
                        frame - role->firstFrame);
            canvas.end();
            return;
        }
    }
}
} // namespace

void WriteSprites(Context& context)
{
    // The art ids of each picture.
    std::map<std::string, std::vector<int>> pictures;
    for (int id = 0; id < GameData::kSpriteCount; ++id)
        if (ShapeOf(id).frames > 0)
            pictures[GameData::GetSpritePicture(id)].push_back(id);

    // The pictures the engine draws come first: every id of a picture written is painted.
    std::set<int> painted;
    for (const auto& picture : pictures)
        if (std::any_of(picture.second.begin(), picture.second.end(),
                        [&](int id) { return context.selection.wantsItem("sprites", id); }))
            painted.insert(picture.second.begin(), picture.second.end());
    render::RenderPictures(painted, context.bundle.outDir());

    for (const auto& picture : pictures)
    {
        const std::vector<int>& ids = picture.second;
        if (std::none_of(ids.begin(), ids.end(), [&](int id) { return context.selection.wantsItem("sprites", id); }))
            continue;

        // Module m holds the frames that draw it (ModuleOf), as large as the largest of them.
        std::vector<std::pair<int, int>> sizes;
        for (int id : ids)
            for (int f = 0; f < ShapeOf(id).frames; ++f)
            {
                int w, h;
                FrameSize(id, f, w, h);
                const int m = art::ModuleOf(id, f);
                if (static_cast<int>(sizes.size()) <= m)
                    sizes.resize(m + 1, {0, 0});
                sizes[m] = {std::max(sizes[m].first, w), std::max(sizes[m].second, h)};
            }
        const ShelfLayout layout = PackShelves(sizes, 1);

        art::Canvas canvas(layout.width, layout.height);
        for (size_t m = 0; m < layout.rects.size(); ++m)
            PaintModule(canvas, ids, static_cast<int>(m), layout.rects[m]);
        Picture art(layout.width, layout.height);
        canvas.copyInto(art, 0, 0);
        context.bundle.addPicture(picture.first, art.width(), art.height(),
                                  art.encodePng(context.bundle.path(".scratch.png")));
        for (int id : ids)
            if (context.selection.wantsItem("sprites", id))
                context.bundle.setSprite(id, MakeSprite(id, layout.rects));
    }
}

} // namespace content
