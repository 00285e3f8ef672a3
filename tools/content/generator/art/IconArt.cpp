// Icons: white silhouettes on round or rounded badges, the logo and the link icons.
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
using Silhouette = void (*)(Canvas&, const Box&, Colour);

// A badge with a silhouette, raised or pressed; returns the square the silhouette fills.
void IconBadge(Canvas& c, const Box& b, bool pressed, Colour face, Silhouette shape, bool round = false)
{
    const double s = std::min(b.w, b.h) - kShadowOffset;
    const Box square{b.x + (b.w - kShadowOffset - s) / 2, b.y + (b.h - kShadowOffset - s) / 2, s + kShadowOffset,
                     s + kShadowOffset};
    c.button(square, face, pressed, round ? s / 2 : kRadius);
    const Box inner{square.x, square.y + (pressed ? 1 : 0), s, s};
    shape(c, inner.inset(s * 0.18), kWhite);
}

// A bare silhouette (drawn over a button of the game's own).
void IconOnly(Canvas& c, const Box& b, bool pressed, Silhouette shape)
{
    const double s = std::min(b.w, b.h);
    const Box square{b.x + (b.w - s) / 2, b.y + (b.h - s) / 2 + (pressed ? 1 : 0), s, s};
    shape(c, {square.x + 1.5, square.y + 1.5, s, s}, kShadow);
    shape(c, square, pressed ? Shade(kWhite, 0.85) : kWhite);
}
} // namespace

void PaintMusicIcon(Canvas& c, const Box& b, int)
{
    IconOnly(c, b, false, Note);
}

void PaintWorldMapIcon(Canvas& c, const Box& b, int index)
{
    const Silhouette shapes[] = {RodAndReel, Book, Fish, Handheld};
    IconOnly(c, b.inset(2), index % 2 == 1, shapes[(index / 2) % 4]);
}

void PaintDeckIcon(Canvas& c, const Box& b, int index)
{
    const Silhouette shapes[] = {TackleBox, Bucket, Fish, Compass};
    IconOnly(c, b.inset(2), index % 2 == 1, shapes[(index / 2) % 4]);
}

void PaintShopIcon(Canvas& c, const Box& b, int index)
{
    // In the shop's category order.
    const Silhouette shapes[] = {Lure, Rod, Spool, Reel};
    IconOnly(c, b.inset(1), index % 2 == 1, shapes[(index / 2) % 4]);
}

void PaintFinishIcon(Canvas& c, const Box& b, int)
{
    IconOnly(c, b, false, Flag);
}

void PaintLogo(Canvas& c, const Box& b, int)
{
    // The game's name on a wave, with a leaping fish over the first letter: the only picture
    // that carries text.
    const double size = b.h * 0.5;
    const double baseline = b.y + b.h * 0.62;
    c.outlinedText("Anglecrest", b.cx() + b.w * 0.04, baseline + 2, size, kShadow, kShadow, 6);
    c.outlinedText("Anglecrest", b.cx() + b.w * 0.04, baseline, size, kWhite, kDeepSea, 5);
    Points wave;
    for (int i = 0; i <= 40; ++i)
    {
        const double t = i / 40.0;
        wave.push_back({b.x + b.w * (0.12 + 0.84 * t), b.y + b.h * (0.8 + 0.06 * std::sin(t * 6.283 * 2))});
    }
    c.polyline(wave, b.h * 0.09, kTeal);
    Fish(c, {b.x + 2, b.y + b.h * 0.05, b.h * 0.55, b.h * 0.55}, kAccent);
}

void PaintLinkIconPair(Canvas& c, const Box& b, int index)
{
    IconOnly(c, b.inset(2), index % 2 == 1, Globe);
}

void PaintInfoButtonPair(Canvas& c, const Box& b, int index)
{
    IconBadge(c, b, index % 2 == 1, kTeal, InfoMark, true);
}

void PaintCatalogueButtonPair(Canvas& c, const Box& b, int index)
{
    // The catalogue's button: a bag on an accent card; its caption is drawn below it.
    IconBadge(c, b, index % 2 == 1, kAccent, Bag);
}

void PaintCommunityButtonPair(Canvas& c, const Box& b, int index)
{
    // The accent button of the community, a globe at its left end; the label is the game's.
    const bool pressed = index % 2 == 1;
    c.button(b, kAccentDark, pressed);
    const double s = b.h * 0.6;
    Globe(c, {b.x + 8, b.y + (b.h - kShadowOffset - s) / 2 + (pressed ? 1 : 0), s, s}, kWhite);
}

void PaintRecordMark(Canvas& c, const Box& b, int)
{
    IconBadge(c, b, false, kAccent, Exclamation, true);
}

void PaintNotice(Canvas& c, const Box& b, int frame)
{
    switch (frame)
    {
    case 0:
        // The notice that slides in (new mail) or stays (the objective and what is left): a card
        // with an accent edge on top; the game writes in its middle.
        c.panel(b, Rgb(20, 62, 108, 0.92), kTealLight);
        c.roundRect({b.x + 6, b.y + 3, b.w - 14, 3}, 1.5, kAccent);
        break;
    case 1:
        // The PDA button while a mail waits: the button with an accent envelope badge.
        IconBadge(c, b, false, kTeal, Handheld, true);
        c.circle(b.x + b.w - 11, b.y + 10, 9, kAccent);
        Envelope(c, {b.x + b.w - 18, b.y + 3, 14, 14}, kWhite);
        break;
    case 2:
        IconOnly(c, b, false, Stopwatch);
        break;
    case 3:
    case 4:
        IconBadge(c, b, frame == 4, kTeal, Handheld, true);
        break;
    case 5:
    case 6:
        // The clock running out: the stopwatch on an accent disc, the disc pulsing lighter.
        c.circle(b.cx(), b.cy(), std::min(b.w, b.h) / 2, frame == 5 ? kAccent : Shade(kAccent, 1.35));
        IconOnly(c, b.inset(2), false, Stopwatch);
        break;
    case 12:
    case 13:
        IconBadge(c, b, frame == 13, kTeal, Boat, true);
        break;
    case 14:
        IconOnly(c, b, false, Weight);
        break;
    case 15:
        IconOnly(c, b, false, Ruler);
        break;
    case 8:
    case 16:
        IconOnly(c, b, false, Fish);
        break;
    default:
        break;
    }
}

} // namespace art
} // namespace content
