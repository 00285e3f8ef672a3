// ASprite: one sprite of the sprite pack: rectangles of one texture (modules), frames built from
// positioned modules (frame modules), and animations built from timed frames (animation frames).
// It draws them in 2D (design pixels of the 480 x 320 screen, times g_fScreenScale) or as
// camera-facing quads in the 3D scene, and serves as a bitmap font whose frames are the glyphs.
// Loading is in ASprite.cpp, drawing in ASpriteDraw.cpp, text in ASpriteText.cpp. A glyph sheet told
// its face (SetGlyphFace) draws the characters it lacks from a system face at the same size
// with the same advances in measuring and drawing.
//
// Pack file: entry count (s16), then per entry a u32 offset counted from the end of that table;
// an entry is the version (0x05DF), the flag word and the sections its flags select, each value
// little-endian in the width its flags give.
//
// Loading checks every index the entry holds: a frame module naming a missing module or frame, a
// frame or animation whose range runs past its list, an animation frame naming a missing frame, and
// nested frames that loop or nest too deep are logged and left out. So after loading every record
// reachable from a frame or animation is valid; a frame or animation may have no records at all.
#pragma once

#include "EXT_DRAW_INFO.h"
#include "IWriteable.h"
#include "Rect.h"
#include "SMaterial.h"
#include "Vector3d.h"

#include <vector>

class CFontManager;
class IFileReadI;

namespace host
{
struct GlyphBitmap;
}

namespace irr
{
namespace video
{
class ITexture;
}
} // namespace irr

//! The screen scale of 2D drawing: design pixels times this give screen pixels.
extern float g_fScreenScale;

class ASprite : public IWriteable
{
public:
    //! The one sprite format version read.
    static const int BSPRITE_v005 = 0x05DF;

    //! Flag word bits of an entry.
    enum
    {
        BS_MODULES = 0x1,
        BS_MODULES_XY = 0x2,
        BS_MODULES_WH_SHORT = 0x10,
        BS_MODULES_XY_SHORT = 0x20,
        BS_FRAMES = 0x100,
        BS_FM_OFF_SHORT = 0x400,
        BS_NFM_SHORT = 0x800,
        BS_SKIP_FRAME_RC = 0x1000,
        BS_FRAME_RC2 = 0x2000,
        BS_FM_EXTRA_BYTE = 0x4000,
        BS_FRAME_EXTRA = 0x8000,
        BS_ANIMS = 0x10000,
        BS_NO_AF_START = 0x20000,
        BS_AF_OFF_SHORT = 0x40000,
        BS_AFRAMES_SHORT = 0x80000,
        BS_FM_INDEX_SHORT = 0x100000
    };

    //! Transform bits of frame modules and animation frames (combined by exclusive or).
    enum
    {
        FLAG_FLIP_X = 0x1,
        FLAG_FLIP_Y = 0x2,
        FLAG_ROT_90 = 0x4,
        //! The frame module's index names a frame of this sprite instead of a module.
        FLAG_HYPER_FM = 0x10
    };

    //! Anchor bits of frames and texts: the drawing position is that point of the picture. No bit
    //! is left and top.
    enum
    {
        ANCHOR_VCENTER = 0x04,
        ANCHOR_BOTTOM = 0x02,
        ANCHOR_TOP = 0x08,
        ANCHOR_HCENTER = 0x10,
        ANCHOR_RIGHT = 0x40
    };

    //! Entries of the shared table of line ends of the last page layout.
    static constexpr int kMaxPageLines = 200;

    struct Rect
    {
        int x, y, width, height;
    };
    //! A module is a rectangle of the texture.
    using Module = Rect;
    struct Frame
    {
        Rect rect;
        Rect rect2;
        int fmoduleCount;
        int firstFModule;
        int extra;
    };
    struct FModule
    {
        int index, x, y, flags;
    };
    struct AFrame
    {
        int frame, x, y, flags;
        //! In thirtieths of a second.
        int time;
    };
    struct Anim
    {
        int aframeCount;
        int firstAFrame;
        //! Drawing's timing state: time of the last frame change (ms) and the current animation frame.
        int lastChange;
        int current;
    };

    //! Reads entry index of the pack open in reader.
    ASprite(IFileReadI* reader, int index, CFontManager* fontManager);
    //! Forgets the texture without releasing it: the sprite handler owns that.
    ~ASprite() override;
    ASprite(const ASprite&) = delete;
    ASprite& operator=(const ASprite&) = delete;

    //! Reads entry index of the pack. An entry of another version, or an entry table that does not
    //! fit the file, is a damaged bundle: the program ends with one line (BundleFault); an index
    //! outside the pack leaves the sprite empty (logged).
    void Load(IFileReadI* reader, int index);

