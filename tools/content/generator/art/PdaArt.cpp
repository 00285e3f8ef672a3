// The PDA: mail icons, list rows, scroll tracks and thumbs, the mail's opening, the status icons of
// its title bar and the background of the mission status page.
#include "Painters.h"
#include "Silhouettes.h"

#include <algorithm>
#include <cmath>

namespace content
{
namespace art
{

namespace
{
// An envelope face, open (the flap up, a letter showing) or closed.
void EnvelopeIcon(Canvas& c, const Box& b, bool open, Colour face)
{
    const Box body{b.x + 1, b.y + b.h * 0.3, b.w - 3, b.h * 0.62};
    c.roundRect({body.x + 1.5, body.y + 1.5, body.w, body.h}, 3, kShadow);
    if (open)
    {
        c.polygon({{body.x, body.y}, {body.cx(), b.y + 1}, {body.x + body.w, body.y}}, Shade(face, 0.8));
        c.rect({body.x + body.w * 0.15, b.y + b.h * 0.12, body.w * 0.7, body.h * 0.7}, kWhite);
        for (int i = 0; i < 2; ++i)
            c.line(body.x + body.w * 0.25, b.y + b.h * (0.22 + 0.1 * i), body.x + body.w * 0.75,
                   b.y + b.h * (0.22 + 0.1 * i), 1, kGrey);
    }
    c.roundRect(body, 3, face);
    c.polyline({{body.x + 1, body.y + 1}, {body.cx(), body.y + body.h * 0.55}, {body.x + body.w - 1, body.y + 1}}, 1.5,
               Shade(face, 0.6));
}

// The page of an opened mail seen from its top: its title bar and edges down to h.
void MailPage(Canvas& c, const Box& b, bool whole)
{
    // The paper the game fills runs 2 px in from the frame's sides, from 33 px down.
    const Box bar{b.x, b.y, b.w, 34};
    c.roundRect({bar.x + 1.5, bar.y + 2, bar.w - 2, bar.h}, kRadiusSmall, kShadow);
    c.roundGradient({bar.x, bar.y, bar.w - 2, bar.h}, kRadiusSmall, kSea, kDeepSea);
    c.rect({bar.x, bar.y + bar.h - 3, bar.w - 2, 3}, kAccent);
    EnvelopeIcon(c, {bar.x + bar.w - 38, bar.y + 4, 28, 26}, true, kTealLight);
    if (!whole)
    {
        // Still unfolding: a rolled edge at the bottom.
        c.roundGradient({b.x + 1, b.y + b.h - 10, b.w - 4, 9}, 4, kWhite, kSandDark);
        c.line(b.x + 2, bar.y + bar.h, b.x + 2, b.y + b.h - 8, 2, kSandDark);
        c.line(b.x + b.w - 4, bar.y + bar.h, b.x + b.w - 4, b.y + b.h - 8, 2, kSandDark);
        return;
    }
    c.roundStroke({b.x, b.y + bar.h - 2, b.w - 2, b.h - bar.h + 2}, kRadiusSmall, kStroke, kSandDark);
}

void Track(Canvas& c, const Box& b)
{
    c.roundRect(b.inset(2), (b.w - 4) / 2, Rgb(18, 58, 104, 0.25));
    c.roundStroke(b.inset(2), (b.w - 4) / 2, 1.5, kSea);
}
} // namespace

void PaintPdaOpenedMail(Canvas& c, const Box& b, int)
{
    EnvelopeIcon(c, b, true, kTeal);
}

void PaintPdaNewMail(Canvas& c, const Box& b, int index)
{
    // A new mail's blink: its glow swelling and fading over four steps.
    const double glow = 0.65 - 0.2 * std::abs(2 - index);
    const Box icon{b.x, b.y + 6, b.w, b.w * 0.8};
    c.glow(icon.cx(), icon.cy(), b.w * 0.55, Rgb(240, 130, 48, glow));
    EnvelopeIcon(c, icon, false, kAccent);
    c.circle(icon.x + icon.w - 5, icon.y + icon.h * 0.3, 4, kWhite);
    c.circle(icon.x + icon.w - 5, icon.y + icon.h * 0.3, 2.5, kAccentDark);
}

void PaintPdaStatusIcons(Canvas& c, const Box& b, int)
{
    // The device's bar: signal strength and a battery, in white on the title bar.
    for (int i = 0; i < 4; ++i)
    {
        const double h = 5 + 3 * i;
        c.rect({b.x + 3 + 4 * i, b.y + 22 - h, 3, h}, kWhite);
    }
    const Box battery{b.x + 21, b.y + 10, 14, 9};
    c.roundStroke(battery, 2, 1.5, kWhite);
    c.rect({battery.x + battery.w, battery.y + 3, 2, 3}, kWhite);
    c.rect({battery.x + 3, battery.y + 3, battery.w - 6, battery.h - 6}, kTealLight);
}

void PaintPdaUnfolding(Canvas& c, const Box& b, int)
{
    MailPage(c, b, false);
}

void PaintPdaOpenPage(Canvas& c, const Box& b, int)
{
    MailPage(c, b, true);
}

void PaintPdaRow(Canvas& c, const Box& b, int index)
{
    // A mail of the list: a deep sea card whose left end holds the mail's icon.
    const bool pressed = index % 2 == 1;
    const Box body{b.x, b.y + (pressed ? 1 : 0), b.w - kShadowOffset, b.h - kShadowOffset};
    if (!pressed)
        c.roundRect({body.x + kShadowOffset, body.y + kShadowOffset, body.w, body.h}, kRadiusSmall, kShadow);
    const Colour face = pressed ? kTeal : kSea;
    c.roundGradient(body, kRadiusSmall, Shade(face, kButtonLift), Shade(face, 0.8));
    c.roundStroke(body, kRadiusSmall, 1.5, kTealLight);
    c.roundRect({body.x + 12, body.y + 6, 46, body.h - 12}, kRadiusSmall, Rgb(255, 255, 255, 0.12));
}

void PaintPdaTrack(Canvas& c, const Box& b, int)
{
    Track(c, b);
}

void PaintPdaThumb(Canvas& c, const Box& b, int index)
{
    const bool pressed = index % 2 == 1;
    const Box body = b.inset(1);
    c.roundGradient(body, body.w / 2, Shade(pressed ? kAccentDark : kAccent, 1.2), pressed ? kAccentDark : kAccent);
    c.roundStroke(body, body.w / 2, 1.5, kWhite);
    for (int i = -1; i <= 1; ++i)
        c.line(body.x + 4, body.cy() + 4 * i, body.x + body.w - 4, body.cy() + 4 * i, 1, Rgb(255, 255, 255, 0.7));
}

void PaintPdaDivider(Canvas& c, const Box& b, int)
{
    // Between the mission's goal and its catch: a dotted rule, light on the sea blue panel.
    for (double x = b.x + 14; x < b.x + b.w - 4; x += 8)
        c.circle(x, b.cy(), 1.5, kTealLight);
}

void PaintPdaSideRule(Canvas& c, const Box& b, int)
{
    // A teal rule down the status panel's left edge over a faint wash, with an accent tab at its
    // top.
    c.roundRect(b.inset(2), kRadiusSmall, Rgb(22, 150, 150, 0.08));
    c.roundRect({b.x + 2, b.y + 2, 4, b.h - 4}, 2, Rgb(22, 150, 150, 0.5));
    c.roundRect({b.x + 2, b.y + 2, 4, 24}, 2, kAccent);
}

void PaintPdaStatusBackground(Canvas& c, const Box& b, int)
{
    // The PDA's screen for the mission under way: a title bar, a band for the goal, the panel
    // the game fills below, and a bar for the buttons.
    c.roundGradient(b, 0, Rgb(224, 236, 240), Rgb(196, 216, 226));
    c.rect({b.x, b.y, b.w, 32}, kDeepSea);
    c.rect({b.x, b.y + 32, b.w, 3}, kTeal);
    // The goal is written in white just below the title bar, the place in blue under it.
    c.rect({b.x, b.y + 35, 432, 24}, kSea);
    c.rect({b.x, b.y + 82, 432, 2}, kAccent);
    PaintPdaStatusIcons(c, {b.x + b.w - 42, b.y, 40, 30}, 0);
    c.rect({b.x, b.y + 266, b.w, b.h - 266}, Rgb(18, 58, 104, 0.9));
    c.rect({b.x, b.y + 266, b.w, 2}, kAccent);
}

} // namespace art
} // namespace content
