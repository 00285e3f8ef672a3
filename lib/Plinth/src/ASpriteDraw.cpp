// Drawing of sprites: modules, frames, animation frames and running animations in 2D, and
// camera-facing quads in the 3D scene. Mirrors and the quarter turn are made with the driver's
// texture matrix, so a module is always one rectangle for the driver (and batches with its
// neighbours).
#include "ASprite.h"

#include "BaseTypes.h"
#include "CVavorivo.h"
#include "Device.h"
#include "GlobalServices.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IImage.h"
#include "IVideoDriver.h"
#include "S3DVertex.h"
#include "host/SystemGlyphs.h"

#include <cmath>
#include <cstdio>

float g_fScreenScale = 1.0f;

namespace
{
using irr::core::matrix4;
using irr::core::rect;
using irr::core::vector3df;
using irr::video::SColor;

const float kDegToRad = 0.017453294f;

int Scaled(int value, int percent)
{
    return value * percent / 100;
}

// A length in design pixels as screen pixels.
int ToScreen(int value)
{
    return static_cast<int>(static_cast<float>(value) * g_fScreenScale);
}

void Move(rect<int>& r, int dx, int dy)
{
    r.UpperLeftCorner.X += dx;
    r.LowerRightCorner.X += dx;
    r.UpperLeftCorner.Y += dy;
    r.LowerRightCorner.Y += dy;
}

// Keeps the top-left corner and exchanges width and height.
void Turn(rect<int>& r)
{
    const int width = r.getWidth();
    r.LowerRightCorner.X = r.UpperLeftCorner.X + r.getHeight();
    r.LowerRightCorner.Y = r.UpperLeftCorner.Y + width;
}

// Animations stand still while the application is interrupted.
bool DeviceInterrupted()
{
    return Device::s_instance && Device::s_instance->IsInterrupted();
}

// The texture matrix that makes the source rectangle (mx, my, dw, dh) — the module's top-left corner
// with the destination's proportions — sample the module (mx, my, w, h) mirrored and turned. The
// picture is mirrored first, then turned a quarter clockwise. In texels relative to the corners, a
// destination point (a, b) shows module texel (p, q) = (A0 a + A1 b + A2, B0 a + B1 b + B2); the
// matrix is that map over normalised coordinates (u' = m0 u + m4 v + m8, v' = m1 u + m5 v + m9).
matrix4 TransformMatrix(const ASprite::Module& m, float texWidth, float texHeight, int transform)
{
    const bool flipX = transform & ASprite::FLAG_FLIP_X;
    const bool flipY = transform & ASprite::FLAG_FLIP_Y;
    float A0, A1, A2, B0, B1, B2;
    if (transform & ASprite::FLAG_ROT_90)
    {
        // Turned: (a, b) shows the mirrored picture's (b, h - a).
        A0 = 0.0f;
        A1 = flipX ? -1.0f : 1.0f;
        A2 = flipX ? static_cast<float>(m.width) : 0.0f;
        B0 = flipY ? 1.0f : -1.0f;
        B1 = 0.0f;
        B2 = flipY ? 0.0f : static_cast<float>(m.height);
    }
    else
    {
        A0 = flipX ? -1.0f : 1.0f;
        A1 = 0.0f;
        A2 = flipX ? static_cast<float>(m.width) : 0.0f;
        B0 = 0.0f;
        B1 = flipY ? -1.0f : 1.0f;
        B2 = flipY ? static_cast<float>(m.height) : 0.0f;
    }
    const float mx = static_cast<float>(m.x);
    const float my = static_cast<float>(m.y);
    matrix4 t(matrix4::EM4CONST_NOTHING);
    for (int i = 0; i < 16; ++i)
        t[i] = 0.0f;
    t[0] = A0;
    t[4] = A1 * texHeight / texWidth;
    t[8] = (mx - A0 * mx - A1 * my + A2) / texWidth;
    t[1] = B0 * texWidth / texHeight;
    t[5] = B1;
    t[9] = (my - B0 * mx - B1 * my + B2) / texHeight;
    t[10] = 1.0f;
    t[15] = 1.0f;
    return t;
}

// Texture coordinates turned by angle (radians) about the module's centre (cu, cv). The turn is
// made in texels: on a sheet wider than high a turn in the sheet's 0..1 coordinates would stretch
// the picture as it turns.
matrix4 RotationMatrix(float cu, float cv, float angle, float texWidth, float texHeight)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float heightPerWidth = texHeight / texWidth;
    const float widthPerHeight = texWidth / texHeight;
    matrix4 t(matrix4::EM4CONST_NOTHING);
    for (int i = 0; i < 16; ++i)
        t[i] = 0.0f;
    t[0] = c;
    t[1] = s * widthPerHeight;
    t[4] = -s * heightPerWidth;
    t[5] = c;
    t[8] = cu * (1.0f - c) + cv * s * heightPerWidth;
    t[9] = cv - cu * s * widthPerHeight - cv * c;
    t[10] = 1.0f;
    t[15] = 1.0f;
    return t;
}