    //! A glyph sheet drawn from a face at this pixel size and weight: a character it lacks is drawn
    //! from the system face that holds it at the same size, in the text's colours, on the sheet's
    //! baseline, and measured by its own advance. 0 (the default): a character the sheet lacks
    //! draws the missing glyph, as it does when no system face holds it either.
    void SetGlyphFace(int pixelSize, bool bold)
    {
        m_glyphPixelSize = pixelSize;
        m_glyphBold = bold;
    }
    int GetGlyphPixelSize() const { return m_glyphPixelSize; }

    //! Hands the sprite's material to the driver as the 2D material.
    void SetMaterial();

    irr::video::ITexture* GetTexture() const { return m_texture; }
    void SetTexture(irr::video::ITexture* texture) { m_texture = texture; }

    // 2D drawing. Positions in design pixels, alpha 0 to 255, scales in percent, angle in degrees,
    // crops in pixels; transform bits FLAG_FLIP_X, FLAG_FLIP_Y and FLAG_ROT_90. Indexes outside the
    // sprite draw nothing, except a module index at or past the module count, which stops at an
    // assertion.
    void PaintModule(int module, int x, int y, int anchor, int transform, int angle, int scaleX, int scaleY, int cropX,
                     int cropY, int alpha, EXT_DRAW_INFO* info = nullptr);
    //! One frame module of a frame. offsetX and offsetY are handed down to nested frames only.
    void PaintFModule(int frame, int fmodule, int x, int y, int anchor, int transform, int offsetX, int offsetY,
                      int alpha, int angle, int scaleX, int scaleY, int cropX, int cropY,
                      EXT_DRAW_INFO* info = nullptr);
    void PaintFrame(int frame, int x, int y, int anchor, int transform, int offsetX, int offsetY, int alpha, int angle,
                    int scaleX, int scaleY, int cropX, int cropY, EXT_DRAW_INFO* info = nullptr);
    //! One animation frame of an animation.
    void PaintAFrame(int anim, int aframe, int x, int y, int anchor, int transform, int scaleX, int scaleY, int cropX,
                     int cropY, int alpha, EXT_DRAW_INFO* info = nullptr);
    //! The current frame of an animation, stepping it on by the framework clock first.
    void PaintAnimation(int anim, int x, int y, int anchor, int transform, bool loop, int scaleX, int scaleY, int cropX,
                        int cropY, int alpha, EXT_DRAW_INFO* info = nullptr);

    // 3D drawing: quads facing the active camera, sized by the module times the size factors,
    // turned by angle (radians) about the view direction.
    void PaintModule3D(int module, const irr::core::vector3df& position, int transform, int offsetX, int offsetY,
                       float sizeX, float sizeY, float angle);
    void PaintFModule3D(int frame, int fmodule, const irr::core::vector3df& position, int transform, int offsetX,
                        int offsetY, float sizeX, float sizeY, float angle);
    void PaintAnimation3D(int anim, const irr::core::vector3df& position, int transform, bool loop, float sizeX,
                          float sizeY);

    // Text (IWriteable): the sprite as a bitmap font, one frame per glyph.
    void DrawPage(const irr::core::stringw& text, int x, int y, int width, int anchor, bool flag, int alpha,
                  EXT_DRAW_INFO* info = nullptr) override;
    int DrawPage(const irr::core::stringw& text, int x, int y, int width, int firstLine, int lineCount, int maxChars,
                 int anchor, int mode, bool relayout, bool flag, int alpha, EXT_DRAW_INFO* info = nullptr) override;
    void DrawString(const irr::core::stringw& text, int x, int y, int anchor, int alpha, int angle, int scaleX,
                    int scaleY, bool flagA, bool flagB, EXT_DRAW_INFO* info = nullptr) override;
    bool GetNeedClip() override { return m_needClip; }
    void SetClip(irr::core::rect<int> clip) override;
    void SetNeedClip(bool needClip) override { m_needClip = needClip; }
    int GetLineSpacing() override { return m_lineSpacing; }
    void SetLineSpacing(int spacing) override { m_lineSpacing = spacing; }
    void SetLineSpacingToDefault() override;
    //! The height of one line of text, without the spacing between lines.
    int GetGlyphHeight() const { return LineHeight() - m_lineSpacing; }
    void SetCharSpacing(int spacing) override { m_charSpacing = spacing; }
    int GetCharSpacing(int glyph) override;
    int GetCharSize(wchar_t c) override;
    void UpdateStringSize(const irr::core::stringw& text) override;
    int GetStringLength(const irr::core::stringw& text) override;
    int GetPageHeight(const irr::core::stringw& text, int width) override;
    //! Wraps the text at its break points into lines of at most width pixels: fills lines, off and
    //! starts.
    void UpdatePage(const irr::core::stringw& text, int width);
    //! The advance of c in a page after previous, kerning included, and the spacing of its glyph.
    int PageGlyphAdvance(wchar_t previous, wchar_t c, int& spacing);
    //! Hands the observer (g_textLayoutObserver, when one is installed) the text with the box it is
    //! drawn in and the size it takes: one line as drawn, or wrapped at the box's width. The last
    //! page layout is kept.
    void ReportTextLayout(const irr::core::stringw& text, const irr::core::rect<int>& box, bool oneLine);
    //! The width of the widest line of the last page layout of the text (GetPageHeight lays it
    //! out): no wider than the page except where a run the line breaker cannot break sticks out.
    int WidestPageLine(const irr::core::stringw& text);

