// Shows one of the skin's icons on a button, as the title-bar, spin and drop-down buttons do.
#pragma once

#include "IGUIButton.h"
#include "IGUISkin.h"

namespace irr
{
namespace gui
{
//! Gives the button the skin's sprite bank and the icon in the window-symbol colour for its
//! released and pressed looks; false when there is no skin or no bank.
inline bool setButtonIcon(IGUIButton* button, const IGUISkin* skin, EGUI_DEFAULT_ICON icon)
{
    IGUISpriteBank* bank = skin ? skin->getSpriteBank() : nullptr;
    if (!bank)
        return false;
    const video::SColor symbol = skin->getColor(EGUI_DEFAULT_COLOR_WINDOW_SYMBOL);
    const s32 sprite = static_cast<s32>(skin->getIcon(icon));
    button->setSpriteBank(bank);
    button->setSprite(EGBS_RELEASED, sprite, symbol);
    button->setSprite(EGBS_PRESSED, sprite, symbol);
    return true;
}
} // namespace gui
} // namespace irr
