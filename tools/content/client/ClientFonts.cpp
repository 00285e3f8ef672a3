// "kvr_font.pak": the glyph sheets of the client's 14 fonts, all cut from one picture "font.gtx".
// Frame 0 of each font holds one frame module per glyph of the client's code table, each naming
// the module of the same number: a cell as wide as the glyph's advance and as tall as the line,
// with the glyph drawn on the font's baseline.
#include "ClientPacks.h"
#include "FontFaces.h"
#include "ShelfPacker.h"

#include "content/client/BSpriteWriter.h"
#include "content/client/ClientPackWriter.h"

#include <algorithm>
#include <map>

namespace content
{

namespace
{
// The glyphs above the ASCII range (160 on) by the client's code table; 160 is what it shows for
// a character it does not know.
const std::map<int, unsigned int> kUpperGlyphs = {
    {160, '?'},    {161, 0xC0},   {162, 0xC1}, {163, 0xC2}, {164, 0xC3}, {165, 0xC4}, {166, 0xC8}, {167, 0xC9},
    {168, 0xCA},   {169, 0xCB},   {170, 0xCC}, {171, 0xCD}, {172, 0xCE}, {173, 0xCF}, {174, 0xD2}, {175, 0xD3},
    {176, 0xD4},   {177, 0xD5},   {178, 0xD6}, {179, 0xD9}, {180, 0xDA}, {181, 0xDB}, {182, 0xDC}, {183, 0xD1},
    {184, 0xE0},   {185, 0xE1},   {186, 0xE2}, {187, 0xE3}, {188, 0xE4}, {189, 0xE8}, {190, 0xE9}, {191, 0xEA},
    {192, 0xEB},   {193, 0xEC},   {194, 0xED}, {195, 0xEE}, {196, 0xEF}, {197, 0xF2}, {198, 0xF3}, {199, 0xF4},
    {200, 0xF5},   {201, 0xF6},   {202, 0xF9}, {203, 0xFA}, {204, 0xFB}, {205, 0xFC}, {206, 0xF1}, {207, 0xDF},
    {209, 0xBF},   {210, 0xC7},   {211, 0xE7}, {212, 0xA1}, {213, 0x20AC}, {214, 0xA3}, {215, 0xA5}, {216, 0x2122},
    {217, 0x2022}, {218, 0xB0},
};

// Pixels per em of "font1" ... "font14". "font4" captions the 69-pixel icons on one line of the
// 15 pixels between their rows and writes the message boxes' texts; "font14" writes the scores
// that share a line with a name (a trophy card's "120/2,000", a friend's total).
const int kSizes[kClientFontCount] = {12, 14, 16, 12, 20, 11, 13, 24, 15, 10, 22, 17, 9, 16};

// The client draws "font1", "font8" and "font12" with 2, 4 and 3 pixels taken from every glyph's
// step: their cells are that much wider than the glyph's advance, so that the letters keep the
// face's own spacing instead of running into one another ("bob" would read "bdb").
const int kTightening[kClientFontCount] = {2, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0};
} // namespace

const int* ClientFontSizes()
{
    return kSizes;
}

const int* ClientFontTightening()
{
    return kTightening;
}

unsigned int ClientGlyphChar(int glyph)
{
    if (glyph >= 0 && glyph < 95)
        return static_cast<unsigned int>(glyph + 32);
    const auto found = kUpperGlyphs.find(glyph);
    return found == kUpperGlyphs.end() ? 0 : found->second;
}

std::string ClientFontPack()
{
    std::vector<unsigned int> chars;
    for (int g = 0; g < kClientGlyphCount; ++g)
        if (ClientGlyphChar(g) != 0)
            chars.push_back(ClientGlyphChar(g));

    // Every font's glyphs, rendered first so that one packing places all of them.
    struct Cell
    {
        GlyphImage image;
        int lineHeight = 0, ascent = 0;
    };
    std::vector<Cell> cells;
    std::vector<std::pair<int, int>> sizes;
    for (int f = 0; f < kClientFontCount; ++f)
    {
        const FontFace face("DejaVu Sans", false, chars, kSizes[f], false);
        const int ascent = face.ascent(), lineHeight = face.ascent() + face.descent();
        for (int g = 0; g < kClientGlyphCount; ++g)
        {
            Cell cell;
            cell.lineHeight = lineHeight;
            cell.ascent = ascent;
            if (ClientGlyphChar(g) != 0)
                cell.image = face.render(ClientGlyphChar(g), true);
            cells.push_back(cell);
            // Glyph 0 (space) is never drawn, but its height is the font's line height.
            sizes.emplace_back(ClientGlyphChar(g) ? cell.image.advance + kTightening[f] : 0,
                               ClientGlyphChar(g) ? lineHeight : 0);
        }
    }
    std::vector<std::pair<int, int>> packed;
    std::vector<size_t> packedCell;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].first > 0 && sizes[i].second > 0)
        {
            packed.push_back(sizes[i]);
            packedCell.push_back(i);
        }
    const ShelfLayout layout = PackShelves(packed, 1);
    int height = 1;
    while (height < layout.height)
        height *= 2;

    Picture sheet(layout.width, height);
    std::vector<BSpriteModule> modules(cells.size());
    for (size_t k = 0; k < packed.size(); ++k)
    {
        const PackedRect& r = layout.rects[k];
        const Cell& cell = cells[packedCell[k]];
        modules[packedCell[k]] = BSpriteModule{r.x, r.y, r.width, r.height};
        // The ink, clipped to the cell: the sheet has one-bit transparency, so the glyphs are hinted
        // for one-bit pixels, which keeps both stems of an "n" at the small sizes.
        const GlyphImage& ink = cell.image;
        for (int y = 0; y < ink.height; ++y)
            for (int x = 0; x < ink.width; ++x)
            {
                const int cx = ink.left + x, cy = cell.ascent - ink.top + y;
                if (cx < 0 || cy < 0 || cx >= r.width || cy >= r.height)
                    continue;
                if (ink.coverage[static_cast<size_t>(y) * ink.width + x] >= 128)
                    sheet.fill(r.x + cx, r.y + cy, 1, 1, Rgba{255, 255, 255, 255});
            }
    }

    ClientPackWriter pack;
    for (int f = 0; f < kClientFontCount; ++f)
    {
        const size_t base = static_cast<size_t>(f) * kClientGlyphCount;
        const std::vector<BSpriteModule> own(modules.begin() + static_cast<long>(base),
                                             modules.begin() + static_cast<long>(base) + kClientGlyphCount);
        BSpriteFrame glyphs;
        for (int g = 0; g < kClientGlyphCount; ++g)
            glyphs.modules.push_back(BSpriteFrameModule{g, 0, 0, 0});
        glyphs.height = cells[base].lineHeight;
        pack.add("font" + std::to_string(f + 1) + ".bsprite", WriteBSprite(own, {glyphs}));
    }
    pack.add("font.gtx", WriteGtxPaletted(ToGtx(sheet), 4));
    return pack.bytes(true);
}

} // namespace content
