// The texts that tell the player to move the device (tilt, flick, jerk it) or to touch the screen,
// and the versions of them for a window: there Space casts, the Up arrow key strikes, lands the fish
// and makes the lure dart, the Left and Right arrow keys held counter the fish's side pull, and the
// mouse clicks and drags where the finger touched. The string manager asks the string pack
// definition which text to show for an id, and in a window that is the window version.
#pragma once

namespace WindowTexts
{
struct Pair
{
    int deviceId;
    int keyId;
};

//! Every text that speaks of the device or of touching, with its window version: help pages,
//! tutorial tips, map tips, loading hints, the landing notice and the prompt to go on.
inline constexpr Pair kPairs[] = {
    {47, 867},  {52, 868},  {54, 869},  {55, 870},  // help: cast, strike, side pull, landing
    {246, 871}, {249, 872}, {252, 873}, {254, 874}, // tutorial tips: the same four
    {351, 875}, {356, 876},                         // loading hints: dart, landing
    {681, 877},                                     // the landing notice in play
    {48, 902},  {59, 903},                          // help: aiming, the tackle shop
    {243, 904}, {244, 905},                         // map tips: the location, the spot
    {245, 906}, {247, 907}, {248, 908}, {256, 909}, // tutorial tips: aim, reel, a fish, keep
    {359, 910},                                     // the prompt to go on
    {900, 901},                                     // the lesson's cast-again tip
};

//! The window version of id; id itself when it speaks neither of the device nor of touching.
inline constexpr int KeyVersion(int id)
{
    for (const Pair& pair : kPairs)
        if (pair.deviceId == id)
            return pair.keyId;
    return id;
}

//! Whether the view shows in a window, where the keys stand in for the device's motions.
bool Windowed();

//! The id whose text is shown for id: its window version in a window, else id.
int Shown(int id);
} // namespace WindowTexts
