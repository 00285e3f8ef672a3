// The client's 2D drawing over OpenGL ES 1.1 with 16.16 fixed-point vertex arrays. A landscape
// point (X, Y) lands on the portrait view at (320 - Y, X), or turned by 180 degrees when
// kvr_isLandscapeRight is set. In batch mode regions of the same texture and colour are drawn
// together at the end of the frame, each a little nearer than the one before.
#pragma once

#include "CKivraGraphics.h"

#include <GLES/gl.h>

#include <memory>

namespace kivra
{

struct GLTvec3D
{
    GLfixed x, y, z;
};

struct GLTvertexUV
{
    GLfixed u, v;
};

class CKivraGraphicsGL : public CKivraGraphics
{
public:
    static constexpr int kMaxBatches = 32;
    static constexpr int kMaxQuads = 512;

    struct Batch
    {
        GLTvec3D vertices[kMaxQuads * 4];
        GLTvertexUV uvs[kMaxQuads * 4];
        uint16_t texture = 0;
        uint16_t count = 0;
        uint32_t color = 0;
    };

    CKivraGraphicsGL();
    ~CKivraGraphicsGL() override;

    void SetClip(int x, int y, int w, int h) override;
    void ResetClip() override;
    unsigned ToNativeColor(unsigned) override { return 0; }
    unsigned ToRGB24Color(unsigned) override { return 0; }
    void SetPixel(int, int, unsigned) override {}
    void DrawRegion(CKivraImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                    unsigned anchor) override;
    void DrawRegion_NoClip_NoTranslat(CKivraImage* image, int sx, int sy, int w, int h, int transform, int x, int y,
                                      unsigned anchor) override;
    void FillRect(int x, int y, int w, int h) override;
    void DrawArc(int, int, int, int) override {}
    void DrawLine_NoClip_NoTranslat(int x1, int y1, int x2, int y2) override;
    void DrawCircle(int, int, int) override {}
    void FillCircle(int, int, int) override {}
    void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) override;
    void BeginDraw2D(int w, int h) override;
    void EndDraw2D() override;
    void BeginScale(float sx, float sy, int cx, int cy) override;
    void EndScale() override;
    void BeginScaleIn3D(float sx, float sy, int cx, int cy) override;
    void EndScaleIn3D() override;
    void EnableBatch(bool enable) override { m_isBatch = enable; }
    void BeginDraw3D() override;
    void EndDraw3D() override;
    void BeginRotate(float degrees, int cx, int cy) override;
    void EndRotate() override;
    void FillHLineT(int, int, int, int, CKivraImage*, void*, int, int, unsigned) override {}

    //! Appends a quad to the batch of its texture and colour; when no batch can take it, the
    //! batches are drawn and emptied first.
    void AddRegion(unsigned texture, unsigned color, const GLTvec3D* corners, const GLTvertexUV* uvs);
    //! Draws the batches in the order they were opened and empties them.
    void RenderRegions();
    //! Builds the quad index table.
    void ResetRegions();

    int GetBatchCount() const { return m_batchCount; }
    const Batch& GetBatch(int i) const { return m_batches[i]; }
    bool IsBatch() const { return m_isBatch; }

private:
    void setGLColor(unsigned color);
    //! Draws a textured quad (corners P0 … P3) now.
    void drawQuad(GLuint texture, const GLTvec3D* corners, const GLTvertexUV* uvs, unsigned color);
    //! Draws untextured triangles in the colour.
    void drawFlat(GLenum mode, int size, const GLfixed* vertices, int count, const GLushort* indices);

    std::unique_ptr<Batch[]> m_batches;
    int m_batchCount = 0;
    GLushort m_indices[kMaxQuads * 6];
    GLfixed m_depth = 0;
    bool m_isBatch = false;
};

} // namespace kivra
