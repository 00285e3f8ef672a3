// The environment's font and sprite-bank caches, the built-in font and the skins it makes.
#include "gui/BuiltInFontData.h"
#include "gui/CGUIEnvironment.h"
#include "gui/CGUIFont.h"
#include "gui/CGUISkin.h"
#include "gui/CGUISpriteBank.h"

#include "IFileSystem.h"
#include "IXMLReader.h"
#include "OsServices.h"
#include "io/CMemoryReadFile.h"

#include <cwchar>

namespace irr
{
namespace gui
{
namespace
{
const c8* const BUILT_IN_FONT_NAME = "#DefaultFont";

//! The name with ASCII capitals made small: the key both caches search by.
core::stringc lowerCase(const c8* name)
{
    core::stringc lower(name ? name : "");
    lower.make_lower();
    return lower;
}

enum class XMLFontKind
{
    None,
    Bitmap,
    Vector
};

//! Reads up to the first "font" element and one node past it; its "type" gives the kind.
XMLFontKind readFontKind(io::IXMLReader* xml)
{
    while (xml->read())
    {
        if (xml->getNodeType() != io::EXN_ELEMENT || std::wcscmp(xml->getNodeName(), L"font") != 0)
            continue;
        const wchar_t* type = xml->getAttributeValueSafe(L"type");
        const XMLFontKind kind = std::wcscmp(type, L"bitmap") == 0   ? XMLFontKind::Bitmap
                                 : std::wcscmp(type, L"vector") == 0 ? XMLFontKind::Vector
                                                                     : XMLFontKind::None;
        xml->read();
        return kind;
    }
    return XMLFontKind::None;
}
} // namespace

IGUISkin* CGUIEnvironment::createSkin(EGUI_SKIN_TYPE type)
{
    IGUISkin* skin = new CGUISkin(type, m_driver);
    IGUIFont* font = getBuiltInFont();
    skin->setFont(font);
    if (font && font->getType() == EGUI_FONT_TYPE_BITMAP)
        skin->setSpriteBank(static_cast<IGUIFontBitmap*>(font)->getSpriteBank());
    return skin;
}

void CGUIEnvironment::loadBuiltInFont()
{
    io::IReadFile* file =
        new io::CMemoryReadFile(const_cast<u8*>(BuiltInFontData), BuiltInFontDataSize, BUILT_IN_FONT_NAME, false);
    CGUIFont* font = new CGUIFont(this, BUILT_IN_FONT_NAME);
    if (!font->load(file))
    {
        os::Printer::log("Error: Could not load built-in Font. Did you compile without the BMP loader?", ELL_ERROR);
        font->drop();
        file->drop();
        return;
    }
    m_fonts.push_back(SFontCacheEntry{BUILT_IN_FONT_NAME, font});
    font->grab();
    m_builtInFont = font;
    file->drop();
}

IGUIFont* CGUIEnvironment::getBuiltInFont() const
{
    return m_builtInFont;
}

IGUIFont* CGUIEnvironment::loadXMLFont(const c8* filename, const core::stringc& lowerName)
{
    if (!m_fileSystem)
        return nullptr;
    io::IXMLReader* xml = m_fileSystem->createXMLReader(filename);
    if (!xml)
        return nullptr;
    CGUIFont* font = nullptr;
    switch (readFontKind(xml))
    {
    case XMLFontKind::Bitmap:
    {
        font = new CGUIFont(this, filename);
        // A copy: the file system may reuse the buffer behind the returned text.
        const core::stringc previous = m_fileSystem->getWorkingDirectory();
        m_fileSystem->changeWorkingDirectoryTo(m_fileSystem->getFileDir(filename).c_str());
        const bool loaded = font->load(xml);
        m_fileSystem->changeWorkingDirectoryTo(previous.c_str());
        if (!loaded)
        {
            font->drop();
            font = nullptr;
        }
        break;
    }
    case XMLFontKind::Vector:
        os::Printer::log("Unable to load font, XML vector fonts are not supported yet", lowerName.c_str(), ELL_ERROR);
        break;
    case XMLFontKind::None:
        break;
    }
    xml->drop();
    return font;
}

IGUIFont* CGUIEnvironment::getFont(const c8* filename)
{
    if (!filename)
        return nullptr;
    const core::stringc lowerName = lowerCase(filename);
    const s32 found = m_fonts.binary_search(SFontCacheEntry{lowerName, nullptr});
    if (found != -1)
        return m_fonts[found].font;

    if (!m_fileSystem || !m_fileSystem->existFile(filename))
    {
        os::Printer::log("Could not load font because the file does not exist", lowerName.c_str(), ELL_ERROR);
        return nullptr;
    }

    IGUIFont* font = loadXMLFont(filename, lowerName);
    if (!font)
    {
        // Not a bitmap-font description: try the file as a font image. Its bank is named by the
        // cache key, so a name whose bank already exists cannot load.
        CGUIFont* image = new CGUIFont(this, lowerName.c_str());
        if (!image->load(filename))
        {
            image->drop();
            return nullptr;
        }
        font = image;
    }
    m_fonts.push_back(SFontCacheEntry{lowerName, font});
    return font;
}

IGUISpriteBank* CGUIEnvironment::getSpriteBank(const c8* filename)
{
    const core::stringc lowerName = lowerCase(filename);
    const s32 found = m_banks.binary_search(SSpriteBankCacheEntry{lowerName, nullptr});
    if (found != -1)
        return m_banks[found].bank;
    if (!m_fileSystem || !m_fileSystem->existFile(lowerName))
        os::Printer::log("Could not load sprite bank because the file does not exist", filename ? filename : "",
                         ELL_ERROR);
    return nullptr;
}

IGUISpriteBank* CGUIEnvironment::addEmptySpriteBank(const c8* name)
{
    const SSpriteBankCacheEntry key{name ? name : "", nullptr};
    if (m_banks.binary_search(key) != -1)
        return nullptr;
    IGUISpriteBank* bank = new CGUISpriteBank(this);
    m_banks.push_back(SSpriteBankCacheEntry{key.name, bank});
    return bank;
}

// TrueType fonts are not supported: nothing is loaded and nothing needs removing.
IGUIFont* CGUIEnvironment::getTTFont(const c8* /*filename*/, u32 /*fontSize*/)
{
    return nullptr;
}

IGUIFont* CGUIEnvironment::getTTFont(io::IReadFile* /*file*/, u32 /*fontSize*/)
{
    return nullptr;
}

bool CGUIEnvironment::removeTTFont(const c8* /*filename*/, u32 /*fontSize*/)
{
    return true;
}

bool CGUIEnvironment::removeTTFont(io::IReadFile* /*file*/, u32 /*fontSize*/)
{
    return true;
}

bool CGUIEnvironment::removeTTFontFace(const c8* /*filename*/)
{
    return true;
}

bool CGUIEnvironment::removeTTFontFace(io::IReadFile* /*file*/)
{
    return true;
}
} // namespace gui
} // namespace irr
