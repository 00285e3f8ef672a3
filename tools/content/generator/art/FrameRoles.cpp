#include "FrameRoles.h"

#include "MapArt.h"
#include "Painters.h"
#include "RenderedArt.h"

#include <iterator>

namespace content
{
namespace art
{

namespace
{
constexpr Anchor TL = Anchor::TopLeft;
constexpr Anchor C = Anchor::Centre;
constexpr Anchor TC = Anchor::TopCentre;
constexpr Anchor BL = Anchor::BottomLeft;

// Width and height 0: a placeholder whose size is the generator's default for the frame.
const FrameRole kRoles[] = {
    // 84 buttons: labelled by the game, so plain faces.
    {84, 84, 0, 1, 200, 44, TL, PaintButtonPair, "big button (main menu, equip, confirm), raised and pressed"},
    {84, 84, 2, 3, 150, 36, TL, PaintButtonPair, "medium button (PDA, dialogs), raised and pressed"},
    {84, 84, 4, 5, 74, 30, TL, PaintButtonPair, "small button (name field, keep and release, music), raised and pressed"},
    {84, 84, 6, 7, 110, 30, TL, PaintButtonPair, "small button, raised and pressed"},
    {84, 84, 8, 9, 44, 44, TL, PaintUpPair, "PDA scroll up, raised and pressed"},
    {84, 84, 10, 10, 44, 44, TL, PaintDownPair, "PDA scroll down"},
    {84, 84, 11, 12, 64, 62, TL, PaintButtonPair, "world map and deck menu button under an icon (also PDA scroll down held)"},
    {84, 84, 13, 14, 96, 30, TL, PaintTabPair, "tab, raised and chosen"},
    {84, 84, 15, 18, 110, 30, TL, PaintButtonPair, "small button, raised and pressed"},
    {84, 84, 19, 19, 150, 36, TL, PaintDisabledButton, "accept button of a mail, disabled (as large as the medium button it stands for)"},

    // 89 the board behind the book screens.
    {89, 89, 0, 0, 480, 320, TL, PaintPaper, "board behind diary, guide, help, shop and live well"},

    // 107 gesture hints.
    {107, 107, 0, 3, 48, 48, C, PaintHint, "cast hint: a hand swinging forward, four steps"},
    {107, 107, 4, 7, 48, 48, C, PaintHint, "shake hint: a hand between side arrows, four steps"},
    {107, 107, 8, 11, 48, 48, C, PaintHint, "flick hint: a hand jerking up under an arrow, four steps"},
    {107, 107, 12, 19, 48, 48, C, PaintHint, "tap hint: a finger on a spreading ring"},
    {107, 107, 20, 20, 56, 56, C, PaintHint, "round badge behind the animated hint"},

    // 109 icons.
    {109, 109, 0, 7, 28, 28, TC, PaintWorldMapIcon, "world map menu icons: tackle, diary, guide, PDA, raised and pressed"},
    {109, 109, 8, 15, 28, 28, TC, PaintDeckIcon, "deck icons: tackle box, live well, guide, back to the map, raised and pressed"},
    {109, 109, 16, 23, 30, 30, TL, PaintShopIcon, "shop tab captions: lure, rod, line, reel, raised and pressed"},
    {109, 109, 24, 24, 30, 30, TL, PaintFinishIcon, "finish flag on the finish button"},

    // 110 interface.
    {110, 110, 0, 0, 300, 236, C, PaintDialog, "dialog panel (quit, tutorial offer, PDA questions)"},
    {110, 110, 1, 1, 380, 260, C, PaintDialog, "music selection panel"},
    {110, 110, 2, 2, 480, 32, TL, PaintTitleBar, "title bar across the top (module 15)"},
    {110, 110, 3, 3, 200, 42, TC, PaintHeader, "in-game header plate"},
    // The diary's, leaderboards' and location maps' page arrows, laid at x 5 and 445.
    {110, 110, 4, 5, 30, 30, TL, PaintPreviousPair, "previous arrow, raised and pressed"},
    {110, 110, 6, 7, 30, 30, TL, PaintNextPair, "next arrow, raised and pressed"},
    // The PDA's scroll arrows: laid in 43 x 29 boxes at (429, 37), (429, 235), (390, 50).
    {110, 110, 8, 9, 43, 29, TL, PaintUpPair, "PDA scroll up, raised and pressed"},
    {110, 110, 10, 11, 43, 29, TL, PaintDownPair, "PDA scroll down, raised and pressed"},
    {110, 110, 12, 12, 104, 124, TL, PaintPortraitFrame, "frame around the angler's portrait"},
    {110, 110, 13, 14, 40, 40, TL, PaintBackPair, "back button, raised and pressed"},
    {110, 110, 15, 16, 26, 26, TL, PaintKnobPair, "slider knob and location marker, raised and pressed"},
    {110, 110, 17, 17, 200, 12, TL, PaintTrack, "slider track"},
    {110, 110, 18, 19, 120, 30, TL, PaintButtonPair, "choice button and location panel, raised and pressed"},
    {110, 110, 20, 20, 0, 0, TL, PaintPlaceholder, "interface frame"},
    {110, 110, 21, 21, 16, 16, C, PaintPlaceholder, "anchor of the location panel"},
    {110, 110, 22, 22, 0, 0, TL, PaintPlaceholder, "interface frame"},
    // At (420, 270): the achievement pop-up's, world map's and location map's way on.
    {110, 110, 23, 24, 40, 40, TL, PaintGoPair, "go button, raised and pressed"},
    {110, 110, 25, 26, 26, 26, TL, PaintChosenPinPair, "chosen location pin, raised and pressed"},
    {110, 110, 27, 28, 26, 26, TL, PaintLockedPinPair, "locked location pin and locked spot, raised and pressed"},
    {110, 110, 29, 29, 0, 0, TL, PaintPlaceholder, "interface frame"},
    {110, 110, 30, 30, 300, 70, TL, PaintRow, "diary achievement row"},
    {110, 110, 31, 32, 26, 26, TL, PaintChosenLockedPinPair, "chosen locked location pin and selected spot, raised and pressed"},
    {110, 110, 33, 34, 22, 22, TL, PaintAddPair, "add to playlist, raised and pressed"},
    {110, 110, 35, 36, 22, 22, TL, PaintRemovePair, "remove from playlist, raised and pressed"},
    {110, 110, 37, 38, 36, 36, TL, PaintNextTrackPair, "next track, raised and pressed"},
    {110, 110, 39, 40, 36, 36, TL, PaintPreviousTrackPair, "previous track, raised and pressed"},
    {110, 110, 41, 42, 36, 36, TL, PaintPausePair, "pause music, raised and pressed"},
    {110, 110, 43, 44, 36, 36, TL, PaintPlayPair, "play music, raised and pressed"},
    {110, 110, 45, 46, 22, 22, TL, PaintKnobPair, "scroll thumb, raised and pressed"},
    {110, 110, 47, 48, 0, 0, TL, PaintPlaceholder, "interface frame"},
    {110, 110, 49, 49, 28, 28, TL, PaintMusicIcon, "music note icon (module 0)"},
    {110, 110, 50, 50, 130, 60, TL, PaintPanel, "price panel in the shop"},
    // The shop lays its buy button at (308, 54), above the price panel at (330, 85) and clear of
    // the right arrow at (430, 140): at most 122 wide, 31 high.
    {110, 110, 51, 52, 110, 30, TL, PaintButtonPair, "buy button of the shop, raised and pressed"},
    {110, 110, 53, 53, 64, 26, C, PaintProgressBox, "diary progress box"},
    {110, 110, 54, 54, 20, 20, TL, PaintCheckMark, "check mark of a completed mail"},
    {110, 110, 55, 55, 0, 0, TL, PaintPlaceholder, "interface frame"},
    {110, 110, 56, 56, 172, 86, TL, PaintPanel, "name panel of the angler choice (label, name, rename button)"},
    {110, 110, 57, 58, 110, 30, TL, PaintDisabledButton, "buy button of the shop while the money is short"},
    // A music list's row opens with it (in the 36 x 36 box of the add button); the leaderboards
    // lay it at (360, 78), right of their board tab (88 to 360), as the next board.
    {110, 110, 59, 60, 24, 30, TL, PaintNextPair, "open a list and next board, raised and pressed"},
    {110, 110, 61, 62, 30, 30, TL, PaintUpPair, "scroll up, raised and pressed"},
    {110, 110, 63, 64, 30, 30, TL, PaintDownPair, "scroll down, raised and pressed"},
    {110, 110, 65, 65, 272, 34, TL, PaintPanel, "help topic button"},
    {110, 110, 66, 66, 0, 0, TL, PaintPlaceholder, "interface frame"},
    // The leaderboard's panel frames a list 28 below its top and 150 high (its height less 35);
    // the list pictures behind the rows scroll with them: eleven rows of 20 (31 on the fish board).
    {110, 110, 67, 67, 340, 185, TL, PaintLightPanel, "page and list panel (help, leaderboards)"},
    {110, 110, 68, 68, 340, 260, TL, PaintLightPanel, "leaderboard list behind its rows"},
    {110, 110, 69, 69, 340, 380, TL, PaintLightPanel, "fish board's list behind its rows"},
    {110, 110, 70, 70, 330, 172, TL, PaintPanel, "options panel"},
    {110, 110, 71, 71, 320, 215, TL, PaintPanel, "deck and status panel"},
    // The guide's description page: centred, up to the info button at x 375, from y 86 to above the
    // page counter.
    {110, 110, 72, 72, 270, 196, TL, PaintLightPanel, "guide's description card"},
    {110, 110, 73, 73, 0, 0, TL, PaintPlaceholder, "interface frame"},
    {110, 110, 74, 75, 100, 30, TL, PaintButtonPair, "my-list button, raised and pressed"},
    // At (65, 78), left of the leaderboards' board tab.
    {110, 110, 76, 77, 24, 30, TL, PaintPreviousPair, "previous board, raised and pressed"},
    {110, 110, 78, 78, 340, 260, TL, PaintLightPanel, "leaderboard list with the player's own row"},
    {110, 110, 79, 79, 340, 380, TL, PaintLightPanel, "fish board's list with the player's own row"},
    {110, 110, 80, 80, 260, 230, C, PaintDialog, "pause menu panel"},
    {110, 110, 81, 81, 40, 120, TL, PaintPdaSideRule, "PDA status page's rule down its panel's left edge"},
    {110, 110, 82, 82, 380, 6, TL, PaintPdaDivider, "PDA status page's rule above its footnote"},
    {110, 110, 83, 84, 64, 26, TL, PaintTogglePair, "vibration on or off, chosen and pressed"},
    {110, 110, 85, 85, 250, 130, TL, PaintLightPanel, "data panel (diary, guide)"},
    {110, 110, 86, 86, 256, 200, C, PaintDialog, "dialog panel (erase, achievement, angler choice)"},

    // 137 logo and link icon.
    {137, 137, 1, 2, 40, 40, C, PaintLinkIconPair, "link icon on the game-page button, raised and pressed"},
    {137, 137, 3, 3, 240, 64, TL, PaintLogo, "the game's logo"},

    // 138 main menu buttons.
    {138, 138, 0, 1, 44, 44, TL, PaintInfoButtonPair, "info button, raised and pressed"},
    {138, 138, 2, 3, 64, 48, BL, PaintCatalogueButtonPair, "catalogue button, raised and pressed"},
    {138, 138, 4, 5, 200, 44, TL, PaintCommunityButtonPair, "community button of the main menu, raised and pressed"},

    // 139 notices. The card is laid at (475 - w, 75), and slides in at 480 - w / 2 (w / 2 when
    // left-handed) as the new-mail notice, its text at its middle.
    {139, 139, 0, 0, 110, 72, TL, PaintNoticeFrom<0>, "notice card: new mail, objective"},
    {139, 139, 1, 1, 48, 48, TL, PaintNoticeFrom<1>, "PDA button with a mail waiting (blinks with frame 3)"},
    {139, 139, 2, 2, 24, 24, TL, PaintNoticeFrom<2>, "mission clock"},
    {139, 139, 3, 4, 48, 48, TL, PaintNoticeFrom<3>, "PDA button, raised and pressed"},
    {139, 139, 5, 6, 24, 24, TL, PaintNoticeFrom<5>, "mission clock running out, two steps of its blink"},
    {139, 139, 8, 8, 20, 20, TL, PaintNoticeFrom<8>, "fish mark of the mission notice"},
    {139, 139, 12, 13, 48, 48, TL, PaintNoticeFrom<12>, "deck button, raised and pressed"},
    {139, 139, 14, 14, 20, 20, TC, PaintNoticeFrom<14>, "weight mark"},
    {139, 139, 15, 15, 20, 20, TC, PaintNoticeFrom<15>, "length mark"},
    {139, 139, 16, 16, 20, 20, TL, PaintNoticeFrom<16>, "fish mark of the status page and rank notice"},

    // 145, 146 tutorial.
    // 145, 146 tutorial. Every look of a box shows that box on all its steps (SpriteShapes): the
    // tip's one look frame 0, the tutorial's looks frame 0, or frame 3 for those the game places
    // by the tall box. The arrows are laid on the box's top left corner.
    {145, 145, 0, 0, 260, 84, C, PaintTipBox, "menu tip box: a caption and three lines"},
    {146, 146, 0, 0, 250, 70, C, PaintTutorialBox, "tutorial box"},
    {146, 146, 3, 3, 220, 90, C, PaintTutorialBox, "tall tutorial box"},
    {146, 146, 27, 30, 40, 40, C, PaintTutorialArrow, "tutorial arrows: down, up, down, right"},
    {146, 146, 33, 33, 40, 40, C, PaintTutorialArrowFrom<6>, "tutorial arrow: up"},
    {146, 146, 35, 35, 40, 40, C, PaintTutorialArrowFrom<8>, "tutorial arrow: up and right"},

    // Frames of later pictures: sized, plain placeholders.
    {1, 1, 0, 15, 64, 64, C, PaintFirework, "fireworks of the mission result: four bursts of four steps"},
    // The diary's medals, centred at (105, 107 + 78 k) on a row above its progress box (from 123).
    {51, 51, 0, 47, 38, 38, C, PaintDiaryMedal, "diary medals: each achievement locked, then its levels"},
    // The pop-up's medal, top-centred at (240, 162) on the 256 x 200 dialog panel.
    {52, 52, 0, 0, 64, 64, TC, PaintAchievementIcon<52>, "achievement medal: first cast"},
    {53, 53, 0, 0, 64, 64, TC, PaintAchievementIcon<53>, "achievement medal: species met, bronze"},
    {54, 54, 0, 0, 64, 64, TC, PaintAchievementIcon<54>, "achievement medal: species met, silver"},
    {55, 55, 0, 0, 64, 64, TC, PaintAchievementIcon<55>, "achievement medal: species met, gold"},
    {56, 56, 0, 0, 64, 64, TC, PaintAchievementIcon<56>, "achievement medal: free fishing"},
    {57, 57, 0, 0, 64, 64, TC, PaintAchievementIcon<57>, "achievement medal: trophy-sized fish"},
    {58, 58, 0, 0, 64, 64, TC, PaintAchievementIcon<58>, "achievement medal: fish landed, bronze"},
    {59, 59, 0, 0, 64, 64, TC, PaintAchievementIcon<59>, "achievement medal: fish landed, silver"},
    {60, 60, 0, 0, 64, 64, TC, PaintAchievementIcon<60>, "achievement medal: fish landed, gold"},
    {61, 61, 0, 0, 64, 64, TC, PaintAchievementIcon<61>, "achievement medal: estuary finished"},
    {62, 62, 0, 0, 64, 64, TC, PaintAchievementIcon<62>, "achievement medal: coast finished"},
    {63, 63, 0, 0, 64, 64, TC, PaintAchievementIcon<63>, "achievement medal: lake finished"},
    {64, 64, 0, 0, 64, 64, TC, PaintAchievementIcon<64>, "achievement medal: river finished"},
    {65, 65, 0, 0, 64, 64, TC, PaintAchievementIcon<65>, "achievement medal: fens finished"},
    {66, 66, 0, 0, 64, 64, TC, PaintAchievementIcon<66>, "achievement medal: missions won, bronze"},
    {67, 67, 0, 0, 64, 64, TC, PaintAchievementIcon<67>, "achievement medal: missions won, silver"},
    {68, 68, 0, 0, 64, 64, TC, PaintAchievementIcon<68>, "achievement medal: missions won, gold"},
    {69, 69, 0, 0, 64, 64, TC, PaintAchievementIcon<69>, "achievement medal: money spent"},
    {70, 70, 0, 0, 64, 64, TC, PaintAchievementIcon<70>, "achievement medal: fish released"},
    {71, 71, 0, 0, 64, 64, TC, PaintAchievementIcon<71>, "achievement medal: spots fished, bronze"},
    {72, 72, 0, 0, 64, 64, TC, PaintAchievementIcon<72>, "achievement medal: spots fished, silver"},
    {73, 73, 0, 0, 64, 64, TC, PaintAchievementIcon<73>, "achievement medal: spots fished, gold"},
    {74, 74, 0, 0, 64, 64, TC, PaintAchievementIcon<74>, "achievement medal: tons landed"},
    {75, 75, 0, 0, 64, 64, TC, PaintAchievementIcon<75>, "achievement medal: tournaments won, bronze"},
    {76, 76, 0, 0, 64, 64, TC, PaintAchievementIcon<76>, "achievement medal: tournaments won, silver"},
    {77, 77, 0, 0, 64, 64, TC, PaintAchievementIcon<77>, "achievement medal: tournaments won, gold"},
    {78, 78, 0, 0, 64, 64, TC, PaintAchievementIcon<78>, "achievement medal: tutorial replayed"},
    {79, 79, 0, 0, 64, 64, TC, PaintAchievementIcon<79>, "achievement medal: big fish, bronze"},
    {80, 80, 0, 0, 64, 64, TC, PaintAchievementIcon<80>, "achievement medal: big fish, silver"},
    {81, 81, 0, 0, 64, 64, TC, PaintAchievementIcon<81>, "achievement medal: big fish, gold"},
    {82, 82, 0, 5, 28, 18, TL, PaintBird, "the bird crossing a map, wing beats"},
    {85, 85, 0, 0, 104, 116, TL, PaintPortrait<85>, "the angler's head and shoulders, rendered from its model"},
    {86, 86, 0, 0, 104, 116, TL, PaintPortrait<86>, "the angler's head and shoulders, rendered from its model"},
    {87, 87, 0, 0, 104, 116, TL, PaintPortrait<87>, "the angler's head and shoulders, rendered from its model"},
    {88, 88, 0, 5, 104, 56, TL, PaintCloud, "map clouds: each cloud's shadow, then the cloud"},
    // The species pictures: each frame a species from the side, rendered from its model.
    {90, 90, 0, 1, 120, 48, C, PaintSpeciesPicture<90>, "species from the side"},
    {91, 91, 0, 1, 120, 48, C, PaintSpeciesPicture<91>, "species from the side"},
    {92, 92, 0, 1, 120, 48, C, PaintSpeciesPicture<92>, "species from the side"},
    {93, 93, 0, 1, 120, 48, C, PaintSpeciesPicture<93>, "species from the side"},
    {94, 94, 0, 1, 120, 48, C, PaintSpeciesPicture<94>, "species from the side"},
    {95, 95, 0, 1, 120, 48, C, PaintSpeciesPicture<95>, "species from the side"},
    {96, 96, 0, 1, 120, 48, C, PaintSpeciesPicture<96>, "species from the side; frame 1 a fish of any species"},
    {97, 97, 0, 1, 120, 48, C, PaintSpeciesPicture<97>, "species from the side"},
    {98, 98, 0, 1, 120, 48, C, PaintSpeciesPicture<98>, "species from the side"},
    {99, 99, 0, 1, 120, 48, C, PaintSpeciesPicture<99>, "species from the side"},
    {100, 100, 0, 1, 120, 48, C, PaintSpeciesPicture<100>, "species from the side"},
    {101, 101, 0, 1, 120, 48, C, PaintSpeciesPicture<101>, "species from the side"},
    {102, 102, 0, 1, 120, 48, C, PaintSpeciesPicture<102>, "species from the side"},
    {103, 103, 0, 1, 120, 48, C, PaintSpeciesPicture<103>, "species from the side"},
    {104, 104, 0, 1, 120, 48, C, PaintSpeciesPicture<104>, "species from the side"},
    // The fish-area hint is drawn in the scene, facing the camera: six looks of four steps.
    {105, 105, 0, 23, 64, 64, C, PaintFishArea, "fish-area hint while aiming: rings spreading on the water"},
    // Laid at (180, 160) inside the species card; the glint slides 180 to the right as it opens.
    {106, 106, 0, 0, 178, 60, TL, PaintSpeciesGradient, "band behind the species name"},
    {106, 106, 1, 1, 14, 14, TL, PaintSpeciesGradient, "glint running along the species card's top edge"},
    // 108 play HUD, sized as the play states lay it out.
    {108, 108, 0, 1, 32, 32, TL, PaintPausePair, "pause button at (438 or 7, 7), raised and pressed (module 0 square)"},
    {108, 108, 2, 2, 220, 36, TC, PaintHeader, "cast distance plate, top centre"},
    {108, 108, 3, 3, 356, 64, TC, PaintPanel, "underwater plate, top centre: depth gauge, line, lure"},
    {108, 108, 4, 5, 34, 34, TL, PaintResetPair, "aim-again button at (385, 12), raised and pressed"},
    {108, 108, 6, 6, 10, 30, TL, PaintDepthGauge, "depth gauge at (73, 17)"},
    // The marker is moved down by the depth as far as its own height: the tag sits at its top.
    {108, 108, 7, 7, 14, 27, TL, PaintDepthMarker, "depth marker at (70, 15 and lower)"},
    // At (420 or -10, -20); the fill is laid 18 to the right and 2 below, cut from its top.
    {108, 108, 8, 8, 51, 150, TL, PaintTensionGauge, "line tension gauge: a tube over a spool badge"},
    // The reel's centre is the handle's turning point (88 or 378, 227).
    {108, 108, 10, 10, 156, 160, TL, PaintReel, "the reel at (10 or 300, 147)"},
    {108, 108, 12, 12, 15, 116, TL, PaintTensionFill, "the slack left on the line"},
    {108, 108, 13, 13, 156, 160, TL, PaintReelFront, "the reel's hub and turning arrows"},
    {108, 108, 14, 14, 182, 140, TL, PaintSpeciesCard, "species card at (179, 158)"},
    {108, 108, 24, 27, 64, 64, TL, PaintReelHint, "turn-the-handle hint at (55 or 345, 127), four steps"},
    {108, 108, 28, 28, 24, 24, TL, PaintCardOrnament, "hook marks either side of the favourite lure"},
    {111, 111, 0, 15, 36, 36, TL, PaintJumpingFish, "a fish jumping on a map: out, over, in, splash; four fish"},
    {112, 112, 0, 0, 480, 320, TL, PaintLoadingPicture<0>, "loading picture of location 0, spot 0"},
    {113, 113, 0, 0, 480, 320, TL, PaintLoadingPicture<1>, "loading picture of location 0, spot 1"},
    {114, 114, 0, 0, 480, 320, TL, PaintLoadingPicture<2>, "loading picture of location 0, spot 2"},
    {115, 115, 0, 0, 480, 320, TL, PaintLoadingPicture<3>, "loading picture of location 1, spot 0"},
    {116, 116, 0, 0, 480, 320, TL, PaintLoadingPicture<4>, "loading picture of location 1, spot 1"},
    {117, 117, 0, 0, 480, 320, TL, PaintLoadingPicture<5>, "loading picture of location 1, spot 2"},
    {118, 118, 0, 0, 480, 320, TL, PaintLoadingPicture<6>, "loading picture of location 2, spot 0"},
    {119, 119, 0, 0, 480, 320, TL, PaintLoadingPicture<7>, "loading picture of location 2, spot 1"},
    {120, 120, 0, 0, 480, 320, TL, PaintLoadingPicture<8>, "loading picture of location 2, spot 2"},
    {121, 121, 0, 0, 480, 320, TL, PaintLoadingPicture<9>, "loading picture of location 3, spot 0"},
    {122, 122, 0, 0, 480, 320, TL, PaintLoadingPicture<10>, "loading picture of location 3, spot 1"},
    {123, 123, 0, 0, 480, 320, TL, PaintLoadingPicture<11>, "loading picture of location 3, spot 2"},
    {124, 124, 0, 0, 480, 320, TL, PaintLoadingPicture<12>, "loading picture of location 4, spot 0"},
    {125, 125, 0, 0, 480, 320, TL, PaintLoadingPicture<13>, "loading picture of location 4, spot 1"},
    {126, 126, 0, 0, 480, 320, TL, PaintLoadingPicture<14>, "loading picture of location 4, spot 2"},
    {127, 127, 0, 11, 124, 88, TL, PaintSpotCard<0>, "location 0's spot pictures at (350, 15), four steps each"},
    {128, 128, 0, 11, 124, 88, TL, PaintSpotCard<1>, "location 1's spot pictures at (350, 15), four steps each"},
    {129, 129, 0, 11, 124, 88, TL, PaintSpotCard<2>, "location 2's spot pictures at (350, 15), four steps each"},
    {130, 130, 0, 11, 124, 88, TL, PaintSpotCard<3>, "location 3's spot pictures at (350, 15), four steps each"},
    {131, 131, 0, 11, 124, 88, TL, PaintSpotCard<4>, "location 4's spot pictures at (350, 15), four steps each"},
    {132, 132, 0, 1, 480, 320, TL, PaintLocationMap<0>, "location 0's map: land, and the water under it"},
    {133, 133, 0, 1, 480, 320, TL, PaintLocationMap<1>, "location 1's map: land, and the water under it"},
    {134, 134, 0, 1, 480, 320, TL, PaintLocationMap<2>, "location 2's map: land, and the water under it"},
    {135, 135, 0, 1, 480, 320, TL, PaintLocationMap<3>, "location 3's map: land, and the water under it"},
    {136, 136, 0, 1, 480, 320, TL, PaintLocationMap<4>, "location 4's map: land, and the water under it"},
    // 140 PDA. A list row is at (5, 38 + 56 i), as wide as twice module 13, its texts 60 in.
    {140, 140, 0, 0, 30, 24, TL, PaintPdaOpenedMail, "opened mail's icon at (row + 20, row + 6)"},
    {140, 140, 1, 4, 30, 36, TL, PaintPdaNewMail, "new mail's icon blinking at (row + 20, row), four steps"},
    {140, 140, 6, 6, 40, 30, TL, PaintPdaStatusIcons, "signal and battery at the title bar's right end"},
    // At (26, 15); the game grows the paper behind to each step's height about y 161, and keeps the
    // last step over the open mail (its paper 28..437 x 48..272, the title at (38, 18)).
    {140, 140, 7, 7, 413, 60, TL, PaintPdaUnfolding, "mail opening, first step: the page unfolding"},
    {140, 140, 8, 8, 413, 120, TL, PaintPdaUnfolding, "mail opening, second step"},
    {140, 140, 9, 9, 413, 190, TL, PaintPdaUnfolding, "mail opening, third step"},
    {140, 140, 10, 10, 413, 260, TL, PaintPdaOpenPage, "open mail's title bar and page edge"},
    {140, 140, 13, 13, 210, 2, TL, PaintBlank, "half a list row: its width sets the rows' width"},
    {140, 140, 15, 16, 420, 54, TL, PaintPdaRow, "list row, raised and held"},
    {140, 140, 17, 17, 16, 158, TL, PaintPdaTrack, "list scroll track at (433, 77), down to the arrow at 235"},
    {140, 140, 18, 19, 16, 30, TL, PaintPdaThumb, "scroll thumb, raised and held"},
    // The page's down arrow is laid 10 below the track's end: 96 keeps it on the page (to 219).
    {140, 140, 37, 37, 16, 96, TL, PaintPdaTrack, "mail page scroll track at (394, 84)"},
    {140, 140, 39, 39, 425, 6, TL, PaintPdaDivider, "status page's rule at (0, 186)"},
    {140, 140, 40, 40, 480, 320, TL, PaintPdaStatusBackground, "mission status screen"},
    // Turned about its centre, which the game lays on the reel's (88 or 378, 227).
    {141, 141, 0, 1, 246, 250, TL, PaintReelHandle,
     "reel handle, the knob 40 degrees above the right, and its shadow (laid 2 down and right)"},
    {142, 142, 0, 40, 26, 26, TL, PaintSpotMarker, "spot markers: selected, free (a pulse in steps), held"},
    // 144 tackle. The shop lays the icons at (60, 70 + 50 k), their names 60 to the right; the
    // pictures go on the underwater plate at (325, 5) and left of the shop's lure heading (95).
    {144, 144, 0, 2, 48, 44, TL, PaintGearIcon, "rod, line and reel icons"},
    {144, 144, 3, 7, 48, 44, TL, PaintLureIcon, "lure family icons: jig, topwater, spoon, crankbait, soft bait"},
    {144, 144, 8, 12, 44, 44, TL, PaintLurePicture, "lure family pictures in colour"},
    {144, 144, 13, 13, 36, 36, TL, PaintSpotUnlocked, "a new spot unlocked: a map pin (mission reward)"},
    {144, 144, 14, 14, 48, 44, TL, PaintUnknownLure, "a lure not yet known (guide)"},
    // Left of the catch panel's length and weight values (x 350), so at most 22 wide.
    {144, 144, 15, 15, 18, 18, TL, PaintRecordMark, "record mark beside a near-record length or weight"},
    // The blinks: a family's picture highlighted, a pending choice's icon ringed.
    {144, 144, 16, 20, 44, 44, TL, PaintLurePictureChosen, "lure family pictures highlighted"},
    {144, 144, 26, 28, 48, 44, TL, PaintGearIconChosen, "rod, line and reel icons chosen"},
    {144, 144, 29, 33, 48, 44, TL, PaintLureIconChosen, "lure family icons chosen"},
    {144, 144, 46, 48, 48, 44, TL, PaintGearIconPressed, "rod, line and reel icons pressed"},
    {144, 144, 49, 53, 48, 44, TL, PaintLureIconPressed, "lure family icons pressed"},
    {147, 147, 0, 11, 28, 44, TL, PaintWaterfall, "falling water, its spray, its ripples"},
    {148, 148, 0, 23, 40, 40, TL, PaintMapEffects, "jungle falls and mist, ripples, a flock, glints, a wake"},
    {149, 149, 0, 3, 40, 20, TL, PaintGlint, "glints on the water behind a map"},
    {150, 150, 0, 1, 480, 320, TL, PaintWorldMap, "world map: the island, and the sea under it"},
};

// The frames the screens draw, from the drawing code.
const DrawnFrames kDrawn[] = {
    {1, 1, 0, 15},      {51, 51, 0, 47},    {52, 81, 0, 0},     {82, 82, 0, 5},     {84, 84, 0, 19},
    {85, 87, 0, 0},     {88, 88, 0, 5},     {89, 89, 0, 0},     {90, 104, 0, 1},    {105, 105, 0, 23},
    {106, 106, 0, 1},   {107, 107, 0, 20},  {108, 108, 0, 8},   {108, 108, 10, 10}, {108, 108, 12, 14},
    {108, 108, 24, 28}, {109, 109, 0, 24},  {110, 110, 0, 86},  {111, 111, 0, 15},  {112, 126, 0, 0},
    {127, 131, 0, 11},  {132, 136, 0, 1},   {137, 137, 1, 3},   {138, 138, 0, 5},   {139, 139, 0, 6},
    {139, 139, 8, 8},   {139, 139, 12, 16}, {140, 140, 0, 4},   {140, 140, 6, 10},  {140, 140, 15, 19},
    {140, 140, 37, 37}, {140, 140, 39, 40}, {141, 141, 0, 0},   {142, 142, 0, 40},  {144, 144, 0, 20},
    {144, 144, 26, 33}, {144, 144, 46, 53}, {145, 145, 0, 0},   {146, 146, 0, 0},   {146, 146, 3, 3},   {146, 146, 27, 30},
    {146, 146, 33, 33}, {146, 146, 35, 35}, {147, 147, 0, 11},
    {148, 148, 0, 23},  {149, 149, 0, 3},   {150, 150, 0, 1},
};

// Frames whose module the game reads by index: (sprite, frame, module), each pair swapped.
struct ModuleSwap
{
    int sprite, frame, module;
};
const ModuleSwap kSwaps[] = {
    {110, 49, 0}, // the music icon's width is read from module 0
    {110, 2, 15}, // the title bar is drawn as module 15
};

// Ids that share a picture but draw frames of their own: the first module of each.
struct ModuleBase
{
    int sprite, first;
};
const ModuleBase kBases[] = {
    // fishes1.png, fishes2.png and fishes3.png: five ids of two frames each.
    {92, 2}, {94, 4}, {95, 6}, {99, 8}, {97, 2}, {100, 4}, {101, 6}, {103, 8}, {96, 2}, {98, 4}, {102, 6}, {104, 8},
    {82, 6}, // clouds_map.png: the clouds (88) are modules 0-5, the bird 6-11
    // locations_pics.png: the five spot-picture sets, the two map animations, the unused 83.
    {127, 0}, {128, 12}, {129, 24}, {130, 36}, {131, 48}, {148, 60}, {149, 84}, {83, 88},
    // loc_0.png and loc_1.png: the maps' main and under pictures.
    {132, 0}, {133, 2}, {135, 4}, {134, 0}, {136, 2}, {150, 4},
};

int BaseOf(int id)
{
    for (const ModuleBase& b : kBases)
        if (b.sprite == id)
            return b.first;
    return 0;
}
} // namespace

const FrameRole* RoleOf(int id, int frame)
{
    for (const FrameRole& role : kRoles)
        if (id >= role.firstSprite && id <= role.lastSprite && frame >= role.firstFrame && frame <= role.lastFrame)
            return &role;
    return nullptr;
}

const FrameRole* Roles(int& count)
{
    count = static_cast<int>(std::size(kRoles));
    return kRoles;
}

const DrawnFrames* Drawn(int& count)
{
    count = static_cast<int>(std::size(kDrawn));
    return kDrawn;
}

int ModuleOf(int id, int frame)
{
    if (const int base = BaseOf(id))
        return base + frame;
    for (const ModuleSwap& s : kSwaps)
        if (s.sprite == id)
        {
            if (frame == s.frame)
                return s.module;
            if (frame == s.module)
                return s.frame;
        }
    return frame;
}

int FrameOf(int id, int module)
{
    if (const int base = BaseOf(id))
        return module >= base ? module - base : -1;
    return ModuleOf(id, module);
}

} // namespace art
} // namespace content
