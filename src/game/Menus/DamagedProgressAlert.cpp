/*
 * Builds and shows one-button alerts that name a file or folder on disk. ShowOnce clears the
 * stored copy path after showing it, so the damaged-progress alert appears only once.
 */
#include "Menus/DamagedProgressAlert.h"

#include "IGame.h"
#include "Progress/ProgressData.h"
#include "SafeSave.h"
#include "RedirectLinks.h"
#include "host/Record.h"

void DamagedProgressAlert::Show(IGame* game, int message, const std::string& path)
{
    // The path goes in as it is on disk (UTF-8), in place of the text's mark.
    std::string text = WideToUtf8(game->GetString(message));
    // Only the first '#' is replaced. A text without one gets a space and then the path at its
    // end.
    const size_t mark = text.find('#');
    if (mark != std::string::npos)
        text.replace(mark, 1, path);
    else
        text += " " + path;
    host::Record::showAlert("", text, WideToUtf8(game->GetString(kButton)), {}, nullptr);
}

void DamagedProgressAlert::ShowOnce(IGame* game)
{
    ProgressData* progress = ProgressData::GetInstance();
    if (!game || progress->m_damagedProgressCopy.empty())
        return;
    Show(game, kMessage, progress->m_damagedProgressCopy);
    progress->m_damagedProgressCopy.clear();
}

void DamagedProgressAlert::ShowSaveFailedOnce(IGame* game)
{
    // The game is checked first, so TakeUntold is not called when there is no game to show the
    // alert on.
    if (game && SafeSave::TakeUntold())
        Show(game, kSaveFailedMessage, SafeSave::Folder());
}
