// One run of a game through the real device, headless, on the virtual clock, with an input script:
// the bundle and the Documents folder are fresh temporary folders (or a bundle the test names), and
// the lifecycle events go to the device as the application delegate sends them. The run's device
// takes its PNG pictures from the program's decoded-picture cache.
#pragma once

#include "Device.h"
#include "IGame.h"

#include "support/DecodedPictureCache.h"
#include "support/TempFolder.h"
#include "host/InputScript.h"

#include <memory>
#include <string>

namespace test_support
{
class GameRun
{
public:
    //! Virtual clock, cleared host record, temporary bundle and Documents folders.
    GameRun();
    //! Ends a run still going and restores the clock, the folders and the working directory.
    virtual ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    //! Uses path as the bundle; call before start.
    void useBundle(const std::string& path);

    //! Makes the device, installs the delegate's lifecycle handling (resign, become active,
    //! terminate) and hands the device the game, which creates the view.
    void start(IGame* game);

    //! Feeds the script (times from the start of the next run; its words beyond the script's own
    //! from the vocabulary) and runs that many frames.
    void run(int frames, const std::string& script = "", const host::ScriptVocabulary* vocabulary = nullptr);

    //! Deletes the device (and with it the game and the view), as the application's end does.
    void finish();

    Device& device() { return *Device::s_instance; }
    //! The temporary folder holding the default bundle and the Documents folder.
    const TempFolder& folder() const { return m_folder; }
    std::string documents() const { return m_folder.path("Documents"); }

private:
    ScopedDecodedPictureCache m_pictures;
    TempFolder m_folder;
    std::string m_workingDirectory;
    std::unique_ptr<host::InputScript> m_script;
};
} // namespace test_support
