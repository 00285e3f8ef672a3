/*
 * Swaps a text id for its key version while the view shows in a window.
 */
#include "Packs/WindowTexts.h"

#include "ApplicationShell.h"

#include "host/ViewDisplay.h"

namespace WindowTexts
{
bool Windowed()
{
    return g_window && g_window->windowed();
}

int Shown(int id)
{
    return Windowed() ? KeyVersion(id) : id;
}
} // namespace WindowTexts
