// Set-up of the dialog tests: the element fixture with a probe that covers the whole 480 × 320
// screen, so that a dialog made on it is centred on the screen, and click helpers.
#pragma once

#include "engine/gui_elements/ElementFixture.h"

#include <string>

namespace dialogs_test
{
using namespace elements_test;

class DialogTest : public ElementTest
{
protected:
    DialogTest() { screen = gui_test::ProbeElement::add(env, env->getRootGUIElement(), rect<s32>(0, 0, 480, 320)); }

    //! Presses and releases the left button at the middle of the element.
    void click(const IGUIElement* element)
    {
        const core::position2d<s32> at = element->getAbsoluteRect().getCenter();
        player.post(press(at.X, at.Y));
        player.post(release(at.X, at.Y));
    }

    //! The element's index-th child of the kind, in child order; null when there are fewer.
    template <class T = IGUIElement> static T* childOfType(const IGUIElement* element, EGUI_ELEMENT_TYPE type,
                                                           u32 index = 0)
    {
        for (IGUIElement* child : element->getChildren())
            if (child->getType() == type && index-- == 0)
                return static_cast<T*>(child);
        return nullptr;
    }

    //! The GUI events of the kind that reached the screen probe.
    size_t screenReceived(EGUI_EVENT_KIND kind) const
    {
        size_t n = 0;
        for (s32 k : screen->guiKinds())
            n += k == kind;
        return n;
    }

    gui_test::ProbeElement* screen = nullptr;
};
} // namespace dialogs_test
