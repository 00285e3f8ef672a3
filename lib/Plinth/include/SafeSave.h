// Writing a save file of the Documents folder so that a failed or interrupted write never costs the
// previous one: the bytes go to a temporary file beside it, which replaces the old file in one
// rename only once every write, the flush, the sync and the close succeeded.
//
// A failed save is not the end of it: the file's writer is kept, and the file is written again at
// the next save of any file and every few seconds of play (Tick), until it succeeds. Every file of
// the player's (the progress, the catch statistics, the settings, the trophy table) goes through
// here, so that what the player was told is kept is written once there is room again. The time
// from a first failure to the moment no file is failing any more is one failing spell; the player
// is told once per spell (TakeUntold).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace SafeSave
{

//! Calls write with the open temporary file; false (one logged line "Cannot save <name> in
//! <folder>: <reason>", the old file kept) when write returns false or anything else fails. On
//! failure the writer is kept for a later try, so it must stay callable until its owner goes
//! (Forget(owner)); on success the files still failing are tried again.
bool Write(const char* name, const std::function<bool(FILE*)>& write, const void* owner = nullptr);

//! A file that failed to save through a writer of its own (one logged line "Cannot save <name> in
//! <folder>"): attempt is kept and called at each retry until it returns true. It replaces the
//! file's earlier attempt, so it must write everything still unsaved.
void Keep(const char* name, const std::function<bool()>& attempt, const void* owner = nullptr);

//! How often the failing files are tried again while the game runs.
const unsigned kRetryMs = 5000;

//! Writes again every file whose last save failed, logging nothing; true when none is failing
//! afterwards.
bool Retry();

//! The game's time passing: while a file fails, Retry every kRetryMs.
void Tick(unsigned elapsedMs);

//! Whether a file's last save failed.
bool Failing();

//! True once per failing spell: the first call after a save failed, while it still fails.
bool TakeUntold();

//! The folder the saves go to, as it is on disk.
std::string Folder();

//! Drops the kept writers and ends the spell without a word (the game that owned them goes).
void Forget();

//! Drops the writers kept for owner, which goes; the spell ends when no file is failing any more.
void Forget(const void* owner);

} // namespace SafeSave
