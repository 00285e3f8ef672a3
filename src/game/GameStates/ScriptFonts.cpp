/*
 * Picks a glyph sheet by how many of a text's characters each language map covers. MapInUse swaps
 * the sprite font map in only for the length of one draw or measure. FontFor loads a missing sheet
 * sprite and builds one CFont per language, which stays cached until Release.
 */
#include "GameStates/ScriptFonts.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "Packs/GameFonts.h"

namespace
{
const int kLatin = 0; // English: the Latin sheets
const int kJapanese = 5;
const int kKorean = 6;
const int kChinese = 7;

//! The Latin sheets hold Latin-1 and the oe ligatures.
bool LatinHas(unsigned int c)
{
    // Code points up to 0xFF count as Latin-1, plus the two oe ligatures.
    return c <= 0xFF || c == 0x152 || c == 0x153;
}

//! How many of the text's characters the language's sheet holds.
int Covered(const irr::core::stringw& text, int language)
{
    const short* map = GameFonts::LanguageCharMap(language);
    int covered = 0;
    for (irr::u32 i = 0; i < text.size(); ++i)
    {
        const unsigned int c = static_cast<unsigned int>(text[i]);
        // With no map the Latin test is used. With a map, characters above 0xFFFF are never
        // counted, and a negative entry means the character is missing.
        if (map ? c <= 0xFFFF && map[c] >= 0 : LatinHas(c))
            ++covered;
    }
    return covered;
}

//! Swaps the sheet's character map in for as long as it lives.
class MapInUse
{
public:
    // The previous map is restored in the destructor, so it also comes back on every early return.
    MapInUse(const short* map) : m_saved(ASprite::s_fontMap) { ASprite::s_fontMap = map; }
    ~MapInUse() { ASprite::s_fontMap = m_saved; }
    MapInUse(const MapInUse&) = delete;
    MapInUse& operator=(const MapInUse&) = delete;

private:
    const short* m_saved;
};
} // namespace

ScriptFonts::ScriptFonts(int font) : m_font(font) {}

ScriptFonts::~ScriptFonts() = default;

int ScriptFonts::SheetLanguage(const irr::core::stringw& text, int language)
{
    int best = language;
    // The game's language starts out as best, and empty text is already fully covered. Other
    // sheets replace it only when they cover strictly more, and they are tried in the listed
    // order, so ties keep the earlier one. Example: five characters with own coverage 3 and
    // Japanese 5 picks Japanese, and the loop stops.
    int bestCovered = Covered(text, language);
    for (int other : {kLatin, kJapanese, kChinese, kKorean})
    {
        if (bestCovered == static_cast<int>(text.size()))
            break;
        const int covered = Covered(text, other);
        if (covered > bestCovered)
        {
            best = other;
            bestCovered = covered;
        }
    }
    return best;
}

CFont* ScriptFonts::FontFor(IGame* game, int language)
{
    // The game's own language uses the game's font directly, with nothing loaded or cached.
    if (language == game->GetLanguageIndex())
        return game->GetFont(m_font);
    const int sprite = GameFonts::SpriteOf(m_font, language);
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    if (sprite < 0)
        return nullptr;
    // A missing sheet is requested and the sprites are refreshed once. Only a sprite loaded here
    // is remembered for Release.
    if (!anglecrest->GetLoadedSprite(sprite))
    {
        game->SetSpriteNeeded(sprite, true);
        game->RefreshSprites();
        if (!anglecrest->GetLoadedSprite(sprite))
            return nullptr;
        m_loaded.insert(sprite);
    }
    // One font per language is built on first use, in the game font's palette or in a default
    // palette when the font is absent.
    std::unique_ptr<CFont>& font = m_sheets[language];
    if (!font)
    {
        // The game's font's colours on the other sheet.
        const CFont* own = game->GetFont(m_font);
        const CFontPalette* palette = own ? own->GetCurrentPalette() : nullptr;
        font.reset(new CFont(sprite, palette ? *palette : CFontPalette()));
        font->SetSpriteManager(game);
        font->SetNeeded(true);
        font->Refresh(-1);
    }
    return font.get();
}

void ScriptFonts::Prepare(IGame* game, const irr::core::stringw& text)
{
    const int language = SheetLanguage(text, game->GetLanguageIndex());
    // Nothing is loaded for text that the own sheet draws best.
    if (language != game->GetLanguageIndex())
        FontFor(game, language);
}

void ScriptFonts::DrawString(IGame* game, const irr::core::stringw& text, int x, int y, int anchor,
                             const irr::core::rect<int>& clip)
{
    const int language = SheetLanguage(text, game->GetLanguageIndex());
    CFont* font = FontFor(game, language);
    if (!font)
        return;
    const bool own = language == game->GetLanguageIndex();
    // The own language keeps the current map; any other language draws through its sheet's map.
    MapInUse map(own ? ASprite::s_fontMap : GameFonts::LanguageCharMap(language));
    font->SetClip(clip);
    // Clipping is switched on only for this call and off again after it.
    font->SetNeedClip(true);
    font->DrawString(text, x, y, anchor, 255, 0, 100, 100, false, false);
    font->SetNeedClip(false);
}

int ScriptFonts::GetStringLength(IGame* game, const irr::core::stringw& text)
{
    const int language = SheetLanguage(text, game->GetLanguageIndex());
    CFont* font = FontFor(game, language);
    // Text with no usable font measures 0.
    if (!font)
        return 0;
    const bool own = language == game->GetLanguageIndex();
    MapInUse map(own ? ASprite::s_fontMap : GameFonts::LanguageCharMap(language));
    return font->GetStringLength(text);
}

bool ScriptFonts::Release(IGame* game)
{
    bool released = false;
    for (int sprite : m_loaded)
    {
        bool used = false;
        // A sheet is kept when any game font currently draws with it.
        for (int id = 0; id < GameFonts::kFontCount && !used; ++id)
            if (const CFont* font = game->GetFont(id))
                used = font->GetCurrentSpriteId() == sprite;
        if (!used)
        {
            game->SetSpriteNeeded(sprite, false);
            released = true;
        }
    }
    // Both containers are always emptied, which destroys the cached fonts even when their sprites
    // stay loaded.
    m_loaded.clear();
    m_sheets.clear();
    return released;
}