// Moves a drawing by a record's offset: into a copy of the extra information when there is one
// (never into the caller's record, where offsets would pile up when the caller draws with it
// again), else into the position, mirrored with the transform. The record to pass on.
EXT_DRAW_INFO* Offset(int dx, int dy, int transform, int& x, int& y, EXT_DRAW_INFO* info, EXT_DRAW_INFO& moved)
{
    if (!info)
    {
        x += (transform & ASprite::FLAG_FLIP_X) ? -dx : dx;
        y += (transform & ASprite::FLAG_FLIP_Y) ? -dy : dy;
        return nullptr;
    }
    moved = *info;
    moved.offsetX += static_cast<float>(dx);
    moved.offsetY += static_cast<float>(dy);
    return &moved;
}

int ClampAlpha(int alpha)
{
    return alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
}

// What a record does to a drawn rectangle: its offset moves the position, its corner colours (white
// without one) take the drawing's alpha.
void ApplyRecord(const EXT_DRAW_INFO* info, int alpha, int& x, int& y, SColor colors[4])
{
    if (info)
    {
        x += static_cast<int>(info->offsetX);
        y += static_cast<int>(info->offsetY);
    }
    const int a = ClampAlpha(alpha);
    for (int i = 0; i < 4; ++i)
    {
        colors[i] = info ? info->colors[i] : SColor(255, 255, 255, 255);
        colors[i].setAlpha(static_cast<irr::u32>(a));
    }
}

// The texture of a system glyph: white, its coverage as alpha, like the glyphs of the sheets, so
// that the font's colours tint it (or add to it) as they do them. Made once per character, size and
// weight and kept by the driver under a name of its own, so that it goes with the driver.
irr::video::ITexture* SystemGlyphTexture(irr::video::IVideoDriver* driver, wchar_t character, int pixelSize, bool bold,
                                         const host::GlyphBitmap& glyph)
{
    char name[64];
    std::snprintf(name, sizeof(name), "#system glyph %x %d%s", static_cast<unsigned int>(character), pixelSize,
                  bold ? " bold" : "");
    if (irr::video::ITexture* known = driver->findTexture(name))
        return known;
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2d<irr::s32>(glyph.width, glyph.height));
    if (!image)
        return nullptr;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            image->setPixel(static_cast<irr::u32>(x), static_cast<irr::u32>(y),
                            SColor(glyph.coverage[static_cast<size_t>(y * glyph.width + x)], 255, 255, 255));
    irr::video::ITexture* texture = driver->addTexture(name, image);
    image->drop();
    if (texture)
    {
        texture->setMinFilter(irr::video::ETF_NEAREST);
        texture->setMagFilter(irr::video::ETF_NEAREST);
    }
    return texture;
}
} // namespace

