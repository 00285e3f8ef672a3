// The names of the player's own music (tracks, artists, folders) come in any script, but a font of
// the game draws only what its language's glyph sheet holds. ScriptFonts draws such a name with the
// sheet of the same font, among the Latin, Japanese, Korean and Chinese ones, that holds the most
// of its characters, through that sheet's character map, whatever the game's language. It loads
// the sheets it needs when it first draws with them and lets them go when the screen leaves.
#pragma once

#include "CoreString.h"
#include "Rect.h"

#include <map>
#include <memory>
#include <set>

class CFont;
class IGame;

class ScriptFonts
{
public:
    //! Draws with the sheets of the game's font `font`.
    explicit ScriptFonts(int font);
    ~ScriptFonts();
    ScriptFonts(const ScriptFonts&) = delete;
    ScriptFonts& operator=(const ScriptFonts&) = delete;

    //! The language (string manager index) whose sheet draws the text in the game's language: that
    //! language itself while its sheet holds every character, else whichever sheet holds more.
    static int SheetLanguage(const irr::core::stringw& text, int language);

    //! Loads the sheet the text needs, if another: called before the frame is drawn, since a sheet
    //! loaded in the middle of drawing would show only from the next frame on.
    void Prepare(IGame* game, const irr::core::stringw& text);
    //! CFont::DrawString at full scale and alpha, clipped to clip, with the text's sheet.
    void DrawString(IGame* game, const irr::core::stringw& text, int x, int y, int anchor,
                    const irr::core::rect<int>& clip);
    //! The text's width as its sheet draws it.
    int GetStringLength(IGame* game, const irr::core::stringw& text);

    //! Marks the sheets it loaded that no font of the game draws with now not needed; true when
    //! there were any, for the caller to refresh the sprites.
    bool Release(IGame* game);

private:
    //! The font that draws in the sheet's language, its sprite loaded; null when there is none.
    CFont* FontFor(IGame* game, int language);

    int m_font;
    //! The fonts of the other languages' sheets, by language.
    std::map<int, std::unique_ptr<CFont>> m_sheets;
    //! The sprites loaded for them.
    std::set<int> m_loaded;
};
