// The role of every frame of the community client's "menu" sprite: the parts each frame draws,
// where they lie and who paints them. Frames a screen paints at (0, 0) carry their place on the
// 480 x 320 screen; frames a screen paints at a point of its own (stars, icons, rows, marks) lie
// at (0, 0) and take the size the screen's layout leaves them. Positions and sizes come from the
// screens' drawing code (their PaintFrame calls, menu items and touch areas).
#pragma once

#include "art/Canvas.h"

#include <vector>

namespace content
{
namespace client_art
{

using Paint = void (*)(art::Canvas&, const art::Box&, int);

struct FramePart
{
    int x, y, width, height;
    Paint paint;
    int arg;
    //! Drawn with whole pixels only (alpha 0 or 255): the frames the tests compose with ImageMagick
    //! and compare pixel for pixel, where a blended edge would round differently.
    bool solid = false;
};

const int kMenuFrames = 294;

//! The parts of frame f (empty for frames no screen draws).
const std::vector<FramePart>& MenuFrameParts(int f);

//! What a frame depicts, for the frames the screens draw (empty for the others).
const char* MenuFrameRole(int f);

// The painters (ClientPainters.cpp).
void PaintBackground(art::Canvas& c, const art::Box& b, int);
//! A card: light 0 the dark see-through card, 1 the sand card, kOpaqueCard the opaque dialog card.
void PaintCard(art::Canvas& c, const art::Box& b, int light);
const int kOpaqueCard = 2;
void PaintBand(art::Canvas& c, const art::Box& b, int);
void PaintField(art::Canvas& c, const art::Box& b, int light);
//! A button with an icon: arg = icon × 4 + 2 for the accent face + 1 when pressed, + kLabelAbove
//! when the screen writes the button's label in its top part.
const int kLabelAbove = 0x1000;
void PaintIconButton(art::Canvas& c, const art::Box& b, int arg);
//! A wide button for a text the screen draws: arg = 0 raised, 1 pressed, 2 disabled, + 4 accent.
void PaintWideButton(art::Canvas& c, const art::Box& b, int arg);
//! A bare icon in its colours: arg = icon.
void PaintIcon(art::Canvas& c, const art::Box& b, int icon);
void PaintCheckBox(art::Canvas& c, const art::Box& b, int state);
void PaintStar(art::Canvas& c, const art::Box& b, int empty);
void PaintAvatarFrame(art::Canvas& c, const art::Box& b, int tone);
void PaintWaiting(art::Canvas& c, const art::Box& b, int step);
void PaintSpinner(art::Canvas& c, const art::Box& b, int spoke);
void PaintDot(art::Canvas& c, const art::Box& b, int current);
void PaintSideArrow(art::Canvas& c, const art::Box& b, int arg);
void PaintBubble(art::Canvas& c, const art::Box& b, int arg);
void PaintSwatch(art::Canvas& c, const art::Box& b, int colour);
void PaintSelection(art::Canvas& c, const art::Box& b, int);
void PaintLine(art::Canvas& c, const art::Box& b, int);
void PaintStripe(art::Canvas& c, const art::Box& b, int);
void PaintTrack(art::Canvas& c, const art::Box& b, int);
void PaintThumb(art::Canvas& c, const art::Box& b, int);
void PaintCaret(art::Canvas& c, const art::Box& b, int);
void PaintMore(art::Canvas& c, const art::Box& b, int down);
void PaintBadge(art::Canvas& c, const art::Box& b, int arg);
void PaintHighlight(art::Canvas& c, const art::Box& b, int);
void PaintAdFrame(art::Canvas& c, const art::Box& b, int);
void PaintLogoMark(art::Canvas& c, const art::Box& b, int);

//! The icons of PaintIconButton and PaintIcon.
enum Icon
{
    kIconBack,
    kIconGo,
    kIconAddFriend,
    kIconKey,
    kIconBin,
    kIconReply,
    kIconWrite,
    kIconSent,
    kIconRefresh,
    kIconInvite,
    kIconNewRoom,
    kIconCloseRoom,
    kIconLeave,
    kIconPalette,
    kIconYes,
    kIconNo,
    kIconPlay,
    kIconChat,
    kIconMessage,
    kIconCompare,
    kIconTrophies,
    kIconProfile,
    kIconLogout,
    kIconInbox,
    kIconChatRoom,
    kIconFriends,
    kIconThumbUp,
    kIconThumbDown,
    kIconCamera,
    kIconTrophy,
    kIconTrophyGrey,
    kIconEnvelope,
    kIconEnvelopeOpen,
    kIconOnline,
    kIconPlaying,
    kIconHas,
    kIconHasNot,
    kIconLeaderboard,
    kIconPerson,
    kIconHourglass,
    kIconEdit,
};

} // namespace client_art
} // namespace content