const ASprite::FModule* ASprite::FModuleOf(int frame, int fmodule) const
{
    if (frame < 0 || frame >= m_frameCount)
        return nullptr;
    const Frame& f = m_frames[frame];
    return fmodule >= 0 && fmodule < f.fmoduleCount ? &m_fmodules[f.firstFModule + fmodule] : nullptr;
}

const ASprite::AFrame* ASprite::AFrameOf(int anim, int aframe) const
{
    if (anim < 0 || anim >= m_animCount)
        return nullptr;
    const Anim& an = m_anims[anim];
    return aframe >= 0 && aframe < an.aframeCount ? &m_aframes[an.firstAFrame + aframe] : nullptr;
}

void ASprite::SetClip(irr::core::rect<int> clip)
{
    m_clip = clip;
    m_needClip = true;
}

void ASprite::PaintModule(int module, int x, int y, int anchor, int transform, int angle, int scaleX, int scaleY,
                          int cropX, int cropY, int alpha, EXT_DRAW_INFO* info)
{
    IRR_ASSERT(module < m_moduleCount);
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (module < 0 || module >= m_moduleCount || !m_texture || !driver)
        return;
    const Module& m = m_modules[module];
    if (m.width <= 0 || m.height <= 0)
        return;

    SColor colors[4];
    ApplyRecord(info, alpha, x, y, colors);

    const bool flipX = transform & FLAG_FLIP_X;
    const bool flipY = transform & FLAG_FLIP_Y;
    rect<int> destination;
    destination.UpperLeftCorner.X = ToScreen(x);
    destination.UpperLeftCorner.Y = ToScreen(y);
    destination.LowerRightCorner.X = destination.UpperLeftCorner.X + ToScreen(Scaled(m.width, scaleX));
    destination.LowerRightCorner.Y = destination.UpperLeftCorner.Y + ToScreen(Scaled(m.height, scaleY));

    rect<int> clip;
    if (m_needClip)
    {
        clip = m_clip;
    }
    else
    {
        // The crop comes off the left and top of the picture; a single mirror moves it to the
        // other side of the destination so that the same pixels of the module are cut.
        const bool both = flipX && flipY;
        clip.UpperLeftCorner.X = destination.UpperLeftCorner.X + ((flipX && !both) ? 0 : cropX);
        clip.UpperLeftCorner.Y = destination.UpperLeftCorner.Y + ((flipY && !both) ? 0 : cropY);
        clip.LowerRightCorner.X = clip.UpperLeftCorner.X + ToScreen(Scaled(m.width - cropX, scaleX));
        clip.LowerRightCorner.Y = clip.UpperLeftCorner.Y + ToScreen(Scaled(m.height - cropY, scaleY));
    }

    rect<int> source(m.x, m.y, m.x + m.width, m.y + m.height);
    const irr::core::dimension2d<irr::s32>& size = m_texture->getOriginalSize();
    const float texWidth = size.Width > 0 ? static_cast<float>(size.Width) : 1.0f;
    const float texHeight = size.Height > 0 ? static_cast<float>(size.Height) : 1.0f;
    const int bits = transform & (FLAG_FLIP_X | FLAG_FLIP_Y | FLAG_ROT_90);
    bool useMatrix = false;
    matrix4 textureMatrix;
    if (bits)
    {
        if (bits & FLAG_ROT_90)
        {
            Turn(destination);
            if (!m_needClip)
                Turn(clip);
            if (flipY)
            {
                const int shift = m.width / 2 + m.width / 8;
                if (anchor & ANCHOR_HCENTER)
                {
                    Move(destination, -shift, 0);
                    Move(clip, -shift, 0);
                }
                if (anchor & ANCHOR_VCENTER)
                {
                    Move(destination, 0, shift);
                    Move(clip, 0, shift);
                }
            }
            source.LowerRightCorner.X = m.x + m.height;
            source.LowerRightCorner.Y = m.y + m.width;
        }
        textureMatrix = TransformMatrix(m, texWidth, texHeight, bits);
        useMatrix = true;
    }
    else if (angle != 0)
    {
        const float cu = (static_cast<float>(m.x) + static_cast<float>(m.width / 2)) / texWidth;
        const float cv = (static_cast<float>(m.y) + static_cast<float>(m.height / 2)) / texHeight;
        textureMatrix = RotationMatrix(cu, cv, static_cast<float>(angle) * kDegToRad, texWidth, texHeight);
        useMatrix = true;
    }

    const matrix4 saved = driver->getTransform(irr::video::ETS_TEXTURE_0);
    if (useMatrix)
        driver->setTransform(irr::video::ETS_TEXTURE_0, textureMatrix);
    driver->set2DTexture(m_texture, true);
    driver->set2DUseVertexAlpha(colors[0].getAlpha() != 255);
    driver->draw2DRectangle(destination, source, colors, &clip);
    if (useMatrix)
        driver->setTransform(irr::video::ETS_TEXTURE_0, saved);
}

