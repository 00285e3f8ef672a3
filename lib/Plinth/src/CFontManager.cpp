/*
 * Keeps fonts by id and character maps by language, and switches both when the language changes.
 * AddFont gives each font the sprite handler and this manager. RefreshFonts re-picks each font's
 * sprite for the string manager's language, moves the sprite handler's needed marks from the old
 * sprites to the new ones, installs the language's character map in ASprite::s_fontMap and asks
 * the handler to refresh its sprites. LoadLate serves a font that is drawn before it was marked
 * needed.
 */
#include "CFontManager.h"

#include "ASprite.h"
#include "CFont.h"
#include "CSpriteHandler.h"
#include "CStringManager.h"

CFontManager::CFontManager(CSpriteHandler* spriteHandler, CStringManager* stringManager)
    : m_spriteHandler(spriteHandler), m_stringManager(stringManager)
{
}

CFontManager::~CFontManager()
{
    // A map of a destroyed manager must not stay installed.
    for (const auto& entry : m_charMaps)
        if (ASprite::s_fontMap == entry.second)
            ASprite::s_fontMap = nullptr;
}

void CFontManager::AddFont(int id, CFont* font)
{
    // A null font can be stored; GetFont then returns null, and the setup calls and RefreshFonts
    // skip it.
    m_fonts[id] = font;
    if (font)
    {
        font->SetSpriteManager(m_spriteHandler);
        font->SetFontManager(this);
    }
}

CFont* CFontManager::GetFont(int id)
{
    const auto found = m_fonts.find(id);
    return found == m_fonts.end() ? nullptr : found->second;
}

void CFontManager::SetFontNeeded(int id, bool needed)
{
    if (CFont* font = GetFont(id))
        font->SetNeeded(needed);
}

void CFontManager::AddCharMapForLang(int lang, const short* map)
{
    m_charMaps[lang] = map;
}

void CFontManager::LoadLate(CFont* font)
{
    // A font that is not registered is reported with id -1. If the same font sits under two ids,
    // the last one found is reported.
    int id = -1;
    for (const auto& entry : m_fonts)
        if (entry.second == font)
            id = entry.first;
    if (m_spriteHandler)
        m_spriteHandler->NoteLateLoad("font", id);
    font->SetNeeded(true);
    font->Refresh(Language());
    if (m_spriteHandler)
        m_spriteHandler->LoadSpriteNow(font->GetCurrentSpriteId());
}

int CFontManager::Language() const
{
    // Without a string manager, language 0 is used.
    return m_stringManager ? m_stringManager->GetLanguageIndex() : 0;
}

std::vector<int> CFontManager::CurrentSprites() const
{
    std::vector<int> sprites;
    for (const auto& entry : m_fonts)
        if (entry.second)
            sprites.push_back(entry.second->GetCurrentSpriteId());
    return sprites;
}

void CFontManager::RefreshFonts()
{
    const int lang = Language();
    const std::vector<int> before = CurrentSprites();
    for (const auto& entry : m_fonts)
        if (entry.second)
            entry.second->Refresh(lang);
    const std::vector<int> after = CurrentSprites();

    // Not needed first, then needed: a sprite serving a font before and after stays needed.
    if (m_spriteHandler)
    {
        for (int id : before)
            if (id >= 0)
                m_spriteHandler->SetSpriteNeeded(id, false);
        for (int id : after)
            if (id >= 0)
                m_spriteHandler->SetSpriteNeeded(id, true);
    }

    const auto map = m_charMaps.find(lang);
    // A language with no map added clears the installed map instead of keeping the previous
    // language's.
    ASprite::s_fontMap = map == m_charMaps.end() ? nullptr : map->second;

    if (m_spriteHandler)
        m_spriteHandler->RefreshSprites();
}
