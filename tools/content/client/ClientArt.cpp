// "kvr_res.pak": the client's sprites "menu" (the screens' art, frames 0 to 293) and "flag"
// (country flags, frames 1 to 83; frame 0 the flag of an unknown country), each with its picture.
// Every frame is a numbered box; the menu's frames carry their place on the 480 × 320 screen.
#include "ClientPacks.h"
#include "ShelfPacker.h"

#include "content/client/BSpriteWriter.h"
#include "content/client/ClientPackWriter.h"

namespace content
{

namespace
{
const int kMenuFrames = 294;
const int kFlagFrames = 84;
const int kScreenWidth = 480, kScreenHeight = 320;
// The menu's boxes and the tile of its frame 0, a half-transparent veil over the whole screen.
const int kBoxWidth = 40, kBoxHeight = 16, kVeilTile = 32;
const int kFlagWidth = 24, kFlagHeight = 16;

int PowerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// Packs the modules' sizes into a picture, draws each with paint(index, rect) and fills in the
// modules' places.
template <typename Paint>
Picture PackModules(std::vector<BSpriteModule>& modules, Paint paint)
{
    std::vector<std::pair<int, int>> sizes;
    for (const BSpriteModule& m : modules)
        sizes.emplace_back(m.width, m.height);
    const ShelfLayout layout = PackShelves(sizes, 1);
    Picture picture(layout.width, PowerOfTwo(layout.height));
    for (size_t i = 0; i < modules.size(); ++i)
    {
        modules[i].x = layout.rects[i].x;
        modules[i].y = layout.rects[i].y;
        paint(picture, static_cast<int>(i), modules[i]);
    }
    return picture;
}

void AddMenu(ClientPackWriter& pack)
{
    // Module 0 the veil tile, module i (1 to 293) the box of frame i.
    std::vector<BSpriteModule> modules{{0, 0, kVeilTile, kVeilTile}};
    for (int f = 1; f < kMenuFrames; ++f)
        modules.push_back({0, 0, kBoxWidth, kBoxHeight});
    const Picture picture = PackModules(modules, [](Picture& p, int i, const BSpriteModule& m) {
        if (i == 0)
            p.fill(m.x, m.y, m.width, m.height, Rgba{0, 0, 0, 128});
        else
            p.numberedBox(m.x, m.y, m.width, m.height, ColourFor("client menu", i), i);
    });

    std::vector<BSpriteFrame> frames(kMenuFrames);
    for (int y = 0; y < kScreenHeight; y += kVeilTile)
        for (int x = 0; x < kScreenWidth; x += kVeilTile)
            frames[0].modules.push_back({0, x, y, 0});
    frames[0].width = kScreenWidth;
    frames[0].height = kScreenHeight;
    // The screens' own places are not laid out yet: the boxes stand on a grid over the screen
    // (later work moves each frame to where its screen draws it).
    const int columns = kScreenWidth / kBoxWidth, rows = kScreenHeight / kBoxHeight;
    for (int f = 1; f < kMenuFrames; ++f)
    {
        BSpriteFrame& frame = frames[static_cast<size_t>(f)];
        const int x = (f % columns) * kBoxWidth, y = ((f / columns) % rows) * kBoxHeight;
        frame.modules.push_back({f, x, y, 0});
        frame.x = x;
        frame.y = y;
        frame.width = kBoxWidth;
        frame.height = kBoxHeight;
    }
    pack.add("menu.bsprite", WriteBSprite(modules, frames));
    pack.add("menu.gtx", WriteGtxRgba(ToGtx(picture)));
}

void AddFlags(ClientPackWriter& pack)
{
    std::vector<BSpriteModule> modules(kFlagFrames, BSpriteModule{0, 0, kFlagWidth, kFlagHeight});
    // Eight colours, so that the picture keeps to an 8-bit palette.
    const Picture picture = PackModules(modules, [](Picture& p, int i, const BSpriteModule& m) {
        p.numberedBox(m.x, m.y, m.width, m.height, i == 0 ? Rgba{128, 128, 128, 255} : ColourFor("client flag", i % 8),
                      i);
    });
    std::vector<BSpriteFrame> frames(kFlagFrames);
    for (int f = 0; f < kFlagFrames; ++f)
    {
        frames[static_cast<size_t>(f)].modules.push_back({f, 0, 0, 0});
        frames[static_cast<size_t>(f)].width = kFlagWidth;
        frames[static_cast<size_t>(f)].height = kFlagHeight;
    }
    pack.add("flag.bsprite", WriteBSprite(modules, frames));
    pack.add("flag.gtx", WriteGtxPaletted(ToGtx(picture), 8));
}
} // namespace

std::string ClientArtPack()
{
    ClientPackWriter pack;
    AddMenu(pack);
    AddFlags(pack);
    return pack.bytes(true);
}

GtxPicture ToGtx(const Picture& picture)
{
    GtxPicture out;
    out.width = picture.width();
    out.height = picture.height();
    out.rgba.reserve(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
        {
            const Rgba p = picture.at(x, y);
            out.rgba.insert(out.rgba.end(), {p.r, p.g, p.b, p.a});
        }
    return out;
}

} // namespace content