void ASprite::PaintSystemGlyph(wchar_t character, const host::GlyphBitmap& glyph, int x, int y, int alpha, int scaleX,
                               int scaleY, const EXT_DRAW_INFO* info)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver || glyph.width <= 0 || glyph.height <= 0)
        return;
    irr::video::ITexture* texture = SystemGlyphTexture(driver, character, m_glyphPixelSize, m_glyphBold, glyph);
    if (!texture)
        return;
    SColor colors[4];
    ApplyRecord(info, alpha, x, y, colors);
    // The bitmap stands on the sheet's baseline, its left edge where the face puts it from the pen.
    rect<int> destination;
    destination.UpperLeftCorner.X = ToScreen(x + Scaled(glyph.left, scaleX));
    destination.UpperLeftCorner.Y = ToScreen(y + Scaled(Baseline() - glyph.top, scaleY));
    destination.LowerRightCorner.X = destination.UpperLeftCorner.X + ToScreen(Scaled(glyph.width, scaleX));
    destination.LowerRightCorner.Y = destination.UpperLeftCorner.Y + ToScreen(Scaled(glyph.height, scaleY));
    driver->set2DTexture(texture, true);
    driver->set2DUseVertexAlpha(colors[0].getAlpha() != 255);
    driver->draw2DRectangle(destination, rect<int>(0, 0, glyph.width, glyph.height), colors,
                            m_needClip ? &m_clip : nullptr);
}

void ASprite::PaintFModule(int frame, int fmodule, int x, int y, int anchor, int transform, int offsetX, int offsetY,
                           int alpha, int angle, int scaleX, int scaleY, int cropX, int cropY, EXT_DRAW_INFO* info)
{
    const FModule* record = FModuleOf(frame, fmodule);
    if (!record)
        return;
    const FModule& fm = *record;
    EXT_DRAW_INFO moved;
    EXT_DRAW_INFO* passed = Offset(Scaled(fm.x, scaleX), Scaled(fm.y, scaleY), transform, x, y, info, moved);

    const int combined = transform ^ (fm.flags & 0xF);
    if (fm.flags & FLAG_HYPER_FM)
    {
        PaintFrame(fm.index, x, y, anchor, combined, offsetX, offsetY, alpha, angle, scaleX, scaleY, cropX, cropY,
                   passed);
        return;
    }
    const Module& m = m_modules[fm.index];
    if (transform & FLAG_FLIP_X)
        x -= m.width;
    if (transform & FLAG_FLIP_Y)
        y -= m.height;
    PaintModule(fm.index, x, y, anchor, combined, angle, scaleX, scaleY, cropX, cropY, alpha, passed);
}

