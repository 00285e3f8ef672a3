// The tab control: tab buttons in a row along the top or the bottom, the active tab's page, and
// two scroll buttons while the buttons do not fit.
#pragma once

#include "CoreArray.h"
#include "IGUISkin.h"
#include "IGUITabControl.h"

namespace irr
{
namespace gui
{
class CGUITab;
class IGUIButton;
class IGUIFont;

class CGUITabControl : public IGUITabControl
{
public:
    CGUITabControl(IGUIEnvironment* environment, IGUIElement* parent, const core::rect<s32>& rectangle,
                   bool fillBackground = true, bool border = true, s32 id = -1);
    ~CGUITabControl() override;

    IGUITab* addTab(const wchar_t* caption, s32 id = -1) override;
    s32 getTabCount() const override { return static_cast<s32>(m_tabs.size()); }
    IGUITab* getTab(s32 index) const override;
    bool setActiveTab(s32 index) override;
    bool setActiveTab(IGUITab* tab) override;
    s32 getActiveTab() const override { return m_activeTab; }
    //! Negative heights count as 0, and heights beyond any screen are cut.
    void setTabHeight(s32 height) override;
    s32 getTabHeight() const override { return m_tabHeight; }
    void setTabVerticalAlignment(EGUI_ALIGNMENT alignment) override;
    EGUI_ALIGNMENT getTabVerticalAlignment() const override { return m_verticalAlignment; }
    void setTabExtraWidth(s32 extraWidth) override;
    s32 getTabExtraWidth() const override { return m_tabExtraWidth; }

    //! Puts a tab made elsewhere into the list at its number (the end for -1); a number far
    //! beyond the list is refused.
    void addTab(CGUITab* tab);

    bool OnEvent(const SEvent& event) override;
    void updateAbsolutePosition() override;
    //! Takes a removed tab out of the list too and numbers the rest again.
    void removeChild(IGUIElement* child) override;
    void draw() override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    //! Shows the scroll buttons while the tabs do not fit or the row is scrolled.
    void recalculateScrollBar();
    //! True when the captions from the start tab on pass the right edge (less the buttons' room).
    bool needScrollControl(s32 startIndex, bool withScrollControl) const;
    //! Activates the tab whose button is under the point; false when none is.
    bool selectTab(core::position2d<s32> point);
    //! Width of a tab's button: its caption and the extra width.
    s32 buttonWidth(const IGUIFont* font, const CGUITab* tab) const;
    IGUIButton* addScrollButton(EGUI_DEFAULT_ICON icon);

    core::array<CGUITab*> m_tabs;
    s32 m_activeTab;
    bool m_border;
    bool m_fillBackground;
    bool m_scrollControl;
    s32 m_tabHeight;
    EGUI_ALIGNMENT m_verticalAlignment;
    IGUIButton* m_upButton;
    IGUIButton* m_downButton;
    s32 m_tabMaxWidth;
    s32 m_currentScrollTabIndex;
    s32 m_tabExtraWidth;
};
} // namespace gui
} // namespace irr
