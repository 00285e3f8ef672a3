// Start-up: prepares the game one step per frame behind the loading picture, then hands over to the
// menu loading state. Step 0 runs inside the first render, so the picture and the font it loads
// show from the first frame on.
#pragma once

#include "GameStates/GameState.h"

namespace irr
{
namespace io
{
class IFileSystem;
}
} // namespace irr

class GSInit : public GameState
{
public:
    //! The step that pushes the menu loading state; later updates only count on.
    static const int kLastStep = 5;

    GSInit() : GameState("GSInit"), m_step(0) {}

    //! Seeds the shared random generator with the framework clock.
    void OnEnter(IGame* game, unsigned int now) override;
    //! Runs step m_step, then counts on.
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;

    //! The loading picture with the progress's hint, as the loading screens draw it.
    static void DrawLoadingScreen(IGame* game);

    int m_step;

private:
    //! Adds the bundle's archive name to the file system when it is a whole archive. One that is
    //! missing, cut or not an archive at all is a damaged bundle: one line, and the program ends
    //! (status 2) unless the game can run without it, when without says what it then lacks and the
    //! archive is left out.
    static void MountArchive(irr::io::IFileSystem* files, const char* name, const char* without);
    void MountArchivesAndLoadPicture(IGame* game);
    void PrepareSettingsAndSound(IGame* game);
};