void ASprite::PaintFrame(int frame, int x, int y, int anchor, int transform, int offsetX, int offsetY, int alpha,
                         int angle, int scaleX, int scaleY, int cropX, int cropY, EXT_DRAW_INFO* info)
{
    if (frame < 0 || frame >= m_frameCount)
        return;
    const Frame& f = m_frames[frame];
    int dx = 0;
    int dy = 0;
    const int horizontal = anchor & (ANCHOR_HCENTER | ANCHOR_RIGHT);
    const int vertical = anchor & (ANCHOR_VCENTER | ANCHOR_BOTTOM);
    if ((horizontal || vertical) && f.fmoduleCount > 0)
    {
        for (int i = 0; i < f.fmoduleCount; ++i)
        {
            const FModule& fm = m_fmodules[f.firstFModule + i];
            if (horizontal && Scaled(fm.x, scaleX) > dx)
                dx = Scaled(fm.x, scaleX);
            if (vertical && Scaled(fm.y, scaleY) > dy)
                dy = Scaled(fm.y, scaleY);
        }
        // The size of what the first frame module draws: its module, or the bounding rectangle of
        // the frame it names.
        const FModule& first = m_fmodules[f.firstFModule];
        const Rect& size = (first.flags & FLAG_HYPER_FM) ? m_frames[first.index].rect : m_modules[first.index];
        if (horizontal)
            dx = (anchor & ANCHOR_HCENTER) ? (dx + size.width) / 2 : dx + size.width;
        if (vertical)
            dy = (anchor & ANCHOR_VCENTER) ? (dy + size.height) / 2 : dy + size.height;
    }
    for (int i = 0; i < f.fmoduleCount; ++i)
        PaintFModule(frame, i, x - dx, y - dy, anchor, transform, offsetX, offsetY, alpha, angle, scaleX, scaleY, cropX,
                     cropY, info);
}

void ASprite::PaintAFrame(int anim, int aframe, int x, int y, int anchor, int transform, int scaleX, int scaleY,
                          int cropX, int cropY, int alpha, EXT_DRAW_INFO* info)
{
    const AFrame* record = AFrameOf(anim, aframe);
    if (!record)
        return;
    const AFrame& af = *record;
    const int dx = Scaled(af.x, scaleX);
    const int dy = Scaled(af.y, scaleY);
    EXT_DRAW_INFO moved;
    EXT_DRAW_INFO* passed = Offset(dx, dy, transform, x, y, info, moved);
    PaintFrame(af.frame, x, y, anchor, transform ^ (af.flags & 0xF), dx, dy, alpha, 0, scaleX, scaleY, cropX, cropY,
               passed);
}

bool ASprite::StepAnimation(int anim, bool loop)
{
    if (anim < 0 || anim >= m_animCount)
        return false;
    Anim& an = m_anims[anim];
    if (an.aframeCount <= 0)
        return false;
    if (an.current < 0 || an.current >= an.aframeCount)
        an.current = 0;

    const unsigned int now = GetCurrentTimeMiliseconds();
    if (an.lastChange == 0 || DeviceInterrupted())
        an.lastChange = static_cast<int>(now);
    const unsigned int elapsed = now - static_cast<unsigned int>(an.lastChange);
    const unsigned int duration = static_cast<unsigned int>(m_aframes[an.firstAFrame + an.current].time) * 1000u / 30u;
    if (elapsed >= duration)
    {
        an.lastChange = static_cast<int>(now);
        if (++an.current >= an.aframeCount)
            an.current = loop ? 0 : an.aframeCount - 1;
    }
    return true;
}

void ASprite::PaintAnimation(int anim, int x, int y, int anchor, int transform, bool loop, int scaleX, int scaleY,
                             int cropX, int cropY, int alpha, EXT_DRAW_INFO* info)
{
    if (StepAnimation(anim, loop))
        PaintAFrame(anim, m_anims[anim].current, x, y, anchor, transform, scaleX, scaleY, cropX, cropY, alpha, info);
}

