// The alerts the window shows: the game, the client and the catalogue all put theirs on top of the
// window's views, beside views of their own (such as the activity indicator waiting hidden).
#pragma once

#include "host/AlertView.h"
#include "host/ViewRoot.h"

#include <algorithm>
#include <cstddef>

namespace test_support
{
//! The top-most alert in the window, or null when none is shown.
inline host::AlertView* shownAlert()
{
    const auto& views = host::ViewRoot::window()->subviews();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (auto* alert = dynamic_cast<host::AlertView*>(it->get()))
            return alert;
    return nullptr;
}

//! How many alerts the window shows.
inline std::size_t shownAlertCount()
{
    const auto& views = host::ViewRoot::window()->subviews();
    return static_cast<std::size_t>(std::count_if(views.begin(), views.end(), [](const auto& view)
                                                  { return dynamic_cast<host::AlertView*>(view.get()) != nullptr; }));
}
} // namespace test_support
