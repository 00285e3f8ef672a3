// The alert that tells the player, on the way to the angler choice, that the saved progress could
// not be read, so that a new angler starts, and where the copy of it was kept.
#pragma once

class IGame;

namespace DamagedProgressAlert
{
//! The alert's text: '#' stands for the kept copy's path.
const int kMessage = 866;
//! Its one button.
const int kButton = 696;

//! Shows the alert when the progress read at start was damaged and kept aside, once; nothing
//! otherwise.
void ShowOnce(IGame* game);
} // namespace DamagedProgressAlert
