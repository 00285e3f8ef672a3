// The menu bar: the context menu's items side by side along the top of the parent, each opening
// its sub menu below it.
#pragma once

#include "CGUIContextMenu.h"

namespace irr
{
namespace gui
{
class CGUIMenu : public CGUIContextMenu
{
public:
    CGUIMenu(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);

    bool OnEvent(const SEvent& event) override;
    //! Spans the parent's width.
    void updateAbsolutePosition() override;
    void draw() override;

    //! Items side by side, as high as the menu font; sub menus hang below their items.
    void recalculateSize() override;
    core::rect<s32> getHRect(u32 index, const core::rect<s32>& r) const override;
    core::rect<s32> getRect(u32 index, const core::rect<s32>& r) const override;

private:
    bool onPress(const core::position2d<s32>& point);
};
} // namespace gui
} // namespace irr
