// Panels, buttons and controls of the menus and dialogs.
#include "Painters.h"

#include <algorithm>

namespace content
{
namespace art
{

namespace
{
bool Pressed(int index)
{
    return index % 2 == 1;
}

// A round badge button (arrows, transport, add and remove), raised or pressed.
Box RoundButton(Canvas& c, const Box& b, bool pressed, Colour face = kTeal)
{
    c.button(b, face, pressed, std::min(b.w, b.h) / 2);
    const double s = std::min(b.w, b.h) - kShadowOffset;
    return Box{b.x + (b.w - kShadowOffset - s) / 2, b.y + (b.h - kShadowOffset - s) / 2 + (pressed ? 1 : 0), s, s};
}
// A round button with a white arrow, nudged along its direction by a share of its size.
void ArrowButton(Canvas& c, const Box& b, int index, Direction d, double nudge)
{
    const Box face = RoundButton(c, b, Pressed(index));
    const Box a = face.inset(face.w * 0.3);
    c.arrow({a.x + a.w * nudge, a.y, a.w, a.h}, d, kWhite);
}
} // namespace

void PaintDialog(Canvas& c, const Box& b, int)
{
    // An opaque deep sea card with a teal rim and a lighter band where the title sits: nothing
    // under a dialog shows through it.
    c.panel(b, Rgb(24, 70, 120), kTealLight);
    const Box band{b.x + 6, b.y + 6, b.w - 12 - kShadowOffset, std::min(36.0, b.h / 4)};
    c.roundRect(band, kRadiusSmall, Rgb(255, 255, 255, 0.10));
}

void PaintPanel(Canvas& c, const Box& b, int)
{
    c.panel(b, Rgb(20, 62, 108, 0.88), Rgb(86, 196, 188, 0.9));
}

void PaintLightPanel(Canvas& c, const Box& b, int)
{
    // Sand card: the panels whose texts the game draws in its coloured (not white) fonts.
    c.panel(b, Rgb(242, 232, 206, 0.96), kSandDark);
}

void PaintRow(Canvas& c, const Box& b, int index)
{
    c.roundRect(b.inset(1), kRadiusSmall, Pressed(index) ? Rgb(22, 150, 150, 0.75) : Rgb(18, 58, 104, 0.75));
    c.roundStroke(b.inset(1), kRadiusSmall, 1.5, Rgb(86, 196, 188, 0.8));
    // The paper strip the achievement's description slides along (x 60 to 295, from y 45), in
    // the page's dark body text.
    c.roundRect({b.x + 57, b.y + 43, 239, 21}, 3, kSand);
}

void PaintTitleBar(Canvas& c, const Box& b, int)
{
    c.rect({b.x, b.y, b.w, b.h - 3}, kDeepSea);
    c.rect({b.x, b.y + b.h - 3, b.w, 3}, kTeal);
    c.rect({b.x, b.y, b.w, (b.h - 3) / 2}, Rgb(255, 255, 255, 0.06));
}

void PaintHeader(Canvas& c, const Box& b, int)
{
    c.panel(b, kDeepSea, kTeal, b.h / 2);
}

void PaintButtonPair(Canvas& c, const Box& b, int index)
{
    c.button(b, kTeal, Pressed(index));
}

void PaintAccentButtonPair(Canvas& c, const Box& b, int index)
{
    c.button(b, kAccentDark, Pressed(index));
}

void PaintDisabledButton(Canvas& c, const Box& b, int)
{
    c.button(b, kGrey, false);
}

void PaintTabPair(Canvas& c, const Box& b, int index)
{
    // A tab: rounded on top, flat below; the pressed one is the teal, chosen look.
    const Colour face = Pressed(index) ? kTeal : kSea;
    const Box body{b.x, b.y, b.w - kShadowOffset, b.h};
    c.roundGradient({body.x, body.y, body.w, body.h + kRadius}, kRadius, Shade(face, kButtonLift), face);
    c.rect({body.x, body.y + body.h - 2, body.w, 2}, kDeepSea);
}

void PaintBackPair(Canvas& c, const Box& b, int index)
{
    const Box face = RoundButton(c, b, Pressed(index), kAccent);
    const Box a = face.inset(face.w * 0.3);
    c.polyline({{a.x + a.w, a.cy()}, {a.x + a.w * 0.2, a.cy()}}, face.w * 0.1, kWhite);
    c.polyline({{a.x + a.w * 0.5, a.y}, {a.x, a.cy()}, {a.x + a.w * 0.5, a.y + a.h}}, face.w * 0.1, kWhite);
}

void PaintGoPair(Canvas& c, const Box& b, int index)
{
    // The back button's mirror: go on.
    const Box face = RoundButton(c, b, Pressed(index), kAccent);
    const Box a = face.inset(face.w * 0.3);
    c.polyline({{a.x, a.cy()}, {a.x + a.w * 0.8, a.cy()}}, face.w * 0.1, kWhite);
    c.polyline({{a.x + a.w * 0.5, a.y}, {a.x + a.w, a.cy()}, {a.x + a.w * 0.5, a.y + a.h}}, face.w * 0.1, kWhite);
}

void PaintPreviousPair(Canvas& c, const Box& b, int index)
{
    ArrowButton(c, b, index, Direction::Left, -0.08);
}

void PaintNextPair(Canvas& c, const Box& b, int index)
{
    ArrowButton(c, b, index, Direction::Right, 0.08);
}

void PaintUpPair(Canvas& c, const Box& b, int index)
{
    ArrowButton(c, b, index, Direction::Up, 0);
}

void PaintDownPair(Canvas& c, const Box& b, int index)
{
    ArrowButton(c, b, index, Direction::Down, 0);
}

void PaintAddPair(Canvas& c, const Box& b, int index)
{
    const Box face = RoundButton(c, b, Pressed(index));
    const Box a = face.inset(face.w * 0.28);
    c.line(a.cx(), a.y, a.cx(), a.y + a.h, face.w * 0.12, kWhite);
    c.line(a.x, a.cy(), a.x + a.w, a.cy(), face.w * 0.12, kWhite);
}

void PaintRemovePair(Canvas& c, const Box& b, int index)
{
    const Box face = RoundButton(c, b, Pressed(index), kAccent);
    const Box a = face.inset(face.w * 0.28);
    c.line(a.x, a.cy(), a.x + a.w, a.cy(), face.w * 0.12, kWhite);
}

void PaintPlayPair(Canvas& c, const Box& b, int index)
{
    ArrowButton(c, b, index, Direction::Right, 0.1);
}

namespace
{
// A skip button: two arrows nose to tail and a bar where they point, the transport sign for the
// next (or previous) track, so that it never reads as play.
void SkipButton(Canvas& c, const Box& b, int index, bool forward)
{
    const Box face = RoundButton(c, b, Pressed(index));
    const Box a = face.inset(face.w * 0.28);
    const double arrowWidth = a.w * 0.4;
    const double barWidth = a.w * 0.14;
    const double gap = a.w * 0.06;
    const double bar = forward ? a.x + 2 * arrowWidth + gap : a.x;
    const double first = forward ? a.x : a.x + barWidth + gap;
    const Direction d = forward ? Direction::Right : Direction::Left;
    c.arrow({first, a.y + a.h * 0.1, arrowWidth + 1, a.h * 0.8}, d, kWhite);
    c.arrow({first + arrowWidth, a.y + a.h * 0.1, arrowWidth + 1, a.h * 0.8}, d, kWhite);
    c.rect({bar, a.y + a.h * 0.12, barWidth, a.h * 0.76}, kWhite);
}
} // namespace

void PaintNextTrackPair(Canvas& c, const Box& b, int index)
{
    SkipButton(c, b, index, true);
}

void PaintPreviousTrackPair(Canvas& c, const Box& b, int index)
{
    SkipButton(c, b, index, false);
}

void PaintPausePair(Canvas& c, const Box& b, int index)
{
    const Box face = RoundButton(c, b, Pressed(index));
    const Box a = face.inset(face.w * 0.3);
    c.roundRect({a.x + a.w * 0.1, a.y, a.w * 0.28, a.h}, 2, kWhite);
    c.roundRect({a.x + a.w * 0.62, a.y, a.w * 0.28, a.h}, 2, kWhite);
}

void PaintKnobPair(Canvas& c, const Box& b, int index)
{
    const double r = std::min(b.w, b.h) / 2 - 2;
    c.circle(b.cx() + 1, b.cy() + 1.5, r, kShadow);
    c.circle(b.cx(), b.cy(), r, Pressed(index) ? kAccentDark : kAccent);
    c.ring(b.cx(), b.cy(), r - 1, kStroke, kWhite);
    c.circle(b.cx(), b.cy(), r * 0.3, Rgb(255, 255, 255, 0.7));
}

void PaintTrack(Canvas& c, const Box& b, int)
{
    const double h = std::min(b.h, 10.0);
    const Box groove{b.x + 1, b.cy() - h / 2, b.w - 2, h};
    c.roundRect(groove, h / 2, Rgb(10, 30, 60, 0.7));
    c.roundStroke(groove, h / 2, 1.5, kTealLight);
}

void PaintTogglePair(Canvas& c, const Box& b, int index)
{
    // The chosen one of two toggles: an accent ring around the label the game draws in it; the
    // pressed look fills it.
    const Box body = b.inset(1);
    c.roundRect(body, body.h / 2, Pressed(index) ? Rgb(240, 130, 48, 0.55) : Rgb(240, 130, 48, 0.18));
    c.roundStroke(body, body.h / 2, kStroke, kAccent);
}

void PaintCheckMark(Canvas& c, const Box& b, int)
{
    c.circle(b.cx(), b.cy(), std::min(b.w, b.h) / 2 - 1, kTeal);
    const Box a = b.inset(std::min(b.w, b.h) * 0.28);
    c.check(a, std::min(b.w, b.h) * 0.14, kWhite);
}

void PaintPortraitFrame(Canvas& c, const Box& b, int)
{
    // A frame with an open middle: the portrait below shows through.
    c.roundStroke(b, kRadius, 6, kSand);
    c.roundStroke(b.inset(5), kRadius - 5, 1.5, kSandDark);
}

void PaintProgressBox(Canvas& c, const Box& b, int)
{
    c.roundRect(b.inset(1), kRadiusSmall, Rgb(10, 30, 60, 0.6));
    c.roundStroke(b.inset(1), kRadiusSmall, 1.5, kTealLight);
}

} // namespace art
} // namespace content
