// Set-up of the menu tests: the element fixture with a menu font whose texts measure what a
// table says (10 pixels a character, 12 high, otherwise).
#pragma once

#include "engine/gui_elements/ElementFixture.h"

#include <map>

namespace menus_test
{
using namespace elements_test;

class SizedFont : public TestFont
{
public:
    core::dimension2d<s32> getDimension(const wchar_t* text) const override
    {
        const auto found = sizes.find(text);
        if (found != sizes.end())
            return found->second;
        return {static_cast<s32>(std::wcslen(text)) * 10, 12};
    }
    std::map<std::wstring, core::dimension2d<s32>> sizes;
};

class MenuTest : public ElementTest
{
protected:
    MenuTest() { env->getSkin()->setFont(sized, EGUI_DEFAULT_FONT_MENU); }
    ~MenuTest() override { sized->drop(); }

    //! The centre of item i's hit area in menu.
    template <class Menu> static core::position2d<s32> itemCentre(const Menu* menu, u32 i)
    {
        return menu->getHRect(i, menu->getAbsoluteRect()).getCenter();
    }

    SizedFont* sized = new SizedFont();
};
} // namespace menus_test
