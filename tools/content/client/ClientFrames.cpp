/*
 * Maps each number of the "menu" sprite to the parts that draw it and a short text naming its
 * role. The table is built once, on first use, and read by MenuFrameParts and MenuFrameRole; a
 * number the table lacks gets no parts and an empty role. Each part gives a place, a size, a
 * painter and the painter's argument, and some add true for solid. ClientArt's AddMenu draws the
 * parts in list order, later ones over earlier ones, and takes the frame's size from the first
 * part. Screen furniture and fixed buttons carry their place on the 480 by 320 screen; pictures
 * the screens position themselves sit at (0, 0).
 */
#include "ClientFrames.h"

#include <map>
#include <string>

namespace content
{
namespace client_art
{

namespace
{
// One table entry: the frame's drawing and the role text returned by MenuFrameRole.
struct FrameRole
{
    // The order matters: the first part's width and height become the frame's size, which is where
    // the buttons' touch areas are read from. An empty list gives a 1 by 1 frame holding one blank
    // pixel.
    std::vector<FramePart> parts;
    // A description only; the sprite writing in ClientArt does not read it.
    std::string role;
};

// Icon-button arguments: raised and pressed, teal or accent.
int Raised(int icon)
{
    // Icon-button arguments pack the icon and one of four looks as icon * 4 + look. For icon 3 the
    // four looks are 12, 13, 14 and 15, so two non-negative icons never share an argument.
    return icon * 4;
}
int Pressed(int icon)
{
    // Look 1: the teal button drawn pressed.
    return icon * 4 + 1;
}
int AccentRaised(int icon)
{
    // Look 2: the accent colour, raised.
    return icon * 4 + 2;
}
int AccentPressed(int icon)
{
    // Look 3: the accent colour, pressed.
    return icon * 4 + 3;
}

// Fills the table one frame at a time. Because set assigns through operator[], a second set of the
// same number replaces the first entry.
std::map<int, FrameRole> MakeTable()
{
    // Keyed by frame number; the numbers are sparse, so any number left out falls through to the
    // empty answers below.
    std::map<int, FrameRole> t;
    // Takes the role and the parts by value and moves them into the entry, so temporaries and
    // brace lists cost no extra copy.
    const auto set = [&t](int f, std::string role, std::vector<FramePart> parts) {
        // Parts come first in FrameRole, so the brace order here follows the struct, not the
        // parameters.
        t[f] = FrameRole{std::move(parts), std::move(role)};
    };
    // A button pair: frame f raised, f + 1 pressed, both at the same place.
    const auto pair = [&set](int f, const std::string& role, int x, int y, int w, int h, Paint p, int raised,
                             int pressed) {
        set(f, role, {{x, y, w, h, p, raised}});
        set(f + 1, role + ", pressed", {{x, y, w, h, p, pressed}});
    };

    // The screens' backdrop (also drawn tinted black as the veil under dialogs).
    set(0, "backdrop of every screen", {{0, 0, 480, 320, PaintBackground, 0}});
    // Page furniture drawn at (0, 0).
    set(1, "picker: the card under the avatar and country cells", {{46, 86, 388, 182, PaintCard, 0}});
    set(2, "title band behind a page's title", {{128, 12, 346, 46, PaintBand, 0}});
    set(14, "login: the card behind the fields", {{40, 70, 400, 168, PaintCard, 0}});
    set(108, "login: the user name and password fields",
        {{62, 112, 358, 32, PaintField, 0}, {62, 169, 358, 32, PaintField, 0}});
    set(15, "registration: the card and its four fields",
        {{24, 72, 432, 166, PaintCard, 0},
         {38, 116, 196, 28, PaintField, 0},
         {245, 116, 196, 28, PaintField, 0},
         {37, 173, 196, 28, PaintField, 0},
         {245, 173, 196, 28, PaintField, 0}});
    set(31, "the community's emblem beside the login title", {{16, 10, 52, 52, PaintLogoMark, 0, true}});
    set(96, "terms of use: the card behind the text", {{20, 52, 444, 182, PaintCard, 0}});
    set(95, "terms of use: scroll track", {{0, 0, 8, 160, PaintTrack, 0}});
    set(20, "message box", {{99, 85, 282, 130, PaintCard, 0, true}});
    set(132, "confirmation box (yes and no below)", {{99, 75, 282, 162, PaintCard, 0, true}});
    set(93, "friends: the title band and the list's card",
        {{8, 14, 392, 44, PaintBand, 0}, {4, 58, 472, 202, PaintCard, 0}});
    set(80, "friend details: the card behind picture, name, stars and score", {{8, 6, 464, 162, PaintCard, 0}});
    set(127, "messages: the title band and the list's card",
        {{8, 6, 392, 44, PaintBand, 0}, {4, 52, 472, 194, PaintCard, 0}});
    set(130, "write: the recipient's field", {{100, 66, 214, 26, PaintField, 0}});
    set(131, "read and write: the card behind the text", {{96, 106, 294, 174, PaintCard, 0}});
    // Light: the room's notices are written in the chat colours straight on it.
    set(181, "chat: the conversation's card", {{62, 64, 336, 210, PaintCard, 1}});
    set(178, "chat: the text field", {{64, 277, 336, 30, PaintField, 1}});
    set(114, "after-login menu: the player's card, the six menu buttons and the news card",
        {{8, 8, 238, 160, PaintCard, 0},
         {196, 178, 278, 100, PaintCard, 0},
         {256, 10, 62, 62, PaintIconButton, Raised(kIconProfile)},
         {330, 10, 62, 62, PaintIconButton, Raised(kIconTrophies)},
         {404, 10, 62, 62, PaintIconButton, Raised(kIconLogout)},
         {256, 96, 62, 62, PaintIconButton, Raised(kIconChatRoom)},
         {330, 96, 62, 62, PaintIconButton, Raised(kIconFriends)},
         {404, 96, 62, 62, PaintIconButton, Raised(kIconInbox)}});
    set(111, "after-login menu: the friend and new-message counters' discs",
        {{374, 90, 26, 26, PaintBadge, 0}, {448, 90, 26, 26, PaintBadge, 0}});
    set(115, "after-login menu: profile, pressed", {{256, 10, 62, 62, PaintIconButton, Pressed(kIconProfile)}});
    set(116, "after-login menu: trophies, pressed", {{330, 10, 62, 62, PaintIconButton, Pressed(kIconTrophies)}});
    set(117, "after-login menu: log out, pressed", {{404, 10, 62, 62, PaintIconButton, Pressed(kIconLogout)}});
    set(118, "after-login menu: chat rooms, pressed", {{256, 96, 62, 62, PaintIconButton, Pressed(kIconChatRoom)}});
    set(119, "after-login menu: friends, pressed", {{330, 96, 62, 62, PaintIconButton, Pressed(kIconFriends)}});
    set(120, "after-login menu: inbox, pressed", {{404, 96, 62, 62, PaintIconButton, Pressed(kIconInbox)}});
    set(292, "after-login menu: the rim round the advertisement", {{0, 0, 200, 146, PaintAdFrame, 0}});
    // Arguments 4 and 5 of PaintWideButton are the same raised and pressed looks the log-in and
    // terms buttons use. Argument 2 is the disabled look, as the terms of use show.
    pair(230, "after-login menu: leaderboard button", 285, 281, 190, 30, PaintWideButton, 4, 5);
    set(122, "new-message notice: the card", {{99, 64, 282, 200, PaintCard, 0}});
    set(121, "new-message notice: the envelope", {{212, 112, 56, 56, PaintIcon, kIconEnvelope}});
    set(32, "reputation: the card", {{99, 75, 280, 163, PaintCard, 0}});
    set(33, "reputation: the good vote", {{152, 136, 58, 58, PaintIconButton, Raised(kIconThumbUp)}});
    set(34, "reputation: the bad vote", {{268, 136, 58, 58, PaintIconButton, AccentRaised(kIconThumbDown)}});
    set(272, "play-mode question: the card", {{69, 59, 344, 194, PaintCard, 0}});
    // Both play-mode buttons use looks 0 and 1 of the wide button; only their places differ, 8
    // pixels apart at 236 and 244.
    pair(273, "play mode: one game", 78, 187, 158, 37, PaintWideButton, 0, 1);
    // Frames 275 and 276; 274 is the pressed half of the previous pair.
    pair(275, "play mode: three games", 244, 187, 158, 37, PaintWideButton, 0, 1);
    set(279, "avatar replacement: the card", {{40, 50, 400, 210, PaintCard, 0}});
    set(284, "chat colours: the card", {{112, 62, 256, 194, PaintCard, 0}});
    // Drawn after the players' pictures and texts, before the rows: the list's card only.
    set(281, "games in common: the list's card", {{4, 162, 472, 128, PaintCard, 0}});
    set(280, "a game's trophies: the list's card", {{4, 134, 472, 152, PaintCard, 0}});
    set(282, "games in common: scroll track", {{441, 166, 8, 118, PaintTrack, 0}});
    set(283, "a game's trophies: scroll track", {{441, 140, 8, 140, PaintTrack, 0}});
    set(102, "invitation: the card", {{96, 74, 288, 202, PaintCard, 0}});
    set(103, "invitation: the frame of the inviter's picture", {{114, 89, 53, 53, PaintField, 0}});
    set(152, "a list has more above", {{224, 60, 32, 14, PaintMore, 0}});
    set(154, "a list has more below", {{224, 232, 32, 14, PaintMore, 1}});
    // The loading overlay: a disc and twelve spokes, drawn white and tinted by the screen.
    set(195, "loading: the disc under the spokes", {{200, 120, 80, 80, PaintSpinner, -1}});
    // Frames 196 to 207, one per spoke, each the full 80 by 80 square at the disc's place. Neither
    // side exceeds kWhole, so DrawFrame keeps each one as a single piece, unless the spoke leaves
    // the square fully transparent.
    for (int k = 0; k < 12; ++k)
        set(196 + k, "loading: spoke " + std::to_string(k), {{200, 120, 80, 80, PaintSpinner, k}});

    // Buttons with a place of their own.
    // The base's back and go buttons are solid: the edit screen's test composes them.
    set(8, "back button (its label above the arrow)",
        {{12, 251, 62, 65, PaintIconButton, AccentRaised(kIconBack) | kLabelAbove, true}});
    set(9, "back button, pressed", {{12, 251, 62, 65, PaintIconButton, AccentPressed(kIconBack) | kLabelAbove, true}});
    set(10, "go button", {{406, 251, 62, 65, PaintIconButton, Raised(kIconGo), true}});
    set(11, "go button, pressed", {{406, 251, 62, 65, PaintIconButton, Pressed(kIconGo), true}});
    // Same place, size and icon as frames 10 and 11, but numbered separately so the
    // forgotten-password screen has its own pair.
    pair(84, "forgotten password: send button", 406, 251, 62, 65, PaintIconButton, Raised(kIconGo), Pressed(kIconGo));
    // Frames 25 and 26; the next pair starts at 27, so the numbers must stay two apart.
    pair(25, "log in button", 174, 250, 163, 63, PaintWideButton, 4, 5);
    // Frames 27 and 28, three pixels higher than the go button (249 against 251).
    pair(27, "create account button", 406, 249, 62, 65, PaintIconButton, Raised(kIconAddFriend), Pressed(kIconAddFriend));
    // Frames 29 and 30; 31 is the emblem set above.
    pair(29, "forgotten password button", 406, 249, 62, 65, PaintIconButton, Raised(kIconKey), Pressed(kIconKey));
    // Looks 0 and 1 of PaintSideArrow serve the left arrow, raised and pressed; the right arrow
    // below uses 2 and 3.
    pair(4, "picker: page left", 25, 145, 20, 40, PaintSideArrow, 0, 1);
    // Frames 6 and 7, mirrored across the screen from the left arrow at 25: 433 + 20 = 453, 27
    // pixels from the right edge, while the left arrow sits 25 pixels from the left edge.
    pair(6, "picker: page right", 433, 145, 20, 40, PaintSideArrow, 2, 3);
    // Frames 77 and 78, directly after the last friend-details frame, 76.
    pair(77, "delete button", 402, 22, 62, 62, PaintIconButton, AccentRaised(kIconBin), AccentPressed(kIconBin));
    pair(86, "read: reply button", 408, 250, 60, 60, PaintIconButton, Raised(kIconReply), Pressed(kIconReply));
    pair(88, "read: add the sender as a friend", 408, 180, 60, 60, PaintIconButton, Raised(kIconAddFriend),
         Pressed(kIconAddFriend));
    pair(128, "add a friend, choose a recipient", 406, 33, 62, 62, PaintIconButton, Raised(kIconAddFriend),
         Pressed(kIconAddFriend));
    // Refuse and accept share one 63 by 45 size; accent marks the refusing choice.
    pair(104, "invitation: refuse", 107, 223, 63, 45, PaintIconButton, AccentRaised(kIconNo), AccentPressed(kIconNo));
    pair(106, "invitation: accept", 314, 223, 63, 45, PaintIconButton, Raised(kIconYes), Pressed(kIconYes));
    // Yes sits right of no (276 against 141), as on the invitation, where accept is at 314 and
    // refuse at 107.
    pair(133, "confirmation: yes", 276, 182, 63, 45, PaintIconButton, Raised(kIconYes), Pressed(kIconYes));
    pair(135, "confirmation: no", 141, 182, 63, 45, PaintIconButton, AccentRaised(kIconNo), AccentPressed(kIconNo));
    pair(156, "messages: write", 255, 250, 60, 60, PaintIconButton, Raised(kIconWrite), Pressed(kIconWrite));
    pair(158, "messages: delete", 332, 250, 60, 60, PaintIconButton, AccentRaised(kIconBin), AccentPressed(kIconBin));
    pair(160, "messages: the sent list", 408, 250, 60, 60, PaintIconButton, Raised(kIconSent), Pressed(kIconSent));
    // Smaller than the other message buttons (44 by 35) and placed at the top right, near the
    // title band of frame 127.
    pair(162, "messages: refresh", 416, 20, 44, 35, PaintIconButton, Raised(kIconRefresh), Pressed(kIconRefresh));
    // Frames 166 and 167; 168 is the tab divider set further down.
    pair(166, "chat: text colour", 9, 275, 46, 34, PaintIconButton, Raised(kIconPalette), Pressed(kIconPalette));
    // The chat's four side buttons stack at y 88, 135, 182 and 228, each 42 by 44.
    pair(169, "chat: invite", 12, 88, 42, 44, PaintIconButton, Raised(kIconInvite), Pressed(kIconInvite));
    pair(171, "chat: new room", 12, 135, 42, 44, PaintIconButton, Raised(kIconNewRoom), Pressed(kIconNewRoom));
    pair(173, "chat: close the room", 12, 182, 42, 44, PaintIconButton, Raised(kIconCloseRoom), Pressed(kIconCloseRoom));
    // Frames 175 and 176; 177 and 178 are the caret and the text field.
    pair(175, "chat: leave", 12, 228, 42, 44, PaintIconButton, AccentRaised(kIconLeave), AccentPressed(kIconLeave));
    // Friend details: play, chat, message and compare, in each language group's set (8 frames a
    // group: four raised, then four pressed). The pictures carry no words, so the groups match.
    static const struct
    {
        // Place of the button in screen coordinates and the icon it carries.
        int x, y, icon;
        // Role text shared by every language group's copy of the button.
        const char* role;
    } kDetail[] = {{105, 175, kIconPlay, "friend details: play"},
                   {277, 175, kIconChat, "friend details: chat"},
                   {105, 242, kIconMessage, "friend details: message"},
                   {277, 242, kIconCompare, "friend details: compare"}};
    // Five groups of eight frames starting at 37: group g holds the raised buttons at 37 + 8g + k
    // and the pressed ones four later. Example: group 2, chat (k = 1) gives 54 raised and 58
    // pressed, and the last frame is 41 + 32 + 3 = 76.
    for (int g = 0; g < 5; ++g)
        for (int k = 0; k < 4; ++k)
        {
            set(37 + 8 * g + k, kDetail[k].role, {{kDetail[k].x, kDetail[k].y, 165, 64, PaintIconButton, Raised(kDetail[k].icon)}});
            set(41 + 8 * g + k, std::string(kDetail[k].role) + ", pressed",
                {{kDetail[k].x, kDetail[k].y, 165, 64, PaintIconButton, Pressed(kDetail[k].icon)}});
        }
    // Terms of use: accept, in each language group's set (enabled, pressed, disabled).
    for (int g = 0; g < 5; ++g)
    {
        set(209 + 3 * g, "terms of use: accept", {{355, 276, 113, 28, PaintWideButton, 4}});
        set(210 + 3 * g, "terms of use: accept, pressed", {{355, 276, 113, 28, PaintWideButton, 5}});
        set(211 + 3 * g, "terms of use: accept, disabled", {{355, 276, 113, 28, PaintWideButton, 2}});
    }

    // Pictures the screens place themselves (at their own (0, 0)).
    set(3, "avatar picker: the photo cell", {{0, 0, 64, 64, PaintIconButton, Raised(kIconCamera)}});
    set(12, "picker: a page's dot", {{0, 0, 10, 10, PaintDot, 0}});
    set(13, "picker: the current page's dot", {{0, 0, 10, 10, PaintDot, 1}});
    set(16, "check box, ticked", {{0, 0, 25, 25, PaintCheckBox, 0}});
    set(17, "check box", {{0, 0, 25, 25, PaintCheckBox, 1}});
    set(18, "check box, pressed", {{0, 0, 35, 35, PaintCheckBox, 2}});
    set(79, "friend details: trophy beside the score", {{0, 0, 24, 26, PaintIcon, kIconTrophy}});
    set(112, "after-login menu: trophy beside the count", {{0, 0, 24, 26, PaintIcon, kIconTrophy}});
    set(268, "small trophy beside a score", {{0, 0, 18, 20, PaintIcon, kIconTrophy}});
    set(81, "reputation star", {{0, 0, 20, 20, PaintStar, 0}});
    set(113, "after-login menu: reputation star", {{0, 0, 20, 20, PaintStar, 0}});
    set(82, "reputation star, not earned", {{0, 0, 20, 20, PaintStar, 1}});
    set(269, "friend list: reputation star", {{0, 0, 14, 14, PaintStar, 0}});
    set(270, "friend list: reputation star, not earned", {{0, 0, 14, 14, PaintStar, 1}});
    set(83, "a text field", {{0, 0, 366, 30, PaintField, 0}});
    set(90, "friend state: online", {{0, 0, 22, 22, PaintIcon, kIconOnline}});
    set(91, "friend state: playing", {{0, 0, 22, 22, PaintIcon, kIconPlaying}});
    set(94, "a list's row separator", {{0, 0, 480, 2, PaintLine, 0}});
    set(98, "scroll thumb", {{0, 0, 20, 20, PaintThumb, 0}});
    set(99, "profile: change password", {{0, 0, 113, 38, PaintWideButton, 0}});
    set(100, "profile: change password, pressed", {{0, 0, 113, 38, PaintWideButton, 1}});
    // Five copies each, 137 to 141 raised and 142 to 146 pressed, for the language groups.
    for (int g = 0; g < 5; ++g)
    {
        set(137 + g, "profile: change", {{0, 0, 79, 26, PaintIconButton, Raised(kIconEdit)}});
        set(142 + g, "profile: change, pressed", {{7, 7, 79, 26, PaintIconButton, Pressed(kIconEdit)}});
    }
    // Opaque: the cards of the cover flow lie over one another.
    set(147, "trophies: a game's card in the cover flow", {{0, 0, 326, 270, PaintCard, kOpaqueCard}});
    set(148, "trophies: the chosen trophy's frame", {{0, 0, 60, 58, PaintSelection, 0}});
    set(149, "trophies: the grid's scroll track", {{0, 0, 8, 140, PaintTrack, 0}});
    set(258, "trophies: a trophy not won", {{0, 0, 54, 48, PaintIcon, kIconTrophyGrey}});
    set(150, "messages: a read message", {{0, 0, 30, 24, PaintIcon, kIconEnvelopeOpen}});
    set(151, "messages: an unread message", {{0, 0, 30, 24, PaintIcon, kIconEnvelope}});
    set(271, "messages: the chosen row", {{0, 0, 480, 43, PaintHighlight, 0}});
    set(168, "chat: between two room tabs", {{0, 0, 2, 34, PaintTrack, 0}});
    set(177, "chat: the caret", {{0, 0, 2, 22, PaintCaret, 0}});
    set(182, "chat and messages: scroll track", {{0, 0, 8, 190, PaintTrack, 0}});
    set(191, "games in common: a row's stripe", {{0, 0, 416, 30, PaintStripe, 0}});
    set(192, "a game's trophies: a row's stripe", {{0, 0, 416, 48, PaintStripe, 0}});
    set(193, "a game's trophies: has it", {{0, 0, 28, 28, PaintIcon, kIconHas}});
    set(194, "a game's trophies: has it not", {{0, 0, 28, 28, PaintIcon, kIconHasNot}});
    set(224, "a player without a picture", {{0, 0, 64, 64, PaintAvatarFrame, 0}});
    // Frames 225 to 229 take painter arguments 1 to 5. Argument 0 is the empty frame of 224 and
    // 293.
    for (int g = 0; g < 5; ++g)
        set(225 + g, "the default picture", {{0, 0, 64, 64, PaintAvatarFrame, g + 1}});
    set(293, "friend details: a friend without a picture", {{0, 0, 97, 97, PaintAvatarFrame, 0}});
    // Frames 232 to 239, one per step; 230 and 231 are the leaderboard pair, so this run must
    // start at 232.
    for (int k = 0; k < 8; ++k)
        set(232 + k, "waiting for a picture, step " + std::to_string(k), {{0, 0, 64, 64, PaintWaiting, k}});
    set(240, "avatar picker: delete mark", {{0, 0, 24, 24, PaintBadge, 2}});
    set(241, "chat: add-friend mark", {{0, 0, 16, 16, PaintBadge, 1}});
    set(277, "avatar picker: picture in use", {{44, 44, 20, 20, PaintBadge, 4}});
    set(278, "avatar picker: picture waiting for approval", {{44, 44, 20, 20, PaintBadge, 3}});
    set(259, "chat colours: the chosen colour", {{0, 0, 56, 56, PaintSelection, 0}});
    // Frames 260 to 267; 268 is the small trophy set above.
    for (int i = 0; i < 8; ++i)
        set(260 + i, "chat colours: swatch " + std::to_string(i), {{0, 0, 44, 44, PaintSwatch, i}});
    // Chat bubbles: top, middle and bottom, own (sand) and others' (white).
    const int kBubbleX = 70, kBubbleW = 312;
    set(285, "chat: own bubble, top", {{kBubbleX, 0, kBubbleW, 13, PaintBubble, 0}});
    set(289, "chat: own bubble, middle", {{kBubbleX, 13, kBubbleW, 9, PaintBubble, 1}});
    set(287, "chat: own bubble, bottom", {{kBubbleX, 13, kBubbleW, 14, PaintBubble, 2}});
    set(286, "chat: bubble, top", {{kBubbleX, 0, kBubbleW, 13, PaintBubble, 3}});
    set(290, "chat: bubble, middle", {{kBubbleX, 13, kBubbleW, 9, PaintBubble, 4}});
    set(288, "chat: bubble, bottom", {{kBubbleX, 13, kBubbleW, 14, PaintBubble, 5}});
    // Returned by value into Table's static, which is built once and never changed.
    return t;
}

// The local static is initialised on the first call only, and C++11 makes that first call safe
// even if two threads make it at once.
const std::map<int, FrameRole>& Table()
{
    static const std::map<int, FrameRole> table = MakeTable();
    return table;
}
} // namespace

// Returns a reference that lives until the program ends, either into the static table or to the
// shared empty vector.
const std::vector<FramePart>& MenuFrameParts(int f)
{
    // A static empty list, so an unknown frame can still be answered with a valid reference rather
    // than a dangling temporary.
    static const std::vector<FramePart> none;
    // std::map::find leaves the table untouched; operator[] would insert an entry and cannot be
    // called on a const map.
    const auto it = Table().find(f);
    return it == Table().end() ? none : it->second.parts;
}

// Returns an empty string for a number without an entry.
const char* MenuFrameRole(int f)
{
    const auto it = Table().find(f);
    // The pointer stays valid because the static table is never changed after it is built.
    return it == Table().end() ? "" : it->second.role.c_str();
}

} // namespace client_art
} // namespace content
