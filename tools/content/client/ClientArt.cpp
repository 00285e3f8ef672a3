// "kvr_res.pak": the client's sprites "menu" (the screens' art, frames 0 to 293) and "flag"
// (country flags, frames 1 to 83; frame 0 the flag of an unknown country), each with its picture.
// The menu's frames are drawn from their roles (ClientFrames.cpp) with the art kit; each part is
// cut into tiles, fully transparent tiles are left out and equal tiles share a module, which keeps
// the picture small although the panels cover much of the screen. Frames no screen draws hold
// one blank pixel.
#include "ClientFrames.h"
#include "ClientPacks.h"
#include "FlagArt.h"
#include "ShelfPacker.h"

#include "art/Canvas.h"
#include "content/client/BSpriteWriter.h"
#include "content/client/ClientPackWriter.h"

#include <algorithm>
#include <map>

namespace content
{

namespace
{
// A part is cut into tiles of this size (a module's size must fit a byte in the sprite format).
const int kTile = 32;
// Parts no larger than this each way are kept whole.
const int kWhole = 100;

int PowerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

// One piece of a frame: its pixels and its place in the frame's coordinates.
struct Piece
{
    Picture pixels;
    int x, y;
};

bool Blank(const Picture& p, int x0, int y0, int w, int h)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (p.at(x, y).a != 0)
                return false;
    return true;
}

// A piece's size and pixels, as one string.
std::string PixelKey(const Picture& p)
{
    std::string key = std::to_string(p.width()) + "x" + std::to_string(p.height()) + ":";
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
        {
            const Rgba c = p.at(x, y);
            key.append({static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
        }
    return key;
}

Picture Cut(const Picture& p, int x0, int y0, int w, int h)
{
    Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.fill(x, y, 1, 1, p.at(x0 + x, y0 + y));
    return out;
}

// Draws each part on its own and cuts it into pieces; the frame's modules are drawn in the
// parts' order, so later parts lie over earlier ones.
std::vector<Piece> DrawFrame(const std::vector<client_art::FramePart>& parts)
{
    std::vector<Piece> pieces;
    for (const client_art::FramePart& p : parts)
    {
        art::Canvas canvas(p.width, p.height);
        p.paint(canvas, art::Box{0, 0, static_cast<double>(p.width), static_cast<double>(p.height)}, p.arg);
        Picture whole(p.width, p.height);
        canvas.copyInto(whole, 0, 0);
        if (p.solid)
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                {
                    const Rgba c = whole.at(x, y);
                    whole.fill(x, y, 1, 1, c.a >= 128 ? Rgba{c.r, c.g, c.b, 255} : Rgba{0, 0, 0, 0});
                }
        // Tiles of kTile x kTile from the top left (the last row and column shorter): the plain
        // middles and edges of panels give equal tiles, which share one module. Small parts
        // (buttons, marks) stay whole.
        const bool small = p.width <= kWhole && p.height <= kWhole;
        const int tileW = small ? p.width : kTile, tileH = small ? p.height : kTile;
        for (int y0 = 0; y0 < p.height; y0 += tileH)
            for (int x0 = 0; x0 < p.width; x0 += tileW)
            {
                const int w = std::min(tileW, p.width - x0), h = std::min(tileH, p.height - y0);
                if (!Blank(whole, x0, y0, w, h))
                    pieces.push_back({Cut(whole, x0, y0, w, h), p.x + x0, p.y + y0});
            }
    }
    if (pieces.empty())
        pieces.push_back({Picture(1, 1), parts.empty() ? 0 : parts[0].x, parts.empty() ? 0 : parts[0].y});
    return pieces;
}

// Packs every frame's pieces into one picture (the tallest first, so the shelves stay full) and
// writes the sprite and its picture.
void AddSprite(ClientPackWriter& pack, const std::string& name, const std::vector<std::vector<Piece>>& framePieces,
               const std::vector<std::pair<int, int>>& frameSizes)
{
    // Pieces with the same pixels (the language groups' buttons, repeated marks) share a module.
    std::map<std::string, const Piece*> unique;
    std::map<const Piece*, const Piece*> sameAs;
    std::vector<const Piece*> order;
    for (const auto& pieces : framePieces)
        for (const Piece& piece : pieces)
        {
            const auto inserted = unique.emplace(PixelKey(piece.pixels), &piece);
            sameAs[&piece] = inserted.first->second;
            if (inserted.second)
                order.push_back(&piece);
        }
    std::stable_sort(order.begin(), order.end(), [](const Piece* a, const Piece* b) {
        return a->pixels.height() > b->pixels.height();
    });
    std::vector<std::pair<int, int>> sizes;
    for (const Piece* piece : order)
        sizes.emplace_back(piece->pixels.width(), piece->pixels.height());
    const ShelfLayout layout = PackShelves(sizes, 1);
    Picture sheet(layout.width, PowerOfTwo(layout.height));
    std::vector<BSpriteModule> modules;
    std::map<const Piece*, int> moduleOf;
    for (size_t m = 0; m < order.size(); ++m)
    {
        const PackedRect& r = layout.rects[m];
        const Picture& pixels = order[m]->pixels;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                sheet.fill(r.x + x, r.y + y, 1, 1, pixels.at(x, y));
        modules.push_back({r.x, r.y, pixels.width(), pixels.height()});
        moduleOf[order[m]] = static_cast<int>(m);
    }
    std::vector<BSpriteFrame> frames(framePieces.size());
    for (size_t f = 0; f < framePieces.size(); ++f)
    {
        BSpriteFrame& frame = frames[f];
        for (const Piece& piece : framePieces[f])
            frame.modules.push_back({moduleOf.at(sameAs.at(&piece)), piece.x, piece.y, 0});
        frame.x = framePieces[f].front().x;
        frame.y = framePieces[f].front().y;
        frame.width = frameSizes[f].first;
        frame.height = frameSizes[f].second;
    }
    pack.add(name + ".bsprite", WriteBSprite(modules, frames));
    pack.add(name + ".gtx", WriteGtxRgba(ToGtx(sheet)));
}

void AddMenu(ClientPackWriter& pack)
{
    std::vector<std::vector<Piece>> pieces;
    std::vector<std::pair<int, int>> sizes;
    for (int f = 0; f < client_art::kMenuFrames; ++f)
    {
        const auto& parts = client_art::MenuFrameParts(f);
        pieces.push_back(DrawFrame(parts));
        // A frame's size is its first part's (the buttons' touch areas are read from it).
        sizes.emplace_back(parts.empty() ? 1 : parts[0].width, parts.empty() ? 1 : parts[0].height);
    }
    AddSprite(pack, "menu", pieces, sizes);
}

void AddFlags(ClientPackWriter& pack)
{
    std::vector<std::vector<Piece>> pieces;
    std::vector<std::pair<int, int>> sizes;
    for (int f = 0; f < client_art::kFlagCount; ++f)
    {
        art::Canvas canvas(client_art::kFlagWidth, client_art::kFlagHeight);
        client_art::PaintFlag(canvas, {0, 0, double(client_art::kFlagWidth), double(client_art::kFlagHeight)}, f);
        Picture flag(canvas.width(), canvas.height());
        canvas.copyInto(flag, 0, 0);
        pieces.push_back({{std::move(flag), 0, 0}});
        sizes.emplace_back(client_art::kFlagWidth, client_art::kFlagHeight);
    }
    AddSprite(pack, "flag", pieces, sizes);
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
