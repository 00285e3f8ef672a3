// A GUI element for tests: records the events it receives, can refuse focus changes and take
// input, draws its rectangle in its colour, and exposes the base's layout state.
#pragma once

#include "IGUIElement.h"
#include "IGUIEnvironment.h"
#include "IVideoDriver.h"

#include <functional>
#include <vector>

namespace gui_test
{
using namespace irr;
using namespace irr::gui;

class ProbeElement : public IGUIElement
{
public:
    ProbeElement(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rect)
        : IGUIElement(EGUI_ELEMENT_TYPE_BUTTON, environment, parent, id, rect)
    {
    }
    ~ProbeElement() override
    {
        if (destroyed)
            *destroyed = true;
    }

    //! A new element under parent, owned by the parent alone.
    static ProbeElement* add(IGUIEnvironment* environment, IGUIElement* parent, const core::rect<s32>& rect,
                             s32 id = -1)
    {
        ProbeElement* e = new ProbeElement(environment, parent, id, rect);
        e->drop();
        return e;
    }

    bool OnEvent(const SEvent& event) override
    {
        events.push_back(event);
        if (onEvent)
            onEvent(event);
        if (event.EventType == EET_GUI_EVENT && event.GUIEvent.Caller == this)
        {
            const s32 kind = event.GUIEvent.Kind;
            if ((kind == EGUI_EVENT_KIND_FOCUS_LOST && keepsFocus) ||
                (kind == EGUI_EVENT_KIND_FOCUS_GAINED && refusesFocus))
                return true;
            if (kind <= EGUI_EVENT_KIND_HOVER_LEFT)
                return false; // the environment's notes are not passed on
        }
        if (event.EventType != EET_GUI_EVENT && takesInput)
            return true;
        return IGUIElement::OnEvent(event);
    }

    void draw() override
    {
        if (!isVisible())
            return;
        if (video::IVideoDriver* driver = m_environment->getVideoDriver())
            driver->draw2DRectangle(colour, m_absoluteRect, &m_absoluteClippingRect);
        IGUIElement::draw();
    }

    //! Event kinds of the GUI events received, in order.
    std::vector<s32> guiKinds() const
    {
        std::vector<s32> kinds;
        for (const SEvent& e : events)
            if (e.EventType == EET_GUI_EVENT)
                kinds.push_back(e.GUIEvent.Kind);
        return kinds;
    }

    //! Input events (mouse or key) received.
    size_t inputCount() const
    {
        size_t n = 0;
        for (const SEvent& e : events)
            n += e.EventType != EET_GUI_EVENT;
        return n;
    }

    using IGUIElement::sendGUIEvent;
    const core::rect<s32>& desiredRect() const { return m_desiredRect; }
    EGUI_ALIGNMENT alignLeft() const { return m_alignLeft; }
    void setIgnoreAllClipping(bool ignore) { m_ignoreAllClipping = ignore; }

    std::vector<SEvent> events;
    std::function<void(const SEvent&)> onEvent;
    bool keepsFocus = false;
    bool refusesFocus = false;
    bool takesInput = false;
    video::SColor colour = video::SColor(255, 255, 255, 255);
    bool* destroyed = nullptr;
};
} // namespace gui_test
