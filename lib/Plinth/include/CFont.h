// CFont: a bitmap font of the game. Per language it chooses the sprite that draws its glyphs and the
// palette that colours them, and forwards every text operation to that sprite; drawing colours the
// glyphs with the palette, adding its colours instead of multiplying when the palette is additive.
#pragma once

#include "IWriteable.h"
#include "SColor.h"
#include "TextLayoutObserver.h"

#include <map>

class ASprite;
class CFontManager;
class CSpriteHandler;

//! The colours a font draws with: the corner colours of every glyph, multiplied with the glyph's
//! texture, or added to it when additive.
struct CFontPalette
{
    irr::video::SColor colors[4] = {irr::video::SColor(255, 255, 255, 255), irr::video::SColor(255, 255, 255, 255),
                                    irr::video::SColor(255, 255, 255, 255), irr::video::SColor(255, 255, 255, 255)};
    bool additive = false;
};

class CFont : public IWriteable
{
public:
    CFont(int defaultSprite, CFontPalette defaultPalette);
    ~CFont() override;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    //! Sets (or replaces) the sprite and palette of a language.
    void AddSpriteForLang(int lang, int sprite, CFontPalette palette);
    void SetNeeded(bool needed) { m_needed = needed; }
    bool IsNeeded() const { return m_needed; }
    void SetSpriteManager(CSpriteHandler* spriteHandler) { m_spriteHandler = spriteHandler; }
    //! The manager that refreshes the font when it is drawn while not needed (a late load).
    void SetFontManager(CFontManager* fontManager) { m_fontManager = fontManager; }

    //! The loaded sprite in use. A font not needed (or needed but not refreshed) is made needed
    //! and loaded by its manager first, a late load; without a manager it stops at the sprite
    //! handler's assertion.
    ASprite* GetCurrentSprite();
    //! The sprite id in use, -1 before the first refresh while needed.
    int GetCurrentSpriteId() const { return m_currentSprite; }
    //! The palette in use, null before the first refresh while needed.
    const CFontPalette* GetCurrentPalette() const { return m_currentPalette; }

    //! Selects the language's sprite and palette (or the defaults); nothing while not needed.
    void Refresh(int lang);

    void DrawPage(const irr::core::stringw& text, int x, int y, int width, int anchor, bool flag, int alpha,
                  EXT_DRAW_INFO* info = nullptr) override;
    int DrawPage(const irr::core::stringw& text, int x, int y, int width, int firstLine, int lineCount, int maxChars,
                 int anchor, int mode, bool relayout, bool flag, int alpha, EXT_DRAW_INFO* info = nullptr) override;
    void DrawString(const irr::core::stringw& text, int x, int y, int anchor, int alpha, int angle, int scaleX,
                    int scaleY, bool flagA, bool flagB, EXT_DRAW_INFO* info = nullptr) override;
    bool GetNeedClip() override;
    void SetClip(irr::core::rect<int> clip) override;
    void SetNeedClip(bool needClip) override;
    int GetLineSpacing() override;
    void SetLineSpacing(int spacing) override;
    void SetLineSpacingToDefault() override;
    void SetCharSpacing(int spacing) override;
    int GetCharSpacing(int glyph) override;
    int GetCharSize(wchar_t c) override;
    void UpdateStringSize(const irr::core::stringw& text) override;
    int GetStringLength(const irr::core::stringw& text) override;
    int GetPageHeight(const irr::core::stringw& text, int width) override;
    //! The height of one line of text in the sprite in use, without the spacing between lines.
    int GetGlyphHeight();
    //! Reports the text and the box it is drawn in to the text layout observer, measured in the
    //! sprite in use (ASprite::ReportTextLayout); without an observer it costs one test.
    void ReportTextLayout(const irr::core::stringw& text, const irr::core::rect<int>& box, bool oneLine)
    {
        if (g_textLayoutObserver)
            ReportTextLayoutToSprite(text, box, oneLine);
    }

private:
    //! The report itself, once an observer is known to be there.
    void ReportTextLayoutToSprite(const irr::core::stringw& text, const irr::core::rect<int>& box, bool oneLine);
    //! Puts the palette's colours into the record; with an additive palette, switches the sprite's
    //! texture and material in and the texture environment to adding. pageDraw draws the off-screen
    //! glyph that binds the texture without the sprite's clip.
    void BeginPalette(ASprite* sprite, EXT_DRAW_INFO& info, int alpha, bool pageDraw);
    void EndPalette();

    CSpriteHandler* m_spriteHandler;
    CFontManager* m_fontManager;
    int m_currentSprite;
    int m_defaultSprite;
    bool m_needed;
    std::map<int, int> m_langSprites;
    std::map<int, CFontPalette> m_langPalettes;
    CFontPalette m_defaultPalette;
    const CFontPalette* m_currentPalette;
};
