// A file of the bundle is missing or damaged. Either the game cannot run without it, and the
// program ends at once with one line naming the file and how to get a whole bundle again, and
// status 2, as for a missing bundle (nothing half-built runs on, no assertion fires); or the game
// runs on without it, and the same line says so.
#pragma once

#include <string>

//! Prints "anglecrest: <bundle>/<file> <problem>: run ./play.sh, which rebuilds the bundle" to the
//! standard error and ends the process with status 2 (no exit handlers run over the half-built game).
[[noreturn]] void BundleFault(const std::string& file, const std::string& problem);

//! BundleFault for a file that cannot be opened, the error (an errno value, 0 when unknown) saying
//! why: too many open files has its own advice (raise the limit).
[[noreturn]] void BundleOpenFault(const std::string& file, int error);

//! The same line, and the game runs on.
void BundleWarning(const std::string& file, const std::string& problem);
