// The window of the view tree: the process-wide root view over the GL view (320 × 480 points).
// It takes the host's touches first: a touch that begins on a visible view of the tree stays with
// the tree until it ends (handed to the nearest view up the chain that handles touches); a touch
// that begins where no view is goes on to the GL view.
#pragma once

#include "host/PlatformEvents.h"
#include "host/View.h"

#include <memory>

namespace host
{

class ViewRoot
{
public:
    //! The root view; its own area takes no touches, only the views in it do.
    static const std::shared_ptr<View>& window();
    //! Whether the tree took the touch.
    static bool handleTouch(const Touch& touch);
    //! Draws the tree into the bound framebuffer.
    static void draw();
    //! The tree as JSON.
    static std::string dumpJson();
    //! Empties the window and forgets the touches it holds.
    static void reset();
};

} // namespace host
