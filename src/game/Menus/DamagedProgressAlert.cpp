#include "Menus/DamagedProgressAlert.h"

#include "IGame.h"
#include "Progress/ProgressData.h"
#include "RedirectLinks.h"
#include "host/Record.h"

#include <string>

void DamagedProgressAlert::ShowOnce(IGame* game)
{
    ProgressData* progress = ProgressData::GetInstance();
    if (!game || progress->m_damagedProgressCopy.empty())
        return;
    // The path goes in as it is on disk (UTF-8), in place of the text's mark.
    std::string message = WideToUtf8(game->GetString(kMessage));
    const size_t mark = message.find('#');
    if (mark != std::string::npos)
        message.replace(mark, 1, progress->m_damagedProgressCopy);
    else
        message += " " + progress->m_damagedProgressCopy;
    host::Record::showAlert("", message, WideToUtf8(game->GetString(kButton)), {}, nullptr);
    progress->m_damagedProgressCopy.clear();
}
