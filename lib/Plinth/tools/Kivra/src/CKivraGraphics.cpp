/*
 * Holds the base-class drawing that needs no OpenGL: saving and restoring the clip, placing a
 * whole picture by its anchor before handing it to DrawRegion, and cutting a line to the clip
 * before the unclipped draw. The clip is kept as left, top, right, bottom, so LoadClip turns it
 * back into a width and height.
 */
#include "CKivraGraphics.h"

#include "CKivraImage.h"

#include <cstdint>

namespace kivra
{

// Indexed by transform; e.g. transform 4 gives 6, a turn that is also mirrored vertically.
const int CKivraGraphics::TransformToFlag[8] = {0, 2, 1, 3, 6, 4, 7, 5};

void CKivraGraphics::SaveClip()
{
    for (int i = 0; i < 4; ++i)
        m_savedClip[i] = m_clip[i];
}

void CKivraGraphics::LoadClip()
{
    // Right minus left gives the width SetClip takes; e.g. saved {10, 20, 110, 70} becomes
    // SetClip(10, 20, 100, 50).
    SetClip(m_savedClip[0], m_savedClip[1], m_savedClip[2] - m_savedClip[0], m_savedClip[3] - m_savedClip[1]);
}

void CKivraGraphics::DrawImage(CKivraImage* image, int x, int y, int anchor)
{
    if (!image)
        return;
    const int w = image->m_width;
    const int h = image->m_height;
    // Centre wins over right when both bits are set; e.g. a 40-wide picture anchored at x 100 with
    // bit 1 starts at 80.
    if (anchor & 1)
        x -= w / 2;
    else if (anchor & 8)
        x -= w;
    if (anchor & 2)
        y -= h / 2;
    else if (anchor & 32)
        y -= h;
    DrawRegion(image, 0, 0, w, h, 0, x, y, 0);
}

void CKivraGraphics::DrawLine(int x1, int y1, int x2, int y2)
{
    if (ClipLine(x1, y1, x2, y2))
        DrawLine_NoClip_NoTranslat(x1, y1, x2, y2);
}

namespace
{
// Bit 1 above, 2 below, 4 right of, 8 left of a w by h box at the origin; right and bottom are
// exclusive.
int outcode(int64_t x, int64_t y, int64_t w, int64_t h)
{
    int code = y < 0 ? 1 : y >= h ? 2 : 0;
    code |= x >= w ? 4 : x < 0 ? 8 : 0;
    return code;
}
} // namespace

bool CKivraGraphics::ClipLine(int& ox1, int& oy1, int& ox2, int& oy2) const
{
    // Coordinates are taken relative to the clip's corner, in 64 bits so the products below fit.
    const int64_t left = m_clip[0], top = m_clip[1];
    const int64_t w = m_clip[2] - left, h = m_clip[3] - top;
    int64_t x1 = ox1 - left, y1 = oy1 - top, x2 = ox2 - left, y2 = oy2 - top;
    int c1 = outcode(x1, y1, w, h), c2 = outcode(x2, y2, w, h);
    // Each step puts one end on an edge, so a few steps always settle it.
    for (int step = 0; (c1 | c2) != 0; ++step)
    {
        if ((c1 & c2) != 0 || step >= 8)
            return false;
        const bool first = c1 != 0;
        const int code = first ? c1 : c2;
        const int64_t dx = x2 - x1, dy = y2 - y1;
        int64_t nx = 0, ny = 0;
        if (code & 1)
            nx = x1 - (y1 * dx) / dy, ny = 0;
        else if (code & 2)
            nx = x1 + (dx * (h - y1)) / dy, ny = h - 1;
        else if (code & 4)
            nx = w - 1, ny = y1 + (dy * (w - x1)) / dx;
        else
            nx = 0, ny = y1 - (x1 * dy) / dx;
        if (first)
            x1 = nx, y1 = ny, c1 = outcode(x1, y1, w, h);
        else
            x2 = nx, y2 = ny, c2 = outcode(x2, y2, w, h);
    }
    ox1 = int(x1 + left), oy1 = int(y1 + top), ox2 = int(x2 + left), oy2 = int(y2 + top);
    return true;
}

} // namespace kivra