void ASprite::PaintModule3D(int module, const irr::core::vector3df& position, int transform, int /*offsetX*/,
                            int /*offsetY*/, float sizeX, float sizeY, float angle)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
    if (module < 0 || module >= m_moduleCount || !driver || !camera)
        return;
    const Module& m = m_modules[module];
    if (m.width <= 0 || m.height <= 0)
        return;

    const vector3df view = (camera->getTarget() - camera->getAbsolutePosition()).normalize();
    vector3df right = view.crossProduct(camera->getUpVector());
    if (right.getLength() == 0.0f)
        right = camera->getUpVector();
    right.normalize();
    if (angle != 0.0f)
    {
        // Turned about the view direction (right is perpendicular to it).
        right = right * std::cos(angle) + view.crossProduct(right) * std::sin(angle);
    }
    const vector3df R = right * (static_cast<float>(m.width) / 2.0f * sizeX);
    const vector3df U = view.crossProduct(R).normalize() * (static_cast<float>(m.height) / 2.0f * sizeY);

    float left = 0.0f, rightU = 1.0f, top = 0.0f, bottom = 1.0f;
    if (m_texture)
    {
        const irr::core::dimension2d<irr::s32>& size = m_texture->getOriginalSize();
        const float w = size.Width > 0 ? static_cast<float>(size.Width) : 1.0f;
        const float h = size.Height > 0 ? static_cast<float>(size.Height) : 1.0f;
        left = static_cast<float>(m.x) / w;
        rightU = static_cast<float>(m.x + m.width) / w;
        top = static_cast<float>(m.y) / h;
        bottom = static_cast<float>(m.y + m.height) / h;
    }
    if (transform & FLAG_FLIP_X)
        std::swap(left, rightU);
    if (transform & FLAG_FLIP_Y)
        std::swap(top, bottom);

    const SColor color(0, 255, 255, 255);
    const vector3df normal = -view;
    const irr::video::S3DVertex vertices[4] = {
        irr::video::S3DVertex(position + R + U, normal, color, irr::core::vector2df(rightU, bottom)),
        irr::video::S3DVertex(position + R - U, normal, color, irr::core::vector2df(rightU, top)),
        irr::video::S3DVertex(position - R - U, normal, color, irr::core::vector2df(left, top)),
        irr::video::S3DVertex(position - R + U, normal, color, irr::core::vector2df(left, bottom)),
    };
    static const irr::u16 indices[6] = {0, 2, 1, 0, 3, 2};

    driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    m_material.setTexture(0, m_texture);
    driver->setMaterial(m_material);
    driver->drawVertexPrimitiveList(vertices, indices, 0, 4, 2, irr::video::EVT_STANDARD, irr::scene::EPT_TRIANGLES,
                                    irr::video::EIT_16BIT, nullptr);
}

void ASprite::PaintFModule3D(int frame, int fmodule, const irr::core::vector3df& position, int transform, int offsetX,
                             int offsetY, float sizeX, float sizeY, float angle)
{
    const FModule* record = FModuleOf(frame, fmodule);
    if (!record)
        return;
    const FModule& fm = *record;
    offsetX += (transform & FLAG_FLIP_X) ? fm.x : -fm.x;
    offsetY += (transform & FLAG_FLIP_Y) ? fm.y : -fm.y;
    const int combined = transform ^ (fm.flags & 0xF);
    if (fm.flags & FLAG_HYPER_FM)
    {
        for (int i = 0; i < m_frames[fm.index].fmoduleCount; ++i)
            PaintFModule3D(fm.index, i, position, combined, offsetX, offsetY, sizeX, sizeY, angle);
        return;
    }
    PaintModule3D(fm.index, position, combined, offsetX, offsetY, sizeX, sizeY, angle);
}

void ASprite::PaintAnimation3D(int anim, const irr::core::vector3df& position, int transform, bool loop, float sizeX,
                               float sizeY)
{
    if (!StepAnimation(anim, loop))
        return;
    const AFrame& af = *AFrameOf(anim, m_anims[anim].current);
    const int combined = transform ^ (af.flags & 0xF);
    const int offsetX = (transform & FLAG_FLIP_X) ? af.x : -af.x;
    const int offsetY = (transform & FLAG_FLIP_Y) ? af.y : -af.y;
    for (int i = 0; i < m_frames[af.frame].fmoduleCount; ++i)
        PaintFModule3D(af.frame, i, position, combined, offsetX, offsetY, sizeX, sizeY, 0.0f);
}
