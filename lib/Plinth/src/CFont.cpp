/*
 * Draws text through a sprite and colour palette chosen per language. The font manager marks the
 * font needed and calls Refresh to pick both for the language; GetCurrentSprite asks the manager
 * to load the font late when that has not happened. Each draw copies the palette's four colours
 * into the draw record. An additive palette also binds the sprite's texture by drawing a glyph off
 * screen and switches GL's texture environment to GL_ADD, which EndPalette restores to
 * GL_MODULATE. Measuring and clipping calls forward to the current sprite.
 */
#include "CFont.h"

#include "ASprite.h"
#include "BaseTypes.h"
#include "CFontManager.h"
#include "CSpriteHandler.h"
#include "CVavorivo.h"
#include "EXT_DRAW_INFO.h"
#include "video/gles/CCommonGLDriver.h"
#include "video/gles/GLHeaders.h"

namespace
{
// The texture environment mode of the active texture unit, through the GL driver's cache so that
// GL hears of it only when it changes. What was batched so far is drawn first: the mode applies to
// what GL draws next.
void SetTextureEnvMode(GLint mode)
{
    // With a driver that is not the common GL driver, the texture environment mode is left as it
    // is.
    irr::video::CCommonGLDriver* driver = dynamic_cast<irr::video::CCommonGLDriver*>(CVavorivo::s_driver);
    if (!driver)
        return;
    driver->flush();
    driver->setTexEnvi(GL_TEXTURE_ENV_MODE, mode);
}

// The glyph drawn off screen to bind a sprite's texture.
const int kBindingGlyph = 1;
} // namespace

// The sprite is -1 and there is no palette until Refresh runs, so the first sprite access loads
// the font late through its manager.
CFont::CFont(int defaultSprite, CFontPalette defaultPalette)
    : m_spriteHandler(nullptr), m_fontManager(nullptr), m_currentSprite(-1), m_defaultSprite(defaultSprite),
      m_needed(false), m_defaultPalette(defaultPalette), m_currentPalette(nullptr)
{
}

CFont::~CFont() {}

void CFont::AddSpriteForLang(int lang, int sprite, CFontPalette palette)
{
    // A later call for the same language replaces both the sprite and the palette.
    m_langSprites[lang] = sprite;
    m_langPalettes[lang] = palette;
}

ASprite* CFont::GetCurrentSprite()
{
    // The font loads when it is not yet needed or has no sprite; LoadLate marks it needed and
    // refreshes it, which sets a sprite. Without a font manager the current id goes to GetSprite
    // unchanged.
    if ((!m_needed || m_currentSprite < 0) && m_fontManager)
        m_fontManager->LoadLate(this);
    IRR_ASSERT(m_spriteHandler);
    return m_spriteHandler->GetSprite(m_currentSprite);
}

void CFont::Refresh(int lang)
{
    // A font that is not needed keeps its sprite and palette through language changes.
    if (!m_needed)
        return;
    const auto sprite = m_langSprites.find(lang);
    if (sprite == m_langSprites.end())
    {
        // A language with no sprite of its own falls back to both defaults.
        m_currentSprite = m_defaultSprite;
        m_currentPalette = &m_defaultPalette;
        return;
    }
    m_currentSprite = sprite->second;
    const auto palette = m_langPalettes.find(lang);
    m_currentPalette = palette == m_langPalettes.end() ? &m_defaultPalette : &palette->second;
}

void CFont::BeginPalette(ASprite* sprite, EXT_DRAW_INFO& info, int alpha, bool pageDraw)
{
    // Before the first Refresh there is no current palette, and the default palette is used.
    const CFontPalette& palette = m_currentPalette ? *m_currentPalette : m_defaultPalette;
    for (int i = 0; i < 4; ++i)
        info.colors[i] = palette.colors[i];
    if (!palette.additive)
        return;
    const bool needClip = sprite->GetNeedClip();
    // Only page draws turn the sprite's clip flag off around the binding glyph; the earlier flag
    // is put back right after.
    if (pageDraw)
        sprite->SetNeedClip(false);
    sprite->PaintFrame(kBindingGlyph, -20, -20, 0, 0, 0, 0, alpha, 0, 100, 100, 0, 0, nullptr);
    if (pageDraw)
        sprite->SetNeedClip(needClip);
    // SetTextureEnvMode flushes the batch before changing the mode, so earlier text is not drawn
    // with GL_ADD.
    sprite->SetMaterial();
    SetTextureEnvMode(GL_ADD);
}

