/*
 * Implements the static helpers. The two blends share one divisor test, and the number helpers
 * read the game singleton's language index, falling back to English when there is no game.
 * ChangeIntToThousandFormat passes small values through ChangeNumFormatByLang and groups the
 * digits of larger ones itself.
 */
#include "Util.h"

#include "AnglecrestGame.h"
#include "RedirectLinks.h"
#include "host/Record.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
// These values are compared against the game's language index, so their order must match it.
enum Language
{
    LANG_EN = 0,
    LANG_FR,
    LANG_DE,
    LANG_ES,
    LANG_IT,
    LANG_JA,
    LANG_KO,
    LANG_SC
};

int CurrentLanguage()
{
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    return game ? game->GetLanguageIndex() : LANG_EN;
}

// French and Spanish start grouping at 10,000 and group with spaces.
bool GroupsFromTenThousand(int lang)
{
    return lang == LANG_FR || lang == LANG_ES;
}

wchar_t ThousandsSeparator(int lang)
{
    switch (lang)
    {
    case LANG_FR:
    case LANG_ES:
    case LANG_IT:
        return L' ';
    case LANG_DE:
        return L'.';
    default:
        return L',';
    }
}

// The divisor of a blend, or 0 when the value should take the target at once.
float BlendDivisor(float rate, int dt)
{
    // With rate 10 and dt 16 the divisor is 8, so a value of 0 blending toward 8 becomes 1.
    const float divisor = rate * 0.05f * static_cast<float>(dt);
    return std::isfinite(divisor) && divisor > 0.5f ? divisor : 0.0f;
}

irr::core::stringw Widen(const char* text)
{
    irr::core::stringw wide;
    // Each byte widens to the wide character with its unsigned value, with no multibyte decoding.
    for (; *text; ++text)
        wide.append(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
    return wide;
}
} // namespace

void Util::Blend(float& value, float target, float rate, int dt, float)
{
    if (dt <= 0)
        return;
    const float divisor = BlendDivisor(rate, dt);
    value = divisor == 0.0f ? target : value + (target - value) / divisor;
}

void Util::Blend(irr::core::vector3d<float>& value, irr::core::vector3d<float> target, float rate, int dt, float)
{
    if (dt <= 0)
        return;
    const float divisor = BlendDivisor(rate, dt);
    value = divisor == 0.0f ? target : value + (target - value) * (1.0f / divisor);
}

void Util::MakeUpper(irr::core::stringw& text)
{
    for (irr::u32 i = 0; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        // Latin-1 puts each capital 32 below its small letter; the division sign sits where a
        // small letter would, and the sharp s and y with diaeresis have no Latin-1 capital.
        if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            text[i] = static_cast<wchar_t>(c - 32);
        else if (c == 0x153) // the oe ligature
            text[i] = 0x152;
    }
}

void Util::ShowAlertMsg(const irr::core::stringw& message, const irr::core::stringw& button)
{
    host::Record::showAlert("", WideToUtf8(message), WideToUtf8(button), {}, nullptr);
}

void Util::CheckNumberUnit(float& value, NumberUnit unit)
{
    // English keeps inches and pounds and turns metres into feet; the other languages get
    // centimetres and kilograms and keep metres. For example, 10 inches shows as 25.4 outside
    // English.
    const bool english = CurrentLanguage() == LANG_EN;
    switch (unit)
    {
    case NUMBER_UNIT_LENGTH:
        if (!english)
            value *= 2.54f;
        break;
    case NUMBER_UNIT_WEIGHT:
        if (!english)
            value *= 0.4536f;
        break;
    case NUMBER_UNIT_DISTANCE:
        if (english)
            value *= 3.28084f;
        break;
    }
}

void Util::ChangeNumFormatByLang(irr::core::stringw& text)
{
    const irr::s32 point = text.findFirst(L'.');
    if (point < 0)
        return;
    // Only the digit right after the point is checked, so "12.05" is also cut to "12".
    if (text[point + 1] == L'0')
    {
        text = text.subString(0, point);
        return;
    }
    // Korean keeps the point: it groups thousands with a comma, so "4,1" would read as 4100.
    const int lang = CurrentLanguage();
    if (lang == LANG_FR || lang == LANG_DE || lang == LANG_ES || lang == LANG_IT)
        text.replace(L'.', L',');
}

irr::core::stringw Util::ChangeIntToThousandFormat(float value)
{
    const int lang = CurrentLanguage();
    // French and Spanish group from 10,000, the others from 1,000. In French, 5000 scales to 0.5,
    // is printed as "5000.0" and cut to "5000"; 12345.6 scales to 1.23 and becomes "12 345".
    const float scaled = value * (GroupsFromTenThousand(lang) ? 0.0001f : 0.001f);
    char printed[64];
    // Negative values also take this path, because their scaled whole part is at most 0.
    if (!std::isfinite(scaled) || std::trunc(scaled) <= 0.0f)
    {
        std::snprintf(printed, sizeof(printed), "%.1f", value);
        irr::core::stringw text = Widen(printed);
        ChangeNumFormatByLang(text);
        return text;
    }
    std::snprintf(printed, sizeof(printed), "%.0f", std::trunc(value));
    const std::string digits = printed;
    const wchar_t separator = ThousandsSeparator(lang);
    irr::core::stringw text;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        // A separator goes before each digit whose count of remaining digits, itself included, is
        // a multiple of three: 1234567 becomes 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text.append(separator);
        text.append(static_cast<wchar_t>(digits[i]));
    }
    return text;
}
