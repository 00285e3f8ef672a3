// A row of tab buttons over (or under) the page of the active tab.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUITab;

class IGUITabControl : public IGUIElement
{
public:
    IGUITabControl(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_TAB_CONTROL, environment, parent, id, rectangle)
    {
    }

    //! A new page with the caption; null without a skin.
    virtual IGUITab* addTab(const wchar_t* caption, s32 id = -1) = 0;
    //! The length of the tab list, empty entries included.
    virtual s32 getTabCount() const = 0;
    virtual IGUITab* getTab(s32 index) const = 0;
    //! False for an index out of range; a change is reported to the parent.
    virtual bool setActiveTab(s32 index) = 0;
    virtual bool setActiveTab(IGUITab* tab) = 0;
    virtual s32 getActiveTab() const = 0;
    virtual void setTabHeight(s32 height) = 0;
    virtual s32 getTabHeight() const = 0;
    //! Upper-left puts the row at the top, anything else at the bottom.
    virtual void setTabVerticalAlignment(EGUI_ALIGNMENT alignment) = 0;
    virtual EGUI_ALIGNMENT getTabVerticalAlignment() const = 0;
    //! Pixels added to every caption's width on its button.
    virtual void setTabExtraWidth(s32 extraWidth) = 0;
    virtual s32 getTabExtraWidth() const = 0;
};
} // namespace gui
} // namespace irr
