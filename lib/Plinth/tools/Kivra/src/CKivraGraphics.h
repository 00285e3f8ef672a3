// The client's 2D drawing interface on its 480 x 320 landscape screen (origin top left, y down):
// texture regions with mirroring and rotation, filled rectangles, lines and triangles, a tint
// colour, a clip rectangle, scaling and rotation about a point, and a 3D mode. The base keeps the
// clip and the colour and does what needs no OpenGL.
#pragma once

#include <cstdint>

namespace kivra
{

class CKivraImage;

class CKivraGraphics
{
public:
    //! Transform (0 … 7) to flags: 1 mirror horizontally, 2 mirror vertically, 4 turn by 90 degrees.
    static const int TransformToFlag[8];

    virtual ~CKivraGraphics() {}

    virtual void SetClip(int x, int y, int w, int h) = 0;
    virtual void ResetClip() = 0;
    //! Copies the clip to the saved clip.
    virtual void SaveClip();
    //! Sets the clip to the saved one.
    virtual void LoadClip();
    virtual unsigned ToNativeColor(unsigned colour) = 0;
    virtual unsigned ToRGB24Color(unsigned colour) = 0;
    virtual void SetPixel(int x, int y, unsigned colour) = 0;
    //! Draws the source rectangle (sx, sy, w, h) of the picture at (x, y) with the transform,
    //! clipped. The anchor is not used: regions are placed by their top-left corner.
    virtual void DrawRegion(CKivraImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                            unsigned anchor) = 0;
    //! Draws the whole picture placed by the anchor (1 / 8 horizontal centre / right, 2 / 32 vertical
    //! centre / bottom; else left and top).
    virtual void DrawImage(CKivraImage* image, int x, int y, int anchor);
    virtual void DrawRegion_NoClip_NoTranslat(CKivraImage* image, int sx, int sy, int w, int h, int transform, int x,
                                              int y, unsigned anchor) = 0;
    virtual void FillRect(int x, int y, int w, int h) = 0;
    virtual void DrawArc(int, int, int, int) = 0;
    //! Draws the part of the line inside the clip.
    virtual void DrawLine(int x1, int y1, int x2, int y2);
    virtual void DrawLine_NoClip_NoTranslat(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawCircle(int, int, int) = 0;
    virtual void FillCircle(int, int, int) = 0;
    virtual void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) = 0;
    virtual void BeginDraw2D(int w, int h) = 0;
    virtual void EndDraw2D() = 0;
    virtual void BeginScale(float sx, float sy, int cx, int cy) = 0;
    virtual void EndScale() = 0;
    virtual void BeginScaleIn3D(float sx, float sy, int cx, int cy) = 0;
    virtual void EndScaleIn3D() = 0;
    virtual void EnableBatch(bool enable) = 0;
    virtual void BeginDraw3D() = 0;
    virtual void EndDraw3D() = 0;
    virtual void BeginRotate(float degrees, int cx, int cy) = 0;
    virtual void EndRotate() = 0;
    virtual void FillHLineT(int, int, int, int, CKivraImage*, void*, int, int, unsigned) = 0;

    //! Cuts the line to the clip; false when nothing of it is inside.
    bool ClipLine(int& x1, int& y1, int& x2, int& y2) const;

    int16_t m_clip[4] = {0, 0, 480, 320};      //!< left, top, right, bottom (right and bottom exclusive)
    int16_t m_savedClip[4] = {0, 0, 480, 320}; //!< the clip when scaling began
    float m_scaleIn3D[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    unsigned m_color = 0xFF000000; //!< ARGB
    uint8_t m_isTint = 0;          //!< regions are modulated by the colour
    uint8_t m_isReflection = 0;    //!< regions also draw a faded mirror image below themselves
};

} // namespace kivra