void CFont::EndPalette()
{
    const CFontPalette& palette = m_currentPalette ? *m_currentPalette : m_defaultPalette;
    if (palette.additive)
        SetTextureEnvMode(GL_MODULATE);
}

void CFont::DrawPage(const irr::core::stringw& text, int x, int y, int width, int anchor, bool flag, int alpha,
                     EXT_DRAW_INFO* info)
{
    DrawPage(text, x, y, width, 0, 0, -1, anchor, 0, true, flag, alpha, info);
}

int CFont::DrawPage(const irr::core::stringw& text, int x, int y, int width, int firstLine, int lineCount, int maxChars,
                    int anchor, int mode, bool relayout, bool flag, int alpha, EXT_DRAW_INFO* info)
{
    ASprite* sprite = GetCurrentSprite();
    EXT_DRAW_INFO defaults;
    // BeginPalette writes the palette colours into the record, so a record the caller passes comes
    // back with those colours; without one, a local default record is used.
    EXT_DRAW_INFO& record = info ? *info : defaults;
    BeginPalette(sprite, record, alpha, true);
    const int result = sprite->DrawPage(text, x, y, width, firstLine, lineCount, maxChars, anchor, mode, relayout, flag,
                                        alpha, &record);
    EndPalette();
    return result;
}

void CFont::DrawString(const irr::core::stringw& text, int x, int y, int anchor, int alpha, int angle, int scaleX,
                       int scaleY, bool flagA, bool flagB, EXT_DRAW_INFO* info)
{
    ASprite* sprite = GetCurrentSprite();
    EXT_DRAW_INFO defaults;
    EXT_DRAW_INFO& record = info ? *info : defaults;
    BeginPalette(sprite, record, alpha, false);
    sprite->DrawString(text, x, y, anchor, alpha, angle, scaleX, scaleY, flagA, flagB, &record);
    EndPalette();
}

bool CFont::GetNeedClip()
{
    return GetCurrentSprite()->GetNeedClip();
}

void CFont::SetClip(irr::core::rect<int> clip)
{
    GetCurrentSprite()->SetClip(clip);
}

void CFont::SetNeedClip(bool needClip)
{
    GetCurrentSprite()->SetNeedClip(needClip);
}

int CFont::GetLineSpacing()
{
    return GetCurrentSprite()->GetLineSpacing();
}

void CFont::SetLineSpacing(int spacing)
{
    GetCurrentSprite()->SetLineSpacing(spacing);
}

void CFont::SetLineSpacingToDefault()
{
    GetCurrentSprite()->SetLineSpacingToDefault();
}

void CFont::SetCharSpacing(int spacing)
{
    GetCurrentSprite()->SetCharSpacing(spacing);
}

int CFont::GetCharSpacing(int glyph)
{
    return GetCurrentSprite()->GetCharSpacing(glyph);
}

int CFont::GetCharSize(wchar_t c)
{
    return GetCurrentSprite()->GetCharSize(c);
}

void CFont::UpdateStringSize(const irr::core::stringw& text)
{
    GetCurrentSprite()->UpdateStringSize(text);
}

int CFont::GetStringLength(const irr::core::stringw& text)
{
    return GetCurrentSprite()->GetStringLength(text);
}

int CFont::GetPageHeight(const irr::core::stringw& text, int width)
{
    return GetCurrentSprite()->GetPageHeight(text, width);
}

int CFont::GetGlyphHeight()
{
    return GetCurrentSprite()->GetGlyphHeight();
}

void CFont::ReportTextLayoutToSprite(const irr::core::stringw& text, const irr::core::rect<int>& box, bool oneLine)
{
    GetCurrentSprite()->ReportTextLayout(text, box, oneLine);
}
