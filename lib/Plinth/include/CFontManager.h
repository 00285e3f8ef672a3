// CFontManager: the game's fonts by id, drawn by sprites of the sprite handler in the language of
// the string manager, and the character maps of the languages whose glyph sheets are indexed
// through a map. One of the bases of the game object.
#pragma once

#include <map>
#include <vector>

class CFont;
class CSpriteHandler;
class CStringManager;

class CFontManager
{
public:
    CFontManager(CSpriteHandler* spriteHandler, CStringManager* stringManager);
    //! The fonts and maps belong to the game and stay.
    virtual ~CFontManager();

    //! Stores the font under the id (replacing an earlier one) and gives it the sprite handler and
    //! this manager.
    void AddFont(int id, CFont* font);
    //! The font, or null for an id never added.
    CFont* GetFont(int id);
    //! Marks the font (not) needed for the next refresh; nothing for an id never added.
    void SetFontNeeded(int id, bool needed);
    //! Stores (or replaces) a language's character map: 65536 glyph indexes, entry 63 the
    //! replacement glyph. The game keeps it alive.
    void AddCharMapForLang(int lang, const short* map);
    //! Selects every font's sprite and palette for the current language, marks the sprites in use
    //! needed (and those no longer used not needed), installs the language's character map and
    //! refreshes the sprites.
    void RefreshFonts();
    //! A font drawn before its state made it needed: notes the late load with the sprite handler,
    //! marks the font needed, selects its sprite and palette for the current language and loads
    //! that sprite now. Nothing else is released or loaded, as this happens while a frame is drawn.
    void LoadLate(CFont* font);

protected:
    CSpriteHandler* m_spriteHandler;
    CStringManager* m_stringManager;
    std::map<int, CFont*> m_fonts;
    std::map<int, const short*> m_charMaps;

private:
    std::vector<int> CurrentSprites() const;
    //! The string manager's language index, 0 without one.
    int Language() const;
};
