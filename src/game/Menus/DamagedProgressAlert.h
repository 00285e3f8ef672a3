// The alerts that tell the player of their saved progress and name a file or folder on disk: on
// the way to the angler choice, that the saved progress could not be read, so that a new angler
// starts, and where the copy of it was kept; and, wherever the player is, that the progress could
// not be saved and in which folder.
#pragma once

#include <string>

class IGame;

namespace DamagedProgressAlert
{
//! The alert's text: '#' stands for the kept copy's path.
const int kMessage = 866;
//! The save-failed alert's text: '#' stands for the save folder.
const int kSaveFailedMessage = 896;
//! Their one button.
const int kButton = 696;

//! Shows the alert when the progress read at start was damaged and kept aside, once; nothing
//! otherwise.
void ShowOnce(IGame* game);

//! Shows the save-failed alert once per failing spell of the saves; nothing otherwise.
void ShowSaveFailedOnce(IGame* game);

//! Shows the text of the given id with path in place of its mark, under the one button.
void Show(IGame* game, int message, const std::string& path);
} // namespace DamagedProgressAlert