    irr::video::ITexture* m_texture;
    std::vector<Module> m_modules;
    std::vector<Frame> m_frames;
    std::vector<FModule> m_fmodules;
    std::vector<AFrame> m_aframes;
    std::vector<Anim> m_anims;
    //! -1 while the section is absent.
    int m_moduleCount;
    int m_frameCount;
    int m_fmoduleCount;
    int m_aframeCount;
    int m_animCount;
    unsigned int m_flags;
    //! -1: text is visible.
    int m_textHidden;
    irr::video::SMaterial m_material;

    // Sprite-font state of text drawing.
    CFontManager* m_fontManager;
    bool m_inlineFont;
    int m_inlineFontId;
    int m_inlineFontCharsLeft;
    int m_charSpacing;
    int m_lineSpacing;

    bool m_needClip;
    irr::core::rect<int> m_clip;

    //! The face of a glyph sheet (SetGlyphFace); 0: not known.
    int m_glyphPixelSize = 0;
    bool m_glyphBold = false;

    // Shared state of text layout, used by every sprite and font on the drawing thread.
    //! The characters [_index1, _index2) of the next DrawString or UpdateStringSize; -1: from the
    //! start, to the end.
    static int _index1;
    static int _index2;
    //! The last measured size.
    static int _text_w;
    static int _text_h;
    //! The last page layout: its line count and, per line, the index of its first character
    //! (starts) and the index its characters end before (off): the blank or line feed that ends it,
    //! the first character of the next line where it ends between two characters, or the text's
    //! length.
    static int lines;
    static int off[kMaxPageLines];
    static int starts[kMaxPageLines];
    //! The current language's character map (glyph per low 16 bits of a code), or null.
    static const short* s_fontMap;

private:
    // Text helpers (ASpriteText.cpp).
    const Frame* GlyphFrame(int glyph) const;
    int GlyphWidth(int glyph) const;
    int GlyphAdvance(int glyph);
    int LineHeight() const;
    //! Reports the last page layout of the text in the box to the observer, which is installed.
    void ReportLaidOutPage(const irr::core::stringw& text, const irr::core::rect<int>& box);
    int MapGlyph(wchar_t character, int glyph, bool check) const;
    int Kerning(wchar_t previous, wchar_t current, int glyph) const;
    bool DrawInlineGlyph(int glyph, int x, int y, int alpha, int angle, int scaleX, int scaleY,
                         EXT_DRAW_INFO& inlineInfo);
    // System glyphs: found and measured in ASpriteText.cpp, drawn in ASpriteDraw.cpp.
    //! Whether the sheet holds a glyph of the character (under the character map in use).
    bool HoldsCharacter(wchar_t character) const;
    //! The system face's glyph of a character the sheet lacks; null when the sheet holds it, has no
    //! face known, or no system face holds the character.
    const host::GlyphBitmap* SystemGlyph(wchar_t character) const;
    //! How far the pen moves over a system glyph, as over a glyph of the sheet.
    int SystemGlyphAdvance(const host::GlyphBitmap& glyph);
    //! From the top of a line to the sheet's baseline: where the bottom of its 'A' stands.
    int Baseline() const;
    //! Draws the system glyph of the character with the pen at x and the line's top at y.
    void PaintSystemGlyph(wchar_t character, const host::GlyphBitmap& glyph, int x, int y, int alpha, int scaleX,
                          int scaleY, const EXT_DRAW_INFO* info);
    // Drawing helpers (ASpriteDraw.cpp).
    //! Frame module i of a frame, animation frame i of an animation; null outside the sprite.
    const FModule* FModuleOf(int frame, int fmodule) const;
    const AFrame* AFrameOf(int anim, int aframe) const;
    bool StepAnimation(int anim, bool loop);

    void LoadSections(IFileReadI* reader);
    void CheckIndexes(int index);
    int CheckFrames();
    int CheckAnimations();
};
