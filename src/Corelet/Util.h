// The game's small static helpers: frame-time blending, upper-casing of texts, the system alert,
// and the units and number formats of the current language.
#pragma once

#include "CoreString.h"
#include "Vector3d.h"

//! What a design number measures; each converts to its own display unit.
enum NumberUnit
{
    NUMBER_UNIT_LENGTH = 0,  //!< designed in inches
    NUMBER_UNIT_WEIGHT = 1,  //!< designed in pounds
    NUMBER_UNIT_DISTANCE = 2 //!< designed in metres
};

class Util
{
public:
    //! Moves value toward target by (target - value) / (rate * 0.05 * dt): a longer frame moves it
    //! less. Nothing when dt <= 0; when that divisor is not finite or not above 0.5 the value takes
    //! the target (a smaller divisor would overshoot further every frame). The last argument is unused.
    static void Blend(float& value, float target, float rate, int dt, float unused = 0.0f);
    static void Blend(irr::core::vector3d<float>& value, irr::core::vector3d<float> target, float rate, int dt,
                      float unused = 0.0f);

    //! Upper-cases a-z, the Latin-1 small letters à to þ (but the division sign) and œ in place;
    //! every other character stays (ß and ÿ too, which have no Latin-1 capital).
    static void MakeUpper(irr::core::stringw& text);

    //! A system alert with no title, the message and one button; nothing waits for it.
    static void ShowAlertMsg(const irr::core::stringw& message, const irr::core::stringw& button);

    //! Converts a design value to the current language's display unit, in place.
    static void CheckNumberUnit(float& value, NumberUnit unit);

    //! Drops a ".0…" tail (cut at a point followed by '0'); otherwise the languages that write a
    //! decimal comma (French, German, Spanish, Italian) get ',' for every '.'; the others, Korean
    //! among them with its thousands comma, keep the point.
    static void ChangeNumFormatByLang(irr::core::stringw& text);

    //! The whole part of value with the current language's thousands separator, every three
    //! digits; values below the language's threshold are written as "%.1f" through
    //! ChangeNumFormatByLang.
    static irr::core::stringw ChangeIntToThousandFormat(float value);
};
