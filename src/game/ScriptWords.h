// The words the game lends its input scripts: what a scripted run can wait for (the top game
// state, the angler's state, a bite, a hooked fish), the fishing gestures (cast, jerk, circling the
// reel until something happens), "seed" for the random generator, and the description of both
// state stacks when a wait runs out.
#pragma once

#include "host/ScriptVocabulary.h"

//! Registers the game's conditions, gestures, seed and description. Capturing is the program's.
void RegisterScriptWords(host::ScriptVocabulary& vocabulary);
