// Leaving a fishing trip for the front end: what the pause menu's quit and the deck's leave share.
#pragma once

class GSGame;

namespace TripExit
{
//! Saves the running mission ("mission.dat"), or outside a mission empties the live well's free
//! list (and, when asked, puts every spawned fish back in play); then ends the mission, clears the
//! new-mail notice and saves the progress. The location's mission is abandoned only after that
//! save: the progress file keeps its index, so accepting the mission's mail again resumes it.
void SaveAndAbandon(GSGame* play, bool releaseFishes);
} // namespace TripExit
