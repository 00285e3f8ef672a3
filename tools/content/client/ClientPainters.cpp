// The painters of the client's menu frames, in the art direction of the game's own menus: a deep
// sea backdrop, rounded cards with a soft shadow, teal buttons and an orange accent for what the
// player should press, white silhouettes on the buttons and no text (the screens draw theirs).
#include "ClientFrames.h"
#include "ClientShapes.h"

#include "art/Painters.h"
#include "art/Silhouettes.h"

#include <algorithm>
#include <cmath>

namespace content
{
namespace client_art
{

using namespace art;

namespace
{
const Colour kGold = Rgb(250, 196, 48);
const Colour kGoldDark = Rgb(196, 132, 20);
const Colour kGreen = Rgb(70, 184, 90);
const Colour kRed = Rgb(214, 64, 56);

// The square of side min(w, h) centred in the box.
Box Square(const Box& b)
{
    const double s = std::min(b.w, b.h);
    return {b.x + (b.w - s) / 2, b.y + (b.h - s) / 2, s, s};
}
} // namespace

void PaintBackground(Canvas& c, const Box& b, int)
{
    // Deep sea, lighter towards the top, with a faint band of light across the middle. It changes
    // only from row to row, so its tiles along a row are equal and share one module.
    c.roundGradient(b, 0, Rgb(30, 88, 146), Rgb(10, 36, 70));
    c.roundGradient({b.x, b.y + b.h * 0.42, b.w, b.h * 0.1}, 0, Rgb(120, 200, 220, 0), Rgb(120, 200, 220, 0.08));
    c.roundGradient({b.x, b.y + b.h * 0.52, b.w, b.h * 0.1}, 0, Rgb(120, 200, 220, 0.08), Rgb(120, 200, 220, 0));
}

void PaintCard(Canvas& c, const Box& b, int light)
{
    if (light == kOpaqueCard)
        PaintDialog(c, b, 0);
    else if (light)
        PaintLightPanel(c, b, 0);
    else
        c.panel(b, Rgb(20, 62, 108, 0.92), Rgb(86, 196, 188, 0.9));
}

void PaintBand(Canvas& c, const Box& b, int)
{
    c.panel(b, Rgb(14, 46, 86), kTeal, b.h / 2);
}

void PaintField(Canvas& c, const Box& b, int light)
{
    const Box f{b.x + 1, b.y + 1, b.w - 2, b.h - 2};
    c.roundRect(f, kRadiusSmall, light ? Rgb(250, 246, 236) : Rgb(8, 30, 58, 0.85));
    c.roundStroke(f, kRadiusSmall, 1.5, light ? kSandDark : Rgb(86, 196, 188, 0.9));
}

void PaintIcon(Canvas& c, const Box& b, int icon)
{
    const Box s = Square(b);
    switch (icon)
    {
    case kIconBack:
        c.arrow(s.inset(s.w * 0.2), Direction::Left, kWhite);
        break;
    case kIconGo:
    case kIconYes:
        c.check(s.inset(s.w * 0.18), s.w * 0.14, kWhite);
        break;
    case kIconNo:
        c.cross(s.inset(s.w * 0.24), s.w * 0.13, kWhite);
        break;
    case kIconAddFriend:
    case kIconInvite:
        Person(c, {s.x, s.y + s.h * 0.05, s.w * 0.78, s.h * 0.9}, kWhite);
        c.line(s.x + s.w * 0.8, s.y + s.h * 0.16, s.x + s.w * 0.8, s.y + s.h * 0.48, s.w * 0.1, kWhite);
        c.line(s.x + s.w * 0.64, s.y + s.h * 0.32, s.x + s.w * 0.96, s.y + s.h * 0.32, s.w * 0.1, kWhite);
        break;
    case kIconKey:
        Key(c, s, kWhite);
        break;
    case kIconBin:
        Bin(c, s, kWhite);
        break;
    case kIconReply:
        SpeechBubble(c, s, kWhite);
        c.arrow({s.x + s.w * 0.28, s.y + s.h * 0.24, s.w * 0.44, s.h * 0.38}, Direction::Left, kTeal);
        break;
    case kIconWrite:
        Envelope(c, s, kWhite);
        c.line(s.x + s.w * 0.62, s.y + s.h * 0.9, s.x + s.w * 0.96, s.y + s.h * 0.5, s.w * 0.1, kAccent);
        break;
    case kIconSent:
        Envelope(c, {s.x, s.y + s.h * 0.1, s.w * 0.8, s.h * 0.8}, kWhite);
        c.arrow({s.x + s.w * 0.66, s.y + s.h * 0.5, s.w * 0.32, s.h * 0.4}, Direction::Right, kAccent);
        break;
    case kIconRefresh:
        Refresh(c, s, kWhite);
        break;
    case kIconNewRoom:
        SpeechBubble(c, s, kWhite);
        c.line(s.cx(), s.y + s.h * 0.24, s.cx(), s.y + s.h * 0.62, s.w * 0.1, kTeal);
        c.line(s.x + s.w * 0.31, s.y + s.h * 0.43, s.x + s.w * 0.69, s.y + s.h * 0.43, s.w * 0.1, kTeal);
        break;
    case kIconCloseRoom:
        SpeechBubble(c, s, kWhite);
        c.cross({s.x + s.w * 0.33, s.y + s.h * 0.26, s.w * 0.34, s.h * 0.34}, s.w * 0.09, kTeal);
        break;
    case kIconLeave:
    case kIconLogout:
        Door(c, s, kWhite);
        break;
    case kIconPalette:
        Palette(c, s, kWhite);
        break;
    case kIconPlay:
        GamePad(c, s, kWhite);
        break;
    case kIconChat:
    case kIconChatRoom:
        SpeechBubble(c, s, kWhite);
        break;
    case kIconMessage:
    case kIconInbox:
        Envelope(c, s, kWhite);
        break;
    case kIconCompare:
        Scales(c, s, kWhite);
        break;
    case kIconTrophies:
        Trophy(c, s, kWhite);
        break;
    case kIconProfile:
    case kIconPerson:
        Person(c, s, kWhite);
        break;
    case kIconFriends:
        Person(c, {s.x + s.w * 0.3, s.y, s.w * 0.7, s.h * 0.8}, Rgb(255, 255, 255, 0.7));
        Person(c, {s.x, s.y + s.h * 0.2, s.w * 0.75, s.h * 0.8}, kWhite);
        break;
    case kIconThumbUp:
    case kIconThumbDown:
        Thumb(c, s, kWhite, icon == kIconThumbDown);
        break;
    case kIconCamera:
        Camera(c, s, kWhite);
        break;
    case kIconTrophy:
        Trophy(c, s, kGoldDark);
        Trophy(c, {s.x + 1, s.y, s.w - 2, s.h - 1}, kGold);
        break;
    case kIconTrophyGrey:
        Trophy(c, s, Rgb(150, 160, 170, 0.55));
        break;
    case kIconEnvelope:
        Envelope(c, s, kGold);
        break;
    case kIconEnvelopeOpen:
        Envelope(c, s, Rgb(200, 210, 220, 0.6));
        break;
    case kIconOnline:
        c.circle(s.cx(), s.cy(), s.w * 0.32, Rgb(255, 255, 255, 0.9));
        c.circle(s.cx(), s.cy(), s.w * 0.25, kGreen);
        break;
    case kIconPlaying:
        c.circle(s.cx(), s.cy(), s.w * 0.48, kAccent);
        GamePad(c, s.inset(s.w * 0.12), kWhite);
        break;
    case kIconHas:
        c.circle(s.cx(), s.cy(), s.w * 0.46, kGreen);
        c.check(s.inset(s.w * 0.26), s.w * 0.12, kWhite);
        break;
    case kIconHasNot:
        c.ring(s.cx(), s.cy(), s.w * 0.4, s.w * 0.08, Rgb(150, 160, 170, 0.8));
        break;
    case kIconLeaderboard:
        Podium(c, s, kWhite);
        break;
    case kIconHourglass:
        Hourglass(c, s, kWhite);
        break;
    case kIconEdit:
        Pencil(c, s, kWhite);
        break;
    default:
        break;
    }
}

void PaintIconButton(Canvas& c, const Box& b, int arg)
{
    const bool pressed = arg & 1;
    const Colour face = arg & 2 ? kAccent : kTeal;
    const int icon = (arg & ~kLabelAbove) / 4;
    // With a label above, the badge keeps to the lower part and leaves the top for the text.
    const Box area = arg & kLabelAbove ? Box{b.x, b.y + 18, b.w, b.h - 18} : b;
    // Square-ish buttons are round badges; wider ones rounded cards.
    const bool round = std::abs(area.w - area.h) < area.h * 0.25;
    const Box s = round ? Square(area) : area;
    c.button(s, face, pressed, round ? s.w / 2 : kRadius);
    const double side = std::min(s.w, s.h) - kShadowOffset;
    const Box inner{s.x + (s.w - kShadowOffset - side) / 2, s.y + (s.h - kShadowOffset - side) / 2 + (pressed ? 1 : 0),
                    side, side};
    PaintIcon(c, inner.inset(side * 0.24), icon);
}

void PaintWideButton(Canvas& c, const Box& b, int arg)
{
    const int state = arg & 3;
    if (state == 2)
        c.button(b, kGrey, false, std::min(kRadius, b.h / 2));
    else
        // A wide button carries a white label: the deeper accent, where the badges keep the bright one.
        c.button(b, arg & 4 ? kAccentDark : kTeal, state == 1, std::min(kRadius, b.h / 2));
}

void PaintCheckBox(Canvas& c, const Box& b, int state)
{
    if (state == 2)
    {
        // Pressed: a glow around the box.
        c.glow(b.cx(), b.cy(), b.w / 2, Rgb(86, 196, 188, 0.8));
        PaintCheckBox(c, b.inset(5), 1);
        return;
    }
    const Box s = Square(b).inset(1);
    c.roundRect(s, kRadiusSmall, Rgb(250, 246, 236));
    c.roundStroke(s, kRadiusSmall, kStroke, kTeal);
    if (state == 0)
        c.check(s.inset(s.w * 0.18), s.w * 0.16, kTeal);
}

void PaintStar(Canvas& c, const Box& b, int empty)
{
    const Box s = Square(b);
    if (empty)
    {
        Star(c, s, Rgb(10, 30, 60, 0.6));
        Star(c, s.inset(s.w * 0.14), Rgb(150, 160, 170, 0.5));
        return;
    }
    Star(c, s, kGoldDark);
    Star(c, s.inset(s.w * 0.08), kGold);
}

void PaintAvatarFrame(Canvas& c, const Box& b, int tone)
{
    // A default picture: a person on a rounded tile; the language groups' tiles differ in tint.
    static const Colour kTones[] = {Rgb(32, 98, 158), Rgb(22, 150, 150), Rgb(120, 90, 170), Rgb(200, 110, 60),
                                    Rgb(60, 140, 80), Rgb(90, 100, 120)};
    const Colour tile = kTones[std::clamp(tone, 0, 5)];
    c.roundGradient(b.inset(1), kRadius, Shade(tile, 1.3), tile);
    Person(c, {b.x + b.w * 0.18, b.y + b.h * 0.16, b.w * 0.64, b.h * 0.84}, Rgb(255, 255, 255, 0.9));
    c.roundStroke(b.inset(1), kRadius, kStroke, Rgb(255, 255, 255, 0.8));
}

void PaintWaiting(Canvas& c, const Box& b, int step)
{
    // Eight dots round a ring, the lit one moving on each step.
    c.roundRect(b.inset(2), kRadius, Rgb(8, 30, 58, 0.6));
    for (int i = 0; i < 8; ++i)
    {
        const double a = -M_PI / 2 + i * M_PI / 4;
        const int age = (step - i + 8) % 8;
        const double alpha = age == 0 ? 1.0 : age < 3 ? 0.6 : 0.25;
        c.circle(b.cx() + b.w * 0.28 * std::cos(a), b.cy() + b.h * 0.28 * std::sin(a), b.w * 0.07,
                 Rgb(255, 255, 255, alpha));
    }
}

void PaintSpinner(Canvas& c, const Box& b, int spoke)
{
    // Drawn white and tinted by the screen: spoke < 0 the disc under the spokes, else spoke k of 12.
    if (spoke < 0)
    {
        c.roundRect(b, kRadius * 1.5, Rgb(255, 255, 255, 0.5));
        return;
    }
    const double a = -M_PI / 2 + spoke * M_PI / 6;
    const double r0 = b.w * 0.18, r1 = b.w * 0.38;
    c.line(b.cx() + r0 * std::cos(a), b.cy() + r0 * std::sin(a), b.cx() + r1 * std::cos(a), b.cy() + r1 * std::sin(a),
           b.w * 0.08, kWhite);
}

void PaintDot(Canvas& c, const Box& b, int current)
{
    c.circle(b.cx(), b.cy(), b.w * 0.4, current ? kWhite : Rgb(255, 255, 255, 0.35));
}

void PaintSideArrow(Canvas& c, const Box& b, int arg)
{
    const bool right = arg & 2;
    c.roundRect(b, kRadiusSmall, (arg & 1) ? Rgb(86, 196, 188, 0.9) : Rgb(22, 150, 150, 0.75));
    const Box a = b.inset(b.w * 0.25);
    c.arrow({a.x, b.cy() - a.w, a.w, a.w * 2}, right ? Direction::Right : Direction::Left, kWhite);
}

void PaintBubble(Canvas& c, const Box& b, int arg)
{
    // A speech bubble cut into a top (rows 0-12 of a 27-row bubble), a middle repeated every 9
    // rows and a bottom (rows 13-26): the own bubbles pale teal, the others' white.
    const bool own = arg < 3;
    const int part = arg % 3;
    const Colour fill = own ? Rgb(214, 240, 236) : Rgb(255, 255, 255);
    const Colour edge = own ? kTeal : Rgb(150, 190, 210);
    const double full = 27;
    const double top = part == 0 ? 0 : part == 1 ? -13 : -13;
    const Box bubble{b.x + 1, b.y + top + 1, b.w - 2, part == 1 ? 60.0 : full - 2};
    if (part == 1)
    {
        c.rect({b.x + 1, b.y, b.w - 2, b.h}, fill);
        c.rect({b.x + 1, b.y, 1.5, b.h}, edge);
        c.rect({b.x + b.w - 2.5, b.y, 1.5, b.h}, edge);
        return;
    }
    c.roundRect(bubble, 9, fill);
    c.roundStroke(bubble, 9, 1.5, edge);
}

void PaintSwatch(Canvas& c, const Box& b, int colour)
{
    static const Colour kChat[] = {Rgb(0x69, 0x25, 0x00), Rgb(0x00, 0x16, 0x7E), Rgb(0x00, 0x54, 0x83),
                                   Rgb(0x00, 0x6A, 0x0E), Rgb(0x92, 0x80, 0x00), Rgb(0x81, 0x02, 0x59),
                                   Rgb(0x00, 0x00, 0x00), Rgb(0xA3, 0x00, 0x01)};
    c.roundRect(b.inset(1), kRadiusSmall, kWhite);
    c.roundRect(b.inset(4), kRadiusSmall - 1, kChat[colour & 7]);
}

void PaintSelection(Canvas& c, const Box& b, int)
{
    c.roundStroke(b.inset(2), kRadius, 3, kAccent);
}

void PaintLine(Canvas& c, const Box& b, int)
{
    c.rect({b.x + 8, b.y, b.w - 16, 1}, Rgb(86, 196, 188, 0.5));
    c.rect({b.x + 8, b.y + 1, b.w - 16, 1}, Rgb(0, 0, 0, 0.25));
}

void PaintStripe(Canvas& c, const Box& b, int)
{
    c.roundRect(b, kRadiusSmall, Rgb(255, 255, 255, 0.08));
}

void PaintTrack(Canvas& c, const Box& b, int)
{
    c.roundRect(b, b.w / 2, Rgb(8, 30, 58, 0.7));
    c.roundStroke(b, b.w / 2, 1, Rgb(86, 196, 188, 0.6));
}

void PaintThumb(Canvas& c, const Box& b, int)
{
    c.button(b, kAccent, false, std::min(b.w, b.h) / 2);
}

void PaintCaret(Canvas& c, const Box& b, int)
{
    c.rect(b, kInk);
}

void PaintMore(Canvas& c, const Box& b, int down)
{
    c.roundRect(b, b.h / 2, Rgb(8, 30, 58, 0.7));
    c.arrow(b.inset(b.h * 0.25), down ? Direction::Down : Direction::Up, kTealLight);
}

void PaintBadge(Canvas& c, const Box& b, int arg)
{
    // 0 a counter's disc, 1 the add-friend mark, 2 the delete mark, 3 a picture waiting to be
    // approved, 4 a picture in use.
    const Box s = Square(b);
    // A counter's white digits need the deeper accent to read.
    const Colour face = arg == 2 ? kRed : arg == 4 ? kGreen : arg == 3 ? kGrey : arg == 0 ? kAccentDark : kAccent;
    c.circle(s.cx(), s.cy(), s.w / 2 - 0.5, Rgb(255, 255, 255));
    c.circle(s.cx(), s.cy(), s.w / 2 - 2, face);
    const Box in = s.inset(s.w * 0.28);
    if (arg == 1)
    {
        c.line(in.cx(), in.y, in.cx(), in.y + in.h, s.w * 0.14, kWhite);
        c.line(in.x, in.cy(), in.x + in.w, in.cy(), s.w * 0.14, kWhite);
    }
    else if (arg == 2)
        c.cross(in, s.w * 0.13, kWhite);
    else if (arg == 3)
        Hourglass(c, in, kWhite);
    else if (arg == 4)
        c.check(in, s.w * 0.13, kWhite);
}

void PaintHighlight(Canvas& c, const Box& b, int)
{
    c.roundRect(b.inset(2), kRadiusSmall, Rgb(22, 150, 150, 0.45));
    c.roundStroke(b.inset(2), kRadiusSmall, 1.5, Rgb(86, 196, 188, 0.9));
}

void PaintAdFrame(Canvas& c, const Box& b, int)
{
    // A rim round the advertisement picture; its middle stays open.
    c.roundStroke(b.inset(2), kRadius, 4, kWhite);
    c.roundStroke(b.inset(0.5), kRadius + 1, 1, Rgb(0, 20, 40, 0.5));
}

void PaintLogoMark(Canvas& c, const Box& b, int)
{
    // The community's emblem: two speech bubbles and a star on an accent badge.
    const Box s = Square(b);
    c.circle(s.cx() + 1, s.cy() + 2, s.w / 2 - 1, kShadow);
    c.circle(s.cx(), s.cy(), s.w / 2 - 2, kAccent);
    c.ring(s.cx(), s.cy(), s.w / 2 - 3, 2, kWhite);
    SpeechBubble(c, {s.x + s.w * 0.16, s.y + s.h * 0.18, s.w * 0.46, s.h * 0.46}, kWhite);
    SpeechBubble(c, {s.x + s.w * 0.4, s.y + s.h * 0.36, s.w * 0.44, s.h * 0.44}, Rgb(255, 240, 210));
    Star(c, {s.x + s.w * 0.52, s.y + s.h * 0.44, s.w * 0.2, s.h * 0.2}, kAccent);
}

} // namespace client_art
} // namespace content
