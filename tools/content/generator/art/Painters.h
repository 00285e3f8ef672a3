// The painters of the role table, grouped by what they draw: chrome (panels, buttons, controls),
// icons (silhouettes on badges), pictograms (hints and tutorial marks), full-screen pictures and
// the placeholders of frames whose pictures come later.
#pragma once

#include "Canvas.h"

namespace content
{
namespace art
{

// Chrome (ChromeArt.cpp).
void PaintDialog(Canvas& c, const Box& b, int index);
void PaintPanel(Canvas& c, const Box& b, int index);
void PaintLightPanel(Canvas& c, const Box& b, int index);
void PaintRow(Canvas& c, const Box& b, int index);
void PaintTitleBar(Canvas& c, const Box& b, int index);
void PaintHeader(Canvas& c, const Box& b, int index);
//! Even index raised, odd index pressed; the teal face.
void PaintButtonPair(Canvas& c, const Box& b, int index);
//! The accent face (the main menu's and world map's main actions).
void PaintAccentButtonPair(Canvas& c, const Box& b, int index);
void PaintDisabledButton(Canvas& c, const Box& b, int index);
void PaintTabPair(Canvas& c, const Box& b, int index);
void PaintBackPair(Canvas& c, const Box& b, int index);
void PaintGoPair(Canvas& c, const Box& b, int index);
void PaintPreviousPair(Canvas& c, const Box& b, int index);
void PaintNextPair(Canvas& c, const Box& b, int index);
void PaintUpPair(Canvas& c, const Box& b, int index);
void PaintDownPair(Canvas& c, const Box& b, int index);
void PaintAddPair(Canvas& c, const Box& b, int index);
void PaintRemovePair(Canvas& c, const Box& b, int index);
void PaintPlayPair(Canvas& c, const Box& b, int index);
void PaintNextTrackPair(Canvas& c, const Box& b, int index);
void PaintPreviousTrackPair(Canvas& c, const Box& b, int index);
void PaintPausePair(Canvas& c, const Box& b, int index);
void PaintKnobPair(Canvas& c, const Box& b, int index);
void PaintTrack(Canvas& c, const Box& b, int index);
void PaintTogglePair(Canvas& c, const Box& b, int index);
void PaintCheckMark(Canvas& c, const Box& b, int index);
void PaintPortraitFrame(Canvas& c, const Box& b, int index);
void PaintProgressBox(Canvas& c, const Box& b, int index);

// Icons (IconArt.cpp).
void PaintMusicIcon(Canvas& c, const Box& b, int index);
//! The world map's menu icons: tackle, diary, guide, PDA, each raised and pressed.
void PaintWorldMapIcon(Canvas& c, const Box& b, int index);
//! The deck's icons: tackle box, live well, guide, back to the map, each raised and pressed.
void PaintDeckIcon(Canvas& c, const Box& b, int index);
//! The shop's tab captions: lure, rod, reel, line, each raised and pressed.
void PaintShopIcon(Canvas& c, const Box& b, int index);
void PaintFinishIcon(Canvas& c, const Box& b, int index);
void PaintLogo(Canvas& c, const Box& b, int index);
void PaintLinkIconPair(Canvas& c, const Box& b, int index);
void PaintInfoButtonPair(Canvas& c, const Box& b, int index);
void PaintCatalogueButtonPair(Canvas& c, const Box& b, int index);
void PaintCommunityButtonPair(Canvas& c, const Box& b, int index);
//! Frame f of the notice sprite: the notice card, the PDA button (with a mail waiting, raised,
//! pressed), the clock (plain and running out), the deck button, fish, weight and length marks.
void PaintNotice(Canvas& c, const Box& b, int frame);
//! The notice painter of a row starting at frame First.
template <int First>
void PaintNoticeFrom(Canvas& c, const Box& b, int index)
{
    PaintNotice(c, b, First + index);
}
//! The accent badge beside a near-record value.
void PaintRecordMark(Canvas& c, const Box& b, int index);

// Pictograms (HintArt.cpp).
//! Cast (0-3), shake (4-7), flick (8-11) and tap (12-19) hand pictograms in animation steps;
//! 20 the badge they are shown on.
void PaintHint(Canvas& c, const Box& b, int index);
void PaintTipBox(Canvas& c, const Box& b, int index);
void PaintTutorialBox(Canvas& c, const Box& b, int index);
//! The tutorial's pointing arrows, one direction per index.
void PaintTutorialArrow(Canvas& c, const Box& b, int index);
//! The arrow painter of a row starting at arrow First.
template <int First>
void PaintTutorialArrowFrom(Canvas& c, const Box& b, int index)
{
    PaintTutorialArrow(c, b, First + index);
}

// The play HUD (HudArt.cpp).
void PaintBlank(Canvas& c, const Box& b, int index);
void PaintResetPair(Canvas& c, const Box& b, int index);
void PaintDepthGauge(Canvas& c, const Box& b, int index);
void PaintDepthMarker(Canvas& c, const Box& b, int index);
void PaintTensionGauge(Canvas& c, const Box& b, int index);
void PaintTensionFill(Canvas& c, const Box& b, int index);
void PaintReel(Canvas& c, const Box& b, int index);
void PaintReelFront(Canvas& c, const Box& b, int index);
void PaintReelHandle(Canvas& c, const Box& b, int index);
//! The turn-the-handle hint, four steps.
void PaintReelHint(Canvas& c, const Box& b, int index);
void PaintSpeciesCard(Canvas& c, const Box& b, int index);
//! 0 the band behind the species name, 1 the glint along the card's edge.
void PaintSpeciesGradient(Canvas& c, const Box& b, int index);
void PaintCardOrnament(Canvas& c, const Box& b, int index);
//! Six looks of four steps of rings spreading where the fish are.
void PaintFishArea(Canvas& c, const Box& b, int index);

// The PDA (PdaArt.cpp).
void PaintPdaOpenedMail(Canvas& c, const Box& b, int index);
//! A new mail's blink, four steps.
void PaintPdaNewMail(Canvas& c, const Box& b, int index);
void PaintPdaStatusIcons(Canvas& c, const Box& b, int index);
//! The mail's opening: the page unfolding, then the open page's frame that stays over it.
void PaintPdaUnfolding(Canvas& c, const Box& b, int index);
void PaintPdaOpenPage(Canvas& c, const Box& b, int index);
void PaintPdaRow(Canvas& c, const Box& b, int index);
void PaintPdaTrack(Canvas& c, const Box& b, int index);
void PaintPdaThumb(Canvas& c, const Box& b, int index);
void PaintPdaDivider(Canvas& c, const Box& b, int index);
void PaintPdaSideRule(Canvas& c, const Box& b, int index);
void PaintPdaStatusBackground(Canvas& c, const Box& b, int index);

// Tackle (TackleArt.cpp): rod, line and reel (index 0-2), the lure families jig, topwater, spoon,
// crankbait and soft bait (index 0-4); raised, pressed and chosen (the pending choice's blink).
void PaintGearIcon(Canvas& c, const Box& b, int index);
void PaintGearIconPressed(Canvas& c, const Box& b, int index);
void PaintGearIconChosen(Canvas& c, const Box& b, int index);
void PaintLureIcon(Canvas& c, const Box& b, int index);
void PaintLureIconPressed(Canvas& c, const Box& b, int index);
void PaintLureIconChosen(Canvas& c, const Box& b, int index);
//! A lure family's picture in colour, plain and highlighted.
void PaintLurePicture(Canvas& c, const Box& b, int index);
void PaintLurePictureChosen(Canvas& c, const Box& b, int index);
void PaintUnknownLure(Canvas& c, const Box& b, int index);
void PaintSpotUnlocked(Canvas& c, const Box& b, int index);

// Achievements (AchievementArt.cpp).
//! The medal of achievement sprite 52-81: its emblem on bronze, silver or gold.
void PaintAchievement(Canvas& c, const Box& b, int sprite);
template <int Sprite>
void PaintAchievementIcon(Canvas& c, const Box& b, int)
{
    PaintAchievement(c, b, Sprite);
}
//! Frame 0-47 of the diary's medals: an achievement's medal locked or at a level.
void PaintDiaryMedal(Canvas& c, const Box& b, int index);

// Full-screen pictures and placeholders (SceneArt.cpp).
void PaintPaper(Canvas& c, const Box& b, int index);

//! The white of the loading picture's hint band: light enough for the dark hint text even over a
//! black picture.
constexpr double kHintBandFrost = 0.70;
void PaintPlaceholder(Canvas& c, const Box& b, int index);
void PaintScenePlaceholder(Canvas& c, const Box& b, int index);
//! The title picture: the dock at dawn with the logo.
void PaintSplash(Canvas& c, const Box& b);

} // namespace art
} // namespace content
