// The texts that tell the player to move the device (tilt, flick, jerk it), and the versions of them
// that name the keys standing in for those motions when the game runs in a window: Space casts, the
// Up arrow key strikes, lands the fish and makes the lure dart, the Left and Right arrow keys held
// counter the fish's side pull. The string manager asks the string pack definition which text to
// show for an id, and in a window that is the key version.
#pragma once

namespace WindowTexts
{
struct Pair
{
    int deviceId;
    int keyId;
};

//! Every device-motion text with its key version: help pages, tutorial tips, loading hints and the
//! landing notice.
inline constexpr Pair kPairs[] = {
    {47, 867},  {52, 868},  {54, 869},  {55, 870},  // help: cast, strike, side pull, landing
    {246, 871}, {249, 872}, {252, 873}, {254, 874}, // tutorial tips: the same four
    {351, 875}, {356, 876},                         // loading hints: dart, landing
    {681, 877},                                     // the landing notice in play
    {900, 901},                                     // the lesson's cast-again tip
};

//! The key version of id; id itself when it names no motion of the device.
inline constexpr int KeyVersion(int id)
{
    for (const Pair& pair : kPairs)
        if (pair.deviceId == id)
            return pair.keyId;
    return id;
}

//! Whether the view shows in a window, where the keys stand in for the device's motions.
bool Windowed();

//! The id whose text is shown for id: its key version in a window, else id.
int Shown(int id);
} // namespace WindowTexts
