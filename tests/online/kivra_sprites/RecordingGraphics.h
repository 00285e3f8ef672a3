// A drawing layer that records the regions it is asked to draw, for tests of what the client's
// sprites and fonts paint.
#pragma once

#include "CKivraGraphics.h"

#include <utility>
#include <vector>

namespace kivra_test
{

// This drawing layer keeps DrawRegion calls and the begin and end of 2D frames. Every other
// drawing call does nothing, and colours convert unchanged.
class RecordingGraphics : public kivra::CKivraGraphics
{
public:
    // Each Region holds the arguments of one DrawRegion call except the last. operator== lets
    // whole vectors be compared in EXPECT_EQ.
    struct Region
    {
        kivra::CKivraImage* image;
        int sx, sy, w, h, transform, x, y;
        bool operator==(const Region& o) const
        {
            return image == o.image && sx == o.sx && sy == o.sy && w == o.w && h == o.h &&
                   transform == o.transform && x == o.x && y == o.y;
        }
    };
    // Regions are kept in call order. tints is kept in step with it, entry for entry.
    std::vector<Region> regions;
    //! Per region, the tint colour it was drawn with (0 without tinting).
    std::vector<unsigned> tints;
    //! The sizes of the 2D frames begun.
    std::vector<std::pair<int, int>> frames2D;
    int endedFrames2D = 0;

    // This resets all four records. Some tests clear only regions between draws.
    void clear()
    {
        regions.clear();
        tints.clear();
        frames2D.clear();
        endedFrames2D = 0;
    }

    void DrawRegion(kivra::CKivraImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                    unsigned) override
    {
        regions.push_back({image, sx, sy, w, h, transform, x, y});
        // The tint comes from the base layer's current m_isTint and m_color state, not from the
        // ignored last argument.
        tints.push_back(m_isTint ? m_color : 0);
    }

    void SetClip(int, int, int, int) override {}
    void ResetClip() override {}
    // The colour conversions are identities, so any colour a test sees is the one the code under
    // test gave.
    unsigned ToNativeColor(unsigned c) override { return c; }
    unsigned ToRGB24Color(unsigned c) override { return c; }
    void SetPixel(int, int, unsigned) override {}
    // Draws through this entry are not recorded, so tests see only DrawRegion calls.
    void DrawRegion_NoClip_NoTranslat(kivra::CKivraImage*, int, int, int, int, int, int, int, unsigned) override {}
    void FillRect(int, int, int, int) override {}
    void DrawArc(int, int, int, int) override {}
    void DrawLine_NoClip_NoTranslat(int, int, int, int) override {}
    void DrawCircle(int, int, int) override {}
    void FillCircle(int, int, int) override {}
    void FillTriangle(int, int, int, int, int, int) override {}
    // Each begun 2D frame records its size, and each ended one is counted, so tests can check the
    // calls pair up.
    void BeginDraw2D(int w, int h) override { frames2D.push_back({w, h}); }
    void EndDraw2D() override { ++endedFrames2D; }
    void BeginScale(float, float, int, int) override {}
    void EndScale() override {}
    void BeginScaleIn3D(float, float, int, int) override {}
    void EndScaleIn3D() override {}
    void EnableBatch(bool) override {}
    void BeginDraw3D() override {}
    void EndDraw3D() override {}
    void BeginRotate(float, int, int) override {}
    void EndRotate() override {}
    void FillHLineT(int, int, int, int, kivra::CKivraImage*, void*, int, int, unsigned) override {}
};

} // namespace kivra_test
