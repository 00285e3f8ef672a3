// The movable window: a framed panel with a title bar, its caption and a close button.
#pragma once

#include "IGUIWindow.h"

namespace irr
{
namespace gui
{
class CGUIWindow : public IGUIWindow
{
public:
    CGUIWindow(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);
    ~CGUIWindow() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    IGUIButton* getCloseButton() const override { return m_closeButton; }
    IGUIButton* getMinimizeButton() const override { return m_minButton; }
    IGUIButton* getMaximizeButton() const override { return m_restoreButton; }

protected:
    //! True when the element is this window or lies below it.
    bool holds(const IGUIElement* element) const;

private:
    //! Removes the window unless its parent takes the closing; the window outlives the call.
    void close();

    core::position2d<s32> m_dragStart;
    bool m_dragging;
    IGUIButton* m_closeButton;
    IGUIButton* m_minButton;
    IGUIButton* m_restoreButton;
};
} // namespace gui
} // namespace irr
