/*
 * Builds a bitmap font whose glyphs are sprites in a sprite bank, loaded either from a font image
 * or from an XML description, then measures and draws wide text with it. Image loading copies
 * images without alpha into a format with an alpha bit. scanPixels then finds marker pixels that
 * open and close each glyph rectangle and maps glyph n to character n + 32, and the image becomes
 * the bank's texture. XML loading reads Texture elements into texture slots and c elements into
 * rectangles, sprites and glyphs. Both paths set the fallback glyph from the space character and
 * call finishLoad for the line height. Character lookups go through glyphIndex, and every caller
 * checks the result against m_glyphs before indexing.
 */
#include "gui/CGUIFont.h"

#include "IGUIEnvironment.h"
#include "IGUISpriteBank.h"
#include "IImage.h"
#include "IReadFile.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "OsServices.h"

#include <cwchar>

namespace irr
{
namespace gui
{
namespace
{
const c8* const TEXTURES_MISSING = "Unable to load all textures in the font, aborting";

//! The highest texture slot a description may name; the list grows up to it.
constexpr s32 MAX_TEXTURE_SLOT = 255;

//! Nearest filtering keeps glyph edges sharp.
void setNearest(video::ITexture* texture)
{
    texture->setMinFilter(video::ETF_NEAREST);
    texture->setMagFilter(video::ETF_NEAREST);
}

//! Narrows wide text character by character.
core::stringc narrow(const wchar_t* text)
{
    core::stringc out;
    // Null text gives an empty string. Each character is cast to c8, so only characters in the c8
    // range convert unchanged.
    for (; text && *text; ++text)
        out.append(static_cast<c8>(*text));
    return out;
}

//! Reads "x1, y1, x2, y2": runs of digits between runs of ',' and ' '. A number that does not
//! start with a digit reads as 0 and the reading stays where it is.
core::rect<s32> parseRectangle(const c8* p)
{
    // Numbers that are missing stay 0. For example, "12,0, 9" reads as {12, 0, 9, 0}.
    s32 v[4] = {0, 0, 0, 0};
    for (s32& n : v)
    {
        while (*p == ',' || *p == ' ')
            ++p;
        // The cap keeps n * 10 + 9 at most 999999999, below the s32 maximum.
        for (; *p >= '0' && *p <= '9'; ++p)
            if (n < 100000000) // larger values only matter as "very large"; this keeps them finite
                n = n * 10 + (*p - '0');
    }
    return core::rect<s32>(v[0], v[1], v[2], v[3]);
}
} // namespace

CGUIFont::CGUIFont(IGUIEnvironment* env, const c8* filename)
    : m_driver(nullptr), m_spriteBank(nullptr), m_environment(env), m_wrongCharacter(0), m_maxHeight(0),
      m_globalKerningWidth(0), m_globalKerningHeight(0)
{
    // Without an environment the driver and bank stay null: every load returns false and draw does
    // nothing.
    if (!m_environment)
        return;
    m_driver = m_environment->getVideoDriver();
    if (m_driver)
        m_driver->grab();
    m_spriteBank = m_environment->addEmptySpriteBank(filename);
    // When the environment returns no bank, every later load returns false.
    if (m_spriteBank)
        m_spriteBank->grab();
}

CGUIFont::~CGUIFont()
{
    if (m_driver)
        m_driver->drop();
    if (m_spriteBank)
        m_spriteBank->drop();
}

bool CGUIFont::load(const c8* filename)
{
    if (!m_driver)
        return false;
    return loadTexture(m_driver->createImageFromFile(filename), filename);
}

bool CGUIFont::load(io::IReadFile* file)
{
    if (!m_driver || !file)
        return false;
    return loadTexture(m_driver->createImageFromFile(file), file->getFileName());
}

template <class Pixel> s32 CGUIFont::scanPixels(video::IImage* image, Pixel opaqueBit)
{
    u8* const data = static_cast<u8*>(image->lock());
    if (!data)
    {
        os::Printer::log("Could not lock texture while preparing texture for a font.", ELL_ERROR);
        return 0;
    }
    const core::dimension2d<s32> size = image->getDimension();
    const u32 pitch = image->getPitch();
    core::array<core::rect<s32>>& rects = m_spriteBank->getPositions();
    core::array<SBankSprite>& sprites = m_spriteBank->getSprites();

    Pixel* first = reinterpret_cast<Pixel*>(data);
    // Pixel 0, with its opaque bit set, is the colour that opens a glyph. Writing that value back
    // makes pixel 0 itself match, so the first rectangle opens at (0, 0).
    const Pixel upperLeft = static_cast<Pixel>(first[0] | opaqueBit);
    first[0] = upperLeft;
    // Pixel 1 holds the closing colour and pixel 2 the background. Pixel 1 is then overwritten
    // with the background, so it is cleared rather than taken as a glyph's close.
    const Pixel lowerRight = first[1];
    const Pixel background = first[2];
    first[1] = background;

    s32 closed = 0;
    for (s32 y = 0; y < size.Height; ++y)
    {
        // Rows are addressed through the pitch because a row may hold more bytes than Width
        // pixels.
        Pixel* row = reinterpret_cast<Pixel*>(data + y * pitch);
        for (s32 x = 0; x < size.Width; ++x)
        {
            Pixel& p = row[x];
            if (p == upperLeft)
            {
                // Marker and background pixels become 0, which is fully transparent in both alpha
                // formats.
                p = 0;
                rects.push_back(core::rect<s32>(x, y, x, y));
            }
            else if (p == lowerRight)
            {
                if (static_cast<u32>(closed) >= rects.size())
                {
                    image->unlock();
                    return 0; // a glyph closed before it was opened: the image is not a font
                }
                p = 0;
                // Closes pair with opens in order: the k-th closing pixel ends the k-th opened
                // rectangle.
                core::rect<s32>& r = rects[closed];
                r.LowerRightCorner = core::position2d<s32>(x, y);
                SBankSprite sprite;
                sprite.Frames.push_back(SBankSpriteFrame{0, static_cast<u32>(closed)});
                sprite.frameTime = 0;
                sprites.push_back(sprite);
                // The width runs from the opening column to the closing column. For example,
                // opened at x 10 and closed at x 17 gives width 7.
                m_glyphs.push_back(SFontGlyph{0, 0, x - r.UpperLeftCorner.X, static_cast<u32>(closed)});
                // Glyph 0 maps to L' ' and glyph 33 to L'A' (65).
                m_characterMap.insert(static_cast<wchar_t>(closed + 32), closed);
                ++closed;
            }
            else if (p == background)
                p = 0;
        }
    }
    image->unlock();
    return closed;
}

bool CGUIFont::loadTexture(video::IImage* image, const c8* name)
{
    if (!image)
        return false;
    // The three control pixels must exist; a narrower picture is not a font image.
    if (!m_spriteBank || image->getDimension().Width < 3 || image->getDimension().Height < 1)
    {
        image->drop();
        return false;
    }

    video::IImage* copy = nullptr;
    s32 glyphCount = 0;
    switch (image->getColorFormat())
    {
    // R5G6B5 has no alpha bit, so it is copied to A1R5G5B5 and the copy is scanned. Formats not
    // listed here yield no glyphs.
    case video::ECF_R5G6B5:
        copy = m_driver->createImage(video::ECF_A1R5G5B5, image);
        [[fallthrough]];
    case video::ECF_A1R5G5B5:
        // 0x8000 is the alpha bit of A1R5G5B5; 0xFF000000u is full alpha in A8R8G8B8.
        glyphCount = scanPixels<u16>(copy ? copy : image, 0x8000);
        break;
    case video::ECF_R8G8B8:
        copy = m_driver->createImage(video::ECF_A8R8G8B8, image);
        [[fallthrough]];
    case video::ECF_A8R8G8B8:
        glyphCount = scanPixels<u32>(copy ? copy : image, 0xFF000000u);
        break;
    default:
        break;
    }

    // Characters with no mapping draw as the space glyph. If space itself is unmapped, the earlier
    // fallback (initially 0) stays.
    m_wrongCharacter = glyphIndex(L' ');

    const bool hasSprites = !m_spriteBank->getSprites().empty();
    if (glyphCount && hasSprites)
    {
        // More opened rectangles than closed glyphs means some were left open. This is only
        // logged, and the load goes on.
        if (static_cast<u32>(glyphCount) != m_spriteBank->getPositions().size())
            os::Printer::log("The amount of upper corner pixels and the lower corner pixels is not equal, font file "
                             "may be corrupted.",
                             ELL_ERROR);
    }
    else
        os::Printer::log("Either no upper or lower corner pixels in the font file. If this font was made using the "
                         "new font tool, please load the XML file instead. If not, the font may be corrupted.",
                         ELL_ERROR);

    bool result = false;
    if (hasSprites && glyphCount)
    {
        // When a converted copy was made, the texture is built from the copy.
        video::ITexture* texture = m_driver->addTexture(name, copy ? copy : image);
        if (texture)
            setNearest(texture);
        m_spriteBank->addTexture(texture);
        result = true;
    }

    // Both images are released on every path past the size check, and finishLoad runs whether or
    // not a texture was made.
    if (copy)
        copy->drop();
    image->drop();
    finishLoad();
    return result;
}

bool CGUIFont::load(io::IXMLReader* xml)
{
    if (!m_spriteBank || !m_driver || !xml)
        return false;
    // Only Texture and c elements are read; other nodes are skipped.
    while (xml->read())
    {
        if (xml->getNodeType() != io::EXN_ELEMENT)
            continue;
        const wchar_t* name = xml->getNodeName();
        if (std::wcscmp(name, L"Texture") == 0)
        {
            // One unreadable texture ends the load, leaving any glyphs already read in place.
            if (!readTextureElement(xml))
                return false;
        }
        else if (std::wcscmp(name, L"c") == 0)
            readCharacterElement(xml);
    }
    m_wrongCharacter = glyphIndex(L' ');
    finishLoad();
    return true;
}

bool CGUIFont::readTextureElement(io::IXMLReader* xml)
{
    const s32 index = xml->getAttributeValueAsInt(L"index");
    // A slot outside the bank's range cannot hold the texture.
    if (index < 0 || index > MAX_TEXTURE_SLOT)
    {
        os::Printer::log(TEXTURES_MISSING, ELL_ERROR);
        return false;
    }
    const u32 slot = static_cast<u32>(index);
    // Empty slots are added up to the index, so setTexture stays in range. For example, index 2 on
    // an empty bank adds three slots.
    while (m_spriteBank->getTextureCount() <= slot)
        m_spriteBank->addTexture(nullptr);

    // Mipmap creation is switched off just for loading this texture and restored afterwards.
    const bool mipMaps = m_driver->getOption(video::EDO_CREATE_MIP_MAPS);
    m_driver->setOption(video::EDO_CREATE_MIP_MAPS, false);
    video::ITexture* texture = m_driver->getTexture(narrow(xml->getAttributeValueSafe(L"filename")));
    if (texture)
        setNearest(texture);
    m_spriteBank->setTexture(slot, texture);
    m_driver->setOption(video::EDO_CREATE_MIP_MAPS, mipMaps);

    // An empty slot means the file could not be loaded as a texture.
    if (!m_spriteBank->getTexture(slot))
    {
        os::Printer::log(TEXTURES_MISSING, ELL_ERROR);
        return false;
    }
    // With hasAlpha="false", the colour at pixel (0, 0) is keyed out to make it transparent.
    if (std::wcscmp(xml->getAttributeValueSafe(L"hasAlpha"), L"false") == 0)
        m_driver->makeColorKeyTexture(texture, core::position2d<s32>(0, 0));
    return true;
}

void CGUIFont::readCharacterElement(io::IXMLReader* xml)
{
    const wchar_t* character = xml->getAttributeValue(L"c");
    if (!character)
        return; // nothing to map
    // A missing r attribute reads as an empty string, so the rectangle is all zeros.
    const core::rect<s32> r = parseRectangle(narrow(xml->getAttributeValueSafe(L"r")).c_str());

    core::array<core::rect<s32>>& rects = m_spriteBank->getPositions();
    core::array<SBankSprite>& sprites = m_spriteBank->getSprites();
    // A character defined twice keeps its first glyph.
    m_characterMap.insert(character[0], static_cast<s32>(m_glyphs.size()));

    SBankSprite sprite;
    // The frame takes its texture slot from i and points at the rectangle pushed just below.
    sprite.Frames.push_back(
        SBankSpriteFrame{static_cast<u32>(xml->getAttributeValueAsInt(L"i")), static_cast<u32>(rects.size())});
    sprite.frameTime = 0;
    rects.push_back(r);
    sprites.push_back(sprite);
    // The underhang comes from u, the overhang from o and the width from the rectangle. The sprite
    // number is the sprite just pushed, and a duplicate character still appends its glyph here.
    m_glyphs.push_back(SFontGlyph{xml->getAttributeValueAsInt(L"u"), xml->getAttributeValueAsInt(L"o"), r.getWidth(),
                                  sprites.size() - 1});
}

void CGUIFont::finishLoad()
{
    // The height is the tallest rectangle in the whole bank. For example, heights 12 and 15 give
    // 15.
    m_maxHeight = 0;
    const core::array<core::rect<s32>>& rects = m_spriteBank->getPositions();
    for (u32 i = 0; i < rects.size(); ++i)
        if (rects[i].getHeight() > m_maxHeight)
            m_maxHeight = rects[i].getHeight();
}

u32 CGUIFont::glyphIndex(wchar_t c) const
{
    const auto* node = m_characterMap.find(c);
    // An unmapped character falls back to m_wrongCharacter.
    return node ? static_cast<u32>(node->getValue()) : m_wrongCharacter;
}

u32 CGUIFont::getSpriteNoFromChar(const wchar_t* c) const
{
    const u32 g = glyphIndex(*c);
    // An index beyond the glyphs gives sprite 0.
    return g < m_glyphs.size() ? m_glyphs[g].spriteNo : 0;
}

s32 CGUIFont::getKerningWidth(const wchar_t* thisLetter, const wchar_t* previousLetter) const
{
    // The result is the global kerning plus this letter's overhang plus the previous letter's
    // underhang. For example, 1 + 2 + (-1) = 2.
    s32 width = m_globalKerningWidth;
    if (thisLetter)
    {
        const u32 g = glyphIndex(*thisLetter);
        if (g < m_glyphs.size())
            width += m_glyphs[g].overhang;
        if (previousLetter)
        {
            const u32 p = glyphIndex(*previousLetter);
            if (p < m_glyphs.size())
                width += m_glyphs[p].underhang;
        }
    }
    return width;
}

core::dimension2d<s32> CGUIFont::getDimension(const wchar_t* text) const
{
    // Empty or null text still measures one line tall.
    if (!text || !*text)
        return core::dimension2d<s32>(0, m_maxHeight);
    s32 widest = 0;
    s32 line = 0;
    s32 breaks = 0;
    for (const wchar_t* p = text; *p; ++p)
    {
        if (*p == L'\r' || *p == L'\n')
        {
            // For example, "ab\r\ncd\n" counts two breaks, so the height is 3 * m_maxHeight.
            if (*p == L'\r' && p[1] == L'\n')
                ++p; // CR LF is one break
            ++breaks;
            if (line > widest)
                widest = line;
            line = 0;
            continue;
        }
        const u32 g = glyphIndex(*p);
        if (g < m_glyphs.size())
        {
            const SFontGlyph& glyph = m_glyphs[g];
            line += glyph.underhang + glyph.overhang + glyph.width + m_globalKerningWidth;
        }
    }
    if (line > widest)
        widest = line;
    return core::dimension2d<s32>(widest, m_maxHeight * (breaks + 1));
}

s32 CGUIFont::getCharacterFromPos(const wchar_t* text, s32 pixelX) const
{
    if (!text)
        return -1;
    s32 x = 0;
    // The method returns the first index whose running right edge reaches pixelX; global kerning
    // is not counted here. With two glyphs 5 wide, pixelX 7 gives 1, and pixelX 11 gives -1.
    for (s32 i = 0; text[i]; ++i)
    {
        const u32 g = glyphIndex(text[i]);
        if (g < m_glyphs.size())
            x += m_glyphs[g].width + m_glyphs[g].overhang + m_glyphs[g].underhang;
        if (x >= pixelX)
            return i;
    }
    return -1;
}

void CGUIFont::draw(const wchar_t* text, const core::rect<s32>& position, video::SColor color, bool hcenter,
                    bool vcenter, const core::rect<s32>* clip)
{
    if (!m_driver || !m_spriteBank || !text)
        return;
    core::position2d<s32> pen = position.UpperLeftCorner;
    if (hcenter || vcenter)
    {
        const core::dimension2d<s32> size = getDimension(text);
        if (hcenter)
            pen.X += (position.getWidth() - size.Width) >> 1;
        if (vcenter)
            pen.Y += (position.getHeight() - size.Height) >> 1;
    }
    for (const wchar_t* p = text; *p; ++p)
    {
        const u32 g = glyphIndex(*p);
        if (g >= m_glyphs.size())
            continue;
        const SFontGlyph& glyph = m_glyphs[g];
        // The underhang goes before the sprite. Width, overhang and kerning go after it, except
        // after the last character.
        pen.X += glyph.underhang;
        m_spriteBank->draw2DSprite(glyph.spriteNo, pen, clip, color, 0, 0, true, false);
        if (p[1])
            pen.X += glyph.width + glyph.overhang + m_globalKerningWidth;
    }
}
} // namespace gui
} // namespace irr
