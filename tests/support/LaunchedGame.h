// The start and end of a test run of the launched game over a bundle: English device facts, an
// empty record of the stand-ins' calls, a fresh headless run; at the end the run (and with it the
// game) goes, then the singletons the game does not own. Header-only: only the game's test areas,
// which link the game, include it.
#pragma once

#include "CSingleton.h"
#include "Levels/CLevel.h"
#include "Menus/GSFishingDiary.h"
#include "support/StandInCalls.h"

#include "host/DeviceFacts.h"
#include "support/GameRun.h"

#include <memory>
#include <string>

namespace test_support
{
inline std::unique_ptr<GameRun> StartLaunchedGame(const std::string& bundle)
{
    host::DeviceFacts::reset();
    host::DeviceFacts::setLanguage("en");
    StandInCalls().clear();
    std::unique_ptr<GameRun> run(new GameRun());
    run->useBundle(bundle);
    return run;
}

inline void EndLaunchedGame(std::unique_ptr<GameRun>& run)
{
    run.reset();
    delete CSingleton<CLevel>::s_instance;
    delete CSingleton<GSFishingDiary>::s_instance;
    StandInCalls().clear();
    host::DeviceFacts::reset();
}
} // namespace test_support
