// "kvr_res.pak": the client's sprites "menu" (the screens' art, frames 0 to 293) and "flag"
// (country flags, frames 1 to 83; frame 0 the flag of an unknown country), each with its picture.
// Every frame is a numbered box; the menu's frames carry their place on the 480 × 320 screen, and
// the buttons' pictures the place and size of the button they draw.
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
// The menu's boxes and the tile of its frame 0, the screens' background (drawn tinted
// half-transparent, it is also the veil under message boxes).
const int kBoxWidth = 40, kBoxHeight = 16, kBackgroundTile = 32;

// The buttons' pictures (normal and pressed frames alike): first frame, frame count and the
// button's rectangle on the screen.
struct ButtonFrames
{
    int first, count, x, y, width, height;
};
const ButtonFrames kButtons[] = {
    {8, 2, 12, 251, 62, 65},    // back
    {10, 2, 406, 251, 62, 65},  // go
    {25, 2, 174, 250, 163, 63}, // log in
    {27, 2, 406, 249, 62, 65},  // create account
    {29, 2, 406, 249, 62, 65},  // forgotten password
    {99, 2, 368, 277, 113, 38}, // change password
    {104, 2, 107, 223, 63, 45}, // refuse an invitation
    {106, 2, 314, 223, 63, 45}, // accept an invitation
    {128, 2, 406, 33, 62, 65},  // add a friend (drawn 33 higher)
    {133, 2, 276, 182, 63, 45}, // confirm: yes
    {135, 2, 141, 182, 63, 45}, // confirm: no
    {273, 2, 78, 187, 158, 37}, // play mode: one choice
    {275, 2, 244, 187, 158, 37}, // and the other
};

// The button a frame draws, or null.
const ButtonFrames* ButtonOf(int frame)
{
    for (const ButtonFrames& b : kButtons)
        if (frame >= b.first && frame < b.first + b.count)
            return &b;
    return nullptr;
}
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
    // Module 0 the background tile, module i (1 to 293) the box of frame i.
    std::vector<BSpriteModule> modules{{0, 0, kBackgroundTile, kBackgroundTile}};
    for (int f = 1; f < kMenuFrames; ++f)
    {
        const ButtonFrames* button = ButtonOf(f);
        modules.push_back({0, 0, button ? button->width : kBoxWidth, button ? button->height : kBoxHeight});
    }
    const Picture picture = PackModules(modules, [](Picture& p, int i, const BSpriteModule& m) {
        if (i == 0)
            p.fill(m.x, m.y, m.width, m.height, Rgba{24, 32, 48, 255});
        else
            p.numberedBox(m.x, m.y, m.width, m.height, ColourFor("client menu", i), i);
    });

    std::vector<BSpriteFrame> frames(kMenuFrames);
    for (int y = 0; y < kScreenHeight; y += kBackgroundTile)
        for (int x = 0; x < kScreenWidth; x += kBackgroundTile)
            frames[0].modules.push_back({0, x, y, 0});
    frames[0].width = kScreenWidth;
    frames[0].height = kScreenHeight;
    // Frames other than the buttons stand on a grid over the screen until the screens that draw
    // them give their places (later work moves each to where its screen draws it).
    const int columns = kScreenWidth / kBoxWidth, rows = kScreenHeight / kBoxHeight;
    for (int f = 1; f < kMenuFrames; ++f)
    {
        BSpriteFrame& frame = frames[static_cast<size_t>(f)];
        const ButtonFrames* button = ButtonOf(f);
        frame.x = button ? button->x : (f % columns) * kBoxWidth;
        frame.y = button ? button->y : ((f / columns) % rows) * kBoxHeight;
        frame.width = button ? button->width : kBoxWidth;
        frame.height = button ? button->height : kBoxHeight;
        frame.modules.push_back({f, frame.x, frame.y, 0});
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
