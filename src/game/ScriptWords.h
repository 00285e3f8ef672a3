// The words the game lends its input scripts: what a scripted run can wait for (the top game
// state, the angler's state, the on-screen keyboard up or down ("keyboard shown" or "keyboard
// hidden": typed text reaches a field only while it is up), a bite, a hooked fish, a broken line,
// the tutorial's current step ("tutorial-step <n>") or its tip up on screen ("tutorial-tip <n>"),
// the page a paged screen shows at rest: "page <n> [details | <family>]", the help's page n + 1,
// the guide's species n (with "details" its description), the diary's page, the shop's category
// (-1 the overview; a lure family after it) or the PDA's page), the fishing gestures (cast, jerk,
// circling the reel until something happens), "seed" for the random generator, and the
// description of both state stacks when a wait runs out. The online screens' words are in
// OnlineScriptWords.h. The jerk's samples each stay the device's latest for at least two frames,
// so that the strike is read however slow the frames.
//
// "leaderboard <board>" waits for the online leaderboard's rows of the board (0 the total weight,
// 1 this week's, 2 the biggest fish) to be shown, not for its page alone. The screens' words
// ("state", "page", "leaderboard" and the online screens') hold only once the game takes touches:
// no menu's buttons still appearing, no tap still being read by the community client, the
// catalogue not busy; so a tap right after such a wait reaches the screen. "cast" holds until the
// angler can take it: aiming, turned to its aim, past the first aim's glide; then it plays the tilt back
// and flick of host::ScriptedCast, which the game takes at any frame rate.
//
// The reel gestures hold the script until their condition (any of the conditions, with its
// arguments) holds, then lift the finger. Their degrees are a frame's at the game's 30 frames a
// second: before a fish is hooked each frame turns the handle by them, however long it is (the
// lure's pace at any frame rate); while one is hooked the handle keeps their pace in time, slower
// frames turning it further each (at most 90 degrees):
//   <ms> reel-until <condition> [<argument> …]
//        circles the on-screen reel at 12 degrees a frame
//   <ms> reel-at <degrees> <condition> [<argument> …]
//        circles it at the given whole degrees a frame, 0 … 90 (0 holds the handle still; the
//        reel counts at most 45 a frame)
//   <ms> fight-at <degrees> <condition> [<argument> …]
//        as reel-at, and fights a hooked fish as the gauges ask: tilts the device sideways against
//        its pull while it pulls (the keyboard tilt's samples every 100 ms), lets go of the reel
//        while the slack gauge reads under 0.15 and takes it again from 0.35; level again once
//        the condition holds. A fish lost before then (the line broke or it got away) fails the
//        script at once.
// For example, "0 fight-at 20 angler PSRetrieve" fights the fish to the boat at a moderate speed.
#pragma once

#include "host/ScriptVocabulary.h"

//! Registers the game's conditions, gestures, seed and description. Capturing is the program's.
void RegisterScriptWords(host::ScriptVocabulary& vocabulary);
