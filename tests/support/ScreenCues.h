// What a player tells apart on the game's screen, from its pixels only: the menus' buttons, the
// question boxes, the tip box, the reel, the tension gauge, the fight's arrows and the catch panel.
// Points are those of the 480 x 320 landscape picture.
#pragma once

#include "support/ScreenLook.h"

#include <vector>

namespace test_support
{
namespace cues
{
//! The main menu: the Play button above the orange Community button.
bool mainMenu(const ScreenLook& seen);
//! The angler's screen: the Let's fish button under the name box.
bool anglerChoice(const ScreenLook& seen);
//! The middles of the buttons stacked in the middle of a question box, top first (empty without).
std::vector<double> questionButtons(const ScreenLook& seen);
//! A box in the middle of a map: a tip, or a question.
bool middleBox(const ScreenLook& seen);
//! The round forward arrow at the bottom right of a pop-up.
bool forwardArrow(const ScreenLook& seen);

//! Play before the cast: the pause button, without the reeling display above.
bool castView(const ScreenLook& seen);
//! The reeling display: the depth and line panel at the top.
bool reelingView(const ScreenLook& seen);
//! The reel's handle knob (orange, or grey-olive while the reel is idle): its angle in degrees
//! around the reel's middle, counter-clockwise from the right; false when it is not seen.
bool reelHandle(const ScreenLook& seen, double& degrees);
//! The reel itself (its blue disc), drawn in either lower corner while reeling and hidden at the
//! boat.
bool reel(const ScreenLook& seen);
//! The line's gauge at the top right, shown from the bite on, and how full it is: the line's slack
//! (0 to 1; 0 when the line is tight). The gauge is see-through: over dark water its rim and
//! button darken with it.
bool slackGauge(const ScreenLook& seen, double& slack);
//! The game's call of a bite: its yellow word over the middle of the water.
bool biteCall(const ScreenLook& seen);
//! The catch panel: Release and Keep side by side.
bool catchPanel(const ScreenLook& seen);

//! A tip box: its middle and its size in the picture's points (0 without).
struct Tip
{
    double x = 0.0, y = 0.0;
    int size = 0;
    bool same(const Tip& other) const;
};
Tip tip(const ScreenLook& seen);

//! The fight's direction arrow in a corner: -1 on the left, +1 on the right, 0 when none; red
//! until the pull is countered, green while it is.
struct Arrow
{
    int side = 0;
    bool countered = false;
};
Arrow arrow(const ScreenLook& seen);
} // namespace cues
} // namespace test_support
