// Texts as string packs deliver them (UTF-16 units, any values) measured, laid out in pages and
// drawn through a font sprite without a driver, with and without a character map. The first two
// bytes choose the page width, the line window and the character limit.
#include "ASprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// 160 glyphs 3 to 9 pixels wide, some with a second rectangle; a character map whose entries
// reach past the glyphs.
ASprite& Font()
{
    static std::unique_ptr<ASprite> sprite;
    if (!sprite)
    {
        sprite.reset(new ASprite(nullptr, 0, nullptr));
        for (int g = 0; g < 160; ++g)
        {
            const int width = 3 + g % 7;
            sprite->m_modules.push_back({g, 0, width, 10});
            sprite->m_fmodules.push_back({g, 0, 0, 0});
            const ASprite::Rect second = g % 3 ? ASprite::Rect{0, 0, 0, 0} : ASprite::Rect{1, 0, width - 1, 10};
            sprite->m_frames.push_back({{0, 0, width, 10}, second, 1, g, 0});
        }
        sprite->m_moduleCount = sprite->m_fmoduleCount = sprite->m_frameCount = 160;
    }
    return *sprite;
}

const short* CharacterMap()
{
    static std::vector<short> map;
    if (map.empty())
        for (int i = 0; i < 0x10000; ++i)
            map.push_back(static_cast<short>((i * 37) % 400 - 100));
    return map.data();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int width = data[0] * 2;
    const int window = data[1] & 0x0F;
    const int maxChars = (data[1] >> 4) == 0 ? -1 : (data[1] >> 4) * 3;
    std::wstring units;
    for (size_t i = 2; i + 1 < size; i += 2)
    {
        const wchar_t unit = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0)
            break;
        units += unit;
    }
    const irr::core::stringw text(units.c_str());

    ASprite& font = Font();
    for (const short* map : {static_cast<const short*>(nullptr), CharacterMap()})
    {
        ASprite::s_fontMap = map;
        font.GetStringLength(text);
        font.GetPageHeight(text, width);
        font.DrawString(text, 10, 10, 0x14, 255, 0, 100, 100, false, false);
        font.DrawPage(text, 10, 10, width, window, window + 2, maxChars, 0x06, 2, true, false, 255);
        font.DrawPage(text, 240, 160, width, 0x14, true, 128);
        for (wchar_t c : units)
            font.GetCharSize(c);
    }
    ASprite::s_fontMap = nullptr;
    return 0;
}
